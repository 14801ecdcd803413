#include "OvProjectLock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1String kLockSuffix(".lock");
// The lock a program holds while it removes a lock file that no program holds (QLockFile's own name for it).
const QLatin1String kRemovingSuffix(".rmlock");
// No program takes longer than this to write the few lines of a lock file it has made.
constexpr qint64 kWritingMs = 5000;

OvProjectLock::FaultHook& fault()
{
    static OvProjectLock::FaultHook instance;
    return instance;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("OvProjectLock", text);
}

// What a lock file says of its holder, in the lines QLockFile writes.
struct Holder
{
    bool readable = false;
    qint64 pid = 0;
    QString program;
    QString computer;
    QByteArray computerId;
    QByteArray bootId;
};

Holder readHolder(const QByteArray& text)
{
    Holder holder;
    const QList<QByteArray> lines = text.split('\n');
    holder.pid = lines.value(0).toLongLong(&holder.readable);
    holder.readable = holder.readable && holder.pid > 0 && lines.size() > 1;
    holder.program = QString::fromUtf8(lines.value(1));
    holder.computer = QString::fromUtf8(lines.value(2));
    holder.computerId = lines.value(3);
    holder.bootId = lines.value(4);
    return holder;
}

// Whether a program holds the lock file: QLockFile's holders keep a native lock on it for
// as long as they run, which a shared lock of ours would wait for.
enum class ENative { eFree, eHeld, eUnknown };

// A lock file found in the way, as it was when looked at: opened, read and tried, the file
// judged kept open so that only it is removed.
struct LockFileState
{
    explicit LockFileState(const QString& file)
    {
        fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            gone = errno == ENOENT;
            notPlain = errno == ELOOP;
            unreadable = !gone && !notPlain;
            return;
        }
        struct stat st = {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            notPlain = true;
            return;
        }
        device = st.st_dev;
        inode = st.st_ino;
        size = st.st_size;
        written = QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec).addMSecs(st.st_mtim.tv_nsec / 1000000);
        // A lock file is a few short lines; anything longer is none.
        QByteArray text(4096, '\0');
        const ssize_t got = ::read(fd, text.data(), text.size());
        if (got < 0) {
            unreadable = true;
            return;
        }
        text.truncate(int(got));
        holder = readHolder(text);
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0)
            native = ENative::eFree;
        else if (errno == EWOULDBLOCK)
            native = ENative::eHeld;
    }
    ~LockFileState()
    {
        if (fd >= 0)
            ::close(fd);
    }
    LockFileState(const LockFileState&) = delete;
    LockFileState& operator=(const LockFileState&) = delete;

    // Whether file still names the file that was judged.
    bool isAt(const QString& file) const
    {
        struct stat st = {};
        return ::lstat(QFile::encodeName(file).constData(), &st) == 0 && st.st_dev == device && st.st_ino == inode;
    }

    int fd = -1;
    bool gone = false;
    // It is there and this user may not read it.
    bool unreadable = false;
    // A folder, a link or another kind of file in the lock's place.
    bool notPlain = false;
    dev_t device = 0;
    ino_t inode = 0;
    qint64 size = 0;
    QDateTime written;
    Holder holder;
    ENative native = ENative::eUnknown;
};

bool isThisComputer(const Holder& holder)
{
    // The computer's id, where both sides know it, tells more than its name.
    const QByteArray ours = QSysInfo::machineUniqueId();
    if (!holder.computerId.isEmpty() && !ours.isEmpty())
        return holder.computerId == ours;
    return holder.computer.isEmpty() || holder.computer == QSysInfo::machineHostName();
}

// Where the folder has no native locks: the holder, of this computer, still runs: its process
// is there, since the last start of the computer, and is the program that wrote the lock, not
// one that took its number since.
bool isRunning(const Holder& holder)
{
    if (!holder.bootId.isEmpty() && holder.bootId != QSysInfo::bootUniqueId())
        return false;
    if (holder.pid > std::numeric_limits<pid_t>::max() || (::kill(pid_t(holder.pid), 0) != 0 && errno == ESRCH))
        return false;
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(holder.pid)).symLinkTarget();
    if (exe.isEmpty() || holder.program.isEmpty())
        return true;
    QString running = QFileInfo(exe).fileName();
    running.remove(QLatin1String(" (deleted)"));
    return running == QFileInfo(holder.program).fileName();
}

