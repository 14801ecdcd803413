#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QFileDevice;
class QIODevice;

// Writes that tell the system's reason when the disk refuses them. A write the system cuts short
// (a full disk, a file-size limit) sets no error in Qt ("Unknown error"); the write of the rest,
// which fails, is the one that says why.
namespace OvFileWrites {

// Writes all of data to device, once more after a write the system cut short; false when the
// system refuses the rest.
bool WriteWhole(QIODevice& device, const char* data, qint64 size);
inline bool WriteWhole(QIODevice& device, const QByteArray& bytes)
{
    return WriteWhole(device, bytes.constData(), bytes.size());
}

// The system's reason for a write of file that failed; empty when its bytes went after all (the
// bytes Qt still holds go once more, and the system says why they cannot).
QString Failure(QFileDevice& file);

// Hands every byte file still buffers to the system; false with the system's reason in why
// (never empty: Qt's own words where the system tells none) when they cannot all go.
bool Flush(QFileDevice& file, QString& why);

// Asks the disk to hold what file holds: syncs its data, then closes a duplicate of its handle,
// where file systems that write back late (network shares, quotas) tell a failed write. False
// with the system's reason in why. Qt's own sync (QSaveFile::commit) drops that answer.
bool SyncToDisk(QFileDevice& file, QString& why);

// The steps of SyncToDisk that a file system may fail after every write went through.
enum EStep { eSync, eClose };
// Sees each such step once its system call is made; a non-zero answer stands in for the call's
// answer: the call fails with that errno. For tests of a disk that fails at that step; null: none.
using FaultHook = std::function<int(EStep step, const QString& fileName)>;
void SetFaultHook(FaultHook hook);

// The message of a file that could not be written, with the system's reason when known.
QString FailedText(const QString& fileName, const QString& why);

} // namespace OvFileWrites
