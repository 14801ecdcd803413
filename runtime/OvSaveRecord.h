#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The record of a save: which staged file goes over which target, with the size and
// fingerprint of each, which old target was linked aside to which backup, and which files
// the save removes. Its appearance on the disk is the moment the save happens; it goes once
// the save is in place, and while a save is undone it bears the name of an undo record.
//
// A save of a project's files is recorded under the project's file prefix ("<prefix>.commit"),
// so that an opening under any name of the project finds it; a save of files alone, and the
// saves of the last version, under the file they went through ("<file>.commit").
//
// A record names only plain file names in its own folder. Its recovery checks every name
// against the files it may touch before acting: a record naming anything else, or not
// written whole, is refused and left untouched.
class OvSaveRecord
{
public:
    struct Entry
    {
        QString staged;
        QString target;
        // A move puts back its source on undo; a staging file is removed.
        bool move = false;
        // The old target, linked aside while the save is made.
        QString backup;
        // Size and fingerprint of the staged file; a size below 0 when not known (a record of
        // the first version).
        qint64 size = -1;
        quint64 fingerprint = 0;
    };

    enum ERecovery { eNoRecord, eCompleted, eUndone, eStuck, eRefused };

    // The record of a save of the files named with key (a project's file prefix) in folder.
    static QString FileName(const QString& folder, const QString& key);
    // The record of a save named after the file it went through.
    static QString AnchoredFileName(const QString& anchor);
    // The name record takes while its save is being undone.
    static QString UndoFileName(const QString& record);
    // The record of key, its undo name or its staging file: files of the program, never of the project.
    static bool IsRecordName(const QString& name, const QString& key);

    // A record that lies in a folder: its file, what it is named after (a key or a file name)
    // and whether its save is being undone.
    struct Left
    {
        QString file;
        QString base;
        bool undo = false;
    };
    // Every record in folder, those being undone first.
    static std::vector<Left> Find(const QString& folder);

    // The staged, target and backup names of a record's replacements, as it gives them and not
    // yet judged: for telling whose record it is. Empty when it is no readable record.
    static std::vector<Entry> Replacements(const QString& record);

    // The whole text of a record.
    static QByteArray Text(const std::vector<Entry>& entries, const QStringList& removals);

    // Finishes the save whose record this is, or undoes the one being undone, and removes the
    // record. projectFiles are the plain names a record may give as targets besides the files
    // whose names start with one of prefixes; any other name, their staging files and backups
    // aside, makes it refused (eRefused, nothing touched, the record left where it is), and so
    // does a record not written whole. eStuck, with the record left, when the save can neither
    // be finished nor undone. why tells the reason of a refusal or a stuck recovery.
    static ERecovery Recover(const QString& record, const QStringList& projectFiles, const QStringList& prefixes,
                             QString* why = nullptr);

    // Removes the staging files (with the temporary names their writers held) and the backups
    // of the files in folder named in names (plain names) or starting with one of prefixes, and
    // of their records. The number of staging files removed, what a save cut short before its
    // record was written left; backups alone are the rest of one that ended, and are not counted.
    // Nothing while a record of one of them lies in the folder.
    static int RemoveLeftovers(const QString& folder, const QStringList& names, const QStringList& prefixes);

    // The steps shared by a save and the recovery of an interrupted one. dead is set, and every
    // later step skipped, when the file operation hook stops the save there.
    // Replaces each target whose staged file is there (resuming: a missing one was replaced
    // before), removes the removals, the record, then the backups; false when a replacement
    // failed, with the target in failed and the system's reason in why.
    static bool ReplaceAll(const std::vector<Entry>& entries, const QStringList& removals, const QString& record,
                           bool resuming, bool& dead, QString* failed = nullptr, QString* why = nullptr);
    // Puts back every old target from its backup, returns a moved file to where it came from,
    // takes a new target away, drops the staging files, then removes the record; false when
    // the record could not be removed.
    static bool RestoreAll(const std::vector<Entry>& entries, const QString& record, bool& dead);
};
