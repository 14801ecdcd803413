/*
 * Opens section windows with a real GL view, shows plain coloured squares in them and compares the
 * rendered pixels with known colours and positions. A square starts as properties on a data
 * object, hangs on a tree node and is turned into a display list by the builder registered for
 * bridge type 1003, so it takes the same way to the screen as other data. Further tests cover the
 * tool buttons, the mouse, picking, saving, Home, printing and closing. The registrations run
 * before main. After each test the windows are closed before the tree and the objects are
 * released, since builders and nodes refer to those objects.
 */
#include "OvGlWindowTestSupport.h"

#include "Ov3DObject.h"
#include "Ov3DObjectViewinfo.h"
#include "OvSectionWindow.h"
#include "OvGlSectionDigitizerCreator.h"
#include "OvGlSectionPickDigitizer.h"
#include "OvGlSectionSceneObjectsMgr.h"
#include "OvGlSectionViewBridge.h"
#include "OvGlBuilder.h"
#include "OvGlBuilderFactoryMgr.h"
#include "OvGlSectionBuilderFactoryMgr.h"
#include "OvGlDigitizerMgr.h"
#include "OvGlSectionSceneViewer.h"
#include "OvGlToolGeneralButtons.h"
#include "OvGlViewToolsFrame.h"
#include "OvObjBuildersMgr.h"
#include "OvUiPrompts.h"
#include "OvViewInfoFactory.h"

#include <QMenu>
#include "OvGlDigitizeAction.h"

#include <QtTest>

#include <cmath>

// A red square from (x0, y0) to (x0 + w, y0 + h) at height z + dz; its extent reaches d above z.
class OvSectionTestQuadBuilder : public OvGlBuilder
{
    OV_DECLARE_RUNTIME(OvSectionTestQuadBuilder)

public:
    // Reads the square from the node's object and records it as a display list, so it needs a
    // current GL context. A property that was not set reads as 0, which is how y0 and dz get their
    // usual value. FindLimit uses the numbers stored here, so it is meaningful after a build.
    bool Build(OvObjNode* node) override
    {
        if (!OvGlBuilder::Build(node))
            return false;
        QObject* data = node->GetEmbedObject();
        m_x0 = data->property("x0").toDouble();
        m_y0 = data->property("y0").toDouble();
        m_w = data->property("w").toDouble();
        m_h = data->property("h").toDouble();
        m_d = data->property("d").toDouble();
        const double z = kZ + data->property("dz").toDouble();
        // Without an rgb property the square is (200, 60, 30), or C8 3C 1E in hex. That is the
        // 0xC83C1E the pixel checks look for.
        const QRgb rgb = data->property("rgb").isValid() ? data->property("rgb").toUInt() : qRgb(200, 60, 30);
        const unsigned int list = glGenLists(1);
        // GL_COMPILE records the commands without running them, so building a square puts nothing
        // on screen. The colour is recorded too and does not depend on what was drawn before.
        glNewList(list, GL_COMPILE);
        glColor3ub(GLubyte(qRed(rgb)), GLubyte(qGreen(rgb)), GLubyte(qBlue(rgb)));
        glBegin(GL_QUADS);
        glVertex3d(m_x0, m_y0, z);
        glVertex3d(m_x0 + m_w, m_y0, z);
        glVertex3d(m_x0 + m_w, m_y0 + m_h, z);
        glVertex3d(m_x0, m_y0 + m_h, z);
        glEnd();
        glEndList();
        SetObjectListID(list);
        return true;
    }
    void Draw() override
    {
        // Sets the name that GL reports for hits while picking, so it has to come before the base
        // class draws. In normal drawing GL ignores it.
        glLoadName(GLuint(GetUinqueGlName()));
        OvGlBuilder::Draw();
    }
    // The offset dz is left out, so a raised square needs a matching d to stay within its extent:
    // dz = 2 puts it at height 7, and d = 2 makes the extent run from 5 to 7.
    void FindLimit() override { SetLimit(Ov3DLimit(m_x0, m_y0, kZ, m_x0 + m_w, m_y0 + m_h, kZ + m_d)); }

