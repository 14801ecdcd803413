#include "OvUiTestFixture.h"

#include "Ov3DPolyline.h"
#include "OvConfigProperties.h"
#include "OvContour.h"
#include "OvContourCurveData.h"
#include "OvContourLevel.h"
#include "OvDataObjectInfo.h"
#include "OvContourTestSupport.h"
#include "OvContourViewInfo.h"
#include "OvNumberFieldTesting.h"
#include "OvPageContourSetting.h"
#include "OvPageTracerParam.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvTaskTraceContourParam.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolTip>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr qint64 kWindowId = 10;
constexpr qint64 kBridgeId = 11;

std::unique_ptr<OvContour> oneLevelContour()
{
    auto contour = std::make_unique<OvContour>();
    contour->SetID(OvObject::CreateUniqueID());
    contour->SetName(QStringLiteral("Top_Contour"));
    contour->GetDataObjInfo()->limit.SetLimit(0, 0, 0, 10, 10, 100);
    OvContourCurveData curves;
    auto* level = new OvContourLevel;
    level->value = 50;
    auto* line = new Ov3DPolyline;
    line->emplace_back(0, 0, 50);
    line->emplace_back(1, 1, 50);
    level->polylines.push_back(line);
    curves.AddLevel(level);
    contour->SetContourCurves(curves);
    return contour;
}

// A one-level contour in the data tree and a 3D window; its view has one level setting.
struct ContourScene
{
    ~ContourScene()
    {
        dialog.reset();
        GetViewsManager()->ResetViews();
    }
    // Opens the properties dialog with locale as the default locale.
    bool open(const QString& locale)
    {
        data.AddItem(nullptr, QStringLiteral("contour"), contour->GetID(), 500);
        node = data.FindObjNode(contour->GetID());
        node->SetEmbedObject(contour.get());
        if (!GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId))
            return false;
        info = dynamic_cast<OvContourViewInfo*>(node->GetViewInfo(kWindowId, kBridgeId));
        if (!info)
            return false;
        info->m_levels.resize(1);
        dialog = ovPropertiesIn(locale, node, kWindowId, kBridgeId);
        page = dialog ? ovPageOf<OvPageContourSetting>(dialog.get()) : nullptr;
        return page != nullptr;
    }

    OvTestMainWindow main;
    OvTestTree data{1, true};
    std::unique_ptr<OvContour> contour = oneLevelContour();
    OvObjNode* node = nullptr;
    OvContourViewInfo* info = nullptr;
    std::unique_ptr<OvConfigProperties> dialog;
    OvPageContourSetting* page = nullptr;
};

// The trace dialog of a surface valued 100 to 900 over map coordinates, its level table
// proposing 21 levels from 100 to 900 in steps of 40, in a main window.
struct TraceScene
{
    TraceScene()
    {
        node.SetEmbedObject(surface.get());
        dialog = new OvSheetTaskBaseDialog(&param, &main);
        page = new OvPageTracerParam(dialog);
        dialog->AddPage(page, QStringLiteral("General"));
        page->SetSourceNode(&node);
        table = page->GetTable();
    }
    // Types text into the editor of the level cell of row, as a user would, and commits it.
    bool type(int row, const QString& text)
    {
        const QModelIndex cell = table->model()->index(row, 0);
        table->setCurrentIndex(cell);
        table->edit(cell);
        QPointer<QLineEdit> editor = table->viewport()->findChild<QLineEdit*>();
        if (!editor)
            return false;
        editor->clear();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        return QTest::qWaitFor([&editor] { return !editor || !editor->isVisible(); });
    }
    void clickOk()
    {
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String("OK"))
                QTest::mouseClick(button, Qt::LeftButton);
        }
    }

    std::unique_ptr<OvSurface> surface = ovContourTestSurface(
        41, 41, 500000, 4100000, 500400, 4100400, [](int i, int j) { return 100 + 10.0 * (i + j); });
    OvObjNode node;
    OvTaskTraceContourParam param;
    QMainWindow main;
    OvSheetTaskBaseDialog* dialog = nullptr;
    OvPageTracerParam* page = nullptr;
    QTableWidget* table = nullptr;
};

} // namespace

