#pragma once

#include "OvProjectLock.h"

#include <QString>
#include <QStringList>

#include <vector>

// The folder of a project, as one program opens and saves the project there. A project's files
// are named with its file prefix and may be reached under several names of its project file (a
// link beside it, a copy beside it); the locks and the records of saves go by the prefixes, so
// that every name of the project meets them.
//
// Opening takes the locks of the project's files, finds the records of saves of those files that
// were cut short, whichever name they were saved through, finishes or undoes them, and then sweeps
// what saves cut short before their record, and values no save took, left: in that order, and
// each step only under the locks. Without the locks nothing is recovered or swept.
class OvProjectFolder
{
public:
    struct Opening
    {
        // The project file is to be read.
        bool open = false;
        // Why the project is not opened, for the user.
        QString failure;
        // What the opening did or found, for the events log.
        QStringList warnings;
        // The project id in the header of the project file, as the opening left it.
        qint64 projectId = 0;
    };

    OvProjectFolder();
    ~OvProjectFolder();
    OvProjectFolder(const OvProjectFolder&) = delete;
    OvProjectFolder& operator=(const OvProjectFolder&) = delete;

    Opening Open(const QString& projectFile);
    // Takes the locks that a save of the project projectId as projectFile needs, and makes sure
    // no record of an earlier save of those files waits in the folder. Empty when the save may
    // start, else why not, for the user.
    QString PrepareSave(const QString& projectFile, qint64 projectId);
    // Lets go every lock held here.
    void Release();

    // The project id in the header of a project file; 0 when it has no such header. A plain file
    // that is there and could not be read may be a project file all the same: unreadable, when
    // given, then tells why ("Permission denied"); it is left empty for any other file.
    static qint64 HeaderProjectId(const QString& projectFile, QString* unreadable = nullptr);
    // The plain names of the project file in its folder: its own, the file a link beside it leads
    // to, and every other link beside that leads there.
    static QStringList Names(const QString& projectFile);
    // The file prefixes of the projects whose files the project file names or a save of it may
    // touch: those of its header (through a link too), and of the headers of the staging files and
    // backups of the file a save of it replaces.
    static QStringList Prefixes(const QString& projectFile);

private:
    struct Record;
    std::vector<Record> recordsOf(const QString& projectFile, const QStringList& prefixes) const;
    // Takes the locks of prefixes and of the records found of the project's files until no
    // record needs another; the records found under the locks.
    OvProjectLock::EResult lockWithRecords(const QString& projectFile, QStringList& prefixes,
                                           std::vector<Record>& records, QString& why);

    OvProjectLock m_lock;
};
