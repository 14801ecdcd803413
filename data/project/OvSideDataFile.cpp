/*
 * Keeps an object's bulk values in a file of their own and changes versions so that a failed write
 * leaves the earlier values readable. A write goes to a separate name, which then either becomes
 * m_strTempFile, with the temporary file before it deleted, or is deleted itself. Reads prefer the
 * temporary file and fall back to the permanent one. At save the temporary file is renamed over
 * the permanent one, or handed to the running save transaction. Accepting a write or setting a
 * name takes a new stamp, by which callers can tell that the values may have changed.
 */
#include "OvSideDataFile.h"

#include "OvDataMsgRoute.h"
#include "OvEventsLog.h"
#include "OvFileWrites.h"
#include "OvPlainFile.h"
#include "OvSaveTransaction.h"
#include "OvWholeFile.h"

#include <QCoreApplication>

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {
QString translated(const char* text)
{
    return QCoreApplication::translate("OvSideDataFile", text);
}

// A new file to with from's bytes. from is read only when it is a plain file: a pipe in the
// place of an object's values would hold the copy until another program wrote to it.
bool copyPlainFile(const QString& from, const QString& to, QString& why)
{
    QFile source;
    if (!OvPlainFile::OpenForReading(source, from, &why))
        return false;
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        why = target.errorString();
        return false;
    }
    // Blocks of 1 MiB keep a large file from being held whole in memory: 2.5 MiB takes three
    // reads. An empty block before the end means the read failed, and without that test the loop
    // would not finish.
    while (!source.atEnd()) {
        const QByteArray block = source.read(1 << 20);
        if (block.isEmpty()) {
            why = source.errorString();
            return false;
        }
        // A write the disk cut short is told with the system's reason, not Qt's "Unknown error".
        if (!OvFileWrites::WriteWhole(target, block)) {
            why = target.errorString();
            return false;
        }
    }
    // Bytes Qt still held that went on the second try are no failure. The copy is taken for the
    // object's values only once the disk holds it.
    return OvFileWrites::Flush(target, why) && OvFileWrites::SyncToDisk(target, why);
}

// Objects are made and written in worker threads too.
quint64 newValuesStamp()
{
    // The increment comes before the value is used, so the first stamp is 1. Being atomic, it
    // gives two threads different numbers without a lock.
    static std::atomic<quint64> last{0};
    return ++last;
}

// One counter per thread: a write refused in a worker thread does not disturb a comparison made in
// another, so the count has to be read on the thread that did the writing.
thread_local quint64 t_refusedWrites = 0;
} // namespace

quint64 OvSideDataFile::RefusedWrites()
{
    return t_refusedWrites;
}

OvSideDataFile::OvSideDataFile(const QString& suffix) : m_strSuffix(suffix), m_nValuesStamp(newValuesStamp())
{
}

// Unlike AcceptWrite, this leaves the file named before on the disk. The new name belongs to this
// object from here on, and the destructor deletes its file.
void OvSideDataFile::SetTempFileName(const QString& name)
{
    m_strTempFile = name;
    m_nValuesStamp = newValuesStamp();
}

OvSideDataFile::~OvSideDataFile()
{
    if (!m_strTempFile.isEmpty())
        QFile::remove(m_strTempFile);
}

// An empty base name is returned without the suffix, because callers test isEmpty() to learn that
// there is no usable name.
QString OvSideDataFile::GetPermanentFileName(qint64 id) const
{
    const QString base = GetDataObjectFileBaseName(id);
    return base.isEmpty() ? base : base + m_strSuffix;
}

// The current temporary file must not be reused either: opening it for writing would destroy the
// values that have to survive a failed write. If the generated name and the permanent name are
// both a.tmp, the result is a.tmp.tmp.
QString OvSideDataFile::CreateWriteFileName(qint64 id) const
{
    QString name = CreateTempDataFileName(id);
    if (name.isEmpty())
        return name;
    // The suffix may be ".tmp" itself; the permanent name is never written directly.
    if (name == GetPermanentFileName(id) || name == m_strTempFile)
        name += QStringLiteral(".tmp");
    return name;
}

void OvSideDataFile::AcceptWrite(const QString& name)
{
    // A write that went to the current name again must not delete its own result, hence the
    // comparison.
    if (!m_strTempFile.isEmpty() && m_strTempFile != name)
        QFile::remove(m_strTempFile);
    m_strTempFile = name;
    m_nValuesStamp = newValuesStamp();
}

void OvSideDataFile::RejectWrite(const QString& name)
{
    if (!name.isEmpty())
        QFile::remove(name);
}

bool OvSideDataFile::WriteValues(qint64 id, const std::function<bool(const QString& name)>& write)
{
    const QString name = CreateWriteFileName(id);
    // The callback runs with an empty name too, so it has to return false for one.
    if (!write(name)) {
        ++t_refusedWrites;
        RejectWrite(name);
        return false;
    }
    AcceptWrite(name);
    return true;
}