    static constexpr double kZ = 5;

private:
    double m_x0 = 0, m_y0 = 0, m_w = 10, m_h = 10, m_d = 0;
};
OV_IMPLEMENT_RUNTIME(OvSectionTestQuadBuilder, OvGlBuilder, sizeof(OvSectionTestQuadBuilder))

class OvSectionTestQuad : public Ov3DObject
{
    OV_DECLARE_RUNTIME(OvSectionTestQuad)
};
OV_IMPLEMENT_RUNTIME(OvSectionTestQuad, Ov3DObject, sizeof(OvSectionTestQuad))

// A class of data shown in 3D views only.
class OvSectionTest3DOnly : public Ov3DObject
{
    OV_DECLARE_RUNTIME(OvSectionTest3DOnly)
};
OV_IMPLEMENT_RUNTIME(OvSectionTest3DOnly, Ov3DObject, sizeof(OvSectionTest3DOnly))

namespace {

// The lambda runs while the program's statics are set up, so the classes are registered before
// main opens a window. The bool exists to give the call a place.
const bool s_registered = [] {
    OV_GlBuilder_ClassInit(1003, OvSectionTestQuad::GetThisClass(), OvSectionTestQuadBuilder::GetThisClass());
    OV_Viewinfo_ClassInit(OvSectionTestQuad::GetThisClass(), Ov3DObjectViewinfo::GetThisClass(), 1003);
    // Registered for type 1001 and not for 1003, the type of the section bridge, so a section view
    // finds no builder for this class. onlySectionBuilders depends on that.
    OV_GlBuilder_ClassInit(1001, OvSectionTest3DOnly::GetThisClass(), OvSectionTestQuadBuilder::GetThisClass());
    return true;
}();

} // namespace

class TestWindowSection : public QObject
{
    Q_OBJECT

    OvTestMainWindow* m_main = nullptr;
    OvTestTree* m_data = nullptr;
    std::unique_ptr<OvUiTestProject> m_project;
    // Owns the squares. The nodes hold plain pointers to them, so this is emptied after the
    // windows are closed and the tree is cleared.
    std::vector<std::unique_ptr<OvSectionTestQuad>> m_objects;
    // One entry per menu opened, with the texts of its actions joined by '|'.
    QStringList m_menus;

