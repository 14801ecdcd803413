#include "OvProjectFileList.h"

#include "OrveArchive.h"
#include "OrveMdiWinsManager.h"
#include "OvDataObjectsManager.h"
#include "OvProject.h"
#include "OvProjectFolder.h"
#include "OvViewsManager.h"
#include "OvWindowBase.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

// The files of a project are named with its prefix, "ov<id>_".
const QRegularExpression& prefixed()
{
    static const QRegularExpression pattern(QStringLiteral("^ov\\d{1,19}_"));
    return pattern;
}

} // namespace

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
    // The folder is listed once: a project may hold thousands of objects.
    const std::vector<qint64> ids = project.GetDataObjectManager()->GetIDs();
    const QSet<qint64> objects(ids.begin(), ids.end());
    const QRegularExpression objectFile(QStringLiteral("^%1(\\d{1,19})\\.").arg(QRegularExpression::escape(prefix)));
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QRegularExpressionMatch match = objectFile.match(name);
        if (match.hasMatch() && objects.contains(match.captured(1).toLongLong()))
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

QStringList OvProjectFileList::NamedByNoOther(const QStringList& files, const QString& projectFile)
{
    const QDir folder = QFileInfo(projectFile).absoluteDir();
    QStringList prefixes;
    for (const QString& file : files) {
        const QFileInfo info(file);
        const QRegularExpressionMatch match = prefixed().match(info.fileName());
        if (match.hasMatch() && info.absolutePath() == folder.absolutePath() && !prefixes.contains(match.captured(0)))
            prefixes << match.captured(0);
    }
    if (prefixes.isEmpty())
        return files;

    // The other project files of those files' projects, by their headers. A link beside the
    // project file is one of its names; a link to elsewhere is opened with the files of this folder.
    static const QRegularExpression saving(QStringLiteral("\\.(stage|previous)\\d+(\\.[A-Za-z]{6})?$"));
    const QStringList own = OvProjectFolder::Names(projectFile);
    QSet<QString> named;
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString name = info.fileName();
        if (own.contains(name) || prefixed().match(name).hasMatch() || saving.match(name).hasMatch())
            continue;
        const qint64 id = OvProjectFolder::HeaderProjectId(info.absoluteFilePath());
        if (id <= 0 || !prefixes.contains(OvProject::FilePrefix(id)))
            continue;
        for (const QString& file : NamedFiles(info.absoluteFilePath()))
            named.insert(QFileInfo(file).fileName());
    }
    QStringList unnamed;
    for (const QString& file : files) {
        const QFileInfo info(file);
        if (info.absolutePath() != folder.absolutePath() || !named.contains(info.fileName()))
            unnamed << file;
    }
    return unnamed;
}
