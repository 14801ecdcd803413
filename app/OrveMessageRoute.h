#pragma once

#include "OvProjectFolder.h"
#include "OvSaveTransaction.h"
#include "OvUiMessageRoute.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class OrveViewsManager;
class OvProjectActions;
class OvStartPage;

// The application's message route: it creates the threads and views managers on
// first use and runs the project life cycle (new, load, save, unload), the project
// file and the recent-projects list. The windows above it listen for its changes;
// it calls none of them.
class OrveMessageRoute : public QObject, public OvUiMessageRoute
{
    Q_OBJECT

public:
    OrveMessageRoute();
    ~OrveMessageRoute() override;

    OvThreadsManager* GetThreadsManager() override;
    // Made once by createViewsManager and wired to this route.
    OvViewsManager* GetViewsManager() final;

    bool NewProject(bool showDialog);
    bool LoadProject(QString path);
    bool SaveProject();
    // The main window's Save As slot forwards here; no command offers it, so it saves nothing.
    bool SaveProjectAs();
    bool UnloadProject();
    // Said in the Events Log of the project open now, or of the next one when none is.
    void TellTaskDropped(const QString& name) override;
    void UpdateRecentProject(const QString& path, bool removeOnly);

    OvProjectActions* GetProjectActions() const { return m_pActions.get(); }

    static constexpr int kMaxRecentProjects = 15;
    static QString RecentProjectsKey();
    static QStringList GetRecentProjects();
    // The recent list after using path: no repeats, newest first, at most 15 entries.
    static QStringList UpdateRecentList(QStringList list, const QString& path, bool removeOnly);
    static QString ProjectFileFilter();
    // "PROJECT ID: <id>, Modified Date: <dd-MM-yyyy hh:mm:ss.zzz> " (with the trailing blank).
    static QString ProjectFileHeader(qint64 projectId, const QDateTime& when);
    static QString ApplicationName();

signals:
    // The recent-projects list after a change, newest first.
    void RecentProjectsChanged(const QStringList& paths);

protected:
    virtual std::unique_ptr<OrveViewsManager> createViewsManager();
    // Asks for a project file name (when path is empty), adds ".orve" and confirms replacing a file.
    virtual bool _checkFileName(QString& path);
    void setMainWindowTitle(const QString& title);
    void reportFailure(const QString& text);

private:
    // Asks whether the file at path, which already exists, is to be replaced.
    bool confirmReplacing(const QString& path);
    // Remembers the project file the user agreed to replace.
    void replacingProjectFile(const QString& path);
    void forgetReplacedFile();
    // A file stands at path that is not the one the user agreed to replace: there was none when
    // the user was asked, or another project's file took its place since.
    bool unagreedFileAt(const QString& path) const;
    // For a first save: until nothing stands at path but what the user agreed to replace, asks
    // whether to replace it and, when not, for another name. False when the user gave none.
    bool firstSaveTarget(QString& path);
    // Of replaced, the files the replaced project file named, those that the new project file,
    // staged in transaction, does not name.
    static QStringList replacedFilesToRemove(const QString& path, const QStringList& replaced,
                                             const OvSaveTransaction& transaction);
    // The data tree shows the objects the project file names, each of them, and nothing else: a
    // copy of the project file beside it shares the tree of the project, which may have added or
    // removed objects since, and a tree file may be cut short. A node of any other object is not
    // shown (its children take its place) and its saves write it back where it was, an object the
    // tree does not show is put at the top of the tree, and the events log names both.
    void matchDataTree(const QString& path);
    // No object, node or window made from now on takes an id that a file of the project's folder
    // or a node of its data tree, shown or not, stands for: a copy of the project file beside it
    // holds no more than its own ids, and an earlier run may have drawn ids ahead of the clock.
    void reserveTakenIds(const QString& path);
    // No id made from now on is one that the name of a file beside projectFile carries, of
    // whichever project: a new project there takes an id of its own, and so files of its own.
    static void reserveFolderIds(const QString& projectFile);
    // Takes the locks a save as path needs; empty when the save may start, else why not. A
    // project's first save also makes sure that no file beside path is named with its id.
    QString prepareSave(const QString& path);
    // Lets a new start page drive the project commands and follow the recent list.
    void attachStartPage(OvStartPage* page);

    std::unique_ptr<OvProjectActions> m_pActions;
    // The project file the user agreed to replace and the project id of its header then (0 for
    // a file of no project); the files it names are read under the locks of the save.
    QString m_replacedPath;
    qint64 m_replacedProjectId = 0;
    // The folder of the open project: the locks of its files (none where they could not be
    // made: the project then opens, and is not saved), its records and sweeps.
    OvProjectFolder m_folder;
    // The open project was made here and has not been saved yet: none of the files named with
    // its id beside its project file is its own but the values its objects wrote.
    bool m_bNeverSaved = false;
    // The tasks the closing of the last project cancelled, told in the next project's events log.
    QStringList m_cancelledTasks;
};
