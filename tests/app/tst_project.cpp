#include "OvAppTestSupport.h"

#include "OrveMdiWinsManager.h"
#include "OrveMessageRoute.h"
#include "OrveViewsManager.h"
#include "OvDataMsgRoute.h"
#include "OvEventsLogManager.h"
#include "OvFolderObject.h"
#include "OvProject.h"
#include "OvProjectActions.h"
#include "OvProjectFolder.h"
#include "OvProjectLock.h"
#include "OvTreeItemNodeAttrMgr.h"
#include "OvSaveRecord.h"
#include "OvSaveTransaction.h"
#include "OvSurface.h"
#include "Ov3DObjectViewinfo.h"
#include "OvViewInfoFactory.h"
#include "OvUiPrompts.h"
#include "OvViewInfoProxy.h"

#include <QAction>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSettings>
#include <QtTest>

#include <cerrno>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class AppTestMdi : public OrveMdiWinsManager
{
public:
    OvWindowBase* createX3dWindow(qint64 id, OvMdiArea* area) override { return new OvTestWindow(1001, id, area); }
    OvWindowBase* createFaceWindow(qint64 id, OvMdiArea* area) override { return new OvTestWindow(3001, id, area); }
    using OrveMdiWinsManager::eraseWindow;
};

class AppTestViews : public OrveViewsManager
{
public:
    OvMdiWinsManager* GetMdiWindowsManager() override
    {
        if (!m_pMdiWindowsManager)
            m_pMdiWindowsManager = std::make_unique<AppTestMdi>();
        return m_pMdiWindowsManager.get();
    }
};

class AppTestRoute : public OrveMessageRoute
{
protected:
    std::unique_ptr<OrveViewsManager> createViewsManager() override { return std::make_unique<AppTestViews>(); }
};

class AppMainWindow : public OvTestMainWindow
{
public:
    AppMainWindow()
    {
        m_pViewMenu = menuBar()->addMenu(QStringLiteral("&View"));
        m_pWindowMenu = menuBar()->addMenu(QStringLiteral("&Window"));
    }
};

OrveMessageRoute* route()
{
    return dynamic_cast<OrveMessageRoute*>(GetMessageRoute());
}

bool modified()
{
    return route()->IsModified();
}

// The test program run as another program of the same computer ("--other-program hold
// <folder> <prefix>", "--other-program open <file>"); it prints what happened.
std::unique_ptr<QProcess> startOtherProgram(const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProgram(QCoreApplication::applicationFilePath());
    process->setArguments(QStringList{QStringLiteral("--other-program")} + arguments);
    process->start();
    return process;
}

// Waits until the other program prints text; false when it ends or goes quiet first.
bool waitForOutput(QProcess& process, const QByteArray& text, QByteArray& output)
{
    while (!output.contains(text)) {
        if (!process.waitForReadyRead(60000))
            return false;
        output += process.readAllStandardOutput();
    }
    return true;
}

int runAsOtherProgram(const QStringList& arguments)
{
    QTextStream out(stdout);
    if (arguments.value(0) == QLatin1String("hold")) {
        OvProjectLock lock;
        if (lock.Take(arguments.value(1), {arguments.value(2)}) != OvProjectLock::eLocked)
            return 1;
        out << "held" << Qt::endl;
        // Holds the lock until it is killed or its input closes.
        QFile input;
        if (input.open(stdin, QIODevice::ReadOnly))
            input.readAll();
        return 0;
    }
    OvUiPrompts::SetMessageBoxHook([&out](OvUiPrompts::EBoxKind, QWidget*, const QString&, const QString& text,
                                          QMessageBox::StandardButtons) {
        out << text << Qt::endl;
        return QMessageBox::Cancel;
    });
    AppMainWindow main;
    OvTestTree data(1, true);
    OvTestTree windows(3, false);
    const bool opened = route()->LoadProject(arguments.value(1));
    out << (opened ? "opened" : "not opened") << Qt::endl;
    return opened ? 0 : 1;
}

// Takes the effective user "nobody", who cannot write what is marked read-only as root
// can, and gives the user back; does nothing when the test does not run as root.
class AsNobody
{
public:
    static constexpr uid_t kNobody = 65534;
    explicit AsNobody(bool wanted) : m_active(wanted && ::geteuid() == 0)
    {
        m_ok = !m_active || (::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0);
    }
    ~AsNobody()
    {
        if (m_active) {
            // Back to root, or nothing later in the test could be trusted.
            if (::seteuid(0) != 0 || ::setegid(0) != 0)
                std::abort();
        }
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;
    bool ok() const { return m_ok; }
    // Gives the files of folder and the folder to nobody, when the test runs as root.
    static bool giveFolder(const QDir& folder)
    {
        if (::geteuid() != 0)
            return true;
        bool given = ::chown(QFile::encodeName(folder.path()).constData(), kNobody, kNobody) == 0;
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
            given = given && ::chown(QFile::encodeName(folder.filePath(name)).constData(), kNobody, kNobody) == 0;
        return given;
    }

private:
    bool m_active = false;
    bool m_ok = true;
};

} // namespace

class TestProject : public QObject
{
    Q_OBJECT

    struct Box
    {
        OvUiPrompts::EBoxKind kind;
        QString title;
        QString text;
    };
    QList<Box> m_boxes;
    QList<QMessageBox::StandardButton> m_answers;
    QStringList m_fileAnswers;
    QTemporaryDir m_dir;
    std::unique_ptr<AppMainWindow> m_main;
    std::unique_ptr<OvTestTree> m_data;
    std::unique_ptr<OvTestTree> m_windows;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Who holds a lock in the lock table (a copy is of a lock this program holds elsewhere, not
    // held here), what holds the guard under which a lock is removed, what the user marked
    // (the rows other than eNothing run as another user, in a folder given to that user), and
    // how opening ends.
    enum EHolder { eKilled, eForeign, eForeignByName, eEmpty, eRunning, eCopied };
    enum EGuard { eNoGuard, eGuardLeft, eGuardHeld, eGuardStale };
    enum EMarked { eNothing, eFolder, eLockFile, eShared, eUnreadable };
    enum EOutcome { eOpensLocked, eOpensUnlocked, eRefused };
    // What keeps a save from replacing the saved files: the user's mark, or another user's
    // files in a shared folder (the rows run as this user, "nobody").
    enum ERefusal { eFileMarked, eFolderMarked, eOthersFiles, eOthersFilesButTheProjectFile, eOthersFilesOneUnreadable };

    // Every file of the folder with its bytes.
    static QMap<QString, QByteArray> filesOf(const QDir& dir)
    {
        QMap<QString, QByteArray> files;
        for (const QString& name : dir.entryList(QDir::Files))
            files[name] = ovReadFile(dir.filePath(name));
        return files;
    }

    static OvFolderObject* addFolder(const QString& name)
    {
        auto* folder = new OvFolderObject;
        folder->SetID(OvObject::CreateUniqueID());
        folder->SetName(name);
        return GetViewsManager()->slotAddDataObj(folder) ? folder : nullptr;
    }

private slots:
    void initTestCase()
    {
        // The read-only rows run as a user who is not the folder's owner: it must reach the folder.
        QVERIFY(QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ExeOther | QFile::ReadOther));
        OvUiPrompts::SetMessageBoxHook([this](OvUiPrompts::EBoxKind kind, QWidget*, const QString& title,
                                              const QString& text, QMessageBox::StandardButtons) {
            m_boxes.append({kind, title, text});
            return m_answers.isEmpty() ? QMessageBox::Cancel : m_answers.takeFirst();
        });
        OvUiPrompts::SetFileDialogHook([this](bool, QWidget*, const QString&, const QString&, const QString&) {
            return m_fileAnswers.isEmpty() ? QString() : m_fileAnswers.takeFirst();
        });
    }

