#include "OvGlWindowTestSupport.h"

#include "Ov3DWindow.h"
#include "OvGl3DSceneObjectsMgr.h"
#include "OvGl3DSceneViewer.h"
#include "OvGl3DViewBridge.h"
#include "OvGlToolGeneralButtons.h"
#include "OvGlViewToolsFrame.h"
#include "OvSurfaceTestSupport.h"

#include <QRegularExpression>
#include <QtTest>

#include <GL/glu.h>

#include <cmath>

// Real surfaces in a 3D window: how View All frames them and what the status bar reads
// under the mouse.
namespace {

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

// Keeps the status texts the views send.
class OvStatusMain : public OvTestMainWindow
{
public:
    void UpdateStatusBar(EStatusBarObj item, const QVariant& value) override
    {
        if (item == eStatusTexts)
            status = value.toStringList();
    }
    QStringList status;
};

} // namespace

class TestSurfaceView3D : public QObject
{
    Q_OBJECT

    OvStatusMain* m_main = nullptr;
    OvTestTree* m_data = nullptr;
    std::unique_ptr<OvUiTestProject> m_project;
    std::vector<std::unique_ptr<OvSurface>> m_surfaces;

    Ov3DWindow* newWindow(qint64 id)
    {
        auto* window = dynamic_cast<Ov3DWindow*>(GetMdiWindowsManager()->SlotNewWindow(1001, id));
        if (!window)
            return nullptr;
        window->showMaximized();
        OvGl3DSceneViewer* view = viewer(window);
        if (!QTest::qWaitFor([view] { return view->GetToolsFrame() && view->windowHandle() && view->windowHandle()->isExposed(); }))
            return nullptr;
        return window;
    }
    static OvGl3DSceneViewer* viewer(Ov3DWindow* window) { return window->GetGl3DViewBridge()->GetGl3DSceneViewer(); }
    static OvGl3DSceneObjectsMgr* scene(Ov3DWindow* window)
    {
        return dynamic_cast<OvGl3DSceneObjectsMgr*>(window->GetGl3DViewBridge()->GetGlSceneObjectsMgr());
    }
    OvObjNode* surfaceNode(std::unique_ptr<OvSurface> surface)
    {
        OvObjNode* node = m_data->AddItem(nullptr, QStringLiteral("grid"), surface->GetID())->GetEmbedNode();
        node->SetEmbedObject(surface.get());
        m_surfaces.push_back(std::move(surface));
        return node;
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
        m_main = new OvStatusMain;
        m_data = new OvTestTree(1, true, m_main);
        // A square view: View All frames a square surface alike across and down.
        m_main->resize(760, 800);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        m_project = std::make_unique<OvUiTestProject>();
    }
    void cleanupTestCase()
    {
        GetMdiWindowsManager()->SlotCloseAllWindow();
        m_data->clear();
        m_surfaces.clear();
        m_project.reset();
        delete m_main;
    }
    void cleanup()
    {
        GetMdiWindowsManager()->SlotCloseAllWindow();
    }

    // In an oblique view of a map, the point read out under the mouse lies on the drawn
    // surface: within a node spacing across and the relief between neighbouring nodes up
    // and down, and drawn at the pixel under the mouse.
    void readOutInObliqueView()
    {
        Ov3DWindow* window = newWindow(1);
        QVERIFY(window);
        window->GetCurrentViewBridge()->SetObjectVisible(
            surfaceNode(ovMakeSurface(kColumns, kRows, mapGrid(), kX0, kY0, kX0 + (kColumns - 1) * kSpacing,
                                      kY0 + (kRows - 1) * kSpacing)),
            true);
        OvGl3DSceneViewer* view = viewer(window);
        OvGl3DSceneObjectsMgr* s = scene(window);
        // Turned by a left drag, then at rest in full detail.
        const QPoint start(view->width() / 2, view->height() / 2);
        ovSendMouse(view, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        ovSendMouse(view, QEvent::MouseMove, start + QPoint(25, 60), Qt::NoButton, Qt::LeftButton);
        ovSendMouse(view, QEvent::MouseButtonRelease, start + QPoint(25, 60), Qt::LeftButton, Qt::NoButton);
        QVERIFY(QTest::qWaitFor([s] { return !s->IsCameraMoving(); }));
        for (int i = 0; i < 3; ++i)
            ovFrameOf(view);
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
        Ov3DWindow* window = newWindow(2);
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
        OvGlViewToolsFrame* frame = viewer(window)->GetToolsFrame();
        // Buttons 2 and 9 of the 3D frame: View All and Z Scale Up.
        for (int button : {2, 9}) {
            const QPoint at = frame->GetToolRect(button).center();
            ovSendMouse(viewer(window), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            ovSendMouse(viewer(window), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        }
        QVERIFY(qAbs(s->GetZScale() / (scale * 1.2) - 1) < 1e-3);
        const double again = coveredShare(window);
        QVERIFY2(again >= 1.0 / 3.0, qPrintable(QString::number(again)));
    }

    // A map in ordinary proportions frames as it always has: true heights, the box's diagonal away.
    void ordinaryProportionsFrameAsBefore()
    {
        Ov3DWindow* window = newWindow(3);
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
    TestSurfaceView3D test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_surfaceview3d.moc"
