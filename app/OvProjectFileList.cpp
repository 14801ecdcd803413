#include "OvProjectFileList.h"

#include "OrveArchive.h"
#include "OvPlainFile.h"
#include "OrveMdiWinsManager.h"
#include "OvDataObjectsManager.h"
#include "OvProject.h"
#include "OvProjectFolder.h"
#include "OvViewsManager.h"
#include "OvWindowBase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cerrno>

namespace {

// The files of a project are named with its prefix, "ov<id>_".
const QRegularExpression& prefixed()
{
    static const QRegularExpression pattern(QStringLiteral("^ov\\d{1,19}_"));
    return pattern;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("OvProjectFileList", text);
}

// A file that may name files of the folder and could not be read; with a prefix, only that
// project's files are at stake.
struct Unread
{
    QString file;
    QString why;
    QString prefix;
};

// The names of the files a project writes for one of its ids: an object's files
// ("<prefix><id>.<kind>"; its new values, written between saves, "<prefix><id>.tmp" or
// "<prefix><id><k>.tmp") and a window's ("<prefix>win_<type>_<id>.ovwin"). What a save stages or
// backs up has a second ending. Without a project id, the names of any project's files.
class IdFileName
{
public:
    explicit IdFileName(qint64 projectId = 0)
        : m_pattern(QStringLiteral("^%1(?:(\\d{1,19})\\.([A-Za-z0-9]+)|win_-?\\d{1,19}_(-?\\d{1,19})\\.ovwin)$")
                        .arg(projectId != 0 ? QRegularExpression::escape(OvProject::FilePrefix(projectId))
                                            : QStringLiteral("ov\\d{1,19}_")))
    {
    }

    // Whether name is one, and then its id (0 when its digits are too many for one) and whether
    // it holds an object's new values.
    bool Match(const QString& name, qint64* id = nullptr, bool* values = nullptr) const
    {
        const QRegularExpressionMatch match = m_pattern.match(name);
        if (!match.hasMatch())
            return false;
        const bool window = match.capturedLength(3) > 0;
        if (id)
            *id = (window ? match.captured(3) : match.captured(1)).toLongLong();
        if (values)
            *values = !window && match.captured(2) == QLatin1String("tmp");
        return true;
    }

