#include "OrveMessageRoute.h"

#include "OrveArchive.h"
#include "OvApplicationSettings.h"
#include "OrveViewsManager.h"
#include "OvEventsLog.h"
#include "OvMainWindow.h"
#include "OvDataObject.h"
#include "OvDataObjectsManager.h"
#include "OvObjNode.h"
#include "OvPlainFile.h"
#include "OvProject.h"
#include "OvProjectActions.h"
#include "OvProjectFileList.h"
#include "OvProjectFileOwner.h"
#include "OvProjectFolderSelector.h"
#include "OvProjectLock.h"
#include "OvSaveTransaction.h"
#include "OvStartPage.h"
#include "OvThreadsManager.h"
#include "OvTreeView.h"
#include "OvTreeViewItem.h"
#include "OvUiPrompts.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTreeWidgetItemIterator>

#include <utility>
#include <vector>

#include <cerrno>

namespace {

// Restores the cursor on every way out.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

QString cannotOpen(const QString& path, const QString& why)
{
    return OrveMessageRoute::tr("Can not open the project!") + QLatin1Char('\n')
           + (why.isEmpty() ? path : OrveMessageRoute::tr("%1: %2").arg(path, why));
}

} // namespace

OrveMessageRoute::OrveMessageRoute() : m_pActions(std::make_unique<OvProjectActions>())
{
}

OrveMessageRoute::~OrveMessageRoute()
{
    m_pActions.reset();
}

OvThreadsManager* OrveMessageRoute::GetThreadsManager()
{
    return threadsManager();
}

OvViewsManager* OrveMessageRoute::GetViewsManager()
{
    if (!m_pViewsManager) {
        std::unique_ptr<OrveViewsManager> views = createViewsManager();
        if (views)
            connect(views.get(), &OrveViewsManager::StartPageCreated, this, &OrveMessageRoute::attachStartPage);
        m_pViewsManager = std::move(views);
    }
    return m_pViewsManager.get();
}

std::unique_ptr<OrveViewsManager> OrveMessageRoute::createViewsManager()
{
    return std::make_unique<OrveViewsManager>();
}

void OrveMessageRoute::attachStartPage(OvStartPage* page)
{
    connect(page, &OvStartPage::NewProjectRequested, this, [this] { NewProject(true); });
    connect(page, &OvStartPage::OpenProjectRequested, this, [this] { LoadProject(QString()); });
    connect(page, &OvStartPage::ProjectRequested, this, [this](const QString& path) { LoadProject(path); });
    connect(this, &OrveMessageRoute::RecentProjectsChanged, page, &OvStartPage::UpdateRecentProjects);
    UpdateRecentProject(QString(), false);
}

QString OrveMessageRoute::RecentProjectsKey()
{
    return QStringLiteral("Recent Projects List");
}

QString OrveMessageRoute::ProjectFileFilter()
{
    return QStringLiteral("Orve Project(*.orve);;\n All Files(*.*)");
}

QString OrveMessageRoute::ApplicationName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString OrveMessageRoute::ProjectFileHeader(qint64 projectId, const QDateTime& when)
{
    return QStringLiteral("PROJECT ID: %1").arg(projectId) + QStringLiteral(", Modified Date: ")
           + when.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss.zzz")) + QLatin1Char(' ');
}

QStringList OrveMessageRoute::GetRecentProjects()
{
    return OvApplicationSettings().value(RecentProjectsKey()).toStringList();
}

QStringList OrveMessageRoute::UpdateRecentList(QStringList list, const QString& path, bool removeOnly)
{
    list.removeAll(path);
    if (!removeOnly && !path.isEmpty())
        list.prepend(path);
    while (list.size() > kMaxRecentProjects)
        list.removeLast();
    return list;
}

void OrveMessageRoute::setMainWindowTitle(const QString& title)
{
    if (OvMainWindow* main = GetMainWindow())
        main->setWindowTitle(title);
}

void OrveMessageRoute::reportFailure(const QString& text)
{
    OutputEventsLog(OvEventsLog::eCritical, text);
    OvUiPrompts::Critical(GetMainWindow(), tr("Error"), text);
}