    void init()
    {
        m_main = std::make_unique<AppMainWindow>();
        m_data = std::make_unique<OvTestTree>(1, true);
        m_windows = std::make_unique<OvTestTree>(3, false);
        m_windows->m_bClearOnUnload = true;
        m_boxes.clear();
        m_answers.clear();
        m_fileAnswers.clear();
    }

    void cleanup()
    {
        route()->SetModifiedFlag(false);
        QVERIFY(route()->UnloadProject());
        m_windows.reset();
        m_data.reset();
        m_main.reset();
        QSettings(QStringLiteral("Orve"), QStringLiteral("OvExplorer2009.12")).remove(OrveMessageRoute::RecentProjectsKey());
    }

    void recentList_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("removeOnly");
        QTest::addColumn<QStringList>("after");
        QStringList sixteen;
        for (int i = 0; i < 16; ++i)
            sixteen << QStringLiteral("/p/%1.orve").arg(i);
        QTest::newRow("new goes first") << QStringList{"/a.orve"} << "/b.orve" << false << QStringList{"/b.orve", "/a.orve"};
        QTest::newRow("known moves first") << QStringList{"/a.orve", "/b.orve"} << "/b.orve" << false
                                           << QStringList{"/b.orve", "/a.orve"};
        QTest::newRow("repeats all go") << QStringList{"/a.orve", "/b.orve", "/a.orve"} << "/a.orve" << false
                                        << QStringList{"/a.orve", "/b.orve"};
        QTest::newRow("remove only") << QStringList{"/a.orve", "/b.orve"} << "/a.orve" << true << QStringList{"/b.orve"};
        QTest::newRow("remove unknown") << QStringList{"/a.orve"} << "/c.orve" << true << QStringList{"/a.orve"};
        QTest::newRow("empty path") << QStringList{"/a.orve"} << "" << false << QStringList{"/a.orve"};
        QTest::newRow("case matters") << QStringList{"/A.orve"} << "/a.orve" << false << QStringList{"/a.orve", "/A.orve"};
        QTest::newRow("at most 15") << sixteen << "/new.orve" << false
                                    << QStringList(QStringList{"/new.orve"} + sixteen.mid(0, 14));
        QTest::newRow("16 trimmed") << sixteen << "" << false << QStringList(sixteen.mid(0, 15));
    }

    void recentList()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, path);
        QFETCH(bool, removeOnly);
        QFETCH(QStringList, after);
        QCOMPARE(OrveMessageRoute::UpdateRecentList(before, path, removeOnly), after);
        QSettings(QStringLiteral("Orve"), QStringLiteral("OvExplorer2009.12")).setValue(QStringLiteral("Recent Projects List"), before);
        route()->UpdateRecentProject(path, removeOnly);
        QCOMPARE(OrveMessageRoute::GetRecentProjects(), after);
    }

    void header()
    {
        const QDateTime when(QDate(2021, 3, 5), QTime(7, 8, 9, 10));
        QCOMPARE(OrveMessageRoute::ProjectFileHeader(99, when),
                 QStringLiteral("PROJECT ID: 99, Modified Date: 05-03-2021 07:08:09.010 "));
    }

    void newProjectTitleAndActions()
    {
        QVERIFY(route()->NewProject(false));
        QVERIFY(m_main->windowTitle().endsWith(QStringLiteral(" - new project")));
        QVERIFY(!modified());
        QStringList texts;
        for (QAction* action : route()->GetProjectActions()->GetWindowMenuActions())
            texts << action->text();
        QCOMPARE(texts, QStringList({"New 3&D Window", "New &Section Window", "New &Face Window", "New &Plot Window", "",
                                     "&Tile Windows", "&Cascade Windows", "", "Active &Next Windows",
                                     "&Active P&revious Windows", "C&lose Active Windows", "Cl&ose All Windows"}));
        QVERIFY(route()->GetProjectActions()->GetWindowToolBar());
        QVERIFY(route()->UnloadProject());
        QVERIFY(route()->GetProjectActions()->GetWindowMenuActions().isEmpty());
        QVERIFY(!route()->GetProjectActions()->GetWindowToolBar());
        QCOMPARE(m_main->windowTitle(), OrveMessageRoute::ApplicationName());
        QVERIFY(!m_data->isEnabled());
    }

    void windowNames()
    {
        QVERIFY(route()->NewProject(false));
        auto* mdi = static_cast<AppTestMdi*>(GetMdiWindowsManager());
        QCOMPARE(mdi->createWindowName(1001, 1), QStringLiteral("3D Window1"));
        OvWindowBase* first = mdi->SlotNewWindow(1001, 1);
        QCOMPARE(first->windowTitle(), QStringLiteral("3D Window1"));
        QCOMPARE(mdi->SlotNewWindow(1001, 2)->GetWindowName(), QStringLiteral("3D Window2"));
        QCOMPARE(mdi->SlotNewWindow(3001, 3)->GetWindowName(), QStringLiteral("Face Window1"));
        QCOMPARE(mdi->createWindowName(1001, 1), QStringLiteral("3D Window1"));
        QCOMPARE(mdi->createWindowName(7, 9), QStringLiteral("Window1"));
        QCOMPARE(mdi->SlotNewWindow(4001, 4)->GetWindowName(), QStringLiteral("Plot Window1"));

        // A record named in another case still takes the name.
        mdi->SlotDeleteWindow(1001, 1);
        mdi->SlotDeleteWindow(1001, 2);
        OvWindowBase* renamed = mdi->SlotNewWindow(1001, 5);
        QCOMPARE(renamed->GetWindowName(), QStringLiteral("3D Window1"));
    }

    void eraseAnnouncesFirst()
    {
        QVERIFY(route()->NewProject(false));
        auto* mdi = static_cast<AppTestMdi*>(GetMdiWindowsManager());
        OvWindowBase* w = mdi->SlotNewWindow(1001, 11);
        struct Spy : OvTestTree
        {
            Spy() : OvTestTree(4, false) {}
            void UpdateView(void* s, EUpdateMessage c, void* d) override
            {
                if (c == eWindowErased)
                    stillListed = GetMdiWindowsManager()->GetOpenWindows().contains(static_cast<OvWindowBase*>(d));
                OvTestTree::UpdateView(s, c, d);
            }
            bool stillListed = false;
        } spy;
        QVERIFY(mdi->eraseWindow(w));
        QVERIFY(spy.stillListed);
        delete w;
    }

    void newSaveUnloadLoadCycle()
    {
        QVERIFY(route()->NewProject(false));
        OvViewsManager* views = GetViewsManager();
        auto* folder = new OvFolderObject;
        folder->SetID(OvObject::CreateUniqueID());
        folder->SetName(QStringLiteral("Wells"));
        // The project owns the object; after unloading only its id is known.
        const qint64 folderId = folder->GetID();
        OvTreeViewItem* item = views->slotAddDataObj(folder);
        QVERIFY(item);
        m_windows->AddItem(nullptr, QStringLiteral("3D Windows"), 0);
        auto* window = static_cast<OvTestWindow*>(GetMdiWindowsManager()->SlotNewWindow(1001, 4242));
        window->note = QStringLiteral("kept");
        OvTreeNodeViewAttr attr(folder->GetID());
        attr.SetCheckState(2);
        views->GetTreeNodeAttrMgr()->SetItemNodeAttr(4243, attr);
        QVERIFY(modified());

        // No file name yet: the dialog's answer gets the extension.
        m_fileAnswers << path(QStringLiteral("cycle"));
        QVERIFY(route()->SaveProject());
        const QString file = path(QStringLiteral("cycle.orve"));
        QCOMPARE(GetProject()->GetProjectFileName(), file);
        QVERIFY(!modified());
        QCOMPARE(OrveMessageRoute::GetRecentProjects().value(0), file);
        QVERIFY(m_main->windowTitle().endsWith(QStringLiteral(" - cycle")));

        const qint64 projectId = GetProject()->GetID();
        const QByteArray bytes = ovReadFile(file);
        const QString prefix = QStringLiteral("PROJECT ID: %1, Modified Date: ").arg(projectId);
        const int headerChars = prefix.size() + 24;
        QVERIFY(bytes.startsWith(OvBytes().i64(headerChars).bytes));
        const QString headerText = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 8), headerChars);
        QVERIFY2(QRegularExpression(QRegularExpression::escape(prefix)
                                    + QStringLiteral("\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d\\.\\d{3} $"))
                     .match(headerText)
                     .hasMatch(),
                 qPrintable(headerText));
        // The views manager's part closes the file: its record, version 1, the application's version 1.
        QVERIFY(bytes.endsWith(OvBytes().obj(QString(), 0).u16(1).u16(1).bytes));
        const QString sideBase = m_dir.path() + QStringLiteral("/ov%1").arg(projectId);
        QVERIFY(ovReadFile(sideBase + QStringLiteral("_winmdi.ovmdi"))
                    .endsWith(OvBytes().i64(4242).i64(1001).str(QStringLiteral("3D Window1")).u16(1).bytes));
        for (const char* s : {"_colormaps.ovclr", "_datatree.ovwd", "_wintree.ovwt", "_vimgr.ovvim", "_nodeattr.ovnod"})
            QVERIFY2(QFile::exists(sideBase + QLatin1String(s)), s);

        QVERIFY(route()->UnloadProject());
        QVERIFY(!GetProject());
        QCOMPARE(m_data->topLevelItemCount(), 0);
        QCOMPARE(m_windows->topLevelItemCount(), 0);
        QVERIFY(m_boxes.isEmpty());

        QVERIFY(route()->LoadProject(file));
        QCOMPARE(GetProject()->GetID(), projectId);
        QVERIFY(!modified());
        OvDataObject* back = GetProject()->FindDataObj(folderId);
        QVERIFY(back);
        QCOMPARE(back->GetName(), QStringLiteral("Wells"));
        QCOMPARE(m_data->topLevelItemCount(), 1);
        QCOMPARE(m_data->topLevelItem(0)->text(0), QStringLiteral("Wells"));
        QCOMPARE(m_data->topLevelItem(0)->text(1), QStringLiteral("OvFolderObject"));
        QCOMPARE(m_windows->topLevelItem(0)->text(0), QStringLiteral("3D Windows"));
        OvMdiWinsManager* mdi = GetMdiWindowsManager();
        QCOMPARE(mdi->GetWindowRecords().size(), 1);
        QCOMPARE(mdi->GetWindowRecords().at(0).name, QStringLiteral("3D Window1"));
        QVERIFY(mdi->GetOpenWindows().isEmpty());
        QVERIFY(mdi->SlotOpenWindow(1001, 4242));
        auto* reopened = static_cast<OvTestWindow*>(mdi->GetMdiWindow(4242));
        QCOMPARE(reopened->note, QStringLiteral("kept"));
        QCOMPARE(reopened->windowTitle(), QStringLiteral("3D Window1"));
        OvTreeNodeViewAttr got;
        QVERIFY(GetViewsManager()->GetTreeNodeAttrMgr()->GetItemNodeAttr(4243, folderId, got));
        QCOMPARE(reopened->m_pBridge->shown, QStringList{QStringLiteral("%1:1").arg(folderId)});

        // Loading the open project again changes nothing.
        QVERIFY(route()->LoadProject(file));
        QCOMPARE(mdi, GetMdiWindowsManager());
    }

    void failedSaveKeepsEverything()
    {
        QVERIFY(route()->NewProject(false));
        auto* folder = new OvFolderObject;
        folder->SetID(OvObject::CreateUniqueID());
        qint64 folderId = folder->GetID();
        QVERIFY(GetViewsManager()->slotAddDataObj(folder));
        m_fileAnswers << path(QStringLiteral("keep.orve"));
        QVERIFY(route()->SaveProject());
        const QString file = path(QStringLiteral("keep.orve"));
        const QByteArray saved = ovReadFile(file);
        const QString dataTreeFile = m_dir.path() + QStringLiteral("/ov%1_datatree.ovwd").arg(GetProject()->GetID());
        const QByteArray savedTree = ovReadFile(dataTreeFile);
        const QString folderFile = GetDataObjectFileName(folderId);
        QVERIFY(QFile::exists(folderFile));

        m_data->AddItem(nullptr, QStringLiteral("unsaved"), 0);
        GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
        // The saved project file still names the removed object, so its file must stay.
        GetMessageRoute()->UpdateAllView(nullptr, eRemoveDataObject, &folderId);
        QVERIFY(!GetProject()->FindDataObj(folderId));
        // Without the windows tree the views' part cannot be written.
        m_windows.reset();
        QVERIFY(!route()->SaveProject());
        QCOMPARE(ovReadFile(file), saved);
        QCOMPARE(ovReadFile(dataTreeFile), savedTree);
        QVERIFY(QFile::exists(folderFile));
        QVERIFY(modified());
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].title, QStringLiteral("Error"));
        // No file operation failed: the writer had nothing to write with, and no reason is given.
        QCOMPARE(m_boxes[0].text, QStringLiteral("Error writing to %1\nThe project was not saved.")
                                      .arg(m_dir.path() + QStringLiteral("/ov%1_wintree.ovwt").arg(GetProject()->GetID())));

        // "Yes" to saving fails again, so the project stays open with its changes.
        m_answers << QMessageBox::Yes;
        QVERIFY(!route()->UnloadProject());
        QVERIFY(GetProject());
        QVERIFY(modified());
        QCOMPARE(m_boxes[1].text, QStringLiteral("Do you want to save the changes?"));
        QCOMPARE(m_boxes[1].title, QStringLiteral("OvExplorer2009.12"));
        m_answers << QMessageBox::Cancel;
        QVERIFY(!route()->UnloadProject());
        QVERIFY(GetProject());
        m_answers << QMessageBox::No;
        QVERIFY(route()->UnloadProject());
        QVERIFY(!GetProject());
    }

    // The last file of a save cannot be written (a folder stands in its place): the
    // project file, the object files, the window file and the side files written before
    // it all keep their saved bytes, and no staging file stays.
    void lastFileFailureKeepsTheSavedSet()
    {
        QVERIFY(route()->NewProject(false));
        OvFolderObject* folder = addFolder(QStringLiteral("Wells"));
        QVERIFY(folder);
        m_windows->AddItem(nullptr, QStringLiteral("3D Windows"), 0);
        auto* window = static_cast<OvTestWindow*>(GetMdiWindowsManager()->SlotNewWindow(1001, 4242));
        window->note = QStringLiteral("saved");
        m_fileAnswers << path(QStringLiteral("set.orve"));
        QVERIFY(route()->SaveProject());
        const QDir dir(m_dir.path());
        const QString last = dir.filePath(QStringLiteral("ov%1_nodeattr.ovnod").arg(GetProject()->GetID()));
        QVERIFY(QFile::remove(last));
        const QStringList names = dir.entryList(QDir::Files);
        QVERIFY(names.contains(QFileInfo(GetDataObjectFileName(folder->GetID())).fileName()));
        QVERIFY(names.contains(QStringLiteral("ov%1_win_1001_4242.ovwin").arg(GetProject()->GetID())));
        const QMap<QString, QByteArray> saved = filesOf(dir);

        folder->SetName(QStringLiteral("Renamed"));
        window->note = QStringLiteral("changed");
        m_data->AddItem(nullptr, QStringLiteral("unsaved"), 0);
        GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
        QVERIFY(dir.mkdir(QFileInfo(last).fileName()));
        QVERIFY(!route()->SaveProject());
        QVERIFY(modified());
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].text, QStringLiteral("Error writing to %1: %2\nThe project was not saved.").arg(last, qt_error_string(EISDIR)));
        QCOMPARE(filesOf(dir), saved);
        GetMdiWindowsManager()->SlotCloseAllWindow();
        QVERIFY(dir.rmdir(QFileInfo(last).fileName()));
    }

    void readOnlyRefusesTheSave_data()
    {
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("reason");
        QTest::newRow("project file marked read-only") << int(eFileMarked) << "The file is marked read-only";
        QTest::newRow("project folder marked read-only") << int(eFolderMarked) << "The folder is marked read-only";
        // The sticky bit lets only a file's owner replace it: the rename over it is refused.
        const QString notPermitted = qt_error_string(EPERM);
        QTest::newRow("another user's files in a shared folder") << int(eOthersFiles) << notPermitted;
        QTest::newRow("another user's files in a shared folder, the project file this user's")
            << int(eOthersFilesButTheProjectFile) << notPermitted;
        // Nor may this user link a file it cannot write (protected hard links); the copy that
        // keeps the old file instead is refused where the file cannot be read either.
        QTest::newRow("another user's files in a shared folder, the colour maps only that user's to read")
            << int(eOthersFilesOneUnreadable) << qt_error_string(EACCES);
    }

    // What the user marked read-only stays as it is, even for a user who could write it, and
    // so does what the system does not let this user replace: the save is refused whole, and
    // the message names the file that failed and why, in the dialog and in the events log.
    void readOnlyRefusesTheSave()
    {
        QFETCH(int, refusal);
        QFETCH(QString, reason);
        const bool othersFiles = refusal != eFileMarked && refusal != eFolderMarked;
        if (othersFiles && ::geteuid() != 0)
            QSKIP("saves as one user, then as another: needs root");
        const QDir dir(path(QStringLiteral("refused/%1").arg(QTest::currentDataTag())));
        QVERIFY(dir.mkpath(dir.path()));
        // A shared folder, as /tmp: everyone may add files, and only a file's owner replace or remove it.
        if (othersFiles)
            QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 01777) == 0);
        QVERIFY(route()->NewProject(false));
        OvFolderObject* object = addFolder(QStringLiteral("Wells"));
        QVERIFY(object);
        const qint64 objectId = object->GetID();
        const QString file = dir.filePath(QStringLiteral("marked.orve"));
        m_fileAnswers << file;
        QVERIFY(route()->SaveProject());
        const QString objectFile = GetDataObjectFileName(objectId);
        QVERIFY(QFile::exists(objectFile));
        const QString colormaps = dir.filePath(OvProject::FilePrefix(GetProject()->GetID()) + QStringLiteral("colormaps.ovclr"));
        if (refusal == eOthersFilesButTheProjectFile)
            QVERIFY(::chown(QFile::encodeName(file).constData(), AsNobody::kNobody, AsNobody::kNobody) == 0);
        else if (refusal == eOthersFilesOneUnreadable)
            QVERIFY(QFile::setPermissions(colormaps, QFile::ReadOwner | QFile::WriteOwner));
        // The other user has closed the project: its lock is gone.
        if (othersFiles)
            QVERIFY(route()->UnloadProject());
        const auto owners = [&dir] {
            QMap<QString, uint> owned;
            for (const QString& name : dir.entryList(QDir::Files))
                owned[name] = QFileInfo(dir.filePath(name)).ownerId();
            return owned;
        };
        const QMap<QString, QByteArray> saved = filesOf(dir);
        const QMap<QString, uint> savedOwners = owners();

        const QString marked = refusal == eFolderMarked ? dir.path() : file;
        const QFile::Permissions before = QFile::permissions(marked);
        if (!othersFiles)
            QVERIFY(QFile::setPermissions(marked, before & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther)));
        bool opened = true;
        bool refused = false;
        bool closed = true;
        QStringList logged;
        {
            AsNobody user(othersFiles);
            QVERIFY(user.ok());
            if (othersFiles)
                opened = route()->LoadProject(file);
            OvDataObject* renamed = opened ? GetProject()->FindDataObj(objectId) : nullptr;
            if (renamed) {
                QObject::connect(GetProject()->GetEventsLogManager(), &OvEventsLogManager::SigEventsLog,
                                 [&logged](const OvEventsLog* entry) {
                                     logged << entry->GetEventsDetail();
                                     delete entry;
                                 });
                renamed->SetName(QStringLiteral("Renamed"));
                GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
                refused = !route()->SaveProject();
            }
            // This user closes the project too, and takes its lock away.
            if (othersFiles) {
                route()->SetModifiedFlag(false);
                closed = route()->UnloadProject();
            }
        }
        if (!othersFiles)
            QVERIFY(QFile::setPermissions(marked, before));
        QVERIFY2(opened, qPrintable(m_boxes.isEmpty() ? QString() : m_boxes[0].text));
        QVERIFY(refused);
        QVERIFY(closed);
        QCOMPARE(m_boxes.size(), 1);
        qInfo("%s: %s", QTest::currentDataTag(), qPrintable(m_boxes[0].text));
        // The project file fails first, unless this user may replace it: then the object's file.
        // The old files are kept aside before any is replaced: the colour maps, that cannot be
        // kept, fail before the project file.
        const bool objectFails = refusal == eOthersFilesButTheProjectFile;
        const QString failed = objectFails ? objectFile : refusal == eOthersFilesOneUnreadable ? colormaps : file;
        const QString described = objectFails ? QStringLiteral("the folder \"Renamed\" (%1)").arg(objectFile) : failed;
        QCOMPARE(m_boxes[0].text, QStringLiteral("Error writing to %1: %2\nThe project was not saved.").arg(described, reason));
        QVERIFY2(logged.contains(QStringLiteral("Error writing to %1: %2\nThe project was not saved.").arg(failed, reason)),
                 qPrintable(logged.join('\n')));
        QCOMPARE(filesOf(dir), saved);
        QCOMPARE(owners(), savedOwners);
    }

    void failedObjectFileNamesTheObject_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("described");
        QTest::newRow("surface") << "OvSurface" << "the surface \"small300\"";
        QTest::newRow("textured surface, by its base") << "OvTextureSurface" << "the surface \"small300\"";
        QTest::newRow("scattered points") << "OvScatteredPoints" << "the scattered points \"small300\"";
        QTest::newRow("folder") << "OvFolderObject" << "the folder \"small300\"";
    }

    // The message names the object and its kind before its file, then the reason; the events
    // log keeps the file and the reason.
    void failedObjectFileNamesTheObject()
    {
        QFETCH(QString, className);
        QFETCH(QString, described);
        QVERIFY(route()->NewProject(false));
        const OvRuntimeClass* runtimeClass = OvRuntimeClass::FromName(className.toLatin1().constData());
        QVERIFY(runtimeClass);
        auto* object = dynamic_cast<OvDataObject*>(runtimeClass->InstanceObject());
        QVERIFY(object);
        object->SetID(OvObject::CreateUniqueID());
        object->SetName(QStringLiteral("small300"));
        QVERIFY(GetViewsManager()->slotAddDataObj(object));
        m_fileAnswers << path(QStringLiteral("%1.orve").arg(className));
        QVERIFY(route()->SaveProject());
        const QString objectFile = GetDataObjectFileName(object->GetID());
        QVERIFY(QFile::remove(objectFile));
        QVERIFY(QDir().mkdir(objectFile));
        QStringList logged;
        QObject::connect(GetProject()->GetEventsLogManager(), &OvEventsLogManager::SigEventsLog,
                         [&logged](const OvEventsLog* entry) {
                             logged << entry->GetEventsDetail();
                             delete entry;
                         });
        GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
        QVERIFY(!route()->SaveProject());
        QVERIFY(QDir().rmdir(objectFile));
        QCOMPARE(m_boxes.size(), 1);
        const QString reason = qt_error_string(EISDIR);
        QCOMPARE(m_boxes[0].text,
                 QStringLiteral("Error writing to %1 (%2): %3\nThe project was not saved.").arg(described, objectFile, reason));
        QVERIFY2(logged.contains(QStringLiteral("Error writing to %1: %2\nThe project was not saved.").arg(objectFile, reason)),
                 qPrintable(logged.join('\n')));
    }

    // Saving over another project's file removes the files that project named, with the
    // save and not before.
    void replacingAnotherProjectRemovesItsFiles()
    {
        const QDir dir(m_dir.path() + QStringLiteral("/replaced"));
        QVERIFY(dir.mkpath(dir.path()));
        const QString file = dir.filePath(QStringLiteral("shared.orve"));
        QVERIFY(route()->NewProject(false));
        OvFolderObject* old = addFolder(QStringLiteral("Old"));
        QVERIFY(old);
        m_fileAnswers << file;
        QVERIFY(route()->SaveProject());
        const QString oldObject = GetDataObjectFileName(old->GetID());
        const QString oldPrefix = OvProject::FilePrefix(GetProject()->GetID());
        const QString oldTree = dir.filePath(oldPrefix + QStringLiteral("datatree.ovwd"));
        QVERIFY(QFile::exists(oldObject) && QFile::exists(oldTree));

        QVERIFY(route()->NewProject(false));
        OvFolderObject* fresh = addFolder(QStringLiteral("New"));
        QVERIFY(fresh);
        m_fileAnswers << file;
        m_answers << QMessageBox::Yes;
        // Up to the moment the save's record is in place, the old project's files are all there.
        const QString record = OvSaveRecord::FileName(dir.path(), OvProject::FilePrefix(GetProject()->GetID()));
        bool recorded = false;
        QStringList goneEarly;
        OvSaveTransaction::SetFileOperationHook([&](OvSaveTransaction::EFileOperation, const QString&, const QString&) {
            recorded = recorded || QFile::exists(record);
            for (const QString& old : {oldObject, oldTree}) {
                if (!recorded && !QFile::exists(old) && !goneEarly.contains(old))
                    goneEarly << old;
            }
            return true;
        });
        const bool saved = route()->SaveProject();
        OvSaveTransaction::SetFileOperationHook(nullptr);
        QVERIFY(saved);
        QVERIFY(recorded);
        QVERIFY2(goneEarly.isEmpty(), qPrintable(goneEarly.join(' ')));
        QVERIFY(!QFile::exists(oldObject));
        QVERIFY(!QFile::exists(oldTree));
        QVERIFY(QFile::exists(GetDataObjectFileName(fresh->GetID())));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("ov%1_datatree.ovwd").arg(GetProject()->GetID()))));
        // Beside the project's own files (its lock among them) only the project file, and the
        // lock of the replaced project's files, which this program holds while the project is open.
        QCOMPARE(dir.entryList(QDir::Files).filter(QStringLiteral("ov%1_").arg(GetProject()->GetID())).size(),
                 dir.entryList(QDir::Files).size() - 2);
        QVERIFY(QFile::exists(OvProjectLock::FileName(dir.path(), oldPrefix)));
        QVERIFY(QFile::exists(OvProjectLock::FileName(dir.path(), OvProject::FilePrefix(GetProject()->GetID()))));
    }

    // The view-info file of a removed object goes with the save that removes the object, and not before.
    void removedObjectTakesItsViewInfoFile()
    {
        // A surface's view infos, as the surface plug-in registers them.
        OV_Viewinfo_ClassInit(OvSurface::GetThisClass(), Ov3DObjectViewinfo::GetThisClass(), 1001);
        QVERIFY(route()->NewProject(false));
        auto* surface = new OvSurface;
        surface->SetID(OvObject::CreateUniqueID());
        surface->SetName(QStringLiteral("top"));
        QVERIFY(GetViewsManager()->slotAddDataObj(surface));
        qint64 id = surface->GetID();
        OvTestWindow* window = static_cast<OvTestWindow*>(GetMdiWindowsManager()->SlotNewWindow(1001, 77));
        QVERIFY(window);
        OvObjNode* node = m_data->FindObjNode(id);
        QVERIFY(node);
        QVERIFY(node->GetViewInfo(77, 78));
        m_fileAnswers << path(QStringLiteral("views.orve"));
        QVERIFY(route()->SaveProject());
        const QString viewInfo = GetViewInfoFileName(id);
        QVERIFY(QFile::exists(viewInfo));

        GetMdiWindowsManager()->SlotCloseAllWindow();
        GetMessageRoute()->UpdateAllView(nullptr, eRemoveDataObject, &id);
        // A save that fails keeps the file the saved project still names.
        OvSaveTransaction::SetFileOperationFault(
            [](OvSaveTransaction::EFileOperation operation, const QString&, const QString&) {
                return operation == OvSaveTransaction::eWriteRecord;
            });
        const bool failed = !route()->SaveProject();
        OvSaveTransaction::SetFileOperationFault(nullptr);
        QVERIFY(failed);
        QVERIFY(QFile::exists(viewInfo));
        QVERIFY(route()->SaveProject());
        QVERIFY(!QFile::exists(viewInfo));
    }

    // One instance at a time: a project whose lock a running instance holds is not opened,
    // and nothing of it is touched; the instance that holds it goes on saving.
    void projectOpenElsewhereIsNotOpened()
    {
        QVERIFY(route()->NewProject(false));
        QVERIFY(addFolder(QStringLiteral("Wells")));
        const QString file = path(QStringLiteral("shared-open.orve"));
        m_fileAnswers << file;
        QVERIFY(route()->SaveProject());
        const QString lockFile = OvProjectLock::FileName(m_dir.path(), OvProject::FilePrefix(GetProject()->GetID()));
        QVERIFY(QFile::exists(lockFile));
        QVERIFY(route()->UnloadProject());
        QVERIFY(!QFile::exists(lockFile));
        // What a save cut short before its commit point leaves: only an opening removes it.
        const QString leftover = file + QStringLiteral(".stage0");
        QVERIFY(ovWriteFile(leftover, "staged by the other instance"));
        QLockFile other(lockFile);
        QVERIFY(other.tryLock(0));
        const QMap<QString, QByteArray> before = filesOf(QDir(m_dir.path()));
        QVERIFY(!route()->LoadProject(file));
        QVERIFY(!GetProject());
        QCOMPARE(m_boxes.size(), 1);
        const QString refused = QStringLiteral("The project %1 is open in another instance of the program; it was not "
                                               "opened here.\nThe lock file %2 is held by the program \"%3\" (process id %4)")
                                    .arg(file, lockFile, QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                                    .arg(QCoreApplication::applicationPid());
        QVERIFY2(m_boxes[0].text.startsWith(refused), qPrintable(m_boxes[0].text));
        QMap<QString, QByteArray> after = filesOf(QDir(m_dir.path()));
        QCOMPARE(after, before);
        QVERIFY(OrveMessageRoute::GetRecentProjects().contains(file));
        other.unlock();

        // Opened here, the lock is this instance's: another is refused, and saving goes on.
        QVERIFY(route()->LoadProject(file));
        QVERIFY(!QFile::exists(leftover));
        QLockFile second(lockFile);
        QVERIFY(!second.tryLock(0));
        QCOMPARE(second.error(), QLockFile::LockFailedError);
        GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
        QVERIFY(route()->SaveProject());
        QVERIFY(route()->UnloadProject());
        QVERIFY(!QFile::exists(lockFile));

        // The lock of a process that is gone does not stand in the way.
        QVERIFY(ovWriteFile(lockFile, "2147483646\ntst_project\n\n"));
        QVERIFY(route()->LoadProject(file));
    }

    void lockLeftOrHeld_data()
    {
        QTest::addColumn<int>("holder");
        QTest::addColumn<int>("guard");
        QTest::addColumn<int>("marked");
        QTest::addColumn<int>("age");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("named");
        // In named: %L the lock file, %P the test's process id, %S the lock file's time.
        const QStringList gone{QStringLiteral("%L"), QStringLiteral("no longer running")};
        const QStringList nowMade{QStringLiteral("%L"), QStringLiteral("right now")};
        QTest::newRow("a killed program's, of this computer")
            << int(eKilled) << int(eNoGuard) << int(eNothing) << 0 << int(eOpensLocked) << QStringList();
        QTest::newRow("a killed program's, the folder read-only")
            << int(eKilled) << int(eNoGuard) << int(eFolder) << 0 << int(eOpensUnlocked) << gone;
        QTest::newRow("a killed program's, the lock file read-only")
            << int(eKilled) << int(eNoGuard) << int(eLockFile) << 0 << int(eOpensLocked) << QStringList();
        QTest::newRow("another computer's, a minute old")
            << int(eForeign) << int(eNoGuard) << int(eNothing) << 60 << int(eRefused)
            << QStringList{"%L", "the program \"orve\" (process id 4242) on the computer survey-laptop on %S",
                           "removing that file lets the project open"};
        QTest::newRow("another computer's, known by its name only")
            << int(eForeignByName) << int(eNoGuard) << int(eShared) << 60 << int(eRefused)
            << QStringList{"%L", "(process id 2147483646) on the computer survey-laptop on %S",
                           "removing that file lets the project open"};
        QTest::newRow("an empty one, a minute old")
            << int(eEmpty) << int(eNoGuard) << int(eNothing) << 60 << int(eOpensLocked) << QStringList();
        QTest::newRow("an empty one, just made") << int(eEmpty) << int(eNoGuard) << int(eNothing) << 0 << int(eRefused) << nowMade;
        QTest::newRow("a running program's")
            << int(eRunning) << int(eNoGuard) << int(eNothing) << 0 << int(eRefused)
            << QStringList{"%L", "(process id %P) on this computer since %S"};
        QTest::newRow("another user's running program's, this user cannot read it")
            << int(eRunning) << int(eNoGuard) << int(eUnreadable) << 60 << int(eRefused)
            << QStringList{"%L", "cannot be read", "removing that file lets the project open"};
        QTest::newRow("a running program's, copied with its folder")
            << int(eCopied) << int(eNoGuard) << int(eShared) << 60 << int(eOpensLocked) << QStringList();
        QTest::newRow("a killed program's, the guard of its removal left by a killed program")
            << int(eKilled) << int(eGuardLeft) << int(eShared) << 0 << int(eOpensLocked) << QStringList();
        QTest::newRow("a killed program's, the guard of its removal held by a running program")
            << int(eKilled) << int(eGuardHeld) << int(eShared) << 0 << int(eRefused) << nowMade;
        QTest::newRow("a killed program's, the guard of its removal stale")
            << int(eKilled) << int(eGuardStale) << int(eShared) << 0 << int(eOpensLocked) << QStringList();
    }

    // A lock that no running program holds never keeps a project closed: it is taken over, or
    // the project opens without a lock where that cannot be removed (and says so, and is not
    // saved). One this program cannot judge, or one a running program holds, refuses the
    // project, names the lock file and its holder, and changes nothing.
    void lockLeftOrHeld()
    {
        QFETCH(int, holder);
        QFETCH(int, guard);
        QFETCH(int, marked);
        QFETCH(int, age);
        QFETCH(int, outcome);
        QFETCH(QStringList, named);
        const QDir dir(path(QStringLiteral("locks/%1").arg(QTest::currentDataTag())));
        QVERIFY(dir.mkpath(dir.path()));
        QVERIFY(route()->NewProject(false));
        QVERIFY(addFolder(QStringLiteral("Wells")));
        const QString file = dir.filePath(QStringLiteral("site.orve"));
        m_fileAnswers << file;
        QVERIFY(route()->SaveProject());
        const QString prefix = OvProject::FilePrefix(GetProject()->GetID());
        const QString lockFile = OvProjectLock::FileName(dir.path(), prefix);
        const QString guardFile = lockFile + QStringLiteral(".rmlock");
        QVERIFY(route()->UnloadProject());

        // The lines of a lock this program holds elsewhere: its own process id, which runs.
        QByteArray runningLines;
        {
            QLockFile elsewhere(path(QStringLiteral("elsewhere-%1.lock").arg(QTest::currentDataTag())));
            QVERIFY(elsewhere.tryLock(0));
            runningLines = ovReadFile(path(QStringLiteral("elsewhere-%1.lock").arg(QTest::currentDataTag())));
        }
        OvProjectLock running;
        QLockFile guardHeld(guardFile);
        if (holder == eKilled) {
            std::unique_ptr<QProcess> other = startOtherProgram({QStringLiteral("hold"), dir.path(), prefix});
            QByteArray output;
            QVERIFY2(waitForOutput(*other, "held", output), output.constData());
            other->kill();
            QVERIFY(other->waitForFinished(60000));
        } else if (holder == eRunning) {
            QCOMPARE(running.Take(dir.path(), {prefix}), OvProjectLock::eLocked);
        } else {
            const QByteArray lines = holder == eForeign ? "4242\norve\nsurvey-laptop\n0123456789abcdef0123456789abcdef\n\n"
                                     : holder == eForeignByName ? "2147483646\norve\nsurvey-laptop\n\n\n"
                                     : holder == eCopied        ? runningLines
                                                                : "";
            QVERIFY(ovWriteFile(lockFile, lines));
        }
        if (guard == eGuardLeft)
            QVERIFY(QFile::copy(lockFile, guardFile));
        else if (guard == eGuardStale)
            QVERIFY(ovWriteFile(guardFile, runningLines));
        else if (guard == eGuardHeld)
            QVERIFY(guardHeld.tryLock(0));
        const auto makeOld = [](const QString& name, int seconds) {
            QFile aged(name);
            return aged.open(QIODevice::Append)
                   && aged.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime);
        };
        if (age > 0)
            QVERIFY(makeOld(lockFile, age));
        if (guard == eGuardStale)
            QVERIFY(makeOld(guardFile, 60));
        QVERIFY(QFile::exists(lockFile));
        const QString marks = marked == eFolder ? dir.path() : lockFile;
        const QFile::Permissions permissions = QFile::permissions(marks);
        if (marked != eNothing)
            QVERIFY(AsNobody::giveFolder(dir));
        if (marked == eFolder || marked == eLockFile)
            QVERIFY(QFile::setPermissions(marks, permissions & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther)));
        else if (marked == eUnreadable)
            QVERIFY(QFile::setPermissions(marks, QFile::Permissions()));
        for (QString& text : named) {
            text.replace(QStringLiteral("%L"), lockFile)
                .replace(QStringLiteral("%P"), QString::number(QCoreApplication::applicationPid()))
                .replace(QStringLiteral("%S"), QFileInfo(lockFile).lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        }
        const QMap<QString, QByteArray> before = filesOf(dir);

        bool opened = false;
        bool saved = false;
        QStringList items;
        OvWarningsListener log;
        {
            AsNobody user(marked != eNothing);
            QVERIFY(user.ok());
            opened = route()->LoadProject(file);
            for (int i = 0; opened && i < m_data->topLevelItemCount(); ++i)
                items << m_data->topLevelItem(i)->text(0);
            if (opened) {
                GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
                saved = route()->SaveProject();
            }
        }
        QVERIFY(QFile::setPermissions(marks, permissions));
        qInfo("%s: %s %s", QTest::currentDataTag(), !opened ? "refused" : saved ? "opened and saved" : "opened, not saved",
              qPrintable(m_boxes.isEmpty() ? QString() : m_boxes[0].text));

        QCOMPARE(opened, outcome != eRefused);
        if (opened)
            QCOMPARE(items, QStringList{QStringLiteral("Wells")});
        QCOMPARE(saved, outcome == eOpensLocked);
        if (outcome == eOpensLocked) {
            qint64 pid = 0;
            QVERIFY(QLockFile(lockFile).getLockInfo(&pid, nullptr, nullptr));
            QCOMPARE(pid, QCoreApplication::applicationPid());
            QVERIFY(m_boxes.isEmpty());
            QVERIFY2(log.warnings.isEmpty(), qPrintable(log.warnings.join('\n')));
            return;
        }
        // Refused, or not saved: nothing changed, and the one message names the lock and its holder.
        QCOMPARE(filesOf(dir), before);
        QCOMPARE(m_boxes.size(), 1);
        const QString text = m_boxes[0].text;
        if (outcome == eRefused)
            QVERIFY2(text.startsWith(QStringLiteral("The project %1 is open in another instance of the program; it was "
                                                    "not opened here.\n").arg(file)), qPrintable(text));
        else
            QVERIFY2(text.endsWith(QStringLiteral("The project was not saved.")), qPrintable(text));
        for (const QString& words : named)
            QVERIFY2(text.contains(words), qPrintable(text + QStringLiteral(" lacks ") + words));
        // Opened without a lock, the user hears it at once, not only at the save.
        QCOMPARE(log.warnings.size(), outcome == eOpensUnlocked ? 1 : 0);
        if (outcome == eOpensUnlocked) {
            QVERIFY2(log.warnings[0].contains(QStringLiteral("cannot be saved here")), qPrintable(log.warnings[0]));
            for (const QString& words : named)
                QVERIFY2(log.warnings[0].contains(words), qPrintable(log.warnings[0] + QStringLiteral(" lacks ") + words));
        }
    }

    void copyOrLinkOfAnOpenProject_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("a copy of the project file") << false;
        QTest::newRow("a link to the project file") << true;
    }

    // Another project file naming the open project's files is refused in another program,
    // which then touches none of them; the program that has them open saves on.
    void copyOrLinkOfAnOpenProject()
    {
        QFETCH(bool, link);
        const QDir dir(path(QStringLiteral("copied/%1").arg(QTest::currentDataTag())));
        QVERIFY(dir.mkpath(dir.path()));
        QVERIFY(route()->NewProject(false));
        OvFolderObject* object = addFolder(QStringLiteral("Wells"));
        QVERIFY(object);
        const QString file = dir.filePath(QStringLiteral("site.orve"));
        m_fileAnswers << file;
        QVERIFY(route()->SaveProject());
        const QString prefix = OvProject::FilePrefix(GetProject()->GetID());
        const QString other = dir.filePath(link ? QStringLiteral("link to site.orve") : QStringLiteral("copy of site.orve"));
        QVERIFY(link ? QFile::link(QStringLiteral("site.orve"), other) : QFile::copy(file, other));
        // New values no save took yet, and a save of this program under way.
        QVERIFY(ovWriteFile(dir.filePath(prefix + QStringLiteral("%1.tmp").arg(object->GetID())), "new values"));
        QVERIFY(ovWriteFile(dir.filePath(prefix + QStringLiteral("datatree.ovwd.stage0")), "staged"));
        QVERIFY(ovWriteFile(dir.filePath(QStringLiteral("site.orve.stage0")), "staged"));
        const QMap<QString, QByteArray> before = filesOf(dir);

        std::unique_ptr<QProcess> second = startOtherProgram({QStringLiteral("open"), other});
        QVERIFY(second->waitForFinished(120000));
        const QString output = QString::fromUtf8(second->readAllStandardOutput());
        QVERIFY2(output.contains(QStringLiteral("The project %1 is open in another instance of the program; it was not "
                                                "opened here.\nThe lock file %2 is held by")
                                     .arg(other, OvProjectLock::FileName(dir.path(), prefix)))
                     && output.endsWith(QStringLiteral("not opened\n")),
                 qPrintable(output));
        QCOMPARE(filesOf(dir), before);

        GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
        QVERIFY(route()->SaveProject());
        QVERIFY(m_boxes.isEmpty());
    }

    void saveTakesTheLocksFirst_data()
    {
        QTest::addColumn<bool>("heldElsewhere");
        QTest::addColumn<QString>("named");
        QTest::newRow("over a project another program has open") << true << "is open in another instance of the program";
        QTest::newRow("a lock that cannot be made") << false << "could not be made";
    }

    // A save starts only under the locks of its own files and of those of the project file it
    // replaces: without them nothing is written, and nothing of the attempt is kept.
    void saveTakesTheLocksFirst()
    {
        QFETCH(bool, heldElsewhere);
        QFETCH(QString, named);
        const QDir dir(path(QStringLiteral("held/%1").arg(QTest::currentDataTag())));
        QVERIFY(dir.mkpath(dir.path()));
        const QString file = dir.filePath(QStringLiteral("held.orve"));
        QVERIFY(route()->NewProject(false));
        QVERIFY(addFolder(QStringLiteral("Old")));
        m_fileAnswers << file;
        QVERIFY(route()->SaveProject());
        const QString heldLock = OvProjectLock::FileName(dir.path(), OvProject::FilePrefix(GetProject()->GetID()));
        QVERIFY(route()->UnloadProject());
        OvProjectLock otherProgram;
        if (heldElsewhere)
            QCOMPARE(otherProgram.Take(dir.path(), {OvProject::FilePrefix(OvProjectFolder::HeaderProjectId(file))}),
                     OvProjectLock::eLocked);
        else
            OvProjectLock::SetFaultHook([](const QString&) { return true; });
        const QMap<QString, QByteArray> before = filesOf(dir);

        QVERIFY(route()->NewProject(false));
        QVERIFY(addFolder(QStringLiteral("New")));
        m_fileAnswers << file;
        m_answers << QMessageBox::Yes;
        const bool saved = route()->SaveProject();
        OvProjectLock::SetFaultHook(nullptr);
        QVERIFY(!saved);
        QCOMPARE(filesOf(dir), before);
        QCOMPARE(m_boxes.size(), 2);
        QVERIFY2(m_boxes[1].text.contains(named) && m_boxes[1].text.contains(heldLock)
                     && m_boxes[1].text.endsWith(QStringLiteral("The project was not saved.")),
                 qPrintable(m_boxes[1].text));
        QVERIFY(GetProject()->GetProjectFileName().isEmpty());

        // Once the lock can be had, the same project saves.
        otherProgram.Release();
        m_fileAnswers << file;
        m_answers << QMessageBox::Yes;
        QVERIFY(route()->SaveProject());
        QCOMPARE(OvProjectFolder::HeaderProjectId(file), GetProject()->GetID());
    }

    void unsavedValuesGoOnlyUnderTheLock_data()
    {
        QTest::addColumn<bool>("lockFails");
        QTest::addColumn<bool>("refusedRecord");
        QTest::addColumn<bool>("removed");
        QTest::newRow("under the lock") << false << false << true;
        QTest::newRow("the lock cannot be made") << true << false << false;
        QTest::newRow("a refused record beside the project file") << false << true << false;
    }

    // Opening removes the values no save took only under the project's lock, never while a
    // record lies beside the project file, and only the project's own.
    void unsavedValuesGoOnlyUnderTheLock()
    {
        QFETCH(bool, lockFails);
        QFETCH(bool, refusedRecord);
        QFETCH(bool, removed);
        const QDir dir(path(QStringLiteral("unsaved/%1").arg(QTest::currentDataTag())));
        QVERIFY(dir.mkpath(dir.path()));
        const QString file = dir.filePath(QStringLiteral("site.orve"));
        QVERIFY(route()->NewProject(false));
        OvFolderObject* object = addFolder(QStringLiteral("Wells"));
        QVERIFY(object);
        m_fileAnswers << file;
        QVERIFY(route()->SaveProject());
        const qint64 id = GetProject()->GetID();
        const QString own = dir.filePath(OvProject::FilePrefix(id) + QStringLiteral("%1.tmp").arg(object->GetID()));
        QVERIFY(route()->UnloadProject());
        const QStringList others{dir.filePath(OvProject::FilePrefix(id + 1) + QStringLiteral("3.tmp")),
                                 dir.filePath(QStringLiteral("report.tmp")),
                                 dir.filePath(OvProject::FilePrefix(id) + QStringLiteral("notes.tmp"))};
        for (const QString& name : others + QStringList{own})
            QVERIFY(ovWriteFile(name, "values"));
        if (refusedRecord)
            QVERIFY(ovWriteFile(file + QStringLiteral(".commit"), "ORVE SAVE RECORD 2\nremove\tnotes.txt\nend\n"));
        if (lockFails)
            OvProjectLock::SetFaultHook([](const QString&) { return true; });
        const bool opened = route()->LoadProject(file);
        OvProjectLock::SetFaultHook(nullptr);
        QVERIFY(opened);
        QCOMPARE(!QFile::exists(own), removed);
        for (const QString& name : others)
            QVERIFY2(QFile::exists(name), qPrintable(name));
    }

    void firstSaveFailureLeavesNoFile()
    {
        QVERIFY(route()->NewProject(false));
        m_windows.reset();
        m_fileAnswers << path(QStringLiteral("never.orve"));
        QVERIFY(!route()->SaveProject());
        QVERIFY(!QFile::exists(path(QStringLiteral("never.orve"))));
    }

    void fileNameChecks()
    {
        QVERIFY(route()->NewProject(false));
        m_fileAnswers << path(QStringLiteral("upper.ORVE"));
        QVERIFY(route()->SaveProject());
        QCOMPARE(GetProject()->GetProjectFileName(), path(QStringLiteral("upper.ORVE")));

        // An existing file is replaced only when the user agrees; Cancel writes nothing.
        QVERIFY(route()->NewProject(false));
        QVERIFY(ovWriteFile(path(QStringLiteral("exists.orve")), "old"));
        m_fileAnswers << path(QStringLiteral("exists"));
        m_answers << QMessageBox::Cancel;
        QVERIFY(!route()->SaveProject());
        QCOMPARE(m_boxes.last().title, QStringLiteral("Warning!"));
        QCOMPARE(m_boxes.last().text,
                 QStringLiteral("[%1] already exists. Do you want replace it?").arg(path(QStringLiteral("exists.orve"))));
        QCOMPARE(ovReadFile(path(QStringLiteral("exists.orve"))), QByteArray("old"));
        QVERIFY(GetProject()->GetProjectFileName().isEmpty());
        m_fileAnswers << path(QStringLiteral("exists.orve"));
        m_answers << QMessageBox::Yes;
        QVERIFY(route()->SaveProject());
        QVERIFY(ovReadFile(path(QStringLiteral("exists.orve"))).size() > 3);
    }

    void loadMissingFile()
    {
        const QString gone = path(QStringLiteral("gone.orve"));
        route()->UpdateRecentProject(gone, false);
        QVERIFY(!route()->LoadProject(gone));
        QVERIFY(!GetProject());
        QVERIFY(!OrveMessageRoute::GetRecentProjects().contains(gone));
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].title, QStringLiteral("Error"));
        QCOMPARE(m_boxes[0].text, QStringLiteral("Can not open the project!\n") + gone);
    }

    void loadDamaged_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("project file header") << QString() << QByteArray("not a project file at all");
        QTest::newRow("project file empty") << QString() << QByteArray();
        QTest::newRow("data tree") << "_datatree.ovwd" << OvBytes().u16(1).u16(1).u64(Q_UINT64_C(1) << 61).bytes;
        QTest::newRow("windows tree") << "_wintree.ovwt" << QByteArray("\x01\x00", 2);
        QTest::newRow("window records") << "_winmdi.ovmdi" << OvBytes().obj(QString(), 0).u16(1).u64(5).bytes;
        QTest::newRow("view infos") << "_vimgr.ovvim" << QByteArray();
        QTest::newRow("node attributes") << "_nodeattr.ovnod" << OvBytes().obj(QString(), 0).u16(1).u64(2).bytes;
    }

    void loadDamaged()
    {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, bytes);
        QVERIFY(route()->NewProject(false));
        m_data->AddItem(nullptr, QStringLiteral("item"), 0);
        const QString file = path(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".orve"));
        m_fileAnswers << file;
        QVERIFY(route()->SaveProject());
        const QString target =
            suffix.isEmpty() ? file : m_dir.path() + QStringLiteral("/ov%1").arg(GetProject()->GetID()) + suffix;
        QVERIFY(route()->UnloadProject());
        QVERIFY(ovWriteFile(target, bytes));
        m_boxes.clear();

        QVERIFY(!route()->LoadProject(file));
        QVERIFY(!GetProject());
        QVERIFY(!modified());
        QCOMPARE(m_data->topLevelItemCount(), 0);
        QCOMPARE(m_windows->topLevelItemCount(), 0);
        // One error naming the damaged file; no question about saving half a project.
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].text, QStringLiteral("Error reading %1").arg(target));
        QVERIFY(OrveMessageRoute::GetRecentProjects().contains(file));
    }
};

int main(int argc, char** argv)
{
    OvUiTestApplication app(argc, argv);
    app.SetRoute(new AppTestRoute);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == QLatin1String("--other-program"))
        return runAsOtherProgram(arguments.mid(2));
    TestProject test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_project.moc"
