/*
 * Stands in for the C library's calls that open or look up a file by name, so that a test can have
 * a file replaced just after the first such call. Each wrapper runs the real function, then hands
 * the path to touched(), which does the rename if the path is the armed one. The armed flag, the
 * result and both paths are shared by the whole process, so only one SwapOnFirstTouch can be in
 * use at a time.
 */
#include "OvSwapOnFirstTouch.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "../runtime/OvRealCall.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

std::atomic<bool> s_armed{false};
std::atomic<bool> s_swapped{false};
std::mutex s_mutex;
std::string s_path;
std::string s_replacement;

// Called after the real call on path has been answered; the caller still finds the errno of
// that call.
void touched(const char* path)
{
    // While nothing is armed, calls get past here without taking the mutex. A null path must stop
    // here too, as it can't be compared with a string.
    if (!s_armed.load() || !path)
        return;
    const int error = errno;
    std::lock_guard<std::mutex> lock(s_mutex);
    // Armed is read again under the lock, since another thread may have swapped meanwhile. Names
    // are compared byte for byte, so another spelling of the same file doesn't match.
    if (s_armed.load() && s_path == path) {
        s_armed = false;
        // A failed rename leaves s_swapped false and isn't tried again, as the flag is already
        // down.
        s_swapped = std::rename(s_replacement.c_str(), s_path.c_str()) == 0;
    }
    errno = error;
}

mode_t modeOf(int flags, va_list args)
{
    // With plain O_RDONLY the caller passes no third argument, so none is read and 0 is returned.
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

} // namespace

SwapOnFirstTouch::SwapOnFirstTouch(const QString& path, const QString& replacement)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    // encodeName gives the bytes that QFile itself passes to the system, which the comparison in
    // touched() relies on.
    s_path = QFile::encodeName(path).toStdString();
    s_replacement = QFile::encodeName(replacement).toStdString();
    s_swapped = false;
    s_armed = true;
}

SwapOnFirstTouch::~SwapOnFirstTouch()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_armed = false;
}

bool SwapOnFirstTouch::Swapped() const
{
    return s_swapped.load();
}

// The calls by which Qt and the C library open or look up a file by name.
extern "C" {

int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static const auto real = RealCall<int (*)(const char*, int, ...)>("open");
    // The mode is handed on even when it is 0; the real call ignores it unless a file may be
    // created.
    const int result = real(path, flags, mode);
    touched(path);
    return result;
}

int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static const auto real = RealCall<int (*)(const char*, int, ...)>("open64");
    const int result = real(path, flags, mode);
    touched(path);
    return result;
}

int stat(const char* path, struct stat* buf)
{
    static const auto real = RealCall<int (*)(const char*, struct stat*)>("stat");
    const int result = real(path, buf);
    touched(path);
    return result;
}

int stat64(const char* path, struct stat64* buf)
{
    static const auto real = RealCall<int (*)(const char*, struct stat64*)>("stat64");
    const int result = real(path, buf);
    touched(path);
    return result;
}

int lstat64(const char* path, struct stat64* buf)
{
    static const auto real = RealCall<int (*)(const char*, struct stat64*)>("lstat64");
    const int result = real(path, buf);
    touched(path);
    return result;
}

int statx(int dirfd, const char* path, int flags, unsigned int mask, struct statx* buf)
{
    // Static, so the real function is looked up on the first call only.
    static const auto real = RealCall<int (*)(int, const char*, int, unsigned int, struct statx*)>("statx");
    const int result = real(dirfd, path, flags, mask, buf);
    touched(path);
    return result;
}

} // extern "C"
