/*
 * Drives gridding from the user's side: a source with known values is put on a tree node, the menu
 * agency adds its entries, an entry or slot opens a sheet, and OK starts a run whose surface is
 * looked up in the tree by name. Sources lie on z = x + 2y, a similar plane or a known polynomial,
 * so results are checked against a formula rather than stored output. Runs finish in a worker and
 * hand over through the event loop, so the tests wait with loops that process events. Each test
 * gets a fresh project and an empty list of recorded message boxes, and many end by requiring that
 * list to be empty.
 */
#include "OvUiTestFixture.h"

#include "../OvGriddingTestSupport.h"

#include "OvEstInverseDistance.h"
#include "OvEstKrig.h"
#include "OvEstimator2DPlugin.h"
#include "OvFolderObject.h"
#include "OvLogRecorder.h"
#include "OvMenuAgencyBase.h"
#include "OvMenuAgencyEstimator2D.h"
#include "OvMenuAgencyFactory.h"
#include "OvMessageRoute.h"
#include "OvPageGridGeometry.h"
#include "OvPageKriging.h"
#include "OvPageLocalPolynomial.h"
#include "OvPageSearch.h"
#include "OvProject.h"
#include "OvRuntimeClass.h"
#include "OvScatteredPoints.h"
#include "OvScatteredPointsInfo.h"
#include "OvSheetEstimator2DBase.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"
#include "OvTaskDataGriding.h"
#include "OvTextureSurface.h"
#include "OvThreadsManager.h"
#include "OvTriangleMesh.h"
#include "OvUiPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QTest>

#include <cmath>
#include <memory>
#include <random>

namespace {

// Finds an open window by its type. Hidden windows are passed over because a closed dialog can
// stay in Qt's list until its deletion is carried out. With several visible matches the first in
// Qt's list is taken, so callers keep one such window open at a time. The pointer is borrowed and
// is null when nothing matches.
template <class T>
T* topLevel()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(widget); found && found->isVisible())
            return found;
    }
    return nullptr;
}

// Points on z = x + 2y over x 0-200, y 0-100, in a 21 x 11 lattice with a shift so
// that no two coincide on a grid node's search.
std::unique_ptr<OvScatteredPoints> planePoints(const QString& name)
{
    // The samples fall on multiples of 10, so a 21 x 11 grid over the same extent has each node on
    // a sample: 200 / 20 and 100 / 10 are both 10. Tests use this to know the exact value at a
    // node.
    auto points = std::make_unique<OvScatteredPoints>();
    points->SetID(OvObject::CreateUniqueID());
    points->SetName(name);
    std::vector<Ov3DPoint> values;
    // Rows run from south to north and x changes fastest, which gives 21 x 11 = 231 points, the
    // count several tests expect as the largest number of samples.
    for (int j = 0; j <= 10; ++j)
        for (int i = 0; i <= 20; ++i) {
            const double x = i * 10.0, y = j * 10.0;
            values.emplace_back(x, y, x + 2 * y);
        }
    points->SetScatteredPoints(values);
    // The extent and range are written by hand to match the lattice: the largest z is at (200,
    // 100), where 200 + 2 * 100 = 400. The sheets take the proposed geometry from this
    // description, so a test that replaces the values must keep it in step.
    auto* info = dynamic_cast<OvScatteredPointsInfo*>(points->GetDataObjInfo());
    info->limit.SetLimit(0, 0, 0, 200, 100, 400);
    info->dataMin = 0;
    info->dataMax = 400;
    return points;
}

// 231 points scattered at random over the same extent, on the same plane: a drift of any order
// finds no lattice rows in them.
std::unique_ptr<OvScatteredPoints> scatteredPlanePoints(const QString& name)
{
    // Starts from the lattice set to take over its ID, name and described extent, then replaces
    // the points. The extent stays 200 x 100 although random points stop short of the corners, so
    // a 21 x 11 grid still has nodes at multiples of 10.
    auto points = planePoints(name);
    // The fixed seed makes the generator repeat itself, so a failure can be reproduced with the
    // same library.
    std::mt19937 gen(17);
    std::uniform_real_distribution<double> ux(0.0, 200.0), uy(0.0, 100.0);
    std::vector<Ov3DPoint> values;
    for (int i = 0; i < 231; ++i) {
        // Two declarators of one statement are evaluated in order, so x is drawn before y. Drawing
        // both inside the argument list would leave the order to the compiler.
        const double x = ux(gen), y = uy(gen);
        values.emplace_back(x, y, x + 2 * y);
    }
    points->SetScatteredPoints(values);
    return points;
}

// A surface described by its header alone, with no values stored. That is enough for tests of
// proposed settings, and it serves as the unreadable source elsewhere. The extent of 90 x 120 has
// a diagonal of exactly 150, which keeps the expected search radius a round 1.2 * 150 = 180.
std::unique_ptr<OvSurface> surface(quint32 cols, quint32 rows)
{
    auto s = std::make_unique<OvSurface>();
    s->SetID(OvObject::CreateUniqueID());
    s->SetName(QStringLiteral("Top"));
    // The three corners describe an unrotated grid: the origin at (0, 0), the end of the columns
    // at (90, 0) and the end of the rows at (0, 120). They have to agree with the minimum and
    // maximum fields, which is why they are assigned together.
    OvSurfaceInfo* info = s->GetSurfaceObjInfo();
    info->colCount = cols;
    info->rowCount = rows;
    info->xMin = info->originX = info->rowEndX = 0;
    info->yMin = info->originY = info->colEndY = 0;
    info->xMax = info->colEndX = 90;
    info->yMax = info->rowEndY = 120;
    return s;
}

// The sheet the agency's slot opens for the node, as its menu entry opens it.
OvSheetEstimator2DBase* openSheet(OvMenuAgencyEstimator2D& agency, OvObjNode* node, const char* slot)
{
    // The menu is needed just to hand the node to the agency, and it is gone when this function
    // returns. The sheet stays open after the slot has returned, so it can be picked up by type.
    // Null means either that the agency has no slot of that name or that no sheet became visible.
    QMenu menu;
    agency.AppendPopupMenu(node, &menu);
    if (!QMetaObject::invokeMethod(&agency, slot))
        return nullptr;
    return topLevel<OvSheetEstimator2DBase>();
}

// Every gridding run started has ended and handed its surface over, or none started:
// a run either starts within OK or is refused there.
bool runsEnded()
{
    // Waits up to 20 seconds for the thread count to reach zero while the event loop keeps
    // running. The extra round of events afterwards delivers what a worker posted just before it
    // ended, so that a caller who then looks at the tree or the log sees the final state.
    const bool ended = QTest::qWaitFor([] { return GetThreadsManager()->GetCurThreadCount() == 0; }, 20000);
    QCoreApplication::processEvents();
    return ended;
}

