/*
 * Drives the application's main window the way a user would, through menus, mouse clicks, dialogs
 * and slots, then checks what the window, the open project and the files on disk show. A fresh
 * window and a fresh prompt recorder surround each test. The recorder carries data both ways: a
 * test puts answers, file names, a menu choice or a dialog action into it before the triggering
 * call, and afterwards reads back the message boxes and menus that came up. The temporary folder
 * is shared by all tests, so they use different file names or empty it first.
 */
#include "OvAppTestSupport.h"

#include "OrveMainWindow.h"
#include "OvColorDockWidget.h"
#include "OvDataLoadThread.h"
#include "OvDataMsgRoute.h"
#include "OvDataObjectsManager.h"
#include "OvDataTreeView.h"
#include "OvEventsLog.h"
#include "OvEventsLogManager.h"
#include "OvFolderObject.h"
#include "OvMdiArea.h"
#include "OvPanelDataObjects.h"
#include "OvPanelEventsLog.h"
#include "OvPanelThreadsView.h"
#include "OvPanelWindows.h"
#include "OvProject.h"
#include "OvProjectActions.h"
#include "OvProjectFolderSelector.h"
#include "OvStartPage.h"
#include "OvStatusWidget.h"
#include "OvSurface.h"
#include "OvTDataMatrix2D.h"
#include "OvThreadsManager.h"
#include "OvToolBarBase.h"
#include "OvTreeViewItem.h"
#include "OvWindowsTreeNode.h"
#include "OvWindowsTreeView.h"
#include "OvWindowsTreeViewItem.h"
#include "../runtime/OvFileSizeLimit.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTextDocument>
#include <QtTest>

#include <cerrno>

namespace {

// Reports progress until it is asked to stop.
class SpinThread : public OvDataLoadThread
{
protected:
    // The stop request is polled about every 5 ms, so a cancel ends the run within one turn of the
    // loop. The progress value is constant, which lets a test wait for exactly 40 without caring
    // how many signals have arrived.
    void run() override
    {
        // Set before the first progress signal, because the test reads the name as soon as it has
        // seen the progress.
        SetThreadName(QStringLiteral("spin"));
        while (!isInterruptionRequested()) {
            emit sigProcessPercent(40, QStringLiteral("working"));
            msleep(5);
        }
    }
};

// A task that makes one folder: at once, or (spin) once it is asked to stop, as a run that
// finishes its work after the request would.
class FolderMakerThread : public OvDataLoadThread
{
public:
    // eRacing hands its folder over past the stop check, as a race would; eDropping, asked to
    // stop, drops the folder it made, as a cancelled gridding drops its unfinished surface;
    // eQueued hands it over at once.
    enum Mode { eRacing, eDropping, eQueued };
    // The name is given here and not in run(), so it is known before the thread starts. The
    // message about a cancelled task quotes it as [maker].
    explicit FolderMakerThread(Mode mode) : m_mode(mode) { SetThreadName(QStringLiteral("maker")); }

    // Set once the next project is open: a stopped run makes its folder only then.
    std::atomic<bool> nextProjectOpen{false};

protected:
    // Makes one folder on the worker thread; the mode decides when it is made and who ends up
    // owning it.
    void run() override
    {
        // eQueued falls straight through. The other modes need both the stop request and the flag:
        // a stop request alone would let the folder appear while the old project is still closing,
        // and the test would not show what happens to a result that arrives in the next project.
        while (m_mode != eQueued && !(isInterruptionRequested() && nextProjectOpen))
            msleep(2);
        // The unique_ptr owns the folder until a branch below releases it. In eDropping no branch
        // does, so the folder is destroyed when run() returns.
        auto folder = std::make_unique<OvFolderObject>();
        folder->SetID(OvObject::CreateUniqueID());
        folder->SetName(QStringLiteral("made"));
        // release() gives up ownership at the moment of the hand-over, so this thread must not
        // touch the folder afterwards.
        if (m_mode == eRacing)
            emit sigCreatedObject(folder.release());
        else if (m_mode == eQueued)
            HandOverCreatedObject(folder.release());
    }

private:
    // Written once in the constructor and only read in run(), so it needs no atomic, unlike
    // nextProjectOpen, which changes while the thread runs.
    Mode m_mode;
};

// Finds a direct submenu by its exact text, ampersand included: "&Layout" matches where "Layout"
// does not. Entries without a menu of their own are passed over even if the text fits, and the
// result is null when nothing matches.
QMenu* subMenu(QMenu* menu, const QString& title)
{
    for (QAction* action : menu->actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

} // namespace

// QtTest runs the private slots as tests, with init() and cleanup() around each run and around
// each data row. A slot whose name ends in _data fills the table for the test of the same name.
// Helpers therefore have to stay above the slots section, or they would be run as tests too.
class TestMainWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Rebuilt for each test, so hidden docks, corners or tree contents left by one test do not
    // reach the next.
    std::unique_ptr<OrveMainWindow> m_main;
    // Made before the window and dropped after it, so prompts raised while the window is built or
    // torn down still meet a recorder.
    std::unique_ptr<OvPromptRecorder> m_prompts;

    OvDataTreeView* dataTree() const
    {
        return ovDataTree(*m_main);
    }
    // The cast is unchecked: it relies on the "Windows" dock holding an OvPanelWindows. The tree
    // belongs to the current window, so the pointer is no longer valid after cleanup().
    OvWindowsTreeView* windowsTree() const
    {
        return static_cast<OvPanelWindows*>(m_main->GetDock(QStringLiteral("Windows"))->widget())->GetTreeView();
    }
    // Walks a path of menu titles split at '/': "&View/&Dock Widgets/Bottom right corner" takes
    // the first part from the menu bar and the other two from nested menus. The result is null if
    // any part is not found, and a title that itself contains a slash can not be reached.
    QMenu* menuOf(const QString& path) const
    {
        const QStringList parts = path.split(QLatin1Char('/'));
        QMenu* menu = nullptr;
        for (QAction* action : m_main->menuBar()->actions()) {
            if (action->text() == parts[0])
                menu = action->menu();
        }
        // The check of menu in the condition ends the walk at the first missing part; subMenu()
        // would dereference a null pointer otherwise.
        for (int i = 1; menu && i < parts.size(); ++i)
            menu = subMenu(menu, parts[i]);
        return menu;
    }
    // A folder through the data tree's menu on its empty area; its id.
    qint64 newFolderThroughMenu()
    {
        // Has to be set before the click, since the context menu is answered while the click is
        // being handled.
        m_prompts->menuChoice = QStringLiteral("New Folder");
        // Aims 5 pixels in from the left and 3 above the lower edge: in a viewport 200 high that
        // is y = 197. This is empty area only as long as the rows do not fill the view, which
        // holds for the few items these tests create.
        QTest::mouseClick(dataTree()->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, dataTree()->viewport()->height() - 3));
        // Cleared so that a later right click only records its menu and does not create another
        // folder.
        m_prompts->menuChoice.clear();
        const int count = dataTree()->topLevelItemCount();
        // Takes the last top-level item as the new folder, so it relies on new items being
        // appended. An empty tree gives 0.
        return count ? static_cast<OvTreeViewItem*>(dataTree()->topLevelItem(count - 1))->GetDataObjID() : 0;
    }
    // The files in the test folder, with their bytes.
    QMap<QString, QByteArray> folderFiles() const
    {
        QMap<QString, QByteArray> files;
        // QDir::Files leaves directories out. This matters where a test puts a directory in the
        // place of an object file: it does not show up in the snapshot.
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files))
            files.insert(name, ovReadFile(m_dir.filePath(name)));
        return files;
    }
    // Fills the New Project dialog and presses OK.
    void answerNewProject(const QString& name)
    {
        // Only stored here; it runs later, while the dialog is open. The name is therefore
        // captured by value, and this must be called before the action that opens the dialog. The
        // action stays in place for later dialogs until it is replaced.
        m_prompts->dialogAction = [this, name](QDialog* dialog) {
            auto* selector = qobject_cast<OvProjectFolderSelector*>(dialog);
            // A dialog of another kind is rejected, so an unexpected one ends quickly instead of
            // blocking the test.
            if (!selector)
                return int(QDialog::Rejected);
            selector->GetNameEdit()->setText(name);
            selector->GetFolderEdit()->setText(m_dir.path());
            // Presses the real button, so the dialog's own checks of name and folder run. The
            // value returned is what the dialog decided, not an assumed acceptance.
            QTest::mouseClick(selector->GetOkButton(), Qt::LeftButton);
            return selector->result();
        };
    }

