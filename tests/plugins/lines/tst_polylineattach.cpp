/*
 * Tests the draping of a polyline onto a gridded surface, from the interpolation of single points
 * up to the full path through context menu, dialog, tree selection and result object. The lower
 * tests call OvPolylineDrape directly on a small grid with one blank node, and expectedZ gives an
 * independent answer to compare with. A hook set once for the whole class collects message boxes
 * in m_boxes instead of showing them. Each test and data row runs between init and cleanup with
 * its own project, which must exist before a surface is built because the surface stores its
 * values there.
 */
#include "OvUiTestFixture.h"

#include "OvLinesTestSupport.h"
#include "OvMenuAgencyFactory.h"
#include "OvNumberFieldTesting.h"
#include "OvPageTaskAttchToSurface.h"
#include "OvPolylineDrape.h"
#include "OvPolylineObj.h"
#include "OvPolylineObjInfo.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvTaskAttchToSurface.h"
#include "OvTaskAttchToSurfaceParam.h"
#include "OvUiPrompts.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

constexpr double kBlank = 1.70141e38;
constexpr double kKeep = -999.0; // the vertex's own z in the table below

// 4 x 3 nodes over x 100..130 (dx 10), y 50..60 (dy 5); node (3, 2) is blank.
const std::vector<double> kCells = {1, 2, 4, 8, 10, 20, 40, 80, 100, 200, 400, kBlank};

// Bilinear interpolation written out for the test: the cell of (x, y) and its four corners.
double expectedZ(double x, double y)
{
    // Position in units of cells. For (103, 51) this gives fc = 0.3 and fr = 0.2 in cell (0, 0),
    // and the corners 1, 2, 10 and 20 blend to 0.56 + 0.48 + 1.4 + 1.2 = 3.64.
    const double fc = (x - 100) / 10, fr = (y - 50) / 5;
    // The 4 x 3 nodes make 3 x 2 cells, so the index is capped at 2 and 1. A point on the last
    // column, such as x = 130, then uses cell 2 with tx = 1 instead of reading a column that does
    // not exist. Points west or south of the grid are not handled here.
    const int c = std::min(int(fc), 2), r = std::min(int(fr), 1);
    const double tx = fc - c, ty = fr - r;
    const auto at = [](int col, int row) { return kCells[size_t(row * 4 + col)]; };
    return at(c, r) * (1 - tx) * (1 - ty) + at(c + 1, r) * tx * (1 - ty) + at(c, r + 1) * (1 - tx) * ty +
           at(c + 1, r + 1) * tx * ty;
}

// Finds a visible widget of type T, either a top-level window itself or a child of one, and
// returns null if there is none. Hidden widgets are passed over so that a closed dialog still
// waiting for deletion is not taken for the open one.
template <class T>
T* topLevel()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(widget); found && found->isVisible())
            return found;
        if (T* child = widget->findChild<T*>(); child && child->isVisible())
            return child;
    }
    return nullptr;
}

} // namespace

