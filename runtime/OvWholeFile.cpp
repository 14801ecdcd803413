#include "OvWholeFile.h"

#include "OvFileWrites.h"

#include <unistd.h>

OvWholeFile::OvWholeFile(const QString& fileName) : QSaveFile(fileName)
{
}

bool OvWholeFile::Open()
{
    m_why.clear();
    if (open(QIODevice::WriteOnly))
        return true;
    m_why = errorString();
    return false;
}

bool OvWholeFile::WriteAll(const char* data, qint64 size)
{
    if (OvFileWrites::WriteWhole(*this, data, size))
        return true;
    Cancel();
    return false;
}

bool OvWholeFile::Commit()
{
    if (!isOpen())
        return false;
    // The bytes Qt still buffers go now, where a failure shows; then the disk is asked to hold them.
    QString why;
    if (!OvFileWrites::Flush(*this, why) || !OvFileWrites::SyncToDisk(*this, why)) {
        m_why = why;
        Cancel();
        return false;
    }
    if (commit())
        return true;
    m_why = errorString();
    return false;
}

void OvWholeFile::Cancel()
{
    if (!isOpen())
        return;
    if (m_why.isEmpty() && error() != QFileDevice::NoError)
        m_why = OvFileWrites::Failure(*this);
    // Nothing of it is kept, so nothing of it need reach the disk: with what Qt buffers handed
    // over and the file emptied, the sync that Qt's commit makes on the way to dropping it has no
    // data to write.
    flush();
    if (handle() >= 0 && ::ftruncate(handle(), 0) == 0)
        seek(0);
    cancelWriting();
    // Drops the new file now rather than when this object goes.
    commit();
}
