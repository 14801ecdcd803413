/*
 * Exercises the statistics plugin from its context menu down to the stored result surfaces, and
 * its dialogs and helper functions directly. In the menu tests a Scene sets up a project, window
 * and data tree with one surface, trigger() runs a menu entry, and the results are read back as
 * children of the source's tree item. Dialogs opened on the way go to the hook that init()
 * installs, which answers them without a user; cleanup() removes it and resets the views after
 * each test. Other tests call the factories and utilities on small grids or press dialog buttons
 * by emitting their released signal.
 */
#include "OvUiTestFixture.h"

#include "../surface/OvSurfaceTestSupport.h"
#include "OrveArchive.h"
#include "OvDlgStatisticSurfaceCell.h"
#include "OvFilterSurfaceFactory.h"
#include "OvFolderObject.h"
#include "OvMenuAgencyFactory.h"
#include "OvMenuAgencyStatSurface.h"
#include "OvNumberField.h"
#include "OvNumberFieldTesting.h"
#include "OvProject.h"
#include "OvPageDigitalFilter.h"
#include "OvStatSurfaceParam.h"
#include "OvStatisticSurfacePlugin.h"
#include "OvStatisticUtility.h"
#include "OvUiPrompts.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolTip>
#include <QTreeWidget>
#include <QtTest>

#include <cmath>
#include <functional>

#include <cmath>
#include <memory>

// The entry point that Qt's plugin macro defines. Declaring it by hand lets the test call it as a
// linked function; C linkage is needed for the name to match.
extern "C" QObject* qt_plugin_instance();

