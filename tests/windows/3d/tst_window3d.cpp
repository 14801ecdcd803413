#include "OvGlWindowTestSupport.h"

#include "Ov3DObject.h"
#include "Ov3DObjectViewinfo.h"
#include "Ov3DWindow.h"
#include "OrveArchive.h"
#include "OvConfigProperties.h"
#include "OvDataPropertiesMgrBase.h"
#include "OvGl3DAxesBuilder.h"
#include "OvGl3DDigitizerCreator.h"
#include "OvGl3DPickDigitizer.h"
#include "OvGl3DSceneObjectsMgr.h"
#include "OvGl3DSceneViewer.h"
#include "OvGl3DViewBridge.h"
#include "OvGlBuilder.h"
#include "OvGlBuilderFactoryMgr.h"
#include "OvGlDigitizerMgr.h"
#include "OvGlSurfaceLevelsBuilder.h"
#include "OvGlToolGeneralButtons.h"
#include "OvGlViewToolsFrame.h"
#include "OvObjBuildersMgr.h"
#include "OvTreeItemNodeAttrMgr.h"
#include "OvUiPrompts.h"
#include "OvSurfaceTestSupport.h"
#include "OvTextureSurface.h"
#include "OvTextureSurfaceImage.h"
#include "OvTextureSurfaceInfo.h"
#include "OvUiMessageRoute.h"
#include "OvViewInfoFactory.h"
#include "../../runtime/OvPipeWatchdog.h"

#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include "OvGlDigitizeAction.h"

#include <QtTest>

#include <GL/glu.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

// A square at height z + dz, filled in one colour; it counts its builds. Its corner is at
// (x0, y0), it is w by h (10 by 10 unless given) and its extent reaches d above z.
class Ov3DTestQuadBuilder : public OvGlBuilder
{
    OV_DECLARE_RUNTIME(Ov3DTestQuadBuilder)

public:
    bool Build(OvObjNode* node) override
    {
        if (!OvGlBuilder::Build(node))
            return false;
        ++builds;
        auto* data = dynamic_cast<Ov3DObject*>(node->GetEmbedObject());
        const auto value = [data](const char* name, double fallback) {
            const QVariant v = data->property(name);
            return v.isValid() ? v.toDouble() : fallback;
        };
        m_x0 = value("x0", 0);
        m_y0 = value("y0", 0);
        m_w = value("w", 10);
        m_h = value("h", 10);
        m_d = value("d", 0);
        const double z = kZ + value("dz", 0);
        const QRgb rgb = data->property("rgb").isValid() ? data->property("rgb").toUInt() : qRgb(200, 60, 30);
        const unsigned int list = glGenLists(1);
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
        glLoadName(GLuint(GetUinqueGlName()));
        OvGlBuilder::Draw();
        if (onDraw)
            std::exchange(onDraw, nullptr)();
    }
    void FindLimit() override { SetLimit(Ov3DLimit(m_x0, m_y0, kZ, m_x0 + m_w, m_y0 + m_h, kZ + m_d)); }

    static constexpr double kZ = 5;
    static int builds;
    // Called once, by the next quad drawn, after it is drawn.
    static std::function<void()> onDraw;

private:
    double m_x0 = 0, m_y0 = 0, m_w = 10, m_h = 10, m_d = 0;
};
OV_IMPLEMENT_RUNTIME(Ov3DTestQuadBuilder, OvGlBuilder, sizeof(Ov3DTestQuadBuilder))
int Ov3DTestQuadBuilder::builds = 0;
std::function<void()> Ov3DTestQuadBuilder::onDraw;

class Ov3DTestQuad : public Ov3DObject
{
    OV_DECLARE_RUNTIME(Ov3DTestQuad)
};
OV_IMPLEMENT_RUNTIME(Ov3DTestQuad, Ov3DObject, sizeof(Ov3DTestQuad))

namespace {

const bool s_registered = [] {
    OV_GlBuilder_ClassInit(1001, Ov3DTestQuad::GetThisClass(), Ov3DTestQuadBuilder::GetThisClass());
    OV_Viewinfo_ClassInit(Ov3DTestQuad::GetThisClass(), Ov3DObjectViewinfo::GetThisClass(), 1001);
    return true;
}();

// Keeps the status texts the views send.
class Ov3DTestMain : public OvTestMainWindow
{
public:
    void UpdateStatusBar(EStatusBarObj item, const QVariant& value) override
    {
        if (item == eStatusTexts)
            status = value.toStringList();
    }
    QStringList status;
};

// A relief at map coordinates, 1.5 million nodes: drawn through levels of detail.
constexpr quint32 kColumns = 1500, kRows = 1000;
constexpr double kSpacing = 12.5, kX0 = 500000.0, kY0 = 4100000.0;

double relief(double row, double column)
{
    return 812.5 + 300 * std::sin(row * 0.004) * std::cos(column * 0.003);
}

std::vector<double> mapGrid()
{
    std::vector<double> values(size_t(kColumns) * kRows);
    for (quint32 r = 0; r < kRows; ++r) {
        for (quint32 c = 0; c < kColumns; ++c)
            values[size_t(r) * kColumns + c] = relief(r, c);
    }
    return values;
}

// The grid's value at a map point, bilinear between its nodes.
double gridValue(double x, double y)
{
    const double c = (x - kX0) / kSpacing, r = (y - kY0) / kSpacing;
    const double c0 = std::floor(c), r0 = std::floor(r), fc = c - c0, fr = r - r0;
    return (relief(r0, c0) * (1 - fc) + relief(r0, c0 + 1) * fc) * (1 - fr) +
           (relief(r0 + 1, c0) * (1 - fc) + relief(r0 + 1, c0 + 1) * fc) * fr;
}

bool isGreen(QRgb p)
{
    return qRed(p) == 0 && qGreen(p) == 255 && qBlue(p) == 0;
}

} // namespace

class TestWindow3D : public QObject
{
    Q_OBJECT

    Ov3DTestMain* m_main = nullptr;
    OvTestTree* m_data = nullptr;
    std::unique_ptr<OvUiTestProject> m_project;
    std::vector<std::unique_ptr<Ov3DTestQuad>> m_objects;
    std::vector<std::unique_ptr<OvSurface>> m_surfaces;
    QStringList m_menus;

    Ov3DWindow* newWindow(qint64 id)
    {
        auto* window = dynamic_cast<Ov3DWindow*>(GetMdiWindowsManager()->SlotNewWindow(1001, id));
        if (!window)
            return nullptr;
        // The view is a native window of its own: it paints once it is exposed.
        return ovShowMaximized(window, viewer(window)) ? window : nullptr;
    }
    // A square window showing the map grid.
    Ov3DWindow* mapWindow(qint64 id)
    {
        m_main->resize(760, 800);
        Ov3DWindow* window = newWindow(id);
        if (window)
            window->GetCurrentViewBridge()->SetObjectVisible(
                surfaceNode(ovMakeSurface(kColumns, kRows, mapGrid(), kX0, kY0, kX0 + (kColumns - 1) * kSpacing,
                                          kY0 + (kRows - 1) * kSpacing)),
                true);
        return window;
    }
    static OvGl3DSceneViewer* viewer(Ov3DWindow* window) { return window->GetGl3DViewBridge()->GetGl3DSceneViewer(); }
    static OvGl3DSceneObjectsMgr* scene(Ov3DWindow* window)
    {
        return dynamic_cast<OvGl3DSceneObjectsMgr*>(window->GetGl3DViewBridge()->GetGlSceneObjectsMgr());
    }
    // A data item with a quad from x0 to x0 + 10.
    OvObjNode* quadNode(double x0)
    {
        auto object = std::make_unique<Ov3DTestQuad>();
        object->SetID(OvObject::CreateUniqueID());
        object->setProperty("x0", x0);
        OvObjNode* node = m_data->AddItem(nullptr, QStringLiteral("quad"), object->GetID())->GetEmbedNode();
        node->SetEmbedObject(object.get());
        m_objects.push_back(std::move(object));
        return node;
    }