    // The id of the object or window name was written for; 0 for a value file, whose digits
    // are the object's id and the number of the file run together.
    qint64 TakenId(const QString& name) const
    {
        qint64 id = 0;
        bool values = false;
        return Match(name, &id, &values) && !values ? id : 0;
    }

private:
    QRegularExpression m_pattern;
};

// Every name in the folder of projectFile, links that lead nowhere too: a name is taken
// whatever it leads to.
QStringList folderNames(const QString& projectFile)
{
    return QFileInfo(projectFile).absoluteDir().entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

QStringList OvProjectFileList::NamedFiles(const QString& projectFile, QString* why, const QString& windowRecords)
{
    const auto unread = [why](const QString& reason) {
        if (why)
            *why = reason;
        return QStringList();
    };
    if (why)
        why->clear();
    // The archive reads only a plain file, never waiting on a pipe; why it did not is asked again.
    OrveArchive ar(projectFile, OrveArchive::eLoad);
    if (!ar.IsValid()) {
        const QString problem = OvPlainFile::Problem(projectFile);
        return unread(problem.isEmpty() ? tr("it could not be opened") : problem);
    }
    QString header;
    ar >> header;
    if (!ar.IsOk() || !header.startsWith(QStringLiteral("PROJECT ID: ")))
        return unread(tr("it has no project header"));
    // Read apart from the open project: only its id and object ids are wanted.
    OvProject project(projectFile);
    if (!project.Serialize(ar) || !ar.IsOk())
        return unread(tr("its list of objects could not be read whole"));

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

    const QString recordsFile = windowRecords.isEmpty() ? folder.filePath(prefix + OvViewsManager::WindowRecordsSuffix()) : windowRecords;
    OrveArchive records(recordsFile, OrveArchive::eLoad);
    OrveMdiWinsManager windows;
    if (!records.IsValid()) {
        // Without records no window file is named; records there but unread leave them unknown.
        int error = 0;
        const QString problem = OvPlainFile::Problem(recordsFile, &error);
        if (error == ENOENT)
            return files;
        return unread(tr("its window records %1 could not be read (%2)")
                          .arg(recordsFile, problem.isEmpty() ? tr("it could not be opened") : problem));
    }
    if (!windows.Serialize(records) || !records.IsOk())
        return unread(tr("its window records %1 could not be read whole").arg(recordsFile));
    for (const OvMdiWindowRecord& record : windows.GetWindowRecords())
        addIfExists(OvWindowBase::WindowFileName(project.GetID(), record.type, record.id));
    return files;
}

QStringList OvProjectFileList::NamedByNoOther(const QStringList& files, const QString& projectFile, QList<Kept>* kept)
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
    // The staging files, backups and records of saves are no project files.
    static const QRegularExpression saving(QStringLiteral("\\.(stage|previous)\\d+(\\.[A-Za-z]{6})?$|\\.commit(\\.undo)?$"));
    const QStringList own = OvProjectFolder::Names(projectFile);
    QSet<QString> named;
    QList<Unread> unread;
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString name = info.fileName();
        if (own.contains(name) || prefixed().match(name).hasMatch() || saving.match(name).hasMatch())
            continue;
        // A file this user may not read may be a copy of the project file all the same.
        QString why;
        const qint64 id = OvProjectFolder::HeaderProjectId(info.absoluteFilePath(), &why);
        if (id <= 0) {
            if (!why.isEmpty())
                unread.append({info.absoluteFilePath(), why, QString()});
            continue;
        }
        if (!prefixes.contains(OvProject::FilePrefix(id)))
            continue;
        const QStringList names = NamedFiles(info.absoluteFilePath(), &why);
        if (!why.isEmpty())
            unread.append({info.absoluteFilePath(), why, OvProject::FilePrefix(id)});
        for (const QString& file : names)
            named.insert(QFileInfo(file).fileName());
    }
    QStringList unnamed;
    for (const QString& file : files) {
        const QFileInfo info(file);
        const bool beside = info.absolutePath() == folder.absolutePath();
        if (beside && named.contains(info.fileName()))
            continue;
        // What a file that could not be read may name stays.
        const QRegularExpressionMatch match = prefixed().match(info.fileName());
        bool keep = false;
        for (const Unread& other : unread) {
            if (!beside || !match.hasMatch() || !(other.prefix.isEmpty() || other.prefix == match.captured(0)))
                continue;
            keep = true;
            // A file named but not there is nothing kept.
            if (!kept || !info.exists())
                continue;
            auto it = std::find_if(kept->begin(), kept->end(), [&other](const Kept& k) { return k.file == other.file; });
            if (it == kept->end())
                it = kept->insert(kept->end(), Kept{other.file, other.why, {}});
            if (!it->files.contains(file))
                it->files << file;
        }
        if (!keep)
            unnamed << file;
    }
    return unnamed;
}

QStringList OvProjectFileList::UnnamedFiles(const QString& projectFile, qint64 projectId, const QString& savedFile,
                                            const QString& windowRecords)
{
    QString why;
    const QStringList named = NamedFiles(savedFile, &why, windowRecords);
    if (!why.isEmpty())
        return {};
    QSet<QString> names;
    for (const QString& file : named)
        names.insert(QFileInfo(file).fileName());
    const IdFileName written(projectId);
    const QDir folder = QFileInfo(projectFile).absoluteDir();
    QStringList files;
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
        bool values = false;
        if (info.isSymLink() || !written.Match(info.fileName(), nullptr, &values))
            continue;
        if (!values && !names.contains(info.fileName()))
            files << info.absoluteFilePath();
    }
    return files;
}

QVector<qint64> OvProjectFileList::NamedIds(const QString& projectFile, qint64 projectId)
{
    const IdFileName written(projectId);
    QVector<qint64> ids;
    for (const QString& name : folderNames(projectFile)) {
        if (const qint64 id = written.TakenId(name))
            ids << id;
    }
    return ids;
}

QVector<qint64> OvProjectFileList::FolderIds(const QString& projectFile)
{
    const IdFileName written;
    QVector<qint64> ids;
    for (const QString& name : folderNames(projectFile)) {
        const QRegularExpressionMatch match = prefixed().match(name);
        if (!match.hasMatch())
            continue;
        // "ov<id>_": the prefix's digits, between its two letters and its underscore.
        ids << match.captured(0).mid(2).chopped(1).toLongLong();
        if (const qint64 id = written.TakenId(name))
            ids << id;
    }
    return ids;
}

QStringList OvProjectFileList::PrefixedFiles(const QString& projectFile, qint64 projectId)
{
    const QString prefix = OvProject::FilePrefix(projectId);
    const QDir folder = QFileInfo(projectFile).absoluteDir();
    QStringList files;
    for (const QString& name : folderNames(projectFile)) {
        if (name.startsWith(prefix))
            files << folder.filePath(name);
    }
    return files;
}
