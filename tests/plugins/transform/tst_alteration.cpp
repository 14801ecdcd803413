/*
 * Tests replacing or blanking surface values by range, and dividing one surface by another, from
 * the single value up to the dialogs. The range rules are tried on the parameter object alone,
 * then on whole surfaces through AlterSurface, then through the page and the menu that fill the
 * same parameters. Results are added to the scene's data tree as new surfaces behind the source
 * and are read from there by position, so the order in which objects are added matters. Dialogs
 * that close themselves are followed through guarded pointers, which turn null on deletion.
 */
#include "OvTransformTestSupport.h"

#include "OvLogRecorder.h"

#include "OvDlgCalSurfaceSelector.h"
#include "OvFolderObject.h"
#include "OvMenuAgencyDataObjValueSubstitution.h"
#include "OvPageGridDataRangeAlter.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvTaskGridDataValueAlteration.h"
#include "OvTaskGridDataValueAlterationParam.h"
#include "OvUiPrompts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include "../../runtime/OvFileSizeLimit.h"

#include <cmath>
#include <limits>

namespace {

// A range holds whether its minimum and its maximum belong to it, the two bounds, and the new
// value. The rows are 0 to below 10, giving 5, and 10 to 20 inclusive, giving 15, so 10 belongs to
// the second row only.
void twoRanges(OvTaskGridDataValueAlterationParam& param, int type)
{
    param.alterationType = type;
    param.ranges.push_back({true, false, 0, 10, 5});
    param.ranges.push_back({true, true, 10, 20, 15});
}

// Fills row r of the page's table.
void setRow(QTableWidget* table, int r, const QString& min, const QString& max, const QString& value,
            bool minInclusive = false, bool maxInclusive = false)
{
    // The row must already exist with its cell widgets, as the casts are used unchecked. Index 1
    // of a bound's box means that the bound itself is included.
    qobject_cast<QComboBox*>(table->cellWidget(r, 0))->setCurrentIndex(minInclusive ? 1 : 0);
    qobject_cast<QLineEdit*>(table->cellWidget(r, 1))->setText(min);
    qobject_cast<QComboBox*>(table->cellWidget(r, 3))->setCurrentIndex(maxInclusive ? 1 : 0);
    qobject_cast<QLineEdit*>(table->cellWidget(r, 4))->setText(max);
    qobject_cast<QLineEdit*>(table->cellWidget(r, 5))->setText(value);
}

} // namespace

