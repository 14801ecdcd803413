#include "OvFailingSync.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <mutex>
#include <string>

#include "OvRealCall.h"

#include <unistd.h>

namespace {

std::atomic<bool> s_armed{false};
std::atomic<int> s_failed{0};
std::mutex s_mutex;
FailingSync::ECall s_call = FailingSync::eSync;
std::string s_folder;
int s_error = 0;

// Whether the call on fd is to fail: armed for that call, and the file lies under the folder.
bool failing(FailingSync::ECall call, int fd)
{
    if (!s_armed.load(std::memory_order_relaxed) || fd < 0)
        return false;
    const int error = errno;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t size = ::readlink(link, target, sizeof target - 1);
    errno = error;
    if (size <= 0)
        return false;
    std::lock_guard<std::mutex> lock(s_mutex);
    return s_armed.load() && s_call == call && std::string(target, size_t(size)).compare(0, s_folder.size(), s_folder) == 0;
}

int failed()
{
    ++s_failed;
    errno = s_error;
    return -1;
}

} // namespace

FailingSync::FailingSync(ECall call, const QString& folder, int error)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_call = call;
    // The system names an open file by its canonical path.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    s_folder = QFile::encodeName(canonical.isEmpty() ? folder : canonical).toStdString() + '/';
    s_error = error;
    s_failed = 0;
    s_armed = true;
}

FailingSync::~FailingSync()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_armed = false;
}

int FailingSync::Failed() const
{
    return s_failed.load();
}

extern "C" {

int fdatasync(int fd)
{
    static const auto real = RealCall<int (*)(int)>("fdatasync");
    const bool fail = failing(FailingSync::eSync, fd);
    const int result = real(fd);
    return fail ? failed() : result;
}

int close(int fd)
{
    static const auto real = RealCall<int (*)(int)>("close");
    const bool fail = failing(FailingSync::eClose, fd);
    const int result = real(fd);
    return fail ? failed() : result;
}

} // extern "C"