    // The levels of the map grid a map window shows.
    static const OvGlGridLevels* mapLevels(Ov3DWindow* window)
    {
        auto* builder = dynamic_cast<OvGlSurfaceLevelsBuilder*>(scene(window)->GetObjBuilderMgr()->GetBuilder(0));
        return builder ? &builder->GetLevels() : nullptr;
    }
    OvObjNode* surfaceNode(std::unique_ptr<OvSurface> surface)
    {
        OvObjNode* node = m_data->AddItem(nullptr, QStringLiteral("grid"), surface->GetID())->GetEmbedNode();
        node->SetEmbedObject(surface.get());
        m_surfaces.push_back(std::move(surface));
        return node;
    }
    // A 3 x 3 texture surface at map coordinates, 25 m a side, draped with the picture; null
    // when the picture is refused.
    static std::unique_ptr<OvTextureSurface> pictureSurface(const QString& picture)
    {
        auto surface = ovMakeSurface<OvTextureSurface>(3, 3, std::vector<double>(9, 812.5), kX0, kY0, kX0 + 25, kY0 + 25);
        auto image = std::make_unique<OvTextureSurfaceImage>();
        image->SetImageName(picture);
        image->SetImageCoordinate(kX0, kY0, kX0 + 25, kY0 + 25);
        if (!dynamic_cast<OvTextureSurfaceInfo*>(surface->GetDataObjInfo())->AddImage(image.get()))
            return nullptr;
        image.release();
        return surface;
    }
    static bool saveRed(const QString& picture)
    {
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        return red.save(picture);
    }
    static bool isRed(QRgb p) { return qRed(p) > 0 && qGreen(p) == 0 && qBlue(p) == 0; }
    static QRgb centreOf(Ov3DWindow* window)
    {
        const QImage frame = ovFrameOf(viewer(window));
        return frame.pixel(frame.width() / 2, frame.height() / 2);
    }
    // Opens the node's properties in the window as a user does, clicks the button and closes
    // the dialog; false when the dialog or the button does not come or the dialog outlives closing.
    static bool clickInProperties(Ov3DWindow* window, OvObjNode* node, const QString& button)
    {
        node->OnEditProperties(window->GetWindowID(), window->GetCurrentViewBridge()->GetBridgeID(),
                               new OvConfigProperties(node, GetViewsManager()->GetPropertiesSheetMgr(), nullptr));
        QPointer<OvConfigProperties> dialog = GetViewsManager()->GetPropertiesSheetMgr()->FindConfigProperties(node);
        auto* clicked = dialog ? dialog->findChild<QPushButton*>(button) : nullptr;
        if (!clicked)
            return false;
        clicked->click();
        if (dialog)
            dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialog.isNull();
    }
    static void clickTool(Ov3DWindow* window, int button)
    {
        const QPoint at = viewer(window)->GetToolsFrame()->GetToolRect(button).center();
        ovSendMouse(viewer(window), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        ovSendMouse(viewer(window), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    // A tilted plane over width by width from (x0, y0), rising by rise across it in x and
    // two thirds of that in y, above base; 21 nodes a side.
    static std::unique_ptr<OvSurface> plane(double x0, double y0, double width, double base, double rise)
    {
        constexpr quint32 side = 21;
        std::vector<double> values(size_t(side) * side);
        for (quint32 r = 0; r < side; ++r) {
            for (quint32 c = 0; c < side; ++c)
                values[size_t(r) * side + c] = base + rise * (c / 20.0 + r / 30.0);
        }
        return ovMakeSurface(side, side, values, x0, y0, x0 + width, y0 + width);
    }
    // The lit colours of a surface shown alone, in one grey, in a new window turned a little,
    // after the given presses of Z Scale Up: the middle red level and the spread of the
    // middle nine tenths of the surface's pixels.
    void litColour(qint64 id, std::unique_ptr<OvSurface> surface, int zUps, int& level, int& spread)
    {
        level = spread = -1;
        Ov3DWindow* window = newWindow(id);
        QVERIFY(window);
        OvObjNode* node = surfaceNode(std::move(surface));
        const qint64 bridge = window->GetCurrentViewBridge()->GetBridgeID();
        auto* info = dynamic_cast<Ov3DObjectViewinfo*>(node->GetViewInfo(window->GetWindowID(), bridge));
        QVERIFY(info);
        info->SetUseSingleColor(true);
        info->SetSingleColor(QColor(90, 90, 90));
        window->GetCurrentViewBridge()->SetObjectVisible(node, true);
        OvGl3DSceneObjectsMgr* s = scene(window);
        s->SetAxisRotation(-40, 1, 0, 0);
        s->SetAxesVisible(false);
        s->SetBoundaryVisible(false);
        for (int press = 0; press < zUps; ++press)
            clickTool(window, 9);
        const QImage image = ovFrameOf(viewer(window));
        const QRect buttons = viewer(window)->GetToolsFrame()->GetFrameRect();
        const QRect compass(image.width() - 100, image.height() - 100, 100, 100);
        std::vector<int> reds;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!buttons.contains(x, y) && !compass.contains(x, y) && ovIsDataPixel(image.pixel(x, y)))
                    reds.push_back(qRed(image.pixel(x, y)));
            }
        }
        QVERIFY2(reds.size() > 10000, qPrintable(QString::number(reds.size())));
        std::sort(reds.begin(), reds.end());
        level = reds[reds.size() / 2];
        spread = reds[reds.size() * 19 / 20] - reds[reds.size() / 20];
        GetMdiWindowsManager()->SlotCloseAllWindow();
    }

    // The share of the scene's pixels, beside the tool buttons and the compass, that show the surface.
    static double coveredShare(Ov3DWindow* window)
    {
        const QImage image = ovFrameOf(viewer(window));
        const QRect compass(image.width() - 100, image.height() - 100, 100, 100);
        return ovPixelShare(image, {viewer(window)->GetToolsFrame()->GetFrameRect(), compass}, ovIsDataPixel);
    }

private slots:
    void initTestCase()
    {
        m_main = new Ov3DTestMain;
        m_data = new OvTestTree(1, true, m_main);
        m_main->resize(1000, 800);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        m_project = std::make_unique<OvUiTestProject>();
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
        OvUiPrompts::SetMenuHook({});
        GetMdiWindowsManager()->SlotCloseAllWindow();
        m_project.reset();
        delete m_main;
    }
    void init()
    {
        m_menus.clear();
        m_main->status.clear();
    }
    void cleanup()
    {
        GetMdiWindowsManager()->SlotCloseAllWindow();
        m_data->clear();
        m_objects.clear();
        m_surfaces.clear();
        m_main->resize(1000, 800);
    }