void OrveMessageRoute::UpdateRecentProject(const QString& path, bool removeOnly)
{
    QSettings settings = OvApplicationSettings();
    const QStringList list = UpdateRecentList(settings.value(RecentProjectsKey()).toStringList(), path, removeOnly);
    settings.setValue(RecentProjectsKey(), list);

    emit RecentProjectsChanged(list);

    QString title = ApplicationName();
    if (OvProject* project = GetProject())
        title += QStringLiteral(" - ") + project->GetProjectFileBaseName();
    setMainWindowTitle(title);
}

bool OrveMessageRoute::NewProject(bool showDialog)
{
    if (!UnloadProject())
        return false;
    QString title = ApplicationName() + QStringLiteral(" - ");
    OvProject* project = nullptr;
    if (showDialog) {
        OvProjectFolderSelector dialog(GetMainWindow());
        if (OvUiPrompts::ExecDialog(&dialog) != QDialog::Accepted)
            return false;
        const QString path = dialog.GetProjectFilePath();
        if (path.isEmpty())
            return false;
        // The dialog asked before accepting an existing project file.
        if (QFileInfo::exists(path))
            replacingProjectFile(path);
        // The project's id names its files: none that another project of the folder has.
        reserveFolderIds(path);
        project = new OvProject(path);
        title += project->GetProjectFileBaseName();
    } else {
        project = new OvProject();
        title += tr("new project");
    }
    SetProject(project);
    m_bNeverSaved = true;
    m_pActions->SetupActions(true);
    setMainWindowTitle(title);
    UpdateAllView(nullptr, eNewProject, nullptr);
    for (const QString& task : std::exchange(m_cancelledTasks, QStringList()))
        TellTaskDropped(task);
    SetModifiedFlag(false);
    return true;
}

void OrveMessageRoute::TellTaskDropped(const QString& name)
{
    if (!GetProject()) {
        m_cancelledTasks << name;
        return;
    }
    OutputEventsLog(OvEventsLog::eWarning,
                    tr("The task [%1] of the project closed before was cancelled; nothing it made was added.").arg(name));
}

bool OrveMessageRoute::UnloadProject()
{
    if (IsModified()) {
        const QMessageBox::StandardButton answer =
            OvUiPrompts::Question(GetMainWindow(), QStringLiteral("OvExplorer2009.12"), tr("Do you want to save the changes?"),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Yes) {
            // A failed save has told the user why; the project stays open with its changes.
            if (!SaveProject())
                return false;
        } else if (answer != QMessageBox::No) {
            return false;
        }
    }
    m_pActions->SetupActions(false);
    // The project's tasks end with it: none runs on, and none hands a result to the next project.
    if (OvThreadsManager* threads = GetThreadsManager())
        m_cancelledTasks += threads->RequestStopAll();
    if (OvViewsManager* views = GetViewsManager())
        views->ResetViews();
    SetProject(nullptr);
    m_folder.Release();
    forgetReplacedFile();
    UpdateAllView(nullptr, eUnloadProject, nullptr);
    UpdateRecentProject(QString(), false);
    SetModifiedFlag(false);
    return true;
}

