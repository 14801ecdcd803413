#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The files of one save, replaced together or not at all, even when the process
// stops at any moment of the save (a crash, a kill, a power cut).
//
// Every file of the save is written to a staging file beside its target (Stage)
// or is an existing file waiting to be moved over its target (StageMove); a file
// to be moved in from another folder is first linked or copied beside its target.
// Commit first puts every staging file on the disk and links each old target to a
// backup; then it writes a commit record beside the anchor file (which file goes
// over which target, with the size and fingerprint of each, which files the save
// removes): the record's appearance is the moment the save happens. Each target is
// then replaced by a rename over it, so a target is never absent, the removals
// follow, then the record, and the backups last: while the record is there, the
// backups tell whose files it names. Once the record is in place the save either
// goes forward to its end or is undone whole, the record renamed to an undo record
// first; a commit that reports failure leaves no record that a later opening could
// complete.
//
// A record names only plain file names in its own folder, so that all it can touch
// lies there. Recover, when a project is opened, checks every name of a record
// against the files the project may own before it acts: a record naming anything
// else, or not written whole, is refused and left untouched. It finishes a commit
// whose record it finds, or undoes one that was being undone; a staged file that is
// missing counts as already in place only when its target has the size and
// fingerprint recorded for it; a commit that cannot be finished so is undone.
// Staging files without a record are what a save left before its commit point,
// backups alone what one left after its end (RemoveLeftovers).
//
// A failure of any file of the save (Fail) makes Commit refuse, and a transaction
// that is not committed leaves the previous set of files byte for byte as it was;
// a replacement that fails after the commit point puts every target back.
//
// The transaction made last in the GUI thread is the current one while it
// exists, so the writers of a save find it without being handed it.
class OvSaveTransaction
{
public:
    // The kinds of file operation a transaction makes, in the words of the hook.
    enum EFileOperation { eCreateFile, eSyncFile, eSyncFolder, eLinkFile, eWriteRecord, eRenameFile, eRemoveFile, eWriteFile };
    // Sees every file operation just before it is made (to is the second file of a
    // link or rename, the target of a staging file, the record a record file becomes;
    // eWriteFile: a writer holds a staging file's bytes under a name of its own).
    // Returning false stops the transaction dead there, as a killed
    // process would stop: no file operation of it follows, not even a rollback.
    using FileOperationHook = std::function<bool(EFileOperation operation, const QString& file, const QString& to)>;
    static void SetFileOperationHook(FileOperationHook hook);
    // Sees every file operation the hook lets through; returning true makes it fail as a
    // failing disk would, and the transaction goes on from there.
    static void SetFileOperationFault(FileOperationHook fault);

    // The commit record goes beside anchor and is named after it; without an anchor,
    // after the first target staged.
    explicit OvSaveTransaction(const QString& anchor = QString());
    // Rolls back what was not committed.
    ~OvSaveTransaction();

    OvSaveTransaction(const OvSaveTransaction&) = delete;
    OvSaveTransaction& operator=(const OvSaveTransaction&) = delete;

    // The innermost transaction alive, or null outside a save.
    static OvSaveTransaction* Current();

    // A new, empty staging file for target, in target's folder; a second call for
    // one target replaces the first staging file. Empty, and the save failed, when
    // target is no plain file, is marked read-only, or its folder cannot take a new file.
    QString Stage(const QString& target);
    // Stages moving the existing file source over target; committed runs once the
    // whole save is in place. A rollback leaves source where it was.
    bool StageMove(const QString& source, const QString& target, std::function<void()> committed = nullptr);
    // The staging file of target, or empty when target is not staged.
    QString StagedFileName(const QString& target) const;
    // A writer that puts the bytes of the staging file staged under a temporary name
    // beside it first (QSaveFile's "<staged>.XXXXXX") tells so before they go over
    // staged, while that name may be held; false when the save is stopped there.
    bool Writing(const QString& staged);
    // The file a save of file replaces: the one a link beside it leads to, else file.
    static QString TargetFileName(const QString& file);
    // file goes once the whole save is in place, and not before.
    void RemoveOnCommit(const QString& file);