// The contour page's plane field accepts and reads one form in every locale.
class TestContourNumberFields : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_project = std::make_unique<OvUiTestProject>(); }
    void cleanupTestCase() { m_project.reset(); }

    void planeFieldInEveryLocale_data()
    {
        ovAddTypedNumberRows(QStringLiteral("4100000.5"));
    }
    void planeFieldInEveryLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        ContourScene scene;
        QVERIFY(scene.open(locale));
        scene.page->GetProjectionCheck()->setChecked(true);
        QCOMPARE(ovTypeInto(scene.page->GetPlaneValueEdit(), typed), QStringLiteral("4100000.5"));
        QVERIFY(scene.page->GetProperties(scene.node));
        QCOMPARE(scene.info->GetPlanePoint().z, 4100000.5);
    }

    // The page's spin boxes, the level widths in its table among them, read by the number
    // fields' rule in every locale, and applying gives the view the number read.
    void spinBoxesInEveryLocale_data() { ovAddSpinRows(); }
    void spinBoxesInEveryLocale()
    {
        const OvSpinRow row = ovSpinRow();
        ContourScene scene;
        QVERIFY(scene.open(row.locale));
        OvPageContourSetting* page = scene.page;
        page->GetMinRequireCheck()->setChecked(true);
        const int taken = ovCheckSpinBoxes(page, row, [&](QAbstractSpinBox* box, double read) {
            QVERIFY(scene.dialog->slotApply());
            if (box == page->GetMinRequireSpin())
                QCOMPARE(scene.info->m_nMinPointCount, quint64(read));
            else
                QCOMPARE(int(scene.info->m_levels.at(0).width), int(read));
        });
        QCOMPARE(taken, row.IntegersTaken(2));
    }

    // The trace dialog's level cells read by the number rule in every locale: "22,5" and
    // "22.5" are the level 22.5. A text the rule refuses is kept as typed and marked; OK
    // stops with the cell in view, current and its row named, and no level is taken for
    // it, 0 least of all. Mended, the cell gives its level, and the refusal leaves the status
    // bar, which says again what it said before.
    void levelCellsInEveryLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("level");
        QTest::addColumn<QString>("told");
        const double refused = std::numeric_limits<double>::quiet_NaN();
        for (const QString& locale : ovFieldLocales()) {
            auto row = [&locale](const char* typed, double level, const char* told) {
                QTest::addRow("%s '%s'", qPrintable(locale), typed) << locale << typed << level << told;
            };
            row("22,5", 22.5, "");
            row("22.5", 22.5, "");
            row("abc", refused, "\"abc\" cannot be read as a number: write it with a point before the decimals");
            row("2,000", refused, "\"2,000\" cannot be read as one number: its comma may group thousands. Write "
                                  "2000 or 2.0.");
            row("", refused, "No number is written");
        }
    }
    void levelCellsInEveryLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(double, level);
        QFETCH(QString, told);
        OvDefaultLocale scope(locale);
        TraceScene scene;
        QTableWidget* table = scene.table;
        QCOMPARE(table->rowCount(), 21);
        scene.main.show();
        scene.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(scene.dialog));
        const int row = 19;
        const QModelIndex cell = table->model()->index(row, 0);
        QVERIFY(scene.type(row, typed));
        table->scrollToTop();
        table->setCurrentCell(0, 0);
        scene.main.statusBar()->showMessage(QStringLiteral("Ready"));
        scene.clickOk();
        if (std::isnan(level)) {
            QVERIFY(scene.dialog->isVisible());
            QVERIFY(scene.param.m_levels.empty());
            QTableWidgetItem* item = table->item(row, 0);
            QCOMPARE(item->text(), typed);
            QVERIFY(item->background().style() != Qt::NoBrush);
            const QString message = QStringLiteral("Contour Levels, row 20: ") + told;
            QVERIFY2(item->toolTip().startsWith(message), qPrintable(item->toolTip()));
            QCOMPARE(scene.main.statusBar()->currentMessage(), item->toolTip());
            QCOMPARE(table->currentIndex(), cell);
            QVERIFY(table->viewport()->rect().contains(table->visualRect(cell)));
            QCOMPARE(QApplication::focusWidget(), table);
            QVERIFY(!scene.page->GetPageParameters(&scene.param));
            QVERIFY(scene.param.m_levels.empty());
            QVERIFY(scene.type(row, QStringLiteral("22,5")));
            QCOMPARE(item->background().style(), Qt::NoBrush);
            QVERIFY(item->toolTip().isEmpty());
            QCOMPARE(scene.main.statusBar()->currentMessage(), QStringLiteral("Ready"));
            QTRY_VERIFY(!QToolTip::isVisible() || !QToolTip::text().startsWith(message));
            scene.clickOk();
        }
        QCOMPARE(scene.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(table->item(row, 0)->text(), QStringLiteral("22.5"));
        const std::vector<double>& levels = scene.param.m_levels;
        QCOMPARE(levels.size(), size_t(21));
        QCOMPARE(levels.front(), 22.5);
        QCOMPARE(levels[1], 100.0);
        QVERIFY(std::find(levels.begin(), levels.end(), 860.0) == levels.end());
        // A text that reaches the cell by another way than its editor reads alike.
        table->item(row, 0)->setText(QStringLiteral("22,5"));
        scene.param.m_levels.clear();
        QVERIFY(scene.page->GetPageParameters(&scene.param));
        QCOMPARE(scene.param.m_levels.front(), 22.5);
    }

private:
    std::unique_ptr<OvUiTestProject> m_project;
};

OV_UI_TEST_MAIN(TestContourNumberFields)
#include "tst_contournumberfields.moc"