private slots:
    // The recorder comes first, so that it is in place by the time the window is built and shown.
    void init()
    {
        m_prompts = std::make_unique<OvPromptRecorder>();
        m_main = ovShownMainWindow();
        QVERIFY(m_main);
    }

    // QtTest also calls this after a failed test, so it must cope with a project left open or
    // modified at any point.
    void cleanup()
    {
        // Without this, a project that a test left modified would raise the question about saving
        // during the unload.
        ovAppRoute()->SetModifiedFlag(false);
        QVERIFY(ovAppRoute()->UnloadProject());
        m_main.reset();
        m_prompts.reset();
    }

    void identity()
    {
        QCOMPARE(m_main->objectName(), QStringLiteral("OrveMainWindow"));
        QCOMPARE(m_main->windowTitle(), OrveMessageRoute::ApplicationName());
        QVERIFY(!m_main->windowIcon().isNull());
        // The global accessor has to follow the window built for this test; a pointer kept from an
        // earlier test's window would fail here.
        QCOMPARE(GetMainWindow(), m_main.get());
        QCOMPARE(m_main->statusBar()->currentMessage(), QStringLiteral("Ready"));
        // isHidden() reports the widget's own state, whether or not its parents are on screen, so
        // a bar that is merely covered or not yet shown would not pass.
        QVERIFY(m_main->GetProgressBar()->isHidden());
        QCOMPARE(m_main->GetProgressBar()->minimumWidth(), 100);
        QCOMPARE(m_main->GetProgressBar()->maximumWidth(), 200);
        QVERIFY(m_main->GetStatusWidget()->isHidden());
        QCOMPARE(m_main->GetStatusWidget()->minimumWidth(), 500);
    }

    void menus_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("entries");
        // The empty path stands for the menu bar itself. In the expected lists below, an empty
        // string marks a separator.
        QTest::newRow("bar") << "" << QStringList{"&File", "&View", "&Window", "&Help"};
        QTest::newRow("File") << "&File"
                              << QStringList{"&New Project...", "&Load Project...", "&Unload Project...", "&Save Project",
                                             "", "Recent Projects", "", "&Exit"};
        QTest::newRow("View") << "&View"
                              << QStringList{"&Layout", "&Dock Options", "&Start Page", "", "&Dock Widgets", "Data",
                                             "Task", "Windows", "Threads", "Events Log", "", "&File ToolBar"};
        QTest::newRow("Layout") << "&View/&Layout"
                                << QStringList{"Save layout...", "Load layout...", "Switch layout direction"};
        QTest::newRow("Dock Options") << "&View/&Dock Options"
                                      << QStringList{"Animated docks", "Allow nested docks", "Allow tabbed docks",
                                                     "Force tabbed docks", "Vertical tabs"};
        QTest::newRow("Dock Widgets") << "&View/&Dock Widgets"
                                      << QStringList{"Data", "Task", "Windows", "Threads", "Events Log", "",
                                                     "Top left corner", "Top right corner", "Bottom left corner",
                                                     "Bottom right corner"};
        QTest::newRow("corner") << "&View/&Dock Widgets/Bottom right corner"
                                << QStringList{"Bottom dock area", "Right dock area"};
        // Without an open project this menu has no entries; newSaveUnloadLoadCycle() sees it
        // filled and emptied again.
        QTest::newRow("Window") << "&Window" << QStringList{};
        QTest::newRow("Help") << "&Help" << QStringList{"&Help Content", "", "&About"};
    }

    void menus()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, entries);
        // There is no QMenu for the bar row, so its actions are compared directly and the rest of
        // the test is skipped.
        if (menu.isEmpty()) {
            QCOMPARE(ovActionTexts(m_main->menuBar()->actions()), entries);
            return;
        }
        QMenu* found = menuOf(menu);
        QVERIFY(found);
        QStringList texts = ovActionTexts(found->actions());
        // A dock's toggle shows its title without the modified marker.
        for (QString& text : texts)
            text = text.remove(QStringLiteral("[*]")).trimmed();
        // Whole lists are compared, so an entry that is added, dropped or moved fails the row, a
        // misplaced separator included.
        QCOMPARE(texts, entries);
        for (QAction* action : found->actions())
            QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->text()));
    }

    void docks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("area");
        // The two bottom docks start hidden. Other tests rely on this when they check that a new
        // thread or a log entry brings its dock up.
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("icon");
        QTest::newRow("Data") << "Data" << int(Qt::LeftDockWidgetArea) << false << false;
        QTest::newRow("Task") << "Task" << int(Qt::LeftDockWidgetArea) << false << true;
        QTest::newRow("Windows") << "Windows" << int(Qt::LeftDockWidgetArea) << false << false;
        QTest::newRow("Threads") << "Threads" << int(Qt::BottomDockWidgetArea) << true << true;
        QTest::newRow("Events Log") << "Events Log" << int(Qt::BottomDockWidgetArea) << true << false;
    }

    void docks()
    {
        QFETCH(QString, name);
        QFETCH(int, area);
        QFETCH(bool, hidden);
        QFETCH(bool, icon);
        OvColorDockWidget* dock = m_main->GetDock(name);
        QVERIFY(dock);
        QCOMPARE(int(m_main->dockWidgetArea(dock)), area);
        QCOMPARE(dock->isHidden(), hidden);
        // Qt sets this attribute only when an icon was given to the widget itself. Without one,
        // windowIcon() falls back to a parent's or the application's icon, which is why the next
        // check holds for each dock while this one differs from row to row.
        QCOMPARE(dock->testAttribute(Qt::WA_SetWindowIcon), icon);
        QVERIFY(!dock->windowIcon().isNull());
        // Tree panels start disabled until a project is open.
        if (name == QLatin1String("Data"))
            QVERIFY(!dataTree()->isEnabled());
    }

    void taskIsInFrontOfWindows()
    {
        OvColorDockWidget* task = m_main->GetDock(QStringLiteral("Task"));
        OvColorDockWidget* windows = m_main->GetDock(QStringLiteral("Windows"));
        // The list names the docks that share a tab group with Task, without Task itself, so
        // Windows has to be its sole partner.
        QCOMPARE(m_main->tabifiedDockWidgets(task), QList<QDockWidget*>{windows});
        QTabBar* tabs = nullptr;
        // QMainWindow creates the tab bars of docked widgets itself and offers no accessor, so the
        // right one is recognised by its content: two tabs, the first being Windows. Only the
        // start of the text is compared, because a dock title may carry the modified marker.
        for (QTabBar* bar : m_main->findChildren<QTabBar*>()) {
            if (bar->count() == 2 && bar->tabText(0).startsWith(QStringLiteral("Windows")))
                tabs = bar;
        }
        QVERIFY(tabs);
        // Windows is tab 0, so Task has to be the current tab at index 1.
        QVERIFY(tabs->tabText(tabs->currentIndex()).startsWith(QStringLiteral("Task")));
        QVERIFY(!m_main->GetDock(QStringLiteral("Data"))->isHidden());
    }

    void toolBar()
    {
        QCOMPARE(m_main->GetToolBars().size(), std::size_t(1));
        OvToolBarBase* bar = m_main->GetToolBars()[0];
        QCOMPARE(bar->objectName(), QStringLiteral("&File ToolBar"));
        QCOMPARE(ovActionTexts(bar->actions()), (QStringList{"&New Project...", "&Load Project...", "&Unload Project...",
                                                             "&Save Project", "", "&Start &Page"}));
        // A separator has no icon and is let through; each real button must have one.
        for (QAction* action : bar->actions())
            QVERIFY2(action->isSeparator() || !action->icon().isNull(), qPrintable(action->text()));
    }

    void startPage()
    {
        auto* views = dynamic_cast<OrveViewsManager*>(GetViewsManager());
        OvStartPage* page = views->GetStartPage();
        QVERIFY(page);
        QCOMPARE(page->windowTitle(), QStringLiteral("Start Page"));
        QVERIFY(m_main->GetMdiArea()->subWindowList().contains(page));
        QVERIFY(page->isMaximized());
        // No default address: nothing is fetched.
        QCOMPARE(page->GetAddressBox()->count(), 0);
        // The slot is a toggle: the first call hides the visible page, the second shows it again.
        QVERIFY(views->SlotSwitchStartPage());
        QVERIFY(page->isHidden());
        QVERIFY(views->SlotSwitchStartPage());
        QVERIFY(page->isVisible());
        // The same pointer after both calls proves that the page was only hidden, not destroyed
        // and built anew.
        QCOMPARE(views->GetStartPage(), page);
    }

    // The page only asks; the route it was handed to runs the commands and refills its list.
    void startPageCommands()
    {
        auto* views = dynamic_cast<OrveViewsManager*>(GetViewsManager());
        OvStartPage* page = views->GetStartPage();
        // The dialog action must be in place before the signal is emitted, because the slot runs
        // to its end inside the emit. For the same reason the project can be checked on the very
        // next line.
        answerNewProject(QStringLiteral("fromstart"));
        emit page->NewProjectRequested();
        QVERIFY(GetProject());
        QVERIFY(m_main->windowTitle().endsWith(QStringLiteral(" - fromstart")));
        QVERIFY(m_main->_slotSaveProject());
        const QString file = m_dir.filePath(QStringLiteral("fromstart.orve"));
        // Saving puts the project at the top of the list, shown by its bare name without folder or
        // extension.
        QCOMPARE(page->GetRecentList()->item(0)->text(), QStringLiteral("fromstart"));
        QVERIFY(m_main->_slotUnloadProject());
        QVERIFY(!GetProject());

        // The signal carries the path, so this route gets by without a file name in the recorder;
        // OpenProjectRequested below does not and needs one.
        emit page->ProjectRequested(file);
        QVERIFY(GetProject());
        QCOMPARE(GetProject()->GetProjectFileName(), file);

        QVERIFY(m_main->_slotUnloadProject());
        // Answers the file dialog that the next request opens.
        m_prompts->files << file;
        emit page->OpenProjectRequested();
        QVERIFY(GetProject());
        QCOMPARE(GetProject()->GetProjectFileName(), file);
    }

    // The ids follow a pattern: id / 2 picks the corner in the order top left, top right, bottom
    // left, bottom right; an even id gives the corner to the top or bottom area and an odd one to
    // the side. So id 5 is corner 2, bottom left, given to the left area.
    void corners_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("corner");
        QTest::addColumn<int>("area");
        QTest::newRow("top left, top") << 0 << int(Qt::TopLeftCorner) << int(Qt::TopDockWidgetArea);
        QTest::newRow("top left, left") << 1 << int(Qt::TopLeftCorner) << int(Qt::LeftDockWidgetArea);
        QTest::newRow("top right, top") << 2 << int(Qt::TopRightCorner) << int(Qt::TopDockWidgetArea);
        QTest::newRow("top right, right") << 3 << int(Qt::TopRightCorner) << int(Qt::RightDockWidgetArea);
        QTest::newRow("bottom left, bottom") << 4 << int(Qt::BottomLeftCorner) << int(Qt::BottomDockWidgetArea);
        QTest::newRow("bottom left, left") << 5 << int(Qt::BottomLeftCorner) << int(Qt::LeftDockWidgetArea);
        QTest::newRow("bottom right, bottom") << 6 << int(Qt::BottomRightCorner) << int(Qt::BottomDockWidgetArea);
        QTest::newRow("bottom right, right") << 7 << int(Qt::BottomRightCorner) << int(Qt::RightDockWidgetArea);
    }

    void corners()
    {
        QFETCH(int, id);
        QFETCH(int, corner);
        QFETCH(int, area);
        m_main->setCorner(id);
        QCOMPARE(int(m_main->corner(Qt::Corner(corner))), area);
        // An id past the menu's entries changes nothing.
        m_main->setCorner(8);
        // Together with 8 above, this probes both sides of the valid range 0 to 7.
        m_main->setCorner(-1);
        QCOMPARE(int(m_main->corner(Qt::Corner(corner))), area);
    }

    void fileMenuMatchesToolBar()
    {
        // These four lead both the File menu and the toolbar in the same order, so one index
        // addresses the matching pair in the loop below.
        const QStringList project{"&New Project...", "&Load Project...", "&Unload Project...", "&Save Project"};
        QMenu* file = menuOf(QStringLiteral("&File"));
        QVERIFY(file);
        QCOMPARE(ovActionTexts(file->actions()).mid(0, 4), project);
        for (int i = 0; i < 4; ++i) {
            QAction* menuEntry = file->actions()[i];
            QAction* button = m_main->GetToolBars()[0]->actions()[i];
            QVERIFY(!menuEntry->icon().isNull());
            // QIcon has no equality operator, so both icons are drawn at size 16 and their pixels
            // compared.
            QCOMPARE(menuEntry->icon().pixmap(16).toImage(), button->icon().pixmap(16).toImage());
        }
    }

    void statusBarKinds()
    {
        m_main->UpdateStatusBar(OvMainWindow::eProgressValue, 40);
        QVERIFY(m_main->GetProgressBar()->isVisible());
        QCOMPARE(m_main->GetProgressBar()->value(), 40);
        // The value is not used for hiding, so an empty QVariant will do.
        m_main->UpdateStatusBar(OvMainWindow::eHideProgress, QVariant());
        QVERIFY(!m_main->GetProgressBar()->isVisible());
        m_main->UpdateStatusBar(OvMainWindow::eStatusTexts, QStringList{"a", "b", "c", "d"});
        QVERIFY(m_main->GetStatusWidget()->isVisible());
        // The widget has three fields. A list of four is not cut down to fit but leaves all three
        // blank, while the shorter list below is filled up with an empty text.
        QCOMPARE(m_main->GetStatusWidget()->GetTexts(), (QStringList{"", "", ""}));
        m_main->UpdateStatusBar(OvMainWindow::eStatusTexts, QStringList{"Surface", "10, 20"});
        QCOMPARE(m_main->GetStatusWidget()->GetTexts(), (QStringList{"Surface", "10, 20", ""}));
    }

    // Takes one project through its whole life: create, fill, save, unload, reopen from the recent
    // list, and then try to replace it. The steps build on each other, so their order matters.
    void newSaveUnloadLoadCycle()
    {
        answerNewProject(QStringLiteral("cycle"));
        QVERIFY(m_main->_slotNewProject());
        QVERIFY(m_main->windowTitle().endsWith(QStringLiteral(" - cycle")));
        QVERIFY(dataTree()->isEnabled());
        // value(0) yields an empty string for an empty list, so a missing entry shows up as a
        // failed comparison and not as a crash.
        QCOMPARE(ovActionTexts(m_main->GetWindowMenu()->actions()).value(0), QStringLiteral("New 3&D Window"));

        // The windows tree holds exactly the four folders, without check boxes.
        QStringList folders;
        for (int i = 0; i < windowsTree()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* folder = windowsTree()->topLevelItem(i);
            folders << folder->text(0);
            // An item without any check state returns an invalid variant; an unchecked box would
            // still return a valid one.
            QVERIFY(!folder->data(0, Qt::CheckStateRole).isValid());
        }
        QCOMPARE(folders, (QStringList{"3D Windows", "Section Windows", "Face Windows", "Plot Windows"}));

        // A folder through the data tree's menu on its empty area, a window through the Window menu.
        m_prompts->menuChoice = QStringLiteral("New Folder");
        QTest::mouseClick(dataTree()->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, dataTree()->viewport()->height() - 3));
        // The plug-ins beside the program add their load entries, in the order they load.
        QCOMPARE(m_prompts->menus,
                 (QList<QStringList>{{"New Folder", "Load Scattered as Polyline", "Load Magnetic Data", "Load Electric Section",
                                      "Load Scattered Point", "Load Scattered Attribute Point", "Load Surface"}}));
        QCOMPARE(dataTree()->topLevelItemCount(), 1);
        // Kept to prove after the reload that the object came back under the same id.
        const qint64 folderId = static_cast<OvTreeViewItem*>(dataTree()->topLevelItem(0))->GetDataObjID();
        // The first entry is the one for a new 3D window, as compared above.
        m_main->GetWindowMenu()->actions().value(0)->trigger();
        OvWindowsTreeViewItem* folder3d = windowsTree()->GetWindowFolderItem(1);
        QCOMPARE(folder3d->childCount(), 1);
        QCOMPARE(folder3d->child(0)->text(0), QStringLiteral("3D Window1"));
        // A check mark in this tree stands for an open window.
        QCOMPARE(folder3d->child(0)->checkState(0), Qt::Checked);

        QVERIFY(m_main->_slotSaveProject());
        const QString file = m_dir.filePath(QStringLiteral("cycle.orve"));
        QVERIFY(QFile::exists(file));
        QCOMPARE(ovActionTexts(m_main->GetRecentMenu()->actions()).value(0), file);
        auto* views = dynamic_cast<OrveViewsManager*>(GetViewsManager());
        QCOMPARE(views->GetStartPage()->GetRecentList()->item(0)->text(), QStringLiteral("cycle"));

        QVERIFY(m_main->_slotUnloadProject());
        QVERIFY(!GetProject());
        QCOMPARE(dataTree()->topLevelItemCount(), 0);
        QCOMPARE(windowsTree()->topLevelItemCount(), 0);
        QVERIFY(!dataTree()->isEnabled());
        // The entries for new windows must go with the project, as there is nothing left to add a
        // window to.
        QVERIFY(m_main->GetWindowMenu()->actions().isEmpty());

        // Reopens by the recent entry alone; no file name is given to the recorder.
        m_main->GetRecentMenu()->actions().value(0)->trigger();
        QVERIFY(GetProject());
        QCOMPARE(GetProject()->GetProjectFileName(), file);
        QCOMPARE(dataTree()->topLevelItemCount(), 1);
        QCOMPARE(dataTree()->topLevelItem(0)->text(0), QStringLiteral("New Folder"));
        QCOMPARE(dataTree()->topLevelItem(0)->text(1), QStringLiteral("OvFolderObject"));
        QVERIFY(!ovAppRoute()->IsModified());
        QVERIFY(GetProject()->FindDataObj(folderId));
        folder3d = windowsTree()->GetWindowFolderItem(1);
        QCOMPARE(folder3d->childCount(), 1);
        // The window returns as a record in the tree but is not opened, hence the empty check box,
        // where it was checked before the save.
        QCOMPARE(folder3d->child(0)->checkState(0), Qt::Unchecked);
        QVERIFY(m_prompts->boxes.isEmpty());

        // The data tree's menus: a folder, and the empty area.
        m_prompts->menus.clear();
        // The choice "New Folder" is still set from the click above; left in place, the next right
        // click would add a second folder.
        m_prompts->menuChoice.clear();
        QTest::mouseClick(dataTree()->viewport(), Qt::RightButton, Qt::NoModifier,
                          dataTree()->visualItemRect(dataTree()->topLevelItem(0)).center());
        QCOMPARE(m_prompts->menus.value(0),
                 (QStringList{"New Folder", "Load Scattered as Polyline", "Load Magnetic Data", "Load Electric Section",
                              "Load Scattered Point", "Load Scattered Attribute Point", "Load Surface", "",
                              "&Delete", "", "Properties..."}));

        // Reading objects back changed nothing, so the project closes without asking;
        // a new project in the same place asks before the first save would replace the file.
        QVERIFY(!ovAppRoute()->IsModified());
        m_prompts->boxes.clear();
        m_prompts->answers = {QMessageBox::Cancel};
        // The dialog action set at the start still answers with the same name and folder, whose
        // file now exists, so the question about replacing it comes up.
        QVERIFY(!m_main->_slotNewProject());
        QCOMPARE(m_prompts->boxes.size(), 1);
        // A box is recorded as its title, a '|' and its text. Only the start is compared, up to
        // the path of the file in question.
        QVERIFY2(m_prompts->boxes.value(0).startsWith(QStringLiteral("Warning!|[") + file), qPrintable(m_prompts->boxes.join(";")));
        // The old project was closed before the question was asked, so Cancel leaves no project
        // open at all.
        QVERIFY(!GetProject());
    }

    void closeKeepsAModifiedProjectOnCancel()
    {
        QVERIFY(ovAppRoute()->NewProject(false));
        ovAppRoute()->SetModifiedFlag(true);
        // Cancel stops the close and keeps project and changes. No, given to the second attempt
        // below, gives up the changes and lets the project go.
        m_prompts->answers = {QMessageBox::Cancel};
        m_main->close();
        QVERIFY(GetProject());
        QCOMPARE(m_prompts->boxes, QStringList{"OvExplorer2009.12|Do you want to save the changes?"});
        m_prompts->answers = {QMessageBox::No};
        m_main->close();
        QVERIFY(!GetProject());
        // The close that ends the project leaves the window itself on screen.
        QVERIFY(m_main->isVisible());
    }

    void layoutRoundTrip()
    {
        const QString file = m_dir.filePath(QStringLiteral("layout.bin"));
        m_prompts->files = QStringList{file};
        m_main->_slotSaveLayout();
        const QByteArray bytes = ovReadFile(file);
        QVERIFY(bytes.size() > 1);
        // The file starts with one byte holding the length of the geometry block, then that block,
        // then the window state up to the end. With a first byte of 66, the geometry is bytes 1 to
        // 66 and the state starts at 67. The cast to quint8 keeps lengths above 127 from turning
        // negative.
        const int geometry = quint8(bytes[0]);
        QCOMPARE(QByteArray(bytes.mid(1, geometry)), m_main->saveGeometry());
        QCOMPARE(QByteArray(bytes.mid(1 + geometry)), m_main->saveState(0));

        // Both docks are put into the opposite of their saved state, so the checks below can only
        // pass if loading really restores it.
        m_main->GetDock(QStringLiteral("Data"))->hide();
        m_main->GetDock(QStringLiteral("Events Log"))->show();
        QVERIFY(m_main->LoadLayout(file));
        QVERIFY(!m_main->GetDock(QStringLiteral("Data"))->isHidden());
        QVERIFY(m_main->GetDock(QStringLiteral("Events Log"))->isHidden());
        QVERIFY(m_prompts->boxes.isEmpty());
    }

    // A layout the disk cannot hold whole is refused with the system's reason, and the layout
    // saved before stays byte for byte.
    void cutShortLayoutKeepsTheEarlierFile()
    {
        const QString file = m_dir.filePath(QStringLiteral("kept layout.bin"));
        QVERIFY(m_main->SaveLayout(file));
        const QByteArray before = ovReadFile(file);
        // Makes sure that half the size is a sensible limit, well above zero, so that the save
        // below breaks off in the middle of the data.
        QVERIFY(before.size() > 64);
        bool saved = true;
        {
            // With a layout of 1000 bytes the limit is 500, so the second save can not be written
            // whole. The braces confine the limit to this one save, and the result is checked
            // after they close.
            const FileSizeLimit limit{rlim_t(before.size() / 2)};
            saved = m_main->SaveLayout(file);
        }
        QVERIFY(!saved);
        // EFBIG is the system's error for writing past the file size limit; its text has to reach
        // the user on the second line of the box.
        QCOMPARE(m_prompts->boxes,
                 QStringList{QStringLiteral("Error|Error writing to %1\n%2").arg(file, qt_error_string(EFBIG))});
        m_prompts->clear();
        QCOMPARE(ovReadFile(file), before);
    }

    void damagedLayouts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Announces 16 bytes of geometry and then ends.
        QTest::newRow("one byte") << QByteArray(1, '\x10');
        // Announces 255 bytes where 3 follow. The literal is split because a hex escape swallows
        // all hex digits after it, and "abc" would become part of the number. The explicit length
        // 4 states the size of the data.
        QTest::newRow("count beyond the file") << QByteArray("\xff" "abc", 4);
        // The geometry is complete with its 3 bytes, but nothing is left for the window state.
        QTest::newRow("no state") << QByteArray("\x03" "abc", 4);
        QTest::newRow("empty") << QByteArray();
    }

    void damagedLayouts()
    {
        QFETCH(QByteArray, bytes);
        const QString file = m_dir.filePath(QStringLiteral("damaged.bin"));
        QVERIFY(ovWriteFile(file, bytes));
        QVERIFY(!m_main->LoadLayout(file));
        QCOMPARE(m_prompts->boxes, QStringList{QStringLiteral("Error|Error reading %1").arg(file)});
        m_prompts->clear();
        // A file that can not be opened gets a message of its own, followed by a reason on the
        // next line. The reason depends on the system, so only the start is compared.
        const QString missing = m_dir.filePath(QStringLiteral("no/such/layout"));
        QVERIFY(!m_main->LoadLayout(missing));
        QVERIFY(m_prompts->boxes.value(0).startsWith(QStringLiteral("Error|Failed to open %1\n").arg(missing)));
    }

    void eventsLogKeepsAtMost500Rows()
    {
        QVERIFY(ovAppRoute()->NewProject(false));
        OvPanelEventsLog* panel = m_main->GetEventsLogPanel();
        QTableWidget* table = panel->GetTable();
        QCOMPARE(table->rowCount(), 0);
        // A QPointer turns null when its object is deleted, which lets the test see that a dropped
        // row frees its entry too.
        QPointer<const OvEventsLog> first;
        bool seen = false;
        QObject::connect(GetEventsLogManager(), &OvEventsLogManager::SigEventsLog, panel,
                         [&first, &seen](const OvEventsLog* entry) {
                             // A separate flag is needed because first becomes null again once the
                             // entry is deleted; testing first itself would then catch a later
                             // entry in its place.
                             if (!seen)
                                 first = entry;
                             seen = true;
                         });
        // Fills the table exactly to its limit, so nothing may be dropped yet; the next entry is
        // the first to push one out.
        for (int i = 1; i <= 500; ++i)
            OutputEventsLog(OvEventsLog::eWarning, QStringLiteral("entry %1").arg(i));
        QCOMPARE(table->rowCount(), 500);
        QVERIFY(first);
        QVERIFY(!m_main->GetDock(QStringLiteral("Events Log"))->isHidden());
        OutputEventsLog(OvEventsLog::eWarning, QStringLiteral("entry 501"));
        QCOMPARE(table->rowCount(), 500);
        QVERIFY2(first.isNull(), qPrintable(first ? first->GetEventsDetail() : QString()));
        // The oldest row went and the others moved up: row 0 now holds entry 2 and row 499 holds
        // entry 501.
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("entry 2"));
        QCOMPARE(table->item(499, 2)->text(), QStringLiteral("entry 501"));
        QCOMPARE(table->item(499, 1)->text(), QStringLiteral("Warning"));
        // A long line is read whole in its cell's tooltip, which wraps it (rich text), its signs kept.
        const QString whole = QStringLiteral("Top_Poly: 9,560 nodes were left blank <&> ") + QString(400, QLatin1Char('x'));
        OutputEventsLog(OvEventsLog::eWarning, whole);
        QTextDocument shown;
        // Reading the tooltip back through a text document yields what the user sees. If the text
        // were put in without escaping, the signs "<&>" would be taken for markup and the
        // comparison would fail.
        shown.setHtml(table->item(499, 2)->toolTip());
        QCOMPARE(shown.toPlainText(), whole);
        // Qt wraps a tooltip only when it takes the text for rich text; plain text would run on in
        // one long line.
        QVERIFY(Qt::mightBeRichText(table->item(499, 2)->toolTip()));
        QVERIFY(ovAppRoute()->UnloadProject());
        QCOMPARE(table->rowCount(), 0);
    }

    void threadsPanelFollowsAndCancels()
    {
        auto* panel = static_cast<OvPanelThreadsView*>(m_main->GetDock(QStringLiteral("Threads"))->widget());
        QPointer<SpinThread> thread = new SpinThread;
        // Creating the thread object is enough to register it: the row and the dock are there
        // before start() is called.
        QCOMPARE(panel->GetThreadIDs(), QList<qint64>{thread->GetThreadID()});
        QVERIFY(!m_main->GetDock(QStringLiteral("Threads"))->isHidden());
        thread->start();
        QTableWidget* table = panel->GetTable();
        // The progress comes from the worker thread and is delivered through the event loop, which
        // this macro keeps running while it waits.
        QTRY_COMPARE(table->item(0, OvPanelThreadsView::eProcessing)->data(Qt::DisplayRole).toInt(), 40);
        QCOMPARE(table->item(0, OvPanelThreadsView::eStatusDescription)->text(), QStringLiteral("working"));
        QCOMPARE(table->item(0, OvPanelThreadsView::eName)->text(), QStringLiteral("spin"));

        // Cancel asks the thread to stop; it ends, deletes itself and leaves the panel.
        auto* cancel = qobject_cast<QPushButton*>(table->indexWidget(table->model()->index(0, OvPanelThreadsView::eState)));
        QVERIFY(cancel);
        // Emits the signal the panel acts on directly, which spares the test from finding the
        // button's position inside the table.
        emit cancel->released();
        QTRY_VERIFY(thread.isNull());
        QCOMPARE(table->rowCount(), 0);
        // The dock hides itself again when the last thread has left.
        QVERIFY(m_main->GetDock(QStringLiteral("Threads"))->isHidden());
        QVERIFY(!m_main->GetProgressBar()->isVisible());
    }

    void tasksEndWithTheirProject_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("running when the project closes") << int(FolderMakerThread::eRacing);
        QTest::newRow("dropping what it made once stopped") << int(FolderMakerThread::eDropping);
        QTest::newRow("its result queued when the project closes") << int(FolderMakerThread::eQueued);
    }

    // Closing a project (here: making a new one) cancels the tasks started in it and says so in
    // the next project's events log, also of one that had ended with its result still queued;
    // nothing they made reaches, marks or changes the next project, and their rows go once their
    // work has ended.
    void tasksEndWithTheirProject()
    {
        QFETCH(int, mode);
        QVERIFY(ovAppRoute()->NewProject(false));
        auto* panel = static_cast<OvPanelThreadsView*>(m_main->GetDock(QStringLiteral("Threads"))->widget());
        // Held by a QPointer because the thread deletes itself when it is done, at a moment the
        // test does not control.
        QPointer<FolderMakerThread> thread = new FolderMakerThread(FolderMakerThread::Mode(mode));
        thread->start();
        // wait() blocks this thread without running its event loop, so whatever the worker posted
        // stays undelivered until the next project is open. That is the very case this row is
        // about.
        if (mode == FolderMakerThread::eQueued)
            QVERIFY(thread->wait(30000)); // its result and its end wait in the queue
        // The row is still there even for a run that has already ended, because its end has not
        // been processed yet.
        QCOMPARE(panel->GetThreadIDs().size(), 1);

        ovAppRoute()->SetModifiedFlag(false); // as if the user chose not to save it
        QVERIFY(ovAppRoute()->NewProject(false));
        // The next project is open from here on, so the loops of eRacing and eDropping may end and
        // their runs act late. The thread can already be gone at this point, hence the check.
        if (thread)
            thread->nextProjectOpen = true;
        QTRY_VERIFY(thread.isNull());
        // One more round delivers events still queued when the thread was deleted; a result
        // arriving late has to show up before the checks below, not after them.
        QCoreApplication::processEvents();
        QCOMPARE(panel->GetThreadIDs(), QList<qint64>());
        QCOMPARE(GetThreadsManager()->GetCurThreadCount(), 0u);
        QCOMPARE(GetProject()->GetDataObjectManager()->GetIDs().size(), size_t(0));
        auto* log = static_cast<OvPanelEventsLog*>(m_main->GetDock(QStringLiteral("Events Log"))->widget());
        QTableWidget* table = log->GetTable();
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row)
            texts << table->item(row, 2)->text();
        // The whole list is compared, so the cancelled task must be reported exactly once and
        // nothing else may be logged.
        QCOMPARE(texts, QStringList{QStringLiteral("The task [maker] of the project closed before was cancelled; "
                                                   "nothing it made was added.")});
        // What the task made of the project closed before leaves the new one unchanged.
        QVERIFY(!ovAppRoute()->IsModified());
        ovAppRoute()->SetModifiedFlag(false);
        QVERIFY(ovAppRoute()->UnloadProject());
    }

    void windowsTreeFollowsWindows()
    {
        QVERIFY(ovAppRoute()->NewProject(false));
        OvMdiWinsManager* windows = GetMdiWindowsManager();
        OvWindowBase* window = windows->SlotNewWindow(1001, 777);
        OvWindowsTreeViewItem* folder = windowsTree()->GetWindowFolderItem(1);
        QCOMPARE(folder->childCount(), 1);
        auto* item = static_cast<OvWindowsTreeViewItem*>(folder->child(0));
        QCOMPARE(item->GetWindowsNode()->GetWindowID(), qint64(777));
        // Announces the same window a second time; the tree has to recognise it and must not add a
        // second item.
        GetMessageRoute()->UpdateAllView(windows, eWindowCreated, window);
        QCOMPARE(folder->childCount(), 1);
        QCOMPARE(static_cast<OvWindowsTreeViewItem*>(folder->child(0))->checkState(0), Qt::Checked);

        // Closing keeps the item, unchecked.
        windows->SlotCloseWindow(1001, 777);
        QCOMPARE(folder->childCount(), 1);
        QCOMPARE(folder->child(0)->checkState(0), Qt::Unchecked);

        // The menus of the tree, and a right click that leaves the check box alone.
        windowsTree()->expandAll();
        const auto rightClick = [this](QTreeWidgetItem* target) {
            QTest::mouseClick(windowsTree()->viewport(), Qt::RightButton, Qt::NoModifier,
                              windowsTree()->visualItemRect(target).center());
        };
        // This dock starts behind Task in the same tab group. Its tree has to be on screen before
        // mouse clicks can land on its items.
        m_main->GetDock(QStringLiteral("Windows"))->raise();
        QTRY_VERIFY(windowsTree()->isVisible());
        rightClick(folder);
        rightClick(windowsTree()->GetWindowFolderItem(2));
        rightClick(folder->child(0));
        // Three right clicks give only two menus: the section windows folder has none. The folder
        // of 3D windows offers to delete its contents, a single window to delete itself.
        QCOMPARE(m_prompts->menus, (QList<QStringList>{{"&New 3D Window", "", "&Delete Contents"}, {"&Delete"}}));
        QCOMPARE(folder->child(0)->checkState(0), Qt::Unchecked);

        // Cancel keeps the windows; OK removes their records.
        windowsTree()->setCurrentItem(folder);
        m_prompts->answers = {QMessageBox::Cancel};
        windowsTree()->SlotDeleteCurItem();
        QCOMPARE(folder->childCount(), 1);
        // The question names the whole folder, since the current item is a folder and not a single
        // window.
        QCOMPARE(m_prompts->boxes.last(), QStringLiteral("OvExplorer2009.12|Delete all windows in this folder, are you sure?"));
        m_prompts->answers = {QMessageBox::Ok};
        windowsTree()->SlotDeleteCurItem();
        QCOMPARE(folder->childCount(), 0);
        QVERIFY(windows->GetWindowRecords().isEmpty());
    }
    void damagedObjectFileReachesTheEventsLog_data()
    {
        // Number of bytes left of the object file; a negative value stands for half of it. Half
        // still contains the class name but not the whole object, while 5 bytes break off within
        // the name itself.
        QTest::addColumn<int>("keep");
        QTest::addColumn<QString>("message");
        QTest::newRow("cut in the object") << -1 << QStringLiteral("Fail to serialize object [OvFolderObject] from file [%1].");
        QTest::newRow("cut in the class name") << 5 << QStringLiteral("File [%1] is damaged: its class name can not be read.");
    }

    void damagedObjectFileReachesTheEventsLog()
    {
        QFETCH(int, keep);
        QFETCH(QString, message);
        // The project takes the name of the data row, so both rows can share the temporary folder
        // without the second one meeting the project file of the first.
        answerNewProject(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(m_main->_slotNewProject());
        const qint64 folderId = newFolderThroughMenu();
        QCOMPARE(dataTree()->topLevelItemCount(), 1);
        QVERIFY(m_main->_slotSaveProject());
        const QString file = GetProject()->GetProjectFileName();
        // Has to be asked for while the project is open, and the file may only be cut after the
        // unload, when the project no longer works with it.
        const QString objectFile = GetDataObjectFileName(folderId);
        QVERIFY(m_main->_slotUnloadProject());
        const QByteArray whole = ovReadFile(objectFile);
        const QByteArray cut = whole.left(keep < 0 ? whole.size() / 2 : keep);
        QVERIFY(ovWriteFile(objectFile, cut));

        // Loading reads no object file; the first touch of the folder does, and tells the user.
        QVERIFY(ovAppRoute()->LoadProject(file));
        QTableWidget* table = m_main->GetEventsLogPanel()->GetTable();
        QCOMPARE(table->rowCount(), 0);
        QVERIFY(m_main->GetDock(QStringLiteral("Events Log"))->isHidden());
        // Opening the folder's context menu is the first thing that needs the object itself, so
        // the damage is noticed here.
        QTest::mouseClick(dataTree()->viewport(), Qt::RightButton, Qt::NoModifier,
                          dataTree()->visualItemRect(dataTree()->topLevelItem(0)).center());
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Critical"));
        QCOMPARE(table->item(0, 2)->text(), message.arg(objectFile));
        QVERIFY(!m_main->GetDock(QStringLiteral("Events Log"))->isHidden());

        // The object stays unread, so saving leaves the damaged file for the user to mend.
        QVERIFY(!GetProject()->GetDataObjectManager()->IsInMemory(folderId));
        QVERIFY(!GetProject()->FindDataObj(folderId));
        ovAppRoute()->SetModifiedFlag(true);
        QVERIFY(m_main->_slotSaveProject());
        QCOMPARE(ovReadFile(objectFile), cut);
        // The item stays in the tree although its object can not be read, so the user does not
        // lose sight of it.
        QCOMPARE(dataTree()->topLevelItemCount(), 1);
    }
    void replacedProjectLeavesNoFileBehind_data()
    {
        QTest::addColumn<bool>("throughNewProject");
        QTest::newRow("new project dialog") << true;
        QTest::newRow("save dialog") << false;
    }

    void replacedProjectLeavesNoFileBehind()
    {
        QFETCH(bool, throughNewProject);
        // Both rows use the same project names, and earlier tests leave their files here. The
        // folder has to start empty, or the snapshots below would contain files of other runs.
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));

        // Another project and a file of the user's share the folder.
        answerNewProject(QStringLiteral("other"));
        QVERIFY(m_main->_slotNewProject());
        newFolderThroughMenu();
        QVERIFY(m_main->_slotSaveProject());
        QVERIFY(m_main->_slotUnloadProject());
        QVERIFY(ovWriteFile(m_dir.filePath(QStringLiteral("notes.txt")), "mine"));

        // The project to be replaced: a folder, a surface with its values file, a window with its file.
        answerNewProject(QStringLiteral("field"));
        QVERIFY(m_main->_slotNewProject());
        const qint64 oldFolder = newFolderThroughMenu();
        auto* surface = new OvSurface;
        surface->SetID(OvObject::CreateUniqueID());
        OvTDataMatrix2D<double> values;
        QVERIFY(values.Create(2, 2));
        // Spreads i over the 2 by 2 grid: 1.5 goes to (0, 0), 2.5 to (1, 0), 3.5 to (0, 1) and 4.5
        // to (1, 1).
        for (quint32 i = 0; i < 4; ++i)
            values.At(i % 2, i / 2) = 1.5 + i;
        QVERIFY(surface->SetGridDataArray(values));
        // The id is noted before the surface is handed over on the next line, because the names of
        // its two files are built from it.
        const qint64 oldSurface = surface->GetID();
        QVERIFY(GetViewsManager()->slotAddDataObj(surface));
        m_main->GetWindowMenu()->actions().value(0)->trigger();
        QCOMPARE(GetMdiWindowsManager()->GetWindowRecords().size(), 1);
        const qint64 oldWindow = GetMdiWindowsManager()->GetWindowRecords().at(0).id;
        QVERIFY(m_main->_slotSaveProject());
        const QString file = m_dir.filePath(QStringLiteral("field.orve"));
        // The files of a project begin with "ov" and the project's id. The prefix has to be read
        // before the unload, while there is still a project to ask.
        const QString oldBase = QStringLiteral("ov%1").arg(GetProject()->GetID());
        QVERIFY(m_main->_slotUnloadProject());
        // Not named by the project file: the files of an object it no longer holds.
        const QString stray = QStringLiteral("%1_1.ovobj").arg(oldBase);
        QVERIFY(ovWriteFile(m_dir.filePath(stray), "stray"));

        // The state before the replacement, with contents; both the failed and the successful save
        // are measured against it.
        const QMap<QString, QByteArray> before = folderFiles();
        QStringList oldFiles;
        for (const QString& name : before.keys()) {
            if (name.startsWith(oldBase) && name != stray)
                oldFiles << name;
        }
        oldFiles.sort();
        // The surface has two files, its object and its grid values, and the open window has one
        // of its own. The project file, notes.txt and the files of "other" lack the prefix and are
        // not in this list.
        QStringList expectedOld{oldBase + "_colormaps.ovclr", oldBase + "_datatree.ovwd", oldBase + "_nodeattr.ovnod",
                                oldBase + "_vimgr.ovvim",     QStringLiteral("%1_win_1001_%2.ovwin").arg(oldBase).arg(oldWindow), oldBase + "_winmdi.ovmdi",
                                oldBase + "_wintree.ovwt",    QStringLiteral("%1_%2.ovobj").arg(oldBase).arg(oldFolder),
                                QStringLiteral("%1_%2.grdreg").arg(oldBase).arg(oldSurface),
                                QStringLiteral("%1_%2.ovobj").arg(oldBase).arg(oldSurface)};
        // Both lists are sorted because the ids, and with them the order of the names, change from
        // run to run.
        expectedOld.sort();
        QCOMPARE(oldFiles, expectedOld);

        // The user agrees to replace the project of the same name in the same folder.
        m_prompts->clear();
        // The two routes differ in when the user is asked: the dialog asks while the new project
        // is being made, the other route only at its first save, when a file name is chosen.
        if (throughNewProject) {
            answerNewProject(QStringLiteral("field"));
            m_prompts->answers = {QMessageBox::Yes};
            QVERIFY(m_main->_slotNewProject());
        } else {
            QVERIFY(ovAppRoute()->NewProject(false));
        }
        const qint64 newFolder = newFolderThroughMenu();
        const QString newBase = QStringLiteral("ov%1").arg(GetProject()->GetID());
        // A fresh id gives the new project its own prefix, so old and new files can lie side by
        // side until the first save has succeeded.
        QVERIFY(newBase != oldBase);

        // A first save that fails removes nothing.
        const QString blocked = m_dir.filePath(QStringLiteral("%1_%2.ovobj").arg(newBase).arg(newFolder));
        // A directory of this name stands where the folder's object file has to go, so that write
        // fails and the save with it.
        QVERIFY(QDir().mkdir(blocked));
        if (!throughNewProject) {
            // The project made without the dialog has no file yet, so saving asks for one; the
            // name leads to the same field.orve.
            m_prompts->files = QStringList{m_dir.filePath(QStringLiteral("field"))};
            m_prompts->answers = {QMessageBox::Yes};
        }
        QVERIFY(!m_main->_slotSaveProject());
        // By now each route has asked exactly once: the first in the new project dialog, the
        // second during this failed save.
        QCOMPARE(m_prompts->boxes.filter(QStringLiteral("already exists. Do you want replace it?")).size(), 1);
        QMap<QString, QByteArray> now = folderFiles();
        // Compares contents, not just names: the old project must still be complete, its project
        // file included, as nothing has taken its place yet.
        for (auto it = before.begin(); it != before.end(); ++it)
            QVERIFY2(now.value(it.key()) == it.value(), qPrintable(it.key()));

        // The first save that succeeds leaves only what the new project names, and the rest of the folder.
        QVERIFY(QDir().rmdir(blocked));
        QVERIFY(m_main->_slotSaveProject());
        now = folderFiles();
        for (auto it = before.begin(); it != before.end(); ++it) {
            // The project file has the same name in both projects and now holds the new one, so it
            // is neither gone nor unchanged.
            if (it.key() == QStringLiteral("field.orve"))
                continue;
            if (oldFiles.contains(it.key()))
                QVERIFY2(!now.contains(it.key()), qPrintable(it.key()));
            else
                QVERIFY2(now.value(it.key()) == it.value(), qPrintable(it.key()));
        }
        // The stray file carries the old prefix but was not named by the old project file. It
        // stays, which shows that removal goes by what the project names and not by a name
        // pattern.
        QVERIFY(now.contains(stray));
        QVERIFY(now.contains(QStringLiteral("notes.txt")));
        QVERIFY(now.contains(QStringLiteral("%1_%2.ovobj").arg(newBase).arg(newFolder)));
        QVERIFY(now.contains(newBase + QStringLiteral("_datatree.ovwd")));

        // The new project reads back whole.
        QVERIFY(m_main->_slotUnloadProject());
        QVERIFY(ovAppRoute()->LoadProject(file));
        QCOMPARE(dataTree()->topLevelItemCount(), 1);
        // Looking the folder up by id shows that the saved object can be found again and not just
        // its entry in the tree.
        QVERIFY(GetProject()->FindDataObj(newFolder));
    }
};

// The .moc file included below is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
OV_APP_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