QString since(const LockFileState& state)
{
    return state.written.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString program(const Holder& holder)
{
    return holder.program.isEmpty() ? tr("an unnamed program") : tr("the program \"%1\"").arg(holder.program);
}

QString wayOut()
{
    return tr("If no program has the project open, removing that file lets the project open.");
}

OvProjectLock::EResult busy(const QString& file, QString& why)
{
    why = tr("The lock file %1 is being made or removed by another program right now.").arg(file);
    return OvProjectLock::eHeldElsewhere;
}

// eLocked when no program holds the lock file and it is to be removed; else why names the holder.
OvProjectLock::EResult judge(const LockFileState& state, const QString& file, QString& why)
{
    const Holder& holder = state.holder;
    // Another user's lock that this user may not read is held for all that can be told here.
    if (state.unreadable) {
        why = tr("The lock file %1 cannot be read by this user; it is taken to be held by the program of another "
                 "user. %2")
                  .arg(file, wayOut());
        return OvProjectLock::eHeldElsewhere;
    }
    if (state.notPlain) {
        why = tr("The lock file %1 is not a plain file. %2").arg(file, wayOut());
        return OvProjectLock::eHeldElsewhere;
    }
    if (holder.readable && !isThisComputer(holder)) {
        why = tr("The lock file %1 was written by %2 (process id %3) on the computer %4 on %5. If that program is no "
                 "longer running there (for example, the folder was copied while the project was open), removing "
                 "that file lets the project open.")
                  .arg(file, program(holder))
                  .arg(holder.pid)
                  .arg(holder.computer, since(state));
        return OvProjectLock::eHeldElsewhere;
    }
    const bool held = state.native == ENative::eHeld || (state.native == ENative::eUnknown && holder.readable && isRunning(holder));
    if (held && holder.readable) {
        why = tr("The lock file %1 is held by %2 (process id %3) on this computer since %4.")
                  .arg(file, program(holder))
                  .arg(holder.pid)
                  .arg(since(state));
        return OvProjectLock::eHeldElsewhere;
    }
    // Nothing written yet: no program takes more than a few seconds to write its lines.
    if (held || (state.size == 0 && qAbs(state.written.msecsTo(QDateTime::currentDateTime())) <= kWritingMs))
        return busy(file, why);
    if (state.size > 0 && !holder.readable) {
        why = tr("The lock file %1 does not say which program wrote it. %2").arg(file, wayOut());
        return OvProjectLock::eHeldElsewhere;
    }
    return OvProjectLock::eLocked;
}

QString cannotRemove(const LockFileState& state, const QString& file)
{
    if (!state.holder.readable)
        return tr("The lock file %1, left unwritten, cannot be removed here.").arg(file);
    return tr("The lock file %1, left by %2 (process id %3) that is no longer running, cannot be removed here.")
        .arg(file, program(state.holder))
        .arg(state.holder.pid);
}

} // namespace

OvProjectLock::OvProjectLock() = default;

OvProjectLock::~OvProjectLock() = default;

void OvProjectLock::SetFaultHook(FaultHook faultFunction)
{
    fault() = std::move(faultFunction);
}

QString OvProjectLock::FileName(const QString& folder, const QString& prefix)
{
    return QDir(folder).absoluteFilePath(prefix + kLockSuffix);
}

bool OvProjectLock::IsLockName(const QString& name, const QString& prefix)
{
    return name.startsWith(prefix + kLockSuffix);
}

bool OvProjectLock::Holds(const QString& folder, const QString& prefix) const
{
    return m_locks.count(FileName(folder, prefix)) > 0;
}

bool OvProjectLock::HoldsAll(const QString& folder, const QStringList& prefixes) const
{
    // Without a single lock nothing is held, whatever the project's files are.
    if (prefixes.isEmpty())
        return false;
    for (const QString& prefix : prefixes) {
        if (!Holds(folder, prefix))
            return false;
    }
    return true;
}

void OvProjectLock::Release()
{
    m_locks.clear();
}

OvProjectLock::EResult OvProjectLock::Take(const QString& folder, const QStringList& prefixes, QString* why)
{
    QStringList taken;
    EResult result = eLocked;
    QString reason;
    for (const QString& prefix : prefixes) {
        const QString file = FileName(folder, prefix);
        if (prefix.isEmpty() || m_locks.count(file))
            continue;
        QString oneWhy;
        const EResult one = take(file, oneWhy);
        if (one == eLocked) {
            taken << file;
            continue;
        }
        // The first lock that failed is named, unless another program holds one.
        if (result == eLocked || one == eHeldElsewhere) {
            result = one;
            reason = oneWhy;
        }
        if (one == eHeldElsewhere)
            break;
    }
    if (result == eHeldElsewhere) {
        for (const QString& file : taken)
            m_locks.erase(file);
    }
    if (why)
        *why = result == eLocked ? QString() : reason;
    return result;
}

OvProjectLock::EResult OvProjectLock::take(const QString& file, QString& why)
{
    auto lock = std::make_unique<QLockFile>(file);
    // A project stays open for hours: the lock's age says nothing of its holder.
    lock->setStaleLockTime(0);
    const bool failing = fault() && fault()(file);
    for (int attempt = 0; !failing; ++attempt) {
        if (lock->tryLock(0)) {
            m_locks[file] = std::move(lock);
            return eLocked;
        }
        if (lock->error() != QLockFile::LockFailedError)
            break;
        // A lock that keeps changing while it is looked at is being made or removed right now.
        if (attempt == 3)
            return busy(file, why);
        const LockFileState state(file);
        if (state.gone)
            continue;
        const EResult verdict = judge(state, file, why);
        if (verdict != eLocked)
            return verdict;
        // No program holds it: it is removed, by one program at a time, and only the very file
        // that was judged. This program's own lock is made before another may remove anything.
        QLockFile removing(file + kRemovingSuffix);
        if (!removing.tryLock(0)) {
            if (removing.error() == QLockFile::LockFailedError)
                return busy(file, why);
            why = cannotRemove(state, file);
            return eNotTaken;
        }
        if (!state.isAt(file))
            continue;
        if (::unlink(QFile::encodeName(file).constData()) != 0 && errno != ENOENT) {
            why = cannotRemove(state, file);
            return eNotTaken;
        }
        if (lock->tryLock(0)) {
            m_locks[file] = std::move(lock);
            return eLocked;
        }
        if (lock->error() != QLockFile::LockFailedError)
            break;
    }
    if (failing || lock->error() == QLockFile::UnknownError)
        why = tr("The lock file %1 could not be made; the disk may be full.").arg(file);
    else
        why = tr("The lock file %1 could not be made: the folder does not take a new file.").arg(file);
    return eNotTaken;
}
