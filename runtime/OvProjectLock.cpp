#include "OvProjectLock.h"

#include "OvSaveFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>
#include <mutex>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1String kLockSuffix(".lock");
// The lock a program holds while it removes a lock file that no program holds (QLockFile's own name for it).
const QLatin1String kRemovingSuffix(".rmlock");
// No program takes longer than this to lock and write the few lines of a lock file it has made.
constexpr std::chrono::milliseconds kWriting(5000);
// A lock file looked at this many times, changed each time, is being made and removed right now.
constexpr int kLooks = 3;
// How long this program's own native lock waits, where QLockFile's is missing, for another program's
// shared lock to let go.
constexpr int kNativeAttempts = 20;
constexpr unsigned long kNativeWaitMs = 25;

OvProjectLock::FaultHook& fault()
{
    static OvProjectLock::FaultHook instance;
    return instance;
}

OvProjectLock::StepHook& stepHook()
{
    static OvProjectLock::StepHook instance;
    return instance;
}

void step(OvProjectLock::EStep done, const QString& file)
{
    if (stepHook())
        stepHook()(done, file);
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

// Whether a program holds the lock file natively, as QLockFile's holders and this program do while they run.
enum class ENative { eFree, eHeld, eUnknown };

struct flock wholeFile(short type)
{
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    return range;
}

// The query takes nothing: it sees the POSIX and open-file-description locks of every program,
// this one's own on another descriptor too. QLockFile's own lock is a flock, which the query does
// not see: a shared flock tests it, let go at once, tried only once the maker has locked its file.
ENative nativeHolder(int fd, const QString& file)
{
    struct flock query = wholeFile(F_WRLCK);
    if (::fcntl(fd, F_OFD_GETLK, &query) == 0 && query.l_type != F_UNLCK)
        return ENative::eHeld;
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        step(OvProjectLock::eTesting, file);
        ::flock(fd, LOCK_UN);
        return ENative::eFree;
    }
    return errno == EWOULDBLOCK ? ENative::eHeld : ENative::eUnknown;
}

// A file by its device and inode.
using FileId = std::pair<quint64, quint64>;

FileId fileId(const struct stat& st)
{
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

// The descriptors this program has open on files named as file is, removed since or not, each
// with the file it is open on.
std::vector<std::pair<int, FileId>> openUnderName(const QString& file)
{
    std::vector<std::pair<int, FileId>> found;
    const QByteArray name = '/' + QFile::encodeName(QFileInfo(file).fileName());
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& entry : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[4096];
        const ssize_t length = ::readlink(QFile::encodeName(descriptors.filePath(entry)).constData(), target, sizeof(target));
        if (length <= 0 || size_t(length) == sizeof(target))
            continue;
        const QByteArray path(target, int(length));
        if (!path.endsWith(name) && !path.endsWith(name + " (deleted)"))
            continue;
        bool number = false;
        const int fd = entry.toInt(&number);
        struct stat st = {};
        if (number && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
            found.emplace_back(fd, fileId(st));
    }
    return found;
}

// The file a QLockFile has just made, known by the one descriptor on it that was not open before
// (before: openUnderName then): none where that cannot be told.
std::optional<FileId> madeSince(const QString& file, const std::vector<std::pair<int, FileId>>& before)
{
    std::optional<FileId> made;
    for (const auto& descriptor : openUnderName(file)) {
        if (std::find(before.begin(), before.end(), descriptor) != before.end())
            continue;
        if (made)
            return std::nullopt;
        made = descriptor.second;
    }
    return made;
}

// QLockFile makes its file, then locks it natively and then writes its lines; it goes on without
// the native lock when another program holds a lock on the file at that moment. This program's
// lock is held natively on a descriptor of its own as well: an open-file-description write lock,
// which every judge's query sees, and, where QLockFile's exclusive flock is missing, that flock,
// waited for a moment while another program's shared lock lets go. Only the very file QLockFile
// made is locked, never one another program has put in its place since. -1 when no lock of its
// own is needed or none can be had.
int holdNatively(const QString& file, const std::optional<FileId>& made)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st = {};
    if (!made || ::fstat(fd, &st) != 0 || fileId(st) != *made) {
        ::close(fd);
        return -1;
    }
    // QLockFile's exclusive flock refuses a shared one.
    const bool lockFileHolds = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    bool seenByQuery = false;
    bool flocked = lockFileHolds;
    for (int attempt = 1;; ++attempt) {
        struct flock write = wholeFile(F_WRLCK);
        const int queryError = seenByQuery || ::fcntl(fd, F_OFD_SETLK, &write) == 0 ? 0 : errno;
        seenByQuery = queryError == 0;
        const int flockError = flocked || ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
        flocked = flockError == 0;
        const bool otherHolds = queryError == EAGAIN || queryError == EACCES || flockError == EWOULDBLOCK;
        if (lockFileHolds || !otherHolds || attempt == kNativeAttempts)
            break;
        QThread::msleep(kNativeWaitMs);
    }
    if (seenByQuery || (flocked && !lockFileHolds))
        return fd;
    ::close(fd);
    return -1;
}