class TestPolylineAttach : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The hook answers OK at once, since a real modal box would stop the test. Title and text
        // are joined with a bar so that one comparison covers both.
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

    // Releasing the project here keeps two from existing at once: the assignment in init builds
    // the new project before it drops the old one.
    void cleanup() { m_project.reset(); }

    void drapedValues_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("z");
        QTest::newRow("origin node") << 100.0 << 50.0 << 1.0;
        QTest::newRow("inner node") << 110.0 << 55.0 << 20.0;
        // The cell to the right of this node has the blank as a corner, but with no weight at this
        // point, so the node's own 400 is expected.
        QTest::newRow("last valid node") << 120.0 << 60.0 << 400.0;
        QTest::newRow("corner node next to the blank") << 130.0 << 50.0 << 8.0;
        QTest::newRow("cell interior") << 103.0 << 51.0 << expectedZ(103, 51);
        QTest::newRow("upper cell interior") << 117.5 << 58.75 << expectedZ(117.5, 58.75);
        QTest::newRow("on a cell edge") << 115.0 << 55.0 << expectedZ(115, 55);
        QTest::newRow("top edge, left of the blank") << 110.0 << 60.0 << 200.0;
        // fc = 2.5 and fr = 1.4 fall in cell (2, 1), whose upper right corner is blank. One blank
        // corner with weight is enough to keep the vertex's z.
        QTest::newRow("cell touching the blank") << 125.0 << 57.0 << kKeep;
        QTest::newRow("edge toward the blank") << 130.0 << 58.0 << kKeep;
        // The blank is in row 2 and this point lies between rows 0 and 1, so it is draped: 8 * 0.6
        // + 80 * 0.4 = 36.8.
        QTest::newRow("edge below the blank") << 130.0 << 52.0 << expectedZ(130, 52);
        // A thousandth outside is already outside: values are neither extrapolated nor snapped to
        // the border.
        QTest::newRow("west of the grid") << 99.999 << 55.0 << kKeep;
        QTest::newRow("north of the grid") << 110.0 << 60.001 << kKeep;
        // The column position is about -1e11, beyond the range of int, so the range has to be
        // checked before any conversion to an index.
        QTest::newRow("far away") << -1e12 << 1e12 << kKeep;
        // Comparisons with NaN are false, so a test such as x < xMin alone would let this point
        // through.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 55.0 << kKeep;
    }

    void drapedValues()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, z);
        auto surface = ovLinesSurface(4, 3, kCells, 100, 50, 130, 60, kBlank);
        OvTDataMatrix2D<double> values;
        // The values are read back from the surface, so the stored grid is covered as well as the
        // interpolation.
        QVERIFY(surface->GetGridDataArray(values));
        Ov3DPolyline line;
        line.push_back(Ov3DPoint(x, y, kKeep));
        // A second vertex on a valid node shows that a vertex that cannot be draped does not stop
        // the ones after it.
        line.push_back(Ov3DPoint(110, 55, kKeep));
        Ov3DPolyline draped;
        qint64 count = 0;
        QVERIFY(OvPolylineDrape::Drape(line, *surface->GetSurfaceObjInfo(), values, draped, count));
        QCOMPARE(int(draped.size()), 2);
        // count is the number of vertices that got a surface value: the second one always does,
        // the first one unless it keeps its z.
        QCOMPARE(count, z == kKeep ? qint64(1) : qint64(2));
        // The tolerance is relative for large values, 4e-7 at 400, and never falls below 1e-9.
        QVERIFY2(std::fabs(draped[0].z - z) <= 1e-9 * std::max(1.0, std::fabs(z)),
                 qPrintable(QString::number(draped[0].z, 'g', 17)));
        // NaN does not equal itself, so in that row the draped x also serves as the expected
        // value.
        QCOMPARE(draped[0].x, x == x ? x : draped[0].x);
        QCOMPARE(draped[1].z, 20.0);
    }

    void mismatchedValuesChangeNothing()
    {
        auto surface = ovLinesSurface(4, 3, kCells, 100, 50, 130, 60, kBlank);
        OvTDataMatrix2D<double> values;
        // A 2 x 2 matrix does not fit the 4 x 3 surface. The point itself lies on the grid, so the
        // size mismatch is what makes Drape fail.
        values.Create(2, 2);
        Ov3DPolyline line, draped;
        line.push_back(Ov3DPoint(110, 55, 3));
        qint64 count = 0;
        QVERIFY(!OvPolylineDrape::Drape(line, *surface->GetSurfaceObjInfo(), values, draped, count));
        QCOMPARE(count, qint64(0));
        QVERIFY(draped.empty());
    }

    // A grid of one row has no cell: nothing is draped, nothing is read beyond it.
    void oneRowGridDrapesNothing()
    {
        OvSurfaceInfo info;
        info.colCount = 3;
        info.rowCount = 1;
        info.xMax = 20;
        OvTDataMatrix2D<double> values;
        QVERIFY(values.Create(3, 1));
        // A start value that must survive, which shows that ValueAt leaves z alone when it returns
        // false.
        double z = 7;
        QVERIFY(!OvPolylineDrape::ValueAt(info, values, 10, 0, z));
        QCOMPARE(z, 7.0);
    }

    // Right-click a polyline, Attach To Surface, pick the surface in the tree, OK: a draped
    // copy is filed under the polyline, which keeps its own z.
    void attachThroughTheMenu()
    {
        OvTestMainWindow main;
        OvTestTree tree(1, true);
        OvLinesLogRecorder log;
        // Released because the surface is handed over to the views manager and is not deleted by
        // this test.
        auto* surface = ovLinesSurface(4, 3, kCells, 100, 50, 130, 60, kBlank).release();
        // The surface is added before the polyline, so it is tree item 0 and the polyline is item
        // 1 in all the steps below.
        GetViewsManager()->slotAddDataObj(surface);
        auto* polyline = new OvPolylineObj;
        polyline->SetID(OvObject::CreateUniqueID());
        polyline->SetName(QStringLiteral("Fault 7"));
        // The three vertices cover the three outcomes: inside a cell with four valid corners, in
        // the cell that touches the blank node, and east of the grid.
        polyline->AddPoint(Ov3DPoint(103, 51, -5));
        polyline->AddPoint(Ov3DPoint(125, 57, -6));
        polyline->AddPoint(Ov3DPoint(200, 55, -7));
        GetViewsManager()->slotAddDataObj(polyline);
        QCOMPARE(tree.topLevelItemCount(), 2);

        QMenu menu;
        OvMenuAgencyFactory::AppendPopupMenu(static_cast<OvTreeViewItem*>(tree.topLevelItem(1))->GetEmbedNode(),
                                             &menu);
        QAction* attach = nullptr;
        for (QAction* action : menu.actions()) {
            if (action->text() == QStringLiteral("Attach To Surface"))
                attach = action;
        }
        QVERIFY(attach);
        // Triggering returns while the dialog is still open, so the steps below can drive it.
        attach->trigger();
        auto* dialog = topLevel<OvSheetTaskBaseDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Attach Polyline to Surface"));
        // A guarded pointer, because the task is destroyed after the dialog is accepted and the
        // last check waits for exactly that.
        QPointer<OvTaskAttchToSurface> task = dialog->findChild<OvTaskAttchToSurface*>();
        QVERIFY(task);
        auto* page = dialog->findChild<OvPageTaskAttchToSurface*>();
        const auto text = [page](const char* name) {
            return page->findChild<QLineEdit*>(QLatin1String(name))->text();
        };
        QCOMPARE(text("TxtPolylineName"), QStringLiteral("Fault 7"));
        QCOMPARE(text("TxtPolylineID"), QString::number(polyline->GetID()));
        QCOMPARE(text("TxtSurfaceName"), QString());

        // No surface yet: OK is refused and the dialog stays.
        QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
        QCOMPARE(m_boxes, QStringList{QStringLiteral("OvExplorer2009.12|Getting parameter error!")});
        QVERIFY(dialog->isVisible());

        // "==>" on a polyline item takes nothing; on the surface item it takes the surface.
        auto* button = page->findChild<QPushButton*>(QStringLiteral("BtnSelectFromTree"));
        // The button reads the tree's current item, so the item has to be set before the click.
        tree.setCurrentItem(tree.topLevelItem(1));
        button->click();
        QCOMPARE(text("TxtSurfaceName"), QString());
        tree.setCurrentItem(tree.topLevelItem(0));
        button->click();
        QCOMPARE(text("TxtSurfaceName"), QStringLiteral("Horizon"));
        QCOMPARE(text("TxtSurfaceID"), QString::number(surface->GetID()));
        QCOMPARE(text("TxtCols"), QStringLiteral("4"));
        QCOMPARE(text("TxtRows"), QStringLiteral("3"));
        // Spacing is the extent divided by the number of intervals, not nodes: 30 / 3 = 10 and 10
        // / 2 = 5.
        QCOMPARE(text("TxtDx"), QStringLiteral("10"));
        QCOMPARE(text("TxtDy"), QStringLiteral("5"));
        QCOMPARE(text("TxtXMax"), QStringLiteral("130"));
        // The blank node is left out of the range, so the maximum is 400 and not the blank value.
        QCOMPARE(text("TxtZMax"), QStringLiteral("400"));
        // Filled number fields show their leading digits.
        for (const char* name : {"TxtXMin", "TxtYMin", "TxtZMin", "TxtXMax", "TxtYMax", "TxtZMax", "TxtCols",
                                 "TxtRows", "TxtDx", "TxtDy", "TxtWidth", "TxtHeight", "TxtSurfaceID"})
            QVERIFY2(page->findChild<QLineEdit*>(QLatin1String(name))->cursorPosition() == 0, name);

        // Now that both objects are set, the same call does the draping, and the new child is
        // expected in the tree as soon as it returns.
        QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
        QCOMPARE(tree.topLevelItem(1)->childCount(), 1);
        QTreeWidgetItem* item = tree.topLevelItem(1)->child(0);
        QCOMPARE(item->text(0), QStringLiteral("Fault 7_Attached"));
        auto* draped = dynamic_cast<OvPolylineObj*>(static_cast<OvTreeViewItem*>(item)->GetEmbedNode()->GetEmbedObject());
        QVERIFY(draped);
        // Vertices that could not be draped stay in the copy with their old z; none are dropped.
        QCOMPARE(draped->GetPointsCount(), 3u);
        QVERIFY(qAbs(draped->GetPolyline()->at(0).z - expectedZ(103, 51)) < 1e-9);
        QCOMPARE(draped->GetPolyline()->at(1).z, -6.0);
        QCOMPARE(draped->GetPolyline()->at(2).z, -7.0);
        auto* info = dynamic_cast<OvPolylineObjInfo*>(draped->GetDataObjInfo());
        // The copy's range is computed from its own z values, 3.64, -6 and -7, and not from those
        // of the source line.
        QCOMPARE(info->dataMin, -7.0);
        QVERIFY(qAbs(info->dataMax - expectedZ(103, 51)) < 1e-9);
        QCOMPARE(polyline->GetPolyline()->at(0).z, -5.0);
        QCOMPARE(log.texts(OvEventsLog::eInformation),
                 QStringList{QStringLiteral("2 of 3 points of polyline [Fault 7] lie outside surface [Horizon] or "
                                            "over its blank nodes and keep their z.")});
        // The deletion may need the event loop, so this check retries instead of testing once.
        QTRY_VERIFY(task.isNull());
    }

    // The surface's sides and spacings are the differences of its stored ends without the
    // subtraction's noise, and with every digit they have (the height's seven), whatever
    // the locale.
    void surfaceSidesWithoutNoise_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QVector<double>>("extent");
        QTest::addColumn<QStringList>("shown");
        // German writes a decimal comma, yet the expected texts have a point in both locales.
        for (const char* locale : {"en_US", "de_DE"}) {
            QTest::addRow("%s map coordinates", locale)
                << locale << QVector<double>{500000.1, 4100000.3, 501489.9, 4103750.725}
                << QStringList{"1489.8", "3750.425", "496.6", "1875.2125"};
        }
    }
    void surfaceSidesWithoutNoise()
    {
        QFETCH(QString, locale);
        QFETCH(QVector<double>, extent);
        QFETCH(QStringList, shown);
        // Set before the page is created and filled, so that its numbers are formatted under this
        // locale.
        OvDefaultLocale scope(locale);
        auto surface = ovLinesSurface(4, 3, kCells, extent[0], extent[1], extent[2], extent[3], kBlank);
        OvPageTaskAttchToSurface page(nullptr);
        QVERIFY(page.SetSurface(surface.get()));
        // In the same order as the expected texts. The width is 501489.9 - 500000.1 = 1489.8, and
        // a third of it is 496.6; the height 3750.425 halves to 1875.2125. Plain subtraction of
        // such large doubles leaves stray digits at the end, which must not show.
        const char* const names[] = {"TxtWidth", "TxtHeight", "TxtDx", "TxtDy"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(page.findChild<QLineEdit*>(QLatin1String(names[i]))->text(), shown[i]);
    }

    void missingParameterIsRefused()
    {
        OvTestMainWindow main;
        OvTaskAttchToSurface task;
        // Without a parameter the task must return false and show exactly one message.
        QVERIFY(!task.slotAttach());
        QCOMPARE(m_boxes, QStringList{QStringLiteral("Attach Polyline to Surface|Fail to set parameter.")});
        OvTaskAttchToSurfaceParam param;
        QCOMPARE(param.GetName(), QStringLiteral("Attach Polyline to Surface"));
        // A newly created parameter has no polyline or surface set yet, so it must not pass as
        // valid.
        QVERIFY(!param.IsParamValid());
    }

private:
    // Texts of the boxes raised since init, in order, each as title, bar and text.
    QStringList m_boxes;
    std::unique_ptr<OvUiTestProject> m_project;
};

OV_UI_TEST_MAIN(TestPolylineAttach)
#include "tst_polylineattach.moc"