namespace {

// Separators appear as "-", so one list comparison checks the grouping as well as the texts and
// their order.
QStringList actionTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Only an action that carries a menu can match, so a plain entry with the same text is passed
// over. Gives null when there is none.
QMenu* submenu(QMenu* menu, const QString& title)
{
    for (QAction* action : menu->actions())
        if (action->menu() && action->text() == title)
            return action->menu();
    return nullptr;
}

// Looks at this menu's own actions and not inside its submenus; the first match wins, and null
// means no such entry.
QAction* actionNamed(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

// The dialog hook and the tests talk through two members: the hook counts dialogs and reads
// acceptDialogs to decide whether the window dialog is confirmed or rejected.
class TestStatisticPlugin : public QObject
{
    Q_OBJECT

    // A surface named Top in the project and the data tree.
    struct Scene
    {
        // The default cells form a tilted plane, 2 per column and 0.5 per row: node 8 is column 2
        // of row 1 and holds 4.5.
        explicit Scene(double blank = 1.70141e38) : Scene(blank, [](int i) { return (i % 6) * 2.0 + (i / 6) * 0.5; })
        {
        }
        // The cells of a 6 x 5 grid, node 14 blank.
        Scene(double blank, const std::function<double(int)>& cell)
        {
            std::vector<double> cells(6 * 5);
            for (int i = 0; i < 30; ++i)
                cells[i] = cell(i);
            // Written after the loop, so whatever cell() gave for node 14 is replaced. The node is
            // column 2 of row 2, away from the edges.
            cells[14] = blank;
            auto made = ovMakeSurface(6, 5, cells, 0, 0, 50, 40, blank);
            made->SetName(QStringLiteral("Top"));
            // The scene gives up ownership here and hands the surface to the views manager; the
            // member stays as a plain pointer for the tests to compare with.
            surface = made.release();
            item = GetViewsManager()->slotAddDataObj(surface);
        }
        OvObjNode* node() { return item->GetEmbedNode(); }
        // Builds the node's context menu and triggers the entry text of submenu title.
        bool trigger(const QString& title, const QString& text)
        {
            // The menu is built anew for each call and lives until the triggered command has run.
            // A false result means that the submenu or the entry is missing; true says only that
            // the entry was triggered, so callers check the children for the outcome.
            QMenu menu;
            OvMenuAgencyFactory::AppendPopupMenu(node(), &menu);
            QMenu* sub = submenu(&menu, title);
            QAction* action = sub ? actionNamed(sub, text) : nullptr;
            if (!action)
                return false;
            action->trigger();
            return true;
        }
        QStringList childNames()
        {
            QStringList names;
            for (int i = 0; i < item->childCount(); ++i)
                names << item->child(i)->text(0);
            return names;
        }
        OvSurface* child(int i)
        {
            // Both casts give null for a missing child or another kind of object, so a test
            // verifies the pointer before it uses it.
            auto* childItem = dynamic_cast<OvTreeViewItem*>(item->child(i));
            return childItem ? dynamic_cast<OvSurface*>(childItem->GetEmbedNode()->GetEmbedObject()) : nullptr;
        }

        // The order of these members matters: the project, main window and tree are constructed
        // before the constructor body adds the surface, and are destroyed in the reverse order.
        OvUiTestProject project{99};
        OvTestMainWindow main;
        OvTestTree data{1, true};
        OvSurface* surface = nullptr;
        OvTreeViewItem* item = nullptr;
    };

private slots:
    void init()
    {
        // Runs before each test function and each of its data rows, so the count starts from zero
        // every time.
        dialogs = 0;
        // Answers in place of a user. Any dialog is counted, but only the window-size dialog can
        // be confirmed; others are rejected.
        OvUiPrompts::SetDialogHook([this](QDialog* dialog) {
            ++dialogs;
            if (auto* cell = qobject_cast<OvDlgStatisticSurfaceCell*>(dialog)) {
                if (!acceptDialogs)
                    return int(QDialog::Rejected);
                // Emitting released runs the dialog's own OK handling, and its result is returned
                // instead of a fixed Accepted, so an OK that the dialog refuses is reported as
                // such.
                cell->findChild<QPushButton*>(QStringLiteral("BtnOK"))->released();
                return cell->result();
            }
            return int(QDialog::Rejected);
        });
        // A test may switch this off to play a cancelling user; the next one starts with
        // acceptance again.
        acceptDialogs = true;
    }

    void cleanup()
    {
        // The hook captures this object, so it is taken out when the test ends and not left
        // installed in the prompts.
        OvUiPrompts::SetDialogHook({});
        GetViewsManager()->ResetViews();
    }

    void pluginObject()
    {
        auto* plugin = qobject_cast<OvStatisticSurfacePlugin*>(qt_plugin_instance());
        QVERIFY(plugin);
        // A second call must hand back the same object, not a new plugin.
        QCOMPARE(qt_plugin_instance(), plugin);
        QCOMPARE(plugin->GetName(), QStringLiteral("Surface Filter"));
        QVERIFY(plugin->GetTasksObj()->empty());
        QVERIFY(plugin->IsEnabled());
        QCOMPARE(plugin->GetVersion(), 1.0);
    }

    void menuEntries()
    {
        // The labels are compared letter for letter, and trigger() finds its entries by the same
        // texts. A label changed in the menu has to be changed here and in the tests that trigger
        // it.
        Scene scene;
        QMenu menu;
        OvMenuAgencyFactory::AppendPopupMenu(scene.node(), &menu);
        QMenu* statistic = submenu(&menu, QStringLiteral("Create Statistic Surface"));
        QMenu* filters = submenu(&menu, QStringLiteral("Digitial Filters"));
        QVERIFY(statistic && filters);
        QCOMPARE(actionTexts(statistic),
                 QStringList({"Dip", "Dip-Azimuth", "Local Variablity", "Second-Order Derivative", "-",
                              "Mean Curvature", "Gaussian Curvature", "Maximum Curvature", "Minimum Curvature"}));
        QCOMPARE(actionTexts(filters),
                 QStringList({"Batch Digitial Filters...", "-", "Median Filtering(m x n)", "Mean Filtering(m x n)",
                              "Max Filtering(m x n)", "Min Filtering(m x n)"}));
        // A node holding something other than a surface must not be offered the surface commands.
        OvFolderObject folder;
        folder.SetID(OvObject::CreateUniqueID());
        OvObjNode folderNode;
        folderNode.SetEmbedObject(&folder);
        QMenu other;
        OvMenuAgencyFactory::AppendPopupMenu(&folderNode, &other);
        QVERIFY(!submenu(&other, QStringLiteral("Create Statistic Surface")));
    }

    void commandsFileTheirResultsUnderTheSource()
    {
        Scene scene;
        QVERIFY(scene.trigger(QStringLiteral("Create Statistic Surface"), QStringLiteral("Dip")));
        // Dip asks for the window size, so one dialog has been counted.
        QCOMPARE(dialogs, 1);
        QVERIFY(scene.trigger(QStringLiteral("Create Statistic Surface"), QStringLiteral("Second-Order Derivative")));
        // The count stays at 1: the second-order derivative runs without asking.
        QCOMPARE(dialogs, 1);
        QVERIFY(scene.trigger(QStringLiteral("Digitial Filters"), QStringLiteral("Median Filtering(m x n)")));
        QVERIFY(scene.trigger(QStringLiteral("Create Statistic Surface"), QStringLiteral("Mean Curvature")));
        // Children are expected in the order the commands ran. Each name joins the source's name,
        // the attribute and the window size, which is 3*3 because the dialog was confirmed
        // unchanged.
        QCOMPARE(scene.childNames(),
                 QStringList({"Top Dip (3*3)", "Top Second-order Derivative (3*3)", "Top Median Filtering (3*3)",
                              "Top Mean Curvature (3*3)"}));
        QVERIFY(scene.item->isExpanded());
        OvSurface* dip = scene.child(0);
        // The result must be registered in the project as the same object that the tree shows, not
        // as a copy.
        QVERIFY(dip && GetProject()->FindDataObj(dip->GetID()) == dip);
        QCOMPARE(dip->GetGeometrySurface(), scene.surface);

        // Slots without a menu entry run the same way.
        OvMenuAgencyStatSurface agency;
        QMenu menu;
        // This call hands the agency the node, so it comes before the slots are invoked.
        agency.AppendPopupMenu(scene.node(), &menu);
        // The slots are called by name, so a renamed one still compiles here; invokeMethod then
        // returns false and the check fails.
        QVERIFY(QMetaObject::invokeMethod(&agency, "slotGenAttr_SobelEW"));
        QVERIFY(QMetaObject::invokeMethod(&agency, "slotGenAttr_ShapeCurvature"));
        QCOMPARE(scene.childNames().mid(4),
                 QStringList({"Top Sobel(E-W) Filtering (3*3)", "Top Shape Index Curvature (3*3)"}));

        // A rejected dialog must leave nothing behind: the four menu results and the two from the
        // slots make six children, and the entry itself still triggers.
        acceptDialogs = false;
        QVERIFY(scene.trigger(QStringLiteral("Create Statistic Surface"), QStringLiteral("Dip")));
        QCOMPARE(scene.item->childCount(), 6);
    }

    void valuesPastTheDoublesAreBlank_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("command");
        QTest::newRow("Dip") << "Create Statistic Surface" << "Dip";
        QTest::newRow("Second-order derivative") << "Create Statistic Surface" << "Second-Order Derivative";
        QTest::newRow("Mean curvature") << "Create Statistic Surface" << "Mean Curvature";
        QTest::newRow("Mean filter") << "Digitial Filters" << "Mean Filtering(m x n)";
    }

    // A grid of values near the ends of the doubles (another program's file) gives results whose
    // every node is a number or blank, and a finite range: a slope, sum or curvature past the
    // doubles is no value, as a node without a source value is.
    void valuesPastTheDoublesAreBlank()
    {
        QFETCH(QString, menu);
        QFETCH(QString, command);
        // Adding the row number to the index turns the signs into a checkerboard: nodes 0 and 1
        // differ, and so do nodes 0 and 6, which i % 2 alone would make equal on a grid six wide.
        // Neighbours are 2e300 apart, a finite double, but the square of that is past the largest
        // one.
        Scene scene(1.70141e38, [](int i) { return (i + i / 6) % 2 ? 1e300 : -1e300; });
        QVERIFY(scene.trigger(menu, command));
        OvSurface* result = scene.child(0);
        QVERIFY(result);
        int blanks = 0;
        for (double v : ovValuesOf(*result)) {
            // The blank 1.70141e38 is itself finite, so blank nodes pass this check and are
            // counted on the next line.
            QVERIFY2(std::isfinite(v), qPrintable(QString::number(v)));
            blanks += v == 1.70141e38;
        }
        // The source has a blank at node 14, so a result without any blank would have made up a
        // value.
        QVERIFY(blanks > 0);
        // The range is stored twice, as dataMin and dataMax and as the Z limits, and an overflow
        // could reach either.
        const OvSurfaceInfo* info = result->GetSurfaceObjInfo();
        QVERIFY(std::isfinite(info->dataMin) && std::isfinite(info->dataMax));
        QVERIFY(std::isfinite(info->limit.GetMinZ()) && std::isfinite(info->limit.GetMaxZ()));
    }

    // The result's blanks and range are the default blank's and its own nodes', whatever the source's blank.
    void resultsOfASourceWithItsOwnBlank()
    {
        Scene scene(-9999.0);
        QVERIFY(scene.trigger(QStringLiteral("Digitial Filters"), QStringLiteral("Mean Filtering(m x n)")));
        OvSurface* mean = scene.child(0);
        QVERIFY(mean);
        // The source uses -9999 and the result must use the default blank, so the value is
        // translated and not carried over.
        QCOMPARE(mean->GetInvalidValue(), 1.70141e38);
        const std::vector<double> values = ovValuesOf(*mean);
        QCOMPARE(values[14], 1.70141e38);
        // The start values lie far outside the data, which runs from 0 to 12, so the first valid
        // node replaces both. Had either blank entered the stored range, one of the comparisons
        // below would fail.
        double low = 1e300, high = -1e300;
        for (double v : values)
            if (v != 1.70141e38) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        QCOMPARE(mean->GetSurfaceObjInfo()->dataMin, low);
        QCOMPARE(mean->GetSurfaceObjInfo()->dataMax, high);
    }

    // A result surface has its data file from the start, every node blank, and a generated one
    // keeps every value and its range through a project save and reload.
    void resultSurvivesSaveAndReload()
    {
        Scene scene;
        OvStatSurfaceParam param;
        param.SetName(QStringLiteral("Mean Filtering"));
        // The caller owns this surface. It is not filed under the source, which is why child(0)
        // further down is the filter's result.
        std::unique_ptr<OvSurface> blank(OvStatisticUtility::CreateOutputSurface(scene.surface, &param));
        QVERIFY(blank);
        QCOMPARE(ovValuesOf(*blank), std::vector<double>(30, 1.70141e38));

        QVERIFY(scene.trigger(QStringLiteral("Digitial Filters"), QStringLiteral("Mean Filtering(m x n)")));
        OvSurface* mean = scene.child(0);
        QVERIFY(mean);
        // The id is what finds the same surface in the second project, which holds its own
        // objects.
        const qint64 id = mean->GetID();
        const std::vector<double> values = ovValuesOf(*mean);
        QCOMPARE(values.size(), size_t(30));
        const QString file = scene.project.projectFile();
        {
            // The block destroys the storing archive before the same file is opened for loading.
            OrveArchive ar(file, OrveArchive::eStore);
            QVERIFY(GetProject()->Serialize(ar));
            QVERIFY(ar.Commit());
        }
        // A separate project object is loaded from the same path, so the values compared below
        // have to come from what was saved and not from objects already in memory.
        OvProject reloaded(file);
        OrveArchive in(file, OrveArchive::eLoad);
        QVERIFY(reloaded.Serialize(in));
        auto* back = dynamic_cast<OvSurface*>(reloaded.FindDataObj(id));
        QVERIFY(back);
        QCOMPARE(back->GetName(), mean->GetName());
        QCOMPARE(ovValuesOf(*back), values);
        QCOMPARE(back->GetSurfaceObjInfo()->dataMin, mean->GetSurfaceObjInfo()->dataMin);
        QCOMPARE(back->GetSurfaceObjInfo()->dataMax, mean->GetSurfaceObjInfo()->dataMax);
    }

    // The one-argument range update reads the nodes back and stores their range.
    void rangeFromTheStoredNodes()
    {
        OvUiTestProject project;
        auto surface = ovMakeSurface(3, 2, {4, -2, 1.70141e38, 9, 0.5, 3}, 0, 0, 20, 10);
        // The false range is wider than the data on both sides. An update that only stretched the
        // old limits would leave -100 and 100; the nodes give -2 and 9 once the blank is ignored.
        surface->GetSurfaceObjInfo()->dataMin = -100;
        surface->GetSurfaceObjInfo()->dataMax = 100;
        QVERIFY(OvStatisticUtility::UpdateValueRange(surface.get()));
        QCOMPARE(surface->GetSurfaceObjInfo()->dataMin, -2.0);
        QCOMPARE(surface->GetSurfaceObjInfo()->dataMax, 9.0);
        QCOMPARE(surface->GetSurfaceObjInfo()->limit.GetMaxZ(), 9.0);
        // Updating the range must not alter the nodes, the blank among them.
        QCOMPARE(ovValuesOf(*surface), (std::vector<double>{4, -2, 1.70141e38, 9, 0.5, 3}));
        QVERIFY(!OvStatisticUtility::UpdateValueRange(nullptr));
    }

    // Row-pointer arrays over one block, and a row window moved down by one row.
    void rowArrays()
    {
        OvUiTestProject project;
        // Bounds are inclusive and come as first and last row, then first and last column: this is
        // 3 rows of 4 columns.
        double** rows = OvStatisticUtility::Alloc2DArray(0, 2, 0, 3);
        QVERIFY(rows);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                rows[r][c] = r * 10 + c;
        // Rows lie one after another in a single block, so each starts 4 cells after the one
        // before.
        QCOMPARE(rows[1], rows[0] + 4);
        // Row 1 moves to row 0 and row 2 to row 1. The last row keeps its old content, so 20
        // stands in both row 1 and row 2 until a caller overwrites it.
        OvStatisticUtility::ShiftRowsUp(rows, 3, 4);
        QCOMPARE(rows[0][3], 13.0);
        QCOMPARE(rows[1][0], 20.0);
        QCOMPARE(rows[2][0], 20.0);
        OvStatisticUtility::Free2DArray(rows, 0, 2, 0, 3);
        // Rows 2 to 3 and columns 1 to 2, used with those same indices. The distance between rows
        // is 3, not 2, because column 0 has a cell too. Free2DArray is given the same bounds as
        // the allocation.
        double** shifted = OvStatisticUtility::Alloc2DArray(2, 3, 1, 2);
        QVERIFY(shifted);
        shifted[3][2] = 1.5;
        QCOMPARE(shifted[3], shifted[2] + 3);
        OvStatisticUtility::Free2DArray(shifted, 2, 3, 1, 2);
        // A last row before the first, or a negative first row, gives null.
        QVERIFY(!OvStatisticUtility::Alloc2DArray(0, -1, 0, 3));
        QVERIFY(!OvStatisticUtility::Alloc2DArray(-1, 2, 0, 3));
        const quint64 previous = OvSetMatrixCellCap(10);
        // The recorder starts after the refused bounds above, so it is expected to hold just the
        // message of the failed allocation: 100 x 100 cells against a cap of 10.
        OvLogRecorder critical;
        QVERIFY(!OvStatisticUtility::Alloc2DArray(0, 99, 0, 99));
        OvSetMatrixCellCap(previous);
        QCOMPARE(critical.texts, QStringList{QStringLiteral("Fail to allocate memory to 2D data matrix.")});
    }

    void allBlankResultWarns()
    {
        OvUiTestProject project;
        // A 2 x 2 grid has no node with a full 3 x 3 window, so the derivative has no value
        // anywhere. The surface is still made, its range is 0 to 0 and one warning tells of it.
        auto tiny = ovMakeSurface(2, 2, {1, 2, 3, 4}, 0, 0, 1, 1);
        OvLogRecorder warnings(OvEventsLog::eWarning);
        OvStatSurfaceParam param;
        param.SetName(QStringLiteral("Second-order Derivative"));
        OvStatSurfaceFactory factory;
        std::unique_ptr<OvSurface> result(factory.CreateSecondDerivativeSurface(tiny.get(), &param));
        QVERIFY(result);
        QVERIFY(!result->GetSurfaceObjInfo()->HasValidNode());
        QCOMPARE(result->GetSurfaceObjInfo()->dataMin, 0.0);
        QCOMPARE(result->GetSurfaceObjInfo()->dataMax, 0.0);
        QCOMPARE(warnings.texts.size(), 1);
    }

    // A result grid that cannot be allocated is reported and makes nothing.
    void allocationFailure()
    {
        OvUiTestProject project;
        auto source = ovMakeSurface(40, 30, std::vector<double>(1200, 5.0), 0, 0, 1, 1);
        OvTDataMatrix2D<double> values;
        // The source's 1200 values are read before the cap drops to 100, so what fails afterwards
        // is the result grid and not the input.
        QVERIFY(source->GetGridDataArray(values));
        OvLogRecorder critical;
        const quint64 previous = OvSetMatrixCellCap(100);
        OvStatSurfaceParam param;
        OvTDataMatrix2D<double> out;
        const auto attribute = OvStatSurfaceFactory::ComputeAttribute(OvStatSurfaceFactory::AttrDip, values,
                                                                      values.invalidValue, param, out);
        const bool filtered = OvFilterSurfaceFactory::Compute(OvFilterSurfaceFactory::Mean, values,
                                                              values.invalidValue, param, out);
        OvStatSurfaceFactory factory;
        std::unique_ptr<OvSurface> made(factory.CreateCurvatureSurface(OvStatSurfaceFactory::Mean, source.get(), &param));
        // Put back before the checks: a failing check returns from the function at once and would
        // leave the low cap in force for later tests.
        OvSetMatrixCellCap(previous);
        QCOMPARE(attribute, OvStatSurfaceFactory::NoMemory);
        QVERIFY(!filtered);
        QVERIFY(!made);
        // Three calls fail and each must report at least once; more messages are allowed as long
        // as all have the same text.
        QVERIFY(critical.texts.size() >= 3);
        for (const QString& text : critical.texts)
            QCOMPARE(text, QStringLiteral("Fail to allocate memory to 2D data matrix."));
    }

    void outputNames()
    {
        OvStatSurfaceParam param;
        param.SetName(QStringLiteral("Dip"));
        // Without a source name there is no leading space. The size is written as width, then
        // height.
        QCOMPARE(param.GetOutputName(QString()), QStringLiteral("Dip (3*3)"));
        param.width = 5;
        param.height = 7;
        QCOMPARE(param.GetOutputName(QStringLiteral("Top")), QStringLiteral("Top Dip (5*7)"));
    }

    void windowDialog()
    {
        OvStatSurfaceParam param;
        {
            // Confirmed untouched, the dialog must hand back the parameter's own defaults, checked
            // after it has gone.
            OvDlgStatisticSurfaceCell dialog(&param, nullptr);
            dialog.findChild<QPushButton*>(QStringLiteral("BtnOK"))->released();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        QCOMPARE(param.width, 3);
        QCOMPARE(param.height, 3);
        QCOMPARE(param.dx, 12);
        QCOMPARE(param.dy, 12);
        {
            OvDlgStatisticSurfaceCell dialog(&param, nullptr);
            // The values differ from one another, so crossed boxes would show. An even height is
            // kept as entered and not rounded to an odd one.
            dialog.findChild<QSpinBox*>(QStringLiteral("SpinHeight"))->setValue(4);
            dialog.findChild<QSpinBox*>(QStringLiteral("SpinWidth"))->setValue(9);
            dialog.findChild<QSpinBox*>(QStringLiteral("SpinDy"))->setValue(5);
            QCOMPARE(dialog.findChild<QSpinBox*>(QStringLiteral("SpinDx"))->singleStep(), 2);
            dialog.findChild<QPushButton*>(QStringLiteral("BtnOK"))->released();
        }
        QCOMPARE(param.height, 4);
        QCOMPARE(param.width, 9);
        QCOMPARE(param.dy, 5);
        {
            OvDlgStatisticSurfaceCell dialog(&param, nullptr);
            dialog.findChild<QSpinBox*>(QStringLiteral("SpinHeight"))->setValue(11);
            // Cancel must drop the 11 that was set, leaving the 4 from the dialog before.
            dialog.findChild<QPushButton*>(QStringLiteral("BtnCancel"))->released();
        }
        QCOMPARE(param.height, 4);
    }

    // The digital filter's number fields accept and read one form in every locale.
    void filterFieldsInEveryLocale()
    {
        for (const QString& locale : ovFieldLocales()) {
            std::unique_ptr<OvPageDigitalFilter> page;
            {
                // The locale is in force only while the page is built; the typing below happens
                // after the scope has ended, so the fields rely on what they took up at
                // construction.
                OvDefaultLocale scope(locale);
                page = std::make_unique<OvPageDigitalFilter>(nullptr);
            }
            for (const char* name : {"TxtCentralWeight", "TxtEdgeofGridValue", "TxtBlankedNodeValue"}) {
                auto* field = page->findChild<QLineEdit*>(QLatin1String(name));
                QVERIFY(field);
                // A decimal comma is turned into a point, and the text is read as -2.5 * 1000.
                QCOMPARE(ovTypeInto(field, QStringLiteral("-2,5e3")), QStringLiteral("-2.5e3"));
                QVERIFY(field->hasAcceptableInput());
                QCOMPARE(OvNumberField::Value(field), -2500.0);
            }
            // Enter in a field is OK, not the form's first button ("Add =>"): it stops on a
            // refused number with the reason, and closes once the number is mended.
            page->show();
            // The page has to be on screen before the focus, the Return key and the tooltip can be
            // tested.
            QVERIFY(QTest::qWaitForWindowExposed(page.get()));
            auto* edge = page->findChild<QLineEdit*>(QStringLiteral("TxtEdgeofGridValue"));
            edge->setFocus();
            QCOMPARE(ovTypeInto(edge, QStringLiteral("2,000")), QStringLiteral("2,000"));
            QTest::keyClick(edge, Qt::Key_Return);
            QVERIFY(page->isVisible());
            QVERIFY(QToolTip::isVisible());
            // The expected reason comes from the reader itself, so its wording is not repeated
            // here.
            QCOMPARE(QToolTip::text(), OvNumberField::Read(QStringLiteral("2,000")).refusal);
            QCOMPARE(ovTypeInto(edge, QStringLiteral("2,5")), QStringLiteral("2,5"));
            QTest::keyClick(edge, Qt::Key_Return);
            QVERIFY(!page->isVisible());
            QCOMPARE(page->result(), int(QDialog::Accepted));
        }
    }

    // Both dialogs read their spin boxes by the number fields' rule in every locale; the
    // window dialog's OK gives the sizes read, and stops on a refused one, the sizes as
    // they were.
    void spinBoxesInEveryLocale_data() { ovAddSpinRows(); }
    void spinBoxesInEveryLocale()
    {
        const OvSpinRow row = ovSpinRow();
        OvStatSurfaceParam param;
        std::unique_ptr<OvDlgStatisticSurfaceCell> window;
        std::unique_ptr<OvPageDigitalFilter> filter;
        {
            OvDefaultLocale scope(row.locale);
            window = std::make_unique<OvDlgStatisticSurfaceCell>(&param, nullptr);
            filter = std::make_unique<OvPageDigitalFilter>(nullptr);
        }
        // Maps each spin box's object name to the parameter it should fill, so the callback can
        // check the right one for whichever box it is given.
        const QHash<QString, const int*> given{{QStringLiteral("SpinWidth"), &param.width},
                                               {QStringLiteral("SpinHeight"), &param.height},
                                               {QStringLiteral("SpinDx"), &param.dx},
                                               {QStringLiteral("SpinDy"), &param.dy}};
        // Called with a box and the number read from it. OK must follow that box's own verdict,
        // and the parameter is compared in both cases, so a refused text must not have changed it.
        // A failing check leaves only this lambda, not the test function.
        const int taken = ovCheckSpinBoxes(window.get(), row, [&](QAbstractSpinBox* box, double read) {
            window->findChild<QPushButton*>(QStringLiteral("BtnOK"))->released();
            QCOMPARE(window->result(), int(box->hasAcceptableInput() ? QDialog::Accepted : QDialog::Rejected));
            QVERIFY(given.contains(box->objectName()));
            QCOMPARE(*given.value(box->objectName()), int(read));
        });
        QCOMPARE(taken, row.IntegersTaken(4));
        // For the filter dialog no exact count is asked, only that the result is not negative.
        QVERIFY(ovCheckSpinBoxes(filter.get(), row) >= 0);
        // A refused text stops OK.
        auto* width = window->findChild<QSpinBox*>(QStringLiteral("SpinWidth"));
        width->clear();
        QTest::keyClicks(width, row.typed);
        // An earlier accepted OK would still show in result(). Clearing it first means that
        // Accepted below can come only from this press.
        window->setResult(QDialog::Rejected);
        window->findChild<QPushButton*>(QStringLiteral("BtnOK"))->released();
        // The row's integer is NaN where the typed text is not a whole number that may be taken.
        QCOMPARE(window->result(), int(std::isnan(row.integer) ? QDialog::Rejected : QDialog::Accepted));
    }

    void filteringDialogCatalogue()
    {
        // The guarded pointer turns null when the dialog is deleted, which the last check uses.
        QPointer<OvPageDigitalFilter> dialog = new OvPageDigitalFilter(nullptr);
        auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("TreeFilters"));
        QCOMPARE(tree->topLevelItemCount(), 2);
        int items = 0;
        QList<int> numbers;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            ++items;
            // Items that only group others carry 0 and are left out: of 80 items 64 are filters,
            // numbered 1 to 64 in the order the tree shows them. The cast needs every item in the
            // tree to be an OvFilterTreeItem.
            if (int n = static_cast<OvFilterTreeItem*>(*it)->filter)
                numbers << n;
        }
        QCOMPARE(items, 80);
        QCOMPARE(numbers.size(), 64);
        for (int i = 0; i < 64; ++i)
            QCOMPARE(numbers[i], i + 1);
        QVERIFY(tree->topLevelItem(0)->isExpanded());
        QVERIFY(tree->topLevelItem(1)->isExpanded());
        QVERIFY(!tree->topLevelItem(1)->child(0)->isExpanded());
        // The dialog is never shown, so isVisible() would be false for any child; isHidden() tells
        // that this one was hidden on purpose.
        QVERIFY(dialog->findChild<QWidget*>(QStringLiteral("SpinPower"))->isHidden());
        dialog->findChild<QPushButton*>(QStringLiteral("BtnOK"))->released();
        // The deletion is deferred and no event loop runs here, so the pending delete event is
        // delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog);
    }

private:
    // Number of dialogs the hook has answered since init(), whatever their kind.
    int dialogs = 0;
    bool acceptDialogs = true;
};

OV_UI_TEST_MAIN(TestStatisticPlugin)
#include "tst_statisticplugin.moc"