// Lists the texts under the interpolation submenu in menu order. An object that is not offered
// gridding gives an empty list, because no action with the submenu's title is found.
QStringList entries(OvObject* object)
{
    // Objects made directly by a test may have no ID yet, so one is assigned before the object
    // goes onto a node.
    if (object->GetID() == 0)
        object->SetID(OvObject::CreateUniqueID());
    OvObjNode node;
    node.SetEmbedObject(object);
    QMenu menu;
    OvMenuAgencyFactory::AppendPopupMenu(&node, &menu);
    QStringList texts;
    for (QAction* action : menu.actions()) {
        if (action->text() != QStringLiteral("Create Interpolated Surface"))
            continue;
        for (QAction* entry : action->menu()->actions())
            texts << entry->text();
    }
    // The node is local and the object belongs to the caller, so the two are parted before the
    // node is destroyed.
    node.SetEmbedObject(nullptr);
    return texts;
}

// Opens the sheet of a menu entry for the tree's item, as a right click and a choice do, with a
// small grid; null when no sheet of that title opened.
OvSheetEstimator2DBase* sheetFromMenu(OvTestTree& tree, int item, const QString& entry, const QString& title)
{
    // The tree's items are taken to be OvTreeViewItem without a check, and the index must be that
    // of an existing top-level item.
    OvObjNode* node = static_cast<OvTreeViewItem*>(tree.topLevelItem(item))->GetEmbedNode();
    QMenu menu;
    OvMenuAgencyFactory::AppendPopupMenu(node, &menu);
    for (QAction* action : menu.actions())
        if (action->menu())
            for (QAction* e : action->menu()->actions())
                if (e->text() == entry)
                    e->trigger();
    // Lets events posted by the trigger run before the windows are searched.
    QCoreApplication::processEvents();
    // The title is compared as well as the type, since sheets of different methods share one base
    // class and two may be open together. If several visible windows carry the title, the last one
    // in the list wins.
    OvSheetEstimator2DBase* sheet = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == title)
            sheet = qobject_cast<OvSheetEstimator2DBase*>(widget);
    if (!sheet)
        return nullptr;
    // The proposed node counts would make longer runs. On the 200 x 100 extent, 21 x 11 nodes are
    // 10 apart and coincide with the lattice samples.
    auto* geometry = sheet->findChild<OvPageGridGeometry*>();
    geometry->findChild<QSpinBox*>(QStringLiteral("SpinXCount"))->setValue(21);
    geometry->findChild<QSpinBox*>(QStringLiteral("SpinYCount"))->setValue(11);
    return sheet;
}

// Far outside the sample values used here, which stay in the hundreds or low thousands, so a blank
// taken for data or left in a result fails the value checks by a wide margin.
constexpr double kBlank = 1.70141e38;

// A grid "Top" of cols x rows cells (row 0 first, blank where they hold blank) from (x0, y0), step apart.
std::unique_ptr<OvSurface> gridOf(quint32 cols, quint32 rows, const std::vector<double>& cells, double x0, double y0,
                                  double step, double blank = kBlank)
{
    // Begins with the helper's 90 x 120 header and then overwrites each of its extent fields. A
    // grid has one interval fewer than it has nodes, so 12 columns 10 apart from 0 end at 110.
    auto s = surface(cols, rows);
    OvSurfaceInfo* info = s->GetSurfaceObjInfo();
    info->xMin = info->originX = info->rowEndX = x0;
    info->yMin = info->originY = info->colEndY = y0;
    info->xMax = info->colEndX = x0 + (cols - 1) * step;
    info->yMax = info->rowEndY = y0 + (rows - 1) * step;
    info->invalidValue = blank;
    // The matrix gets the same blank value as the surface's description, so both agree on which
    // cells hold nothing.
    OvTDataMatrix2D<double> m;
    m.invalidValue = blank;
    m.Create(cols, rows);
    // The copy's length comes from cells and not from the matrix, so cells must hold exactly cols
    // x rows values, with the column changing fastest.
    std::copy(cells.begin(), cells.end(), m.data.get());
    info->dataMin = m.GetMinValue();
    info->dataMax = m.GetMaxValue();
    info->limit.SetLimit(info->xMin, info->yMin, info->dataMin, info->xMax, info->yMax, info->dataMax);
    s->SetGridDataArray(m);
    return s;
}

// The values of the grid as stored; empty when they cannot be read.
std::vector<double> valuesOf(OvSurface& grid)
{
    // Copies the cells out because the matrix is local. Value (c, r) is at r * columns + c, the
    // order gridOf takes its cells in, and callers index the result that way.
    OvTDataMatrix2D<double> m;
    if (!grid.GetGridDataArray(m))
        return {};
    return std::vector<double>(m.data.get(), m.data.get() + m.GetCellCount());
}

// The surface of that name in the tree; null while there is none.
OvSurface* surfaceNamed(OvTestTree& tree, const QString& name)
{
    // Compares the whole name, so the source "Top" is not mistaken for its result "Top_Poly". It
    // reads the tree afresh at each call, which lets the waiting macros call it repeatedly until
    // the run has delivered its surface.
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        OvObject* object = static_cast<OvTreeViewItem*>(tree.topLevelItem(i))->GetEmbedNode()->GetEmbedObject();
        if (auto* s = dynamic_cast<OvSurface*>(object); s && s->GetName() == name)
            return s;
    }
    return nullptr;
}

} // namespace

// Recorded message boxes and the project are the state the tests share through this object, and
// both are renewed before each test. Main window, tree and agency are locals of each test, so they
// go before cleanup runs.
class TestGriddingMenu : public QObject
{
    Q_OBJECT

    QStringList m_boxes;
    std::unique_ptr<OvUiTestProject> m_project;

private slots:
    void initTestCase()
    {
        // Each box is answered with OK at once and kept as "title|text", so a test can compare the
        // exact wording or require that none appeared. The hook captures this object and is set
        // once for the whole run, while the list it fills is emptied before each test.
        OvUiPrompts::SetMessageBoxHook([this](OvUiPrompts::EBoxKind, QWidget*, const QString& title,
                                              const QString& text, QMessageBox::StandardButtons) {
            m_boxes << title + QLatin1Char('|') + text;
            return QMessageBox::Ok;
        });
    }

    void init()
    {
        m_boxes.clear();
        m_project = std::make_unique<OvUiTestProject>();
    }