    void oneBridgeAndItsFrame()
    {
        Ov3DWindow* window = newWindow(101);
        QVERIFY(window);
        OvViewsBridge* bridge = window->GetCurrentViewBridge();
        QCOMPARE(bridge->GetBridgeType(), qint64(1001));
        QCOMPARE(bridge->GetMdiWindowID(), qint64(101));
        QCOMPARE(window->GetViewBridge(bridge->GetBridgeID()), bridge);
        QVERIFY(!window->GetViewBridge(bridge->GetBridgeID() + 1));
        QCOMPARE(window->minimumSize(), QSize(100, 60));
        QCOMPARE(scene(window)->GetBridgeID(), bridge->GetBridgeID());
        QCOMPARE(scene(window)->GetBridgeType(), qint64(1001));

        const QList<int> expected{0, 1, 4, 6, 7, 8, 9, 10, 11, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
        OvGlViewToolsFrame* frame = viewer(window)->GetToolsFrame();
        QList<int> types;
        for (int i = 0; i < frame->GetToolCount(); ++i)
            types << static_cast<OvGlToolGeneralButtons*>(frame->GetTool(i))->GetButtonType();
        QCOMPARE(types, expected);
        QCOMPARE(frame->GetFrameRect(), QRect(QPoint(0, 0), QPoint(153, 235)));
        QCOMPARE(frame->GetViewRect(), viewer(window)->rect());

        // The pick digitizer is the one in charge; the creator knows no other id.
        OvGlDigitizerMgr* digitizers = viewer(window)->GetGlDigitizerMgr();
        QCOMPARE(digitizers->GetDigitizers().size(), 1);
        QVERIFY(dynamic_cast<OvGl3DPickDigitizer*>(digitizers->GetDigitizers().first()));
        OvGl3DDigitizerCreator creator;
        for (quint64 id : {0u, 1u, 3u})
            QVERIFY(!creator.CreateDigitizer(id));
    }

    void emptyViewPixels()
    {
        Ov3DWindow* window = newWindow(102);
        QVERIFY(window);
        const QImage image = ovFrameOf(viewer(window));
        const int w = image.width(), h = image.height();
        QCOMPARE(image.pixel(w / 2, h / 2) & 0xFFFFFF, 0u);
        int green = 0;
        for (int y = h - 100; y < h; ++y) {
            for (int x = w - 100; x < w; ++x)
                green += isGreen(image.pixel(x, y)) ? 1 : 0;
        }
        QVERIFY2(green > 100, qPrintable(QString::number(green)));
        // The frame's margin is translucent grey over the black scene; beside the frame the scene shows.
        const QRgb margin = image.pixel(150, 100);
        QCOMPARE(qRed(margin), qGreen(margin));
        QCOMPARE(qGreen(margin), qBlue(margin));
        QVERIFY(qRed(margin) > 60 && qRed(margin) < 160);
        QCOMPARE(image.pixel(160, 100) & 0xFFFFFF, 0u);
    }

    void firstObjectFramesTheView()
    {
        Ov3DWindow* window = newWindow(103);
        QVERIFY(window);
        OvGlCamera* camera = scene(window)->GetCamera();
        camera->Zoom(3);
        OvObjNode* first = quadNode(0);
        window->GetCurrentViewBridge()->SetObjectVisible(first, true);
        double x = 0, y = 0, z = 0;
        camera->GetAimAt(x, y, z);
        QCOMPARE(x, 5.0);
        QCOMPARE(y, 5.0);
        QCOMPARE(z, Ov3DTestQuadBuilder::kZ);
        QCOMPARE(camera->GetRadius(), std::sqrt(200.0));

        // A second object keeps the camera, shown or hidden.
        camera->Zoom(2);
        const double radius = camera->GetRadius();
        OvObjNode* second = quadNode(40);
        window->GetCurrentViewBridge()->SetObjectVisible(second, true);
        QCOMPARE(camera->GetRadius(), radius);
        window->GetCurrentViewBridge()->SetObjectVisible(second, false);
        QCOMPARE(camera->GetRadius(), radius);
        QCOMPARE(scene(window)->GetObjBuilderMgr()->GetBuildersSize(), 1);

        // The object shows in the middle of the view.
        const QImage image = ovFrameOf(viewer(window));
        const QRgb centre = image.pixel(image.width() / 2, image.height() / 2);
        QVERIFY2(qRed(centre) > 0 && qRed(centre) > qBlue(centre), qPrintable(QString::number(centre, 16)));
    }

    void changesForNodesNotShownDoNothing()
    {
        Ov3DWindow* window = newWindow(104);
        QVERIFY(window);
        OvObjNode* node = quadNode(0);
        window->GetCurrentViewBridge()->UpdateProperties(node);
        window->GetCurrentViewBridge()->UpdateDataInfo(node);
        window->GetCurrentViewBridge()->UpdateViewInfo(node);
        QCOMPARE(scene(window)->GetObjBuilderMgr()->GetBuildersSize(), 0);
        window->GetCurrentViewBridge()->SetObjectVisible(node, true);
        const int builds = Ov3DTestQuadBuilder::builds;
        window->GetCurrentViewBridge()->UpdateViewInfo(node);
        QCOMPARE(Ov3DTestQuadBuilder::builds, builds + 1);
        QCOMPARE(scene(window)->GetObjBuilderMgr()->GetBuildersSize(), 1);
    }

    // A texture surface ticked while it has no image has nothing to draw, so no builder; the
    // first image its properties give it is drawn at once, not once it is ticked again.
    void imageGivenToATickedTextureIsDrawn()
    {
        Ov3DWindow* window = newWindow(106);
        QVERIFY(window);
        OvViewsBridge* bridge = window->GetCurrentViewBridge();
        auto owned = ovMakeSurface<OvTextureSurface>(3, 3, std::vector<double>(9, 812.5), kX0, kY0, kX0 + 25, kY0 + 25);
        auto* images = dynamic_cast<OvTextureSurfaceInfo*>(owned->GetDataObjInfo());
        QVERIFY(images);
        const qint64 id = owned->GetID();
        OvObjNode* node = surfaceNode(std::move(owned));
        OvTreeNodeViewAttr ticked(id);
        ticked.SetCheckState(Qt::Checked);
        GetViewsManager()->GetTreeNodeAttrMgr()->SetItemNodeAttr(bridge->GetBridgeID(), ticked);
        bridge->SetObjectVisible(node, true);
        QCOMPARE(scene(window)->GetObjBuilderMgr()->GetBuildersSize(), 0);

        const QString picture = m_project->folder() + QStringLiteral("/red.png");
        QVERIFY(saveRed(picture));
        auto image = std::make_unique<OvTextureSurfaceImage>();
        image->SetImageName(picture);
        image->SetImageCoordinate(kX0, kY0, kX0 + 25, kY0 + 25);
        QVERIFY(images->AddImage(image.get()));
        image.release();
        bridge->UpdateProperties(node);
        GetViewsManager()->GetTreeNodeAttrMgr()->SetItemNodeAttr(bridge->GetBridgeID(), OvTreeNodeViewAttr(id));
        QCOMPARE(scene(window)->GetObjBuilderMgr()->GetBuildersSize(), 1);
        const QRgb centre = centreOf(window);
        QVERIFY2(isRed(centre), qPrintable(QString::number(centre, 16)));
    }

    // A picture that cannot be read drapes white, and the events log says why once. Read
    // again (the Texture page applied, nothing changed on it, or the surface unticked and
    // ticked) while still unreadable, it stays white and is not said again; put back in its
    // place, it is drawn once read again.
    void picturePutBackIsDrawn_data()
    {
        QTest::addColumn<QString>("inItsPlace");
        QTest::addColumn<QString>("readAgainBy");
        QTest::newRow("a pipe, then OK") << "pipe" << "BtnOK";
        QTest::newRow("missing, then Apply") << "missing" << "BtnApply";
        QTest::newRow("missing, unticked and ticked") << "missing" << "ticked again";
    }

    void picturePutBackIsDrawn()
    {
        QFETCH(QString, inItsPlace);
        QFETCH(QString, readAgainBy);
        Ov3DWindow* window = newWindow(107);
        QVERIFY(window);
        OvViewsBridge* bridge = window->GetCurrentViewBridge();
        const QString picture = m_project->folder() + QStringLiteral("/%1.png").arg(QTest::currentDataTag());
        std::unique_ptr<PipeWatchdog> watchdog;
        if (inItsPlace == QLatin1String("pipe")) {
            QVERIFY(::mkfifo(QFile::encodeName(picture).constData(), 0600) == 0);
            watchdog = std::make_unique<PipeWatchdog>(picture);
        }
        auto owned = pictureSurface(picture);
        QVERIFY(owned);
        const qint64 id = owned->GetID();
        OvObjNode* node = surfaceNode(std::move(owned));
        // As the data tree ticks an item.
        const auto tick = [&](Qt::CheckState state) {
            OvTreeNodeViewAttr attr(id);
            attr.SetCheckState(state);
            GetViewsManager()->GetTreeNodeAttrMgr()->SetItemNodeAttr(bridge->GetBridgeID(), attr);
            GetUiMessageRoute()->UpdateAllView(nullptr, state == Qt::Checked ? eShowObject : eHideObject, node);
        };
        const auto readAgain = [&] {
            if (readAgainBy == QLatin1String("ticked again")) {
                tick(Qt::Unchecked);
                tick(Qt::Checked);
                return true;
            }
            return clickInProperties(window, node, readAgainBy);
        };
        const auto centre = [&] { return centreOf(window); };
        const auto isWhite = [](QRgb p) { return qRed(p) > 0 && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p); };
        OvLogRecorder warnings(OvEventsLog::eWarning);
        tick(Qt::Checked);
        const QRgb white = centre();
        QVERIFY2(isWhite(white), qPrintable(QString::number(white, 16)));
        // What the drawing says; the page says on its own that its preview cannot be loaded.
        const auto said = [&] { return warnings.texts.filter(QStringLiteral("Cannot read the texture image")); };
        const QStringList first = said();
        QCOMPARE(first.size(), 1);
        QVERIFY2(first.first().contains(picture), qPrintable(first.first()));
        QVERIFY(readAgain());
        const QRgb stillWhite = centre();
        QVERIFY2(isWhite(stillWhite), qPrintable(QString::number(stillWhite, 16)));
        QVERIFY2(!watchdog || !watchdog->Stop(), "the picture was read from a pipe");
        QCOMPARE(said(), first);

        QFile::remove(picture);
        QVERIFY(saveRed(picture));
        QVERIFY(readAgain());
        const QRgb drawn = centre();
        QVERIFY2(isRed(drawn), qPrintable(QString::number(drawn, 16)));
        QCOMPARE(said(), first);
    }

