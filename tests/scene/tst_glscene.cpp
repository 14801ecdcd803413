/*
 * Draws real scenes in an OpenGL test window and compares pixels, matrices and GL state with
 * computed values. Two test builders, one on a display list and one on vertex arrays, are
 * registered for the window's type 1001 and take their colours from the node's view info.
 * UpdateBuilder() builds them, ViewAll() frames them, and frame(), MakeSelect() or ReadDepth()
 * reads the result back. The builders' geometry sits in static variables, so a test sets these
 * before the build. Raw GL calls act on the current context, which is why init() ends by making
 * the viewer's context current.
 */
#include "OvUiTestFixture.h"

#include "Ov3DObject.h"
#include "Ov3DObjectViewinfo.h"
#include "OvGlBuilder.h"
#include "OvGlBuilderFactoryMgr.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlTestViewer.h"
#include "OvGlVertexArrays.h"
#include "OvObjBuildersMgr.h"
#include "OvViewInfoFactory.h"

#include <QtTest>

#include <GL/glu.h>

#include <cmath>

namespace {

constexpr qint64 kWindowId = 10;
constexpr qint64 kBridgeId = 11; // the test window's bridge, of type 1001
constexpr unsigned int kGrayScale = 12;
constexpr double kBlank = 1.70141e38;

} // namespace

// A square of one value at height z, coloured through the node's view info.
class OvTestQuadBuilder : public OvGlBuilder
{
    OV_DECLARE_RUNTIME(OvTestQuadBuilder)

public:
    bool Build(OvObjNode* node) override
    {
        // The base Build() refuses a null node and releases the previous list, so it must run
        // before a new list is made.
        if (!OvGlBuilder::Build(node))
            return false;
        const unsigned int list = glGenLists(1);
        // GL_COMPILE records the commands without running them. Colour and corner values are fixed
        // in the list at this moment; a later change shows only after another Build().
        glNewList(list, GL_COMPILE);
        glColor3ubv(colour(node));
        glBegin(GL_QUADS);
        glVertex3d(x0, y0, z);
        glVertex3d(x0 + size, y0, z);
        glVertex3d(x0 + size, y0 + size, z);
        glVertex3d(x0, y0 + size, z);
        glEnd();
        glEndList();
        SetObjectListID(list);
        return true;
    }
    void Draw() override
    {
        // In selection mode a hit reports the names on the stack, so this one must be loaded
        // before the shape is drawn. In normal rendering GL ignores the call.
        glLoadName(GLuint(GetUinqueGlName()));
        OvGlBuilder::Draw();
    }
    void FindLimit() override { SetLimit(Ov3DLimit(x0, y0, z, x0 + size, y0 + size, z)); }

    // Shared by all instances. Two squares at different heights are made by changing z between
    // builds, and the values last into the next test unless they are put back.
    static double x0, y0, z, size, value;

protected:
    const GLubyte* colour(OvObjNode* node)
    {
        auto* info = dynamic_cast<Ov3DObjectViewinfo*>(node->GetViewInfo(GetWindowID(), GetBridgeID()));
        // White stays in place if the node has no suitable view info. The array is a member so
        // that the returned pointer outlives the call.
        m_rgb[0] = m_rgb[1] = m_rgb[2] = 255;
        if (info)
            info->GetRGBColor(value, m_rgb[0], m_rgb[1], m_rgb[2]);
        return m_rgb;
    }
    GLubyte m_rgb[3];
};
OV_IMPLEMENT_RUNTIME(OvTestQuadBuilder, OvGlBuilder, sizeof(OvTestQuadBuilder))
double OvTestQuadBuilder::x0 = 0;
double OvTestQuadBuilder::y0 = 0;
double OvTestQuadBuilder::z = 0;
double OvTestQuadBuilder::size = 10;
double OvTestQuadBuilder::value = 5;

