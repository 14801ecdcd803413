/*
 * Checks the property pages of magnetic volumes and sections, and the pages that load magnetic
 * surveys and electric sections. For properties, a Scene puts an object in a data tree, opens a
 * window and builds the dialog; RefreshPages then points the dialog at the window's view, and the
 * test changes controls and reads the view info or the section. For loading, a page is given a
 * small file and its boxes, its verdict and its gathered parameter are compared. Project, main
 * window and recorded message boxes are shared, so tests that compare boxes empty the list first.
 */
#include "OvUiTestFixture.h"
#include "OvNumberFieldTesting.h"

#include "Ov3DMagneticSectionViewinfo.h"
#include "OvConfigProperties.h"
#include "OvElectricSectionPageLoadParam.h"
#include "OvElectricSectionTaskLoaderParam.h"
#include "OvMagneticProspectVolumeViewinfo.h"
#include "OvMagneticSection.h"
#include "OvMagneticsTestSupport.h"
#include "OvMenuAgencyMagnetics.h"
#include "OvPage3DMagSectionProperties.h"
#include "OvPageColormap.h"
#include "OvPageGeneral.h"
#include "OvPageManeticsProperties.h"
#include "OvPageSecmagSectionProperties.h"
#include "OvPageTaskMagneticDataLoad.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvTaskMagneticDataParam.h"
#include "OvThreadMagneticDataReader.h"
#include "OvUiPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

namespace {

// Scene creates its window under kWindowId, and both ids are needed to refresh the pages and to
// find the view info, so they have to match throughout.
constexpr qint64 kWindowId = 10;
constexpr qint64 kBridgeId = 11;

// Gives the first page of the wanted type, or null if the dialog has none, so callers check the
// result before using it.
template <class Page>
Page* pageOf(OvConfigProperties* dialog)
{
    for (OvPagePropertiesBase* p : dialog->GetPages())
        if (auto* page = qobject_cast<Page*>(p))
            return page;
    return nullptr;
}

} // namespace

class TestMagneticPages : public QObject
{
    Q_OBJECT

    // An object in the data tree and a 3D window; the dialog shows the window's view.
    struct Scene
    {
        // The order matters: the id is stored first because node() searches by it, the object is
        // put in its node before the window is made, and the dialog comes last because it needs
        // the node. The object stays the caller's and has to outlive the Scene, so tests declare
        // it first.
        explicit Scene(OvObject* object)
        {
            id = object->GetID();
            data.AddItem(nullptr, QStringLiteral("object"), id, 500);
            node()->SetEmbedObject(object);
            GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId);
            dialog = new OvConfigProperties(node(), GetViewsManager()->GetPropertiesSheetMgr(), nullptr);
        }
        ~Scene()
        {
            // The dialog goes while the views and the tree it refers to still exist. Resetting the
            // views afterwards lets the next Scene use the same window id.
            delete dialog;
            GetViewsManager()->ResetViews();
        }
        OvObjNode* node() { return data.FindObjNode(id); }

        OvTestTree data{1, true};
        qint64 id = 0;
        // The dialog has no parent, so the destructor deletes it. Should it be destroyed earlier,
        // the pointer is null and the delete does nothing.
        QPointer<OvConfigProperties> dialog;
    };