    // The file target could not be written: its staging file goes and the save fails.
    void Fail(const QString& target);
    bool HasFailed() const { return m_bFailed; }
    // The first file that failed, in the save or in the commit.
    QString GetFailedFile() const { return m_strFailedFile; }

    // Replaces every target by its staged file and removes the files to remove. False,
    // with every target as it was before, when a file failed, a replacement could not
    // be made, a target lies in another folder than the record, or a record of an
    // earlier save is still beside the anchor.
    bool Commit();
    // Drops every staging file; the targets stay as they are.
    void Rollback();

    enum ERecovery { eNoRecord, eCompleted, eUndone, eStuck, eRefused };
    // The record of a commit of anchor, and the name it takes while being undone.
    static QString RecordFileName(const QString& anchor);
    static QString UndoRecordFileName(const QString& anchor);
    // The record of anchor that lies beside it, the one being undone first; empty when none does.
    static QString LeftRecordFileName(const QString& anchor);
    // A record of anchor, live or being undone, lies beside it.
    static bool HasRecord(const QString& anchor) { return !LeftRecordFileName(anchor).isEmpty(); }
    // Finishes the commit whose record lies beside anchor, or undoes the one that was
    // being undone, and removes the record. Names in the record other than anchor, the
    // files whose names start with one of prefixes, and their staging files and backups
    // make it refused (eRefused, nothing touched, the record left where it is), and so
    // does a record not written whole. eStuck, with the record left, when the commit can
    // neither be finished nor undone: the project is then not to be opened. why tells
    // the reason of a refusal or a stuck recovery.
    static ERecovery Recover(const QString& anchor, const QStringList& prefixes, QString* why = nullptr);
    // Removes the staging files (with the temporary names their writers held) and the
    // backups of anchor, of the file it leads to, of its record and of the files beside
    // it whose names start with one of prefixes. The number of staging files removed,
    // what a save cut short before its commit point left; backups alone are the rest of
    // one that ended, and are not counted. Nothing while a record of anchor is left.
    static int RemoveLeftovers(const QString& anchor, const QStringList& prefixes);

private:
    struct Entry
    {
        QString staged;
        QString target;
        // A move keeps its source on rollback; a staging file is removed.
        bool move = false;
        std::function<void()> committed;
        // The old target, linked aside while committing.
        QString backup;
        // A file moved in from another folder: linked or copied beside its target, it
        // goes once the save is complete.
        QString source;
        // Size and fingerprint of the staged file; a size below 0 when not known (a
        // record of an earlier version).
        qint64 size = -1;
        quint64 fingerprint = 0;
    };

    const Entry* find(const QString& target) const;
    void removeEntry(const QString& target);
    void markFailed(const QString& file);
    // Everything up to the commit point: staged files and backups on the disk.
    bool prepare();
    // Gives a move from another folder a staging file beside its target.
    bool bringBeside(Entry& entry);
    QString recordFileName() const;
    bool undoCommit(const QString& record);

    // The steps shared by a commit and the recovery of an interrupted one. dead is
    // set, and every later step skipped, when the hook stops the transaction.
    // Replaces each target whose staged file is there (resuming: a missing one was
    // replaced before), removes the removals, the record, then the backups; false
    // when a replacement failed.
    static bool replaceAll(const std::vector<Entry>& entries, const QStringList& removals, const QString& record,
                           bool resuming, bool& dead, QString* failed = nullptr);
    // Puts back every old target from its backup, returns a moved file to where it came
    // from, takes a new target away, drops the staging files, then removes the record;
    // false when the record could not be removed.
    static bool restoreAll(const std::vector<Entry>& entries, const QString& record, bool& dead);

    std::vector<Entry> m_entries;
    QStringList m_removals;
    QString m_strAnchor;
    QString m_strFailedFile;
    bool m_bFailed = false;
    bool m_bDone = false;
    // Stopped by the file operation hook: no file operation follows.
    bool m_bDead = false;
    OvSaveTransaction* m_pOuter = nullptr;
};