bool OrveMessageRoute::LoadProject(QString path)
{
    if (path.isEmpty()) {
        path = OvUiPrompts::GetOpenFileName(GetMainWindow(), tr("Open Project"), QString(), ProjectFileFilter());
        if (path.isEmpty())
            return false;
    }
    if (OvProject* open = GetProject()) {
        if (open->GetProjectFileName() == path)
            return true;
    }

    // A file that cannot be a project is refused before the open project is put away; a missing
    // one goes the way of any project that fails to open.
    int error = 0;
    const QString problem = OvPlainFile::Problem(path, &error);
    if (!problem.isEmpty() && error != ENOENT) {
        reportFailure(cannotOpen(path, problem));
        UpdateRecentProject(path, true);
        return false;
    }

    WaitCursor cursor;
    if (!NewProject(false)) {
        UnloadProject();
        return false;
    }

    // Nothing half read stays open, and nothing of it is offered for saving.
    const auto fail = [this](const QString& text, const QString& pathToForget) {
        if (!text.isEmpty())
            reportFailure(text);
        if (!pathToForget.isEmpty())
            UpdateRecentProject(pathToForget, true);
        SetModifiedFlag(false);
        UnloadProject();
        return false;
    };

    // The project's folder is made whole, under the locks of the project's files, before anything is read.
    const OvProjectFolder::Opening opening = m_folder.Open(path);
    for (const QString& warning : opening.warnings)
        OutputEventsLog(OvEventsLog::eWarning, warning);
    if (!opening.open)
        return fail(opening.failure, QString());
    OvProject* project = GetProject();
    project->SetProjectFileName(path);
    OrveArchive ar(project->GetProjectFileName(), OrveArchive::eLoad);
    if (!ar.IsValid())
        return fail(cannotOpen(path, OvPlainFile::Problem(path)), path);

    QString header;
    ar >> header;
    if (!ar.IsOk() || !header.startsWith(QStringLiteral("PROJECT ID: ")))
        return fail(tr("Error reading %1").arg(path), QString());
    // The project is the one whose files the opening locked and made whole.
    if (!project->Serialize(ar) || !ar.IsOk() || project->GetID() != opening.projectId)
        return fail(tr("Error reading %1").arg(path), QString());
    OvViewsManager* views = GetViewsManager();
    if (!views || !views->Serialize(ar) || !ar.IsOk()) {
        const QString failed = views && !views->GetLastFailedFile().isEmpty() ? views->GetLastFailedFile() : path;
        // A file that could not be opened says why; one that was read but is damaged has no reason to give.
        const QString why = OvPlainFile::Problem(failed);
        return fail(why.isEmpty() ? tr("Error reading %1").arg(failed) : tr("Error reading %1: %2").arg(failed, why),
                    QString());
    }

    reserveTakenIds(path);
    matchDataTree(path);
    m_bNeverSaved = false;
    UpdateRecentProject(path, false);
    SetModifiedFlag(false);
    return true;
}

void OrveMessageRoute::reserveTakenIds(const QString& path)
{
    OvProject* project = GetProject();
    if (!project)
        return;
    // Each id on its own: one no run hands out, which the reservation passes over, must not hide
    // the others.
    for (const qint64 id : OvProjectFileList::NamedIds(path, project->GetID()))
        OvObject::ReserveUniqueIDsUpTo(id);
    // Read in whole: the nodes of objects this project file does not hold are still in the tree.
    OvViewsManager* views = GetViewsManager();
    if (OvTreeView* tree = views ? views->GetDataTree() : nullptr) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if (OvObjNode* node = static_cast<OvTreeViewItem*>(*it)->GetEmbedNode()) {
                OvObject::ReserveUniqueIDsUpTo(node->GetID());
                OvObject::ReserveUniqueIDsUpTo(node->GetEmbedObjectID());
            }
        }
    }
}

void OrveMessageRoute::reserveFolderIds(const QString& projectFile)
{
    // Each on its own, as in reserveTakenIds.
    for (const qint64 id : OvProjectFileList::FolderIds(projectFile))
        OvObject::ReserveUniqueIDsUpTo(id);
}

