/*
 * Runs a 3D window under synthetic mouse clicks and follows its scene setting dialog from opening
 * to destruction. main sets a route whose factory makes Ov3DWindow objects before the test asks
 * the window manager for one. The manager's list of sub-widgets then shows how many dialogs exist
 * after each click and after closing.
 */
#include "OvGlWindowTestSupport.h"

#include "Ov3DWindow.h"
#include "OvDlgSceneSetting.h"
#include "OvGl3DSceneViewer.h"
#include "OvGl3DViewBridge.h"
#include "OvGlToolGeneralButtons.h"
#include "OvGlViewToolsFrame.h"

#include <QtTest>

namespace {
void click(QWidget* w, const QPoint& p)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The last button argument is the state after the event, so a release reports no button
        // held.
        QMouseEvent event(type, p, w->mapToGlobal(p), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // Delivery is synchronous: the handlers have run when click returns, so callers check
        // results without waiting.
        QApplication::sendEvent(w, &event);
    }
}
} // namespace

// The "Scene Setting..." button of a 3D view opens that view's one dialog.
class TestSceneSettingButton : public QObject
{
    Q_OBJECT

private slots:
    void buttonOpensOneDialogPerView()
    {
        OvTestMainWindow main;
        main.resize(900, 700);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        OvUiTestProject project;
        auto* window = dynamic_cast<Ov3DWindow*>(GetMdiWindowsManager()->SlotNewWindow(1001, 301));
        QVERIFY(window);
        window->showMaximized();
        OvGl3DSceneViewer* view = window->GetGl3DViewBridge()->GetGl3DSceneViewer();
        // Waiting runs the event loop, for up to 60 seconds, until the view has its tools frame;
        // the next line dereferences it.
        QVERIFY(QTest::qWaitFor([view] { return view->GetToolsFrame() != nullptr; }, 60000));
        const QPoint button = view->GetToolsFrame()->GetToolRect(0).center();
        click(view, button);
        QCOMPARE(GetMdiWindowsManager()->GetMdiSubWidgets().size(), 1);
        auto* dialog = qobject_cast<OvDlgSceneSetting*>(GetMdiWindowsManager()->GetMdiSubWidgets().first());
        QVERIFY(dialog);
        // 301 is the id passed to SlotNewWindow above.
        QCOMPARE(dialog->GetWindowID(), qint64(301));
        QCOMPARE(dialog->GetBridgeID(), window->GetCurrentViewBridge()->GetBridgeID());
        QCOMPARE(dialog->parentWidget(), view);
        QVERIFY(dialog->isVisible());
        click(view, button);
        QCOMPARE(GetMdiWindowsManager()->GetMdiSubWidgets().size(), 1);

        // Closing the view closes its dialog.
        QPointer<OvDlgSceneSetting> guard = dialog;
        GetMdiWindowsManager()->SlotCloseAllWindow();
        // Deferred deletions wait for an event loop, so they are flushed here before the guard is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
        QVERIFY(GetMdiWindowsManager()->GetMdiSubWidgets().isEmpty());
    }
};

int main(int argc, char** argv)
{
    OvUiTestApplication app(argc, argv);
    app.SetRoute(new OvGlWindowTestRoute(OvGlWindowTestRoute::e3D, [](qint64 id, OvMdiArea* area) -> OvWindowBase* {
        return new Ov3DWindow(id, area);
    }));
    TestSceneSettingButton test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scenesettingbutton.moc"
