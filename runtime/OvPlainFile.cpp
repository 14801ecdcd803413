#include "OvPlainFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("OvPlainFile", text);
}

QString kindProblem(mode_t mode)
{
    if (S_ISDIR(mode))
        return tr("it is a folder, not a plain file");
    if (S_ISFIFO(mode))
        return tr("it is a pipe, not a plain file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return tr("it is a device, not a plain file");
    return tr("it is not a plain file");
}

// A descriptor open for reading on path when it is a plain file, in blocking mode again; -1
// with why and error set otherwise.
int openPlain(const QString& path, QString* why, int* error)
{
    int failure = 0;
    QString problem;
    // O_NONBLOCK keeps the open of a pipe without a writer from waiting; it is cleared once
    // the file is known to be plain, where it changes nothing.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st = {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        failure = errno;
        problem = qt_error_string(failure);
    } else if (!S_ISREG(st.st_mode)) {
        problem = kindProblem(st.st_mode);
    } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        failure = errno;
        problem = qt_error_string(failure);
    } else {
        return fd;
    }
    if (fd >= 0)
        ::close(fd);
    if (why)
        *why = problem;
    if (error)
        *error = failure;
    return -1;
}

} // namespace

bool OvPlainFile::OpenForReading(QFile& file, const QString& path, QString* why, int* error)
{
    const int fd = openPlain(path, why, error);
    if (fd < 0)
        return false;
    file.setFileName(path);
    // QFile takes the descriptor only where it opens; otherwise it is closed here.
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    if (why)
        *why = file.errorString();
    if (error)
        *error = 0;
    return false;
}

QString OvPlainFile::Problem(const QString& path, int* error)
{
    QString why;
    const int fd = openPlain(path, &why, error);
    if (fd < 0)
        return why;
    ::close(fd);
    if (error)
        *error = 0;
    return QString();
}

int OvPlainFile::ByteOrderMarkLength(const char* data, qint64 size)
{
    return size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
}

bool OvPlainFile::SkipByteOrderMark(QIODevice& device)
{
    const QByteArray start = device.peek(3);
    const int mark = ByteOrderMarkLength(start.constData(), start.size());
    return mark > 0 && device.skip(mark) == mark;
}
