/*
 * Opens the properties dialog for a surface in a 3D window and compares what its pages show and
 * store with the view info of that window. A test builds the project, the tree and the window,
 * fills the pages with RefreshPages for the window and bridge ids, changes controls found by
 * object name, and applies them through slotApply or GetProperties. Checks then read the view info
 * directly, or ask ovMarksModified whether applying touched the project. Several tests run their
 * rows under different locales, because numbers pass through text fields on their way in and out.
 */
#include "OvUiTestFixture.h"

#include "OvNumberFieldTesting.h"

#include "OvConfigProperties.h"
#include "OvIrreSurface.h"
#include "OvIrreSurface3DViewinfo.h"
#include "OvIrreSurfaceData.h"
#include "OvIrreSurfaceInfo.h"
#include "OvIrreSurfaceLine.h"
#include "OvPagePropertiesIrreSurface.h"
#include "OvLinePatternBox.h"
#include "OvPageColormap.h"
#include "OvPageGeneral.h"
#include "OvPagePropertiesSurface.h"
#include "OvSurface3DViewinfo.h"
#include "OvSurfaceTestSupport.h"
#include "OvUiPrompts.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

namespace {

// Only the window id is given to SlotCreateWindow. The bridge id is used just to look the view up
// again, so both numbers must go together in RefreshPages and GetViewInfo.
constexpr qint64 kWindowId = 10;
constexpr qint64 kBridgeId = 11;

// Searches all descendants by object name and type, and gives null when either does not match.
// Most callers use the result at once, so renaming a control in a page means changing the name
// here too; irregularPage relies on the null to show that a field is absent.
template <typename T>
T* child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

} // namespace

// Each test builds its own project, tree, window and dialog, so the order of the tests does not
// matter. Only the message box hook is shared by them.
class TestSurfacePages : public QObject
{
    Q_OBJECT

    // A 4 x 3 surface in the data tree and a 3D window; the dialog shows the window's view.
    struct Scene
    {
        // The default extent is 150 wide and 100 high. Four columns leave three gaps, so the
        // spacing in x is 150 / 3 = 50.
        explicit Scene(double x0 = 403500, double y0 = 4788700, double x1 = 403650, double y1 = 4788800)
            : surface(ovMakeSurface(4, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, x0, y0, x1, y1))
        {
            // The tree item carries the surface's id, which is how node() finds it afterwards. The
            // item must therefore exist before the surface can be embedded, and the node must hold
            // the surface before the dialog is built on it.
            item = data.AddItem(nullptr, QStringLiteral("grid"), surface->GetID(), 500);
            node()->SetEmbedObject(surface.get());
            GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId);
            dialog = new OvConfigProperties(node(), GetViewsManager()->GetPropertiesSheetMgr(), nullptr);
        }
        // The body runs before the members are destroyed, so the dialog goes and the views are
        // reset while the tree and the surface still exist. Swapping this for plain member
        // destruction would leave the dialog alive longer than the surface it shows.
        ~Scene()
        {
            delete dialog;
            GetViewsManager()->ResetViews();
        }
        OvObjNode* node() { return data.FindObjNode(surface->GetID()); }
        // Null when the view has no view info or has one of another class. The object belongs to
        // the node, so callers only read and write its fields.
        OvSurface3DViewinfo* viewInfo()
        {
            return dynamic_cast<OvSurface3DViewinfo*>(node()->GetViewInfo(kWindowId, kBridgeId));
        }
        // Takes the first page of the surface class, or null when the dialog has none, so it does
        // not depend on the position of the page in the list.
        OvPagePropertiesSurface* page()
        {
            for (OvPagePropertiesBase* p : dialog->GetPages()) {
                if (auto* surfacePage = qobject_cast<OvPagePropertiesSurface*>(p))
                    return surfacePage;
            }
            return nullptr;
        }