// Whether this program first saw file, empty and as fstat finds it now, too lately for its maker to
// have locked and written it since, by this computer's clock: the file's own times are those of the
// computer that serves the folder, which may be far off. Each sighting is remembered for the next look.
bool seenLately(const QString& file, const struct stat& st)
{
    struct Sighting
    {
        dev_t device;
        ino_t inode;
        struct timespec modified;
        struct timespec changed;
        std::chrono::steady_clock::time_point first;
    };
    static std::mutex guard;
    static std::map<QString, Sighting> sightings;
    const auto now = std::chrono::steady_clock::now();
    const auto same = [&st](const Sighting& seen) {
        return seen.device == st.st_dev && seen.inode == st.st_ino && seen.modified.tv_sec == st.st_mtim.tv_sec
               && seen.modified.tv_nsec == st.st_mtim.tv_nsec && seen.changed.tv_sec == st.st_ctim.tv_sec
               && seen.changed.tv_nsec == st.st_ctim.tv_nsec;
    };
    std::lock_guard<std::mutex> locked(guard);
    const auto found = sightings.find(file);
    if (found != sightings.end() && same(found->second))
        return now - found->second.first < kWriting;
    sightings[file] = Sighting{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim, now};
    return true;
}

// A lock file found in the way, as it was when looked at: opened, read and asked whether a
// program holds it, the file judged kept open so that only it is removed.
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
        empty = text.isEmpty();
        // Its maker locks it natively before it writes a line: a lock of ours on it before then
        // would keep the maker from its own.
        beingMade = empty && seenLately(file, st);
        if (!beingMade)
            native = nativeHolder(fd, file);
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
    bool empty = false;
    // Empty, and seen so here too lately for its maker to have locked and written it.
    bool beingMade = false;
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

// A process of this computer with the holder's id runs.
bool processRuns(const Holder& holder)
{
    return holder.pid <= std::numeric_limits<pid_t>::max() && (::kill(pid_t(holder.pid), 0) == 0 || errno != ESRCH);
}

