/*
 * Drives a real face window inside a test main window and checks what it builds, draws, picks,
 * saves and releases. Each test opens its window through newWindow, adds data by embedding an
 * object in a tree node and making that node visible on the window's bridge, then inspects the
 * camera, the rendered pixels or the recorded menus. A small test object and its OpenGL builder,
 * registered at static initialisation, supply a square of known place and colour. The main window,
 * project and menu hook last for the whole run, while windows, nodes and squares are dropped after
 * each test. The nodes hold plain pointers to the objects, so windows and tree must go before the
 * objects do.
 */
#include "OvGlWindowTestSupport.h"

#include "Ov3DObject.h"
#include "Ov3DObjectViewinfo.h"
#include "OvFaceWindow.h"
#include "OvGlBmDigitizerCreator.h"
#include "OvGlBmPickDigitizer.h"
#include "OvGlBmSceneObjectsMgr.h"
#include "OvGlBmViewBridge.h"
#include "OvGlBuilder.h"
#include "OvGlBuilderFactoryMgr.h"
#include "OvGlDigitizerMgr.h"
#include "OvGlFaceViewer.h"
#include "OvGlSurfaceLevelsBuilder.h"
#include "OvGlToolGeneralButtons.h"
#include "OvGlViewToolsFrame.h"
#include "OvObjBuildersMgr.h"
#include "OvSurfaceTestSupport.h"
#include "OvUiPrompts.h"
#include "OvViewInfoFactory.h"

#include <QMenu>
#include "OvGlDigitizeAction.h"

#include <QtTest>

#include <cmath>

// A red square from (x0, y0) to (x0 + w, y0 + h) at height z + dz; its extent reaches d above z.
class OvFaceTestQuadBuilder : public OvGlBuilder
{
    OV_DECLARE_RUNTIME(OvFaceTestQuadBuilder)

public:
    bool Build(OvObjNode* node) override
    {
        // The base class must accept the node first; on failure no property is read and no display
        // list is created.
        if (!OvGlBuilder::Build(node))
            return false;
        // The geometry comes from dynamic properties. A property that was not set converts to 0,
        // so a square without y0 starts at 0, and the member defaults below survive only until
        // this point.
        QObject* data = node->GetEmbedObject();
        m_x0 = data->property("x0").toDouble();
        m_y0 = data->property("y0").toDouble();
        m_w = data->property("w").toDouble();
        m_h = data->property("h").toDouble();
        m_d = data->property("d").toDouble();
        const double z = kZ + data->property("dz").toDouble();
        // An rgb of 0 is a valid black, so the fallback depends on whether the property exists and
        // not on its value. The default has red 200 and blue 30, which fits the thresholds in
        // drawsTheObjectAndTheScaleBar.
        const QRgb rgb = data->property("rgb").isValid() ? data->property("rgb").toUInt() : qRgb(200, 60, 30);
        const unsigned int list = glGenLists(1);
        // GL_COMPILE records the commands without drawing them. Coordinates and colour are fixed
        // here, so a later property change shows only after another Build.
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
        // The name is loaded outside the list, just before the base class draws, so that a
        // selection pass reports hits on this square under its own name. OpenGL ignores glLoadName
        // outside selection mode.
        glLoadName(GLuint(GetUinqueGlName()));
        OvGlBuilder::Draw();
    }
    // Uses the values that Build read, so it is meaningful only after Build. With d = 0 the box is
    // flat, from z = 5 to z = 5.
    void FindLimit() override { SetLimit(Ov3DLimit(m_x0, m_y0, kZ, m_x0 + m_w, m_y0 + m_h, kZ + m_d)); }

    static constexpr double kZ = 5;

private:
    double m_x0 = 0, m_y0 = 0, m_w = 10, m_h = 10, m_d = 0;
};
OV_IMPLEMENT_RUNTIME(OvFaceTestQuadBuilder, OvGlBuilder, sizeof(OvFaceTestQuadBuilder))

