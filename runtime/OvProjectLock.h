#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

class QLockFile;

// The locks of projects' files: one lock file per project id in a folder, named after the
// file prefix of that id ("<prefix>.lock"), so that every project file naming those files
// (a copy, a link) meets the same lock. Held while a program has the project open or saves it.
//
// A lock file in the way is judged by whether any program holds it: QLockFile's holders keep a
// native lock on the file while they run, and this program also keeps one of its own on a
// descriptor of its own, which a lock query sees without taking anything. The judge takes no
// lock on a file whose maker may still be about to lock it (an empty one that this program has
// not yet seen empty and unchanged for a few seconds by its own clock, since the file's time is
// that of the computer serving the folder): that one is being made. One that no program holds
// natively is taken over, whoever it names (a lock copied with its folder, a process id another
// program took since). Where the folder has no native locks, one of this computer whose process
// is gone (or that was written before the last start of the computer) is taken over. One of
// another computer is never taken over, since its holder cannot be seen from here; nor is one
// this user cannot read, which another user's program may hold, or one that does not say who
// wrote it. An empty one is judged so once it has been seen unchanged for a few seconds, as no
// program takes that long to lock and write it. This program's own native lock is only ever on
// the file its QLockFile made.
// A lock is removed by one program at a time, under "<lock>.rmlock", and only the very file
// judged; the program that removed it makes its own before letting others remove anything.
class OvProjectLock
{
public:
    enum EResult {
        // Every lock asked for is held here.
        eLocked,
        // A running program holds one of them: its native lock is on it, or, where the folder has
        // no native locks, its process runs. None of those this call took is kept.
        eHeldElsewhere,
        // One of them is in the way, and no running program is seen to hold it: another computer's,
        // one this user cannot read, one that does not say who wrote it or is no plain file, one
        // being made or removed right now, one that kept changing. None of those this call took is kept.
        eInTheWay,
        // One of them could not be made (a folder that takes no new file, a full disk, a lock
        // left by a program that is gone that cannot be removed); those taken are kept.
        eNotTaken
    };

    // The steps of a take, in their order; a takeover goes through all of them from eJudged on, a
    // lock made at once only through eOwnLockMade.
    enum EStep {
        // A lock file in the way is tested for a running holder's native lock: the judge's shared
        // lock is on it for this moment only.
        eTesting,
        // A lock file in the way was looked at and judged (the verdict is not given).
        eJudged,
        // The guard under which a lock file no program holds is removed is held here.
        eGuardTaken,
        // The lock file judged was removed.
        eLockRemoved,
        // This program's own lock file is made, before its native lock is made sure of.
        eOwnLockMade,
        // The guard is let go.
        eGuardReleased
    };

    OvProjectLock();
    ~OvProjectLock();
    OvProjectLock(const OvProjectLock&) = delete;
    OvProjectLock& operator=(const OvProjectLock&) = delete;

    // The lock file of the project files named with prefix in folder.
    static QString FileName(const QString& folder, const QString& prefix);
    // The lock file of prefix, or a file that goes with it while it is taken over: never a file of the project.
    static bool IsLockName(const QString& name, const QString& prefix);

    // Takes the lock of each prefix in folder that is not held here yet. why, when not
    // eLocked, is a sentence that names the lock file and, where known, its holder.
    EResult Take(const QString& folder, const QStringList& prefixes, QString* why = nullptr);
    bool Holds(const QString& folder, const QString& prefix) const;
    // Every one of prefixes, and at least one, is held here.
    bool HoldsAll(const QString& folder, const QStringList& prefixes) const;
    // Removes every lock file held here.
    void Release();

    // Sees each lock file before it is made; returning true makes making it fail as a full disk would.
    using FaultHook = std::function<bool(const QString& lockFile)>;
    static void SetFaultHook(FaultHook fault);
    // Sees each step of a take as it is done, so that another program may be run between two of them.
    using StepHook = std::function<void(EStep step, const QString& lockFile)>;
    static void SetStepHook(StepHook hook);

private:
    struct Held;
    EResult take(const QString& file, QString& why);
    // made: the device and inode of the file lock made, where they could be told.
    EResult keep(const QString& file, std::unique_ptr<QLockFile> lock, const std::optional<std::pair<quint64, quint64>>& made);

    std::map<QString, std::unique_ptr<Held>> m_locks;
};
