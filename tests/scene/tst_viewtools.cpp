#include "OvGlSceneObjectsMgr.h"
#include "OvGlToolGeneralButtons.h"
#include "OvGlViewTools.h"
#include "OvGlViewToolsFrame.h"
#include "OvGlViewsBridge.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QtTest>

namespace {

// A button that logs its presses under its name.
class OvLogTool : public OvGlViewTools
{
public:
    // Keeps a bare pointer to the caller's list, so the list has to outlive the tool. The tests
    // declare the list before the frame, which makes it the later of the two to be destroyed.
    OvLogTool(const QString& name, QStringList* log) : m_pLog(log) { SetName(name); }
    // Ignores both arguments, which is why pressFrame can pass a null bridge.
    void mousePressEvent(OvViewsBridge*, QMouseEvent*) override { m_pLog->append(GetName()); }
    QString GetToolTip() override { return GetName(); }

private:
    QStringList* m_pLog;
};

// A GL bridge whose scene has a camera but no GL widget.
class OvSceneBridge : public OvGlViewsBridge
{
public:
    // Hands out the bridge's own member, so a test can read the scene directly after a press and
    // the scene lives exactly as long as the bridge.
    OvGlSceneObjectsMgr* GetGlSceneObjectsMgr() override { return &scene; }
    OvGlSceneObjectsMgr scene;
};

// Goes straight to the tool without a hit test, so the position (1, 1) stands for no place in a
// frame. The press is made with the right button, unlike the left one in pressFrame.
void press(OvGlViewsBridge* bridge, OvGlViewTools& tool)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(1, 1), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    tool.mousePressEvent(bridge, &event);
}

