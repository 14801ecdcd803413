#include "OvProjectFileList.h"

#include "OrveArchive.h"
#include "OrveMdiWinsManager.h"
#include "OvDataObjectsManager.h"
#include "OvProject.h"
#include "OvSaveTransaction.h"
#include "OvViewsManager.h"
#include "OvWindowBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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

qint64 OvProjectFileList::HeaderProjectId(const QString& projectFile)
{
    OrveArchive ar(projectFile, OrveArchive::eLoad);
    if (!ar.IsValid())
        return 0;
    QString header;
    ar >> header;
    static const QRegularExpression id(QStringLiteral("^PROJECT ID: (\\d{1,19}),"));
    const QRegularExpressionMatch match = id.match(header);
    return ar.IsOk() && match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

QStringList OvProjectFileList::SavePrefixes(const QString& projectFile)
{
    // A save through a link beside its file stages and backs up that file under its own name.
    const QString saved = OvSaveTransaction::TargetFileName(projectFile);
    const QFileInfo info(saved);
    const QRegularExpression version(QStringLiteral("^%1\\.(stage|previous)\\d+$").arg(QRegularExpression::escape(info.fileName())));
    QStringList files{saved};
    for (const QString& name : info.absoluteDir().entryList(QDir::Files | QDir::Hidden)) {
        if (version.match(name).hasMatch())
            files << info.absoluteDir().filePath(name);
    }
    QStringList prefixes;
    for (const QString& file : files) {
        // A link that leads out of the folder is not read: what it leads to is no file of this folder.
        if (QFileInfo(file).isSymLink())
            continue;
        const qint64 id = HeaderProjectId(file);
        if (id > 0 && !prefixes.contains(OvProject::FilePrefix(id)))
            prefixes << OvProject::FilePrefix(id);
    }
    return prefixes;
}

int OvProjectFileList::RemoveUnsavedValueFiles(const QString& projectFile, qint64 projectId)
{
    // New values are written to "<object file base>.tmp" or "<base><k>.tmp" and go over their
    // saved file only with a save.
    const QRegularExpression unsaved(
        QStringLiteral("^%1\\d+(\\.tmp)+$").arg(QRegularExpression::escape(OvProject::FilePrefix(projectId))));
    const QDir folder = QFileInfo(projectFile).absoluteDir();
    int removed = 0;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (unsaved.match(name).hasMatch() && QFile::remove(folder.filePath(name)))
            ++removed;
    }
    return removed;
}
