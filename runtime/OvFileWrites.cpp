#include "OvFileWrites.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QMutex>

#include <cerrno>

#include <unistd.h>

namespace OvFileWrites {

namespace {
QMutex s_hookLock;
FaultHook s_faultHook;

// The errno the fault hook gives for step, 0 without one.
int fault(EStep step, const QString& fileName)
{
    QMutexLocker lock(&s_hookLock);
    return s_faultHook ? s_faultHook(step, fileName) : 0;
}
} // namespace

void SetFaultHook(FaultHook hook)
{
    QMutexLocker lock(&s_hookLock);
    s_faultHook = std::move(hook);
}

bool WriteWhole(QIODevice& device, const char* data, qint64 size)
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

QString Failure(QFileDevice& file)
{
    if (file.bytesToWrite() > 0) {
        file.unsetError();
        file.flush();
    }
    return file.error() == QFileDevice::NoError ? QString() : file.errorString();
}

bool Flush(QFileDevice& file, QString& why)
{
    if (file.error() == QFileDevice::NoError && file.flush())
        return true;
    why = Failure(file);
    return why.isEmpty();
}

bool SyncToDisk(QFileDevice& file, QString& why)
{
    const int fd = file.handle();
    const QString name = file.fileName();
    // The system call's error, taken before the fault hook runs (its lock may change errno), or
    // the hook's in its place; 0 for success.
    const auto errorOf = [&name](EStep step, int result) {
        const int callError = result != 0 ? errno : 0;
        if (const int injected = fault(step, name))
            return injected;
        return callError;
    };
    int error = errorOf(eSync, ::fdatasync(fd));
    if (error == 0) {
        // The handle itself stays Qt's; the close of a duplicate reports what the file system kept.
        const int copy = ::dup(fd);
        error = copy < 0 ? errno : errorOf(eClose, ::close(copy));
    }
    if (error == 0)
        return true;
    why = qt_error_string(error);
    return false;
}

QString FailedText(const QString& fileName, const QString& why)
{
    return why.isEmpty() ? QCoreApplication::translate("OvWholeFile", "Fail to write file [%1].").arg(fileName)
                         : QCoreApplication::translate("OvWholeFile", "Fail to write file [%1]: %2.").arg(fileName, why);
}

} // namespace OvFileWrites
