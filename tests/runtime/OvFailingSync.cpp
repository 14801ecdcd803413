#include "OvFailingSync.h"

#include <QDir>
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
std::atomic<int> s_failed[2];
std::atomic<int> s_made[2];
std::mutex s_mutex;
FailingSync::ECall s_call = FailingSync::eSync;
std::string s_folder;
int s_error = 0;

// The folder as the system names the files in it, with a slash at its end.
std::string systemFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return QFile::encodeName(canonical.isEmpty() ? folder : canonical).toStdString() + '/';
}

// Whether fd names a file under the folder, as /proc/self/fd tells; errno is kept.
bool under(int fd, const std::string& folder)
{
    if (fd < 0)
        return false;
    const int error = errno;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t size = ::readlink(link, target, sizeof target - 1);
    errno = error;
    return size > 0 && std::string(target, size_t(size)).compare(0, folder.size(), folder) == 0;
}

// Whether a call of that kind on fd is watched: armed, and the file lies under the folder.
bool watched(int fd)
{
    if (!s_armed.load(std::memory_order_relaxed))
        return false;
    std::string folder;
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        folder = s_folder;
    }
    return under(fd, folder);
}

// The answer of a watched call whose real call gave result: counted, and failed when it is the armed kind.
int answer(FailingSync::ECall call, int result)
{
    ++s_made[call];
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        if (!s_armed.load() || s_call != call)
            return result;
        errno = s_error;
    }
    ++s_failed[call];
    return -1;
}

} // namespace

FailingSync::FailingSync(ECall call, const QString& folder, int error)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_call = call;
    s_folder = systemFolder(folder);
    s_error = error;
    for (ECall kind : {eSync, eClose}) {
        s_failed[kind] = 0;
        s_made[kind] = 0;
    }
    s_armed = true;
}

FailingSync::~FailingSync()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_armed = false;
}

int FailingSync::Failed(ECall call) const
{
    return s_failed[call].load();
}

int FailingSync::Made(ECall call) const
{
    return s_made[call].load();
}

int FailingSync::OpenUnder(const QString& folder)
{
    const std::string name = systemFolder(folder);
    int open = 0;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        open += under(fd.toInt(), name);
    return open;
}

extern "C" {

int fdatasync(int fd)
{
    static const auto real = RealCall<int (*)(int)>("fdatasync");
    const bool watch = watched(fd);
    const int result = real(fd);
    return watch ? answer(FailingSync::eSync, result) : result;
}

int close(int fd)
{
    static const auto real = RealCall<int (*)(int)>("close");
    // Looked at before the real call, which takes the name away.
    const bool watch = watched(fd);
    const int result = real(fd);
    return watch ? answer(FailingSync::eClose, result) : result;
}

} // extern "C"