bool OvSideDataFile::ReadValues(qint64 id, const std::function<bool(const QString& name)>& read) const
{
    const QString name = GetReadFileName(id);
    if (name.isEmpty()) {
        OutputEventsLog(OvEventsLog::eCritical, translated("Fail to find data file to read!"));
        return false;
    }
    return read(name);
}

QString OvSideDataFile::GetReadFileName(qint64 id) const
{
    // If the temporary file has vanished from the disk, reading falls through to the last saved
    // values.
    if (!m_strTempFile.isEmpty() && QFileInfo::exists(m_strTempFile))
        return m_strTempFile;
    const QString permanent = GetPermanentFileName(id);
    if (!permanent.isEmpty() && QFileInfo::exists(permanent))
        return permanent;
    return QString();
}

bool OvSideDataFile::MoveToPermanent(qint64 id)
{
    // Nothing to move counts as success, so saving an object whose values were not rewritten goes
    // through.
    if (m_strTempFile.isEmpty() || !QFileInfo::exists(m_strTempFile))
        return true;
    const QString permanent = GetPermanentFileName(id);
    // Within a project save the move waits for the rest of the save.
    if (OvSaveTransaction* transaction = OvSaveTransaction::Current()) {
        // The callback captures this, so the object must live until the transaction is done with
        // it. Until the callback runs, the name stays set and reads still go to the temporary
        // file.
        if (!permanent.isEmpty() && transaction->StageMove(m_strTempFile, permanent, [this] { m_strTempFile.clear(); }))
            return true;
        OutputEventsLog(OvEventsLog::eCritical, translated("Fail to copy file from [%1] to [%2].").arg(m_strTempFile, permanent));
        return false;
    }
    if (permanent.isEmpty() || !ReplaceFile(m_strTempFile, permanent)) {
        OutputEventsLog(OvEventsLog::eCritical, translated("Fail to copy file from [%1] to [%2].").arg(m_strTempFile, permanent));
        return false;
    }
    // The stamp is kept, since the move changes where the values lie and not what they are.
    m_strTempFile.clear();
    return true;
}

// Changes nothing in this object: the caller must pass the returned name to AcceptWrite or
// RejectWrite.
QString OvSideDataFile::CopyValuesFrom(const OvSideDataFile& source, qint64 sourceId, qint64 id) const
{
    const QString from = source.GetReadFileName(sourceId);
    if (from.isEmpty()) {
        OutputEventsLog(OvEventsLog::eCritical,
                        translated("Data file [%1] doesn't exist.").arg(source.GetPermanentFileName(sourceId)));
        return QString();
    }
    const QString to = CreateWriteFileName(id);
    QString why;
    if (to.isEmpty() || !copyPlainFile(from, to, why)) {
        RejectWrite(to);
        const QString failed = why.isEmpty() ? translated("Fail to copy file from [%1] to [%2].").arg(from, to)
                                             : translated("Fail to copy file from [%1] to [%2]: %3.").arg(from, to, why);
        OutputEventsLog(OvEventsLog::eCritical, failed);
        return QString();
    }
    return to;
}

bool OvSideDataFile::CopyFrom(const OvSideDataFile& source, qint64 sourceId, qint64 id,
                              const std::function<bool()>& copyRest)
{
    const QString to = CopyValuesFrom(source, sourceId, id);
    if (to.isEmpty())
        return false;
    // Runs before AcceptWrite, so a failure here leaves the previous file and stamp in force.
    if (copyRest && !copyRest()) {
        RejectWrite(to);
        return false;
    }
    AcceptWrite(to);
    return true;
}

void OvSideDataFile::AppendDataFiles(qint64 id, QStringList& files) const
{
    const QString permanent = GetPermanentFileName(id);
    if (!permanent.isEmpty())
        files.append(permanent);
}

void OvSideDataFile::AppendValueFiles(QStringList& files) const
{
    if (!m_strTempFile.isEmpty())
        files.append(m_strTempFile);
}

bool OvSideDataFile::ReplaceFile(const QString& source, const QString& target)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    if (std::rename(from.constData(), to.constData()) == 0)
        return true;
    // Only a rename across file systems is worth a copy; other errors end here. errno has to be
    // read before another call can overwrite it.
    if (errno != EXDEV)
        return false;
    // Different file systems: copy beside the target, then rename over it.
    const QString part = target + QStringLiteral(".part");
    // QFile::copy refuses to overwrite, so a part file left by an interrupted run would block the
    // copy.
    QFile::remove(part);
    if (!QFile::copy(source, part)) {
        QFile::remove(part);
        return false;
    }
    if (std::rename(QFile::encodeName(part).constData(), to.constData()) != 0) {
        QFile::remove(part);
        return false;
    }
    QFile::remove(source);
    return true;
}
