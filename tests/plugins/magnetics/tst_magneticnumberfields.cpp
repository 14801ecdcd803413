/*
 * Enters numbers into the magnetics pages under different locales and checks that the text shown
 * and the value stored come out the same. Each test has a _data function whose rows come from
 * shared helpers and give the locale and the text to type. The test builds the page under that
 * locale, types, then gathers or applies and compares the stored value. Where a text is refused,
 * the tests check that the page or dialog does not accept it, and for table cells also where the
 * refusal is shown and how it goes away.
 */
#include "OvUiTestFixture.h"

#include "Ov3DMagneticSectionViewinfo.h"
#include "OvConfigProperties.h"
#include "OvElectricSectionPageLoadParam.h"
#include "OvElectricSectionTaskLoaderParam.h"
#include "OvMagneticProspectVolumeViewinfo.h"
#include "OvMagneticSection.h"
#include "OvMagneticsTestSupport.h"
#include "OvMenuAgencyMagnetics.h"
#include "OvPage3DMagSectionProperties.h"
#include "OvPageManeticsProperties.h"
#include "OvNumberFieldTesting.h"
#include "OvPageContinuationSetting.h"
#include "OvPageTaskMagneticDataLoad.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvTaskMagneticDataParam.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

// The magnetic load page's number fields accept and read one form in every locale.
namespace {

// The window is created under kWindowId, and view infos are looked up by both ids, so the same
// pair has to be used throughout a test.
constexpr qint64 kWindowId = 10;
constexpr qint64 kBridgeId = 11;

} // namespace

class TestMagneticNumberFields : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // A volume of 30 lines of 30 stations in 20 slices, and its first section.
    struct Volume
    {
        // Members are built from the top down and destroyed from the bottom up, so the project and
        // the main window outlast the tree and the objects below them.
        OvUiTestProject project;
        OvTestMainWindow main;
        OvTestTree data{1, true};
        std::unique_ptr<OvMagneticProspectVolume> volume =
            ovMakeVolume(30, 30, 20, [](int l, int s, int k) { return l + s + k; });
        // Made from the volume, and therefore declared after it so that it is destroyed first.
        std::unique_ptr<OvMagneticSection> section{OvMenuAgencyMagnetics::CreateSection(volume.get(), 1)};
    };