class OvFaceTestQuad : public Ov3DObject
{
    // Carries no data members: a square is described by the properties set in quadNode and read in
    // the builder.
    OV_DECLARE_RUNTIME(OvFaceTestQuad)
};
OV_IMPLEMENT_RUNTIME(OvFaceTestQuad, Ov3DObject, sizeof(OvFaceTestQuad))

// Reaches the scale step that nothing in the application calls.
class OvFaceTestScene : public OvGlBmSceneObjectsMgr
{
public:
    using OvGlBmSceneObjectsMgr::updateXYZScale;
};

namespace {

// A relief at map coordinates over columns x rows nodes.
std::vector<double> mapRelief(quint32 columns, quint32 rows)
{
    // Widening before the multiplication keeps the node count from wrapping in 32 bits.
    std::vector<double> values(size_t(columns) * rows);
    for (quint32 r = 0; r < rows; ++r) {
        // Values are stored row by row: with 1500 columns, row 2, column 3 lands at index 3003.
        // Heights stay within 300 of 812.5, that is from 512.5 to 1112.5.
        for (quint32 c = 0; c < columns; ++c)
            values[size_t(r) * columns + c] = 812.5 + 300 * std::sin(r * 0.004) * std::cos(c * 0.003);
    }
    return values;
}

// The initialiser exists for its side effect: it registers the builder under 1002 and ties the
// test object to a view info and that same number. Both calls must use one number for the object
// to find its builder.
const bool s_registered = [] {
    OV_GlBuilder_ClassInit(1002, OvFaceTestQuad::GetThisClass(), OvFaceTestQuadBuilder::GetThisClass());
    OV_Viewinfo_ClassInit(OvFaceTestQuad::GetThisClass(), Ov3DObjectViewinfo::GetThisClass(), 1002);
    return true;
}();

} // namespace

// Tests share the fixture's members but must not rely on each other: cleanup empties them after
// each test function and each data row.
class TestWindowFace : public QObject
{
    Q_OBJECT

    OvTestMainWindow* m_main = nullptr;
    OvTestTree* m_data = nullptr;
    std::unique_ptr<OvUiTestProject> m_project;
    std::vector<std::unique_ptr<OvFaceTestQuad>> m_objects;
    QStringList m_menus;

    // Returns null if the manager creates another kind of window or the window can't be shown.
    // Callers must check with QVERIFY themselves, because a QVERIFY failure can leave only the
    // function it stands in.
    OvFaceWindow* newWindow(qint64 id)
    {
        auto* window = dynamic_cast<OvFaceWindow*>(GetMdiWindowsManager()->SlotNewWindow(3001, id));
        if (!window)
            return nullptr;
        return ovShowMaximized(window, viewer(window)) ? window : nullptr;
    }
    static OvGlFaceViewer* viewer(OvFaceWindow* window) { return window->GetGlBmViewBridge()->GetGlBmSceneViewer(); }
    static OvGlBmSceneObjectsMgr* scene(OvFaceWindow* window)
    {
        // Gives null when the bridge holds another kind of scene manager.
        return dynamic_cast<OvGlBmSceneObjectsMgr*>(window->GetGlBmViewBridge()->GetGlSceneObjectsMgr());
    }
    // Leaves y0, dz and rgb unset, so the square starts at y = 0, lies at z = 5 and has the
    // default colour. The returned node is usable until cleanup.
    OvObjNode* quadNode(double x0, double w = 10, double h = 10, double d = 0)
    {
        auto object = std::make_unique<OvFaceTestQuad>();
        object->SetID(OvObject::CreateUniqueID());
        object->setProperty("x0", x0);
        object->setProperty("w", w);
        object->setProperty("h", h);
        object->setProperty("d", d);
        OvObjNode* node = m_data->AddItem(nullptr, QStringLiteral("quad"), object->GetID())->GetEmbedNode();
        node->SetEmbedObject(object.get());
        // Moving the unique_ptr hands over ownership but leaves the object at the same address, so
        // the pointer given to the node stays valid.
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
        // Records each menu as one string, its action texts joined by '|', and returns no action.
        // Tests can thus count menus and read their entries without anyone choosing one.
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
        // The hook captures this fixture, so it is removed before the teardown goes on.
        OvUiPrompts::SetMenuHook({});
        GetMdiWindowsManager()->SlotCloseAllWindow();
        m_project.reset();
        delete m_main;
    }
    void cleanup()
    {
        // QtTest calls this after failed tests too. The order matters: windows close while their
        // data still exists, then the nodes go, and last the objects those nodes point to.
        GetMdiWindowsManager()->SlotCloseAllWindow();
        m_data->clear();
        m_objects.clear();
        m_menus.clear();
    }