    // With every picture read, the Texture page applied unchanged rebuilds nothing: on a large
    // grid a rebuild is felt. The grid blanked behind the view's back would show one.
    void unchangedTexturePageRebuildsNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("OK") << "BtnOK";
        QTest::newRow("Apply") << "BtnApply";
    }

    void unchangedTexturePageRebuildsNothing()
    {
        QFETCH(QString, button);
        Ov3DWindow* window = newWindow(108);
        QVERIFY(window);
        const QString picture = m_project->folder() + QStringLiteral("/aerial.png");
        QVERIFY(saveRed(picture));
        auto owned = pictureSurface(picture);
        QVERIFY(owned);
        OvTextureSurface* surface = owned.get();
        OvObjNode* node = surfaceNode(std::move(owned));
        window->GetCurrentViewBridge()->SetObjectVisible(node, true);
        const QRgb drawn = centreOf(window);
        QVERIFY2(isRed(drawn), qPrintable(QString::number(drawn, 16)));
        OvTDataMatrix2D<double> blank;
        QVERIFY(surface->GetGridDataArray(blank));
        std::fill(blank.data.get(), blank.data.get() + blank.GetCellCount(), blank.invalidValue);
        QVERIFY(surface->SetGridDataArray(blank));
        bool clicked = false;
        QVERIFY(!ovMarksModified([&] { clicked = clickInProperties(window, node, button); }));
        QVERIFY(clicked);
        const QRgb kept = centreOf(window);
        QVERIFY2(isRed(kept), qPrintable(QString::number(kept, 16)));
        // Rebuilt, the view shows the blanked grid gone.
        window->GetCurrentViewBridge()->UpdateDataInfo(node);
        const QRgb rebuilt = centreOf(window);
        QVERIFY2(!ovIsDataPixel(rebuilt), qPrintable(QString::number(rebuilt, 16)));
    }

    void leftDragRotatesWithoutRebuilding()
    {
        Ov3DWindow* window = newWindow(105);
        QVERIFY(window);
        window->GetCurrentViewBridge()->SetObjectVisible(quadNode(0), true);
        OvGl3DSceneViewer* view = viewer(window);
        const int builds = Ov3DTestQuadBuilder::builds;
        const QPoint start(view->width() / 2, view->height() / 2);
        ovSendMouse(view, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        // Over the object: the pick digitizer rotates all the same.
        QVERIFY(!static_cast<OvGl3DPickDigitizer*>(view->GetGlDigitizerMgr()->GetDigitizers().first())->IsRotationAllowed());
        ovSendMouse(view, QEvent::MouseMove, start + QPoint(10, 0), Qt::NoButton, Qt::LeftButton);
        OvGlSceneObjectsMgr reference;
        reference.SetAxisRotation(30 / 3.1416, 0, -1, 0);
        for (int i = 0; i < 16; ++i)
            QVERIFY(qAbs(scene(window)->GetCamera()->GetRotateMatrix()[i] - reference.GetCamera()->GetRotateMatrix()[i]) < 1e-12);
        // A move that goes nowhere turns nothing, and neither does an action run on the digitizer.
        ovSendMouse(view, QEvent::MouseMove, start + QPoint(10, 0), Qt::NoButton, Qt::LeftButton);
        auto* pick = static_cast<OvGl3DPickDigitizer*>(view->GetGlDigitizerMgr()->GetDigitizers().first());
        OvGlDigitizeAction action(pick);
        pick->DigitizeAction(&action);
        QCOMPARE(pick->GetLastPos(), start + QPoint(10, 0));
        QCOMPARE(pick->GetPressPos(), start);
        QVERIFY(!pick->IsRotationAllowed());
        for (int i = 0; i < 16; ++i)
            QVERIFY(qAbs(scene(window)->GetCamera()->GetRotateMatrix()[i] - reference.GetCamera()->GetRotateMatrix()[i]) < 1e-12);
        ovSendMouse(view, QEvent::MouseButtonRelease, start + QPoint(10, 0), Qt::LeftButton, Qt::NoButton);
        view->repaint();
        QCOMPARE(Ov3DTestQuadBuilder::builds, builds);
    }

    void wheelSteps_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<double>("zoom");
        QTest::newRow("one notch") << 120 << 1.075;
        QTest::newRow("two notches") << 240 << 2.15;
        QTest::newRow("one back") << -120 << 1 / 1.075;
        QTest::newRow("under a notch") << 119 << 1.0;
    }
    void wheelSteps()
    {
        QFETCH(int, delta);
        QFETCH(double, zoom);
        Ov3DWindow* window = newWindow(106);
        QVERIFY(window);
        OvGlCamera* camera = scene(window)->GetCamera();
        const double radius = camera->GetRadius();
        // Over the tools frame too: the wheel always zooms.
        ovSendWheel(viewer(window), QPoint(20, 40), delta);
        QVERIFY(qAbs(camera->GetRadius() - radius / zoom) < 1e-12);
    }

    void rightDragZoomsAndRightClickOpensTheMenu()
    {
        Ov3DWindow* window = newWindow(107);
        QVERIFY(window);
        window->GetCurrentViewBridge()->SetObjectVisible(quadNode(0), true);
        OvGl3DSceneViewer* view = viewer(window);
        OvGlCamera* camera = scene(window)->GetCamera();
        const QPoint centre(view->width() / 2, view->height() / 2);

        // A click without moving, over the object: its menu.
        ovSendMouse(view, QEvent::MouseButtonPress, centre, Qt::RightButton, Qt::RightButton);
        ovSendMouse(view, QEvent::MouseButtonRelease, centre, Qt::RightButton, Qt::NoButton);
        QCOMPARE(m_menus.size(), 1);
        QVERIFY2(m_menus.first().contains(QStringLiteral("Properties...")), qPrintable(m_menus.first()));

        // Over the background: none.
        const QPoint empty(view->width() - 150, 30);
        ovSendMouse(view, QEvent::MouseButtonPress, empty, Qt::RightButton, Qt::RightButton);
        ovSendMouse(view, QEvent::MouseButtonRelease, empty, Qt::RightButton, Qt::NoButton);
        QCOMPARE(m_menus.size(), 1);

        // Dragging down zooms in one step per move; straight down waits for a sideways move.
        const double radius = camera->GetRadius();
        ovSendMouse(view, QEvent::MouseButtonPress, centre, Qt::RightButton, Qt::RightButton);
        ovSendMouse(view, QEvent::MouseMove, centre + QPoint(5, 40), Qt::NoButton, Qt::RightButton);
        QVERIFY(qAbs(camera->GetRadius() - radius / 1.075) < 1e-9);
        ovSendMouse(view, QEvent::MouseMove, centre + QPoint(5, 60), Qt::NoButton, Qt::RightButton);
        QVERIFY(qAbs(camera->GetRadius() - radius / 1.075) < 1e-9);
        ovSendMouse(view, QEvent::MouseMove, centre + QPoint(6, 70), Qt::NoButton, Qt::RightButton);
        QVERIFY(qAbs(camera->GetRadius() - radius / 1.075 / 1.075) < 1e-9);
        // Dragging up zooms out.
        ovSendMouse(view, QEvent::MouseMove, centre + QPoint(7, 50), Qt::NoButton, Qt::RightButton);
        QVERIFY(qAbs(camera->GetRadius() - radius / 1.075) < 1e-9);
        // After zooming, the release opens no menu even back at the press point.
        ovSendMouse(view, QEvent::MouseButtonRelease, centre + QPoint(7, 50), Qt::RightButton, Qt::NoButton);
        QCOMPARE(m_menus.size(), 1);
    }

    // Perspective picks as it always did; switched to orthographic, the view picks what it
    // draws, the high square too once the eye is below it. Two squares at map coordinates
    // 4000 m apart in height; perspective draws no high square once the eye is below it.
    void picksWhatIsDrawn_data()
    {
        QTest::addColumn<bool>("ortho");
        QTest::addColumn<int>("steps");
        for (const bool ortho : {false, true}) {
            for (const int steps : {0, 1, 3, 10})
                QTest::addRow("%s, %d wheel steps", ortho ? "orthographic" : "perspective", steps) << ortho << steps;
        }
    }
    void picksWhatIsDrawn()
    {
        QFETCH(bool, ortho);
        QFETCH(int, steps);
        Ov3DWindow* window = newWindow(124);
        QVERIFY(window);
        OvObjNode* low = quadNode(0);
        OvObjNode* high = quadNode(0);
        if (ortho)
            scene(window)->SetOrtho();
        OvGl3DSceneViewer* view = viewer(window);
        ovShowPickSquares(window->GetCurrentViewBridge(), view, low, high, steps);
        const QString mismatch = ovPickMismatch(view, low, high, !ortho && steps >= 3);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void middleDragPans()
    {
        Ov3DWindow* window = newWindow(108);
        QVERIFY(window);
        window->GetCurrentViewBridge()->SetObjectVisible(quadNode(0), true);
        viewer(window)->repaint();
        OvGl3DSceneViewer* view = viewer(window);
        OvGlCamera* camera = scene(window)->GetCamera();
        const QPoint start(400, 300);
        ovSendMouse(view, QEvent::MouseButtonPress, start, Qt::MiddleButton, Qt::MiddleButton);
        ovSendMouse(view, QEvent::MouseMove, start + QPoint(30, 0), Qt::NoButton, Qt::MiddleButton);
        QCOMPARE(camera->GetXTranslation(), 0.0);
        ovSendMouse(view, QEvent::MouseMove, start + QPoint(30, 20), Qt::NoButton, Qt::MiddleButton);
        OvGlCamera expected;
        expected.Copy(*camera);
        expected.SetXTranslation(0);
        expected.SetYTranslation(0);
        expected.SetZTranslation(0);
        expected.MoveScene(start.x(), start.y(), start.x() + 30, start.y() + 20);
        QCOMPARE(camera->GetXTranslation(), expected.GetXTranslation());
        QCOMPARE(camera->GetYTranslation(), expected.GetYTranslation());
        QVERIFY(camera->GetXTranslation() != 0.0);
        ovSendMouse(view, QEvent::MouseButtonRelease, start + QPoint(30, 20), Qt::MiddleButton, Qt::NoButton);
    }

    void toolButtonsTakeClicksUnlessADragGoesOn()
    {
        Ov3DWindow* window = newWindow(109);
        QVERIFY(window);
        OvGl3DSceneViewer* view = viewer(window);
        OvGlCamera* camera = scene(window)->GetCamera();
        OvGlViewToolsFrame* frame = view->GetToolsFrame();
        // Button 5 is "Zoom In".
        const QPoint zoomIn = frame->GetToolRect(5).center();
        const double radius = camera->GetRadius();
        ovSendMouse(view, QEvent::MouseButtonPress, zoomIn, Qt::LeftButton, Qt::LeftButton);
        ovSendMouse(view, QEvent::MouseButtonRelease, zoomIn, Qt::LeftButton, Qt::NoButton);
        QVERIFY(qAbs(camera->GetRadius() - radius / 1.3) < 1e-12);
        QVERIFY(!view->GetGlDigitizerMgr()->IsViewFocusTrack());

        // A drag begun in the scene keeps its events over the frame.
        const QPoint start(500, 300);
        ovSendMouse(view, QEvent::MouseButtonPress, start, Qt::RightButton, Qt::RightButton);
        QVERIFY(view->GetGlDigitizerMgr()->IsViewFocusTrack());
        ovSendMouse(view, QEvent::MouseMove, zoomIn, Qt::NoButton, Qt::RightButton);
        QVERIFY(qAbs(camera->GetRadius() - radius / 1.3 * 1.075) < 1e-9);
        ovSendMouse(view, QEvent::MouseButtonRelease, zoomIn, Qt::RightButton, Qt::NoButton);
        QVERIFY(!view->GetGlDigitizerMgr()->IsViewFocusTrack());
    }

    void statusReadOut()
    {
        Ov3DWindow* window = newWindow(110);
        QVERIFY(window);
        window->GetCurrentViewBridge()->SetObjectVisible(quadNode(0), true);
        OvGl3DSceneViewer* view = viewer(window);
        view->repaint();
        const QPoint centre(view->width() / 2, view->height() / 2);
        ovSendMouse(view, QEvent::MouseMove, centre, Qt::NoButton, Qt::NoButton);
        QCOMPARE(m_main->status.size(), 3);
        QCOMPARE(m_main->status[0], QString());
        QCOMPARE(m_main->status[1], QStringLiteral(" x:%1  y:%2 ").arg(centre.x()).arg(centre.y()));
        const QRegularExpression point(QStringLiteral("^ x:(\\S+)  y:(\\S+)  z:(\\S+) $"));
        const QRegularExpressionMatch match = point.match(m_main->status[2]);
        QVERIFY2(match.hasMatch(), qPrintable(m_main->status[2]));
        QVERIFY(qAbs(match.captured(1).toDouble() - 5) < 0.2);
        QVERIFY(qAbs(match.captured(2).toDouble() - 5) < 0.2);
        QVERIFY(qAbs(match.captured(3).toDouble() - Ov3DTestQuadBuilder::kZ) < 0.05);

        // Over the background only the screen position.
        ovSendMouse(view, QEvent::MouseMove, QPoint(view->width() - 150, 30), Qt::NoButton, Qt::NoButton);
        QCOMPARE(m_main->status.size(), 3);
        QCOMPARE(m_main->status[2], QString());
    }

    void eachViewWorksInItsOwnContext()
    {
        Ov3DWindow* first = newWindow(111);
        Ov3DWindow* second = newWindow(112);
        QVERIFY(first && second);
        first->showNormal();
        second->showNormal();
        m_main->GetMdiArea()->tileSubWindows();
        QVERIFY(QTest::qWaitForWindowExposed(viewer(first)->windowHandle()));
        QVERIFY(QTest::qWaitForWindowExposed(viewer(second)->windowHandle()));
        // The other view's context is current when the first is told to show a node.
        viewer(second)->makeCurrent();
        OvObjNode* node = quadNode(0);
        first->GetCurrentViewBridge()->SetObjectVisible(node, true);
        QImage image = ovFrameOf(viewer(first));
        const QPoint centre(image.width() / 2, image.height() / 2);
        QVERIFY(qRed(image.pixel(centre)) > 0);

        // Picking and the read-out use the first view's buffers, whichever is current.
        viewer(second)->makeCurrent();
        OvObjNode* picked = nullptr;
        OvGl3DPickDigitizer pick;
        QVERIFY(pick.HitTest(picked, first->GetCurrentViewBridge(), centre));
        QCOMPARE(picked, node);
        viewer(second)->makeCurrent();
        QVERIFY(!OvGl3DPickDigitizer::CoordinateTexts(first->GetCurrentViewBridge(), centre).value(2).isEmpty());
    }

    // A view asked to paint while another view's frame is being drawn (a builder may
    // trigger a repaint) draws its frame after that one: the frame being drawn keeps its
    // context to its end, and each view shows its own whole picture.
    void viewAskedWhileAnotherDrawsDrawsAfter_data()
    {
        QTest::addColumn<bool>("showsMeanwhile");
        QTest::newRow("asked to paint") << false;
        QTest::newRow("its square shown, then asked to paint") << true;
    }
    void viewAskedWhileAnotherDrawsDrawsAfter()
    {
        QFETCH(bool, showsMeanwhile);
        Ov3DWindow* first = newWindow(113);
        Ov3DWindow* second = newWindow(114);
        QVERIFY(first && second);
        first->showNormal();
        second->showNormal();
        m_main->GetMdiArea()->tileSubWindows();
        QVERIFY(QTest::qWaitForWindowExposed(viewer(first)->windowHandle()));
        QVERIFY(QTest::qWaitForWindowExposed(viewer(second)->windowHandle()));
        OvObjNode* red = quadNode(0);
        OvObjNode* blue = quadNode(0);
        blue->GetEmbedObject()->setProperty("rgb", qRgb(30, 60, 200));
        first->GetCurrentViewBridge()->SetObjectVisible(red, true);
        if (!showsMeanwhile)
            second->GetCurrentViewBridge()->SetObjectVisible(blue, true);
        QVERIFY(!ovFrameOf(viewer(first)).isNull());
        QVERIFY(!ovFrameOf(viewer(second)).isNull());

        // While the first view draws its square, the second is asked to paint, having
        // been told to show its own square first in one row (its context made current).
        OvGl3DSceneObjectsMgr* secondScene = scene(second);
        const quint64 secondSerial = secondScene->GetFrameSerial();
        Ov3DTestQuadBuilder::onDraw = [&] {
            if (showsMeanwhile)
                second->GetCurrentViewBridge()->SetObjectVisible(blue, true);
            viewer(second)->repaint();
        };
        const quint64 firstSerial = scene(first)->GetFrameSerial();
        viewer(first)->update();
        QVERIFY(QTest::qWaitFor([&] { return scene(first)->GetFrameSerial() != firstSerial && !Ov3DTestQuadBuilder::onDraw; },
                                kOvViewWaitMs));
        QVERIFY(QTest::qWaitFor([&] { return secondScene->GetFrameSerial() != secondSerial; }, kOvViewWaitMs));
        QVERIFY(QTest::qWaitFor([&] { return !secondScene->IsFrameUnfinished(); }, kOvViewWaitMs));

        const auto shown = [](QWidget* view) {
            return QGuiApplication::primaryScreen()->grabWindow(view->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        const auto check = [&](Ov3DWindow* window, bool (*own)(QRgb), bool (*other)(QRgb)) -> QString {
            const QImage image = shown(viewer(window));
            const QRect compass(image.width() - 100, image.height() - 100, 100, 100);
            const QRect whole = image.rect();
            if (ovCountPixels(image, compass, isGreen) < 100)
                return QStringLiteral("no compass in window %1").arg(window->GetWindowID());
            if (!own(image.pixel(image.width() / 2, image.height() / 2)))
                return QStringLiteral("window %1 does not show its square").arg(window->GetWindowID());
            if (ovCountPixels(image, whole, other) > 0)
                return QStringLiteral("window %1 shows the other square").arg(window->GetWindowID());
            return QString();
        };
        QString mismatch;
        const bool agree = QTest::qWaitFor(
            [&] {
                mismatch = check(first, ovIsLowSquarePixel, ovIsHighSquarePixel);
                if (mismatch.isEmpty())
                    mismatch = check(second, ovIsHighSquarePixel, ovIsLowSquarePixel);
                return mismatch.isEmpty();
            },
            kOvViewWaitMs);
        QVERIFY2(agree, qPrintable(mismatch));
    }

    void axesLabelSizes_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<double>("step");
        QTest::addColumn<qint64>("chars");
        QTest::addColumn<double>("pixel");
        QTest::addColumn<int>("size");
        QTest::newRow("long axis") << qint64(10) << 1000.0 << qint64(40) << 0.01 << 12;
        QTest::newRow("short axis") << qint64(10) << 1.0 << qint64(40) << 10.0 << 6;
        QTest::newRow("in range") << qint64(9) << 10.0 << qint64(20) << 0.5 << 10;
        QTest::newRow("empty viewport") << qint64(10) << 1.0 << qint64(40) << 0.0 << 12;
        QTest::newRow("no labels") << qint64(0) << 0.0 << qint64(0) << 1.0 << 6;
    }
    void axesLabelSizes()
    {
        QFETCH(qint64, count);
        QFETCH(double, step);
        QFETCH(qint64, chars);
        QFETCH(double, pixel);
        QFETCH(int, size);
        QCOMPARE(OvGl3DAxesBuilder::LabelFontSize(count, step, chars, pixel), size);
    }

    void yLabelsAreShort()
    {
        QCOMPARE(OvGl3DAxesBuilder::YLabel(4123456.125), QStringLiteral("4123456.12"));
        QCOMPARE(OvGl3DAxesBuilder::YLabel(0.5), QStringLiteral("0.5"));
        QVERIFY(OvGl3DAxesBuilder::YLabel(-1.0 / 3.0).size() == 10);
    }

    void axesDrawOnlyWhenShown()
    {
        Ov3DWindow* window = newWindow(113);
        QVERIFY(window);
        window->GetCurrentViewBridge()->SetObjectVisible(quadNode(0), true);
        OvGl3DSceneObjectsMgr* s = scene(window);
        s->GetSceneSettingInfo()->m_bShowBoundBox = false;
        const auto axisPixels = [&] {
            const QImage image = ovFrameOf(viewer(window));
            int white = 0;
            for (int y = 240; y < image.height() - 100; ++y) {
                for (int x = 0; x < image.width(); ++x)
                    white += (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
            }
            return white;
        };
        QVERIFY(axisPixels() > 50);
        s->SetAxesVisible(false);
        QCOMPARE(axisPixels(), 0);
        // The compass stays.
        const QImage image = ovFrameOf(viewer(window));
        QVERIFY(isGreen(image.pixel(image.width() - 50, image.height() - 45)));
    }

    void windowFileRoundTrip()
    {
        Ov3DWindow* window = newWindow(114);
        QVERIFY(window);
        window->SetWindowName(QStringLiteral("3D Window1"));
        const qint64 bridgeId = window->GetCurrentViewBridge()->GetBridgeID();
        OvObjNode* node = quadNode(0);
        OvTreeNodeViewAttr attr(node->GetEmbedObjectID());
        attr.SetCheckState(2);
        GetViewsManager()->GetTreeNodeAttrMgr()->SetItemNodeAttr(bridgeId, attr);
        QVERIFY(window->Save());

        OvBytes expected;
        expected.u16(1).str(QStringLiteral("3D Window1")).u16(1);
        expected.obj(QString(), 0).u16(1).i64(1001).i64(bridgeId).i64(114).u16(1).u16(1).b(true);
        expected.obj(QString(), 0).u16(1).i64(114).i64(bridgeId).b(true).b(true).u16(1).u16(1);
        const QString file = window->GetWindowFileName();
        QCOMPARE(ovReadFile(file).toHex(), expected.bytes.toHex());

        // Reopened, the window takes its name, its view's id and the nodes shown in it back.
        GetMdiWindowsManager()->SlotCloseWindow(1001, 114);
        QVERIFY(GetMdiWindowsManager()->SlotOpenWindow(1001, 114));
        auto* reopened = dynamic_cast<Ov3DWindow*>(GetMdiWindowsManager()->GetMdiWindow(114));
        QVERIFY(reopened);
        QCOMPARE(reopened->windowTitle(), QStringLiteral("3D Window1"));
        QCOMPARE(reopened->GetCurrentViewBridge()->GetBridgeID(), bridgeId);
        QCOMPARE(scene(reopened)->GetBridgeID(), bridgeId);
        QVERIFY(scene(reopened)->GetObjBuilderMgr()->FindBuilder(node));
    }

    void damagedWindowFilesFail_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("patch");
        // The window part is a version and a name of 10 characters, 30 bytes; the scene's
        // own version ends the file.
        QTest::newRow("scene part cut short") << 2 << 0;
        QTest::newRow("window version") << 0 << 30;
        QTest::newRow("scene version") << 0 << -2;
    }
    void damagedWindowFilesFail()
    {
        QFETCH(int, cut);
        QFETCH(int, patch);
        Ov3DWindow* window = newWindow(115);
        QVERIFY(window);
        window->SetWindowName(QStringLiteral("3D Window1"));
        QVERIFY(window->Save());
        const QString file = window->GetWindowFileName();
        QByteArray bytes = ovReadFile(file);
        bytes.chop(cut);
        if (patch != 0)
            bytes[patch > 0 ? patch : bytes.size() + patch] = 7;
        QVERIFY(ovWriteFile(file, bytes));
        QVERIFY(!window->Load());
    }

    void viewWithoutViewer()
    {
        OvGl3DViewBridge bridge(77);
        QCOMPARE(bridge.GetBridgeType(), qint64(1001));
        QVERIFY(bridge.GetBridgeID() != 0);
        QVERIFY(!bridge.GetViewWidget());
        QVERIFY(!bridge.GetGlSceneObjectsMgr());
        bridge.SetObjectVisible(quadNode(0), true);

        const QString file = QDir(m_project->folder()).filePath(QStringLiteral("bridge.bin"));
        {
            OrveArchive ar(file, OrveArchive::eStore);
            QVERIFY(bridge.Serialize(ar));
            QVERIFY(ar.Commit());
        }
        QByteArray bytes = ovReadFile(file);
        QCOMPARE(bytes.right(3).toHex(), QByteArray("010000"));
        // A view part that carries a scene cannot load into a bridge that has none.
        bytes[bytes.size() - 1] = 1;
        QVERIFY(ovWriteFile(file, bytes));
        m_project->debugLogs.clear();
        OrveArchive ar(file, OrveArchive::eLoad);
        QVERIFY(!bridge.Serialize(ar));
        QCOMPARE(m_project->debugLogs, QStringList{QStringLiteral("OvGl3DViewBridge -->> OvGl3DViewBridge::Serialize error!")});
    }

    // A frame at rest that comes in pieces is shown only whole: until its last piece the
    // window keeps showing the frame before, then the frame as drawn at once.
    void restFrameIsShownWhole()
    {
        Ov3DWindow* window = mapWindow(131);
        QVERIFY(window);
        QVERIFY(mapLevels(window));
        OvGl3DSceneObjectsMgr* s = scene(window);
        const QString mismatch = ovPiecesMismatch(
            viewer(window), *mapLevels(window), [s] { s->SetAxisRotation(-35, 1, 0, 0); },
            [s] { s->SetAxisRotation(35, 1, 0, 0); });
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // In an oblique view of a map, the point read out under the mouse lies on the drawn
    // surface: within a node spacing across and the relief between neighbouring nodes up
    // and down, and drawn at the pixel under the mouse.
    void readOutInObliqueView()
    {
        Ov3DWindow* window = mapWindow(121);
        QVERIFY(window);
        OvGl3DSceneViewer* view = viewer(window);
        OvGl3DSceneObjectsMgr* s = scene(window);
        // Turned by a left drag, then at rest in full detail.
        const QPoint start(view->width() / 2, view->height() / 2);
        ovSendMouse(view, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        ovSendMouse(view, QEvent::MouseMove, start + QPoint(25, 60), Qt::NoButton, Qt::LeftButton);
        ovSendMouse(view, QEvent::MouseButtonRelease, start + QPoint(25, 60), Qt::LeftButton, Qt::NoButton);
        QVERIFY(mapLevels(window));
        QVERIFY(!ovRestFrameOf(view, *mapLevels(window)).isNull());
        // The largest step between neighbouring nodes: the relief a node spacing allows.
        double step = 0;
        for (double r = 0; r < kRows - 1; r += 7) {
            for (double c = 0; c < kColumns - 1; c += 7)
                step = std::max({step, std::fabs(relief(r, c + 1) - relief(r, c)), std::fabs(relief(r + 1, c) - relief(r, c))});
        }

        const QRegularExpression point(QStringLiteral("^ x:(\\S+)  y:(\\S+)  z:(\\S+) $"));
        OvGlCamera* camera = s->GetCamera();
        const int* viewport = camera->GetViewPort();
        const int w = view->width(), h = view->height();
        for (const QPoint mouse : {QPoint(w / 2, h / 2), QPoint(w / 3, h / 2), QPoint(2 * w / 3, h / 2 + 30),
                                   QPoint(w / 2 - 40, h / 2 + 60), QPoint(w / 2 + 70, h / 2 - 40)}) {
            ovSendMouse(view, QEvent::MouseMove, mouse, Qt::NoButton, Qt::NoButton);
            const QRegularExpressionMatch m = point.match(m_main->status.value(2));
            QVERIFY2(m.hasMatch(), qPrintable(m_main->status.value(2)));
            const double x = m.captured(1).toDouble(), y = m.captured(2).toDouble(), z = m.captured(3).toDouble();
            QVERIFY(x >= kX0 + kSpacing && x <= kX0 + (kColumns - 2) * kSpacing);
            QVERIFY(y >= kY0 + kSpacing && y <= kY0 + (kRows - 2) * kSpacing);
            double low = gridValue(x, y), high = low;
            for (int k = 0; k < 8; ++k) {
                const double a = k * M_PI / 4;
                const double v = gridValue(x + kSpacing * std::cos(a), y + kSpacing * std::sin(a));
                low = std::min(low, v);
                high = std::max(high, v);
            }
            QVERIFY2(z >= low - step && z <= high + step,
                     qPrintable(QStringLiteral("at %1, %2: read %3, the grid %4").arg(mouse.x()).arg(mouse.y()).arg(z).arg(gridValue(x, y))));
            // Drawn where the mouse is.
            double wx = 0, wy = 0, wz = 0;
            QVERIFY(gluProject(x, y, z, camera->GetModelViewMatrix(), camera->GetProjectMatrix(), viewport, &wx, &wy, &wz));
            QVERIFY2(std::fabs(wx - (mouse.x() + 0.5)) <= 1 && std::fabs(viewport[3] - wy - (mouse.y() + 0.5)) <= 1,
                     qPrintable(QStringLiteral("%1, %2 against %3, %4").arg(wx).arg(viewport[3] - wy).arg(mouse.x()).arg(mouse.y())));
        }
    }

    // Degrees across and metres up: the first picture and View All show the surface, not a
    // dot in the middle of its height range, and the height buttons go on from the scale chosen.
    void degreeSurfaceFillsTheView()
    {
        // A square view, where a square map is framed alike across and down.
        m_main->resize(760, 800);
        Ov3DWindow* window = newWindow(122);
        QVERIFY(window);
        window->GetCurrentViewBridge()->SetObjectVisible(surfaceNode(ovDegreeSurface()), true);
        OvGl3DSceneObjectsMgr* s = scene(window);
        const double scale = OvGlSceneObjectsMgr::kProportionedBox * 0.2 / 123.0;
        QVERIFY(qAbs(s->GetZScale() / scale - 1) < 1e-3);
        const double first = coveredShare(window);
        QVERIFY2(first >= 1.0 / 3.0, qPrintable(QString::number(first)));
        // The axes, their ticks and labels keep to the map's size: nothing white far from it.
        const QImage image = ovFrameOf(viewer(window));
        const QRect buttons = viewer(window)->GetToolsFrame()->GetFrameRect();
        QRect map;
        for (int y = 0; y < image.height() - 100; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!buttons.contains(x, y) && ovIsDataPixel(image.pixel(x, y)))
                    map |= QRect(x, y, 1, 1);
            }
        }
        const QRect near = map.adjusted(-map.width() / 4, -map.height() / 4, map.width() / 4, map.height() / 4);
        int far = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                far += !near.contains(x, y) && (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
        }
        QCOMPARE(far, 0);

        s->Zoom(0.01);
        QVERIFY(coveredShare(window) < 0.01);
        // Buttons 2 and 9 of the 3D frame: View All and Z Scale Up.
        for (int button : {2, 9})
            clickTool(window, button);
        QVERIFY(qAbs(s->GetZScale() / (scale * 1.2) - 1) < 1e-3);
        const double again = coveredShare(window);
        QVERIFY2(again >= 1.0 / 3.0, qPrintable(QString::number(again)));
    }

    // A tilted plane is lit in one colour whatever its units: degrees against metres and heights
    // a millionth or a million times its width, each drawn a tenth as tall as wide, light as
    // the plane of that shape in metres; heights drawn taller by Z Scale Up light as heights
    // that are so much taller.
    void planesLightByTheirShape_data()
    {
        QTest::addColumn<double>("x0");
        QTest::addColumn<double>("y0");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("rise");
        QTest::addColumn<int>("zUps");
        QTest::addColumn<double>("expectedRise");
        // Proportioned, a box a tenth as tall as wide: a rise of 60 over 1000 m.
        QTest::newRow("degrees against metres") << 10.0 << 45.0 << 0.2 << 1200.0 << 100.0 << 0 << 60.0;
        QTest::newRow("heights 1e-6 of the width") << kX0 << kY0 << 1000.0 << 200.0 << 1e-3 << 0 << 60.0;
        QTest::newRow("heights 1e-4 of the width") << kX0 << kY0 << 1000.0 << 200.0 << 0.1 << 0 << 60.0;
        QTest::newRow("heights 1e3 times the width") << kX0 << kY0 << 1000.0 << 200.0 << 1e6 << 0 << 60.0;
        // Centred on height 0: the lights stand off the box's centre.
        QTest::newRow("heights 1e6 times the width") << kX0 << kY0 << 1000.0 << -1e9 * 5 / 6 << 1e9 << 0 << 60.0;
        QTest::newRow("three Z Scale Up presses")
            << kX0 << kY0 << 1000.0 << 200.0 << 100.0 << 3 << 100.0 * 1.2 * 1.2 * 1.2;
    }
    void planesLightByTheirShape()
    {
        QFETCH(double, x0);
        QFETCH(double, y0);
        QFETCH(double, width);
        QFETCH(double, base);
        QFETCH(double, rise);
        QFETCH(int, zUps);
        QFETCH(double, expectedRise);
        m_main->resize(760, 800);
        int level = 0, spread = 0, expected = 0, expectedSpread = 0;
        litColour(131, plane(x0, y0, width, base, rise), zUps, level, spread);
        QVERIFY(level >= 0);
        litColour(132, plane(kX0, kY0, 1000.0, 200.0, expectedRise), 0, expected, expectedSpread);
        QVERIFY(expected >= 0);
        const QString text = QStringLiteral("%1 (spread %2) against %3 (spread %4)")
                                 .arg(level).arg(spread).arg(expected).arg(expectedSpread);
        QVERIFY2(expectedSpread <= 3 && spread <= 3, qPrintable(text));
        QVERIFY2(std::abs(level - expected) <= 3, qPrintable(text));
    }

    // Height tick labels keep apart on a box drawn low; ordinary boxes keep their ten intervals.
    void heightTicksFitTheDrawnAxis_data()
    {
        QTest::addColumn<bool>("degrees");
        QTest::newRow("degrees against metres") << true;
        QTest::newRow("metres against metres") << false;
    }
    void heightTicksFitTheDrawnAxis()
    {
        QFETCH(bool, degrees);
        m_main->resize(760, 800);
        Ov3DWindow* window = newWindow(134);
        QVERIFY(window);
        std::unique_ptr<OvSurface> surface =
            degrees ? ovDegreeSurface(51) : plane(kX0, kY0, 1000.0, 200.0, 600.0);
        const Ov3DLimit box = surface->GetDataObjInfo()->limit;
        window->GetCurrentViewBridge()->SetObjectVisible(surfaceNode(std::move(surface)), true);
        OvGl3DSceneObjectsMgr* s = scene(window);
        QCOMPARE(s->GetZScale() != 1.0, degrees);
        // The drawn height of the box at the aim point when seen from the side.
        s->SetAxisRotation(-90, 1, 0, 0);
        ovFrameOf(viewer(window));
        OvGlCamera* camera = s->GetCamera();
        double projection[16];
        const double* modelView = camera->GetModelViewMatrix();
        std::copy(camera->GetProjectMatrix(), camera->GetProjectMatrix() + 16, projection);
        GLint viewport[4];
        std::copy(camera->GetViewPort(), camera->GetViewPort() + 4, viewport);
        double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
        const double cx = box.GetCenterX(), cy = box.GetCenterY();
        QVERIFY(gluProject(cx, cy, box.GetMinZ(), modelView, projection, viewport, &x0, &y0, &z0));
        QVERIFY(gluProject(cx, cy, box.GetMaxZ(), modelView, projection, viewport, &x1, &y1, &z1));
        const double drawn = std::hypot(x1 - x0, y1 - y0);
        double start = 0, step = 0;
        qint64 count = 0;
        QVERIFY(s->GetAxesBuilder()->HeightTicks(box, start, step, count));
        const QString text = QStringLiteral("%1 ticks on %2 pixels, %3 a label, %4 by the pixel length")
                                 .arg(count).arg(drawn).arg(OvGl3DAxesBuilder::LabelHeight())
                                 .arg((box.GetMaxZ() - box.GetMinZ()) * s->GetZScale() / camera->GetPixelLength());
        QVERIFY2(double(count) * OvGl3DAxesBuilder::LabelHeight() <= drawn * 1.05, qPrintable(text));
        if (!degrees) {
            double oldStart = 0, oldStep = 0;
            qint64 oldCount = 0;
            QVERIFY(OvGlAxesBuilder::CalculateLevel(box.GetMinZ(), box.GetMaxZ(), 10, oldStart, oldStep, oldCount));
            QCOMPARE(start, oldStart);
            QCOMPARE(step, oldStep);
            QCOMPARE(count, oldCount);
        } else {
            QVERIFY2(count >= 2, qPrintable(text));
        }
    }

    // A map in ordinary proportions frames as it always has: true heights, the box's diagonal away.
    void ordinaryProportionsFrameAsBefore()
    {
        Ov3DWindow* window = newWindow(123);
        QVERIFY(window);
        constexpr quint32 side = 101;
        std::vector<double> values(size_t(side) * side);
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = 200.0 + double(i % side) * 3.0;
        auto surface = ovMakeSurface(side, side, values, kX0, kY0, kX0 + 2500, kY0 + 2500);
        const Ov3DLimit box = surface->GetDataObjInfo()->limit;
        window->GetCurrentViewBridge()->SetObjectVisible(surfaceNode(std::move(surface)), true);
        OvGlCamera* camera = scene(window)->GetCamera();
        QCOMPARE(camera->GetZScale(), 1.0);
        QCOMPARE(camera->GetRadius(), box.GetCornLen());
        double x = 0, y = 0, z = 0;
        camera->GetAimAt(x, y, z);
        QCOMPARE(x, box.GetCenterX());
        QCOMPARE(y, box.GetCenterY());
        QCOMPARE(z, box.GetCenterZ());
    }
};

int main(int argc, char** argv)
{
    OvUiTestApplication app(argc, argv);
    app.SetRoute(new OvGlWindowTestRoute(OvGlWindowTestRoute::e3D, [](qint64 id, OvMdiArea* area) -> OvWindowBase* {
        return new Ov3DWindow(id, area);
    }));
    TestWindow3D test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window3d.moc"