private slots:
    void invalidValueInEveryLocale_data()
    {
        ovAddTypedNumberRows(QStringLiteral("-9999.5"));
    }
    void invalidValueInEveryLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        OvTaskMagneticDataParam param;
        OvSheetTaskBaseDialog dialog(&param);
        OvPageTaskMagneticDataLoad* page = nullptr;
        {
            // The locale is the default only while the page is built. Typing and gathering come
            // after the scope has ended, so the result rests on what the page took over at
            // construction.
            OvDefaultLocale scope(locale);
            page = new OvPageTaskMagneticDataLoad(&dialog);
        }
        dialog.AddPage(page, QStringLiteral("General"));
        const QString file = m_dir.filePath(QStringLiteral("survey.txt"));
        ovMagWrite(file, "L,S,X,Y,A\n1,1,0,0,5\n");
        page->SetFileName(file);
        // The page gathers nothing without a value column, so one is added before the field is
        // tested.
        page->slotAddColumn();
        QCOMPARE(ovTypeInto(page->TxtInvalidValue, typed), QStringLiteral("-9999.5"));
        QVERIFY(page->GetPageParameters(&param));
        // -9999.5 has an exact float form, so storing it as a float loses nothing.
        QCOMPARE(param.m_fInvalidValue, -9999.5f);
    }

    // The volume's and the section's pages read their spin boxes by the number fields' rule
    // in every locale, and applying gives the view the number read.
    void propertiesSpinBoxesInEveryLocale_data() { ovAddSpinRows(); }
    void propertiesSpinBoxesInEveryLocale()
    {
        const OvSpinRow row = ovSpinRow();
        Volume scene;
        OvObject* const objects[] = {scene.volume.get(), scene.section.get()};
        for (OvObject* object : objects) {
            scene.data.AddItem(nullptr, QStringLiteral("object"), object->GetID(), 500);
            OvObjNode* node = scene.data.FindObjNode(object->GetID());
            node->SetEmbedObject(object);
            // The node holds its object and the window exists before the dialog is built, because
            // the dialog shows that object's view in that window.
            GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId);
            std::unique_ptr<OvConfigProperties> dialog = ovPropertiesIn(row.locale, node, kWindowId, kBridgeId);
            QVERIFY(dialog);
            // Maps a spin box to a function that reads the number stored for it. The boxes count
            // from 1 and the stored indexes from 0, hence the + 1: slice 3 on the page is index 2
            // in the view info.
            QHash<QAbstractSpinBox*, std::function<int()>> given;
            for (OvPagePropertiesBase* p : dialog->GetPages()) {
                if (auto* page = qobject_cast<OvPageManeticsProperties*>(p)) {
                    auto* info =
                        dynamic_cast<OvMagneticProspectVolumeViewinfo*>(node->GetViewInfo(kWindowId, kBridgeId));
                    given[page->spinSlice] = [info] { return info->m_nSliceIndex + 1; };
                    given[page->spinLine] = [info] { return info->m_nLineIndex + 1; };
                    given[page->spinStation] = [info] { return info->m_nStationIndex + 1; };
                }
                if (auto* page = qobject_cast<OvPage3DMagSectionProperties*>(p)) {
                    // The section's index is kept by the section itself, not by its view info, so
                    // it is read from there.
                    OvMagneticSection* section = scene.section.get();
                    given[page->spinSection] = [section] { return section->GetSectionIndex() + 1; };
                }
            }
            QVERIFY(!given.isEmpty());
            const int taken = ovCheckSpinBoxes(dialog.get(), row, [&](QAbstractSpinBox* box, double read) {
                QVERIFY(dialog->slotApply());
                // A spin box without an entry in the map fails here, so a new one on these pages
                // needs its reader added above.
                QVERIFY(given.contains(box));
                QCOMPARE(given.value(box)(), int(read));
            });
            // Compares how many boxes took the text with how many should have. Without it, a row
            // in which no box took its text would pass with nothing checked.
            QCOMPARE(taken, row.IntegersTaken(given.size()));
            // The dialog goes before the views it shows are reset, and the second object then
            // starts without views of the first.
            dialog.reset();
            GetViewsManager()->ResetViews();
        }
    }

    // The section's control points are table cells read by the number rule in every
    // locale; a refused one stops OK on its cell, its row named, and leaves the status bar
    // once mended.
    void controlPointCellsInEveryLocale_data() { ovAddTypedNumberRows(QStringLiteral("425600.5")); }
    void controlPointCellsInEveryLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        // Here the locale holds for the whole test, so building the page, typing and gathering all
        // happen under it.
        OvDefaultLocale scope(locale);
        // The window whose status bar tells of a refusal.
        QMainWindow main;
        main.statusBar()->showMessage(QStringLiteral("Ready"));
        OvElectricSectionTaskLoaderParam param;
        // The window is this dialog's parent but lives on the stack. Declared later, the dialog is
        // destroyed first, so the window does not try to delete it.
        OvSheetTaskBaseDialog dialog(&param, &main);
        auto* page = new OvElectricSectionPageLoadParam(&dialog);
        dialog.AddPage(page, QStringLiteral("General"));
        const QString file = m_dir.filePath(QStringLiteral("section.grd"));
        ovMagWrite(file, "DSAA\n443 235\n403500 425600\n4788700 4800400\n1706.85 2048.37\n1 2 3\n");
        page->SetFileName(file);
        QTableWidget* table = page->tableDataColumn;
        // Commits a text as the table does when a cell's editor closes: the delegate takes it from
        // the editor and writes it to the model. No editor has to be open on screen.
        const auto type = [table](int row, int column, const QString& text) {
            QLineEdit editor(text);
            const QModelIndex cell = table->model()->index(row, column);
            table->itemDelegate()->setModelData(&editor, table->model(), cell);
        };
        page->slotAddColumn();
        page->slotAddColumn();
        type(0, 0, QStringLiteral("403500"));
        type(0, 1, QStringLiteral("0"));
        type(1, 0, typed);
        type(1, 1, QStringLiteral("0"));
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("425600.5"));
        QVERIFY(page->GetPageParameters(&param));
        QCOMPARE(param.m_controlPoints.at(1).x, 425600.5);
        // A text that reaches the cell by another way than its editor reads alike.
        table->item(1, 0)->setText(typed);
        // Emptied so that the next comparison cannot pass on the points gathered before.
        param.m_controlPoints.clear();
        QVERIFY(page->GetPageParameters(&param));
        QCOMPARE(param.m_controlPoints.at(1).x, 425600.5);
        // A comma may group digits in one locale and mark decimals in another, so this could be
        // 2000 or 2. It is refused in every locale.
        type(1, 1, QStringLiteral("2,000"));
        QVERIFY(!page->IsParameterOK());
        // Returns the widget that holds the refused text and moves to it. The model's row 1 is
        // named row 2 in the tip, as the user counts.
        QCOMPARE(OvNumberField::FocusRefused(&dialog), table);
        QCOMPARE(table->currentIndex(), table->model()->index(1, 1));
        QVERIFY2(table->item(1, 1)->toolTip().startsWith(QStringLiteral("Y Coordinate, row 2: \"2,000\"")),
                 qPrintable(table->item(1, 1)->toolTip()));
        // Kept in a copy, since the tip's text is needed for comparison after the cell has been
        // mended.
        const QString told = table->item(1, 1)->toolTip();
        QCOMPARE(main.statusBar()->currentMessage(), told);
        type(1, 1, QStringLiteral("0"));
        QCOMPARE(main.statusBar()->currentMessage(), QStringLiteral("Ready"));
        // A tooltip may take a moment to hide, so this retries. One with another text does no
        // harm.
        QTRY_VERIFY(!QToolTip::isVisible() || QToolTip::text() != told);
        QCOMPARE(OvNumberField::FocusRefused(&dialog), nullptr);
    }

    // The load page and the continuation dialog read their spin boxes by the number fields'
    // rule in every locale; the page gives the rows read, and the dialog's OK stops on a
    // refused level.
    void spinBoxesInEveryLocale_data() { ovAddSpinRows(); }
    void spinBoxesInEveryLocale()
    {
        const OvSpinRow row = ovSpinRow();
        OvTaskMagneticDataParam param;
        OvSheetTaskBaseDialog dialog(&param);
        OvPageTaskMagneticDataLoad* page = nullptr;
        std::unique_ptr<OvPageContinuationSetting> continuation;
        {
            OvDefaultLocale scope(row.locale);
            page = new OvPageTaskMagneticDataLoad(&dialog);
            continuation = std::make_unique<OvPageContinuationSetting>();
        }
        dialog.AddPage(page, QStringLiteral("General"));
        const QString file = m_dir.filePath(QStringLiteral("survey.txt"));
        ovMagWrite(file, "L,S,X,Y,A\n1,1,0,0,5\n");
        page->SetFileName(file);
        page->slotAddColumn();
        const int taken = ovCheckSpinBoxes(page, row, [&](QAbstractSpinBox* box, double read) {
            QVERIFY(page->GetPageParameters(&param));
            // The name row is stored as shown, while the start row is stored from 0: 2 in the box
            // becomes 1. For the other boxes it is enough that the page still gathers.
            if (box == page->SpinColumnName)
                QCOMPARE(param.m_nColumnNameRow, qint64(read));
            else if (box == page->spStartRow)
                QCOMPARE(param.m_nDataStartRow, qint64(read) - 1);
        });
        QCOMPARE(taken, row.IntegersTaken(4));
        // The count is 0 for the continuation dialog in every row, so its level box is tested by
        // typing below.
        QCOMPARE(ovCheckSpinBoxes(continuation.get(), row), 0);
        continuation->spinLevel->clear();
        QTest::keyClicks(continuation->spinLevel, row.typed);
        QTest::mouseClick(continuation->BtnOK, Qt::LeftButton);
        // The box itself decides what to expect. The dialog was not run with exec, so its result
        // stays Rejected, the initial value, unless OK accepts it.
        const bool level = continuation->spinLevel->hasAcceptableInput();
        QCOMPARE(continuation->result(), int(level ? QDialog::Accepted : QDialog::Rejected));
    }
};

OV_UI_TEST_MAIN(TestMagneticNumberFields)
#include "tst_magneticnumberfields.moc"