    void oneBridgeTwentyButtons()
    {
        OvFaceWindow* window = newWindow(201);
        QVERIFY(window);
        OvViewsBridge* bridge = window->GetCurrentViewBridge();
        QCOMPARE(bridge->GetBridgeType(), qint64(1002));
        QCOMPARE(bridge->GetMdiWindowID(), qint64(201));
        QCOMPARE(window->GetViewBridge(bridge->GetBridgeID()), bridge);
        // An ID that no bridge has must give null; the window has one bridge, so the next number
        // is free.
        QVERIFY(!window->GetViewBridge(bridge->GetBridgeID() + 1));
        QCOMPARE(window->minimumSize(), QSize(100, 60));
        QCOMPARE(scene(window)->GetBridgeType(), qint64(1002));

        // Twenty button types in frame order. Position and type differ: position 2 holds type 4,
        // and that position is what degreeSurfaceFillsTheView clicks.
        const QList<int> expected{0, 1, 4, 5, 6, 7, 8, 9, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
        OvGlViewToolsFrame* frame = viewer(window)->GetToolsFrame();
        QList<int> types;
        for (int i = 0; i < frame->GetToolCount(); ++i)
            types << static_cast<OvGlToolGeneralButtons*>(frame->GetTool(i))->GetButtonType();
        QCOMPARE(types, expected);

        OvGlDigitizerMgr* digitizers = viewer(window)->GetGlDigitizerMgr();
        QCOMPARE(digitizers->GetDigitizers().size(), 1);
        QVERIFY(dynamic_cast<OvGlBmPickDigitizer*>(digitizers->GetDigitizers().first()));
        OvGlBmDigitizerCreator creator;
        // These IDs must yield no digitizer at all, not a default one.
        for (quint64 id : {0u, 1u, 3u})
            QVERIFY(!creator.CreateDigitizer(id));
        for (const char* name : {"OvGlBmDigitizer", "OvGlBmPickDigitizer", "OvGlBmSceneObjectsMgr", "OvGlBmViewBridge"})
            QVERIFY2(OvRuntimeClass::FromName(name), name);
    }

    // Orthographic from the first frame: the projection matrix has no perspective row.
    void orthographicFromTheStart()
    {
        OvFaceWindow* window = newWindow(202);
        QVERIFY(window);
        QCOMPARE(scene(window)->GetProjectionType(), 0);
        // Renders a frame first, so that the matrix read below is the one drawing has used.
        ovFrameOf(viewer(window));
        const double* projection = scene(window)->GetCamera()->GetProjectMatrix();
        // In OpenGL's column order the bottom row is elements 3, 7, 11 and 15. A perspective
        // matrix has -1 and 0 in the last two, an orthographic one 0 and 1.
        QCOMPARE(projection[11], 0.0);
        QCOMPARE(projection[15], 1.0);
    }

    // A shown object in the middle, white axes, no compass, and the scale bar in its box.
    void drawsTheObjectAndTheScaleBar()
    {
        OvFaceWindow* window = newWindow(203);
        QVERIFY(window);
        window->GetCurrentViewBridge()->SetObjectVisible(quadNode(0), true);
        const QImage image = ovFrameOf(viewer(window));
        const int w = image.width(), h = image.height();
        const QRgb centre = image.pixel(w / 2, h / 2);
        QVERIFY2(qRed(centre) > 150 && qBlue(centre) < 80, qPrintable(QString::number(centre, 16)));
        // The mask drops the alpha byte, so only the colour decides.
        const auto white = [](QRgb p) { return (p & 0xFFFFFF) == 0xFFFFFF; };
        // Searches rows 240 to h - 181, which ends above the scale bar's box at h - 170, so white
        // in that box can't pass for an axis.
        QVERIFY(ovCountPixels(image, QRect(0, 240, w, h - 420), white) > 50);
        const auto green = [](QRgb p) { return qRed(p) == 0 && qGreen(p) == 255 && qBlue(p) == 0; };
        QCOMPARE(ovCountPixels(image, QRect(w - 100, h - 100, 100, 100), green), 0);

        const QRect box = OvGlFaceViewer::ScaleBarRect(QSize(w, h));
        // The box is 300 by 160 with a margin of 10 pixels to the right and below: w - 310 + 300 =
        // w - 10.
        QCOMPARE(box, QRect(w - 310, h - 170, 300, 160));
        // The bar's grey segments across the middle of the box, nothing beside its ends.
        const int cy = box.top() + 80;
        const int x0 = box.left() + 39;
        // Equal channels above 20 count as grey, so a black or coloured pixel doesn't.
        const auto grey = [](QRgb p) { return qRed(p) > 20 && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p); };
        // All 220 pixels from x0 + 1 must be grey. The two checks after it probe 4 pixels on
        // either side, leaving a few pixels at the ends untested.
        QCOMPARE(ovCountPixels(image, QRect(x0 + 1, cy, 220, 1), grey), 220);
        QCOMPARE(ovCountPixels(image, QRect(x0 - 6, cy, 4, 1), grey), 0);
        QCOMPARE(ovCountPixels(image, QRect(x0 + 225, cy, 4, 1), grey), 0);
    }

