#include "OvWholeFile.h"

#include <QCoreApplication>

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
    if (WriteWhole(*this, data, size))
        return true;
    Cancel();
    return false;
}

bool OvWholeFile::WriteWhole(QIODevice& device, const char* data, qint64 size)
{
    while (size > 0) {
        const qint64 put = device.write(data, size);
        if (put <= 0)
            return false;
        data += put;
        size -= put;
    }
    return true;
}

bool OvWholeFile::Commit()
{
    if (!isOpen())
        return false;
    // The bytes Qt still buffers go now, where a failure shows.
    if (error() != QFileDevice::NoError || !flush()) {
        const QString why = WriteFailure(*this);
        if (!why.isEmpty()) {
            m_why = why;
            Cancel();
            return false;
        }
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
        m_why = WriteFailure(*this);
    cancelWriting();
    // Drops the new file now rather than when this object goes.
    commit();
}

QString OvWholeFile::WriteFailure(QFileDevice& file)
{
    if (file.bytesToWrite() > 0) {
        file.unsetError();
        file.flush();
    }
    return file.error() == QFileDevice::NoError ? QString() : file.errorString();
}

QString OvWholeFile::WriteFailedText(const QString& fileName, const QString& why)
{
    return why.isEmpty() ? QCoreApplication::translate("OvWholeFile", "Fail to write file [%1].").arg(fileName)
                         : QCoreApplication::translate("OvWholeFile", "Fail to write file [%1]: %2.").arg(fileName, why);
}
