#include "OvSaveFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Files are read and copied in blocks of this size: a save reads every file it stages, and
// most of a project's files are a few hundred bytes.
constexpr size_t kBlockBytes = 1 << 16;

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

// The reason of the call that just failed, taken before anything else can change errno.
bool failed(QString& why)
{
    why = OvSaveFiles::systemReason(errno);
    return false;
}

bool syncPath(const QString& path, int flags, QString& why)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return failed(why);
    const bool ok = ::fsync(fd) == 0 || failed(why);
    ::close(fd);
    return ok;
}

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put == 0)
            errno = EIO;
        if (put <= 0)
            return false;
        data += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

// A new file to with from's bytes and permissions; nothing of it stays when it fails.
bool copyFile(const QString& from, const QString& to, bool sync, QString& why)
{
    // Not waiting on a pipe that may stand under the name; a plain file reads as it would.
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return failed(why);
    struct stat st = {};
    const bool known = ::fstat(in, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        if (known)
            why = OvSaveFiles::notPlainFileReason();
        else
            failed(why);
        ::close(in);
        return false;
    }
    const QByteArray target = QFile::encodeName(to);
    const mode_t mode = st.st_mode & 0777;
    const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (out < 0) {
        failed(why);
        ::close(in);
        return false;
    }
    // The umask does not narrow the copy: it may go back in the original's place.
    bool ok = ::fchmod(out, mode) == 0 || failed(why);
    std::vector<char> buffer(kBlockBytes);
    while (ok) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || (got > 0 && !writeAll(out, buffer.data(), static_cast<size_t>(got)))) {
            ok = failed(why);
            break;
        }
        if (got == 0)
            break;
    }
    if (ok && sync && ::fsync(out) != 0)
        ok = failed(why);
    if (::close(out) != 0 && ok)
        ok = failed(why);
    ::close(in);
    if (!ok)
        ::unlink(target.constData());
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
             const std::function<bool(QString& why)>& act, QString* why)
{
    if (dead)
        return false;
    if (hook() && !hook()(operation, file, to)) {
        dead = true;
        return false;
    }
    QString reason;
    bool done = false;
    if (fault() && fault()(operation, file, to))
        reason = systemReason(EIO); // what a failing disk answers
    else
        done = act(reason);
    if (!done && why)
        *why = reason;
    return done;
}

bool syncFile(bool& dead, const QString& file, QString* why)
{
    return operate(
        dead, OvSaveTransaction::eSyncFile, file, QString(), [&](QString& reason) { return syncPath(file, O_RDONLY, reason); }, why);
}

bool syncFolder(bool& dead, const QString& folder, QString* why)
{
    return operate(
        dead, OvSaveTransaction::eSyncFolder, folder, QString(),
        [&](QString& reason) { return syncPath(folder, O_RDONLY | O_DIRECTORY, reason); }, why);
}

bool renameFile(bool& dead, const QString& from, const QString& to, QString* why)
{
    return operate(
        dead, OvSaveTransaction::eRenameFile, from, to,
        [&](QString& reason) {
            return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 || failed(reason);
        },
        why);
}

bool removeFile(bool& dead, const QString& file)
{
    return operate(dead, OvSaveTransaction::eRemoveFile, file, QString(),
                   [&](QString& reason) { return ::unlink(QFile::encodeName(file).constData()) == 0 || failed(reason); });
}

bool linkFile(bool& dead, const QString& from, const QString& to, QString* why)
{
    return operate(
        dead, OvSaveTransaction::eLinkFile, from, to, [&](QString& reason) { return linkOrCopy(from, to, true, reason); }, why);
}

bool linkOrCopy(const QString& from, const QString& to, bool sync, QString& why)
{
    // Where the link is refused, the copy's failure is the one that counts.
    // A link to another user's file where only that user may remove it would stay after the save.
    return (!othersOnlyMayRemove(from) && ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
           || copyFile(from, to, sync, why);
}

bool othersOnlyMayRemove(const QString& file, uid_t* owner, uid_t* folderOwner)
{
    const uid_t user = ::geteuid();
    struct stat folder = {};
    struct stat st = {};
    if (user == 0 || ::stat(QFile::encodeName(folderOf(file)).constData(), &folder) != 0 || !(folder.st_mode & S_ISVTX)
        || folder.st_uid == user || ::lstat(QFile::encodeName(file).constData(), &st) != 0 || st.st_uid == user)
        return false;
    if (owner)
        *owner = st.st_uid;
    if (folderOwner)
        *folderOwner = folder.st_uid;
    return true;
}

QString systemReason(int error)
{
    return qt_error_string(error);
}

QString notPlainFileReason()
{
    return QCoreApplication::translate("OvSaveFiles", "Not a regular file");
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
bool identify(const QString& file, qint64& size, quint64& fingerprint, QString* why)
{
    const auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(systemReason(errno));
    struct stat st = {};
    const bool known = ::fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        const QString reason = known ? notPlainFileReason() : systemReason(errno);
        ::close(fd);
        return fail(reason);
    }
    // Four lanes of 64-bit words, each multiplied and folded; the tail and the size close it.
    constexpr quint64 kPrime = 0x9E3779B97F4A7C15ull;
    quint64 lanes[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
    const auto mix = [](quint64 h, quint64 word) {
        h = (h ^ word) * kPrime;
        return h ^ (h >> 29);
    };
    std::vector<unsigned char> buffer(kBlockBytes);
    qint64 total = 0;
    size_t pending = 0;
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data() + pending, buffer.size() - pending);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ok = fail(systemReason(errno));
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
