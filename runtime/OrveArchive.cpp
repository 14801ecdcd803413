/*
 * Moves raw bytes, counts, dates and whole objects between memory and a file behind one sticky
 * error flag. openFile picks the device: a transaction's staging file, an OvWholeFile when storing
 * alone, or a plain file when loading. WriteBytes and ReadBytes refuse to work once the flag is
 * set, so a caller can run a whole pass and check IsOk at the end. Storing ends in Commit or
 * Discard, which the destructor calls if the file is still open.
 */
#include "OrveArchive.h"

#include "OvPlainFile.h"

#include "OvArchive.h"
#include "OvArchiveEncoding.h"
#include "OvObject.h"
#include "OvRuntimeClass.h"
#include "OvSaveTransaction.h"
#include "OvFileWrites.h"
#include "OvWholeFile.h"

#include <QFile>

#include <limits>

using namespace OvArchiveEncoding;

// The transaction is kept only for storing, so a loading archive never touches one.
OrveArchive::OrveArchive(const QString& fileName, EMode mode, OvSaveTransaction* transaction)
    : m_strFileName(fileName), m_eMode(mode), m_pTransaction(mode == eStore ? transaction : nullptr)
{
    openFile();
}

OrveArchive::~OrveArchive()
{
    // A staging file that Commit or Discard has already closed is passed over here, so its outcome
    // is not reported twice.
    if (IsStoring() && m_file && m_file->isOpen()) {
        if (m_bError)
            Discard();
        else
            Commit();
    }
}

void OrveArchive::openFile()
{
    m_file.reset();
    m_bError = false;
    m_strWhy.clear();
    if (m_eMode == eStore && m_pTransaction) {
        const QString staged = m_pTransaction->Stage(m_strFileName);
        auto file = std::make_unique<QFile>(staged);
        if (!staged.isEmpty() && file->open(QIODevice::WriteOnly | QIODevice::Truncate))
            m_file = std::move(file);
        else if (!staged.isEmpty())
            m_pTransaction->Fail(m_strFileName, file->errorString());
    } else if (m_eMode == eStore) {
        auto file = std::make_unique<OvWholeFile>(m_strFileName);
        if (file->Open())
            m_file = std::move(file);
        else
            m_strWhy = file->Why();
    } else if (m_eMode == eLoad) {
        auto file = std::make_unique<QFile>();
        if (OvPlainFile::OpenForReading(*file, m_strFileName))
            m_file = std::move(file);
    }
    // Whichever branch failed, the missing device becomes the sticky error, so a caller that skips
    // IsValid is still stopped at the first read or write.
    if (!m_file)
        m_bError = true;
}

bool OrveArchive::IsLoading() const
{
    return m_eMode == eLoad;
}

bool OrveArchive::IsStoring() const
{
    return m_eMode == eStore;
}

bool OrveArchive::IsValid() const
{
    return m_file && m_file->isOpen();
}

QString OrveArchive::GetFileName() const
{
    return m_strFileName;
}

bool OrveArchive::Commit()
{
    if (!IsStoring() || !IsValid())
        return false;
    if (m_pTransaction) {
        // The staging file is closed even after an earlier error, since the transaction needs it
        // finished either way.
        const QString why = closeStaged();
        if (!m_bError && why.isEmpty())
            return true;
        // Also reached when an earlier write failed but the closing went well; the reason is then
        // empty, yet the transaction still has to fail.
        m_bError = true;
        m_strWhy = why;
        m_pTransaction->Fail(m_strFileName, why);
        return false;
    }
    // The cast holds because openFile creates nothing but an OvWholeFile when storing without a
    // transaction.
    auto* file = static_cast<OvWholeFile*>(m_file.get());
    if (m_bError) {
        file->Cancel();
        m_strWhy = file->Why();
        return false;
    }
    if (file->Commit())
        return true;
    m_bError = true;
    m_strWhy = file->Why();
    return false;
}

QString OrveArchive::closeStaged()
{
    // The buffered bytes go before the closing, which would drop them on a failure and clear
    // the error of a write that failed before it.
    QString why;
    OvFileWrites::Flush(*m_file, why);
    m_file->close();
    // The reason from the flush comes first; an error the device still shows after closing counts
    // only when there was none.
    if (why.isEmpty() && m_file->error() != QFileDevice::NoError)
        why = m_file->errorString();
    return why;
}

void OrveArchive::Discard()
{
    if (!IsStoring() || !IsValid())
        return;
    if (m_pTransaction) {
        const QString why = closeStaged();
        m_bError = true;
        m_strWhy = why;
        m_pTransaction->Fail(m_strFileName, why);
        return;
    }
    auto* file = static_cast<OvWholeFile*>(m_file.get());
    file->Cancel();
    m_strWhy = file->Why();
    m_bError = true;
}