QString OrveMessageRoute::prepareSave(const QString& path)
{
    OvProject* project = GetProject();
    if (!m_bNeverSaved)
        return m_folder.PrepareSave(path, project->GetID());
    // Another run may have given a project of this folder the same id since this one was made,
    // drawing ahead of the clock as this one did: its files would be written over. Then the
    // project takes an id above every id the folder's names carry, until, under the lock of its
    // files, none is named with it. Nothing of a project never saved is named with its id there
    // (its values go by the names its objects keep), and a lock left from a failed first save is
    // taken again.
    m_folder.Release();
    reserveFolderIds(path);
    // The values its objects wrote are its own, and its lock once it holds it; any other file
    // named with its id is another project's, values and locks too.
    QSet<QString> own;
    OvDataObjectsManager* objects = project->GetDataObjectManager();
    for (const qint64 id : objects->GetIDs()) {
        QStringList values;
        if (OvDataObject* object = objects->IsInMemory(id) ? project->FindDataObj(id) : nullptr)
            object->GetDataObjValueFiles(values);
        for (const QString& file : values)
            own.insert(QFileInfo(file).absoluteFilePath());
    }
    const auto taken = [&path, &own, project](bool lockedHere) {
        const QString prefix = OvProject::FilePrefix(project->GetID());
        for (const QString& file : OvProjectFileList::PrefixedFiles(path, project->GetID())) {
            if (own.contains(file) || (lockedHere && OvProjectLock::IsLockName(QFileInfo(file).fileName(), prefix)))
                continue;
            return true;
        }
        return false;
    };
    for (int round = 0; round < 4; ++round) {
        if (!taken(false)) {
            const QString refusal = m_folder.PrepareSave(path, project->GetID());
            if (refusal.isEmpty() && !taken(true))
                return refusal;
            m_folder.Release();
            // Refused with no file named with its id there, the save waits on the replaced
            // project's files or on the folder; a lock of its id that appeared since the look
            // is another run's new project, and the id is taken.
            if (!refusal.isEmpty() && !taken(false))
                return refusal;
        }
        const qint64 before = project->GetID();
        reserveFolderIds(path);
        project->SetID(OvObject::CreateUniqueID());
        // What its removals scheduled is named with the id that another project's files now carry.
        project->ClearScheduledFiles();
        OutputEventsLog(OvEventsLog::eWarning,
                        tr("The folder of %1 holds files of another project named with the id %2 that the new "
                           "project had; it takes the id %3, so that its save writes over none of them.")
                            .arg(path)
                            .arg(before)
                            .arg(project->GetID()));
    }
    return tr("Other programs are saving projects into the folder of %1 right now, under the ids this project was "
              "given; try again in a moment.")
        .arg(path);
}

void OrveMessageRoute::matchDataTree(const QString& path)
{
    OvProject* project = GetProject();
    OvViewsManager* views = GetViewsManager();
    OvTreeView* tree = views ? views->GetDataTree() : nullptr;
    if (!project || !tree)
        return;
    const std::vector<qint64> ids = project->GetDataObjectManager()->GetIDs();
    // The nodes not shown are kept by the tree, whose saves write them back into the file it shares with the copies.
    const QStringList leftOut = tree->LeaveOut(QSet<qint64>(ids.begin(), ids.end()));
    if (!leftOut.isEmpty())
        OutputEventsLog(OvEventsLog::eWarning,
                        tr("The data tree of the project %1 showed objects that the project does not hold (%2); they are "
                           "not shown, and saving the project writes them back where they were.")
                            .arg(path, leftOut.join(QStringLiteral(", "))));

    QSet<qint64> shown;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (OvObjNode* node = static_cast<OvTreeViewItem*>(*it)->GetEmbedNode())
            shown.insert(node->GetEmbedObjectID());
    }
    QStringList names;
    for (const qint64 id : ids) {
        if (shown.contains(id))
            continue;
        OvDataObject* object = project->FindDataObj(id);
        OvTreeViewItem* item = object ? views->slotAddDataObj(object) : nullptr;
        if (!item)
            continue;
        const int index = tree->indexOfTopLevelItem(item);
        if (index >= 0)
            tree->insertTopLevelItem(names.size(), tree->takeTopLevelItem(index));
        names << QStringLiteral("\"%1\"").arg(object->GetName());
    }
    if (!names.isEmpty())
        OutputEventsLog(OvEventsLog::eWarning,
                        tr("The data tree of the project %1 did not show %2 of its objects (%3), which are put at the top "
                           "of the tree.")
                            .arg(path)
                            .arg(names.size())
                            .arg(names.join(QStringLiteral(", "))));
}