void pressFrame(OvGlViewToolsFrame& frame, const QPoint& p)
{
    QMouseEvent event(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    frame.mousePressEvent(nullptr, &event);
}

// Names each tool after its index and appends it with -1, so a logged name is also the tool's
// place in the list.
void fill(OvGlViewToolsFrame& frame, int count, QStringList* log)
{
    for (int i = 0; i < count; ++i)
        frame.InsertTool(new OvLogTool(QString::number(i), log), -1);
}

// Reaches the frame's side-keeping move.
struct OvSideFrame : OvGlViewToolsFrame
{
    using OvGlViewToolsFrame::OvGlViewToolsFrame;
    using OvGlViewToolsFrame::moveWithSide;
};

// Starts from full transparency, so alpha above 0 at a pixel means that the frame painted there.
// The image must stay larger than the frames drawn: 24 tools in four columns take 154 x 236 of its
// 300 x 300 pixels.
QImage paint(OvGlViewToolsFrame& frame)
{
    QImage image(300, 300, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    frame.Draw(&painter);
    return image;
}

} // namespace

class TestViewTools : public QObject
{
    Q_OBJECT

private slots:
    // Fixes the layout in numbers: buttons are 32 wide at a pitch of 34, the first at (10, 25),
    // and a title bar of n columns is 18 + 34n wide. The default four columns give 18 + 136 = 154,
    // and 24 tools then need six rows.
    void frameOfTwentyFourButtons()
    {
        QStringList log;
        OvGlViewToolsFrame frame(QRect(0, 0, 800, 600));
        fill(frame, 24, &log);
        QCOMPARE(frame.GetTitleBarRect(), QRect(0, 0, 154, 20));
        QCOMPARE(frame.GetColumnCount(), 4);
        QCOMPARE(frame.GetRowCount(), 6);
        // Built from two corners because QRect counts the bottom right corner as inside: (153,
        // 235) means 154 wide and 236 high.
        QCOMPARE(frame.GetFrameRect(), QRect(QPoint(0, 0), QPoint(153, 235)));
        QCOMPARE(frame.GetButtonRect(0, 0), QRect(10, 25, 32, 32));
        // Tool 23 is at row 23 / 4 = 5 and column 23 % 4 = 3, the last cell of the grid.
        QCOMPARE(frame.GetToolRect(23), QRect(10 + 3 * 34, 25 + 5 * 34, 32, 32));
        // Rows and columns count from 0, so row 6 and column 4 are the first ones outside the grid
        // and give a null rectangle.
        QVERIFY(frame.GetButtonRect(6, 0).isNull());
        QVERIFY(frame.GetButtonRect(0, 4).isNull());
        // The hit test takes fractions: the last pixel counts up to, but not including, 154 and
        // 236.
        QVERIFY(frame.HitTest(153.9, 235.9));
        QVERIFY(!frame.HitTest(154, 10));
        QVERIFY(!frame.HitTest(10, 236));

        // Tools fill the rows in list order; a press between buttons reaches none.
        pressFrame(frame, QPoint(10 + 34 + 5, 25 + 34 + 5));
        // Button 0 covers x from 10 to 41 and button 1 starts at 44, so x = 43 falls in the
        // two-pixel gap. The press before it, at (49, 64), is in row 1, column 1, which is tool 1
        // * 4 + 1 = 5.
        pressFrame(frame, QPoint(43, 40));
        QCOMPARE(log, QStringList{QStringLiteral("5")});
        QCOMPARE(frame.GetToolTipAt(QPoint(12, 27)), QStringLiteral("0"));
        QCOMPARE(frame.GetToolTipAt(QPoint(43, 40)), QString());
    }

    void minimiseBox()
    {
        QStringList log;
        OvGlViewToolsFrame frame(QRect(0, 0, 800, 600));
        fill(frame, 24, &log);
        const QPoint box = frame.GetMinimizeBox().center();
        QCOMPARE(frame.GetMinimizeBox(), QRect(5, 4, 16, 12));
        QCOMPARE(frame.GetToolTipAt(box), QStringLiteral("Minimize"));
        const QImage open = paint(frame);
        // The point (100, 200) lies on the button in row 5, column 2 while the frame is open. The
        // same point is read again after minimising, when it has to be empty.
        QVERIFY(qAlpha(open.pixel(100, 200)) > 0);

        pressFrame(frame, box);
        QVERIFY(frame.IsMinimized());
        QCOMPARE(frame.GetFrameRect(), frame.GetTitleBarRect());
        QVERIFY(!frame.HitTest(20, 40));
        QCOMPARE(frame.GetToolTipAt(box), QStringLiteral("Maximize"));
        // Only the title bar is painted, and the buttons it hides take no clicks.
        const QImage closed = paint(frame);
        QCOMPARE(qAlpha(closed.pixel(100, 200)), 0);
        QVERIFY(qAlpha(closed.pixel(100, 10)) > 0);
        // Presses where the first button was. Its rectangle can still be asked for while the frame
        // is minimised, so the refusal has to come from the press handling.
        pressFrame(frame, frame.GetToolRect(0).center());
        QVERIFY(log.isEmpty());

        // The title bar itself does nothing.
        pressFrame(frame, QPoint(100, 10));
        QVERIFY(frame.IsMinimized());
        QCOMPARE(frame.GetToolTipAt(QPoint(100, 10)), QString());
        pressFrame(frame, box);
        QVERIFY(!frame.IsMinimized());
    }

    void insertionOrder()
    {
        QStringList log;
        // An index of -1 or one past the end appends, and any other puts the tool before the one
        // now there. The list grows as a, then b a, then b a c (7 is past the end), then b a c d
        // (3 equals the count). A null tool is not added.
        OvGlViewToolsFrame frame(QRect(0, 0, 800, 600));
        frame.InsertTool(new OvLogTool(QStringLiteral("a"), &log), -1);
        frame.InsertTool(new OvLogTool(QStringLiteral("b"), &log), 0);
        frame.InsertTool(new OvLogTool(QStringLiteral("c"), &log), 7);
        frame.InsertTool(new OvLogTool(QStringLiteral("d"), &log), 3);
        frame.InsertTool(nullptr, 0);
        QStringList names;
        for (int i = 0; i < frame.GetToolCount(); ++i)
            names << frame.GetTool(i)->GetName();
        QCOMPARE(names, QStringList({"b", "a", "c", "d"}));
        frame.ResetTools();
        QCOMPARE(frame.GetToolCount(), 0);
    }

    // Widths snap to 18 + 34n: 150 goes up to 154 (n = 4) and 200 down to 188 (n = 5). The least n
    // is the larger of three and the widest tool's columns, so a width of 40 gives 120, or 188
    // with a tool five columns wide. A height below 20 is raised to 20, while 30 is kept.
    void titleBarSnaps_data()
    {
        QTest::addColumn<QRect>("asked");
        QTest::addColumn<int>("widestTool");
        QTest::addColumn<QRect>("title");
        QTest::newRow("default") << QRect(0, 0, 150, 20) << 1 << QRect(0, 0, 154, 20);
        QTest::newRow("whole columns") << QRect(10, 5, 200, 30) << 1 << QRect(10, 5, 188, 30);
        QTest::newRow("three columns at least") << QRect(0, 0, 40, 20) << 1 << QRect(0, 0, 120, 20);
        QTest::newRow("the widest tool's columns") << QRect(0, 0, 40, 20) << 5 << QRect(0, 0, 188, 20);
        QTest::newRow("twenty high at least") << QRect(0, 0, 150, 8) << 1 << QRect(0, 0, 154, 20);
    }
    void titleBarSnaps()
    {
        QFETCH(QRect, asked);
        QFETCH(int, widestTool);
        QFETCH(QRect, title);
        OvGlViewToolsFrame frame(QRect(0, 0, 800, 600));
        auto* tool = new OvGlViewTools;
        // Asks for zero in the second number on purpose: it has to come back as 1, so a tool
        // cannot take up no cells.
        tool->SetCellNum(widestTool, 0);
        int a = 0, b = 0;
        tool->GetCellNum(a, b);
        QCOMPARE(b, 1);
        frame.InsertTool(tool, -1);
        QCOMPARE(frame.GetMinColumCount(), widestTool);
        frame.SetTitleBarRect(asked);
        QCOMPARE(frame.GetTitleBarRect(), title);
    }

    void movingKeepsTheTitleInTheView()
    {
        OvGlViewToolsFrame frame(QRect(0, 0, 400, 300));
        frame.MoveFrame(30, 40);
        QCOMPARE(frame.GetTitleBarRect().topLeft(), QPoint(30, 40));
        frame.MoveFrame(1000, 1000);
        // The corner is inclusive, so (399, 299) is the last pixel of the 400 x 300 view and the
        // title bar's top left ends up at (246, 280).
        QCOMPARE(frame.GetTitleBarRect().bottomRight(), QPoint(399, 299));
        frame.MoveFrame(-5000, 0);
        QCOMPARE(frame.GetTitleBarRect().left(), 0);
    }

    // A frame against the right or bottom side of the view follows that side when the
    // view changes size; one away from those sides stays.
    void movingWithTheSide_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QPoint>("after");
        QTest::newRow("top left stays") << QPoint(0, 0) << QPoint(0, 0);
        QTest::newRow("right side") << QPoint(400 - 154 - 10, 50) << QPoint(400 - 154 - 10 + 200, 50);
        // A gap of 10 to the right side still counts as being against it and a gap of 15 does not.
        // The row before keeps its gap of 10 in the wider view: 436 + 154 = 590 of 600.
        QTest::newRow("just off the right side") << QPoint(400 - 154 - 15, 50) << QPoint(400 - 154 - 15, 50);
        QTest::newRow("bottom side") << QPoint(30, 300 - 20) << QPoint(30, 300 - 20 - 100);
        QTest::newRow("bottom right corner") << QPoint(400 - 154, 300 - 20) << QPoint(400 - 154 + 200, 300 - 20 - 100);
    }
    void movingWithTheSide()
    {
        QFETCH(QPoint, at);
        QFETCH(QPoint, after);
        const QRect oldView(0, 0, 400, 300), newView(0, 0, 600, 200);
        OvSideFrame frame(oldView);
        // A minimised frame is only its title bar, so the distances in the rows are taken from a
        // 154 x 20 rectangle.
        frame.Minimize();
        frame.MoveFrame(at.x(), at.y());
        // Makes sure that the move was not clamped, as the row's expected end point is worked out
        // from exactly this start.
        QCOMPARE(frame.GetTitleBarRect().topLeft(), at);
        // The view grows by 200 in width and shrinks by 100 in height, so a frame following the
        // right side moves by +200 and one following the bottom by -100, each axis on its own.
        frame.moveWithSide(oldView, newView);
        QCOMPARE(frame.GetTitleBarRect().topLeft(), after);
        QCOMPARE(frame.GetTitleBarRect().size(), QSize(154, 20));
    }

    // Wheel, key, resize and close input leave the frame as it was.
    void otherInputChangesNothing()
    {
        QStringList log;
        OvGlViewToolsFrame frame(QRect(0, 0, 800, 600));
        fill(frame, 8, &log);
        const QRect before = frame.GetFrameRect();
        QWheelEvent wheel(QPointF(20, 40), QPointF(20, 40), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        frame.wheelEvent(nullptr, &wheel);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier);
        frame.keyPressEvent(nullptr, &key);
        QKeyEvent keyUp(QEvent::KeyRelease, Qt::Key_Minus, Qt::NoModifier);
        frame.keyReleaseEvent(nullptr, &keyUp);
        // The event announces 200 x 100, yet the view rectangle checked below stays 800 x 600: the
        // frame does not take its view size from this event.
        QResizeEvent resize(QSize(200, 100), QSize(800, 600));
        frame.resizeEvent(nullptr, &resize);
        QCloseEvent close;
        frame.closeEvent(nullptr, &close);
        QCOMPARE(frame.GetFrameRect(), before);
        QVERIFY(!frame.IsMinimized());
        QCOMPARE(frame.GetViewRect(), QRect(0, 0, 800, 600));
        QVERIFY(log.isEmpty());
    }

    // The type is passed as a plain int so that the last row can use 30, a number without a tip of
    // its own, which gives the general text. Tips are compared letter for letter, so a changed
    // spelling has to be changed here too.
    void buttonTips_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("tip");
        QTest::newRow("0") << 0 << "Scene Setting...";
        QTest::newRow("1") << 1 << "Print...";
        QTest::newRow("2") << 2 << "Pick";
        QTest::newRow("5") << 5 << "View Target";
        QTest::newRow("8") << 8 << "Zoom In, Mouse Wheel or Right button drag down to zoom scene";
        QTest::newRow("10") << 10 << "Camara Ortho";
        QTest::newRow("11") << 11 << "Camara Perspective";
        QTest::newRow("14") << 14 << "Y Scale Orignal";
        QTest::newRow("17") << 17 << "Z Scale Orignal";
        QTest::newRow("23") << 23 << "View From Back";
        QTest::newRow("25") << 25 << "Move up, Middle button drag to move scene";
        QTest::newRow("29") << 29 << "Show/Hide Boundary Box";
        QTest::newRow("outside") << 30 << "View Button, Click me.";
    }
    void buttonTips()
    {
        QFETCH(int, type);
        QFETCH(QString, tip);
        OvGlToolGeneralButtons button(static_cast<OvGlToolGeneralButtons::EGeneralType>(type));
        QCOMPARE(button.GetToolTip(), tip);
    }

    void buttonActions()
    {
        OvSceneBridge bridge;
        OvGlSceneObjectsMgr& scene = bridge.scene;
        OvGlCamera* camera = scene.GetCamera();
        camera->SetRadius(100);
        // Makes a new button for each press, so anything that carries over from one press to the
        // next, such as the stored home view, cannot be held in the button object.
        const auto pressType = [&](OvGlToolGeneralButtons::EGeneralType type) {
            OvGlToolGeneralButtons button(type);
            press(&bridge, button);
        };
        pressType(OvGlToolGeneralButtons::eZoomIn);
        // Zooming in divides the radius by 1.3, to about 76.92, and zooming out multiplies it back
        // to 100.
        QCOMPARE(camera->GetRadius(), 100 / 1.3);
        pressType(OvGlToolGeneralButtons::eZoomOut);
        QCOMPARE(camera->GetRadius(), 100.0);

        // Runs the same steps for Y and Z, with the getter as a member pointer. Each step up
        // multiplies by 1.2, so two give 1.44 and one step down returns to 1.2.
        for (auto [up, down, original, scale] :
             {std::make_tuple(OvGlToolGeneralButtons::eYScaleUp, OvGlToolGeneralButtons::eYScaleDown,
                              OvGlToolGeneralButtons::eYScaleOriginal, &OvGlSceneObjectsMgr::GetYScale),
              std::make_tuple(OvGlToolGeneralButtons::eZScaleUp, OvGlToolGeneralButtons::eZScaleDown,
                              OvGlToolGeneralButtons::eZScaleOriginal, &OvGlSceneObjectsMgr::GetZScale)}) {
            pressType(up);
            pressType(up);
            QCOMPARE((scene.*scale)(), 1.44);
            pressType(down);
            QCOMPARE((scene.*scale)(), 1.2);
            pressType(original);
            QCOMPARE((scene.*scale)(), 1.0);
        }

        pressType(OvGlToolGeneralButtons::eCameraOrtho);
        QCOMPARE(scene.GetProjectionType(), 0);
        pressType(OvGlToolGeneralButtons::eCameraPerspective);
        QCOMPARE(scene.GetProjectionType(), 1);

        const bool axes = scene.IsAxesVisible();
        pressType(OvGlToolGeneralButtons::eShowAxes);
        QCOMPARE(scene.IsAxesVisible(), !axes);
        pressType(OvGlToolGeneralButtons::eShowAxes);
        QCOMPARE(scene.IsAxesVisible(), axes);
        pressType(OvGlToolGeneralButtons::eShowBoundary);
        // Compares with a fixed false and not with the value before the press, as the axes check
        // does, so the result depends on the visibility a new scene starts with.
        QCOMPARE(scene.IsBoundaryVisible(), false);

        // Home is stored while the radius is back at 100. Zooming in between makes the return
        // visible, since without it the last check would pass even if the home button did nothing.
        pressType(OvGlToolGeneralButtons::eSetHome);
        pressType(OvGlToolGeneralButtons::eZoomIn);
        pressType(OvGlToolGeneralButtons::eHome);
        QCOMPARE(camera->GetRadius(), 100.0);

        camera->SetViewPort(0, 0, 200, 200);
        pressType(OvGlToolGeneralButtons::eMoveLeft);
        const double left = camera->GetXTranslation();
        QVERIFY(left < 0);
        pressType(OvGlToolGeneralButtons::eMoveRight);
        // QCOMPARE compares doubles relative to their size, which fails for a tiny rounding rest
        // against 0. Adding 1.0 to both sides allows a small absolute difference instead.
        QCOMPARE(camera->GetXTranslation() + 1.0, 1.0);
        pressType(OvGlToolGeneralButtons::eMoveUp);
        QVERIFY(camera->GetYTranslation() > 0);
    }

    void buttonsWithoutActionOrScene()
    {
        OvSceneBridge bridge;
        OvGlCamera* camera = bridge.scene.GetCamera();
        camera->SetRadius(100);
        OvGlCamera before;
        before.Copy(*camera);
        for (auto type : {OvGlToolGeneralButtons::ePick, OvGlToolGeneralButtons::eView, OvGlToolGeneralButtons::eViewTarget}) {
            OvGlToolGeneralButtons button(type);
            press(&bridge, button);
        }
        QCOMPARE(camera->GetRadius(), before.GetRadius());
        QCOMPARE(bridge.scene.GetProjectionType(), 1);
        // A bridge without a scene takes no action.
        OvGlViewsBridge plain;
        // A zoom button is used because it does change the radius when it reaches a scene. Neither
        // a bridge without a scene nor a null bridge may be dereferenced for one.
        OvGlToolGeneralButtons zoom(OvGlToolGeneralButtons::eZoomIn);
        press(&plain, zoom);
        press(nullptr, zoom);
        QCOMPARE(camera->GetRadius(), 100.0);
    }

    void buttonIcons_data()
    {
        QTest::addColumn<int>("type");
        for (int type = 0; type < OvGlToolGeneralButtons::eTypeCount; ++type)
            QTest::newRow(qPrintable(QString::number(type))) << type;
    }
    void buttonIcons()
    {
        QFETCH(int, type);
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setPen(Qt::white);
        OvGlToolGeneralButtons(static_cast<OvGlToolGeneralButtons::EGeneralType>(type)).Draw(&painter, QRect(0, 0, 32, 32));
        // Ends painting before the pixels are read.
        painter.end();
        // The outline, then an icon inside it for every type but "Pick" and "View".
        QCOMPARE(qAlpha(image.pixel(16, 0)), 255);
        QCOMPARE(qAlpha(image.pixel(31, 16)), 255);
        int inside = 0;
        // Counts from 1 to 30 on both axes, leaving out the outline at 0 and 31, so that only the
        // icon's own pixels are counted.
        for (int y = 1; y < 31; ++y) {
            for (int x = 1; x < 31; ++x)
                inside += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
        if (type == OvGlToolGeneralButtons::ePick || type == OvGlToolGeneralButtons::eView)
            QCOMPARE(inside, 0);
        else
            QVERIFY(inside > 10);
    }

    void homeIconIsTheCircleInTheIconBox()
    {
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setPen(Qt::white);
        OvGlToolGeneralButtons(OvGlToolGeneralButtons::eHome).Draw(&painter, QRect(0, 0, 32, 32));
        painter.end();
        // A 20 x 20 box at offset 6.
        QVERIFY(qAlpha(image.pixel(16, 6)) > 0);
        QVERIFY(qAlpha(image.pixel(6, 16)) > 0);
        QCOMPARE(qAlpha(image.pixel(16, 16)), 0);
        QCOMPARE(qAlpha(image.pixel(16, 3)), 0);
    }
};

QTEST_MAIN(TestViewTools)
#include "tst_viewtools.moc"
