#include "OvSaveFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

OvSaveTransaction::FileOperationHook& hook()
{
    static OvSaveTransaction::FileOperationHook instance;
    return instance;
}

OvSaveTransaction::FileOperationHook& fault()
{
    static OvSaveTransaction::FileOperationHook instance;
    return instance;
}

bool syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

namespace OvSaveFiles {

void setHook(OvSaveTransaction::FileOperationHook hookFunction)
{
    hook() = std::move(hookFunction);
}

void setFault(OvSaveTransaction::FileOperationHook faultFunction)
{
    fault() = std::move(faultFunction);
}

bool operate(bool& dead, OvSaveTransaction::EFileOperation operation, const QString& file, const QString& to,
             const std::function<bool()>& act)
{
    if (dead)
        return false;
    if (hook() && !hook()(operation, file, to)) {
        dead = true;
        return false;
    }
    if (fault() && fault()(operation, file, to))
        return false;
    return act();
}

bool syncFile(bool& dead, const QString& file)
{
    return operate(dead, OvSaveTransaction::eSyncFile, file, QString(), [&] { return syncPath(file, O_RDONLY); });
}

bool syncFolder(bool& dead, const QString& folder)
{
    return operate(dead, OvSaveTransaction::eSyncFolder, folder, QString(),
                   [&] { return syncPath(folder, O_RDONLY | O_DIRECTORY); });
}

bool renameFile(bool& dead, const QString& from, const QString& to)
{
    return operate(dead, OvSaveTransaction::eRenameFile, from, to, [&] {
        return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    });
}

bool removeFile(bool& dead, const QString& file)
{
    return operate(dead, OvSaveTransaction::eRemoveFile, file, QString(),
                   [&] { return ::unlink(QFile::encodeName(file).constData()) == 0; });
}

bool linkFile(bool& dead, const QString& from, const QString& to)
{
    return operate(dead, OvSaveTransaction::eLinkFile, from, to, [&] {
        return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0
               || (QFile::copy(from, to) && syncPath(to, O_RDONLY));
    });
}

bool exists(const QString& file)
{
    struct stat st = {};
    return !file.isEmpty() && ::lstat(QFile::encodeName(file).constData(), &st) == 0;
}

bool isSymLink(const QString& file)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(file).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

QString folderOf(const QString& file)
{
    return QFileInfo(file).absolutePath();
}

// A link that leads out of its folder is itself replaced, so that a save never writes outside the folder.
QString resolved(const QString& target)
{
    const QFileInfo info(target);
    if (!info.isSymLink() || !info.isFile())
        return target;
    const QFileInfo real(info.canonicalFilePath());
    if (QFileInfo(real.absolutePath()).canonicalFilePath() != QFileInfo(info.absolutePath()).canonicalFilePath())
        return target;
    return QDir(info.absolutePath()).filePath(real.fileName());
}

QString freeName(const QString& base, const char* tag)
{
    for (int i = 0;; ++i) {
        const QString name = base + QStringLiteral(".%1%2").arg(QLatin1String(tag)).arg(i);
        if (!exists(name))
            return name;
    }
}

// Enough to tell whether a target is the file that was staged for it.
bool identify(const QString& file, qint64& size, quint64& fingerprint)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // Four lanes of 64-bit words, each multiplied and folded; the tail and the size close it.
    constexpr quint64 kPrime = 0x9E3779B97F4A7C15ull;
    quint64 lanes[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
    const auto mix = [](quint64 h, quint64 word) {
        h = (h ^ word) * kPrime;
        return h ^ (h >> 29);
    };
    std::vector<unsigned char> buffer(1 << 20);
    qint64 total = 0;
    size_t pending = 0;
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data() + pending, buffer.size() - pending);
        if (got < 0) {
            ok = false;
            break;
        }
        total += got;
        pending += static_cast<size_t>(got);
        const size_t whole = got == 0 ? 0 : pending / 32 * 32;
        for (size_t i = 0; i < whole; i += 32) {
            for (int lane = 0; lane < 4; ++lane) {
                quint64 word = 0;
                std::memcpy(&word, buffer.data() + i + 8 * lane, 8);
                lanes[lane] = mix(lanes[lane], word);
            }
        }
        std::memmove(buffer.data(), buffer.data() + whole, pending - whole);
        pending -= whole;
        if (got == 0)
            break;
    }
    ::close(fd);
    if (!ok)
        return false;
    quint64 h = static_cast<quint64>(total);
    for (size_t i = 0; i < pending; ++i)
        h = mix(h, buffer[i] + (static_cast<quint64>(i) << 8));
    for (const quint64 lane : lanes)
        h = mix(h, lane);
    size = total;
    fingerprint = h;
    return true;
}

} // namespace OvSaveFiles