    // Returns null if the window is missing, is of another class or could not be shown maximized.
    // Callers must check it before using the helpers below.
    OvSectionWindow* newWindow(qint64 id)
    {
        auto* window = dynamic_cast<OvSectionWindow*>(GetMdiWindowsManager()->SlotNewWindow(2001, id));
        if (!window)
            return nullptr;
        return ovShowMaximized(window, viewer(window)) ? window : nullptr;
    }
    static OvGlSectionSceneViewer* viewer(OvSectionWindow* window) { return window->GetGlSectionViewBridge()->GetGlSectionSceneViewer(); }
    static OvGlSectionSceneObjectsMgr* scene(OvSectionWindow* window)
    {
        return dynamic_cast<OvGlSectionSceneObjectsMgr*>(window->GetGlSectionViewBridge()->GetGlSceneObjectsMgr());
    }
    // Adds a square to the tree without showing it. y0, dz and rgb stay unset, so the builder puts
    // it at y = 0 and height 5 in the default red unless a test sets them before showing the node.
    OvObjNode* quadNode(double x0, double w = 10, double h = 10, double d = 0)
    {
        auto object = std::make_unique<OvSectionTestQuad>();
        object->SetID(OvObject::CreateUniqueID());
        object->setProperty("x0", x0);
        object->setProperty("w", w);
        object->setProperty("h", h);
        object->setProperty("d", d);
        OvObjNode* node = m_data->AddItem(nullptr, QStringLiteral("quad"), object->GetID())->GetEmbedNode();
        node->SetEmbedObject(object.get());
        // Moving the unique_ptr hands over ownership but leaves the object where it is, so the
        // pointer given to the node stays valid.
        m_objects.push_back(std::move(object));
        return node;
    }

private slots:
    void initTestCase()
    {
        m_main = new OvTestMainWindow;
        m_data = new OvTestTree(1, true, m_main);
        m_main->resize(1000, 800);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        m_project = std::make_unique<OvUiTestProject>();
        // Stands in for the user when a menu would open: it notes the texts and returns null for
        // no choice, so a test does not wait for a click.
        OvUiPrompts::SetMenuHook([this](QMenu* menu) -> QAction* {
            QStringList texts;
            for (QAction* action : menu->actions())
                texts << action->text();
            m_menus << texts.join('|');
            return nullptr;
        });
    }
    void cleanupTestCase()
    {
        // The hook holds a pointer to this test object, so it is taken out before the object goes.
        OvUiPrompts::SetMenuHook({});
        GetMdiWindowsManager()->SlotCloseAllWindow();
        m_project.reset();
        delete m_main;
    }
    void cleanup()
    {
        // The order matters: the windows let go of their builders first, then the tree of its
        // nodes, and last the objects both of them point to.
        GetMdiWindowsManager()->SlotCloseAllWindow();
        m_data->clear();
        m_objects.clear();
        m_menus.clear();
    }

    void oneBridgeSeventeenButtons()
    {
        OvSectionWindow* window = newWindow(401);
        QVERIFY(window);
        QCOMPARE(window->metaObject()->className(), "OvSectionWindow");
        OvViewsBridge* bridge = window->GetCurrentViewBridge();
        QCOMPARE(bridge->GetBridgeType(), qint64(1003));
        QCOMPARE(bridge->GetMdiWindowID(), qint64(401));
        QCOMPARE(window->GetViewBridge(bridge->GetBridgeID()), bridge);
        QVERIFY(!window->GetViewBridge(bridge->GetBridgeID() + 1));
        QCOMPARE(window->minimumSize(), QSize(100, 60));
        QCOMPARE(scene(window)->GetBridgeType(), qint64(1003));

        // The order counts as well as the content, because other tests find a button by its
        // position. Position 8, counted from 0, holds type 12.
        const QList<int> expected{0, 1, 4, 5, 6, 7, 8, 9, 12, 13, 14, 24, 25, 26, 27, 28, 29};
        OvGlViewToolsFrame* frame = viewer(window)->GetToolsFrame();
        QList<int> types;
        for (int i = 0; i < frame->GetToolCount(); ++i)
            types << static_cast<OvGlToolGeneralButtons*>(frame->GetTool(i))->GetButtonType();
        QCOMPARE(types, expected);

        OvGlDigitizerMgr* digitizers = viewer(window)->GetGlDigitizerMgr();
        QCOMPARE(digitizers->GetDigitizers().size(), 1);
        QVERIFY(dynamic_cast<OvGlSectionPickDigitizer*>(digitizers->GetDigitizers().first()));
        OvGlSectionDigitizerCreator creator;
        for (quint64 id : {0u, 1u, 3u})
            QVERIFY(!creator.CreateDigitizer(id));
        // The classes must be found by their names as text; the second argument of QVERIFY2 tells
        // which one was not.
        for (const char* name : {"OvGlSectionDigitizer", "OvGlSectionPickDigitizer", "OvGlSectionSceneObjectsMgr",
                                 "OvGlSectionViewBridge"})
            QVERIFY2(OvRuntimeClass::FromName(name), name);
    }

