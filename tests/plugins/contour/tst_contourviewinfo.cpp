/*
 * Checks the view settings of a contour from their defaults to the properties page that edits
 * them. The tests of defaults, stored records and copying work on bare OvContourViewInfo objects,
 * with makeContour supplying contours and record supplying hand-built bytes. The page test needs a
 * Scene, which puts a contour in a tree, opens a window and creates the dialog; it then edits
 * controls, calls GetProperties to write them back and reads the view info. One project is shared
 * by all tests, and message boxes are answered with OK by a hook so that none blocks the run.
 */
#include "OvUiTestFixture.h"

#include "OrveArchive.h"
#include "Ov3DPolyline.h"
#include "OvConfigProperties.h"
#include "OvContour.h"
#include "OvContourCurveData.h"
#include "OvContourInfo.h"
#include "OvContourLevel.h"
#include "OvContourTracerPlugin.h"
#include "OvContourViewInfo.h"
#include "OvGlBuilderFactoryMgr.h"
#include "OvGlContourBuilder.h"
#include "OvLinePatternBox.h"
#include "OvPageContourSetting.h"
#include "OvUiPrompts.h"
#include "OvViewInfoFactory.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// Qt's plugin macro defines this entry point. Declaring it here lets the test call it directly,
// without a plugin loader.
extern "C" QObject* qt_plugin_instance();

namespace {

constexpr qint64 kWindowId = 10;
// A node keeps its view info under the pair of window and bridge, so viewInfo() and RefreshPages
// must be given the same two IDs.
constexpr qint64 kBridgeId = 11;

bool storeTo(const QString& file, OvObject& object)
{
    OrveArchive ar(file, OrveArchive::eStore);
    // A failed Serialize skips the Commit, so true means that both steps succeeded.
    return object.Serialize(ar) && ar.Commit();
}

bool loadFrom(const QString& file, OvObject& object)
{
    OrveArchive ar(file, OrveArchive::eLoad);
    // Loading needs no Commit; the result is that of Serialize alone, which damagedRecords uses to
    // tell accepted bytes from rejected ones.
    return object.Serialize(ar);
}

// A contour of the project whose levels are the values given, each with one short curve.
std::unique_ptr<OvContour> makeContour(const std::vector<double>& values)
{
    auto contour = std::make_unique<OvContour>();
    contour->SetID(OvObject::CreateUniqueID());
    contour->SetName(QStringLiteral("Top_Contour"));
    // Limits and data range both give z from 0 to 100, whose middle, 50, is the plane height that
    // defaultsFromTheContour expects.
    contour->GetDataObjInfo()->limit.SetLimit(0, 0, 0, 10, 10, 100);
    if (auto* info = dynamic_cast<Ov3DObjectInfo*>(contour->GetDataObjInfo())) {
        info->dataMin = 0;
        info->dataMax = 100;
    }
    OvContourCurveData curves;
    for (double v : values) {
        auto* level = new OvContourLevel;
        level->value = v;
        auto* line = new Ov3DPolyline;
        line->emplace_back(0, 0, v);
        line->emplace_back(1, 1, v);
        level->polylines.push_back(line);
        curves.AddLevel(level);
    }
    contour->SetContourCurves(curves);
    return contour;
}

// Builds the part that follows the base part in a stored view info: 19 bytes of version, hide
// flag, least point count and level count, then 30 bytes for each level with value, visibility,
// width, four colour components and line style. The level count is passed apart from the number of
// records written, so the two can be made to disagree.
QByteArray record(qint16 version, bool hide, quint64 minimum, quint64 count, int records)
{
    OvBytes b;
    b.u16(quint16(version)).b(hide).u64(minimum).u64(count);
    for (int k = 0; k < records; ++k) {
        const double v = 10.0 * k;
        b.raw(&v, 8).b(true).raw("\x03", 1).i32(1).i32(2).i32(3).i32(4).i32(2);
    }
    return b.bytes;
}

} // namespace

