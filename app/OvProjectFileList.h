#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// The files a saved project file names: its side files and, for each object id it
// holds, the files named after that object (object file, info, bulk data, view
// infos) and the files of its window records.
class OvProjectFileList
{
public:
    // A file beside the project file that may name files a save would remove and could not be
    // read, why, and the files kept for it.
    struct Kept
    {
        QString file;
        QString why;
        QStringList files;
    };

    // The existing files beside projectFile that it names; empty when it cannot be read, and
    // then why tells why, when given. The window records are read from windowRecords when
    // given (a save's staging file of them), else from the folder.
    static QStringList NamedFiles(const QString& projectFile, QString* why = nullptr, const QString& windowRecords = QString());
    // Of files, those that no other project file beside projectFile names. A copy of a project
    // file beside it names the very files of the project, and is opened from them; its links and
    // the staging files and backups of a save are not other project files. A file that could
    // be another project file and cannot be read keeps every one of files; one with the header
    // of a project of files whose list of objects cannot be read keeps that project's files:
    // each is told in kept, when given.
    static QStringList NamedByNoOther(const QStringList& files, const QString& projectFile, QList<Kept>* kept = nullptr);
    // The files of the project projectId beside projectFile, of the kinds a save writes (an
    // object's files, a window's file), that savedFile, the project file a save writes for
    // it, does not name; empty when savedFile cannot be read. Never the project's side files,
    // its lock, the records of its saves, their staging files and backups, or the values its
    // objects write between saves.
    static QStringList UnnamedFiles(const QString& projectFile, qint64 projectId, const QString& savedFile,
                                    const QString& windowRecords);
    // The ids that the names of the files of the project projectId beside projectFile carry, of
    // the kinds an object or a window writes, whichever project file beside it holds them. A
    // value file "<id><k>.tmp" carries none: its digits run the object's id and the file's number
    // together, and the object's own file or node carries its id.
    static QVector<qint64> NamedIds(const QString& projectFile, qint64 projectId);
    // The ids that the names of the files beside projectFile carry, whatever project they are of:
    // each project's id, and the ids of its objects and windows as NamedIds gives them.
    static QVector<qint64> FolderIds(const QString& projectFile);
    // The files beside projectFile named with the prefix of projectId, links that lead nowhere
    // and the values objects write between saves too.
    static QStringList PrefixedFiles(const QString& projectFile, qint64 projectId);
};