private slots:
    void initTestCase()
    {
        m_project = std::make_unique<OvUiTestProject>();
        m_main = std::make_unique<OvTestMainWindow>();
        // Records the text without the title and answers Ok, so that no modal box blocks the run.
        OvUiPrompts::SetMessageBoxHook([this](OvUiPrompts::EBoxKind, QWidget*, const QString&, const QString& text,
                                              QMessageBox::StandardButtons) {
            m_boxes << text;
            return QMessageBox::Ok;
        });
    }

    void cleanupTestCase()
    {
        m_main.reset();
        m_project.reset();
    }

    void volumePage()
    {
        auto volume = ovMakeVolume(4, 21, 3, [](int l, int s, int k) { return l + s + k; });
        Scene scene(volume.get());
        // Has to come before the pages are looked up, as it points the dialog at the window and
        // view whose settings they show.
        QVERIFY(scene.dialog->RefreshPages(kWindowId, kBridgeId));
        auto* page = pageOf<OvPageManeticsProperties>(scene.dialog);
        QVERIFY(page);
        QVERIFY(pageOf<OvPageColormap>(scene.dialog));
        QCOMPARE(page->spinStation->maximum(), 21);
        // The slider's page step follows the count: 3 for these 21 stations, and 2 for the 12
        // sections in sectionPages.
        QCOMPARE(page->horStation->pageStep(), 3);
        // The increments are the distances the views use: extent over the intervals.
        QCOMPARE(page->TxtCols->text(), QStringLiteral("21"));
        // 21 stations leave 20 intervals, and the extent is divided by those 20. Dividing by the
        // 21 stations would show less than 10.
        QCOMPARE(page->TxtDx->text(), QStringLiteral("10"));
        QCOMPARE(page->TxtDy->text(), QStringLiteral("100"));
        auto* info = dynamic_cast<OvMagneticProspectVolumeViewinfo*>(scene.node()->GetViewInfo(kWindowId, kBridgeId));
        QVERIFY(info);
        // Applied as shown, the pages leave the project as it was; a change applies at once and marks it.
        QVERIFY(!ovMarksModified([&] { QVERIFY(scene.dialog->slotApply()); }));
        // The value passes from the slider to the spin box and on to the view info without a call
        // to slotApply. The controls count from 1 and the stored index from 0, so 3 becomes 2.
        QVERIFY(ovMarksModified([&] { page->horSlice->setValue(3); }));
        QCOMPARE(page->spinSlice->value(), 3);
        QCOMPARE(info->m_nSliceIndex, 2);
        page->chkLine->setChecked(false);
        QVERIFY(!page->spinLine->isEnabled());
        QVERIFY(!page->horLine->isEnabled());
        QVERIFY(!info->m_bLineDisplay);
        // Hiding the line keeps its place: index 2, the third of the four lines, is still stored
        // while the line is not drawn.
        QCOMPARE(info->m_nLineIndex, 2);
    }

    // Each setting the Magnetic page stores, changed alone, is applied at once and marks the
    // project modified; applied again, it changes nothing more. A slider changes its row's
    // spin box, which is stored.
    void volumePageStoresEachSetting_data()
    {
        // The number is a position in the controls array of the test below, so the names here and
        // the widgets there have to keep the same order.
        QTest::addColumn<int>("control");
        int control = 0;
        for (const char* name : {"slice shown", "line shown", "station shown", "slice", "line", "station",
                                 "slice slider", "line slider", "station slider"})
            QTest::newRow(name) << control++;
    }
    void volumePageStoresEachSetting()
    {
        QFETCH(int, control);
        auto volume = ovMakeVolume(4, 21, 3, [](int l, int s, int k) { return l + s + k; });
        Scene scene(volume.get());
        QVERIFY(scene.dialog->RefreshPages(kWindowId, kBridgeId));
        auto* page = pageOf<OvPageManeticsProperties>(scene.dialog);
        QVERIFY(page);
        // In the order of the row names: three check boxes, three spin boxes, three sliders, each
        // as slice, line, station.
        QWidget* const controls[] = {page->chkSlice,  page->chkLine,  page->chkStation,
                                     page->spinSlice, page->spinLine, page->spinStation,
                                     page->horSlice,  page->horLine,  page->horStation};
        // Applying the untouched pages first shows that they start out equal to what is stored.
        // Otherwise the mark seen after the change might come from an older difference.
        QVERIFY(!ovMarksModified([&] { QVERIFY(scene.dialog->slotApply()); }));
        // The inner check makes sure that the control really changed, the outer one that the
        // change reached the project with no apply from the test.
        QVERIFY(ovMarksModified([&] { QVERIFY(ovChangeAlone(controls[control])); }));
        QVERIFY(!ovMarksModified([&] { QVERIFY(scene.dialog->slotApply()); }));
    }

    void sectionPages_data()
    {
        QTest::addColumn<bool>("sectionWindow");
        QTest::newRow("3D") << false;
        QTest::newRow("section window") << true;
    }

    void sectionPages()
    {
        QFETCH(bool, sectionWindow);
        auto volume = ovMakeVolume(12, 5, 2, [](int l, int s, int k) { return l + s + k; });
        // With orientation 1 there is a section for each of the 12 lines, and a section is as many
        // columns wide as a line has stations, here 5.
        std::unique_ptr<OvMagneticSection> section(OvMenuAgencyMagnetics::CreateSection(volume.get(), 1));
        Scene scene(section.get());
        OvPageMagSectionPropertiesBase* page = nullptr;
        if (sectionWindow) {
            page = new OvPageSecmagSectionProperties;
        } else {
            QVERIFY(scene.dialog->RefreshPages(kWindowId, kBridgeId));
            page = pageOf<OvPage3DMagSectionProperties>(scene.dialog);
        }
        QVERIFY(page);
        // The page made by hand is owned here. The 3D page belongs to the dialog, so the pointer
        // stays null for it and the page is not deleted twice. Declared after the Scene, the owned
        // page goes before the dialog it was given.
        std::unique_ptr<OvPageMagSectionPropertiesBase> owned(sectionWindow ? page : nullptr);
        if (sectionWindow) {
            // Without a section view there is no view info of its kind: nothing changes.
            page->SetConfigPage(scene.dialog);
            page->RefreshPages();
            QCOMPARE(page->TxtCols->text(), QString());
            return;
        }
        QCOMPARE(page->spinSection->maximum(), 12);
        QCOMPARE(page->horSection->pageStep(), 2);
        // The section starts in the middle: index 6 of 12, shown as 7.
        QCOMPARE(page->spinSection->value(), 7);
        QCOMPARE(page->TxtCols->text(), QStringLiteral("5"));
        // The amplitude buttons work for waves, and the section starts out drawn as a plane.
        QVERIFY(!page->BtnIncrease->isEnabled());
        // Applied as shown, the pages leave the project as it was.
        QVERIFY(!ovMarksModified([&] { QVERIFY(scene.dialog->slotApply()); }));
        page->radWave->setChecked(true);
        QVERIFY(page->BtnIncrease->isEnabled());
        page->BtnIncrease->click();
        page->BtnIncrease->click();
        // Each click multiplies the scale by 1.25: 1, then 1.25, then 1.5625. These values are
        // exact in binary, so no rounding enters the comparison.
        QCOMPARE(page->GetAmplitudeScale(), 1.5625);
        auto* info = dynamic_cast<Ov3DMagneticSectionViewinfo*>(scene.node()->GetViewInfo(kWindowId, kBridgeId));
        QCOMPARE(info->m_dAmplitudeScale, 1.5625);
        QVERIFY(info->m_bWaveDisplay);
        QVERIFY(ovMarksModified([&] { page->spinSection->setValue(5); }));
        // The section keeps the index itself, counted from 0, so 5 on the page is 4 here.
        QCOMPARE(section->GetSectionIndex(), 4);
    }

    // Each setting the Section page stores, changed alone, is applied at once and marks the
    // project modified; applied again, it changes nothing more. The amplitude scale is
    // changed on a section drawn as waves.
    void sectionPageStoresEachSetting_data()
    {
        QTest::addColumn<int>("control");
        // The state the section starts in. Choosing the plane is a change only from waves, and the
        // amplitude buttons are enabled only for waves, so those three rows start with waves.
        QTest::addColumn<bool>("wave");
        QTest::newRow("section") << 0 << false;
        QTest::newRow("section slider") << 1 << false;
        QTest::newRow("wave") << 2 << false;
        QTest::newRow("plane") << 3 << true;
        QTest::newRow("larger amplitude") << 4 << true;
        QTest::newRow("smaller amplitude") << 5 << true;
    }
    void sectionPageStoresEachSetting()
    {
        QFETCH(int, control);
        QFETCH(bool, wave);
        auto volume = ovMakeVolume(12, 5, 2, [](int l, int s, int k) { return l + s + k; });
        std::unique_ptr<OvMagneticSection> section(OvMenuAgencyMagnetics::CreateSection(volume.get(), 1));
        Scene scene(section.get());
        QVERIFY(scene.dialog->RefreshPages(kWindowId, kBridgeId));
        auto* page = pageOf<OvPage3DMagSectionProperties>(scene.dialog);
        QVERIFY(page);
        auto* info = dynamic_cast<Ov3DMagneticSectionViewinfo*>(scene.node()->GetViewInfo(kWindowId, kBridgeId));
        QVERIFY(info);
        // Set directly in the view info and then shown by a refresh. Setting it through the radio
        // button would already be a change applied to the project, ahead of the one under test.
        info->m_bWaveDisplay = wave;
        page->RefreshPages();
        // The positions match the control numbers in the data rows, from 0 for the spin box to 5
        // for the smaller amplitude.
        QWidget* const controls[] = {page->spinSection, page->horSection,  page->radWave,
                                     page->radPlane,    page->BtnIncrease, page->BtnDecrease};
        QVERIFY(!ovMarksModified([&] { QVERIFY(scene.dialog->slotApply()); }));
        QVERIFY(ovMarksModified([&] { QVERIFY(ovChangeAlone(controls[control])); }));
        QVERIFY(!ovMarksModified([&] { QVERIFY(scene.dialog->slotApply()); }));
    }

    // A survey of lines of 5, 7 and 3 stations, 10 m apart: every page counts the longest
    // line's seven stations and shows the file's spacing, and the General page's width
    // agrees with the Magnetic page's.
    void unevenSurveyPagesAgree()
    {
        const QString file = write(QString::fromLatin1(ovSurveyTable({5, 7, 3})));
        // The volume comes from the reader and not from ovMakeVolume, so the extents checked below
        // are those worked out from the file's coordinates.
        auto volume = OvThreadMagneticDataReader::ReadVolume(ovSurveyParam(file));
        QVERIFY(volume);
        {
            // The block ends this Scene, with its dialog and views, before the sections below open
            // Scenes under the same window id.
            Scene scene(volume.get());
            QVERIFY(scene.dialog->RefreshPages(kWindowId, kBridgeId));
            auto* page = pageOf<OvPageManeticsProperties>(scene.dialog);
            OvPageGeneral* general = pageOf<OvPageGeneral>(scene.dialog);
            QVERIFY(page && general);
            auto* generalWidth = general->findChild<QLineEdit*>(QStringLiteral("TxtWidth"));
            QVERIFY(generalWidth);
            QCOMPARE(page->TxtCols->text(), QStringLiteral("7"));
            // Seven stations leave six intervals of 10 m, so the width is 60. A count taken from
            // the first line, with five stations, would give 40.
            QCOMPARE(page->TxtWidth->text(), QStringLiteral("60"));
            QCOMPARE(page->TxtDx->text(), QStringLiteral("10"));
            QCOMPARE(generalWidth->text(), page->TxtWidth->text());
            QCOMPARE(page->spinStation->maximum(), 7);
            QCOMPARE(page->horStation->maximum(), 7);
        }
        // What the section page should show for one orientation. The last field is the highest
        // section number the spin box offers.
        struct Case
        {
            int orientation;
            QString cols, width, dx, dy;
            int sections;
        };
        // Orientation 1 follows a line: 7 stations wide, one section per line. Orientation 2
        // crosses the lines: 3 columns, two intervals of 100 making 200, one section per station.
        // Orientation 3 is a slice, stations by lines, one section for each of the two slices. In
        // the first two, dy is the value range over the single interval between two slices: 48106
        // - 48000 = 106.
        const Case cases[] = {
            // Two slices over the value range 48000 to 48106.
            {1, QStringLiteral("7"), QStringLiteral("60"), QStringLiteral("10"), QStringLiteral("106"), 3},
            {2, QStringLiteral("3"), QStringLiteral("200"), QStringLiteral("100"), QStringLiteral("106"), 7},
            {3, QStringLiteral("7"), QStringLiteral("60"), QStringLiteral("10"), QStringLiteral("100"), 2},
        };
        for (const Case& c : cases) {
            std::unique_ptr<OvMagneticSection> section(
                OvMenuAgencyMagnetics::CreateSection(volume.get(), c.orientation));
            // Declared after its section, so at the end of the pass the dialog and views go before
            // the section they show.
            Scene scene(section.get());
            QVERIFY(scene.dialog->RefreshPages(kWindowId, kBridgeId));
            auto* page = pageOf<OvPage3DMagSectionProperties>(scene.dialog);
            QVERIFY(page);
            QCOMPARE(page->TxtCols->text(), c.cols);
            QCOMPARE(page->TxtWidth->text(), c.width);
            QCOMPARE(page->TxtDx->text(), c.dx);
            QCOMPARE(page->TxtDy->text(), c.dy);
            QCOMPARE(page->spinSection->maximum(), c.sections);
        }
    }

    void loadPage()
    {
        OvTaskMagneticDataParam param;
        OvSheetTaskBaseDialog dialog(&param);
        auto* page = new OvPageTaskMagneticDataLoad(&dialog);
        dialog.AddPage(page, QStringLiteral("General"));
        // The box for another delimiter follows its check box, disabled until that is checked.
        QVERIFY(!page->TxtOtherDelim->isEnabled());
        page->ChkDelimOther->setChecked(true);
        QVERIFY(page->TxtOtherDelim->isEnabled());
        page->ChkDelimOther->setChecked(false);

        page->SetFileName(write(QStringLiteral("L,S,X,Y,A,B,C,D\n1,1,0,0,5,6,7,8\n")));
        // The header line counts as a row of the preview, so one line of data gives two rows.
        QCOMPARE(page->tableWidget->rowCount(), 2);
        QCOMPARE(page->GetColumnCount(), 8);
        // Index 1 stands for the file's first column, so the default choices are 1 to 4 for line,
        // station, X and Y. The line column is gathered below as 0.
        QCOMPARE(page->CboLine->currentIndex(), 1);
        QCOMPARE(page->CboYColumn->currentIndex(), 4);
        // Each call takes the next column after the four coordinates, so four calls give the
        // columns 4 to 7, counted from 0.
        page->slotAddColumn();
        page->slotAddColumn();
        page->slotAddColumn();
        page->slotAddColumn();
        QCOMPARE(page->tableDataColumn->item(1, 0)->text(), QStringLiteral("Col2"));
        // The second value row holds column 5 counted from 0, which the chooser names from 1 as
        // Column 6.
        QCOMPARE(qobject_cast<QComboBox*>(page->tableDataColumn->cellWidget(1, 1))->currentText(),
                 QStringLiteral("Column 6"));
        page->spStartRow->setValue(2);
        QVERIFY(page->GetPageParameters(&param));
        QCOMPARE(param.m_valueColumns, (std::vector<int>{4, 5, 6, 7}));
        // The page counts rows from 1 and the parameter from 0, so a start at row 2, just past the
        // header, is stored as 1.
        QCOMPARE(param.m_nDataStartRow, qint64(1));
        QCOMPARE(param.m_nLineColumn, 0);

        // A second file's preview replaces the first; value rows past its columns go.
        page->SetFileName(write(QStringLiteral("1,1,0,0,5,6\n2,1,0,0,5,6\n3,1,0,0,5,6\n")));
        QCOMPARE(page->tableWidget->rowCount(), 3);
        // The new file has six columns: the value rows for columns 4 and 5 still fit, those for 6
        // and 7 do not, which leaves two of four.
        QCOMPARE(page->tableDataColumn->rowCount(), 2);
        QCOMPARE(page->CboLine->currentIndex(), 1);

        page->slotClearColumn();
        // This refusal is reported through the event log, not in a message box, so a recorder for
        // warnings is set up just before the page is asked.
        OvMagLogRecorder warnings(OvEventsLog::eWarning);
        QVERIFY(!page->IsParameterOK());
        QCOMPARE(warnings.texts, QStringList{QStringLiteral("Invalid parameter, No data columns had been set.")});
        page->TxtObjName->clear();
        page->slotAddColumn();
        QVERIFY(page->GetPageParameters(&param));
        // A cleared name does not stop the page. The parameter gets the default name instead.
        QCOMPARE(param.GetName(), QStringLiteral("Magnetic Data"));
        // The line chooser is at index 1 as well, and one column cannot serve as both line and
        // station, so the page refuses.
        page->CboStation->setCurrentIndex(1);
        QVERIFY(!page->IsParameterOK());
    }

    void electricPage()
    {
        OvElectricSectionTaskLoaderParam param;
        OvSheetTaskBaseDialog dialog(&param);
        auto* page = new OvElectricSectionPageLoadParam(&dialog);
        dialog.AddPage(page, QStringLiteral("General"));
        // No geometry is shown before a file's header is read.
        QCOMPARE(page->TxtCellX->text() + page->TxtMinX->text() + page->TxtMaxZ->text(), QString());
        page->SetFileName(write(QStringLiteral("DSAA\n443 235\n403500 425600\n4788700 4800400\n"
                                               "1706.8571390 2048.3785178\n1 2 3\n")));
        QCOMPARE(page->TxtCellX->text(), QStringLiteral("443"));
        QCOMPARE(page->TxtMaxY->text(), QStringLiteral("4800400"));
        // The header's numbers are shown as the file writes them, with the closing zero kept.
        // Passing them through a double would drop it.
        QCOMPARE(page->TxtMinZ->text(), QStringLiteral("1706.8571390"));
        // The increment is the span over the intervals between nodes: (425600 - 403500) / 442 = 50
        // along X and (4800400 - 4788700) / 234 = 50 along Y.
        QCOMPARE(page->TxtIncreaseX->text(), QStringLiteral("50"));
        QCOMPARE(page->TxtIncreaseY->text(), QStringLiteral("50"));
        QVERIFY(page->TxtDataPreview->toPlainText().startsWith(QStringLiteral("DSAA\n443 235")));

        // Untouched rows are no points; two distinct numeric points make a trace.
        page->slotAddColumn();
        page->slotAddColumn();
        QCOMPARE(page->tableDataColumn->item(0, 0)->text(), QString());
        QVERIFY(!page->IsParameterOK());
        page->tableDataColumn->item(0, 0)->setText(QStringLiteral("403500"));
        page->tableDataColumn->item(0, 1)->setText(QStringLiteral("0"));
        page->tableDataColumn->item(1, 0)->setText(QStringLiteral("403500"));
        page->tableDataColumn->item(1, 1)->setText(QStringLiteral("0"));
        // Both rows now hold the same point, so the trace would have no length. Moving one of them
        // along X is enough to make it valid.
        QVERIFY(!page->IsParameterOK());
        page->tableDataColumn->item(1, 0)->setText(QStringLiteral("425600"));
        QVERIFY(page->IsParameterOK());
        page->TxtObjName->clear();
        QVERIFY(page->GetPageParameters(&param));
        // As on the magnetic page, a cleared name is replaced by a default.
        QCOMPARE(param.GetName(), QStringLiteral("Section"));
        QCOMPARE(param.m_nCols, 443u);
        QCOMPARE(param.m_controlPoints.size(), size_t(2));
        QCOMPARE(param.m_controlPoints[1].x, 425600.0);

        // Emptied so that the comparison sees just the box caused by the next file.
        m_boxes.clear();
        page->SetFileName(write(QStringLiteral("not a grid\n1 2\n3 4\n5 6\n7 8\n")));
        QCOMPARE(m_boxes, QStringList{QStringLiteral("Not DSAA File!")});
        // Nothing of the earlier file's geometry stays beside this file's name.
        QCOMPARE(page->TxtCellX->text() + page->TxtMaxY->text() + page->TxtIncreaseX->text(), QString());
        QVERIFY(!page->IsParameterOK());

        // A length that is no number is a damaged header, not a section at 0.
        m_boxes.clear();
        const QString noNumber = write(QStringLiteral("DSAA\n4 3\nnan 501489.9\n4100000.3 4100020.1\n1 12\n"
                                                      "1 2 3 4 5 6 7 8 9 10 11 12\n"));
        page->SetFileName(noNumber);
        QCOMPARE(m_boxes, QStringList{QStringLiteral("The header of the DSAA file [%1] is damaged!").arg(noNumber)});
        QCOMPARE(page->TxtCellX->text() + page->TxtMinX->text() + page->TxtIncreaseX->text(), QString());
        QVERIFY(!page->IsParameterOK());
        // The same numbers put into the boxes by hand are refused too, so the page judges the
        // boxes themselves and not just whether the header was read.
        page->TxtCellX->setText(QStringLiteral("4"));
        page->TxtCellY->setText(QStringLiteral("3"));
        page->TxtMinX->setText(QStringLiteral("nan"));
        page->TxtMaxX->setText(QStringLiteral("501489.9"));
        page->TxtMinY->setText(QStringLiteral("4100000.3"));
        page->TxtMaxY->setText(QStringLiteral("4100020.1"));
        QVERIFY(!page->IsParameterOK());
    }

    // The increments of a header as the surface load pages show them: in double precision,
    // without the subtraction's noise, and the span along an axis of one node; in any locale.
    void electricPageShowsTheIncrements_data()
    {
        QTest::addColumn<QString>("extents");
        QTest::addColumn<QString>("incrementX");
        QTest::addColumn<QString>("incrementY");
        // Along X, 1489.8 over 3 intervals is 496.6; along Y, 19.8 over 2 is 9.9. A plain
        // subtraction of such large coordinates leaves stray digits at the end, which must not
        // show.
        QTest::newRow("map coordinates") << "4 3\n500000.1 501489.9\n4100000.3 4100020.1" << "496.6" << "9.9";
        QTest::newRow("degrees") << "3 2\n45.3 45.4\n30.05 30.1" << "0.05" << "0.05";
        // One node has no interval to divide by, so the whole span of 0.9 is shown. The last two
        // rows test the same rule along X and Y.
        QTest::newRow("one node") << "1 3\n500000.1 500001\n4100000.3 4100020.1" << "0.9" << "9.9";
        QTest::newRow("one column of five") << "1 5\n0 30\n0 20" << "30" << "5";
        QTest::newRow("one row in degrees") << "3 1\n45.3 45.4\n30.05 30.1" << "0.05" << "0.05";
    }

    void electricPageShowsTheIncrements()
    {
        QFETCH(QString, extents);
        QFETCH(QString, incrementX);
        QFETCH(QString, incrementY);
        // The node counts and extents go in place of %1. Twelve values follow, enough for the
        // largest grid here, 4 by 3.
        const QString file = write(QStringLiteral("DSAA\n%1\n1 1\n1 1 1 1 1 1 1 1 1 1 1 1\n").arg(extents));
        // German writes a decimal comma, yet the same expected texts with a dot have to appear
        // under both locales.
        for (const char* locale : {"en_US", "de_DE"}) {
            const OvDefaultLocale inLocale(QString::fromLatin1(locale));
            OvElectricSectionTaskLoaderParam param;
            OvSheetTaskBaseDialog dialog(&param);
            auto* page = new OvElectricSectionPageLoadParam(&dialog);
            page->SetFileName(file);
            QCOMPARE(page->TxtIncreaseX->text(), incrementX);
            QCOMPARE(page->TxtIncreaseY->text(), incrementY);
        }
    }

    // The page holds a section only when its length and depth boxes read as numbers whose spans
    // are finite: a box that does not read would be taken as 0, past a minimum of 0 or below.
    void electricPageNeedsPlaceableBoxes_data()
    {
        QTest::addColumn<QString>("minimumX");
        QTest::addColumn<QString>("maximumX");
        QTest::addColumn<QString>("minimumY");
        QTest::addColumn<QString>("maximumY");
        QTest::addColumn<bool>("accepted");
        // The same extents as in the file's header. This row shows that putting text into the
        // boxes does no harm by itself, so the other rows fail because of what they change.
        QTest::newRow("readable") << "-20" << "30" << "-5" << "20" << true;
        QTest::newRow("length minimum abc") << "abc" << "30" << "-5" << "20" << false;
        QTest::newRow("length maximum abc") << "-20" << "abc" << "-5" << "20" << false;
        QTest::newRow("depth minimum abc") << "-20" << "30" << "abc" << "20" << false;
        QTest::newRow("depth maximum abc") << "-20" << "30" << "-5" << "abc" << false;
        // Both ends are finite, but their distance of 2e308 is beyond the largest double, about
        // 1.8e308, and becomes infinite. Checking the two boxes separately would let it through.
        QTest::newRow("length past the doubles") << "-1e308" << "1e308" << "-5" << "20" << false;
        QTest::newRow("depth past the doubles") << "-20" << "30" << "-1e308" << "1e308" << false;
    }

    void electricPageNeedsPlaceableBoxes()
    {
        QFETCH(QString, minimumX);
        QFETCH(QString, maximumX);
        QFETCH(QString, minimumY);
        QFETCH(QString, maximumY);
        QFETCH(bool, accepted);
        OvElectricSectionTaskLoaderParam param;
        OvSheetTaskBaseDialog dialog(&param);
        auto* page = new OvElectricSectionPageLoadParam(&dialog);
        page->SetFileName(write(QStringLiteral("DSAA\n2 2\n-20 30\n-5 20\n1 4\n1 2 3 4\n")));
        page->slotAddColumn();
        page->slotAddColumn();
        for (int row = 0; row < 2; ++row) {
            // Two distinct points, 500000 and 500050 at the same Y, so the trace is valid and the
            // verdict depends on the boxes alone.
            page->tableDataColumn->item(row, 0)->setText(QString::number(500000 + row * 50));
            page->tableDataColumn->item(row, 1)->setText(QStringLiteral("4100000"));
        }
        // Accepted before the boxes are replaced, so a refusal further down can come only from the
        // new texts.
        QVERIFY(page->IsParameterOK());
        page->TxtMinX->setText(minimumX);
        page->TxtMaxX->setText(maximumX);
        page->TxtMinY->setText(minimumY);
        page->TxtMaxY->setText(maximumY);
        QCOMPARE(page->IsParameterOK(), accepted);
        // Gathering has to give the same verdict as the check, so a caller that skips
        // IsParameterOK is still told of a refusal.
        QCOMPARE(page->GetPageParameters(&param), accepted);
    }

private:
    // Numbers its files, so a test can load a second one without replacing the first. The path is
    // returned because one of the messages quotes it.
    QString write(const QString& text)
    {
        const QString path = m_project->folder() + QStringLiteral("/page%1.txt").arg(++m_nFiles);
        ovMagWrite(path, text.toUtf8());
        return path;
    }

    std::unique_ptr<OvUiTestProject> m_project;
    std::unique_ptr<OvTestMainWindow> m_main;
    QStringList m_boxes;
    int m_nFiles = 0;
};

OV_UI_TEST_MAIN(TestMagneticPages)
#include "tst_magneticpages.moc"