// A 9 × 9 grid of one value, drawn from vertex arrays, with a blank node at (1, 1).
class OvTestGridBuilder : public OvGlBuilder
{
    OV_DECLARE_RUNTIME(OvTestGridBuilder)

public:
    bool Build(OvObjNode* node) override
    {
        if (!OvGlBuilder::Build(node))
            return false;
        m_values.assign(81, value);
        // Rows hold 9 nodes, so index 10 = 1 × 9 + 1 is node (1, 1).
        m_values[10] = kBlank;
        if (!m_arrays.SetGrid(m_values.data(), 9, 9, x0, y0, step, step, kBlank))
            return false;
        auto* info = dynamic_cast<Ov3DObjectViewinfo*>(node->GetViewInfo(GetWindowID(), GetBridgeID()));
        return info && m_arrays.SetColors(m_values.data(), 81, *info, kBlank);
    }
    void Draw() override
    {
        glLoadName(GLuint(GetUinqueGlName()));
        drawArrays(m_arrays);
    }
    void FindLimit() override { SetLimit(Ov3DLimit(x0, y0, value, x0 + 8 * step, y0 + 8 * step, value)); }

    static double x0, y0, step, value;

private:
    std::vector<double> m_values;
    OvGlVertexArrays m_arrays;
};
OV_IMPLEMENT_RUNTIME(OvTestGridBuilder, OvGlBuilder, sizeof(OvTestGridBuilder))
double OvTestGridBuilder::x0 = 0;
double OvTestGridBuilder::y0 = 0;
double OvTestGridBuilder::step = 1;
double OvTestGridBuilder::value = 5;

class OvQuadData : public Ov3DObject
{
    OV_DECLARE_RUNTIME(OvQuadData)
};
OV_IMPLEMENT_RUNTIME(OvQuadData, Ov3DObject, sizeof(OvQuadData))

class OvGridData : public Ov3DObject
{
    OV_DECLARE_RUNTIME(OvGridData)
};
OV_IMPLEMENT_RUNTIME(OvGridData, Ov3DObject, sizeof(OvGridData))

namespace {

// Both tables need an entry for type 1001: one lets the scene make the builder, the other lets the
// node supply the view info that gives the colours.
const bool s_registered = [] {
    OV_GlBuilder_ClassInit(1001, OvQuadData::GetThisClass(), OvTestQuadBuilder::GetThisClass());
    OV_GlBuilder_ClassInit(1001, OvGridData::GetThisClass(), OvTestGridBuilder::GetThisClass());
    OV_Viewinfo_ClassInit(OvQuadData::GetThisClass(), Ov3DObjectViewinfo::GetThisClass(), 1001);
    OV_Viewinfo_ClassInit(OvGridData::GetThisClass(), Ov3DObjectViewinfo::GetThisClass(), 1001);
    return true;
}();

struct DataNode
{
    explicit DataNode(Ov3DObject* object) : data(object)
    {
        data->SetID(OvObject::CreateUniqueID());
        node.SetEmbedObject(data.get());
    }
    Ov3DObjectViewinfo* viewInfo()
    {
        return dynamic_cast<Ov3DObjectViewinfo*>(node.GetViewInfo(kWindowId, kBridgeId));
    }
    // Gray scale over the display range 0..10, so a value v shows as v × 25.5.
    void grayDisplayRange()
    {
        Ov3DObjectViewinfo* info = viewInfo();
        info->SetColorIndex(kGrayScale);
        // The shade must depend on the value alone, so the fixed display range is used in place of
        // the data range. SetDisplayMaxMin() takes the maximum first.
        info->SetColorInDataRange(false);
        info->SetDisplayMaxMin(10, 0);
    }
    std::unique_ptr<Ov3DObject> data;
    OvObjNode node;
};

QColor pixel(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y)).toRgb();
}

bool near(double a, double b, double tolerance)
{
    // The tolerance is relative to b, the expected value, but absolute where |b| is below 1, so an
    // expected 0 still works. For b = 500 and 1e-4 a difference of 0.05 passes. NaN fails.
    return std::fabs(a - b) <= tolerance * std::max(1.0, std::fabs(b));
}

} // namespace

// Reaches the scene's bitmap-font text and lets a test give it a font.
struct OvFontScene : OvGlSceneObjectsMgr
{
    using OvGlSceneObjectsMgr::PrintString;
    void SetFontListBase(unsigned int base) { m_nFontListBase = base; }
};