    void leftDragNeverTurns()
    {
        OvFaceWindow* window = newWindow(204);
        QVERIFY(window);
        window->GetCurrentViewBridge()->SetObjectVisible(quadNode(0), true);
        OvGlFaceViewer* view = viewer(window);
        // repaint draws at once, without waiting for the event loop, so the view is set up before
        // its rotation is read.
        view->repaint();
        double before[16];
        // The values are copied, since a kept pointer could show the later state and make the
        // comparison pass by itself.
        std::copy_n(scene(window)->GetCamera()->GetRotateMatrix(), 16, before);
        // One drag starts in the middle, over the square, the other near the top right corner, off
        // it.
        for (const QPoint start : {QPoint(view->width() / 2, view->height() / 2), QPoint(view->width() - 50, 40)}) {
            ovSendMouse(view, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
            // A Qt move event names no button as its cause; the held button appears only in the
            // second argument.
            ovSendMouse(view, QEvent::MouseMove, start + QPoint(30, 12), Qt::NoButton, Qt::LeftButton);
            ovSendMouse(view, QEvent::MouseButtonRelease, start + QPoint(30, 12), Qt::LeftButton, Qt::NoButton);
        }
        // An action run on the digitizer changes neither it nor the view.
        auto* pick = static_cast<OvGlBmPickDigitizer*>(view->GetGlDigitizerMgr()->GetDigitizers().first());
        const QPoint last = pick->GetLastPos();
        const double radius = scene(window)->GetCamera()->GetRadius();
        OvGlDigitizeAction action(pick);
        pick->DigitizeAction(&action);
        QCOMPARE(pick->GetLastPos(), last);
        QCOMPARE(scene(window)->GetCamera()->GetRadius(), radius);
        for (int i = 0; i < 16; ++i)
            QCOMPARE(scene(window)->GetCamera()->GetRotateMatrix()[i], before[i]);
    }

    void rightClickOnTheObjectOpensItsMenu()
    {
        OvFaceWindow* window = newWindow(205);
        QVERIFY(window);
        window->GetCurrentViewBridge()->SetObjectVisible(quadNode(0), true);
        OvGlFaceViewer* view = viewer(window);
        view->repaint();
        const QPoint centre(view->width() / 2, view->height() / 2);
        ovSendMouse(view, QEvent::MouseButtonPress, centre, Qt::RightButton, Qt::RightButton);
        ovSendMouse(view, QEvent::MouseButtonRelease, centre, Qt::RightButton, Qt::NoButton);
        // Press and release at one point must open exactly one menu.
        QCOMPARE(m_menus.size(), 1);
        QVERIFY2(m_menus.first().contains(QStringLiteral("Properties...")), qPrintable(m_menus.first()));
    }

    // A pick finds what is drawn where it is drawn: two squares at map coordinates 4000 m
    // apart in height, after View All and after wheel steps that bring the eye below the
    // high square, which the orthographic view still draws; a right click on it opens its menu.
    void picksWhatIsDrawn_data() { ovAddWheelStepRows(); }
    void picksWhatIsDrawn()
    {
        QFETCH(int, steps);
        OvFaceWindow* window = newWindow(212);
        QVERIFY(window);
        OvObjNode* low = quadNode(0);
        OvObjNode* high = quadNode(0);
        OvGlFaceViewer* view = viewer(window);
        ovShowPickSquares(window->GetCurrentViewBridge(), view, low, high, steps);
        QPoint highAt;
        // An empty string means that the picks agreed with the picture. The call also fills highAt
        // with the point for the right click below.
        const QString mismatch = ovPickMismatch(view, low, high, false, &highAt);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        ovRightClick(view, highAt);
        QCOMPARE(m_menus.size(), 1);
    }

    // Every view-from preset fits the whole extent into the orthographic range again.
    void viewFromRefitsTheRange()
    {
        OvFaceWindow* window = newWindow(206);
        QVERIFY(window);
        // Sides of 30 and 40 with no depth give the diagonal of 50 used in the last check.
        window->GetCurrentViewBridge()->SetObjectVisible(quadNode(0, 30, 40), true);
        OvGlCamera* camera = scene(window)->GetCamera();
        double l = 0, r = 0, b = 0, t = 0, n = 0, f = 0;
        camera->GetOrthoRange(l, r, b, t, n, f);
        const double fitted = t;
        QVERIFY(fitted > 0);
        // Shrinks the range to a quarter, so a ViewFrom that left it alone would be caught with t
        // at fitted / 4.
        camera->SetOrthoRange(l / 4, r / 4, b / 4, t / 4, n, f);
        scene(window)->ViewFrom(0, 0, 1);
        camera->GetOrthoRange(l, r, b, t, n, f);
        QCOMPARE(t, fitted);
        QCOMPARE(b, -fitted);
        // Half the field of view over the extent's diagonal of 50.
        QVERIFY(qAbs(t - std::tan(camera->GetFovy() / 360.0 * M_PI) * 50.0) < 1e-3);
    }

    void xyzScale_data()
    {
        QTest::addColumn<double>("depth");
        QTest::addColumn<double>("scale");
        // The scale does not simply follow the depth: 0.5 expects 0.0001, while the much deeper
        // 100 expects only 1e-6.
        QTest::newRow("half") << 0.5 << 0.0001;
        QTest::newRow("tiny") << 0.0000076293945312500 << 0.0000076293945312500; // 2^-17, exact beside z = 5
        QTest::newRow("large") << 100.0 << 1e-6;
        QTest::newRow("flat") << 0.0 << 1.0;
    }
    void xyzScale()
    {
        QFETCH(double, depth);
        QFETCH(double, scale);
        OvFaceWindow* window = newWindow(207);
        QVERIFY(window);
        // The depth becomes the square's d, so the extent runs from z = 5 to 5 + depth.
        window->GetCurrentViewBridge()->SetObjectVisible(quadNode(0, 10, 10, depth), true);
        // The camera looks down the Z axis, which is then the one scaled.
        // The member reached through the subclass belongs to the face scene itself: no downcast.
        const auto update = &OvFaceTestScene::updateXYZScale;
        (scene(window)->*update)();
        OvGlCamera* camera = scene(window)->GetCamera();
        QCOMPARE(camera->GetXScale(), 1.0);
        QCOMPARE(camera->GetYScale(), 1.0);
        QCOMPARE(camera->GetZScale(), scale);
    }

    void windowFileRoundTrip()
    {
        OvFaceWindow* window = newWindow(208);
        QVERIFY(window);
        window->SetWindowName(QStringLiteral("Face Window1"));
        // Read while the window is open, as the expected bytes and the reopened window are both
        // compared with it.
        const qint64 bridgeId = window->GetCurrentViewBridge()->GetBridgeID();
        QVERIFY(window->Save());
        const QString file = window->GetWindowFileName();
        OvBytes expected;
        // The expected file is put together by hand, so a change in field order or width shows up
        // even if Save and Load still agree with each other. The window ID 208 follows the bridge
        // ID in the first object and precedes it in the second.
        expected.u16(1).str(QStringLiteral("Face Window1")).u16(1);
        expected.obj(QString(), 0).u16(1).i64(1002).i64(bridgeId).i64(208).u16(1).u16(1).b(true);
        expected.obj(QString(), 0).u16(1).i64(208).i64(bridgeId).b(true).b(true).u16(1).u16(1);
        // Hex text makes a failed comparison readable.
        QCOMPARE(ovReadFile(file).toHex(), expected.bytes.toHex());

        GetMdiWindowsManager()->SlotCloseWindow(3001, 208);
        QVERIFY(GetMdiWindowsManager()->SlotOpenWindow(3001, 208));
        // The earlier pointer belongs to the closed window, so the reopened one is fetched from
        // the manager.
        auto* reopened = dynamic_cast<OvFaceWindow*>(GetMdiWindowsManager()->GetMdiWindow(208));
        QVERIFY(reopened);
        QCOMPARE(reopened->GetCurrentViewBridge()->GetBridgeID(), bridgeId);

        // A damaged scene part fails the window.
        QByteArray bytes = ovReadFile(file);
        // The file ends with a 16-bit 1, and this is the first of its two bytes. Setting it to 7
        // changes the number whichever byte order is used, while the file keeps its length.
        bytes[bytes.size() - 2] = 7;
        QVERIFY(ovWriteFile(file, bytes));
        QVERIFY(!reopened->Load());
    }

    // A frame at rest that comes in pieces is shown only whole: until its last piece the
    // window keeps showing the frame before, then the frame as drawn at once.
    void restFrameIsShownWhole()
    {
        m_main->resize(760, 800);
        OvFaceWindow* window = newWindow(212);
        QVERIFY(window);
        // 1500 nodes span 1499 gaps of 12.5, so x ends at 518737.5; likewise y ends at 4112487.5.
        std::unique_ptr<OvSurface> surface = ovMakeSurface(1500, 1000, mapRelief(1500, 1000), 500000, 4100000,
                                                           500000 + 1499 * 12.5, 4100000 + 999 * 12.5);
        OvObjNode* node = m_data->AddItem(nullptr, QStringLiteral("grid"), surface->GetID())->GetEmbedNode();
        node->SetEmbedObject(surface.get());
        window->GetCurrentViewBridge()->SetObjectVisible(node, true);
        OvGlSceneObjectsMgr* s = scene(window);
        // The surface is the one object shown, so its builder is at index 0.
        auto* builder = dynamic_cast<OvGlSurfaceLevelsBuilder*>(s->GetObjBuilderMgr()->GetBuilder(0));
        QVERIFY(builder);
        const QString mismatch =
            ovPiecesMismatch(viewer(window), builder->GetLevels(), [s] { s->Zoom(1.3); }, [s] { s->Zoom(1 / 1.3); });
        // Hidden before the check, because a failing QVERIFY2 returns at once and destroys the
        // local surface.
        window->GetCurrentViewBridge()->SetObjectVisible(node, false);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // A surface in degrees with heights in metres: the first picture and View All show the
    // map, not a dot framed by the height range.
    void degreeSurfaceFillsTheView()
    {
        // A square view, as a square map is framed alike across and down.
        m_main->resize(760, 800);
        OvFaceWindow* window = newWindow(211);
        QVERIFY(window);
        std::unique_ptr<OvSurface> surface = ovDegreeSurface();
        OvObjNode* node = m_data->AddItem(nullptr, QStringLiteral("grid"), surface->GetID())->GetEmbedNode();
        node->SetEmbedObject(surface.get());
        window->GetCurrentViewBridge()->SetObjectVisible(node, true);
        OvGlFaceViewer* view = viewer(window);
        // Measures how much of the picture is data, passing the tool frame and scale bar
        // rectangles along so that their pixels don't count as map.
        const auto share = [view] {
            const QImage image = ovFrameOf(view);
            return ovPixelShare(image, {view->GetToolsFrame()->GetFrameRect(), OvGlFaceViewer::ScaleBarRect(image.size())},
                                ovIsDataPixel);
        };
        const double first = share();
        // Shrinks the map to almost nothing, so the share measured after View All can't be left
        // over from the first picture.
        scene(window)->Zoom(0.01);
        const double zoomedOut = share();
        // Button 2 of the face frame: View All.
        const QPoint viewAll = view->GetToolsFrame()->GetToolRect(2).center();
        ovSendMouse(view, QEvent::MouseButtonPress, viewAll, Qt::LeftButton, Qt::LeftButton);
        ovSendMouse(view, QEvent::MouseButtonRelease, viewAll, Qt::LeftButton, Qt::NoButton);
        const double again = share();
        // Closing the window and restoring the size come before the checks, since a failed one
        // would skip them and destroy the surface with the window still open.
        GetMdiWindowsManager()->SlotCloseAllWindow();
        m_main->resize(1000, 800);
        QVERIFY2(first >= 1.0 / 3.0, qPrintable(QString::number(first)));
        QVERIFY(zoomedOut < 0.01);
        QVERIFY2(again >= 1.0 / 3.0, qPrintable(QString::number(again)));
    }

    void closingReleasesTheView()
    {
        OvFaceWindow* window = newWindow(209);
        QVERIFY(window);
        // A QPointer turns null when its object is destroyed, which makes the deletion observable.
        QPointer<OvGlFaceViewer> view = viewer(window);
        GetMdiWindowsManager()->SlotCloseWindow(3001, 209);
        // Objects given to deleteLater wait for an event loop, and the test doesn't return to one
        // before checking. This call carries out the pending deletions now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!view);
    }
};

int main(int argc, char** argv)
{
    OvUiTestApplication app(argc, argv);
    // The factory supplies the window for a requested ID, which is why the cast in newWindow finds
    // an OvFaceWindow.
    app.SetRoute(new OvGlWindowTestRoute(OvGlWindowTestRoute::eFace, [](qint64 id, OvMdiArea* area) -> OvWindowBase* {
        return new OvFaceWindow(id, area);
    }));
    TestWindowFace test;
    // The result is 0 when all tests pass, so it serves directly as the exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowface.moc"
