#include "OvProjectFileList.h"

#include "OrveArchive.h"
#include "OrveMdiWinsManager.h"
#include "OvDataObjectsManager.h"
#include "OvProject.h"
#include "OvViewsManager.h"
#include "OvWindowBase.h"

#include <QDir>
#include <QFileInfo>

QStringList OvProjectFileList::NamedFiles(const QString& projectFile)
{
    OrveArchive ar(projectFile, OrveArchive::eLoad);
    if (!ar.IsValid())
        return {};
    QString header;
    ar >> header;
    if (!ar.IsOk() || !header.startsWith(QStringLiteral("PROJECT ID: ")))
        return {};
    // Read apart from the open project: only its id and object ids are wanted.
    OvProject project(projectFile);
    if (!project.Serialize(ar) || !ar.IsOk())
        return {};

    const QDir folder = QFileInfo(projectFile).absoluteDir();
    const QString prefix = OvProject::FilePrefix(project.GetID());
    QStringList files;
    const auto addIfExists = [&files, &folder](const QString& name) {
        const QString path = folder.filePath(name);
        if (QFileInfo(path).isFile() && !files.contains(path))
            files << path;
    };
    for (const QString& suffix : OvViewsManager::SideFileSuffixes())
        addIfExists(prefix + suffix);
    for (const qint64 id : project.GetDataObjectManager()->GetIDs()) {
        const QStringList pattern{prefix + QString::number(id) + QStringLiteral(".*")};
        for (const QString& name : folder.entryList(pattern, QDir::Files | QDir::Hidden | QDir::CaseSensitive))
            addIfExists(name);
    }

    OrveArchive records(folder.filePath(prefix + OvViewsManager::WindowRecordsSuffix()), OrveArchive::eLoad);
    OrveMdiWinsManager windows;
    if (records.IsValid() && windows.Serialize(records) && records.IsOk()) {
        for (const OvMdiWindowRecord& record : windows.GetWindowRecords())
            addIfExists(OvWindowBase::WindowFileName(project.GetID(), record.type, record.id));
    }
    return files;
}
