/*
 * Builds the application for tests in one process: the main function made by the macro installs a
 * route, the route makes a views manager, and that one makes the test managers for windows and
 * properties when they are first asked for. Prompts are answered through hooks that a recorder
 * sets while it lives, so a test queues its answers before the action that asks and reads
 * afterwards what was shown. The warnings listener has to exist before a project is made, since it
 * connects to the project's log at that moment.
 */
#pragma once

#include "OvUiTestFixture.h"

#include "OrveMainWindow.h"
#include "OrveMdiWinsManager.h"
#include "OrveMessageRoute.h"
#include "OrveViewsManager.h"
#include "OvColorDockWidget.h"
#include "OvDataTreeView.h"
#include "OvEventsLogManager.h"
#include "OvProject.h"
#include "OvPanelDataObjects.h"
#include "OvUiPrompts.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

#include <memory>

// The application's managers with the test window kinds (3D and face) and a
// properties manager that records what it was asked to show.
class OvAppTestMdi : public OrveMdiWinsManager
{
public:
    OvWindowBase* createX3dWindow(qint64 id, OvMdiArea* area) override { return new OvTestWindow(1001, id, area); }
    OvWindowBase* createFaceWindow(qint64 id, OvMdiArea* area) override { return new OvTestWindow(3001, id, area); }
};

class OvAppTestViews : public OrveViewsManager
{
public:
    // The first call makes the manager and later calls give the same one; the unique_ptr keeps
    // ownership, so callers must not delete it.
    OvMdiWinsManager* GetMdiWindowsManager() override
    {
        if (!m_pMdiWindowsManager)
            m_pMdiWindowsManager = std::make_unique<OvAppTestMdi>();
        return m_pMdiWindowsManager.get();
    }
    OvDataPropertiesMgrBase* GetPropertiesSheetMgr() override
    {
        if (!m_pPropertiesMgr)
            m_pPropertiesMgr = std::make_unique<OvTestPropertiesMgr>();
        return m_pPropertiesMgr.get();
    }
};

class OvAppTestRoute : public OrveMessageRoute
{
protected:
    std::unique_ptr<OrveViewsManager> createViewsManager() override { return std::make_unique<OvAppTestViews>(); }
};

// Hears the events-log warnings of every project the route makes, as the events-log panel does.
class OvWarningsListener : public OvTestTree
{
public:
    OvWarningsListener() : OvTestTree(4, false) {}
    void UpdateView(void* sender, EUpdateMessage code, void* data) override
    {
        OvTestTree::UpdateView(sender, code, data);
        if (code == eNewProject && GetProject()) {
            // The connection has no context object, so it does not end with this listener: the
            // project has to be unloaded before the listener is destroyed. It is made anew for
            // each project.
            QObject::connect(GetProject()->GetEventsLogManager(), &OvEventsLogManager::SigEventsLog,
                             [this](const OvEventsLog* entry) {
                                 if (entry->GetEventsLogType() == OvEventsLog::eWarning)
                                     warnings << entry->GetEventsDetail();
                                 // Entries of the other types are deleted as well; a warning's
                                 // text outlives its entry because the list holds its own QString.
                                 delete entry;
                             });
        }
    }
    QStringList warnings;
};

inline OrveMessageRoute* ovAppRoute()
{
    return dynamic_cast<OrveMessageRoute*>(GetMessageRoute());
}

// The application's main window, shown at 1000 x 700; null when it never shows.
inline std::unique_ptr<OrveMainWindow> ovShownMainWindow()
{
    auto main = std::make_unique<OrveMainWindow>();
    main->resize(1000, 700);
    main->show();
    // Waits up to 60 seconds. The move is written out because a local inside a conditional
    // expression would otherwise be copied, which unique_ptr forbids; on a timeout the window is
    // destroyed on return.
    return QTest::qWaitForWindowExposed(main.get(), 60000) ? std::move(main) : nullptr;
}

// The main window's Data tree.
inline OvDataTreeView* ovDataTree(const OrveMainWindow& main)
{
    return static_cast<OvPanelDataObjects*>(main.GetDock(QStringLiteral("Data"))->widget())->GetTreeView();
}

// The Window menu's action with the text; null when there is none.
inline QAction* ovWindowAction(const OrveMainWindow& main, const QString& text)
{
    for (QAction* action : main.GetWindowMenu()->actions()) {
        // The whole text must match, any & of a mnemonic included.
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

inline QStringList ovActionTexts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (QAction* action : actions)
        texts << action->text();
    return texts;
}

// Answers every message box, file dialog, modal dialog and context menu in place of the user.
class OvPromptRecorder
{
public:
    OvPromptRecorder()
    {
        OvUiPrompts::SetMessageBoxHook([this](OvUiPrompts::EBoxKind, QWidget*, const QString& title, const QString& text,
                                              QMessageBox::StandardButtons) {
            boxes << title + QLatin1Char('|') + text;
            // Answers go out in the order queued; with none left, the box is cancelled.
            return answers.isEmpty() ? QMessageBox::Cancel : answers.takeFirst();
        });
        OvUiPrompts::SetFileDialogHook([this](bool, QWidget*, const QString&, const QString&, const QString&) {
            // An empty name is what a cancelled dialog gives. Files and directories share one
            // queue, so they have to be queued in the order they will be asked for.
            return files.isEmpty() ? QString() : files.takeFirst();
        });
        OvUiPrompts::SetDirectoryHook([this](QWidget*, const QString&, const QString&) {
            return files.isEmpty() ? QString() : files.takeFirst();
        });
        OvUiPrompts::SetDialogHook([this](QDialog* dialog) { return dialogAction ? dialogAction(dialog) : int(QDialog::Rejected); });
        OvUiPrompts::SetMenuHook([this](QMenu* menu) -> QAction* {
            menus << ovActionTexts(menu->actions());
            for (QAction* action : menu->actions()) {
                // An empty choice picks nothing, which also keeps separators without text from
                // matching. Submenus are not searched.
                if (!menuChoice.isEmpty() && action->text() == menuChoice) {
                    action->trigger();
                    return action;
                }
            }
            return nullptr;
        });
    }
    ~OvPromptRecorder()
    {
        OvUiPrompts::SetMessageBoxHook({});
        OvUiPrompts::SetFileDialogHook({});
        OvUiPrompts::SetDirectoryHook({});
        OvUiPrompts::SetDialogHook({});
        OvUiPrompts::SetMenuHook({});
    }

    // The hooks stay set, so one recorder can serve several tests without an answer left by one
    // reaching the next.
    void clear()
    {
        boxes.clear();
        answers.clear();
        files.clear();
        menus.clear();
        menuChoice.clear();
        dialogAction = nullptr;
    }

    QStringList boxes;
    QList<QMessageBox::StandardButton> answers;
    QStringList files;
    QList<QStringList> menus;
    QString menuChoice;
    std::function<int(QDialog*)> dialogAction;
};

// The test object is declared after the application and so is destroyed before it, while the
// application still stands. The result of qExec becomes the exit code, zero when no test failed.
#define OV_APP_TEST_MAIN(TestClass)                                                                                   \
    int main(int argc, char** argv)                                                                                   \
    {                                                                                                                 \
        OvUiTestApplication app(argc, argv);                                                                          \
        app.SetRoute(new OvAppTestRoute);                                                                             \
        TestClass test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                       \
    }