class TestContourViewInfo : public QObject
{
    Q_OBJECT

    // A contour in the data tree and a 3D window; the properties dialog shows the window's view.
    struct Scene
    {
        explicit Scene(const std::vector<double>& levels) : contour(makeContour(levels))
        {
            // The item must be in the tree before node() can find it by the contour's ID, and the
            // node must hold the contour before the dialog is built on it.
            data.AddItem(nullptr, QStringLiteral("contour"), contour->GetID(), 500);
            node()->SetEmbedObject(contour.get());
            // 1001 is one of the three view types for which pluginAndRegistrations expects a view
            // info class.
            GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId);
            dialog = new OvConfigProperties(node(), GetViewsManager()->GetPropertiesSheetMgr(), nullptr);
        }
        ~Scene()
        {
            // The dialog goes first, while the node, the contour and the window it was built on
            // still exist. Through the QPointer this is a delete of null if the dialog is already
            // gone.
            delete dialog;
            GetViewsManager()->ResetViews();
        }
        OvObjNode* node() { return data.FindObjNode(contour->GetID()); }
        // Null when the node has no view info for the pair or one of another class, so callers
        // check it before use.
        OvContourViewInfo* viewInfo()
        {
            return dynamic_cast<OvContourViewInfo*>(node()->GetViewInfo(kWindowId, kBridgeId));
        }
        OvPageContourSetting* page()
        {
            for (OvPagePropertiesBase* p : dialog->GetPages()) {
                if (auto* found = qobject_cast<OvPageContourSetting*>(p))
                    return found;
            }
            return nullptr;
        }
        // Members are built in this order, whatever the initializer list says: window and tree
        // exist before the contour, and all of them before the constructor body runs.
        OvTestMainWindow main;
        OvTestTree data{1, true};
        std::unique_ptr<OvContour> contour;
        QPointer<OvConfigProperties> dialog;
    };