bool OrveMessageRoute::SaveProject()
{
    OvProject* project = GetProject();
    if (!project)
        return false;
    QString path = project->GetProjectFileName();
    if (path.isEmpty() && (!_checkFileName(path) || path.isEmpty()))
        return false;

    // Another instance with this project's files or the replaced project's open, a lock that
    // cannot be made, or a record of an earlier save of those files, stops the save before it starts.
    QString refusal;
    for (;;) {
        // A first save writes over no project file the user did not agree to replace: another
        // run may have saved one under its name since the user was asked. Cancelled, nothing is
        // written and the project stays as it is.
        if (m_bNeverSaved && !firstSaveTarget(path))
            return false;
        refusal = prepareSave(path);
        // Under the locks of what stands there, a file put there in the meantime is asked about again.
        if (!refusal.isEmpty() || !m_bNeverSaved || !unagreedFileAt(path))
            break;
        m_folder.Release();
    }
    const bool named = path == project->GetProjectFileName();
    if (!refusal.isEmpty()) {
        if (!named) {
            m_folder.Release();
            forgetReplacedFile();
        }
        reportFailure(refusal + QLatin1Char('\n') + tr("The project was not saved."));
        return false;
    }
    // What the replaced project file names now goes with the save; nothing when it is gone.
    const QStringList replaced =
        m_bNeverSaved && m_replacedPath == path ? OvProjectFileList::NamedFiles(path) : QStringList();
    if (!named) {
        // The files a project never saved scheduled for removal were named after its old name, and none was its own.
        if (m_bNeverSaved && !project->GetProjectFileName().isEmpty())
            project->ClearScheduledFiles();
        project->SetProjectFileName(path);
    }

    // The project's files go beside the project file, which names the folder only once it exists.
    bool placeholder = false;
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        placeholder = file.open(QIODevice::WriteOnly);
    }

    WaitCursor cursor;
    QString failedFile;
    bool ok = false;
    // Every file of the save is staged here and replaces its saved version only
    // once all of them were written; its record, named after the project's files, lies beside the project file.
    OvSaveTransaction transaction(path, OvProject::FilePrefix(project->GetID()));
    {
        OrveArchive ar(path, OrveArchive::eStore, &transaction);
        if (ar.IsValid()) {
            ar << ProjectFileHeader(project->GetID(), QDateTime::currentDateTime());
            // The header goes out before any other file of the save: it tells an opening
            // after a crash whose staging files are this project's.
            ok = ar.Flush() && project->Serialize(ar) && ar.IsOk();
            if (ok) {
                OvViewsManager* views = GetViewsManager();
                ok = views && views->Serialize(ar) && ar.IsOk();
                if (!ok && views)
                    failedFile = views->GetLastFailedFile();
            }
            if (ok)
                ok = ar.Commit();
            else
                ar.Discard();
        }
    }
    QList<OvProjectFileList::Kept> kept;
    if (ok) {
        // The files that the new project file no longer names go with the save, not before, and
        // only where no other project file beside it (a copy the user made) still names them:
        // those of removed objects and windows, of a replaced project, and those a copy that is
        // gone kept until now.
        const QString records = OvViewsManager::GetSideFileName(OvViewsManager::WindowRecordsSuffix());
        const QString stagedRecords = transaction.StagedFileName(records);
        QStringList unnamed;
        QSet<QString> listed;
        for (const QString& file : project->GetToBeDeletedFiles() + replacedFilesToRemove(path, replaced, transaction)
                                       + OvProjectFileList::UnnamedFiles(path, project->GetID(), transaction.StagedFileName(path),
                                                                         stagedRecords.isEmpty() ? records : stagedRecords)) {
            const QString absolute = QFileInfo(file).absoluteFilePath();
            if (!listed.contains(absolute)) {
                listed.insert(absolute);
                unnamed << absolute;
            }
        }
        for (const QString& file : OvProjectFileList::NamedByNoOther(unnamed, path, &kept))
            transaction.RemoveOnCommit(file);
        ok = transaction.Commit();
    } else {
        transaction.Rollback();
    }
    // The first file that failed, with the system's reason; a writer that failed without a
    // file operation failing leaves only its file.
    QString reason;
    if (transaction.HasFailed() && !transaction.GetFailedFile().isEmpty()) {
        failedFile = transaction.GetFailedFile();
        reason = transaction.GetFailedReason();
    } else if (failedFile.isEmpty()) {
        failedFile = path;
    }
    if (!ok) {
        if (placeholder && QFileInfo(path).size() == 0)
            QFile::remove(path);
        const QString notSaved = tr("The project was not saved.");
        const auto failure = [&](const QString& file) {
            return reason.isEmpty() ? tr("Error writing to %1\n%2").arg(file, notSaved)
                                    : tr("Error writing to %1: %2\n%3").arg(file, reason, notSaved);
        };
        OutputEventsLog(OvEventsLog::eCritical, failure(failedFile));
        OvUiPrompts::Critical(GetMainWindow(), tr("Error"), failure(OvProjectFileOwner::Describe(project, failedFile)));
        return false;
    }
    // A file that could not be read may be a copy of the project file: what it may name stays, and the log says so.
    for (const OvProjectFileList::Kept& one : kept) {
        QStringList names;
        for (const QString& file : one.files)
            names << QFileInfo(file).fileName();
        OutputEventsLog(OvEventsLog::eWarning,
                        tr("The file %1 beside the project file %2 could not be read (%3). It may be a copy of the project "
                           "file, so the save kept the %4 files it may name: %5.")
                            .arg(one.file, path, one.why)
                            .arg(names.size())
                            .arg(names.join(QStringLiteral(", "))));
    }
    project->ClearScheduledFiles();
    forgetReplacedFile();
    m_bNeverSaved = false;
    UpdateRecentProject(path, false);
    SetModifiedFlag(false);
    return true;
}

