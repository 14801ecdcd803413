#pragma once

#include <QString>
#include <QStringList>

// The files a saved project file names: its side files and, for each object id it
// holds, the files named after that object (object file, info, bulk data, view
// infos) and the files of its window records.
class OvProjectFileList
{
public:
    // The existing files beside projectFile that it names; empty when it cannot be read.
    static QStringList NamedFiles(const QString& projectFile);
    // Of files, those that no other project file beside projectFile names. A copy of a project
    // file beside it names the very files of the project, and is opened from them; its links and
    // the staging files and backups of a save are not other project files.
    static QStringList NamedByNoOther(const QStringList& files, const QString& projectFile);
};