class TestAlteration : public QObject
{
    Q_OBJECT

private slots:
    void alterValue_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("altered");
        // The value that marks a node as blank, handed to AlterValue as its second argument.
        const double blank = 1.70141e38;
        QTest::newRow("10 fails the open bound of row 1") << 2 << 10.0 << 15.0;
        QTest::newRow("20 on the closed bound of row 2") << 2 << 20.0 << 15.0;
        QTest::newRow("9.99 in row 1") << 2 << 9.99 << 5.0;
        QTest::newRow("0 on the closed bound of row 1") << 2 << 0.0 << 5.0;
        QTest::newRow("25 in no row") << 2 << 25.0 << 25.0;
        // Type 1 clears: a value within a row becomes the blank value and the row's own new value
        // is not used. Type 2 in the rows above replaces.
        QTest::newRow("cleared 20") << 1 << 20.0 << blank;
        QTest::newRow("cleared 0") << 1 << 0.0 << blank;
        QTest::newRow("kept -1") << 1 << -1.0 << -1.0;
    }
    void alterValue()
    {
        QFETCH(int, type);
        QFETCH(double, value);
        QFETCH(double, altered);
        OvTaskGridDataValueAlterationParam param;
        twoRanges(param, type);
        param.AlterValue(value, 1.70141e38);
        QCOMPARE(value, altered);
        // Comparisons with NaN are false, so it lies in no range and comes back unchanged. Turning
        // it into a blank is left to AlterSurface, as the next test shows.
        double nan = std::numeric_limits<double>::quiet_NaN();
        param.AlterValue(nan, 1.70141e38);
        QVERIFY(std::isnan(nan));
    }

    // Nodes of the source that are no finite number (a project saved before such values were
    // blanked) give blank nodes, and the range of the rest.
    void valuesPastTheDoublesAreBlank()
    {
        OvTransformScene scene;
        OvTDataMatrix2D<double> values;
        QVERIFY(scene.surface->GetGridDataArray(values));
        // These nodes held 30, 40 and 50, which lie outside both ranges, so no replacement can
        // hide them.
        values.data[3] = std::numeric_limits<double>::infinity();
        values.data[4] = -std::numeric_limits<double>::infinity();
        values.data[5] = std::numeric_limits<double>::quiet_NaN();
        QVERIFY(scene.surface->SetGridDataArray(values));
        OvTaskGridDataValueAlterationParam param;
        twoRanges(param, OvTaskGridDataValueAlterationParam::AlterReplace);
        param.newName = QStringLiteral("Top_Alter");
        QVERIFY(OvTaskGridDataValueAlteration::AlterSurface(scene.surface, &param));
        OvSurface* result = scene.result(0);
        QVERIFY(result);
        const std::vector<double> altered = ovValuesOf(*result);
        for (size_t i : {3, 4, 5})
            QCOMPARE(altered[i], result->GetInvalidValue());
        // The first node's 0 became 5, the lowest finite value. Had the negative infinity been
        // counted, it would be the minimum instead.
        QCOMPARE(result->GetSurfaceObjInfo()->dataMin, 5.0);
        QVERIFY(std::isfinite(result->GetSurfaceObjInfo()->dataMax));
    }

    void alterSurface()
    {
        OvTransformScene scene;
        OvTaskGridDataValueAlterationParam param;
        twoRanges(param, OvTaskGridDataValueAlterationParam::AlterReplace);
        param.newName = QStringLiteral("Top_Alter");
        QVERIFY(OvTaskGridDataValueAlteration::AlterSurface(scene.surface, &param));
        OvSurface* replaced = scene.result(0);
        QCOMPARE(replaced->GetName(), QStringLiteral("Top_Alter"));
        // Node 1 held 10, which the first row leaves to the second.
        QCOMPARE(ovValuesOf(*replaced).at(1), 15.0);
        QCOMPARE(ovValuesOf(*replaced).at(0), 5.0);
        QCOMPARE(replaced->GetSurfaceObjInfo()->dataMin, 5.0);
        // Values above 20 lie in no row, so the highest node keeps its 100, and the blank node
        // does not count towards the range.
        QCOMPARE(replaced->GetSurfaceObjInfo()->dataMax, 100.0);

        param.alterationType = OvTaskGridDataValueAlterationParam::AlterClear;
        // This range takes in all the source's values, so no valid node is left, and the result's
        // data range is then 0 to 0.
        param.ranges = {{true, true, -1, 1000, 0}};
        QVERIFY(OvTaskGridDataValueAlteration::AlterSurface(scene.surface, &param));
        // The first result stays in the tree, so this one comes second although both have the same
        // name.
        OvSurface* cleared = scene.result(1);
        QVERIFY(!cleared->GetSurfaceObjInfo()->HasValidNode());
        QCOMPARE(cleared->GetSurfaceObjInfo()->dataMax, 0.0);
        QCOMPARE(cleared->GetSurfaceObjInfo()->dataMin, 0.0);
        // The source keeps its values: node 5 still holds 50 after both runs.
        QCOMPARE(ovValuesOf(*scene.surface).at(5), 50.0);
    }

    void rangeTaskFromTheMenu()
    {
        OvTransformScene scene;
        OvMenuAgencyDataObjValueSubstitution agency;
        QMenu menu;
        // The slot takes no argument, so the agency has to learn the node from this call first.
        agency.AppendPopupMenu(scene.node(), &menu);
        QVERIFY(agency.slotPickReplaceValueRange());
        OvSheetTaskBaseDialog* dialog = nullptr;
        // The slot does not hand out the dialog it opens, so it is searched for among the visible
        // top-level windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<OvSheetTaskBaseDialog*>(w); d && d->isVisible())
                dialog = d;
        QVERIFY(dialog);
        auto* page = dialog->findChild<OvPageGridDataRangeAlter*>();
        QVERIFY(page);
        QCOMPARE(page->findChild<QLineEdit*>(QStringLiteral("TxtNewObjName"))->text(), QStringLiteral("Top_Alter"));
        QCOMPARE(page->findChild<QLineEdit*>(QStringLiteral("TxtZMax"))->text(), QStringLiteral("100"));
        QVERIFY(page->findChild<QRadioButton*>(QStringLiteral("RadAlterReplace"))->isChecked());
        // Emits the button's signal directly. The row must be there before setRow can fill it.
        page->findChild<QPushButton*>(QStringLiteral("BtnAddRow"))->released();
        auto* table = page->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        // From 35 to 65 inclusive takes nodes 4 to 6, holding 40, 50 and 60, and leaves 30 and 70
        // on either side.
        setRow(table, 0, QStringLiteral("35"), QStringLiteral("65"), QStringLiteral("-1"), true, true);
        QPointer<OvSheetTaskBaseDialog> guard(dialog);
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text().remove(QLatin1Char('&')) == QStringLiteral("OK"))
                button->click();
        QCOMPARE(scene.results(), 1);
        const auto values = ovValuesOf(*scene.result(0));
        QCOMPARE(values[3], 30.0);
        QCOMPARE(values[4], -1.0);
        QCOMPARE(values[6], -1.0);
        QCOMPARE(values[7], 70.0);
        // An object given to deleteLater lives until its deferred delete event is handled. Sending
        // these events here makes the deletion happen before the guard is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }

    void pageChecks_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("message");
        // The loop in pageChecks makes row 1 include both bounds and row 2 only its maximum. The
        // two share no value, yet the page refuses them because the number 10 lies within row 1.
        QTest::newRow("touching") << QStringList({"0", "10", "10", "20"})
                                  << "Range Alteration: Min value in row 2 is in the range of min and max of row 1.";
        QTest::newRow("max inside") << QStringList({"0", "10", "-5", "5"})
                                    << "Range Alteration: max value in row 2 is in the range of min and max of row 1.";
        // The check looks at whether an end of row 2 lies within row 1. Neither -5 nor 15 does, so
        // a row that encloses another passes.
        QTest::newRow("enclosing") << QStringList({"0", "10", "-5", "15"}) << QString();
        // With both bounds included, the range holds the single value 3.
        QTest::newRow("min = max") << QStringList({"3", "3"}) << QString();
        QTest::newRow("reversed") << QStringList({"4", "3"}) << "Range Alteration: Min value must <= max value.";
        QTest::newRow("empty min") << QStringList({"", "3"}) << "Range Alteration: please fill the Min Value.";
    }
    void pageChecks()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, message);
        OvTransformScene scene;
        OvTaskGridDataValueAlterationParam param;
        OvSheetTaskBaseDialog dialog(&param, nullptr);
        auto* page = new OvPageGridDataRangeAlter(&dialog);
        dialog.AddPage(page, QStringLiteral("Grid Range Alteration"));
        page->SetDataObject(scene.surface->GetID());
        auto* table = page->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        // The list holds a minimum and a maximum for each row, so four texts make two rows.
        for (int r = 0; r < rows.size() / 2; ++r) {
            page->slotAddRow();
            setRow(table, r, rows[2 * r], rows[2 * r + 1], QStringLiteral("1"), r == 0, true);
        }
        OvLogRecorder warnings(OvEventsLog::eWarning);
        // An empty message stands for a page that is accepted, which must then give no warning
        // either.
        QCOMPARE(page->GetPageParameters(&param), message.isEmpty());
        QCOMPARE(warnings.texts, message.isEmpty() ? QStringList() : QStringList({message}));
        if (message.isEmpty()) {
            QCOMPARE(param.objectID, scene.surface->GetID());
            QCOMPARE(param.ranges.size(), size_t(rows.size() / 2));
            QVERIFY(param.ranges[0].minInclusive && param.ranges[0].maxInclusive);
            QCOMPARE(param.ranges[0].minValue, rows[0].toDouble());
            // A page set up by hand starts with clearing, while the one opened from the menu
            // starts with replacing.
            QCOMPARE(param.alterationType, int(OvTaskGridDataValueAlterationParam::AlterClear));
        }
    }

    void pageRefusesOtherObjects()
    {
        OvTransformScene scene;
        auto* folder = new OvFolderObject;
        // The page looks objects up by id, so the folder needs one before it is added.
        folder->SetID(OvObject::CreateUniqueID());
        GetViewsManager()->slotAddDataObj(folder);
        OvTaskGridDataValueAlterationParam param;
        OvSheetTaskBaseDialog dialog(&param, nullptr);
        auto* page = new OvPageGridDataRangeAlter(&dialog);
        OvLogRecorder warnings(OvEventsLog::eWarning);
        // The refusal comes as soon as the object is set: it leaves the id box empty, and the page
        // does not count as filled in.
        page->SetDataObject(folder->GetID());
        QCOMPARE(warnings.texts,
                 QStringList({"Invalid object! Object must be surface, texture surface, irregular surface or slice."}));
        QVERIFY(page->findChild<QLineEdit*>(QStringLiteral("TxtObjID"))->text().isEmpty());
        QVERIFY(!page->IsParameterOK());
    }

    void surfaceCalculator()
    {
        OvTransformScene scene;
        std::vector<double> cells(12, 2.0);
        // The one zero divisor, at node 5, where the source holds 50.
        cells[5] = 0.0;
        // It has the same rows and columns as the source but lies elsewhere, which the calculator
        // accepts.
        auto other = ovMakeSurface(4, 3, cells, 500, 500, 600, 550);
        other->SetName(QStringLiteral("B"));
        OvTreeViewItem* otherItem = GetViewsManager()->slotAddDataObj(other.get());
        OvSurface* b = other.release();
        // It also has 12 nodes, but as 3 by 4 instead of 4 by 3, so the refusal must come from the
        // row and column counts and not from the total.
        auto wrong = ovMakeSurface(3, 4, std::vector<double>(12, 1.0), 0, 0, 1, 1);
        OvTreeViewItem* wrongItem = GetViewsManager()->slotAddDataObj(wrong.release());

        // The dialog deletes itself after a successful calculation, so a guarded pointer is needed
        // to check it afterwards.
        QPointer<OvDlgCalSurfaceSelector> dialog =
            new OvDlgCalSurfaceSelector(scene.surface->GetID(), OvDlgCalSurfaceSelector::CalDivide, nullptr);
        auto* log = dialog->findChild<QPlainTextEdit*>(QStringLiteral("TxtEventsLog"));
        QVERIFY(!dialog->slotCalculate());
        QCOMPARE(log->toPlainText(), QStringLiteral("Select another surface from data tree."));
        scene.data.setCurrentItem(wrongItem);
        dialog->slotSelectSurface();
        QCOMPARE(log->toPlainText(), QStringLiteral("Two grids don't have same row count or same column count."));
        scene.data.setCurrentItem(otherItem);
        dialog->slotSelectSurface();
        // The name is made from the two surfaces' names with the operator between them.
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("TxtNewName"))->text(), QStringLiteral("Top/B"));
        // Values the disk refuses: the dialog stays, nothing is added, and the Events Log says which.
        dialog->setWindowTitle(QStringLiteral("Surface / Surface"));
        {
            OvLogRecorder critical;
            {
                // The limit holds only within this inner block, so the checks that follow and the
                // second calculation run without it.
                const FileSizeLimit limit(16);
                QVERIFY(!dialog->slotCalculate());
            }
            QCOMPARE(critical.texts.size(), 2);
            QCOMPARE(critical.texts[1], QStringLiteral("Surface / Surface: the values of [Top/B] could not be stored; "
                                                       "nothing was added."));
            QVERIFY(dialog);
        }
        QVERIFY(dialog->slotCalculate());
        // The divisor and the surface of the wrong shape were added first, so the quotient is the
        // third object behind the source. The position also shows that the failed attempt left
        // nothing in the tree.
        OvSurface* quotient = scene.result(2);
        QCOMPARE(quotient->GetName(), QStringLiteral("Top/B"));
        const auto values = ovValuesOf(*quotient);
        // Node 4 gives 40 / 2 = 20, and node 5, divided by zero, becomes blank.
        QCOMPARE(values[4], 20.0);
        QCOMPARE(values[5], quotient->GetInvalidValue());
        // The quotient lies where the first surface lies, not at the divisor's 500.
        QCOMPARE(quotient->GetSurfaceObjInfo()->xMin, 0.0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog);
        Q_UNUSED(b);
    }
};

OV_UI_TEST_MAIN(TestAlteration)
#include "tst_alteration.moc"