    void orthographicFromTheStart()
    {
        OvSectionWindow* window = newWindow(402);
        QVERIFY(window);
        QCOMPARE(scene(window)->GetProjectionType(), 0);
        // A frame is drawn first so that the camera has set up its projection for this view.
        ovFrameOf(viewer(window));
        const double* projection = scene(window)->GetCamera()->GetProjectMatrix();
        // GL matrices are stored by columns, so elements 11 and 15 make up the w of a projected
        // point. An orthographic projection has 0 and 1 there, which leaves sizes independent of
        // depth; a perspective one has -1 and 0.
        QCOMPARE(projection[11], 0.0);
        QCOMPARE(projection[15], 1.0);
    }

    // The object in its own colours whatever the lighting flag says; white axis lines
    // past its ends, without ticks; the box in its own colour. Lines along the square's
    // edges lie in its plane and the depth test keeps the square drawn first there.
    void drawsTheObjectUnlit()
    {
        OvSectionWindow* window = newWindow(403);
        QVERIFY(window);
        window->GetCurrentViewBridge()->SetObjectVisible(quadNode(0), true);
        for (bool lighting : {false, true}) {
            scene(window)->GetSceneSettingInfo()->m_bLighting = lighting;
            // With lighting applied the colour would be shaded, so the exact value has to come out
            // for both settings. The mask drops the alpha byte.
            const QImage image = ovFrameOf(viewer(window));
            QCOMPARE(image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF, 0xC83C1Eu);
        }
        const QImage image = ovFrameOf(viewer(window));
        const int w = image.width(), h = image.height();
        // Grows to the smallest rectangle around all pixels of the square's exact colour, which
        // gives its place on screen without knowing the camera.
        QRect square;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if ((image.pixel(x, y) & 0xFFFFFF) == 0xC83C1Eu)
                    square |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY(square.width() > 100 && square.height() > 100);
        const auto white = [](QRgb p) { return (p & 0xFFFFFF) == 0xFFFFFF; };
        const auto green = [](QRgb p) { return (p & 0xFFFFFF) == 0x00FF00; };
        // The X axis goes on past the square's right end and the Y axis past its top; no
        // tick hangs below the square.
        const QRect pastRight(square.right() + 3, square.bottom() - 3, w - square.right() - 3, 8);
        const QRect pastTop(square.left() - 3, 0, 8, square.top() - 3);
        const QRect below(square.left(), square.bottom() + 4, square.width(), 40);
        QVERIFY(ovCountPixels(image, pastRight, white) > 10);
        QVERIFY(ovCountPixels(image, pastTop, white) > 10);
        QCOMPARE(ovCountPixels(image, below, white), 0);
        // Axes and box are switched off one at a time. White then stands for the axes and green
        // for the box, and each must vanish without taking the other along.
        scene(window)->SetAxesVisible(false);
        const QImage boxOnly = ovFrameOf(viewer(window));
        const QRect lower(0, 240, w, h - 240);
        QCOMPARE(ovCountPixels(boxOnly, lower, white), 0);
        QVERIFY(ovCountPixels(boxOnly, lower, green) > 50);
        scene(window)->SetAxesVisible(true);
        scene(window)->SetBoundaryVisible(false);
        const QImage axesOnly = ovFrameOf(viewer(window));
        QCOMPARE(ovCountPixels(axesOnly, lower, green), 0);
        QVERIFY(ovCountPixels(axesOnly, pastRight, white) > 10);
    }

