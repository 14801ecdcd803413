#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

class QLockFile;

// The locks of projects' files: one lock file per project id in a folder, named after the
// file prefix of that id ("<prefix>.lock"), so that every project file naming those files
// (a copy, a link) meets the same lock. Held while a program has the project open or saves it.
//
// A lock file in the way is judged by whether any program holds it: QLockFile's holders keep a
// native lock on the file while they run, so one that no program holds natively is taken over,
// whoever it names (a lock copied with its folder, a process id another program took since).
// Where the folder has no native locks, one of this computer whose process is gone (or that was
// written before the last start of the computer) is taken over. One of another computer is
// never judged, since its holder cannot be seen from here; nor is one this user cannot read,
// which another user's program may hold, or one that does not say who wrote it. An empty one
// is taken over once it is a few seconds old, as no program takes that long to write it.
// A lock is removed by one program at a time, under "<lock>.rmlock", and only the very file
// judged; the program that removed it makes its own before letting others remove anything.
class OvProjectLock
{
public:
    enum EResult {
        // Every lock asked for is held here.
        eLocked,
        // Another program holds one of them (or may: another computer's); none of those this call took is kept.
        eHeldElsewhere,
        // One of them could not be made (a folder that takes no new file, a full disk, a lock
        // left by a program that is gone that cannot be removed); those taken are kept.
        eNotTaken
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

private:
    EResult take(const QString& file, QString& why);

    std::map<QString, std::unique_ptr<QLockFile>> m_locks;
};
