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
    // The project id in the header of a project file; 0 when it has no such header.
    static qint64 HeaderProjectId(const QString& projectFile);
    // The file prefixes of the projects whose files a save of projectFile can name: those
    // of the ids in its header and in the headers of its staging files and backups; for a
    // link beside the file it leads to, those of that file.
    static QStringList SavePrefixes(const QString& projectFile);
    // Removes the value files beside projectFile that objects of the project wrote and no
    // save took ("<prefix><object id>.tmp"); the number removed. Only for a project
    // whose objects are not loaded anywhere.
    static int RemoveUnsavedValueFiles(const QString& projectFile, qint64 projectId);
};
