#pragma once

#include "OvArchiveStreaming.h"

#include <QColor>
#include <QDateTime>
#include <QFileDevice>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class OvObject;
class OvRuntimeClass;
class OvArchive;
class OvSaveTransaction;

// The binary file through which every persistent object is written and read.
//
// Storing goes through a temporary file that replaces the target only when
// the pass succeeded (Commit, or the destructor when no error occurred), so a
// failed save leaves the previous file intact. Given a save transaction, the
// file is staged in it instead: Commit only completes the staging file, and
// the transaction replaces the target together with the other files of the save. Any short read or write sets a
// sticky error state; every counted form checks its count against the bytes
// left before it allocates, so a damaged file fails cleanly.
class OrveArchive : public OvArchiveStreaming<OrveArchive>
{
public:
    // Members of this class for overload resolution, as the free operators' archive is.
    using OvArchiveStreaming<OrveArchive>::operator<<;
    using OvArchiveStreaming<OrveArchive>::operator>>;

    enum EMode { eStore = 0, eLoad = 1 };

    OrveArchive(const QString& fileName, EMode mode, OvSaveTransaction* transaction = nullptr);
    virtual ~OrveArchive();

    OrveArchive(const OrveArchive&) = delete;
    OrveArchive& operator=(const OrveArchive&) = delete;

    virtual bool IsLoading() const;
    virtual bool IsStoring() const;

    bool IsValid() const;
    QString GetFileName() const;

    // Sticky error state: set by a short read or write, a damaged count or SetError().
    bool IsOk() const { return !m_bError; }
    bool HasError() const { return m_bError; }
    void SetError() { m_bError = true; }

    // Store mode: makes the written file the target (or completes its staging file);
    // false (target untouched, the transaction failed) on any error.
    bool Commit();
    // Store mode: drops what was written; the target keeps its previous content and
    // the transaction, when there is one, fails.
    void Discard();
    // Store mode: hands what was written so far to the file system; false on any error.
    bool Flush();
    // Store mode, after Commit or Discard: why the file could not be opened or written, in the
    // system's words ("No space left on device"); empty when nothing failed or no reason is known.
    QString ErrorString() const { return m_strWhy; }

    // Load mode: bytes between the read position and the end of the file.
    qint64 BytesLeft() const;
    // True when count units of unitSize bytes can still be read; otherwise sets the error.
    bool CanRead(qint64 count, qint64 unitSize);
    // Reads an unsigned 64-bit count of items of at least minItemBytes each; false,
    // with the error set, when the rest of the file cannot hold that many.
    bool ReadCount(quint64& count, qint64 minItemBytes);

    OrveArchive& WriteToFile(const void* data, quint64 size);
    OrveArchive& ReadFromFile(void* data, quint64 size);
    void WriteBytes(const void* data, quint64 size);
    bool ReadBytes(void* data, quint64 size);
    void WriteUnits(const ushort* units, qint64 count) { WriteBytes(units, static_cast<quint64>(count) * 2); }
    bool ReadUnits(ushort* units, qint64 count) { return ReadBytes(units, static_cast<quint64>(count) * 2); }

    // A presence flag, then the object's own Serialize; false on a loading archive or a failure.
    bool WriteObject(const OvObject* object);
    // Creates an object of the given class and reads it; null when absent, unknown or damaged.
    OvObject* ReadObject(const OvRuntimeClass* runtimeClass);

    // Copies a memory archive to or from this file.
    bool Serialize(OvArchive& mem);

protected:
    void openFile();

private:
    // Closes a staging file; the file error met on the way, in the system's words, or empty.
    QString closeStaged();

    QString m_strFileName;
    EMode m_eMode;
    std::unique_ptr<QFileDevice> m_file;
    // Store mode within a save: the transaction that holds the staging file.
    OvSaveTransaction* m_pTransaction = nullptr;
    bool m_bError = false;
    QString m_strWhy;
};

// The forms only the file archive stores.
OrveArchive& operator<<(OrveArchive& ar, const char* const& v);
OrveArchive& operator<<(OrveArchive& ar, const QDate& v);
OrveArchive& operator<<(OrveArchive& ar, const QDateTime& v);
OrveArchive& operator>>(OrveArchive& ar, char*& v);
OrveArchive& operator>>(OrveArchive& ar, QDate& v);
OrveArchive& operator>>(OrveArchive& ar, QDateTime& v);