bool OrveMessageRoute::SaveProjectAs()
{
    return false;
}

bool OrveMessageRoute::_checkFileName(QString& path)
{
    if (path.isEmpty()) {
        path = OvUiPrompts::GetSaveFileName(GetMainWindow(), tr("Save Project"), QString(), ProjectFileFilter());
        if (path.isEmpty())
            return false;
    }
    if (path.right(5).toLower() != QStringLiteral(".orve"))
        path += QStringLiteral(".orve");
    if (QFileInfo::exists(path)) {
        // The old file stays until the new one has been written in full.
        if (!confirmReplacing(path))
            return false;
        replacingProjectFile(path);
    }
    return true;
}

bool OrveMessageRoute::confirmReplacing(const QString& path)
{
    return OvUiPrompts::Question(GetMainWindow(), tr("Warning!"),
                                 QStringLiteral("[") + path + QStringLiteral("] ") + tr("already exists. Do you want replace it?"),
                                 QMessageBox::Yes | QMessageBox::Cancel)
           == QMessageBox::Yes;
}

void OrveMessageRoute::replacingProjectFile(const QString& path)
{
    m_replacedPath = path;
    m_replacedProjectId = OvProjectFolder::HeaderProjectId(path);
}

void OrveMessageRoute::forgetReplacedFile()
{
    m_replacedPath.clear();
    m_replacedProjectId = 0;
}

bool OrveMessageRoute::unagreedFileAt(const QString& path) const
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return false;
    return path != m_replacedPath || OvProjectFolder::HeaderProjectId(path) != m_replacedProjectId;
}

bool OrveMessageRoute::firstSaveTarget(QString& path)
{
    while (unagreedFileAt(path)) {
        if (confirmReplacing(path)) {
            replacingProjectFile(path);
            return true;
        }
        // The work goes under another name, or nowhere yet.
        forgetReplacedFile();
        path.clear();
        if (!_checkFileName(path) || path.isEmpty())
            return false;
    }
    return true;
}

QStringList OrveMessageRoute::replacedFilesToRemove(const QString& path, const QStringList& replaced,
                                                    const OvSaveTransaction& transaction)
{
    if (replaced.isEmpty())
        return {};
    // Only what the replaced project file named goes, and nothing the new one names.
    const QStringList kept = OvProjectFileList::NamedFiles(transaction.StagedFileName(path));
    QStringList files;
    for (const QString& file : replaced) {
        if (file != path && !kept.contains(file))
            files << file;
    }
    return files;
}
