#pragma once

#include <QString>

#include <functional>
#include <vector>

// The files of one save, replaced together or not at all.
//
// Every file of the save is written to a staging file beside its target (Stage)
// or is an existing file waiting to be moved over its target (StageMove). Commit
// replaces the targets only once every file was written; the previous targets
// are kept as backups until the last one is in place, so a failure part-way
// through the replacing puts them all back. A failure of any file of the save
// (Fail) makes Commit refuse, and a transaction that is not committed leaves the
// previous set of files byte for byte as it was.
//
// The transaction made last in the GUI thread is the current one while it
// exists, so the writers of a save find it without being handed it.
class OvSaveTransaction
{
public:
    OvSaveTransaction();
    // Rolls back what was not committed.
    ~OvSaveTransaction();

    OvSaveTransaction(const OvSaveTransaction&) = delete;
    OvSaveTransaction& operator=(const OvSaveTransaction&) = delete;

    // The innermost transaction alive, or null outside a save.
    static OvSaveTransaction* Current();

    // A new, empty staging file for target, in target's folder; a second call for
    // one target replaces the first staging file. Empty, and the save failed, when
    // target is no plain file or its folder cannot take a new file.
    QString Stage(const QString& target);
    // Stages moving the existing file source over target; committed runs once the
    // whole save is in place. A rollback leaves source where it was.
    bool StageMove(const QString& source, const QString& target, std::function<void()> committed = nullptr);
    // The staging file of target, or empty when target is not staged.
    QString StagedFileName(const QString& target) const;

    // The file target could not be written: its staging file goes and the save fails.
    void Fail(const QString& target);
    bool HasFailed() const { return m_bFailed; }
    // The first file that failed, in the save or in the commit.
    QString GetFailedFile() const { return m_strFailedFile; }

    // Replaces every target by its staged file. False, with every target as it was
    // before, when a file failed or a replacement could not be made.
    bool Commit();
    // Drops every staging file; the targets stay as they are.
    void Rollback();

private:
    struct Entry
    {
        QString staged;
        QString target;
        // A move keeps its source on rollback; a staging file is removed.
        bool move = false;
        std::function<void()> committed;
        // Set while committing.
        QString backup;
        bool replaced = false;
    };

    Entry* find(const QString& target);
    void removeEntry(const QString& target);
    void markFailed(const QString& file);
    // Puts back every target replaced so far.
    void undoReplacements();

    std::vector<Entry> m_entries;
    QString m_strFailedFile;
    bool m_bFailed = false;
    bool m_bDone = false;
    OvSaveTransaction* m_pOuter = nullptr;
};