    // A section in degrees along with values in metres is first shown in proportion and
    // framed as drawn; one in ordinary proportions keeps its true heights. The height
    // buttons go on from the scale chosen.
    void heightsFirstShownInProportion()
    {
        OvSectionWindow* window = newWindow(411);
        QVERIFY(window);
        window->GetCurrentViewBridge()->SetObjectVisible(quadNode(0, 0.2, 123), true);
        OvGlSectionSceneObjectsMgr* s = scene(window);
        // The square is 0.2 wide and 123 high, a ratio of 615, and would be a thin upright line if
        // drawn true to scale. The expected factor brings its height to kProportionedBox times its
        // width.
        const double scale = OvGlSceneObjectsMgr::kProportionedBox * 0.2 / 123;
        // Compared as a ratio, because the scale itself is so small that a fixed tolerance would
        // say little.
        QVERIFY(qAbs(s->GetYScale() / scale - 1) < 1e-9);
        const QImage image = ovFrameOf(viewer(window));
        QRect drawn;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if ((image.pixel(x, y) & 0xFFFFFF) == 0xC83C1Eu)
                    drawn |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY2(drawn.width() > image.width() / 3 && drawn.height() > 10,
                 qPrintable(QStringLiteral("%1 x %2").arg(drawn.width()).arg(drawn.height())));
        // Button 8 of the section frame: Y Scale Up.
        const QPoint up = viewer(window)->GetToolsFrame()->GetToolRect(8).center();
        ovSendMouse(viewer(window), QEvent::MouseButtonPress, up, Qt::LeftButton, Qt::LeftButton);
        ovSendMouse(viewer(window), QEvent::MouseButtonRelease, up, Qt::LeftButton, Qt::NoButton);
        // One click multiplies the scale in use by 1.2; it does not start again from 1.
        QVERIFY(qAbs(s->GetYScale() / (scale * 1.2) - 1) < 1e-9);

        OvSectionWindow* ordinary = newWindow(412);
        QVERIFY(ordinary);
        ordinary->GetCurrentViewBridge()->SetObjectVisible(quadNode(0, 1000, 250), true);
        // At 1000 by 250 the sides differ by a factor of 4, which is left alone. The camera radius
        // is then the diagonal, about 1030.8.
        QCOMPARE(scene(ordinary)->GetYScale(), 1.0);
        QCOMPARE(scene(ordinary)->GetCamera()->GetRadius(), std::hypot(1000.0, 250.0));
    }

    // Showing a node builds it; nothing is drawn until the view paints.
    void showingDrawsNothingOutsidePainting()
    {
        OvSectionWindow* window = newWindow(404);
        QVERIFY(window);
        OvGlSectionSceneViewer* view = viewer(window);
        // Paints the frame now, so that the blue put in the buffer next is not replaced by a paint
        // still due. Any drawing done while the node is shown would leave pixels of another
        // colour.
        view->repaint();
        view->makeCurrent();
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        window->GetCurrentViewBridge()->SetObjectVisible(quadNode(0), true);
        const QImage untouched = scene(window)->GrabImage();
        const auto blue = [](QRgb p) { return (p & 0xFFFFFF) == 0x0000FF; };
        // Every pixel from row 240 down must still be blue; a single other one makes the count
        // fall short.
        QCOMPARE(ovCountPixels(untouched, QRect(0, 240, untouched.width(), untouched.height() - 240), blue),
                 untouched.width() * (untouched.height() - 240));
    }

    void onlySectionBuilders()
    {
        OvSectionWindow* window = newWindow(405);
        QVERIFY(window);
        auto object = std::make_unique<OvSectionTest3DOnly>();
        object->SetID(OvObject::CreateUniqueID());
        OvObjNode* node = m_data->AddItem(nullptr, QStringLiteral("3D only"), object->GetID())->GetEmbedNode();
        node->SetEmbedObject(object.get());
        window->GetCurrentViewBridge()->SetObjectVisible(node, true);
        QCOMPARE(scene(window)->GetObjBuilderMgr()->GetBuildersSize(), 0);
        OvGlSectionBuilderFactoryMgr factory(scene(window));
        // The factory gives null both for a class without a section builder and for a null node.
        // For a square it makes a new builder, which the caller owns, hence the unique_ptr.
        QVERIFY(!factory.CreateSectionGlBuilder(node));
        QVERIFY(!factory.CreateSectionGlBuilder(nullptr));
        std::unique_ptr<OvGlBuilder> builder(factory.CreateSectionGlBuilder(quadNode(0)));
        QVERIFY(dynamic_cast<OvSectionTestQuadBuilder*>(builder.get()));
        // The object dies at the end of this function, before cleanup closes the window, so the
        // node is hidden while its object still exists.
        window->GetCurrentViewBridge()->SetObjectVisible(node, false);
    }

