#pragma once

#include "OvSaveRecord.h"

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
// backup; then it writes the save's record (OvSaveRecord) beside the anchor file:
// the record's appearance is the moment the save happens. Each target is then
// replaced by a rename over it, so a target is never absent, the removals follow,
// then the record, and the backups last: while the record is there, the backups
// tell whose files it names. Once the record is in place the save either goes
// forward to its end or is undone whole, the record renamed to an undo record
// first; a commit that reports failure leaves no record that a later opening could
// complete. An opening finishes or undoes what a record left (OvSaveRecord::Recover).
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

    // The commit record goes beside anchor and is named after key, a project's file prefix,
    // else after anchor; without an anchor, after the first target staged.
    explicit OvSaveTransaction(const QString& anchor = QString(), const QString& key = QString());
    // Rolls back what was not committed.
    ~OvSaveTransaction();

    OvSaveTransaction(const OvSaveTransaction&) = delete;
    OvSaveTransaction& operator=(const OvSaveTransaction&) = delete;

    // The innermost transaction alive, or null outside a save.
    static OvSaveTransaction* Current();

    // A new, empty staging file for target, in target's folder; a second call for
    // one target replaces the first staging file. Empty, and the save failed, when
    // target is no plain file, is marked read-only, or its folder cannot take a new file.
    // committed runs once the whole save is in place.
    QString Stage(const QString& target, std::function<void()> committed = nullptr);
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

    // The file target could not be written, for the reason why when known (the writer's
    // file error): its staging file goes and the save fails.
    void Fail(const QString& target, const QString& why = QString());
    bool HasFailed() const { return m_bFailed; }
    // The first file that failed, in the save or in the commit.
    QString GetFailedFile() const { return m_strFailedFile; }
    // Why that file failed, in the system's words where a file operation failed ("Permission
    // denied"); empty when a writer failed without telling why.
    QString GetFailedReason() const { return m_strFailedReason; }

    // Replaces every target by its staged file and removes the files to remove. False,
    // with every target as it was before, when a file failed, a replacement could not
    // be made, a target lies in another folder than the record, or a record of an
    // earlier save is still beside the anchor.
    bool Commit();
    // Drops every staging file; the targets stay as they are.
    void Rollback();

private:
    struct Entry : OvSaveRecord::Entry
    {
        std::function<void()> committed;
        // A file moved in from another folder: linked or copied beside its target, it
        // goes once the save is complete.
        QString source;
    };

    const Entry* find(const QString& target) const;
    void removeEntry(const QString& target);
    void markFailed(const QString& file, const QString& why);
    // Everything up to the commit point: staged files and backups on the disk.
    bool prepare();
    // Gives a move from another folder a staging file beside its target; why tells why not.
    bool bringBeside(Entry& entry, QString& why);
    QString recordFileName() const;
    bool undoCommit(const QString& record);

    // The entries as the record gives them.
    std::vector<OvSaveRecord::Entry> recorded() const;

    std::vector<Entry> m_entries;
    QStringList m_removals;
    QString m_strAnchor;
    QString m_strKey;
    QString m_strFailedFile;
    QString m_strFailedReason;
    bool m_bFailed = false;
    bool m_bDone = false;
    // Stopped by the file operation hook: no file operation follows.
    bool m_bDead = false;
    OvSaveTransaction* m_pOuter = nullptr;
};
