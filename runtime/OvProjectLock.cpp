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

#include <signal.h>
#include <unistd.h>

namespace {

const QLatin1String kLockSuffix(".lock");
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

Holder readHolder(const QString& file)
{
    Holder holder;
    QFile lock(file);
    if (!lock.open(QIODevice::ReadOnly))
        return holder;
    // A lock file is a few short lines; anything longer is none.
    const QList<QByteArray> lines = lock.read(4096).split('\n');
    holder.pid = lines.value(0).toLongLong(&holder.readable);
    holder.readable = holder.readable && holder.pid > 0 && lines.size() > 1;
    holder.program = QString::fromUtf8(lines.value(1));
    holder.computer = QString::fromUtf8(lines.value(2));
    holder.computerId = lines.value(3);
    holder.bootId = lines.value(4);
    return holder;
}

bool isThisComputer(const Holder& holder)
{
    // The computer's id, where both sides know it, tells more than its name.
    const QByteArray ours = QSysInfo::machineUniqueId();
    if (!holder.computerId.isEmpty() && !ours.isEmpty())
        return holder.computerId == ours;
    return holder.computer.isEmpty() || holder.computer == QSysInfo::machineHostName();
}

// The holder, of this computer, still runs: its process is there, since the last start of
// the computer, and is the program that wrote the lock, not one that took its number since.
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

QString since(const QString& file)
{
    return QFileInfo(file).lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString program(const Holder& holder)
{
    return holder.program.isEmpty() ? tr("an unnamed program") : tr("the program \"%1\"").arg(holder.program);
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
    const QString busy = tr("The lock file %1 is being made or removed by another program right now.").arg(file);
    // A lock of this computer's program that is gone, which QLockFile could not remove (a
    // read-only lock file), or a lock never written, is removed here where the folder allows it.
    for (int attempt = 0; !failing; ++attempt) {
        if (lock->tryLock(0)) {
            m_locks[file] = std::move(lock);
            return eLocked;
        }
        if (lock->error() != QLockFile::LockFailedError)
            break;
        const Holder holder = readHolder(file);
        const qint64 age = qAbs(QFileInfo(file).lastModified().msecsTo(QDateTime::currentDateTime()));
        if (holder.readable && !isThisComputer(holder)) {
            why = tr("The lock file %1 was written by %2 (process id %3) on the computer %4 on %5. If that program is no "
                     "longer running there (for example, the folder was copied while the project was open), removing "
                     "that file lets the project open.")
                      .arg(file, program(holder))
                      .arg(holder.pid)
                      .arg(holder.computer, since(file));
            return eHeldElsewhere;
        }
        if (holder.readable && isRunning(holder)) {
            why = tr("The lock file %1 is held by %2 (process id %3) on this computer since %4.")
                      .arg(file, program(holder))
                      .arg(holder.pid)
                      .arg(since(file));
            return eHeldElsewhere;
        }
        if ((!holder.readable && age <= kWritingMs) || attempt == 2) {
            why = busy;
            return eHeldElsewhere;
        }
        // One program at a time removes it, and only what it judged.
        QLockFile removing(file + QStringLiteral(".rmlock"));
        const bool alone = removing.tryLock(0);
        if (!alone && removing.error() == QLockFile::LockFailedError) {
            why = busy;
            return eHeldElsewhere;
        }
        const Holder again = readHolder(file);
        if (alone && (again.readable != holder.readable || again.pid != holder.pid))
            continue;
        if (!alone || (::unlink(QFile::encodeName(file).constData()) != 0 && errno != ENOENT)) {
            why = holder.readable ? tr("The lock file %1, left by %2 (process id %3) that is no longer running, cannot "
                                       "be removed here.")
                                        .arg(file, program(holder))
                                        .arg(holder.pid)
                                  : tr("The lock file %1, left unwritten, cannot be removed here.").arg(file);
            return eNotTaken;
        }
    }
    if (failing || lock->error() == QLockFile::UnknownError)
        why = tr("The lock file %1 could not be made; the disk may be full.").arg(file);
    else
        why = tr("The lock file %1 could not be made: the folder does not take a new file.").arg(file);
    return eNotTaken;
}