    // A left drag never turns the view, and mouse events stay with it.
    void leftDragNeverTurns()
    {
        OvSectionWindow* window = newWindow(406);
        QVERIFY(window);
        window->GetCurrentViewBridge()->SetObjectVisible(quadNode(0), true);
        OvGlSectionSceneViewer* view = viewer(window);
        view->repaint();
        double before[16];
        // Copied, because GetRotateMatrix gives a pointer into the camera and its numbers would
        // change along with the view.
        std::copy_n(scene(window)->GetCamera()->GetRotateMatrix(), 16, before);
        const QPoint start(view->width() - 50, 40);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, start + QPoint(type == QEvent::MouseMove ? 30 : 0, 12), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &event);
            // An accepted event is not passed on to the parent widget.
            QVERIFY(event.isAccepted());
        }
        for (int i = 0; i < 16; ++i)
            QCOMPARE(scene(window)->GetCamera()->GetRotateMatrix()[i], before[i]);
        // The plain section digitizer turns the scene as the 3D one does.
        OvGlSectionDigitizer plain;
        QMouseEvent press(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        plain.mousePressEvent(window->GetCurrentViewBridge(), &press);
        QMouseEvent move(QEvent::MouseMove, start + QPoint(10, 0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        plain.mouseMoveEvent(window->GetCurrentViewBridge(), &move);
        QVERIFY(scene(window)->GetCamera()->GetRotateMatrix()[0] != before[0]);
        // An action run on the digitizer changes neither it nor the view.
        std::copy_n(scene(window)->GetCamera()->GetRotateMatrix(), 16, before);
        OvGlDigitizeAction action(&plain);
        plain.DigitizeAction(&action);
        QCOMPARE(plain.GetLastPos(), start + QPoint(10, 0));
        for (int i = 0; i < 16; ++i)
            QCOMPARE(scene(window)->GetCamera()->GetRotateMatrix()[i], before[i]);
    }

    void rightClickOnTheObjectOpensItsMenu()
    {
        OvSectionWindow* window = newWindow(407);
        QVERIFY(window);
        window->GetCurrentViewBridge()->SetObjectVisible(quadNode(0), true);
        OvGlSectionSceneViewer* view = viewer(window);
        view->repaint();
        // The square is the one object shown and the view is framed on it, so the middle of the
        // widget hits it.
        const QPoint centre(view->width() / 2, view->height() / 2);
        ovSendMouse(view, QEvent::MouseButtonPress, centre, Qt::RightButton, Qt::RightButton);
        ovSendMouse(view, QEvent::MouseButtonRelease, centre, Qt::RightButton, Qt::NoButton);
        QCOMPARE(m_menus.size(), 1);
        QVERIFY2(m_menus.first().contains(QStringLiteral("Properties...")), qPrintable(m_menus.first()));
    }

    // A pick finds what is drawn where it is drawn: two squares at map coordinates 4000 m
    // apart in height, after View All and after wheel steps that bring the eye below the
    // high square, which the orthographic view still draws; a right click on it opens its menu.
    void picksWhatIsDrawn_data() { ovAddWheelStepRows(); }
    void picksWhatIsDrawn()
    {
        // Qt Test runs this function once for each row that picksWhatIsDrawn_data adds, with the
        // row's number of wheel steps.
        QFETCH(int, steps);
        OvSectionWindow* window = newWindow(413);
        QVERIFY(window);
        OvObjNode* low = quadNode(0);
        // The two nodes start out as equal squares. ovShowPickSquares receives both along with the
        // steps and shows them before the pick is tried.
        OvObjNode* high = quadNode(0);
        OvGlSectionSceneViewer* view = viewer(window);
        ovShowPickSquares(window->GetCurrentViewBridge(), view, low, high, steps);
        QPoint highAt;
        // An empty text means that picking and drawing agree. The call also returns a point on the
        // high square, which the right click below uses.
        const QString mismatch = ovPickMismatch(view, low, high, false, &highAt);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        ovRightClick(view, highAt);
        QCOMPARE(m_menus.size(), 1);
    }

    void windowFileRoundTrip()
    {
        OvSectionWindow* window = newWindow(408);
        QVERIFY(window);
        window->SetWindowName(QStringLiteral("Section Window1"));
        // Kept for two checks: the id is written to the file twice, and the reopened window must
        // take it over instead of getting a new one.
        const qint64 bridgeId = window->GetCurrentViewBridge()->GetBridgeID();
        QVERIFY(window->Save());
        const QString file = window->GetWindowFileName();
        OvBytes expected;
        expected.u16(1).str(QStringLiteral("Section Window1")).u16(1);
        // The bridge's part follows the window's name. It stores the bridge id before the window
        // id 408, while the scene's part on the next line has them the other way round.
        expected.obj(QString(), 0).u16(1).i64(1003).i64(bridgeId).i64(408).u16(1).u16(1).b(true);
        expected.obj(QString(), 0).u16(1).i64(408).i64(bridgeId).b(true).b(true).u16(1).u16(1);
        QCOMPARE(ovReadFile(file).toHex(), expected.bytes.toHex());

        GetMdiWindowsManager()->SlotCloseWindow(2001, 408);
        QVERIFY(GetMdiWindowsManager()->SlotOpenWindow(2001, 408));
        auto* reopened = dynamic_cast<OvSectionWindow*>(GetMdiWindowsManager()->GetMdiWindow(408));
        QVERIFY(reopened);
        QCOMPARE(reopened->GetCurrentViewBridge()->GetBridgeID(), bridgeId);

        // A damaged scene part fails the window.
        QByteArray bytes = ovReadFile(file);
        // Changes a byte of the closing number, which belongs to the scene's part. The window's
        // own part stays intact, so the failure has to be passed up from the scene.
        bytes[bytes.size() - 2] = 7;
        QVERIFY(ovWriteFile(file, bytes));
        QVERIFY(!reopened->Load());
    }

    // Set Home, a resize, then Home: the view fills the resized widget and picks in it.
    void homeKeepsTheViewport()
    {
        OvSectionWindow* window = newWindow(410);
        QVERIFY(window);
        OvObjNode* node = quadNode(0);
        window->GetCurrentViewBridge()->SetObjectVisible(node, true);
        OvGlSectionSceneViewer* view = viewer(window);
        window->showNormal();
        window->resize(420, 300);
        // The window system applies a new size in its own time, so the test waits until the view
        // is really small.
        QTRY_VERIFY(view->width() < 430 && view->height() < 310);
        // Drawn at the small size, so that the camera holds the small viewport when Home is set.
        // Going back to Home later must not bring that viewport back.
        ovFrameOf(view);
        scene(window)->SetHome();
        window->showMaximized();
        QTRY_VERIFY(view->width() > 600 && view->height() > 500);
        // A swapped frame lets the GL driver take the new window size.
        view->repaint();
        scene(window)->GoHome();
        const int* viewport = scene(window)->GetCamera()->GetViewPort();
        QCOMPARE(QRect(viewport[0], viewport[1], viewport[2], viewport[3]), QRect(QPoint(0, 0), view->size()));
        const QImage image = ovFrameOf(view);
        const QPoint centre(view->width() / 2, view->height() / 2);
        QCOMPARE(image.pixel(centre) & 0xFFFFFF, 0xC83C1Eu);
        // Picking gives the name that the builder loaded while drawing, and the lookup turns it
        // back into the node. With a stale viewport the centre would map to another place in the
        // scene.
        const int name = scene(window)->MakeSelect(centre.x(), centre.y());
        QCOMPARE(scene(window)->FindObjNodeByName(name), node);
    }

    // The overlay's painter must not leave its GL state to the frames after it: a nearer
    // object stays in front of a farther one shown after it, and the view stays multisampled.
    void everyFrameStartsFromTheViewsState()
    {
        OvSectionWindow* window = newWindow(411);
        QVERIFY(window);
        OvObjNode* nearQuad = quadNode(0, 10, 10, 2);
        // Raises this square to height 7, above the other one at 5. It is shown first, so without
        // the depth test the blue one drawn after it would cover it and the centre would read
        // 0x1E3CC8.
        nearQuad->GetEmbedObject()->setProperty("dz", 2.0);
        OvObjNode* farQuad = quadNode(0, 10, 10);
        farQuad->GetEmbedObject()->setProperty("rgb", qRgb(30, 60, 200));
        window->GetCurrentViewBridge()->SetObjectVisible(nearQuad, true);
        window->GetCurrentViewBridge()->SetObjectVisible(farQuad, true);
        OvGlSectionSceneViewer* view = viewer(window);
        // The driver may not grant multisampling, so later frames are compared with what this view
        // really got.
        const bool multisampled = view->format().sampleBuffers();
        // State left behind by one frame shows in the next, so a single frame would prove nothing.
        for (int frame = 0; frame < 4; ++frame) {
            const QImage image = ovFrameOf(view);
            QCOMPARE(image.pixel(view->width() / 2, view->height() / 2) & 0xFFFFFF, 0xC83C1Eu);
            // What the next frame starts from.
            view->makeCurrent();
            QVERIFY(glIsEnabled(GL_DEPTH_TEST));
            QCOMPARE(bool(glIsEnabled(GL_MULTISAMPLE)), multisampled);
        }
    }

    // The printed view is the scene without the frame of tool buttons over it.
    void printLeavesTheButtonsOut()
    {
        OvSectionWindow* window = newWindow(412);
        QVERIFY(window);
        OvGlSectionSceneViewer* view = viewer(window);
        const QRect buttons = view->GetToolsFrame()->GetFrameRect();
        const auto black = [](QRgb p) { return (p & 0xFFFFFF) == 0; };
        const QImage shown = ovFrameOf(view);
        // No object is shown, so the area under the buttons would be black without them. On screen
        // less than half of it is; in the print below all of it must be.
        QVERIFY(ovCountPixels(shown, buttons, black) < buttons.width() * buttons.height() / 2);
        QImage printed;
        // The hook catches the image in place of a preview and refers to a local variable, so the
        // previous one is put back before the function ends.
        const auto previous = OvGlSceneObjectsMgr::SetPrintPreviewHook([&](const QImage& image) { printed = image; });
        scene(window)->Print();
        OvGlSceneObjectsMgr::SetPrintPreviewHook(previous);
        QCOMPARE(printed.size(), view->size());
        QCOMPARE(ovCountPixels(printed, buttons, black), buttons.width() * buttons.height());
    }

    void closingReleasesTheView()
    {
        OvSectionWindow* window = newWindow(409);
        QVERIFY(window);
        QPointer<OvGlSectionSceneViewer> view = viewer(window);
        GetMdiWindowsManager()->SlotCloseWindow(2001, 409);
        // A widget given to deleteLater goes when its DeferredDelete event is handled. Sending
        // those events here, for all objects, saves waiting for the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!view);
    }
};

int main(int argc, char** argv)
{
    OvUiTestApplication app(argc, argv);
    // Section windows are made by the lambda. The route has to be set before the tests ask for the
    // window manager.
    app.SetRoute(new OvGlWindowTestRoute(OvGlWindowTestRoute::eSection, [](qint64 id, OvMdiArea* area) -> OvWindowBase* {
        return new OvSectionWindow(id, area);
    }));
    TestWindowSection test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowsection.moc"