// Where the folder has no native locks: the holder, of this computer, still runs: its process
// is there, since the last start of the computer, and is the program that wrote the lock, not
// one that took its number since.
bool isRunning(const Holder& holder)
{
    if (!holder.bootId.isEmpty() && holder.bootId != QSysInfo::bootUniqueId())
        return false;
    if (!processRuns(holder))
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

QString userName(uid_t uid)
{
    struct passwd entry = {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(uid, &entry, buffer, sizeof(buffer), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

// The way out for a lock file of another user: in a folder with the sticky bit, only the file's
// owner or the folder's may remove it, where this user is neither.
QString wayOutOfOthersLock(const QString& file)
{
    uid_t owner = 0;
    uid_t folderOwner = 0;
    if (!OvSaveFiles::othersOnlyMayRemove(file, &owner, &folderOwner))
        return wayOut();
    if (owner == folderOwner)
        return tr("If no program has the project open, removing that file lets the project open; in this folder "
                  "only its owner, the user \"%1\", who owns the folder too, can remove it.")
            .arg(userName(owner));
    return tr("If no program has the project open, removing that file lets the project open; in this folder only "
              "its owner, the user \"%1\", or the folder's owner, the user \"%2\", can remove it.")
        .arg(userName(owner), userName(folderOwner));
}

QString notPlainLock(const QString& file)
{
    return tr("The lock file %1 is not a plain file: a folder, a link or another kind of file stands in its place. "
              "If no program has the project open, removing it lets the project open.")
        .arg(file);
}

// The first of file, its guard, its guard's guard and so on, up to the first name not taken,
// under which something other than a plain file stands (a link is not followed); empty when
// none. QLockFile reads a lock file in its way, and then the guard of its removal, and would
// wait on a pipe among them.
QString notPlainInTheWay(const QString& file)
{
    for (QString name = file;; name += kRemovingSuffix) {
        struct stat st = {};
        if (::lstat(QFile::encodeName(name).constData(), &st) != 0)
            return QString();
        if (!S_ISREG(st.st_mode))
            return name;
    }
}

// eLocked when no program holds the lock file and it is to be removed; else why names the holder.
OvProjectLock::EResult judge(const LockFileState& state, const QString& file, QString& why)
{
    const Holder& holder = state.holder;
    // Another user's lock that this user may not read may be held for all that can be told here.
    if (state.unreadable) {
        why = tr("The lock file %1 cannot be read by this user; it is taken to be held by the program of another "
                 "user. %2")
                  .arg(file, wayOutOfOthersLock(file));
        return OvProjectLock::eInTheWay;
    }
    if (state.notPlain) {
        why = notPlainLock(file);
        return OvProjectLock::eInTheWay;
    }
    if (state.beingMade) {
        why = tr("The lock file %1 is being made by another program right now; try again in a moment.").arg(file);
        return OvProjectLock::eInTheWay;
    }
    if (holder.readable && !isThisComputer(holder)) {
        if (state.native == ENative::eHeld) {
            why = tr("The lock file %1 is held by %2 (process id %3) on the computer %4 since %5.")
                      .arg(file, program(holder))
                      .arg(holder.pid)
                      .arg(holder.computer, since(state));
            return OvProjectLock::eHeldElsewhere;
        }
        why = tr("The lock file %1 was written by %2 (process id %3) on the computer %4 on %5; whether that program "
                 "still runs cannot be seen from here. If it is no longer running there (for example, the folder was "
                 "copied while the project was open), removing that file lets the project open.")
                  .arg(file, program(holder))
                  .arg(holder.pid)
                  .arg(holder.computer, since(state));
        return OvProjectLock::eInTheWay;
    }
    if (state.native == ENative::eHeld || (state.native == ENative::eUnknown && holder.readable && isRunning(holder))) {
        if (holder.readable)
            why = tr("The lock file %1 is held by %2 (process id %3) on this computer since %4.")
                      .arg(file, program(holder))
                      .arg(holder.pid)
                      .arg(since(state));
        else
            why = tr("The lock file %1 is held by a running program that does not say which it is.").arg(file);
        return OvProjectLock::eHeldElsewhere;
    }
    if (!state.empty && !holder.readable) {
        why = tr("The lock file %1 does not say which program wrote it. %2").arg(file, wayOut());
        return OvProjectLock::eInTheWay;
    }
    return OvProjectLock::eLocked;
}

QString cannotRemove(const LockFileState& state, const QString& file)
{
    const Holder& holder = state.holder;
    if (!holder.readable)
        return tr("The lock file %1, left unwritten, cannot be removed here.").arg(file);
    // Judged by its native lock, a lock may name a process that runs: one copied with its folder.
    if (processRuns(holder))
        return tr("The lock file %1 names %2 (process id %3), which holds no lock on it, and cannot be removed here.")
            .arg(file, program(holder))
            .arg(holder.pid);
    return tr("The lock file %1, left by %2 (process id %3) that is no longer running, cannot be removed here.")
        .arg(file, program(holder))
        .arg(holder.pid);
}

// What changed between two looks at a lock file.
enum class EChange { eVanished, eReplaced, eMadeAnew };

QString keptChanging(const QString& file, const QList<EChange>& changes)
{
    QStringList seen;
    if (changes.contains(EChange::eVanished))
        seen << tr("it was gone by the time it was opened");
    if (changes.contains(EChange::eReplaced))
        seen << tr("another file had taken its place by the time it was to be removed");
    if (changes.contains(EChange::eMadeAnew))
        seen << tr("another program made it anew as soon as it was removed");
    return tr("The lock file %1 changed every time it was looked at (%2): other programs are taking the lock right "
              "now; try again in a moment.")
        .arg(file, seen.join(QStringLiteral("; ")));
}

} // namespace

// A lock file held here, and the descriptor of this program's own that holds it natively, if any.
struct OvProjectLock::Held
{
    Held(std::unique_ptr<QLockFile> made, int native) : lock(std::move(made)), fd(native) {}
    ~Held()
    {
        // The file goes before the native lock: no judge finds it unheld meanwhile.
        lock.reset();
        if (fd >= 0)
            ::close(fd);
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    std::unique_ptr<QLockFile> lock;
    int fd = -1;
};

OvProjectLock::OvProjectLock() = default;

OvProjectLock::~OvProjectLock() = default;

void OvProjectLock::SetFaultHook(FaultHook faultFunction)
{
    fault() = std::move(faultFunction);
}

void OvProjectLock::SetStepHook(StepHook hook)
{
    stepHook() = std::move(hook);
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
        // The first lock that failed is named, unless a running program holds one, or one is in the way.
        const bool refusing = one == eHeldElsewhere || one == eInTheWay;
        if (result == eLocked || refusing) {
            result = one;
            reason = oneWhy;
        }
        if (refusing)
            break;
    }
    if (result == eHeldElsewhere || result == eInTheWay) {
        for (const QString& file : taken)
            m_locks.erase(file);
    }
    if (why)
        *why = result == eLocked ? QString() : reason;
    return result;
}

OvProjectLock::EResult OvProjectLock::keep(const QString& file, std::unique_ptr<QLockFile> lock,
                                           const std::optional<std::pair<quint64, quint64>>& made)
{
    step(eOwnLockMade, file);
    const int native = holdNatively(file, made);
    m_locks[file] = std::make_unique<Held>(std::move(lock), native);
    return eLocked;
}

OvProjectLock::EResult OvProjectLock::take(const QString& file, QString& why)
{
    auto lock = std::make_unique<QLockFile>(file);
    // A project stays open for hours: the lock's age says nothing of its holder.
    lock->setStaleLockTime(0);
    const bool failing = fault() && fault()(file);
    QList<EChange> changes;
    for (int attempt = 0; !failing; ++attempt) {
        // What is no plain file is judged without QLockFile, which would read it.
        const QString notPlain = notPlainInTheWay(file);
        if (!notPlain.isEmpty() && notPlain != file) {
            why = notPlainLock(notPlain);
            return eInTheWay;
        }
        const auto openAtFirst = openUnderName(file);
        if (notPlain.isEmpty() && lock->tryLock(0))
            return keep(file, std::move(lock), madeSince(file, openAtFirst));
        if (notPlain.isEmpty() && lock->error() != QLockFile::LockFailedError)
            break;
        // A lock that keeps changing while it is looked at is being made and removed right now.
        if (attempt == kLooks) {
            why = keptChanging(file, changes);
            return eInTheWay;
        }
        const LockFileState state(file);
        if (state.gone) {
            changes << EChange::eVanished;
            continue;
        }
        const EResult verdict = judge(state, file, why);
        step(eJudged, file);
        if (verdict != eLocked)
            return verdict;
        // No program holds it: it is removed, by one program at a time, and only the very file
        // that was judged. This program's own lock is made before another may remove anything.
        QLockFile removing(file + kRemovingSuffix);
        if (!removing.tryLock(0)) {
            if (removing.error() == QLockFile::LockFailedError) {
                why = tr("The lock file %1 is being removed by another program right now; try again in a moment.").arg(file);
                return eInTheWay;
            }
            why = cannotRemove(state, file);
            return eNotTaken;
        }
        step(eGuardTaken, file);
        if (!state.isAt(file)) {
            changes << EChange::eReplaced;
            removing.unlock();
            step(eGuardReleased, file);
            continue;
        }
        const bool removed = ::unlink(QFile::encodeName(file).constData()) == 0 || errno == ENOENT;
        if (removed)
            step(eLockRemoved, file);
        const auto openBefore = openUnderName(file);
        const bool made = removed && lock->tryLock(0);
        if (made)
            keep(file, std::move(lock), madeSince(file, openBefore));
        removing.unlock();
        step(eGuardReleased, file);
        if (made)
            return eLocked;
        if (!removed) {
            why = cannotRemove(state, file);
            return eNotTaken;
        }
        if (lock->error() != QLockFile::LockFailedError)
            break;
        changes << EChange::eMadeAnew;
    }
    if (failing || lock->error() == QLockFile::UnknownError)
        why = tr("The lock file %1 could not be made; the disk may be full.").arg(file);
    else
        why = tr("The lock file %1 could not be made: the folder does not take a new file.").arg(file);
    return eNotTaken;
}