bool OrveArchive::Flush()
{
    if (!IsStoring() || !IsValid() || m_bError)
        return false;
    if (!m_file->flush())
        m_bError = true;
    return !m_bError;
}

qint64 OrveArchive::BytesLeft() const
{
    if (!IsLoading() || !IsValid())
        return 0;
    // A position beyond the end gives 0 rather than a negative count.
    return qMax<qint64>(0, m_file->size() - m_file->pos());
}

bool OrveArchive::CanRead(qint64 count, qint64 unitSize)
{
    // Dividing the bytes left avoids the overflow that count * unitSize could have. With 100 bytes
    // left and units of 8 the quotient is 12, so 12 units pass and 13 fail. The test of unitSize
    // must come before the division.
    if (m_bError || count < 0 || unitSize <= 0 || count > BytesLeft() / unitSize) {
        m_bError = true;
        return false;
    }
    return true;
}

bool OrveArchive::ReadCount(quint64& count, qint64 minItemBytes)
{
    quint64 n = 0;
    if (!ReadBytes(&n, sizeof(n)))
        return false;
    // A count above the signed maximum would turn negative in the cast, so it is refused first.
    // The caller's count is written only on success.
    if (n > static_cast<quint64>(std::numeric_limits<qint64>::max()) || !CanRead(static_cast<qint64>(n), minItemBytes)) {
        m_bError = true;
        return false;
    }
    count = n;
    return true;
}

void OrveArchive::WriteBytes(const void* data, quint64 size)
{
    if (m_bError || !IsStoring() || !IsValid()) {
        m_bError = true;
        return;
    }
    if (!OvFileWrites::WriteWhole(*m_file, static_cast<const char*>(data), static_cast<qint64>(size)))
        m_bError = true;
}

bool OrveArchive::ReadBytes(void* data, quint64 size)
{
    if (m_bError || !IsLoading() || !IsValid()) {
        m_bError = true;
        return false;
    }
    if (size == 0)
        return true;
    // A short read is a failure, though data may already hold the bytes that did arrive.
    if (m_file->read(static_cast<char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size)) {
        m_bError = true;
        return false;
    }
    return true;
}

OrveArchive& OrveArchive::WriteToFile(const void* data, quint64 size)
{
    WriteBytes(data, size);
    return *this;
}

OrveArchive& OrveArchive::ReadFromFile(void* data, quint64 size)
{
    ReadBytes(data, size);
    return *this;
}

// clang-format off
OrveArchive& operator<<(OrveArchive& ar, const char* const& v) { writeCString(ar, v); return ar; }
OrveArchive& operator<<(OrveArchive& ar, const QDate& v) { writeDate(ar, v); return ar; }
OrveArchive& operator<<(OrveArchive& ar, const QDateTime& v) { writeDateTime(ar, v); return ar; }

OrveArchive& operator>>(OrveArchive& ar, char*& v) { readCString(ar, v); return ar; }
// The target keeps its old date when the parts cannot be read.
OrveArchive& operator>>(OrveArchive& ar, QDate& v) { QDate d; if (readDateParts(ar, d)) v = d; return ar; }
OrveArchive& operator>>(OrveArchive& ar, QDateTime& v) { readDateTime(ar, v); return ar; }
// clang-format on

bool OrveArchive::WriteObject(const OvObject* object)
{
    if (!IsStoring())
        return false;
    if (!object) {
        *this << static_cast<unsigned char>(0);
        return IsOk();
    }
    *this << static_cast<unsigned char>(1);
    // Serialize is a store-and-load path, so it is not const.
    const bool ok = const_cast<OvObject*>(object)->Serialize(*this);
    // Serialize can fail on its own account, while a short write shows only in the flag, so both
    // must be good.
    return ok && IsOk();
}

OvObject* OrveArchive::ReadObject(const OvRuntimeClass* runtimeClass)
{
    if (!IsLoading() || !runtimeClass)
        return nullptr;
    unsigned char flag = 0;
    *this >> flag;
    // Flag 0 is the null object WriteObject stored. It leaves the error clear, so IsOk tells it
    // from a failed read.
    if (!IsOk() || flag == 0)
        return nullptr;
    std::unique_ptr<OvObject> object(runtimeClass->InstanceObject());
    if (!object)
        return nullptr;
    // A partly read object is never handed out.
    if (!object->Serialize(*this) || !IsOk()) {
        // Serialize may return false without a short read; setting the error stops the caller from
        // reading on at an uncertain position.
        SetError();
        return nullptr;
    }
    return object.release();
}