        // Members are built in this order, so the project, the main window and the tree are there
        // before the surface is made and the constructor body uses them.
        OvUiTestProject project{99};
        OvTestMainWindow main;
        OvTestTree data{1, true};
        std::unique_ptr<OvSurface> surface;
        OvTreeViewItem* item = nullptr;
        // Does not own the dialog. It turns null if the dialog is deleted elsewhere, and the
        // delete in the destructor then does nothing.
        QPointer<OvConfigProperties> dialog;
    };

private slots:
    void initTestCase()
    {
        // Answers every message box with Ok, so that a prompt raised while applying cannot stop
        // the run waiting for a click. Qt Test calls initTestCase once before the first test, so
        // the hook holds for all of them.
        OvUiPrompts::SetMessageBoxHook(
            [](OvUiPrompts::EBoxKind, QWidget*, const QString&, const QString&, QMessageBox::StandardButtons) {
                return QMessageBox::Ok;
            });
    }

    void pagesOfTheView()
    {
        Scene scene;
        QVERIFY(scene.dialog->RefreshPages(kWindowId, kBridgeId));
        const QList<OvPagePropertiesBase*> pages = scene.dialog->GetPages();
        QCOMPARE(pages.size(), 3);
        QVERIFY(qobject_cast<OvPagePropertiesSurface*>(pages[1]));
        QVERIFY(qobject_cast<OvPageColormap*>(pages[2]));
        // The expected texts come from the default scene: 403650 - 403500 = 150 over three gaps
        // gives 50, 4788800 - 4788700 gives 100, and the values 1 to 12 have their middle at (1 +
        // 12) / 2 = 6.5.
        OvPagePropertiesSurface* page = scene.page();
        QCOMPARE(child<QLineEdit>(page, "TxtCols")->text(), QStringLiteral("4"));
        QCOMPARE(child<QLineEdit>(page, "TxtRows")->text(), QStringLiteral("3"));
        QCOMPARE(child<QLineEdit>(page, "TxtDx")->text(), QStringLiteral("50"));
        QCOMPARE(child<QLineEdit>(page, "TxtHeight")->text(), QStringLiteral("100"));
        // The plane starts in the middle of the values; facies leaves the line controls off.
        QCOMPARE(child<QLineEdit>(page, "TxtZPlaneCoord")->text(), QStringLiteral("6.5"));
        QVERIFY(child<QRadioButton>(page, "RadioDisplayGlFacies")->isChecked());
        QVERIFY(!child<QSpinBox>(page, "SpinGlPointSize")->isEnabled());
        QVERIFY(!child<QSpinBox>(page, "SpinGlFrameLineWidth")->isEnabled());
        QVERIFY(!child<OvLinePatternBox>(page, "CboGlLinePattern")->isEnabled());
        // The plane's field is on only while the plane is the z source, so it is off here although
        // it already shows a value.
        QVERIFY(child<QRadioButton>(page, "RadioUseMyGeometry")->isChecked());
        QVERIFY(!child<QLineEdit>(page, "TxtZPlaneCoord")->isEnabled());
        // Without a geometry surface its z cannot be used.
        QVERIFY(!child<QRadioButton>(page, "RadioUseParentGeometry")->isEnabled());
        QCOMPARE(child<OvLinePatternBox>(page, "CboGlLinePattern")->currentIndex(), 0);
    }

    // The grid's lengths are those the General page shows for the same extent, and its
    // spacings are taken from them: the difference of the stored ends without the noise of
    // the subtraction, whatever the locale. A grid turned against the axes shows its own
    // sides, the distances between its corners, where the General page shows the extent
    // that holds it. They are shown, never read back: applying the page as shown changes
    // nothing.
    void lengthsAsTheGeneralPage_data()
    {
        // Spacing is the side divided by the number of gaps: three between the 4 columns, two
        // between the 3 rows. In the first grid 501489.9 - 500000.1 = 1489.8 and 1489.8 / 3 =
        // 496.6, while 3750.4 / 2 = 1875.2. Values that do not end are cut to 15 significant
        // digits, as in 0.1 / 3 = 0.0333333333333333.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QVector<double>>("extent");
        QTest::addColumn<QVector<double>>("corners");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("extentShown");
        // extent: x and y from its least to its greatest; corners: the origin, the end of the
        // first row and the end of the first column, when the grid does not lie along the axes;
        // extentShown: the General page's width and height, when they are not the grid's sides.
        const struct
        {
            // For the turned grid the first row ends at 500000.1 + 1501 * 3/5 = 500900.7 and the
            // first column at 500000.1 - 300.2 * 4/5 = 499759.94. The box around it is thus
            // 500900.7 - 499759.94 = 1140.76 wide, although the row itself is 1501 long.
            const char* name;
            QVector<double> extent;
            QVector<double> corners;
            QStringList shown;
            QStringList extentShown;
        } grids[] = {
            {"map coordinates",
             {500000.1, 4100000.3, 501489.9, 4103750.7},
             {},
             {"1489.8", "3750.4", "496.6", "1875.2"},
             {}},
            {"degrees", {116.3912, 39.9042, 116.4912, 40.0042}, {}, {"0.1", "0.1", "0.0333333333333333", "0.05"}, {}},
            {"map coordinates scaled by 1e-6",
             {0.5000001, 4.1000003, 0.5014899, 4.1037507},
             {},
             {"0.0014898", "0.0037504", "0.0004966", "0.0018752"},
             {}},
            // Rows of 1501 along (3/5, 4/5), columns of 300.2 along (-4/5, 3/5).
            {"map coordinates, turned",
             {499759.94, 4100000.3, 500900.7, 4101381.22},
             {500000.1, 4100000.3, 500900.7, 4101201.1, 499759.94, 4100180.42},
             {"1501", "300.2", "500.333333333333", "150.1"},
             {"1140.76", "1380.92"}},
        };
        // The expected texts are the same for both locales. German writes a decimal comma, so a
        // field formatted with the default locale would fail here.
        for (const char* locale : {"en_US", "de_DE"}) {
            for (const auto& grid : grids) {
                // Without texts of its own the General page must show the first two entries of
                // shown, the width and the height.
                QTest::addRow("%s %s", locale, grid.name)
                    << locale << grid.extent << grid.corners << grid.shown
                    << (grid.extentShown.isEmpty() ? QStringList(grid.shown.mid(0, 2)) : grid.extentShown);
            }
        }
    }
    void lengthsAsTheGeneralPage()
    {
        QFETCH(QString, locale);
        QFETCH(QVector<double>, extent);
        QFETCH(QVector<double>, corners);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, extentShown);
        // Set before the scene, so that the dialog is built and its pages are filled under this
        // locale.
        OvDefaultLocale scope(locale);
        Scene scene(extent[0], extent[1], extent[2], extent[3]);
        if (!corners.isEmpty()) {
            // The scene was made from the extent alone. The corners are replaced before
            // RefreshPages, which has to read the turned ones, and the extent stays as the box
            // around them.
            OvSurfaceInfo* info = scene.surface->GetSurfaceObjInfo();
            info->originX = corners[0];
            info->originY = corners[1];
            info->colEndX = corners[2];
            info->colEndY = corners[3];
            info->rowEndX = corners[4];
            info->rowEndY = corners[5];
        }
        QVERIFY(scene.dialog->RefreshPages(kWindowId, kBridgeId));
        QWidget* general = scene.dialog->GetPageWidget(0);
        QVERIFY(qobject_cast<OvPageGeneral*>(general));
        OvPagePropertiesSurface* page = scene.page();
        // The order must match the shown column: width, height, spacing in x, spacing in y.
        const char* const names[] = {"TxtWidth", "TxtHeight", "TxtDx", "TxtDy"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(child<QLineEdit>(page, names[i])->text(), shown[i]);
        QCOMPARE(child<QLineEdit>(general, "TxtWidth")->text(), extentShown[0]);
        QCOMPARE(child<QLineEdit>(general, "TxtHeight")->text(), extentShown[1]);
        // A QVERIFY that fails inside the lambda leaves only the lambda, yet Qt Test still records
        // the test as failed.
        QVERIFY(!ovMarksModified([&] { QVERIFY(scene.dialog->slotApply()); }));
    }

    void applyWritesTheViewInfo()
    {
        Scene scene;
        QVERIFY(scene.dialog->RefreshPages(kWindowId, kBridgeId));
        OvPagePropertiesSurface* page = scene.page();
        // Applied as shown, the pages leave the project as it was.
        QVERIFY(!ovMarksModified([&] { QVERIFY(scene.dialog->slotApply()); }));
        // Choosing a display kind switches its controls at once, without applying. The line width
        // can be set only after this.
        child<QRadioButton>(page, "RadioDisplayGlFrameLine")->setChecked(true);
        QVERIFY(child<QSpinBox>(page, "SpinGlFrameLineWidth")->isEnabled());
        QVERIFY(child<OvLinePatternBox>(page, "CboGlLinePattern")->isEnabled());
        QVERIFY(!child<QSpinBox>(page, "SpinGlPointSize")->isEnabled());
        child<QSpinBox>(page, "SpinGlFrameLineWidth")->setValue(4);
        child<QRadioButton>(page, "RadioUseZPlane")->setChecked(true);
        QVERIFY(child<QLineEdit>(page, "TxtZPlaneCoord")->isEnabled());
        // This is the double nearest to 4788712.55 written with 17 significant digits, enough to
        // read the same double back.
        child<QLineEdit>(page, "TxtZPlaneCoord")->setText(QStringLiteral("4788712.5499999998"));
        QVERIFY(ovMarksModified([&] { QVERIFY(scene.dialog->slotApply()); }));
        OvSurface3DViewinfo* info = scene.viewInfo();
        // Display type 1 stands for frame lines and z mode 2 for the plane. These numbers are what
        // the view info stores, so renumbering them would change the meaning of stored settings.
        QCOMPARE(info->m_nDisplayType, qint16(1));
        QCOMPARE(info->m_nLineWidth, quint16(4));
        // The untouched solid line of a fresh view info is stored as pen style 1.
        QCOMPARE(info->m_nLineStyle, quint16(1));
        QCOMPARE(info->m_nZCoordMode, qint16(2));
        QCOMPARE(info->m_dZPlaneCoord, 4788712.5499999998);
        // Shown again, the plane keeps every digit, so applying again changes nothing.
        page->RefreshPages();
        QVERIFY(!ovMarksModified([&] { QVERIFY(scene.dialog->slotApply()); }));
        QCOMPARE(info->m_dZPlaneCoord, 4788712.5499999998);
    }

    // Each setting the grid display page stores, changed alone and applied, marks the project
    // modified; applied again, it changes nothing more. Each row starts from the display
    // kind and the z source under which its control can be used.
    void applyStoresEachSetting_data()
    {
        // The column typed holds the text for a line edit and stays empty for controls that take
        // none.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("displayType");
        QTest::addColumn<int>("zMode");
        QTest::addColumn<QString>("typed");
        const int points = OvSurfaceDisplayFields::ePoints;
        const int lines = OvSurfaceDisplayFields::eFrameLines;
        const int facies = OvSurfaceDisplayFields::eFacies;
        const int own = OvSurfaceDisplayFields::eOwnValues;
        const int plane = OvSurfaceDisplayFields::eZPlane;
        // A radio button's row has to start from another choice, since checking one that is
        // already checked changes nothing. So "facies" starts from points, and "z of its own
        // values" from the plane. The parent geometry button has no row, being disabled in this
        // scene.
        QTest::newRow("points") << "RadioDisplayGlPoint" << facies << own << QString();
        QTest::newRow("frame lines") << "RadioDisplayGlFrameLine" << facies << own << QString();
        QTest::newRow("facies") << "RadioDisplayGlFacies" << points << own << QString();
        QTest::newRow("point size") << "SpinGlPointSize" << points << own << QString();
        QTest::newRow("line width") << "SpinGlFrameLineWidth" << lines << own << QString();
        QTest::newRow("line style") << "CboGlLinePattern" << lines << own << QString();
        QTest::newRow("z of its own values") << "RadioUseMyGeometry" << facies << plane << QString();
        QTest::newRow("z of a plane") << "RadioUseZPlane" << facies << own << QString();
        QTest::newRow("plane z") << "TxtZPlaneCoord" << facies << plane << "4788712.55";
    }
    void applyStoresEachSetting()
    {
        QFETCH(QString, control);
        QFETCH(int, displayType);
        QFETCH(int, zMode);
        QFETCH(QString, typed);
        Scene scene;
        QVERIFY(scene.dialog->RefreshPages(kWindowId, kBridgeId));
        OvSurface3DViewinfo* info = scene.viewInfo();
        QVERIFY(info);
        // The start state is written straight into the view info, past the controls, so the page
        // must be refreshed to show it. The plane starts at 4788700.125, which differs from the
        // text typed in the last row and which a double holds exactly.
        info->m_nDisplayType = qint16(displayType);
        info->m_nZCoordMode = qint16(zMode);
        info->m_dZPlaneCoord = 4788700.125;
        OvPagePropertiesSurface* page = scene.page();
        page->RefreshPages();
        // Applying the start state must change nothing. Only then can the modification seen after
        // the next step be put down to the one control.
        QVERIFY(!ovMarksModified([&] { QVERIFY(scene.dialog->slotApply()); }));
        // Looked up as a plain QWidget because the rows name radio buttons, spin boxes, a pattern
        // box and a line edit.
        QVERIFY(ovChangeAlone(page->findChild<QWidget*>(control), typed));
        QVERIFY(ovMarksModified([&] { QVERIFY(scene.dialog->slotApply()); }));
        QVERIFY(!ovMarksModified([&] { QVERIFY(scene.dialog->slotApply()); }));
    }

    void planeTextThatIsNoNumberIsZero()
    {
        Scene scene;
        QVERIFY(scene.dialog->RefreshPages(kWindowId, kBridgeId));
        // A lone minus sign is what the field holds halfway through typing a negative number. The
        // page still reports success and stores zero in place of the 6.5 it started from.
        child<QLineEdit>(scene.page(), "TxtZPlaneCoord")->setText(QStringLiteral("-"));
        QVERIFY(scene.page()->GetProperties(scene.node()));
        // Qt's fuzzy comparison has no tolerance against zero, so only an exact zero passes.
        QCOMPARE(scene.viewInfo()->m_dZPlaneCoord, 0.0);
    }

    // The plane field accepts and reads one form in every locale.
    void planeFieldInEveryLocale_data()
    {
        ovAddTypedNumberRows(QStringLiteral("4788712.55"));
    }
    void planeFieldInEveryLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        std::unique_ptr<Scene> scene = ovSceneIn<Scene>(locale, kWindowId, kBridgeId);
        QVERIFY(scene);
        OvPagePropertiesSurface* page = scene->page();
        // The plane has to be chosen first, since its field is disabled under the other z sources.
        child<QRadioButton>(page, "RadioUseZPlane")->setChecked(true);
        // Whatever form the row types, the field must end up with this one text, and the stored
        // number follows from it.
        QCOMPARE(ovTypeInto(child<QLineEdit>(page, "TxtZPlaneCoord"), typed), QStringLiteral("4788712.55"));
        QVERIFY(scene->dialog->slotApply());
        QCOMPARE(scene->viewInfo()->m_dZPlaneCoord, 4788712.55);
        // The filled geometry fields show their leading digits.
        for (const char* name : {"TxtDx", "TxtWidth", "TxtHeight", "TxtZPlaneCoord"}) {
            // QLineEdit puts the cursor at the end when text is set, and a long number in a narrow
            // field would then show its tail. Moving the cursor to 1 first makes sure that the
            // refresh is what brings it back to 0.
            child<QLineEdit>(page, name)->setCursorPosition(1);
            page->RefreshPages();
            QCOMPARE(child<QLineEdit>(page, name)->cursorPosition(), 0);
        }
    }

    // The page's spin boxes, each on with its display kind, read by the number fields' rule
    // in every locale, and applying gives the view the number read.
    void spinBoxesInEveryLocale_data() { ovAddSpinRows(); }
    void spinBoxesInEveryLocale()
    {
        const OvSpinRow row = ovSpinRow();
        std::unique_ptr<Scene> scene = ovSceneIn<Scene>(row.locale, kWindowId, kBridgeId);
        QVERIFY(scene);
        OvSurface3DViewinfo* info = scene->viewInfo();
        // Points at the fields themselves, so each lookup reads the value after the latest apply.
        // The view info must stay the same object throughout, and a new spin box on the page needs
        // an entry here.
        const QHash<QString, const quint16*> given{{QStringLiteral("SpinGlPointSize"), &info->m_nPointSize},
                                                   {QStringLiteral("SpinGlFrameLineWidth"), &info->m_nLineWidth}};
        for (const char* kind : {"RadioDisplayGlPoint", "RadioDisplayGlFrameLine"}) {
            child<QRadioButton>(scene->page(), kind)->setChecked(true);
            // The callback runs for a box together with the number read from it. It applies the
            // dialog and then finds the field by the name of the box, so one callback serves both
            // display kinds.
            const int taken =
                ovCheckSpinBoxes(scene->dialog, row, [&](QAbstractSpinBox* box, double read) {
                    QVERIFY(scene->dialog->slotApply());
                    QVERIFY(given.contains(box->objectName()));
                    QCOMPARE(int(*given.value(box->objectName())), int(read));
                });
            // One spin box is in use under each display kind, hence the 1.
            QCOMPARE(taken, row.IntegersTaken(1));
        }
    }

    // The irregular page: its counts, and the data's own coordinates as geometry
    // when at least two of x, y and z are there.
    void irregularPage_data()
    {
        QTest::addColumn<bool>("hasX");
        QTest::addColumn<bool>("hasY");
        QTest::addColumn<bool>("hasZ");
        QTest::addColumn<bool>("geometry");
        // Two coordinates are enough for a geometry, whereas z alone is not.
        QTest::newRow("x and y") << true << true << false << true;
        QTest::newRow("z only") << false << false << true << false;
        QTest::newRow("no coordinates") << false << false << false << false;
    }

    void irregularPage()
    {
        QFETCH(bool, hasX);
        QFETCH(bool, hasY);
        QFETCH(bool, hasZ);
        QFETCH(bool, geometry);
        OvUiTestProject project{99};
        OvTestMainWindow main;
        OvTestTree data{1, true};
        OvIrreSurface surface;
        surface.SetID(OvObject::CreateUniqueID());
        OvIrreSurfaceInfo* info = surface.GetSurfaceObjInfo();
        info->colCount = 3;
        info->rowCount = 1;
        // The plane starts in the middle of these two, (1 + 3) / 2 = 2, which is checked at the
        // end against the stored coordinate.
        info->dataMin = 1;
        info->dataMax = 3;
        OvIrreSurfaceData lines;
        lines.hasX = hasX;
        lines.hasY = hasY;
        lines.hasZ = hasZ;
        // Handed to the list below as a raw pointer and not deleted in this test.
        auto* line = new OvIrreSurfaceLine;
        line->lineID = 7;
        // The flags are set on the line as well as on the whole data, and must agree with the
        // arrays filled below: a coordinate that is flagged has one entry per station, and one
        // that is not stays empty.
        line->hasX = hasX;
        line->hasY = hasY;
        line->hasZ = hasZ;
        for (int i = 0; i < 3; ++i) {
            line->stationIDs.push_back(i + 1);
            line->values.push_back(i + 1.0);
            if (hasX)
                line->x.push_back(100.0 + i);
            if (hasY)
                line->y.push_back(200.0);
            if (hasZ)
                line->z.push_back(-5.0);
        }
        lines.lines.push_back(line);
        QVERIFY(surface.SetIrreSurfaceData(lines));
        data.AddItem(nullptr, QStringLiteral("irregular"), surface.GetID(), 600);
        OvObjNode* node = data.FindObjNode(surface.GetID());
        node->SetEmbedObject(&surface);
        GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId);
        std::unique_ptr<OvConfigProperties> dialog(
            new OvConfigProperties(node, GetViewsManager()->GetPropertiesSheetMgr(), nullptr));
        QVERIFY(dialog->RefreshPages(kWindowId, kBridgeId));
        QCOMPARE(dialog->GetPages().size(), 3);
        auto* page = qobject_cast<OvPagePropertiesIrreSurface*>(dialog->GetPages()[1]);
        QVERIFY(page);
        QCOMPARE(child<QLineEdit>(page, "TxtCols")->text(), QStringLiteral("3"));
        QCOMPARE(child<QLineEdit>(page, "TxtRows")->text(), QStringLiteral("1"));
        // Stations of an irregular surface have no common spacing, so the page has no such field
        // at all and the lookup gives null.
        QVERIFY(!child<QLineEdit>(page, "TxtDx"));
        QCOMPARE(child<QRadioButton>(page, "RadioUseParentGeometry")->text(), QStringLiteral("Use geometry coordinate"));
        // Here the button depends on the data's own coordinates, not on a parent surface as on the
        // regular page.
        QCOMPARE(child<QRadioButton>(page, "RadioUseParentGeometry")->isEnabled(), geometry);
        // Frame lines at first: their width and style can be set.
        QVERIFY(child<QRadioButton>(page, "RadioDisplayGlFrameLine")->isChecked());
        child<QSpinBox>(page, "SpinGlFrameLineWidth")->setValue(6);
        QVERIFY(dialog->slotApply());
        auto* settings = dynamic_cast<OvIrreSurface3DViewinfo*>(node->GetViewInfo(kWindowId, kBridgeId));
        QCOMPARE(settings->m_nLineWidth, quint16(6));
        QCOMPARE(settings->m_dZPlaneCoord, 2.0);
        // The dialog must go before the views are reset and before the surface, a local object, is
        // destroyed at the end of the test.
        dialog.reset();
        GetViewsManager()->ResetViews();
    }

    void parentModeStaysCheckedWithoutAParent()
    {
        Scene scene;
        // The view info exists as soon as the window does, so mode 1, the parent's geometry, can
        // be stored before the pages are first filled. The button shows the stored mode even
        // though it cannot be chosen, so opening the page does not switch the source.
        scene.viewInfo()->m_nZCoordMode = 1;
        QVERIFY(scene.dialog->RefreshPages(kWindowId, kBridgeId));
        QVERIFY(child<QRadioButton>(scene.page(), "RadioUseParentGeometry")->isChecked());
        QVERIFY(!child<QRadioButton>(scene.page(), "RadioUseParentGeometry")->isEnabled());
        // Without a node there is no view info to write to, and the page reports failure.
        QVERIFY(!scene.page()->GetProperties(nullptr));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
OV_UI_TEST_MAIN(TestSurfacePages)
#include "tst_surfacepages.moc"