    // A failed check returns from its test at once and can leave a sheet open. Removing dialogs
    // here keeps them from being found by the type or title search of the next test, and they go
    // before the project is reset.
    void cleanup()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(widget))
                delete widget;
        }
        m_project.reset();
    }

    void pluginObject()
    {
        OvEstimator2DPlugin plugin;
        QCOMPARE(plugin.GetName(), QStringLiteral("Value Estimator 2D"));
        QVERIFY(plugin.IsEnabled());
        QCOMPARE(plugin.GetVersion(), 1.0);
        // Two readings a couple of milliseconds apart must differ, so the time is expected to be
        // taken at each call and not fixed when the plugin is built or constructed.
        const QDateTime first = plugin.GetBuildTime();
        QTest::qWait(2);
        QVERIFY(plugin.GetBuildTime() > first);
        // Creates the task from its class name as text, which works only if the class is
        // registered with the runtime type system. The caller owns the new object.
        std::unique_ptr<OvObject> task(OvRuntimeClass::InstanceObject("OvTaskDataGriding"));
        QVERIFY(dynamic_cast<OvTaskDataGriding*>(task.get()));
        QVERIFY(OvRuntimeClass::FromName("OvMenuAgencyEstimator2D"));
    }

    void menuEntries_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("offered");
        QTest::newRow("surface") << "surface" << true;
        QTest::newRow("texture surface") << "texture" << true;
        QTest::newRow("scattered points") << "points" << true;
        QTest::newRow("triangle mesh") << "mesh" << false;
        QTest::newRow("folder") << "folder" << false;
    }

    void menuEntries()
    {
        QFETCH(QString, kind);
        QFETCH(bool, offered);
        // The objects are freshly made and hold no values, so what is compared is the offer for a
        // kind of object, not for its contents. The last branch takes "folder" and any kind not
        // named above it.
        std::unique_ptr<OvObject> object;
        if (kind == QLatin1String("surface"))
            object = std::make_unique<OvSurface>();
        else if (kind == QLatin1String("texture"))
            object = std::make_unique<OvTextureSurface>();
        else if (kind == QLatin1String("points"))
            object = std::make_unique<OvScatteredPoints>();
        else if (kind == QLatin1String("mesh"))
            object = std::make_unique<OvTriangleMesh>();
        else
            object = std::make_unique<OvFolderObject>();
        // The lists are compared whole, so the order of the entries counts as well as their
        // number. A new menu entry has to be added here at its place.
        const QStringList expected = offered ? QStringList{"Kriging", "Inverse Distance to a Power",
                                                           "Modified Shepard's Method", "Nearest Neighbor",
                                                           "Triangulation w/Linear Interpolation", "Arithmetic Mean",
                                                           "Data Metrics", "Local Polynomial"}
                                             : QStringList();
        QCOMPARE(entries(object.get()), expected);
    }

    void nodeCounts_data()
    {
        // The proposal keeps the nodes about evenly spaced: 200 x 100 gets 200 columns for 100
        // rows, and a square gets 100 of each. Without a y extent there is no ratio to divide by,
        // and 100 columns are still expected.
        QTest::addColumn<double>("xMax");
        QTest::addColumn<double>("yMax");
        QTest::addColumn<quint64>("columns");
        QTest::newRow("200 x 100") << 200.0 << 100.0 << quint64(200);
        QTest::newRow("square") << 100.0 << 100.0 << quint64(100);
        QTest::newRow("no y extent") << 100.0 << 0.0 << quint64(100);
    }

    void nodeCounts()
    {
        QFETCH(double, xMax);
        QFETCH(double, yMax);
        auto points = planePoints(QStringLiteral("Top"));
        // Just the described extent changes; the 231 points stay. The node counts and the radius
        // must therefore follow the extent, while the largest number of samples must follow the
        // points and remain 231.
        dynamic_cast<OvScatteredPointsInfo*>(points->GetDataObjInfo())->limit.SetLimit(0, 0, 0, xMax, yMax, 1);
        OvEstKrigParam p;
        QVERIFY(OvMenuAgencyEstimator2D::InitEstimatorParam(&p, points.get()));
        QTEST(p.xNodeCount, "columns");
        QCOMPARE(p.yNodeCount, quint64(100));
        QCOMPARE(p.maxDataAll, quint64(231));
        QCOMPARE(p.sectorCount, 4);
        // The radius is 1.2 times the diagonal of the extent, so a search from one corner still
        // reaches the opposite one. For 100 x 0 this is 1.2 * 100 = 120.
        QCOMPARE(p.radius1, 1.2 * std::sqrt(xMax * xMax + yMax * yMax));
    }

    void surfaceSearchDefaults_data()
    {
        // The rows sit on either side of the limits: 9 x 11 = 99 samples get one sector, 10 x 10 =
        // 100 get four, and 2 x 3 = 6 samples are fewer than the usual minimum of 8, so the
        // minimum drops to 6.
        QTest::addColumn<quint32>("cols");
        QTest::addColumn<quint32>("rows");
        QTest::addColumn<int>("sectors");
        QTest::addColumn<quint64>("minimum");
        QTest::newRow("9 x 11") << 9u << 11u << 1 << quint64(8);
        QTest::newRow("10 x 10") << 10u << 10u << 4 << quint64(8);
        QTest::newRow("2 x 3") << 2u << 3u << 1 << quint64(6);
    }

    void surfaceSearchDefaults()
    {
        QFETCH(quint32, cols);
        QFETCH(quint32, rows);
        // This surface has no stored values, so the expected sample counts are simply columns
        // times rows.
        auto s = surface(cols, rows);
        OvEstInverseDistanceParam p;
        QVERIFY(OvMenuAgencyEstimator2D::InitEstimatorParam(&p, s.get()));
        QTEST(p.sectorCount, "sectors");
        QTEST(p.minDataAll, "minimum");
        QCOMPARE(p.xNodeCount, quint64(cols));
        QCOMPARE(p.maxDataAll, quint64(cols) * rows);
        QCOMPARE(p.radius1, 1.2 * 150.0);
        // A kind of source that cannot be gridded and a null parameter are both refused with
        // false.
        OvTriangleMesh mesh;
        QVERIFY(!OvMenuAgencyEstimator2D::InitEstimatorParam(&p, &mesh));
        QVERIFY(!OvMenuAgencyEstimator2D::InitEstimatorParam(nullptr, s.get()));
    }

    void taskSheet()
    {
        OvTestMainWindow main;
        OvTaskDataGriding task;
        // Returns while the sheet is still open, which is why the test can go on to find it and
        // press OK.
        task.Execute();
        OvTaskParameter* parameter = task.GetParameter();
        QVERIFY(parameter);
        auto* sheet = topLevel<OvSheetTaskBaseDialog>();
        QVERIFY(sheet);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Data Gridding"));
        QVERIFY(QMetaObject::invokeMethod(sheet, "accept"));
        QVERIFY(m_boxes.isEmpty());
        // A second start must keep the parameter object of the first, so what was set on the sheet
        // is not lost.
        task.Execute();
        QCOMPARE(task.GetParameter(), parameter);
        // A task without a valid parameter says so under its own title.
        task.SetParameter(nullptr);
        // Starts as true so that the false checked below can only have come from the slot.
        bool result = true;
        QVERIFY(QMetaObject::invokeMethod(&task, "slotLoadData", Q_RETURN_ARG(bool, result)));
        QVERIFY(!result);
        QCOMPARE(m_boxes, QStringList{QStringLiteral("Data Gridding|Fail to set parameter.")});
    }

    void runFromMenu_data()
    {
        // Kriging and triangulation are held to 1e-6 on a plane. Inverse distance is a weighted
        // mean of samples and gets a loose bound of 40 on values from 0 to 400. The 20 columns of
        // the triangulation case are 200 / 19, about 10.53, apart, so most of its nodes lie
        // between samples.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("tolerance");
        QTest::addColumn<int>("columns");
        QTest::newRow("inverse distance") << "Inverse Distance to a Power" << "Gridding - Inverse Distance to a power"
                                          << "Wells_Inverse" << 40.0 << 21;
        QTest::newRow("kriging") << "Kriging" << "Gridding - Krig" << "Wells_Krig" << 1e-6 << 21;
        QTest::newRow("triangulation") << "Triangulation w/Linear Interpolation"
                                       << "Gridding - Triangulation with Linear Interpolation" << "Wells_GridTri"
                                       << 1e-6 << 20;
    }

    // Right-click scattered points, pick a method, OK: the gridded surface appears in the
    // data tree and the project, made in the worker and handed to the GUI thread.
    void runFromMenu()
    {
        QFETCH(QString, entry);
        QFETCH(QString, name);
        QFETCH(double, tolerance);
        QFETCH(int, columns);
        OvTestMainWindow main;
        OvTestTree tree(1, true);
        // The test gives up ownership here, because the views manager's slot takes the object into
        // the tree.
        OvScatteredPoints* points = planePoints(QStringLiteral("Wells")).release();
        GetViewsManager()->slotAddDataObj(points);
        QCOMPARE(tree.topLevelItemCount(), 1);
        OvObjNode* node = static_cast<OvTreeViewItem*>(tree.topLevelItem(0))->GetEmbedNode();
        QMenu menu;
        OvMenuAgencyFactory::AppendPopupMenu(node, &menu);
        // The action is remembered and triggered after the search, so an entry missing from the
        // menu fails on its own check before any sheet is looked for.
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions())
            if (action->menu())
                for (QAction* e : action->menu()->actions())
                    if (e->text() == entry)
                        chosen = e;
        QVERIFY(chosen);
        chosen->trigger();
        auto* sheet = topLevel<OvSheetEstimator2DBase>();
        QVERIFY(sheet);
        QTEST(sheet->windowTitle(), "title");
        auto* geometry = sheet->findChild<OvPageGridGeometry*>();
        QVERIFY(geometry);
        // The proposed name is the source's name with a suffix for the method. The result is later
        // searched for under this name, so it is checked before OK.
        QCOMPARE(geometry->findChild<QLineEdit*>(QStringLiteral("TxtObjName"))->text(), name);
        // A small grid keeps the run short: 11 rows on the samples' rows, 21 columns on
        // theirs or 20 between them (where the triangles' planes still give z = x + 2y).
        geometry->findChild<QSpinBox*>(QStringLiteral("SpinXCount"))->setValue(columns);
        geometry->findChild<QSpinBox*>(QStringLiteral("SpinYCount"))->setValue(11);
        QVERIFY(QMetaObject::invokeMethod(sheet, "accept"));
        QVERIFY(m_boxes.isEmpty());
        // The source is in the same tree, so an item must be both a surface and carry the result's
        // name to count.
        const auto findResult = [&]() -> OvSurface* {
            for (int i = 0; i < tree.topLevelItemCount(); ++i) {
                OvObject* object =
                    static_cast<OvTreeViewItem*>(tree.topLevelItem(i))->GetEmbedNode()->GetEmbedObject();
                if (auto* s = dynamic_cast<OvSurface*>(object); s && s->GetName() == name)
                    return s;
            }
            return nullptr;
        };
        // This wait runs the event loop between attempts. The worker's surface arrives through
        // that loop, so a plain sleep would never see it.
        QTRY_VERIFY_WITH_TIMEOUT(findResult(), 20000);
        OvSurface* result = findResult();
        QVERIFY(result);
        // A QObject made in a worker belongs to that thread until it is moved, and its events
        // would go there. The surface must belong to the GUI thread once it is in the tree.
        QCOMPARE(result->thread(), QThread::currentThread());
        QVERIFY(GetProject()->FindDataObj(result->GetID()));
        const OvSurfaceInfo* info = result->GetSurfaceObjInfo();
        QCOMPARE(info->colCount, quint32(columns));
        QCOMPARE(info->rowCount, 11u);
        // Expected values follow from the node's position. With 21 columns, node (3, 4) is at x =
        // 30 and y = 40, so z = 30 + 80 = 110.
        OvTDataMatrix2D<double> values;
        QVERIFY(result->GetGridDataArray(values));
        // The samples lie on z = x + 2y: the methods give it back on the nodes.
        for (quint32 r = 0; r < 11; ++r)
            for (quint32 c = 0; c < quint32(columns); ++c)
                QVERIFY2(std::fabs(values.At(c, r) - (c * 200.0 / (columns - 1) + 2 * r * 10.0)) <= tolerance,
                         qPrintable(QStringLiteral("%1 %2: %3").arg(c).arg(r).arg(values.At(c, r))));
    }

    // A grid whose few valid nodes lie on a polynomial, the rest blank, gridded by a local fit from
    // its menu: the Search page counts the nodes that hold values, shows them as the minimum and
    // says that each fit takes every one of them; OK fills every node with the polynomial.
    void localFitOfBlankNodesFromTheMenu_data()
    {
        // The rows carry an index into the list of sparse grids, which saves registering the
        // structure itself with Qt's meta-type system for use as test data.
        QTest::addColumn<int>("grid");
        const std::vector<OvGriddingTest::SparseGrid> grids = OvGriddingTest::sparseGrids();
        for (int i = 0; i < int(grids.size()); ++i)
            QTest::newRow(grids[size_t(i)].name) << i;
    }
    void localFitOfBlankNodesFromTheMenu()
    {
        QFETCH(int, grid);
        // Taken as a copy, because the list returned by the call is destroyed at the end of this
        // statement. The lambda and the reference to its valid nodes below rely on this copy.
        const OvGriddingTest::SparseGrid g = OvGriddingTest::sparseGrids()[size_t(grid)];
        const QString order = g.order == 3 ? QStringLiteral("RadioCubic") : QStringLiteral("RadioQuadratic");
        const int cols = g.cols, rows = g.rows;
        const QVector<QPoint>& valid = g.valid;
        const auto f = [&g](double x, double y) { return g.value(x, y); };
        // Filled row by row from row 0, the order gridOf expects. Nodes outside the valid list get
        // the blank value.
        std::vector<double> cells;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                cells.push_back(g.cell(c, r, kBlank));
        OvTestMainWindow main;
        OvTestTree tree(1, true);
        GetViewsManager()->slotAddDataObj(gridOf(quint32(cols), quint32(rows), cells, g.x0, g.y0, g.step).release());
        OvSheetEstimator2DBase* sheet =
            sheetFromMenu(tree, 0, QStringLiteral("Local Polynomial"), QStringLiteral("Gridding - Local Polynomial"));
        QVERIFY(sheet);
        auto* general = sheet->findChild<OvPageLocalPolynomial*>();
        auto* search = sheet->findChild<OvPageSearch*>();
        QVERIFY(general && search);
        // The order is chosen before the label is read, since the text about the samples needed
        // depends on the order. A cubic in x and y has 10 terms and a quadratic has 6.
        general->findChild<QRadioButton*>(order)->setChecked(true);
        // The menu's minimum stays; the line says every sample is taken at each node.
        const int shown = search->findChild<QSpinBox*>(QStringLiteral("SpinMinNumInAll"))->value();
        const QString why = search->findChild<QLabel*>(QStringLiteral("LabelLeast"))->text();
        QVERIFY2(why.contains(QStringLiteral("\nThere are %1 samples: each node's fit takes every one of them.")
                                  .arg(valid.size())),
                 qPrintable(why));
        QVERIFY2(why.contains(QStringLiteral("The run takes at least %1 samples at each node, not %2").arg(valid.size()).arg(shown)),
                 qPrintable(why));
        QVERIFY(QMetaObject::invokeMethod(sheet, "accept"));
        QTRY_VERIFY_WITH_TIMEOUT(surfaceNamed(tree, QStringLiteral("Top_Poly")), 20000);
        QVERIFY(m_boxes.isEmpty());
        OvSurface* result = surfaceNamed(tree, QStringLiteral("Top_Poly"));
        // The result has its own node counts and spacing, different from the source's, so
        // positions are worked out from the result's description.
        const OvSurfaceInfo* info = result->GetSurfaceObjInfo();
        const std::vector<double> values = valuesOf(*result);
        QCOMPARE(values.size(), size_t(info->colCount) * info->rowCount);
        for (quint32 r = 0; r < info->rowCount; ++r)
            for (quint32 c = 0; c < info->colCount; ++c) {
                // The tolerance is relative: with values around 1200 it allows roughly 0.001. A
                // node left blank would be off by many orders of magnitude and fails here too.
                const double x = info->xMin + c * info->GetColSpace(), y = info->yMin + r * info->GetRowSpace();
                const double z = values[r * info->colCount + c];
                QVERIFY2(std::fabs(z - f(x, y)) < 1e-6 * std::fabs(f(x, y)),
                         qPrintable(QStringLiteral("node %1, %2: %3 for %4").arg(c).arg(r).arg(z).arg(f(x, y))));
            }
    }

    // The Search page counts the samples that hold values, by the source's own blank value: 120
    // samples of which 30 are blank propose at most 90 and, below 100, one sector; the run grids
    // the 90 alone, near their plane.
    void searchCountsTheSamplesThatHoldValues_data()
    {
        // The second row uses a blank value of its own, so a count that knew just the common blank
        // value would find 120 samples there instead of 90.
        QTest::addColumn<bool>("points");
        QTest::addColumn<double>("blank");
        QTest::newRow("points, 30 of 120 blank") << true << kBlank;
        QTest::newRow("grid blank at -9999, 30 of 120 nodes") << false << -9999.0;
    }
    void searchCountsTheSamplesThatHoldValues()
    {
        QFETCH(bool, points);
        QFETCH(double, blank);
        OvTestMainWindow main;
        OvTestTree tree(1, true);
        // Every fourth value, those with index 1, 5, 9 and so on, is blank: 120 / 4 = 30. The
        // others run from 100 at the first node to 100 + 110 + 180 = 390 at the last one.
        std::vector<double> cells;
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 12; ++c)
                cells.push_back((r * 12 + c) % 4 == 1 ? blank : 100 + c * 10.0 + 2 * r * 10.0);
        if (points) {
            auto set = planePoints(QStringLiteral("Top"));
            std::vector<Ov3DPoint> values;
            // Turns the index back into a lattice place, 12 to a row: i = 25 is column 1 of row 2,
            // at (10, 20). Both kinds of source therefore hold the same values at the same places.
            for (int i = 0; i < 120; ++i)
                values.emplace_back((i % 12) * 10.0, (i / 12) * 10.0, cells[size_t(i)]);
            set->SetScatteredPoints(values);
            auto* info = dynamic_cast<OvScatteredPointsInfo*>(set->GetDataObjInfo());
            // The point set must state its blank value itself; the blank z values are ordinary
            // numbers otherwise.
            info->invalidValue = blank;
            info->limit.SetLimit(0, 0, 100, 110, 90, 390);
            GetViewsManager()->slotAddDataObj(set.release());
        } else {
            GetViewsManager()->slotAddDataObj(gridOf(12, 10, cells, 0, 0, 10, blank).release());
        }
        OvSheetEstimator2DBase* sheet = sheetFromMenu(tree, 0, QStringLiteral("Kriging"), QStringLiteral("Gridding - Krig"));
        QVERIFY(sheet);
        auto* search = sheet->findChild<OvPageSearch*>();
        QCOMPARE(search->findChild<QSpinBox*>(QStringLiteral("SpinMaxNumAll"))->maximum(), 90);
        // 90 samples are below the 100 from which four sectors are proposed. Had the blanks been
        // counted, 120 samples would have given four.
        QCOMPARE(search->findChild<QSpinBox*>(QStringLiteral("SpinSectorsCount"))->value(), 1);
        QVERIFY(QMetaObject::invokeMethod(sheet, "accept"));
        QTRY_VERIFY_WITH_TIMEOUT(surfaceNamed(tree, QStringLiteral("Top_Krig")), 20000);
        QVERIFY(m_boxes.isEmpty());
        // One unit is allowed beyond the 100 to 390 of the valid samples. A blank of either kind
        // used as a sample, or written to a node, would push values well outside these bounds.
        for (const double z : valuesOf(*surfaceNamed(tree, QStringLiteral("Top_Krig"))))
            QVERIFY2(z >= 99 && z <= 391, qPrintable(QString::number(z)));
    }

    // Kriging with a drift from the menu, its search given fewer samples than the drift's terms:
    // the Search page's minimum shows one more than the terms and says why, and the grid of
    // scattered samples of a plane is their plane at every node.
    void driftKrigingFromTheMenu_data()
    {
        // The drift number is also the index in the sheet's drift list. A linear drift has the
        // terms 1, x and y, so the least is 3 + 1 = 4; a quadratic adds x squared, xy and y
        // squared, so it is 6 + 1 = 7.
        QTest::addColumn<int>("drift");
        QTest::addColumn<int>("least");
        QTest::addColumn<QString>("why");
        QTest::newRow("linear") << 1 << 4
                                << "Kriging with a linear drift takes at least 4 samples at each node:\nwith only as "
                                   "many as its 3 terms a node's estimate is the drift's polynomial through them,\nand "
                                   "samples nearly in line swing it far.";
        QTest::newRow("quadratic") << 2 << 7
                                   << "Kriging with a quadratic drift takes at least 7 samples at each node:\nwith only "
                                      "as many as its 6 terms a node's estimate is the drift's polynomial through "
                                      "them,\nand samples nearly in line swing it far.";
    }
    void driftKrigingFromTheMenu()
    {
        QFETCH(int, drift);
        QFETCH(int, least);
        OvTestMainWindow main;
        OvTestTree tree(1, true);
        // Random places are used instead of the lattice, where the few nearest samples often share
        // a row or column and fix a drift poorly.
        GetViewsManager()->slotAddDataObj(scatteredPlanePoints(QStringLiteral("Wells")).release());
        OvSheetEstimator2DBase* sheet = sheetFromMenu(tree, 0, QStringLiteral("Kriging"), QStringLiteral("Gridding - Krig"));
        QVERIFY(sheet);
        auto* search = sheet->findChild<OvPageSearch*>();
        auto* minimum = search->findChild<QSpinBox*>(QStringLiteral("SpinMinNumInAll"));
        auto* label = search->findChild<QLabel*>(QStringLiteral("LabelLeast"));
        // Four sectors of at most 4 samples match the total of 16. The minimum of 2 comes last and
        // is read back at once, to make sure the box accepted it and did not clamp it to its
        // range.
        search->findChild<QSpinBox*>(QStringLiteral("SpinSectorsCount"))->setValue(4);
        search->findChild<QSpinBox*>(QStringLiteral("SpinMaxNumAll"))->setValue(16);
        search->findChild<QSpinBox*>(QStringLiteral("SpinMaxNumEach"))->setValue(4);
        minimum->setValue(2);
        QCOMPARE(minimum->value(), 2);
        // isHidden tells whether the label itself was hidden. isVisible would also be false
        // whenever the Search page is not the tab in front, and could not tell the two cases
        // apart.
        QVERIFY(label->isHidden());
        sheet->findChild<QComboBox*>(QStringLiteral("CboKrigDriftType"))->setCurrentIndex(drift);
        // Choosing a drift leaves the user's number alone. The label alone reports that the run
        // will take more.
        QCOMPARE(minimum->value(), 2);
        QVERIFY(!label->isHidden());
        QFETCH(QString, why);
        QVERIFY2(label->text().startsWith(why), qPrintable(label->text()));
        QVERIFY2(label->text().contains(QStringLiteral("The run takes at least %1 samples at each node, not 2").arg(least)),
                 qPrintable(label->text()));
        QVERIFY(QMetaObject::invokeMethod(sheet, "accept"));
        QTRY_VERIFY_WITH_TIMEOUT(surfaceNamed(tree, QStringLiteral("Wells_Krig")), 20000);
        QVERIFY(m_boxes.isEmpty());
        const std::vector<double> values = valuesOf(*surfaceNamed(tree, QStringLiteral("Wells_Krig")));
        QCOMPARE(values.size(), size_t(21 * 11));
        for (quint32 r = 0; r < 11; ++r)
            for (quint32 c = 0; c < 21; ++c)
                QVERIFY2(std::fabs(values[r * 21 + c] - (c * 10.0 + 2 * r * 10.0)) <= 1e-6,
                         qPrintable(QStringLiteral("%1 %2: %3").arg(c).arg(r).arg(values[r * 21 + c])));
    }

    // A sheet stays good while other context menus are opened: OK on each of two sheets,
    // opened one after the other, runs its own method on its own source.
    void sheetsOutliveLaterMenus()
    {
        OvTestMainWindow main;
        OvTestTree tree(1, true);
        GetViewsManager()->slotAddDataObj(planePoints(QStringLiteral("Wells")).release());
        GetViewsManager()->slotAddDataObj(planePoints(QStringLiteral("Bores")).release());
        const auto openFromMenu = [&tree](int item, const QString& entry, const QString& title) {
            return sheetFromMenu(tree, item, entry, title);
        };
        // A QPointer turns null if its sheet is deleted meanwhile. Invoking a slot on null returns
        // false, so a sheet lost to a later menu would fail the test and not crash it.
        QPointer<OvSheetEstimator2DBase> nearest =
            openFromMenu(0, QStringLiteral("Nearest Neighbor"), QStringLiteral("Gridding - Nearest Neighbor"));
        QVERIFY(nearest);
        QPointer<OvSheetEstimator2DBase> inverse = openFromMenu(1, QStringLiteral("Inverse Distance to a Power"),
                                                                QStringLiteral("Gridding - Inverse Distance to a power"));
        QVERIFY(inverse);
        // Yet another menu, with no entry chosen, releases the agencies of the menus before it.
        {
            QMenu other;
            OvMenuAgencyFactory::AppendPopupMenu(
                static_cast<OvTreeViewItem*>(tree.topLevelItem(0))->GetEmbedNode(), &other);
        }
        // As the event loop does once the menu has closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(QMetaObject::invokeMethod(nearest, "accept"));
        QVERIFY(QMetaObject::invokeMethod(inverse, "accept"));
        // Read again at each attempt of the wait below, which expects 4 items: the two point sets
        // and one surface from each sheet.
        const auto names = [&] {
            QStringList found;
            for (int i = 0; i < tree.topLevelItemCount(); ++i)
                found << static_cast<OvTreeViewItem*>(tree.topLevelItem(i))->GetEmbedNode()->GetEmbedObject()->GetName();
            return found;
        };
        QTRY_COMPARE_WITH_TIMEOUT(names().size(), 4, 20000);
        QVERIFY(names().contains(QStringLiteral("Wells_Near")));
        QVERIFY(names().contains(QStringLiteral("Bores_Inverse")));
        QVERIFY(m_boxes.isEmpty());
    }

    // A sheet's agency goes with its sheet: sheets opened from many menus and closed, by OK or
    // Cancel, leave no agency behind.
    void closedSheetsLeaveNoAgency()
    {
        OvTestMainWindow main;
        OvTestTree tree(1, true);
        GetViewsManager()->slotAddDataObj(planePoints(QStringLiteral("Wells")).release());
        // Carries out deletions requested with deleteLater before counting. Processing events from
        // inside a test function does not do that reliably, since Qt holds such deletions back for
        // the event loop that was active when they were requested.
        const auto settled = [] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return OvMenuAgencyBase::LiveCount();
        };
        // Opens a menu without choosing anything. Doing this before both counts makes them
        // comparable, as each then includes the agencies of exactly one idle menu.
        const auto lastMenu = [&tree] {
            QMenu menu;
            OvMenuAgencyFactory::AppendPopupMenu(static_cast<OvTreeViewItem*>(tree.topLevelItem(0))->GetEmbedNode(), &menu);
        };
        // Those of one menu live until the next.
        lastMenu();
        const int before = settled();
        for (int i = 0; i < 20; ++i) {
            QPointer<OvSheetEstimator2DBase> sheet =
                sheetFromMenu(tree, 0, QStringLiteral("Nearest Neighbor"), QStringLiteral("Gridding - Nearest Neighbor"));
            QVERIFY(sheet);
            // Even rounds press OK and odd ones Cancel, ten of each, so both ways of closing are
            // covered.
            QVERIFY(QMetaObject::invokeMethod(sheet, i % 2 ? "reject" : "accept"));
            // The pointer becomes null when the sheet has been destroyed, which happens some time
            // after it closes. The next round then starts with no sheet of the same title around.
            QTRY_VERIFY(!sheet);
        }
        // Runs started by the OK rounds have to end before the count, so that nothing they still
        // use is mistaken for a leftover.
        QVERIFY(runsEnded());
        lastMenu();
        QCOMPARE(settled(), before);
    }

    void hiddenMethods_data()
    {
        // Slots are given by name because they are invoked through the meta-object system. A
        // renamed slot is therefore not caught by the compiler but by the missing sheet here.
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("kriging") << "slotKrigingEstimator" << "Gridding - Kriging" << QStringList{"Geometry", "Search"};
        QTest::newRow("radial") << "slotRadialBasis" << "Gridding - Radial Basis Function"
                                << QStringList{"Geometry", "General", "Search"};
        QTest::newRow("regression") << "slotPolynomialRegression" << "Gridding - Polynomial Regression"
                                    << QStringList{"Geometry", "General"};
        QTest::newRow("curvature") << "slotMinCurvature" << "Gridding - Minimum Curvature"
                                   << QStringList{"Geometry", "General"};
        QTest::newRow("neighbour") << "slotNearestNeighbor" << "Gridding - Nearest Neighbor"
                                   << QStringList{"Geometry", "General"};
    }

    // The methods without a menu entry open their sheets by their slots' names.
    void hiddenMethods()
    {
        // The R2 check applies just where the sheet has that field. Its expected square is 50000 /
        // (25 * 231) = 50000 / 5775, about 8.66, so R2 is about 2.94.
        QFETCH(QString, slot);
        QFETCH(QStringList, tabs);
        OvTestMainWindow main;
        auto points = planePoints(QStringLiteral("Wells"));
        OvObjNode node;
        node.SetEmbedObject(points.get());
        OvMenuAgencyEstimator2D agency;
        // The bytes made by toLatin1 live until the end of this full expression, long enough for
        // the call. Keeping the pointer for later use would leave it dangling.
        auto* sheet = openSheet(agency, &node, slot.toLatin1().constData());
        QVERIFY(sheet);
        QTEST(sheet->windowTitle(), "title");
        QStringList labels;
        for (int i = 0; i < sheet->GetTabWidget()->count(); ++i)
            labels << sheet->GetTabWidget()->tabText(i);
        QCOMPARE(labels, tabs);
        // Radial basis proposes R2 from 231 samples and the diagonal of 200 x 100:
        // R2^2 = diagonal^2 / (25 samples).
        if (auto* r2 = sheet->findChild<QLineEdit*>(QStringLiteral("TxtR2Param")))
            QVERIFY(std::fabs(std::pow(r2->text().toDouble(), 2) - (200.0 * 200.0 + 100.0 * 100.0) / (25.0 * 231)) < 1e-6);
        // The sheet closes first, while its agency and node still exist; both are locals of this
        // test.
        sheet->close();
        node.SetEmbedObject(nullptr);
    }

    // The node goes while the sheet is open: OK runs nothing and says why.
    void goneSourceRunsNothing()
    {
        OvTestMainWindow main;
        OvTestTree tree(1, true);
        auto points = planePoints(QStringLiteral("Wells"));
        auto node = std::make_unique<OvObjNode>();
        node->SetEmbedObject(points.get());
        OvMenuAgencyEstimator2D agency;
        auto* sheet = openSheet(agency, node.get(), "slotOvKrig");
        QVERIFY(sheet);
        QVERIFY(sheet->findChild<OvPageKriging*>());
        // The points themselves stay alive here and just their node goes. The sheet has to notice
        // the loss of the node, since that is how it reaches its source.
        node->SetEmbedObject(nullptr);
        node.reset();
        // Recording starts right before OK, so the list holds just what pressing it reports.
        OvLogRecorder warnings(OvEventsLog::eWarning);
        QVERIFY(QMetaObject::invokeMethod(sheet, "accept"));
        QVERIFY(runsEnded());
        // The points were not added to the tree, so it starts empty and any item in it would be a
        // result.
        QCOMPARE(tree.topLevelItemCount(), 0);
        QCOMPARE(warnings.texts, QStringList{QStringLiteral("Wells_Krig: the object to grid was deleted while its "
                                                            "dialog was open; nothing was started.")});
        QVERIFY(m_boxes.isEmpty());
    }

    // A source whose values cannot be read (a surface or a point set without its value file):
    // opening the sheet says nothing and proposes the counts of every sample; OK says once that the
    // file cannot be found, names the run in the events log and starts nothing.
    void unreadableSourceIsNamed_data()
    {
        // The expected numbers are those of the descriptions: 10 x 12 = 120 nodes of the surface
        // and the 231 points of the lattice.
        QTest::addColumn<bool>("points");
        QTest::addColumn<int>("samples");
        QTest::newRow("surface") << false << 120;
        QTest::newRow("point set") << true << 231;
    }
    void unreadableSourceIsNamed()
    {
        QFETCH(bool, points);
        QFETCH(int, samples);
        OvTestMainWindow main;
        OvTestTree tree(1, true);
        std::unique_ptr<OvObject> source;
        if (points) {
            // A point set whose point file is gone.
            auto set = planePoints(QStringLiteral("Top"));
            // The object names its own value files, so the test does not depend on how they are
            // named or where they are kept. Removing them leaves the description in memory as it
            // was.
            QStringList files;
            set->GetDataObjValueFiles(files);
            for (const QString& file : files)
                QFile::remove(file);
            source = std::move(set);
        } else {
            source = surface(10, 12);
        }
        OvObjNode node;
        node.SetEmbedObject(source.get());
        OvMenuAgencyEstimator2D agency;
        // Set up before the sheet opens, so a message given on opening would be caught by the
        // check that follows.
        OvLogRecorder critical;
        auto* sheet = openSheet(agency, &node, "slotInverseDistance");
        QVERIFY(sheet);
        QVERIFY(critical.texts.isEmpty());
        // With the values out of reach the blanks cannot be counted, and the proposal falls back
        // on the number given in the description.
        QCOMPARE(sheet->findChild<OvPageSearch*>()->findChild<QSpinBox*>(QStringLiteral("SpinMaxNumAll"))->maximum(), samples);
        QVERIFY(QMetaObject::invokeMethod(sheet, "accept"));
        QVERIFY(runsEnded());
        // The value file's own message first, then the run's.
        QCOMPARE(critical.texts, (QStringList{QStringLiteral("Fail to find data file to read!"),
                                              QStringLiteral("Fail to read the samples for gridding Top_Inverse.")}));
        QCOMPARE(tree.topLevelItemCount(), 0);
        QVERIFY(m_boxes.isEmpty());
        node.SetEmbedObject(nullptr);
    }

    // The menu counts the samples that hold values in the file, a block at a time, past its first
    // block too: 300 x 300 values, every other one blank, or the south half blank, propose at most
    // 45,000.
    void samplesAreCountedPastTheFirstBlock_data()
    {
        // The two patterns catch different mistakes. With the south half blank, the opening values
        // are blank throughout and a count from them alone would give none. With every other value
        // blank, the blanks are spread over the whole file.
        QTest::addColumn<bool>("points");
        QTest::addColumn<bool>("southHalf");
        QTest::newRow("grid, every other value blank") << false << false;
        QTest::newRow("point set, every other value blank") << true << false;
        QTest::newRow("grid, its south half blank") << false << true;
        QTest::newRow("point set, its south half blank") << true << true;
    }
    void samplesAreCountedPastTheFirstBlock()
    {
        QFETCH(bool, points);
        QFETCH(bool, southHalf);
        OvTestMainWindow main;
        OvTestTree tree(1, true);
        // Row 0 is the southernmost, so the first 150 * 300 = 45,000 values are the south half.
        // Alternate blanks also leave 45,000 of the 90,000. The valid values run from 100 to 399.
        std::vector<double> cells;
        for (int i = 0; i < 300 * 300; ++i)
            cells.push_back((southHalf ? i < 150 * 300 : i % 2) ? kBlank : 100.0 + i % 300);
        if (points) {
            auto set = planePoints(QStringLiteral("Top"));
            std::vector<Ov3DPoint> values;
            for (int i = 0; i < 300 * 300; ++i)
                values.emplace_back((i % 300) * 10.0, (i / 300) * 10.0, cells[size_t(i)]);
            QVERIFY(set->SetScatteredPoints(values));
            auto* info = dynamic_cast<OvScatteredPointsInfo*>(set->GetDataObjInfo());
            info->invalidValue = kBlank;
            // The description still gives the 231 points of the lattice it was made with, so the
            // count is brought up to 90,000 by hand, along with the extent: 299 intervals of 10
            // reach 2990.
            info->pointCount = values.size();
            info->limit.SetLimit(0, 0, 100, 2990, 2990, 400);
            GetViewsManager()->slotAddDataObj(set.release());
        } else {
            GetViewsManager()->slotAddDataObj(gridOf(300, 300, cells, 0, 0, 10, kBlank).release());
        }
        OvSheetEstimator2DBase* sheet = sheetFromMenu(tree, 0, QStringLiteral("Kriging"), QStringLiteral("Gridding - Krig"));
        QVERIFY(sheet);
        QCOMPARE(sheet->findChild<OvPageSearch*>()->findChild<QSpinBox*>(QStringLiteral("SpinMaxNumAll"))->maximum(),
                 45000);
        // Cancelled, because the count is the whole point and kriging from 45,000 samples would
        // just take time.
        sheet->reject();
    }

    // The search keeps one sample of each place: 9 points of which two share one place are 8
    // samples to the Search page, as to the run.
    void coincidentSamplesAreCountedOnce()
    {
        OvTestMainWindow main;
        OvTestTree tree(1, true);
        auto set = planePoints(QStringLiteral("Top"));
        std::vector<Ov3DPoint> values;
        // Adding i to y keeps the eight places apart: the first row runs from (0, 0) to (30, 3)
        // and the second from (0, 14) to (30, 17).
        for (int i = 0; i < 8; ++i)
            values.emplace_back((i % 4) * 10.0, (i / 4) * 10.0 + i, 100.0 + i);
        // The ninth point repeats the place (30, 3) with z = 500 instead of 103. Being at the same
        // place is thus decided by x and y, whatever the values are.
        values.emplace_back(values[3].x, values[3].y, 500.0);
        QVERIFY(set->SetScatteredPoints(values));
        auto* info = dynamic_cast<OvScatteredPointsInfo*>(set->GetDataObjInfo());
        info->invalidValue = kBlank;
        info->pointCount = values.size();
        info->limit.SetLimit(0, 0, 100, 30, 17, 500);
        GetViewsManager()->slotAddDataObj(set.release());
        OvSheetEstimator2DBase* sheet = sheetFromMenu(tree, 0, QStringLiteral("Kriging"), QStringLiteral("Gridding - Krig"));
        QVERIFY(sheet);
        QCOMPARE(sheet->findChild<OvPageSearch*>()->findChild<QSpinBox*>(QStringLiteral("SpinMaxNumAll"))->maximum(), 8);
        sheet->reject();
    }

    // The source goes right after OK: the run works on the samples copied at OK and hands
    // its surface over. A source gone before its samples are copied starts nothing.
    void sourceDeletedAroundOk_data()
    {
        // The two rows differ in when the source goes relative to the copying of its samples, and
        // so in the outcome: a finished surface after the copy, no run before it.
        QTest::addColumn<bool>("beforeCopy");
        QTest::newRow("right after OK") << false;
        QTest::newRow("while the run is prepared") << true;
    }
    void sourceDeletedAroundOk()
    {
        QFETCH(bool, beforeCopy);
        OvTestMainWindow main;
        OvTestTree tree(1, true);
        auto points = planePoints(QStringLiteral("Wells"));
        auto node = std::make_unique<OvObjNode>();
        node->SetEmbedObject(points.get());
        OvMenuAgencyEstimator2D agency;
        auto* sheet = openSheet(agency, node.get(), "slotInverseDistance");
        QVERIFY(sheet);
        auto* geometry = sheet->findChild<OvPageGridGeometry*>();
        geometry->findChild<QSpinBox*>(QStringLiteral("SpinXCount"))->setValue(21);
        geometry->findChild<QSpinBox*>(QStringLiteral("SpinYCount"))->setValue(11);
        // Parts the object from the node before destroying either. The lambda works on the test's
        // own variables by reference, so it must run while this function is still active.
        const auto removeSource = [&]() {
            node->SetEmbedObject(nullptr);
            node.reset();
            points.reset();
        };
        // Events pending at OK are handled while the run is prepared, before the copy.
        if (beforeCopy)
            QTimer::singleShot(0, this, removeSource);
        // Returns after the samples are copied and the run is started, without waiting for the
        // result. A zero timer set above fires inside this call.
        QVERIFY(QMetaObject::invokeMethod(sheet, "accept"));
        if (!beforeCopy)
            removeSource();
        // Holds in both cases. In the earlier one it also proves that the timer fired during OK,
        // without which the test would show nothing about that moment.
        QVERIFY(!points);
        const auto result = [&]() -> OvSurface* {
            for (int i = 0; i < tree.topLevelItemCount(); ++i) {
                OvObject* object =
                    static_cast<OvTreeViewItem*>(tree.topLevelItem(i))->GetEmbedNode()->GetEmbedObject();
                if (auto* s = dynamic_cast<OvSurface*>(object); s && s->GetName() == QLatin1String("Wells_Inverse"))
                    return s;
            }
            return nullptr;
        };
        if (beforeCopy) {
            // Waiting first makes the check that follows meaningful: a surface still on its way
            // would otherwise be missed.
            QVERIFY(runsEnded());
            QVERIFY(!result());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(result(), 20000);
        // A node that coincides with a sample takes the sample's value, so a close comparison
        // replaces the loose tolerance used for this method elsewhere. QCOMPARE allows doubles a
        // tiny relative difference, which at node (0, 0), where 0 is expected, means exactly 0.
        OvTDataMatrix2D<double> values;
        QVERIFY(result()->GetGridDataArray(values));
        // Every node lies on a sample of z = x + 2y.
        for (quint32 r = 0; r < 11; ++r)
            for (quint32 c = 0; c < 21; ++c)
                QCOMPARE(values.At(c, r), c * 10.0 + 2 * r * 10.0);
        QVERIFY(m_boxes.isEmpty());
    }
};

// The test class is defined in a source file, so the output of moc for it has to be included after
// the class, at the end of this same file.
OV_UI_TEST_MAIN(TestGriddingMenu)
#include "tst_griddingmenu.moc"
