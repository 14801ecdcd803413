/*
 * Checks the display settings of a polyline, first as a plain object and then through the
 * properties dialog. The object tests cover defaults, the plane taken from the data, the stored
 * byte layout, refused input and copying. The dialog tests put a polyline into a data tree, create
 * a window, fetch the view info for that window and let the page edit it, so a control and the
 * field it sets can be compared directly. The dialog has to go before the views are reset, and
 * both before the tree and the polyline.
 */
#include "OvUiTestFixture.h"

#include "OrveArchive.h"
#include "OvColorSelector.h"
#include "OvConfigProperties.h"
#include "OvPageColormap.h"
#include "OvNumberFieldTesting.h"
#include "OvPagePolyline.h"
#include "OvPolylineObj.h"
#include "OvPolylineObjInfo.h"
#include "OvPolylineObjViewInfo.h"
#include "OvTransformViewinfo.h"
#include "OvUiPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

constexpr qint64 kWindowId = 10;
constexpr qint64 kBridgeId = 11;

// Commit() runs only after Serialize() succeeded, and both must succeed for the store to count.
bool storeTo(const QString& file, OvObject& object)
{
    OrveArchive ar(file, OrveArchive::eStore);
    return object.Serialize(ar) && ar.Commit();
}

// Returns what Serialize() reports, so a refused record shows up as false; loading has nothing to
// commit.
bool loadFrom(const QString& file, OvObject& object)
{
    OrveArchive ar(file, OrveArchive::eLoad);
    return object.Serialize(ar);
}

// Builds a polyline with an id, a name and a filled data info, since the view info's plane is
// checked against that z range. It needs at least one point: an empty list would leave the minimum
// at 1e308 and the maximum at -1e308.
std::unique_ptr<OvPolylineObj> makePolyline(std::initializer_list<Ov3DPoint> points)
{
    auto polyline = std::make_unique<OvPolylineObj>();
    polyline->SetID(OvObject::CreateUniqueID());
    polyline->SetName(QStringLiteral("Boundary"));
    Ov3DLimit limit;
    // Start values beyond usual heights, so the first point replaces both. For z of 10, 30 and 15
    // they end as 10 and 30.
    double low = 1e308, high = -1e308;
    for (const Ov3DPoint& p : points) {
        polyline->AddPoint(p);
        low = std::min(low, p.z);
        high = std::max(high, p.z);
    }
    auto* info = dynamic_cast<OvPolylineObjInfo*>(polyline->GetDataObjInfo());
    info->limit.SetLimit(polyline->GetPolyline()->GetLimit());
    info->dataMin = low;
    info->dataMax = high;
    return polyline;
}

// Searches the descendants by object name and type and gives null if none fits. The names in these
// tests are therefore tied to the object names of the page's controls.
template <typename T>
T* child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

// A polyline in the data tree and a 3D window, its view showing the points in a plane.
struct LineScene
{
    // The dialog works on the node and its view info, so it closes before the views are reset. The
    // members follow in reverse order of declaration: polyline, tree, main window.
    ~LineScene()
    {
        dialog.reset();
        GetViewsManager()->ResetViews();
    }
    // Opens the properties dialog with locale as the default locale.
    bool open(const QString& locale)
    {
        // The tree item is made from the id alone; the object is attached to its node afterwards,
        // as a raw pointer that the scene's polyline member keeps alive.
        data.AddItem(nullptr, QStringLiteral("line"), polyline->GetID(), 700);
        OvObjNode* node = data.FindObjNode(polyline->GetID());
        node->SetEmbedObject(polyline.get());
        if (!GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId))
            return false;
        // The view info belongs to one window and bridge, so the window is created first. The cast
        // also refuses an info of another type.
        info = dynamic_cast<OvPolylineObjViewInfo*>(node->GetViewInfo(kWindowId, kBridgeId));
        if (!info)
            return false;
        // Set before the dialog opens, because the page disables the plane field when not in plane
        // and the point size when points are hidden, and the tests type into both.
        info->m_bInPlane = true;
        info->m_bShowPoints = true;
        dialog = ovPropertiesIn(locale, node, kWindowId, kBridgeId);
        return dialog != nullptr;
    }

    OvTestMainWindow main;
    OvTestTree data{1, true};
    std::unique_ptr<OvPolylineObj> polyline = makePolyline({{0, 0, 10}, {1, 1, 30}});
    // Borrowed from the node, not owned; usable only after open() returned true.
    OvPolylineObjViewInfo* info = nullptr;
    std::unique_ptr<OvConfigProperties> dialog;
};

} // namespace

class TestPolylineDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_project = std::make_unique<OvUiTestProject>();
        // Answers at once, so that a message box cannot stop the run waiting for a click.
        OvUiPrompts::SetMessageBoxHook(
            [](OvUiPrompts::EBoxKind, QWidget*, const QString&, const QString&, QMessageBox::StandardButtons) {
                return QMessageBox::Ok;
            });
    }
    void cleanupTestCase() { m_project.reset(); }

    void defaultsAndPlaneFromTheData()
    {
        OvPolylineObjViewInfo info;
        QCOMPARE(info.m_nLineWidth, 3);
        QCOMPARE(info.m_nLineStipple, 0);
        QCOMPARE(info.m_lineColor, QColor(255, 0, 255));
        QVERIFY(!info.m_bShowPoints);
        QCOMPARE(info.m_nPointSize, 5);
        QCOMPARE(info.m_pointColor, QColor(255, 255, 0));
        QVERIFY(!info.m_bInPlane);
        auto polyline = makePolyline({{0, 0, 10}, {1, 1, 30}, {2, 0, 15}});
        QVERIFY(info.InitByDataObject(polyline.get()));
        QVERIFY(info.IsInitedByObject());
        // The middle of the z range, (10 + 30) / 2; the third height, 15, has no influence.
        QCOMPARE(info.m_dPlaneZ, 20.0);
        OvPolylineObjViewInfo other;
        QVERIFY(!other.InitByDataObject(nullptr));
    }

    void roundTrip()
    {
        // Apart from the stipple, the values differ from the defaults, so a field forgotten while
        // loading would come back as its default and fail.
        OvPolylineObjViewInfo info;
        info.m_nLineWidth = 7;
        info.m_nLineStipple = 0;
        info.m_lineColor = QColor(1, 2, 3);
        info.m_bShowPoints = true;
        info.m_nPointSize = 4;
        info.m_pointColor = QColor(4, 5, 6);
        info.m_bInPlane = true;
        info.m_dPlaneZ = 12.5;
        const QString file = m_dir.filePath(QStringLiteral("polyline.vi"));
        QVERIFY(storeTo(file, info));
        // The own part closes the record: version, width, stipple, colour, points, size, colour, plane.
        OvBytes tail;
        double plane = 12.5;
        // A colour is stored as four 32-bit numbers, red, green, blue and alpha, hence the 255
        // after each triple. Changing the order or width of a field breaks records already stored.
        tail.u16(1).i32(7).i32(0).i32(1).i32(2).i32(3).i32(255).b(true).i32(4).i32(4).i32(5).i32(6).i32(255).b(true)
            .raw(&plane, 8);
        // Comparing the end alone leaves the part stored before it free to have its own layout and
        // length.
        QVERIFY(ovReadFile(file).endsWith(tail.bytes));
        OvPolylineObjViewInfo back;
        QVERIFY(loadFrom(file, back));
        QCOMPARE(back.m_nLineWidth, 7);
        QCOMPARE(back.m_nLineStipple, 0);
        QCOMPARE(back.m_lineColor, QColor(1, 2, 3));
        QVERIFY(back.m_bShowPoints);
        QCOMPARE(back.m_nPointSize, 4);
        QCOMPARE(back.m_pointColor, QColor(4, 5, 6));
        QVERIFY(back.m_bInPlane);
        QCOMPARE(back.m_dPlaneZ, 12.5);
    }

    void wrongVersionIsRefused()
    {
        OvPolylineObjViewInfo info;
        const QString file = m_dir.filePath(QStringLiteral("version.vi"));
        QVERIFY(storeTo(file, info));
        QByteArray bytes = ovReadFile(file);
        // Counted back from the end, as the length of the preceding part is not fixed here:
        // version 2, width 4, stipple 4, colour 16, flag 1, size 4, colour 16, flag 1 and plane 8
        // make 56 bytes.
        const int versionAt = bytes.size() - (2 + 4 + 4 + 16 + 1 + 4 + 16 + 1 + 8);
        // Changing the first of the two version bytes gives a number other than 1 in either byte
        // order.
        bytes[versionAt] = 2;
        QVERIFY(ovWriteFile(file, bytes));
        OvPolylineObjViewInfo back;
        // Neither the default 3 nor the stored width, so it shows that a refused version is
        // noticed before the width is overwritten.
        back.m_nLineWidth = 9;
        QVERIFY(!loadFrom(file, back));
        QCOMPARE(back.m_nLineWidth, 9);
        QVERIFY(m_project->debugLogs.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("OvPolylineObjViewInfo -->> OvPolylineObjViewInfo::Serialize error!")));
        // A record cut short is refused too.
        QVERIFY(ovWriteFile(file, bytes.left(bytes.size() - 3)));
        QVERIFY(!loadFrom(file, back));
    }

    void copyTakesOnlyPolylineInfos()
    {
        OvPolylineObjViewInfo source;
        source.m_nLineWidth = 11;
        source.m_dPlaneZ = -4;
        OvPolylineObjViewInfo target;
        QVERIFY(target.copy(&source));
        QCOMPARE(target.m_nLineWidth, 11);
        QCOMPARE(target.m_dPlaneZ, -4.0);
        // Copying onto itself and copying null both return false, so a caller cannot read false as
        // a type mismatch alone.
        QVERIFY(!target.copy(&target));
        QVERIFY(!target.copy(nullptr));
        OvTransformViewinfo surfaceInfo;
        target.m_nLineWidth = 2;
        QVERIFY(!target.copy(&surfaceInfo));
        // A refused copy must leave the target as it was: the 2 set just before has to survive.
        QCOMPARE(target.m_nLineWidth, 2);
    }

    // Each row changes one control alone, everything shown, after the page was applied as shown.
    void pageShowsAndApplies_data()
    {
        // The first column is the object name of the control to change. The second is the text to
        // enter, empty for controls that are not text fields.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::newRow("line width") << "SpinGlFramelineWidth" << QString();
        QTest::newRow("line colour") << "BtnLineColor" << QString();
        QTest::newRow("points shown") << "ChkDisplayPoints" << QString();
        QTest::newRow("point size") << "SpinPointSize" << QString();
        QTest::newRow("point colour") << "BtnPointColor" << QString();
        QTest::newRow("in plane") << "ChkDisplayInPlane" << QString();
        // Differs from the stored plane by 0.01, so it also shows that the field keeps centimetres
        // at map size instead of rounding to a few digits.
        QTest::newRow("plane z") << "TxtZPlaneCoord" << "4788712.56";
    }

    void pageShowsAndApplies()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        OvTestMainWindow main;
        OvTestTree data{1, true};
        auto polyline = makePolyline({{0, 0, 10}, {1, 1, 30}});
        data.AddItem(nullptr, QStringLiteral("line"), polyline->GetID(), 700);
        OvObjNode* node = data.FindObjNode(polyline->GetID());
        node->SetEmbedObject(polyline.get());
        QVERIFY(GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId));
        auto* info = dynamic_cast<OvPolylineObjViewInfo*>(node->GetViewInfo(kWindowId, kBridgeId));
        QVERIFY(info);
        // Differs from the defaults, as do the size, colour and flag below, so that a page showing
        // its own start values would fail.
        info->m_nLineWidth = 7;
        info->m_nPointSize = 4;
        info->m_bShowPoints = true;
        info->m_lineColor = QColor(1, 2, 3);
        // Too many digits for a short text form: written with six significant digits it would
        // become 4788710 and lose 2.55.
        info->m_dPlaneZ = 4788712.5499999998;
        auto dialog = std::make_unique<OvConfigProperties>(node, GetViewsManager()->GetPropertiesSheetMgr(), nullptr);
        QVERIFY(dialog->RefreshPages(kWindowId, kBridgeId));
        // The node's dialog must offer the polyline page as well as a colour map page; the loop
        // looks for both without relying on their order.
        OvPagePolyline* page = nullptr;
        bool colormap = false;
        for (OvPagePropertiesBase* p : dialog->GetPages()) {
            if (auto* found = qobject_cast<OvPagePolyline*>(p))
                page = found;
            colormap = colormap || qobject_cast<OvPageColormap*>(p);
        }
        QVERIFY(page);
        QVERIFY(colormap);
        // Loading the controls applied nothing half-filled.
        QCOMPARE(info->m_nPointSize, 4);
        QCOMPARE(child<QSpinBox>(page, "SpinGlFramelineWidth")->value(), 7);
        QCOMPARE(child<QSpinBox>(page, "SpinGlFramelineWidth")->maximum(), 30);
        QCOMPARE(child<QSpinBox>(page, "SpinPointSize")->value(), 4);
        QVERIFY(child<QSpinBox>(page, "SpinPointSize")->isEnabled());
        QCOMPARE(child<OvColorSelector>(page, "BtnLineColor")->GetColor(), QColor(1, 2, 3));
        // In plane is still off here, so the plane cannot be edited yet. Ticking the box further
        // down enables the field.
        QVERIFY(!child<QLineEdit>(page, "TxtZPlaneCoord")->isEnabled());
        QVERIFY(!child<QComboBox>(page, "CmbLinePattern")->isEnabled());
        QCOMPARE(child<QComboBox>(page, "ComboPointShape")->count(), 5);
        // Applied as shown, the pages leave the project as it was.
        QVERIFY(!ovMarksModified([&] { QVERIFY(dialog->slotApply()); }));

        // Each change applies at once, and marks the project; an untouched plane keeps every digit.
        QVERIFY(ovMarksModified([&] { child<QSpinBox>(page, "SpinGlFramelineWidth")->setValue(12); }));
        QCOMPARE(info->m_nLineWidth, 12);
        // Applying the width must not read the plane back from shortened text. The comparison
        // tolerates about 0.000005 at this size, far less than such a loss.
        QCOMPARE(info->m_dPlaneZ, 4788712.5499999998);
        child<QCheckBox>(page, "ChkDisplayInPlane")->setChecked(true);
        QVERIFY(info->m_bInPlane);
        QVERIFY(child<QLineEdit>(page, "TxtZPlaneCoord")->isEnabled());
        child<QLineEdit>(page, "TxtZPlaneCoord")->setText(QStringLiteral("not a number"));
        // setText() does not emit editingFinished, so the test emits it to make the page read the
        // field. Text that is no number gives 0 and replaces the old plane.
        emit child<QLineEdit>(page, "TxtZPlaneCoord")->editingFinished();
        QCOMPARE(info->m_dPlaneZ, 0.0);
        child<QCheckBox>(page, "ChkDisplayPoints")->setChecked(false);
        QVERIFY(!info->m_bShowPoints);
        QVERIFY(!child<QSpinBox>(page, "SpinPointSize")->isEnabled());

        // Undoes the two changes above so that the row's control is enabled. In plane stays on
        // from before, which keeps the plane field editable.
        info->m_bShowPoints = true;
        info->m_dPlaneZ = 4788712.5499999998;
        page->RefreshPages();
        // Applying first without a change proves the page quiet, so a mark seen in the next step
        // must come from the row's control.
        QVERIFY(!ovMarksModified([&] { QVERIFY(dialog->slotApply()); }));
        QVERIFY(ovMarksModified([&] {
            QVERIFY(ovChangeAlone(child<QWidget>(page, qPrintable(control)), typed));
            QVERIFY(dialog->slotApply());
        }));
        // The page works on the view info, so the dialog goes before the views, and both before
        // the local polyline and tree.
        dialog.reset();
        GetViewsManager()->ResetViews();
    }

    // The plane field accepts and reads one form in every locale.
    void planeFieldInEveryLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("plane");
        // Each locale is tried with both separators, also the one it does not use itself, and both
        // must mean -1250.75.
        for (const QString& locale : ovFieldLocales()) {
            QTest::addRow("%s point", qPrintable(locale)) << locale << "-1250.75" << -1250.75;
            QTest::addRow("%s comma", qPrintable(locale)) << locale << "-1250,75" << -1250.75;
        }
    }
    void planeFieldInEveryLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(double, plane);
        LineScene scene;
        QVERIFY(scene.open(locale));
        auto* page = ovPageOf<OvPagePolyline>(scene.dialog.get());
        QVERIFY(page);
        auto* field = child<QLineEdit>(page, "TxtZPlaneCoord");
        // The comma row ends as a point too, so the field normalises the separator instead of
        // following the locale.
        QCOMPARE(ovTypeInto(field, typed), QStringLiteral("-1250.75"));
        // Return makes a QLineEdit emit editingFinished, the signal on which the page takes over
        // the value.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(scene.info->m_dPlaneZ, plane);
    }

    // The page's spin boxes read by the number fields' rule in every locale, and applying
    // gives the view the number read.
    void spinBoxesInEveryLocale_data() { ovAddSpinRows(); }
    void spinBoxesInEveryLocale()
    {
        const OvSpinRow row = ovSpinRow();
        LineScene scene;
        QVERIFY(scene.open(row.locale));
        OvPolylineObjViewInfo* info = scene.info;
        // Maps each spin box name to the view info field it sets. The pointers refer to the live
        // info, so they see the value after slotApply().
        const QHash<QString, const int*> given{{QStringLiteral("SpinGlFramelineWidth"), &info->m_nLineWidth},
                                               {QStringLiteral("SpinPointSize"), &info->m_nPointSize}};
        // The callback gets the box and the number read from it. A failing check inside returns
        // from the lambda, not from the test function.
        const int taken = ovCheckSpinBoxes(scene.dialog.get(), row, [&](QAbstractSpinBox* box, double read) {
            QVERIFY(scene.dialog->slotApply());
            QVERIFY(given.contains(box->objectName()));
            QCOMPARE(*given.value(box->objectName()), int(read));
        });
        // Compares the count of accepted entries with the number the row expects for two integer
        // boxes; otherwise a run that found no box would pass.
        QCOMPARE(taken, row.IntegersTaken(2));
    }

private:
    // Shared by the tests that store files, which use different file names; the directory is
    // deleted with the test object.
    QTemporaryDir m_dir;
    std::unique_ptr<OvUiTestProject> m_project;
};

OV_UI_TEST_MAIN(TestPolylineDisplay)
#include "tst_polylinedisplay.moc"
