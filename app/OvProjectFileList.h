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
};