private slots:
    void initTestCase()
    {
        m_project = std::make_unique<OvUiTestProject>();
        OvUiPrompts::SetMessageBoxHook(
            [](OvUiPrompts::EBoxKind, QWidget*, const QString&, const QString&, QMessageBox::StandardButtons) {
                return QMessageBox::Ok;
            });
    }
    // Ends the project within the test run instead of leaving it to the destructor of the test
    // object.
    void cleanupTestCase() { m_project.reset(); }

    void pluginAndRegistrations()
    {
        QObject* first = qt_plugin_instance();
        // A second call must hand back the same object, not a new plugin.
        QCOMPARE(qt_plugin_instance(), first);
        auto* plugin = qobject_cast<OvContourTracerPlugin*>(first);
        QVERIFY(plugin);
        QCOMPARE(plugin->GetName(), QStringLiteral("Contour Tracer"));
        QVERIFY(plugin->IsEnabled());
        QCOMPARE(plugin->GetVersion(), 1.0);
        QVERIFY(plugin->GetTasksObj()->empty());
        QVERIFY(OvRuntimeClass::FromName("OvTaskTraceContour"));
        QVERIFY(OvRuntimeClass::FromName("OvMenuAgencyContour"));
        for (qint64 view : {1001, 1002, 1003})
            QCOMPARE(OvViewInfoFactory::Instance()->FindViewInfoClass(OvContour::GetThisClass(), view),
                     OvContourViewInfo::GetThisClass());
        QStringList bridges;
        for (const auto& entry : OvGlBuilderFactoryMgr::InstanceNodeToBuilder()) {
            if (entry.dataClass == OvContour::GetThisClass() && entry.builderClass == OvGlContourBuilder::GetThisClass())
                bridges << QString::number(entry.bridgeType);
        }
        // The order counts too: the list follows the registrations. View type 1003 has a view info
        // class, as checked above, but no contour builder.
        QCOMPARE(bridges, (QStringList{"1001", "1002"}));
    }

    // Twelve levels: every fifth twice as wide, all grey, visible and of style 0.
    void defaultsFromTheContour()
    {
        OvContourViewInfo fresh;
        QVERIFY(fresh.m_levels.empty());
        QVERIFY(!fresh.m_bHideShortCurves);
        QCOMPARE(fresh.m_nMinPointCount, quint64(2));
        QVERIFY(!fresh.IsProjectToPlane());
        QCOMPARE(fresh.GetPlaneNormal().z, 1.0);

        std::vector<double> values;
        // Values 0, 5, up to 55. Only indices 5 and 10, the values 25 and 50, are expected wide;
        // index 0 keeps width 1 although it is a multiple of five as well.
        for (int k = 0; k < 12; ++k)
            values.push_back(5.0 * k);
        auto contour = makeContour(values);
        OvContourViewInfo info;
        QVERIFY(info.InitByDataObject(contour.get()));
        QVERIFY(info.IsInitedByObject());
        QCOMPARE(info.GetPlanePoint().z, 50.0);
        QCOMPARE(info.m_levels.size(), size_t(12));
        for (size_t i = 0; i < 12; ++i) {
            const OvContourLevelSetting& level = info.m_levels[i];
            QCOMPARE(level.value, 5.0 * i);
            QCOMPARE(level.width, quint8(i == 5 || i == 10 ? 2 : 1));
            QCOMPARE(level.color, QColor(60, 60, 60, 255));
            QVERIFY(level.visible);
            QCOMPARE(level.lineStyle, 0);
        }
        // The same info is initialised again, so the twelve levels from before have to be dropped,
        // not kept or added to.
        auto empty = makeContour({});
        QVERIFY(info.InitByDataObject(empty.get()));
        QVERIFY(info.m_levels.empty());
    }

    // Two levels add 79 bytes after the base part and come back whole.
    void recordOfTwoLevels()
    {
        OvContourViewInfo info;
        info.m_bHideShortCurves = true;
        info.m_nMinPointCount = 5;
        info.m_levels.resize(2);
        info.m_levels[0].value = 1234.5;
        // Each field of the second level gets a value of its own, so a field that is skipped or
        // read in the wrong order shows up after loading.
        info.m_levels[1] = {-7.25, false, 4, QColor(1, 2, 3, 4), 3};
        const QString file = m_dir.filePath(QStringLiteral("contour.bin"));
        const QString baseFile = m_dir.filePath(QStringLiteral("base.bin"));
        QVERIFY(storeTo(file, info));
        OvTransformViewinfo base;
        QVERIFY(storeTo(baseFile, base));
        // Measuring against a stored base object keeps the test independent of the size of the
        // base part. The rest is 19 bytes of header and 2 times 30 bytes of levels, 79 in all.
        QCOMPARE(ovReadFile(file).size(), ovReadFile(baseFile).size() + 79);

        OvContourViewInfo back;
        QVERIFY(loadFrom(file, back));
        QVERIFY(back.m_bHideShortCurves);
        QCOMPARE(back.m_nMinPointCount, quint64(5));
        QCOMPARE(back.m_levels.size(), size_t(2));
        QCOMPARE(back.m_levels[0].value, 1234.5);
        QCOMPARE(back.m_levels[1].value, -7.25);
        QVERIFY(!back.m_levels[1].visible);
        QCOMPARE(back.m_levels[1].width, quint8(4));
        QCOMPARE(back.m_levels[1].color, QColor(1, 2, 3, 4));
        QCOMPARE(back.m_levels[1].lineStyle, 3);
    }

    void damagedRecords_data()
    {
        QTest::addColumn<QByteArray>("own");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<int>("levels");
        // The expected 3 is the number of levels the info holds before loading: a record that is
        // refused must leave them as they were.
        QTest::newRow("version 2") << record(2, false, 2, 1, 1) << false << 3;
        QTest::newRow("no levels") << record(1, true, 9, 0, 0) << true << 0;
        QTest::newRow("one level") << record(1, true, 9, 1, 1) << true << 1;
        // The header promises two levels but the bytes end after the first, so even a level that
        // reads well must not reach the info.
        QTest::newRow("count past the end") << record(1, true, 9, 2, 1) << false << 3;
        // A count no file could hold. The load has to fail in the ordinary way, by returning
        // false, and not by trying to make room for that many levels.
        QTest::newRow("huge count") << record(1, true, 9, quint64(1) << 60, 1) << false << 3;
        // The whole would be 19 + 30 = 49 bytes. Cut at 40, 21 bytes of the level remain, which
        // end inside the third colour component.
        QTest::newRow("record cut short") << record(1, true, 9, 1, 1).left(40) << false << 3;
    }

    void damagedRecords()
    {
        QFETCH(QByteArray, own);
        QFETCH(bool, loads);
        QFETCH(int, levels);
        OvTransformViewinfo base;
        const QString file = m_dir.filePath(QStringLiteral("damaged.bin"));
        QVERIFY(storeTo(file, base));
        // The bytes are appended to a properly stored base object, so the base part loads and the
        // outcome depends on the contour's own part alone.
        QVERIFY(ovWriteFile(file, ovReadFile(file) + own));
        OvContourViewInfo info;
        // Three levels stand in the info beforehand, which tells a load that replaces them (0 or 1
        // left) from one that fails (3 left).
        info.m_levels.resize(3);
        QCOMPARE(loadFrom(file, info), loads);
        QCOMPARE(int(info.m_levels.size()), levels);
        if (levels == 1)
            QCOMPARE(info.m_levels[0].color, QColor(1, 2, 3, 4));
    }

    void copyTakesTheLevels()
    {
        OvContourViewInfo source;
        source.m_levels.resize(2);
        source.m_levels[1].width = 7;
        source.m_nMinPointCount = 9;
        source.SetProjectToPlane(true);
        OvContourViewInfo target;
        QVERIFY(target.copy(&source));
        QCOMPARE(target.m_levels.size(), size_t(2));
        QCOMPARE(target.m_levels[1].width, quint8(7));
        QCOMPARE(target.m_nMinPointCount, quint64(9));
        QVERIFY(target.IsProjectToPlane());
        // Copying from itself, from null or from an object that is only the base class is refused
        // with false, and the two levels taken over before must survive all three calls.
        QVERIFY(!target.copy(&target));
        QVERIFY(!target.copy(nullptr));
        OvTransformViewinfo other;
        QVERIFY(!target.copy(&other));
        QCOMPARE(target.m_levels.size(), size_t(2));
    }

    void planeRule_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("z");
        QTest::addColumn<int>("plane");
        QTest::newRow("z") << 0.0 << 0.0 << 1.0 << int(OvContourViewInfo::ePlaneZ);
        QTest::newRow("y") << 0.0 << 1.0 << 0.0 << int(OvContourViewInfo::ePlaneY);
        QTest::newRow("x") << 1.0 << 0.0 << 0.0 << int(OvContourViewInfo::ePlaneX);
        QTest::newRow("tie of all, z wins") << 1.0 << 1.0 << 1.0 << int(OvContourViewInfo::ePlaneZ);
        QTest::newRow("tie of x and y, y wins") << 1.0 << 1.0 << 0.0 << int(OvContourViewInfo::ePlaneY);
    }

    void planeRule()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, z);
        QFETCH(int, plane);
        // The axis with the largest component of the normal decides; on a tie z goes before y and
        // y before x.
        QCOMPARE(int(OvContourViewInfo::PlaneOf(Ov3DPoint(x, y, z))), plane);
    }

    // The page shows the view's records; what is applied goes back into them. Each row then
    // changes one control alone, a named one or a cell of the first level, after the page
    // was applied as shown; "axis" and "value" give the plane stored then.
    void settingsPage_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("axis");
        QTest::addColumn<double>("value");
        // Has more digits than the page shows: with six significant digits it reads 4.10012e+06. A
        // plane value that went through the text would come back as 4100120.
        const double shown = 4100123.4567;
        // The cells are columns of the first table row: 1 visibility, 2 colour, 3 width, 4 style.
        // A cell of -1 means that the control is found by its object name instead.
        QTest::newRow("level visible") << QString() << 1 << QString() << 1 << shown;
        QTest::newRow("level colour") << QString() << 2 << QString() << 1 << shown;
        QTest::newRow("level width") << QString() << 3 << QString() << 1 << shown;
        QTest::newRow("level style") << QString() << 4 << QString() << 1 << shown;
        QTest::newRow("short curves hidden") << "ChkMinRequire" << -1 << QString() << 1 << shown;
        QTest::newRow("least point count") << "SpinMinRequire" << -1 << QString() << 1 << shown;
        QTest::newRow("projection") << "ChkProjection" << -1 << QString() << 1 << shown;
        // Only the axis changes here. The full value must move to the new axis although the edit
        // still shows the rounded text.
        QTest::newRow("X plane, value left as shown") << "RadioPlaneX" << -1 << QString() << 0 << shown;
        QTest::newRow("Z plane, value left as shown") << "RadioPlaneZ" << -1 << QString() << 2 << shown;
        // Rounded to six digits, 4100123.4 and 4100123.4567 give the same text, so comparing
        // rounded texts would take this edit for no change.
        QTest::newRow("a value shown as the one before") << "TxtPlaneValue" << -1 << "4100123.4" << 1 << 4100123.4;
    }

    void settingsPage()
    {
        QFETCH(QString, control);
        QFETCH(int, cell);
        QFETCH(QString, typed);
        QFETCH(int, axis);
        QFETCH(double, value);
        // Chosen for the six-digit display: 1234.5678 is shown as 1234.57 and 0.00001 as 1e-05.
        Scene scene({1234.5678, 0.00001, 42});
        QVERIFY(scene.dialog->RefreshPages(kWindowId, kBridgeId));
        OvContourViewInfo* info = scene.viewInfo();
        QVERIFY(info);
        info->SetPlanePoint(Ov3DPoint(0, 0, 42.5));
        OvPageContourSetting* page = scene.page();
        QVERIFY(page);
        // The plane was set directly in the view info, so the page has to read it again before its
        // controls can be compared.
        page->RefreshPages();
        QTableWidget* table = page->GetTable();
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("1234.57"));
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("1e-05"));
        auto* style = qobject_cast<OvLinePatternBox*>(table->cellWidget(0, 4));
        QVERIFY(style);
        QCOMPARE(style->currentIndex(), 0);
        // Applied as shown, the page stores nothing new.
        QVERIFY(!page->GetProperties(scene.node()));
        QVERIFY(!page->GetMinRequireSpin()->isEnabled());
        page->GetMinRequireCheck()->setChecked(true);
        QVERIFY(page->GetMinRequireSpin()->isEnabled());
        QVERIFY(!page->GetProjectionCheck()->isChecked());
        QVERIFY(page->GetPlaneButton(OvContourViewInfo::ePlaneZ)->isChecked());
        QVERIFY(!page->GetPlaneButton(OvContourViewInfo::ePlaneZ)->isEnabled());
        QCOMPARE(page->GetPlaneValueEdit()->text(), QStringLiteral("42.5"));

        // Unchecked, the projection keeps the old plane.
        page->GetPlaneValueEdit()->setText(QStringLiteral("7"));
        // One change in each of two further rows, so a page that writes a cell into the wrong
        // record is found out.
        qobject_cast<QCheckBox*>(table->cellWidget(1, 1))->setChecked(false);
        qobject_cast<QSpinBox*>(table->cellWidget(2, 3))->setValue(6);
        page->GetMinRequireSpin()->setValue(5);
        QVERIFY(page->GetProperties(scene.node()));
        // Nobody touched this style box. Style 0 is shown at index 0, and once the page has
        // written its changes the record holds 1 for that entry.
        QCOMPARE(info->m_levels[0].lineStyle, 1);
        QVERIFY(!info->m_levels[1].visible);
        QCOMPARE(info->m_levels[2].width, quint8(6));
        QVERIFY(info->m_bHideShortCurves);
        QCOMPARE(info->m_nMinPointCount, quint64(5));
        QCOMPARE(info->GetPlanePoint().z, 42.5);

        page->GetProjectionCheck()->setChecked(true);
        QVERIFY(page->GetPlaneButton(OvContourViewInfo::ePlaneY)->isEnabled());
        // The 7 typed while the projection was off is still in the edit and takes effect now, on
        // the y axis: the point becomes y 7 with z back at 0, and the normal turns to y.
        page->GetPlaneButton(OvContourViewInfo::ePlaneY)->setChecked(true);
        QVERIFY(page->GetProperties(scene.node()));
        QVERIFY(info->IsProjectToPlane());
        QCOMPARE(info->GetPlanePoint().y, 7.0);
        QCOMPARE(info->GetPlanePoint().z, 0.0);
        QCOMPARE(info->GetPlaneNormal().y, 1.0);
        // A plane shown with six digits ("1141.52") and left so keeps every digit: nothing changes.
        info->SetPlanePoint(Ov3DPoint(0, 1141.5150847652, 0));
        page->RefreshPages();
        QCOMPARE(page->GetPlaneValueEdit()->text(), QStringLiteral("1141.52"));
        QVERIFY(!page->GetProperties(scene.node()));
        QCOMPARE(info->GetPlanePoint().y, 1141.5150847652);
        // Text that is no number counts as 0. That differs from the stored 1141.515, so the apply
        // reports a change.
        page->GetPlaneValueEdit()->setText(QStringLiteral("north"));
        QVERIFY(page->GetProperties(scene.node()));
        QCOMPARE(info->GetPlanePoint().y, 0.0);

        // Fewer records than rows: only the records there are are written.
        info->m_levels.resize(1);
        // The table still has three rows while the view info holds one record, because the page is
        // not refreshed after the resize.
        qobject_cast<QSpinBox*>(table->cellWidget(0, 3))->setValue(3);
        QVERIFY(page->GetProperties(scene.node()));
        QCOMPARE(info->m_levels.size(), size_t(1));
        QCOMPARE(info->m_levels[0].width, quint8(3));
        QVERIFY(!page->GetProperties(nullptr));

        // From here on the data row decides. The plane is on the y axis, the table is filled anew,
        // and applying it untouched must report nothing, so whatever the next apply reports comes
        // from the one control changed.
        info->SetPlanePoint(Ov3DPoint(0, 4100123.4567, 0));
        page->RefreshPages();
        QCOMPARE(page->GetPlaneValueEdit()->text(), QStringLiteral("4.10012e+06"));
        QVERIFY(!page->GetProperties(scene.node()));
        QVERIFY(ovChangeAlone(cell < 0 ? page->findChild<QWidget*>(control) : table->cellWidget(0, cell), typed));
        QVERIFY(page->GetProperties(scene.node()));
        // As vectors, point and normal can be addressed by the row's axis number (0 for x, 1 for
        // y, 2 for z) and compared whole, which also proves the other two components to be 0.
        const auto xyz = [](const Ov3DPoint& p) { return QVector<double>{p.x, p.y, p.z}; };
        QVector<double> point(3, 0.0);
        QVector<double> normal(3, 0.0);
        point[axis] = value;
        normal[axis] = 1;
        QCOMPARE(xyz(info->GetPlanePoint()), point);
        QCOMPARE(xyz(info->GetPlaneNormal()), normal);
    }

private:
    // Holds the files the store and load tests write; QTemporaryDir removes it together with the
    // test object.
    QTemporaryDir m_dir;
    std::unique_ptr<OvUiTestProject> m_project;
};

OV_UI_TEST_MAIN(TestContourViewInfo)
#include "tst_contourviewinfo.moc"