class TestGlScene : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(s_registered);
        // The project comes first, then the main window, then the window the viewers refer to;
        // cleanupTestCase() drops the main window before the project.
        m_project = std::make_unique<OvUiTestProject>();
        m_main = std::make_unique<OvTestMainWindow>();
        QVERIFY(GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId));
    }

    void cleanupTestCase()
    {
        m_main.reset();
        m_project.reset();
    }

    void init()
    {
        // A new viewer for each test and data row keeps GL state from leaking from one to the
        // next. Its window has to be exposed before GL state and pixels are read.
        m_viewer = std::make_unique<OvGlTestViewer>(kWindowId, kBridgeId);
        m_viewer->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
        m_viewer->makeCurrent();
    }

    void cleanup() { m_viewer.reset(); }

    void fixedState()
    {
        QVERIFY(glIsEnabled(GL_DEPTH_TEST));
        QVERIFY(!glIsEnabled(GL_CULL_FACE));
        GLint shade = 0;
        glGetIntegerv(GL_SHADE_MODEL, &shade);
        QCOMPARE(shade, GL_SMOOTH);
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        QCOMPARE(QVector<float>({clear[0], clear[1], clear[2], clear[3]}), QVector<float>({0, 0, 0, 1}));
        QCOMPARE(m_viewer->scene()->GetBkGndColor(), quint64(0));
        QCOMPARE(m_viewer->scene()->GetCamera()->GetViewPort()[2], 200);
        QCOMPARE(m_viewer->windowTitle(), QStringLiteral("Face Scene"));
        QCOMPARE(m_viewer->sizeHint(), QSize(400, 400));
        m_viewer->scene()->SetBkGndColor(0x0000FF);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        QCOMPARE(clear[0], 1.0f);
    }

    void projection_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("glNear");
        QTest::addColumn<double>("glFar");
        QTest::addColumn<double>("recordedNear");
        QTest::addColumn<double>("recordedFar");

        // GL gets radius / 10 and radius × 10. The values recorded in the camera differ at the
        // ends: for radius 50 near is 10 where GL has 5, and for radius 2e7 far is 1e8 where GL
        // has 2e8.
        QTest::newRow("perspective r 50") << 1 << 50.0 << 5.0 << 500.0 << 10.0 << 500.0;
        QTest::newRow("perspective r 2e7") << 1 << 2.0e7 << 2.0e6 << 2.0e8 << 2.0e6 << 1.0e8;
        // Orthographic near and far follow the scene: a 5-unit scene is not clipped away.
        QTest::newRow("ortho small scene") << 0 << 5.0 << 0.5 << 50.0 << 0.5 << 50.0;
        QTest::newRow("ortho large scene") << 0 << 500.0 << 50.0 << 5000.0 << 50.0 << 5000.0;
    }

    void projection()
    {
        QFETCH(int, type);
        QFETCH(double, radius);
        QFETCH(double, glNear);
        QFETCH(double, glFar);
        QFETCH(double, recordedNear);
        QFETCH(double, recordedFar);
        OvGlSceneObjectsMgr* scene = m_viewer->scene();
        scene->GetCamera()->SetRadius(radius);
        if (type == 0)
            scene->SetOrtho();
        scene->SetProjection();
        double m[16];
        glGetDoublev(GL_PROJECTION_MATRIX, m);
        double n = 0, f = 0;
        // Recovers the planes from the matrix, which is stored by columns. In perspective m[10] =
        // -(f + n) / (f - n) and m[14] = -2fn / (f - n). With n = 5 and f = 500 these are about
        // -1.0202 and -10.101, and -10.101 / -2.0202 gives 5 again.
        if (type == 1) {
            n = m[14] / (m[10] - 1);
            f = m[14] / (m[10] + 1);
            double rn = 0, rf = 0;
            scene->GetCamera()->GetPerspective(rn, rf);
            QVERIFY(near(rn, recordedNear, 1e-9));
            QVERIFY(near(rf, recordedFar, 1e-9));
            QVERIFY(near(m[5], 1 / std::tan(30 * M_PI / 180), 1e-5));
        } else {
            // In an orthographic matrix m[10] = -2 / (f - n) and m[14] = -(f + n) / (f - n), so
            // adding or subtracting 1 leaves -2n or -2f over the same divisor.
            n = (m[14] + 1) / m[10];
            f = (m[14] - 1) / m[10];
            double l, r, b, t, rn, rf;
            scene->GetCamera()->GetOrthoRange(l, r, b, t, rn, rf);
            QVERIFY(near(rn, recordedNear, 1e-6));
            QVERIFY(near(rf, recordedFar, 1e-6));
            QVERIFY(near(m[5], 1 / t, 1e-5));
        }
        QVERIFY2(near(n, glNear, 1e-4), qPrintable(QString::number(n)));
        QVERIFY2(near(f, glFar, 1e-4), qPrintable(QString::number(f)));
        for (int i = 0; i < 16; ++i)
            QVERIFY(near(scene->GetCamera()->GetProjectMatrix()[i], m[i], 1e-12));
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        // SetProjection() must switch back to the model-view matrix, or later transforms would
        // land in the projection.
        QCOMPARE(mode, GL_MODELVIEW);
    }

    // The camera's exact transform is what gluLookAt, the pan and the scaling give.
    void lookAtMatchesGlu()
    {
        OvGlCamera* camera = m_viewer->scene()->GetCamera();
        m_viewer->scene()->SetAxisRotation(35, 1, 0.5, 0);
        camera->SetAimAt(3, -2, 7);
        camera->SetRadius(40);
        camera->SetXTranslation(1.5);
        camera->SetScale(1, 2, 4);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        camera->LookAt();
        double mine[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, mine);
        const double* r = camera->GetRotateMatrix();
        glLoadIdentity();
        // The rotation matrix gives the camera frame: its third column, r[8] to r[10], points from
        // the aim to the eye, 40 units away, and its second column, r[4] to r[6], is up.
        gluLookAt(3 + 40 * r[8], -2 + 40 * r[9], 7 + 40 * r[10], 3, -2, 7, r[4], r[5], r[6]);
        glTranslated(1.5, 0, 0);
        // GL applies the last call first: a point is moved so that the aim is at the origin,
        // scaled, moved back, and then panned. Scaling therefore leaves the aim where it is.
        glTranslated(3, -2, 7);
        glScaled(1, 2, 4);
        glTranslated(-3, 2, -7);
        double glu[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, glu);
        for (int i = 0; i < 16; ++i) {
            QVERIFY2(near(mine[i], glu[i], 1e-5), qPrintable(QString::number(i)));
            QVERIFY(near(camera->GetModelViewMatrix()[i], mine[i], 1e-6));
        }
        double x, y, z;
        camera->GetLookingDirection(x, y, z);
        QVERIFY(near(x, -r[8], 1e-12) && near(y, -r[9], 1e-12) && near(z, -r[10], 1e-12));
    }

    void rotationMatchesGl()
    {
        OvGlSceneObjectsMgr* scene = m_viewer->scene();
        // A first turn makes the start matrix differ from identity; otherwise the order in which
        // the next rotation is multiplied could not show.
        scene->SetAxisRotation(20, 0, 0, 1);
        double before[16];
        std::copy(scene->GetCamera()->GetRotateMatrix(), scene->GetCamera()->GetRotateMatrix() + 16, before);
        scene->SetAxisRotation(-75, 1, 2, 3);
        // The texture matrix serves as scratch space, so projection and model-view stay untouched.
        // It is reset to identity afterwards because it would affect texturing.
        glMatrixMode(GL_TEXTURE);
        glLoadMatrixd(before);
        glRotatef(-75, 1, 2, 3);
        double gl[16];
        glGetDoublev(GL_TEXTURE_MATRIX, gl);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        for (int i = 0; i < 16; ++i)
            QVERIFY(near(scene->GetCamera()->GetRotateMatrix()[i], gl[i], 1e-6));
    }

    void lighting()
    {
        OvGlSceneObjectsMgr* scene = m_viewer->scene();
        scene->GetSceneSettingInfo()->m_bLighting = true;
        scene->GetSceneSettingInfo()->m_fLightIntensity = 2.0f;
        // No builders, no box: nothing is set.
        scene->SetLighting();
        // The setting is on, yet lighting stays off until a builder supplies a box and
        // SetLighting() runs again.
        QVERIFY(!glIsEnabled(GL_LIGHTING));
        DataNode quad(new OvQuadData);
        QVERIFY(scene->GetObjBuilderMgr()->UpdateBuilder(&quad.node, true));
        scene->SetLighting();
        QVERIFY(glIsEnabled(GL_LIGHTING));
        QVERIFY(glIsEnabled(GL_LIGHT0));
        QVERIFY(glIsEnabled(GL_LIGHT1));
        QVERIFY(glIsEnabled(GL_COLOR_MATERIAL));
        GLfloat attenuation = 0;
        glGetLightfv(GL_LIGHT1, GL_CONSTANT_ATTENUATION, &attenuation);
        QCOMPARE(attenuation, 0.2f);
        scene->GetSceneSettingInfo()->m_bLighting = false;
        scene->SetLighting();
        QVERIFY(!glIsEnabled(GL_LIGHTING));
    }

    void displayListLifetime()
    {
        OvGlBuilder builder;
        // Reserves two neighbouring IDs, first and first + 1. GL creates them as empty lists, so
        // glIsList() is already true for them.
        const unsigned int first = glGenLists(2);
        builder.SetObjectListID(first);
        // Setting the same ID again must not count as a replacement, or the builder would delete
        // the list it is about to keep.
        builder.SetObjectListID(first);
        QVERIFY(glIsList(first));
        // Replacing the list deletes the old one; building again drops the current one.
        glNewList(first + 1, GL_COMPILE);
        glEndList();
        builder.SetObjectListID(first + 1);
        QVERIFY(!glIsList(first));
        DataNode quad(new OvQuadData);
        QVERIFY(builder.Build(&quad.node));
        QCOMPARE(builder.GetObjectListID(), 0u);
        QVERIFY(!glIsList(first + 1));
    }

    void drawsBuilderByPixels()
    {
        OvGlSceneObjectsMgr* scene = m_viewer->scene();
        DataNode quad(new OvQuadData);
        quad.grayDisplayRange();
        OvTestQuadBuilder::value = 5;
        QVERIFY(scene->GetObjBuilderMgr()->UpdateBuilder(&quad.node, true));
        scene->ViewAll();
        QImage image = m_viewer->frame();
        QCOMPARE(image.size(), QSize(200, 200));
        // 5 × 25.5 = 127.5, cut to 127. The pixel is in the middle of the 200 × 200 image, where
        // ViewAll() puts the square; (3, 3) is background.
        QCOMPARE(pixel(image, 100, 100), QColor(127, 127, 127));
        QCOMPARE(pixel(image, 3, 3), QColor(0, 0, 0));

        // A new colour map in the view info shows after the builder is rebuilt.
        quad.viewInfo()->SetReverseColormap(true);
        QVERIFY(scene->GetObjBuilderMgr()->UpdateBuilder(&quad.node, true));
        // Updating a node that already has a builder must not add a second one. The reversed scale
        // turns 127 into 255 - 127 = 128.
        QCOMPARE(scene->GetObjBuilderMgr()->GetBuildersSize(), 1);
        image = m_viewer->frame();
        QCOMPARE(pixel(image, 100, 100), QColor(128, 128, 128));

        // Hidden: the builder and its list go.
        const unsigned int list = static_cast<OvGlBuilder*>(scene->GetObjBuilderMgr()->GetBuilder(0))->GetObjectListID();
        QVERIFY(glIsList(list));
        QVERIFY(scene->GetObjBuilderMgr()->UpdateBuilder(&quad.node, false));
        QVERIFY(!glIsList(list));
        QCOMPARE(pixel(m_viewer->frame(), 100, 100), QColor(0, 0, 0));
    }

    void picking()
    {
        OvGlSceneObjectsMgr* scene = m_viewer->scene();
        DataNode low(new OvQuadData);
        DataNode high(new OvQuadData);
        OvTestQuadBuilder::z = 0;
        QVERIFY(scene->GetObjBuilderMgr()->UpdateBuilder(&low.node, true));
        OvTestQuadBuilder::z = 2;
        QVERIFY(scene->GetObjBuilderMgr()->UpdateBuilder(&high.node, true));
        OvTestQuadBuilder::z = 0;
        scene->ViewAll();
        m_viewer->frame();

        // Another view's context is current, as after it painted last.
        OvGlTestViewer other(kWindowId, kBridgeId);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.makeCurrent();

        // The nearer square wins; its name leads back to its node.
        const int name = scene->MakeSelect(100, 100);
        auto* highBuilder = static_cast<OvGlBuilder*>(scene->GetObjBuilderMgr()->FindBuilder(&high.node));
        QCOMPARE(name, highBuilder->GetUinqueGlName());
        QCOMPARE(scene->FindObjNodeByName(name), &high.node);
        // MakeSelect() may have changed the current context, so the foreign one is made current
        // again before the next call under test.
        other.makeCurrent();
        QCOMPARE(scene->MakeSelect(2, 2), -1);

        // The depth read-out too reads this view.
        m_viewer->frame();
        other.makeCurrent();
        float depth = -1;
        QVERIFY(scene->ReadDepth(100, 100, depth));
        // The drawn surface has a depth strictly between 0 and 1, while the empty corner below
        // keeps 1, the cleared value.
        QVERIFY(depth > 0 && depth < 1);
        other.makeCurrent();
        QVERIFY(scene->ReadDepth(2, 2, depth));
        QCOMPARE(depth, 1.0f);
    }

    // Far coordinates in vertex arrays: the grid draws in place, its blank node makes a hole.
    void largeCoordinateGrid()
    {
        OvGlSceneObjectsMgr* scene = m_viewer->scene();
        DataNode grid(new OvGridData);
        grid.grayDisplayRange();
        // A float near 4.8 million moves in steps of 0.5, but the whole grid is only 8 × 0.01 =
        // 0.08 wide. Coordinates sent as plain floats would fall together, so the arrays have to
        // keep the precision in another way.
        OvTestGridBuilder::x0 = 4788712.55;
        OvTestGridBuilder::y0 = 5921003.25;
        OvTestGridBuilder::step = 0.01;
        OvTestGridBuilder::value = 8;
        QVERIFY(scene->GetObjBuilderMgr()->UpdateBuilder(&grid.node, true));
        scene->ViewAll();
        const QImage image = m_viewer->frame();
        QCOMPARE(pixel(image, 100, 100), QColor(204, 204, 204));
        // The grid spans pixels 39..161; the hole around node (1, 1) is near its lower left.
        QCOMPARE(pixel(image, 48, 152), QColor(0, 0, 0));
        // One cell is about 122 / 8 = 15 pixels. The opposite corner must be filled, with 8 × 25.5
        // = 204, which shows that the grid is not drawn mirrored.
        QCOMPARE(pixel(image, 152, 48), QColor(204, 204, 204));
        QCOMPARE(pixel(image, 30, 100), QColor(0, 0, 0));
        QCOMPARE(scene->MakeSelect(100, 100),
                 static_cast<OvGlBuilder*>(scene->GetObjBuilderMgr()->GetBuilder(0))->GetUinqueGlName());
    }

    // A grid in degrees seen orthographically: a few units across, still drawn.
    void smallSceneOrtho()
    {
        OvGlSceneObjectsMgr* scene = m_viewer->scene();
        DataNode grid(new OvGridData);
        grid.grayDisplayRange();
        OvTestGridBuilder::x0 = 10.0;
        OvTestGridBuilder::y0 = 45.0;
        OvTestGridBuilder::step = 0.5;
        OvTestGridBuilder::value = 4;
        QVERIFY(scene->GetObjBuilderMgr()->UpdateBuilder(&grid.node, true));
        scene->ViewAll();
        scene->SetOrtho();
        QCOMPARE(pixel(m_viewer->frame(), 100, 100), QColor(102, 102, 102));
    }

    // The height scale a scene is first shown with: true heights in ordinary proportions,
    // a box a tenth as tall as wide when degrees meet metres or a map is nearly flat.
    void proportionedHeightScale_data()
    {
        QTest::addColumn<double>("across");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("scale");
        // The ratio of height to width decides. Ratios from 1/1000 up to 100 count as ordinary
        // here and keep scale 1; 123 / 0.2 = 615 is too tall and 8 / 100000 too flat. For 123 over
        // 0.2 the scale is about 0.000163, which brings the height to 0.02, a tenth of the width.
        QTest::newRow("map with its relief") << 100000.0 << 1200.0 << 1.0;
        QTest::newRow("steep block") << 500.0 << 2500.0 << 1.0;
        QTest::newRow("just tall enough") << 1.0 << 100.0 << 1.0;
        QTest::newRow("degrees against metres") << 0.2 << 123.0 << 0.1 * 0.2 / 123.0;
        QTest::newRow("degrees against kilometres of relief") << 1.5 << 3200.0 << 0.1 * 1.5 / 3200.0;
        QTest::newRow("just flat enough") << 1000.0 << 1.0 << 1.0;
        QTest::newRow("nearly flat map") << 100000.0 << 8.0 << 0.1 * 100000.0 / 8.0;
        // No height or no width would mean a division by zero or a scale of 0, so these rows, like
        // NaN and infinity, must return 1.
        QTest::newRow("flat") << 100000.0 << 0.0 << 1.0;
        QTest::newRow("a vertical line") << 0.0 << 3000.0 << 1.0;
        QTest::newRow("empty") << 0.0 << 0.0 << 1.0;
        QTest::newRow("not a number") << std::nan("") << 10.0 << 1.0;
        QTest::newRow("infinite") << 10.0 << HUGE_VAL << 1.0;
    }
    void proportionedHeightScale()
    {
        QFETCH(double, across);
        QFETCH(double, height);
        QFETCH(double, scale);
        QCOMPARE(OvGlSceneObjectsMgr::ProportionedHeightScale(across, height), scale);
    }

    // Each character calls the font's list for its code; the list base is put back after.
    void printStringCallsTheFontLists()
    {
        // A font whose "A" is a 4 × 4 block and whose "B" a 2 × 4 one, each 8 pixels wide.
        const GLuint base = glGenLists(96);
        // The bitmap rows are one byte long. With the default alignment of 4, GL would read past
        // the four-byte arrays.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const GLubyte block[4] = {0xF0, 0xF0, 0xF0, 0xF0};
        const GLubyte narrow[4] = {0xC0, 0xC0, 0xC0, 0xC0};
        for (int c = 32; c < 128; ++c) {
            // The first list belongs to code 32, so 'A' (65) is base + 33. The characters other
            // than A and B get empty lists.
            glNewList(base + GLuint(c - 32), GL_COMPILE);
            if (c == 'A' || c == 'B')
                glBitmap(c == 'A' ? 4 : 2, 4, 0, 0, 8, 0, c == 'A' ? block : narrow);
            glEndList();
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        OvFontScene scene;
        scene.SetFontListBase(base);
        glViewport(0, 0, 200, 200);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 200, 0, 200, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // An arbitrary base that PrintString() has to put back after setting its own.
        glListBase(7);
        glColor3ub(255, 255, 255);
        scene.PrintString("ABA", 50, 60, 0);
        GLint listBase = 0;
        glGetIntegerv(GL_LIST_BASE, &listBase);
        QCOMPARE(listBase, 7);
        glListBase(0);
        glFinish();
        const QImage image = m_viewer->scene()->GrabImage();
        glEnable(GL_DEPTH_TEST);
        glDeleteLists(base, 96);
        // Image rows run downwards: raster row 60 is image row 139.
        const auto lit = [&](int x, int y) { return pixel(image, x, 199 - y) == QColor(255, 255, 255); };
        // Each bitmap moves the raster position by 8: the first A covers 50 to 53, B 58 to 59, the
        // second A 66 to 69. x = 74 is where a fourth character would start.
        for (int y = 60; y < 64; ++y) {
            QVERIFY(lit(50, y) && lit(53, y) && !lit(54, y));
            QVERIFY(lit(58, y) && lit(59, y) && !lit(60, y));
            QVERIFY(lit(66, y) && lit(69, y) && !lit(70, y));
        }
        QVERIFY(!lit(50, 64) && !lit(50, 59) && !lit(74, 60));
    }

    void printToImage()
    {
        OvGlSceneObjectsMgr* scene = m_viewer->scene();
        DataNode quad(new OvQuadData);
        quad.grayDisplayRange();
        OvTestQuadBuilder::value = 10;
        QVERIFY(scene->GetObjBuilderMgr()->UpdateBuilder(&quad.node, true));
        scene->ViewAll();
        m_viewer->updateGL();
        QImage printed;
        // The lambda refers to the local variable printed, so the previous hook must be restored
        // before the function ends.
        const auto previous = OvGlSceneObjectsMgr::SetPrintPreviewHook([&](const QImage& image) { printed = image; });
        OvGlTestViewer other(kWindowId, kBridgeId);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.makeCurrent();
        scene->Print();
        OvGlSceneObjectsMgr::SetPrintPreviewHook(previous);
        QCOMPARE(printed.size(), QSize(200, 200));
        QVERIFY(!printed.hasAlphaChannel());
        QCOMPARE(pixel(printed, 100, 100), QColor(255, 255, 255));
        QCOMPARE(pixel(printed, 2, 2), QColor(0, 0, 0));
    }

private:
    std::unique_ptr<OvUiTestProject> m_project;
    std::unique_ptr<OvTestMainWindow> m_main;
    std::unique_ptr<OvGlTestViewer> m_viewer;
};

OV_UI_TEST_MAIN(TestGlScene)
#include "tst_glscene.moc"
