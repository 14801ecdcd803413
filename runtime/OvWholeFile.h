#pragma once

#include <QSaveFile>
#include <QString>

// A file written whole or not at all: it takes the place of the file of its name at Commit, and
// only once every byte reached the disk; otherwise that file stays as it was, and Why() tells the
// system's reason ("No space left on device", "File too large", "Input/output error").
//
// Qt's QSaveFile alone does not tell: its commit() writes the bytes it still buffers and drops
// the failure of that write, of the sync to disk and of the close, and puts the file in place
// cut short or unsynced. Commit hands those bytes over and asks the disk to hold them first
// (OvFileWrites::SyncToDisk), and checks each; use Commit and Cancel here, never commit() or
// cancelWriting().
class OvWholeFile : public QSaveFile
{
public:
    explicit OvWholeFile(const QString& fileName);

    // Opens the new file; false with the reason in Why().
    bool Open();
    // Writes all of data, once more after a write the system cut short; false, with the reason
    // in Why() and the new file dropped, when the system refuses the rest.
    bool WriteAll(const char* data, qint64 size);
    bool WriteAll(const QByteArray& bytes) { return WriteAll(bytes.constData(), bytes.size()); }
    // Hands every byte to the disk, then puts the file in place. False, the earlier file kept,
    // the new one dropped and the reason in Why(), when a write, the sync or the close of it
    // failed or it cannot be put in place.
    bool Commit();
    // Drops what was written; the earlier file stays. After a write through the device that
    // failed, Why() tells why.
    void Cancel();
    // Why the file could not be opened, written or put in place; empty when nothing failed or
    // the system told no reason.
    QString Why() const { return m_why; }

private:
    QString m_why;
};
