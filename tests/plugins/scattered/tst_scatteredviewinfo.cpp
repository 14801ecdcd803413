/*
 * Tests how the view settings of scattered points, attribute points, point layers and
 * triangulations are saved, copied and edited through their property pages. A typical test puts an
 * object in the data tree, opens a window on it, takes the view info for that window and bridge
 * from the tree node, then drives a page and checks what reached the view info. Two threads run
 * through most of it: a number the page shows rounded to six digits must keep all its digits when
 * left alone, and applying an unchanged page must not mark the project modified. The views and
 * windows managers are global, so tests that show data reset the views at their end, before their
 * local tree and main window are destroyed.
 */
#include "OvUiTestFixture.h"
#include "OvNumberFieldTesting.h"

#include "OrveArchive.h"
#include "OvConfigProperties.h"
#include "OvDelaunayTriangle.h"
#include "OvDelaunayTriangleViewinfo.h"
#include "OvPageColormap.h"
#include "OvPageDelaunayPage.h"
#include "OvPageScatteredLayers.h"
#include "OvPageScatteredPoints.h"
#include "OvProject.h"
#include "OvScatteredAttrPoints.h"
#include "OvScatteredAttrPointsInfo.h"
#include "OvScatteredLayersViewinfo.h"
#include "OvScatteredPointsLayers.h"
#include "OvTriangleMeshViewinfo.h"
#include "OvScatteredAttrPointsViewinfo.h"
#include "OvScatteredPoints.h"
#include "OvScatteredPointsInfo.h"
#include "OvScatteredPointsViewinfo.h"
#include "OvUiPrompts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

namespace {

// The window is created under this ID, and view infos and pages are then looked up by the window
// and bridge pair, so both constants have to match what the window really gets. A lookup with
// another pair would not find the view under test.
constexpr qint64 kWindowId = 10;
constexpr qint64 kBridgeId = 11;

// A triangulation of three points in the data tree, shown in a 3D window.
OvObjNode* addDelaunay(OvTestTree& data)
{
    auto* delaunay = new OvDelaunayTriangle;
    delaunay->SetID(OvObject::CreateUniqueID());
    delaunay->SetName(QStringLiteral("D"));
    delaunay->SetScatteredPoint(std::vector<Ov3DPoint>{{0, 0, 1}, {1, 0, 2}, {0, 1, 3}});
    // The object is handed over here and is not deleted by this function. The node is found
    // afterwards by the object's ID, so the ID has to be set before this call.
    GetViewsManager()->slotAddDataObj(delaunay);
    GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId);
    OvObjNode* node = data.FindObjNode(delaunay->GetID());
    node->SetName(delaunay->GetName());
    return node;
}

// The three layers of two attribute points in the data tree, shown in a 3D window.
OvObjNode* addLayers(OvTestTree& data)
{
    auto* points = new OvScatteredAttrPoints;
    points->SetID(OvObject::CreateUniqueID());
    points->SetName(QStringLiteral("Cores"));
    auto* info = dynamic_cast<OvScatteredAttrPointsInfo*>(points->GetDataObjInfo());
    // One name for each attribute value of a point: the two points below carry three values each,
    // and the layers page is later expected to list three rows with "sw" last.
    info->layerNames = QStringList{"por", "perm", "sw"};
    info->limit.SetLimit(0, 0, 1, 500, 200, 3);
    info->dataMin = 1;
    info->dataMax = 3;
    if (!points->SetScatteredPoints({OvNDPoint(0, 0, 1, {1, 2, 3}), OvNDPoint(500, 200, 3, {4, 5, 6})}))
        return nullptr;
    GetViewsManager()->slotAddDataObj(points);
    auto* layers = new OvScatteredPointsLayers;
    layers->SetID(OvObject::CreateUniqueID());
    layers->SetName(QStringLiteral("Layers"));
    // The layers' range covers the attribute values, 1, 2, 3 and 4, 5, 6, so it runs from 1 to 6,
    // while the range of the points above is that of their z values, 1 to 3.
    layers->Get3DDataObjInfo()->dataMin = 1;
    layers->Get3DDataObjInfo()->dataMax = 6;
    layers->SetParentObj(points);
    // The layers go in as a child of the points, so the points must already have been added and
    // have their ID.
    GetViewsManager()->slotAddSubDataObj(layers, points);
    GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId);
    OvObjNode* node = data.FindObjNode(layers->GetID());
    if (node)
        node->SetName(layers->GetName());
    return node;
}

// A point set, with attributes or without, at map coordinates in the data tree, shown in a 3D window.
OvObjNode* addPoints(OvTestTree& data, bool attributes)
{
    // Both branches fill one owner of the base class, so an early return on failure still frees
    // the object and the code after the branches is shared.
    std::unique_ptr<OvObject> object;
    if (attributes) {
        auto points = std::make_unique<OvScatteredAttrPoints>();
        auto* info = dynamic_cast<OvScatteredAttrPointsInfo*>(points->GetDataObjInfo());
        info->layerNames = QStringList{"por"};
        // Coordinates of six and seven digits before the decimal point are chosen on purpose: a
        // field that shows six significant digits cannot show them whole, which the plane tests
        // depend on.
        info->limit.SetLimit(500000, 4100000, 10, 500500, 4100200, 30);
        info->dataMin = 10;
        info->dataMax = 30;
        if (!points->SetScatteredPoints({OvNDPoint(500000, 4100000, 10, {1}), OvNDPoint(500500, 4100200, 30, {2})}))
            return nullptr;
        object = std::move(points);
    } else {
        auto points = std::make_unique<OvScatteredPoints>();
        auto* info = dynamic_cast<OvScatteredPointsInfo*>(points->GetDataObjInfo());
        info->limit.SetLimit(500000, 4100000, 10, 500500, 4100200, 30);
        info->dataMin = 10;
        info->dataMax = 30;
        if (!points->SetScatteredPoints({{500000, 4100000, 10}, {500500, 4100200, 30}}))
            return nullptr;
        object = std::move(points);
    }
    object->SetID(OvObject::CreateUniqueID());
    object->SetName(QStringLiteral("Wells"));
    // The ID is read before release() empties the pointer in the next statement; after that the
    // object can only be reached through the tree.
    const qint64 id = object->GetID();
    GetViewsManager()->slotAddDataObj(object.release());
    GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId);
    OvObjNode* node = data.FindObjNode(id);
    if (node)
        node->SetName(QStringLiteral("Wells"));
    return node;
}

// The properties dialog of node for the latest window, opened as the data tree's menu opens it.
QPointer<OvConfigProperties> openProperties(OvObjNode* node)
{
    // The dialog made here is passed to the node, and the one to work with is then asked from the
    // sheet manager. The result is a QPointer so that callers can see the dialog being deleted; it
    // is null if the manager knows no dialog for the node.
    node->OnEditProperties(new OvConfigProperties(node, GetViewsManager()->GetPropertiesSheetMgr(), nullptr));
    return GetViewsManager()->GetPropertiesSheetMgr()->FindConfigProperties(node);
}

// Clicks the dialog's OK; true when that closed the dialog.
bool clickOk(const QPointer<OvConfigProperties>& dialog)
{
    // A null dialog and a dialog without the button both end in false, so callers can pass the
    // result of openProperties directly.
    auto* ok = dialog ? dialog->findChild<QPushButton*>(QStringLiteral("BtnOK")) : nullptr;
    if (!ok)
        return false;
    ok->click();
    // A widget closed with deleteLater() is only destroyed when its deferred delete event is
    // handled, and no event loop runs here to do that. Without this line the QPointer would still
    // be set and the function would report the dialog as open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !dialog;
}

// The coordinates of point, compared exactly.
QVector<double> xyz(const Ov3DPoint& point)
{
    // QCOMPARE on two doubles allows a small relative difference, while lists are compared element
    // by element with ==. Returning a list therefore makes a lost last digit show up as a failure.
    return {point.x, point.y, point.z};
}

// The point on axis (0 x, 1 y, 2 z) at value.
Ov3DPoint onAxis(int axis, double value)
{
    Ov3DPoint point;
    // The axis indexes this array unchecked, so it must be 0, 1 or 2. The other two coordinates
    // stay as the default constructor leaves them. With the value 1 the result also serves as the
    // unit normal of a plane on that axis: axis 1 gives the normal along y.
    double* const values[] = {&point.x, &point.y, &point.z};
    *values[axis] = value;
    return point;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot it is named after. The tests share no fixture object: each builds its own project,
// tree and dialog, so they can run alone or in any order.
class TestScatteredViewinfo : public QObject
{
    Q_OBJECT

    // A point set in the data tree and a 3D window; the dialog shows the window's view.
    struct Scene
    {
        Scene()
        {
            points->SetID(OvObject::CreateUniqueID());
            auto* info = dynamic_cast<OvScatteredPointsInfo*>(points->GetDataObjInfo());
            // The z range 10 to 30 matters to the tests: the view is expected to start with its
            // plane at the middle, 20.
            info->limit.SetLimit(0, 0, 10, 500, 200, 30);
            info->dataMin = 10;
            info->dataMax = 30;
            points->SetScatteredPoints({{0, 0, 10}, {500, 200, 30}});
            data.AddItem(nullptr, QStringLiteral("points"), points->GetID(), 500);
            // The node only borrows the object, as the scene keeps it in its unique_ptr. This
            // differs from the add functions above, which hand their objects over.
            node()->SetEmbedObject(points.get());
            GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId);
            dialog = new OvConfigProperties(node(), GetViewsManager()->GetPropertiesSheetMgr(), nullptr);
        }
        ~Scene()
        {
            // The dialog works on the node and its view, so it goes first, then the views, and
            // only then are the members destroyed. Deleting is harmless if the dialog has already
            // closed itself, since the QPointer is null by then.
            delete dialog;
            GetViewsManager()->ResetViews();
        }
        OvObjNode* node() { return data.FindObjNode(points->GetID()); }
        OvScatteredPointsViewinfo* viewInfo()
        {
            // Fetched from the node on each call, and null if the window has no view for it or the
            // view is of another class.
            return dynamic_cast<OvScatteredPointsViewinfo*>(node()->GetViewInfo(kWindowId, kBridgeId));
        }
        OvPageScatteredPoints* page()
        {
            for (OvPagePropertiesBase* p : dialog->GetPages()) {
                if (auto* found = qobject_cast<OvPageScatteredPoints*>(p))
                    return found;
            }
            return nullptr;
        }

        // The order of the members is also the order of construction: the project and the main
        // window exist before the tree, and all of them before the constructor body adds the point
        // set. Destruction runs the other way round.
        OvUiTestProject project{99};
        OvTestMainWindow main;
        OvTestTree data{1, true};
        std::unique_ptr<OvScatteredPoints> points = std::make_unique<OvScatteredPoints>();
        QPointer<OvConfigProperties> dialog;
    };

private slots:
    void initTestCase()
    {
        // A message box would otherwise wait for a click and hang the run. The hook answers Ok to
        // each box, whatever buttons it offers, and is installed once before the first test.
        OvUiPrompts::SetMessageBoxHook(
            [](OvUiPrompts::EBoxKind, QWidget*, const QString&, const QString&, QMessageBox::StandardButtons) {
                return QMessageBox::Ok;
            });
    }

    void recordsKeepTheirLayout_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("readBack");
        QTest::newRow("star") << 4 << 4;
        // The shape is an int in memory but 16 bits in the file, and it is read back as signed: 4
        // returns as 4, while the bits of 0xFFFF return as -1.
        QTest::newRow("0xFFFF reads back as -1") << 0xFFFF << -1;
    }

    void recordsKeepTheirLayout()
    {
        QFETCH(int, shape);
        QFETCH(int, readBack);
        OvUiTestProject project;
        const QString path = project.folder() + QStringLiteral("/info.bin");
        OvScatteredPointsViewinfo stored;
        stored.m_nPointSize = 7;
        stored.m_nPointShape = shape;
        {
            // The inner scope closes the archive before the file is read; bytes still held by an
            // open archive could otherwise be absent from it.
            OrveArchive out(path, OrveArchive::eStore);
            QVERIFY(stored.Serialize(out));
        }
        QByteArray bytes = ovReadFile(path);
        // Version 1, the size as 32 bits and the shape as 16 bits close the record.
        QCOMPARE(bytes.right(8), OvBytes().u16(1).i32(7).u16(quint16(shape)).bytes);
        OvScatteredPointsViewinfo loaded;
        {
            OrveArchive in(path, OrveArchive::eLoad);
            QVERIFY(loaded.Serialize(in));
        }
        QCOMPARE(loaded.m_nPointSize, 7);
        QCOMPARE(loaded.m_nPointShape, readBack);
        // The record's last eight bytes are 2 for the version, 4 for the size and 2 for the shape,
        // so this index is the low byte of the version word. Setting it to 2 turns version 1 into
        // version 2, which loading has to refuse by returning false.
        bytes[bytes.size() - 8] = 2;
        QVERIFY(ovWriteFile(path, bytes));
        OvScatteredAttrPointsViewinfo wrongVersion;
        OrveArchive in(path, OrveArchive::eLoad);
        QVERIFY(!wrongVersion.Serialize(in));
    }

    void initAndCopy()
    {
        OvUiTestProject project;
        OvScatteredPoints points;
        auto* info = dynamic_cast<OvScatteredPointsInfo*>(points.GetDataObjInfo());
        info->limit.SetLimit(0, 0, 10, 1, 1, 30);
        info->dataMin = 10;
        info->dataMax = 30;
        OvScatteredPointsViewinfo view;
        QVERIFY(view.InitByDataObject(&points));
        QVERIFY(view.IsInitedByObject());
        // Halfway between 10 and 30: the plane starts in the middle of the data's z range.
        QCOMPARE(view.GetPlanePoint().z, 20.0);
        OvScatteredAttrPointsViewinfo attr;
        // Plain points are not attribute points: initialising from the wrong class has to fail and
        // leave the view info marked as not initialised.
        QVERIFY(!attr.InitByDataObject(&points));
        QVERIFY(!attr.IsInitedByObject());
        view.m_nPointSize = 6;
        OvScatteredPointsViewinfo copy;
        QVERIFY(copy.copy(&view));
        QCOMPARE(copy.m_nPointSize, 6);
        // copy() reports false both for copying onto itself and for a source of another class, so
        // a caller cannot take false to mean one of them.
        QVERIFY(!copy.copy(&copy));
        QVERIFY(!attr.copy(&view));
        QWidget plain;
        // A bare QWidget is not a parent this view info can add its pages to, and it has to say so
        // by returning false.
        QVERIFY(!view.CreateUIWidgets(&plain));
    }

    // Each row changes one control alone after the page was applied as shown: the columns
    // "axis" and "value" give the plane stored then.
    void pageShowsAndAppliesThePlane_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("axis");
        QTest::addColumn<double>("value");
        // With six digits this value appears as 1141.52. Rows that leave the plane alone, or only
        // move it to another axis, must still end with all the digits, so a page that read its own
        // text back would store 1141.52 and fail.
        const double shown = 1141.5150847652;
        QTest::newRow("point size") << "SpinPointSizeValue" << QString() << 1 << shown;
        QTest::newRow("point shape") << "ComboPointShape" << QString() << 1 << shown;
        QTest::newRow("projection") << "ChkProjection" << QString() << 1 << shown;
        QTest::newRow("X plane, value left as shown") << "RadioPlaneX" << QString() << 0 << shown;
        QTest::newRow("Z plane, value left as shown") << "RadioPlaneZ" << QString() << 2 << shown;
        // 1141.5151 also appears as 1141.52, exactly like the value stored before. A page that
        // decided by comparing the rounded texts would miss this change.
        QTest::newRow("a value shown as the one before") << "TxtPlaneValue" << "1141.5151" << 1 << 1141.5151;
    }

    void pageShowsAndAppliesThePlane()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(int, axis);
        QFETCH(double, value);
        Scene scene;
        QVERIFY(scene.dialog->RefreshPages(kWindowId, kBridgeId));
        OvPageScatteredPoints* page = scene.page();
        QVERIFY(page);
        // The colormap page comes last among the dialog's pages, after the points' own page.
        QVERIFY(qobject_cast<OvPageColormap*>(scene.dialog->GetPages().last()));
        QCOMPARE(page->SpinPointSizeValue->value(), 2);
        QVERIFY(page->RadioPlaneZ->isChecked());
        QCOMPARE(page->TxtPlaneValue->text(), QStringLiteral("20"));
        // The axis buttons are of no use until projection is on, so the Y button is disabled now
        // and is only used after the box is ticked below.
        QVERIFY(!page->RadioPlaneY->isEnabled());
        // Applied as shown, the pages leave the project as it was.
        QVERIFY(!ovMarksModified([&] { QVERIFY(scene.dialog->slotApply()); }));
        // Every change applies at once, and marks the project.
        QVERIFY(ovMarksModified([&] { page->ChkProjection->setChecked(true); }));
        // The text is set while Z is still the chosen axis, and choosing Y then takes it along:
        // the plane ends at (0, 12.5, 0) with the normal (0, 1, 0).
        page->TxtPlaneValue->setText(QStringLiteral("12.5"));
        QVERIFY(ovMarksModified([&] { page->RadioPlaneY->setChecked(true); }));
        OvScatteredPointsViewinfo* info = scene.viewInfo();
        QVERIFY(info->IsProjectToPlane());
        QCOMPARE(info->GetPlanePoint().x, 0.0);
        QCOMPARE(info->GetPlanePoint().y, 12.5);
        QCOMPARE(info->GetPlaneNormal().y, 1.0);
        QCOMPARE(info->GetPlaneNormal().z, 0.0);
        page->SpinPointSizeValue->setValue(5);
        QCOMPARE(info->m_nPointSize, 5);
        // A plane shown with six digits ("1141.52") and left so keeps every digit: nothing changes.
        info->SetPlanePoint(Ov3DPoint(0, 1141.5150847652, 0));
        page->RefreshPages();
        QCOMPARE(page->TxtPlaneValue->text(), QStringLiteral("1141.52"));
        QVERIFY(!ovMarksModified([&] { QVERIFY(scene.dialog->slotApply()); }));
        QCOMPARE(info->GetPlanePoint().y, 1141.5150847652);
        QVERIFY(ovMarksModified([&] {
            // The change and the apply are watched together, so the row passes whether the control
            // applies at once or only on slotApply(). The control is found by its object name,
            // which is why the names in the rows must match those on the page.
            QVERIFY(ovChangeAlone(page->findChild<QWidget*>(control), typed));
            QVERIFY(scene.dialog->slotApply());
        }));
        QCOMPARE(xyz(info->GetPlanePoint()), xyz(onAxis(axis, value)));
        QCOMPARE(xyz(info->GetPlaneNormal()), xyz(onAxis(axis, 1)));
    }

    // The dialog as the data tree's menu opens it: OK at once leaves the project as it was;
    // a value typed, with more digits than the page shows, is applied whole and marks the
    // project; reopened, the page shows it rounded, and OK untouched keeps every digit.
    void dialogKeepsTheTypedPlane_data()
    {
        QTest::addColumn<bool>("attributes");
        QTest::addColumn<int>("axis");
        QTest::addColumn<double>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        // In each row the value before and the value typed look the same in six digits: 1234.57
        // and 1234.5701 both show as 1234.57, and 4100123.4 and 4100123.4567 both as 4.10012e+06.
        // The typed one must still count as a change and be stored whole.
        QTest::newRow("points, Z") << false << 2 << 1234.57 << "1234.5701" << 1234.5701 << "1234.57";
        QTest::newRow("attribute points, Z") << true << 2 << 1234.57 << "1234.5701" << 1234.5701 << "1234.57";
        QTest::newRow("points, Y of the map") << false << 1 << 4100123.4 << "4100123.4567" << 4100123.4567
                                               << "4.10012e+06";
        QTest::newRow("attribute points, X of the map")
            << true << 0 << 500012.25 << "500012.2468" << 500012.2468 << "500012";
    }

    void dialogKeepsTheTypedPlane()
    {
        QFETCH(bool, attributes);
        QFETCH(int, axis);
        QFETCH(double, before);
        QFETCH(QString, typed);
        QFETCH(double, value);
        QFETCH(QString, shown);
        OvUiTestProject project{99};
        OvTestMainWindow main;
        OvTestTree data{1, true};
        OvObjNode* node = addPoints(data, attributes);
        QVERIFY(node);
        // The cast is to the base class that holds the plane and the colour index, so the same
        // test serves plain and attribute points.
        auto* info = dynamic_cast<OvTransformViewinfo*>(node->GetViewInfo(kWindowId, kBridgeId));
        QVERIFY(info);
        info->SetProjectToPlane(true);
        info->SetPlanePoint(onAxis(axis, before));
        info->SetPlaneNormal(onAxis(axis, 1));
        // A setting the plane field has nothing to do with; it is checked after the first OK to
        // show that closing the dialog does not reset other parts of the view.
        info->SetColorIndex(5);

        QVERIFY(!ovMarksModified([&] { QVERIFY(clickOk(openProperties(node))); }));
        QCOMPARE(xyz(info->GetPlanePoint()), xyz(onAxis(axis, before)));
        QCOMPARE(info->GetColorIndex(), 5u);

        QPointer<OvConfigProperties> dialog = openProperties(node);
        QVERIFY(dialog);
        auto* page = ovPageOf<OvPageScatteredPoints>(dialog);
        QVERIFY(page);
        // There is no slotApply() here: typing alone has to store the value and mark the project.
        // The OK that follows then has nothing left to apply, so it must not mark the project
        // again.
        QVERIFY(ovMarksModified([&] { QVERIFY(ovChangeAlone(page->TxtPlaneValue, typed)); }));
        QCOMPARE(xyz(info->GetPlanePoint()), xyz(onAxis(axis, value)));
        QVERIFY(!ovMarksModified([&] { QVERIFY(clickOk(dialog)); }));

        dialog = openProperties(node);
        QVERIFY(dialog);
        // The first dialog was deleted on OK together with its pages, so the page has to be looked
        // up again in the new one.
        page = ovPageOf<OvPageScatteredPoints>(dialog);
        QVERIFY(page);
        QCOMPARE(page->TxtPlaneValue->text(), shown);
        QVERIFY(!ovMarksModified([&] { QVERIFY(clickOk(dialog)); }));
        QCOMPARE(xyz(info->GetPlanePoint()), xyz(onAxis(axis, value)));
        QCOMPARE(xyz(info->GetPlaneNormal()), xyz(onAxis(axis, 1)));
        GetViewsManager()->ResetViews();
    }

    // The plane field accepts and reads one form in every locale.
    void planeFieldInEveryLocale_data()
    {
        // The rows come from a shared helper and pair a locale with a way of typing this number.
        // It has a sign and a fraction, so it exercises the minus sign and the decimal separator.
        ovAddTypedNumberRows(QStringLiteral("-1250.75"));
    }
    void planeFieldInEveryLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        std::unique_ptr<Scene> scene = ovSceneIn<Scene>(locale, kWindowId, kBridgeId);
        QVERIFY(scene);
        OvPageScatteredPoints* page = scene->page();
        page->ChkProjection->setChecked(true);
        // Whatever form was typed, the field must end up holding the one form with a point and no
        // group separators.
        QCOMPARE(ovTypeInto(page->TxtPlaneValue, typed), QStringLiteral("-1250.75"));
        QTest::keyClick(page->TxtPlaneValue, Qt::Key_Return);
        // A new scene opens on the Z plane, so the number lands in z. It lies far outside the
        // data's range of 10 to 30 and is taken as it is.
        QCOMPARE(scene->viewInfo()->GetPlanePoint().z, -1250.75);
    }

    // The points' pages read their spin boxes by the number fields' rule in every locale,
    // and applying gives the view the number read.
    void spinBoxesInEveryLocale_data() { ovAddSpinRows(); }
    void spinBoxesInEveryLocale()
    {
        const OvSpinRow row = ovSpinRow();
        std::unique_ptr<Scene> scene = ovSceneIn<Scene>(row.locale, kWindowId, kBridgeId);
        QVERIFY(scene);
        const int taken = ovCheckSpinBoxes(scene->dialog, row, [&](QAbstractSpinBox* box, double read) {
            // A failed check inside this lambda only leaves the lambda, not the test, but Qt Test
            // still records the failure.
            QVERIFY(scene->dialog->slotApply());
            QCOMPARE(box->objectName(), QStringLiteral("SpinPointSizeValue"));
            QCOMPARE(scene->viewInfo()->m_nPointSize, int(read));
        });
        // The count guards against a run in which the lambda was not called at all and so checked
        // nothing. The 1 stands for the single spin box on these pages.
        QCOMPARE(taken, row.IntegersTaken(1));
    }

    // The triangulation's and the layers' pages, every spin box switched on, read by the
    // number fields' rule in every locale, and applying gives the view the number read.
    void spinBoxesOfTrianglesAndLayersInEveryLocale_data() { ovAddSpinRows(); }
    void spinBoxesOfTrianglesAndLayersInEveryLocale()
    {
        const OvSpinRow row = ovSpinRow();
        OvUiTestProject project{99};
        OvTestMainWindow main;
        OvTestTree data{1, true};
        // A braced list is evaluated from left to right and before the first pass, so both objects
        // are in the tree and shown in the window when the first dialog opens.
        for (OvObjNode* node : {addDelaunay(data), addLayers(data)}) {
            QVERIFY(node);
            std::unique_ptr<OvConfigProperties> dialog = ovPropertiesIn(row.locale, node, kWindowId, kBridgeId);
            QVERIFY(dialog);
            // One of these two casts is null in each pass, since a node has one kind of view info
            // here. The functions below are only stored when the matching page is found, so the
            // null one is not used.
            auto* triangles = dynamic_cast<OvDelaunayTriangleViewinfo*>(node->GetViewInfo(kWindowId, kBridgeId));
            auto* layers = dynamic_cast<OvScatteredLayersViewinfo*>(node->GetViewInfo(kWindowId, kBridgeId));
            QHash<QAbstractSpinBox*, std::function<int()>> given;
            for (OvPagePropertiesBase* p : dialog->GetPages()) {
                if (auto* page = qobject_cast<OvPageDelaunayPage*>(p)) {
                    page->ChkDisplayTrianglePoint->setChecked(true);
                    // The line width box is disabled while facies are drawn, so frame lines are
                    // chosen to have it switched on.
                    page->RadioDisplayGlFrameLine->setChecked(true);
                    given[page->SpinPointSize] = [triangles] { return triangles->m_nPointSize; };
                    given[page->SpinGlFramelineWidth] = [triangles] { return int(triangles->m_nLineWidth); };
                }
                if (auto* page = qobject_cast<OvPageScatteredLayers*>(p)) {
                    // The point size box edits the layer of the current row. Choosing row 2 is
                    // what makes the third record the one to check.
                    page->tableDataColumn->setCurrentCell(2, 1);
                    page->ChkUseSamePointSize->setChecked(true);
                    // The record is looked up when the function runs, not now, because applying
                    // can resize the vector of layers and a reference taken here could be left
                    // dangling.
                    given[page->SpinPointSize] = [layers] { return layers->m_vecLayers.at(2).m_nPointSize; };
                    given[page->SpinSamePointValue] = [layers] { return layers->m_nPointSize; };
                }
            }
            // Two boxes for each kind of node: this fails if a page was not found or if both pages
            // appeared in one dialog.
            QCOMPARE(given.size(), 2);
            const int taken = ovCheckSpinBoxes(dialog.get(), row, [&](QAbstractSpinBox* box, double read) {
                QVERIFY(dialog->slotApply());
                QVERIFY(given.contains(box));
                QCOMPARE(given.value(box)(), int(read));
            });
            QCOMPARE(taken, row.IntegersTaken(2));
        }
        GetViewsManager()->ResetViews();
    }

    void tiesOpenOnTheZPlane()
    {
        Scene scene;
        QVERIFY(scene.dialog->RefreshPages(kWindowId, kBridgeId));
        OvScatteredPointsViewinfo* info = scene.viewInfo();
        // All three components are equal, so no axis is the strongest. The page has to settle on Z
        // and show the point's z, 3.25.
        info->SetPlaneNormal(Ov3DPoint(1, 1, 1));
        info->SetPlanePoint(Ov3DPoint(1, 2, 3.25));
        scene.page()->RefreshPages();
        QVERIFY(scene.page()->RadioPlaneZ->isChecked());
        QCOMPARE(scene.page()->TxtPlaneValue->text(), QStringLiteral("3.25"));
        // Filling the page applied nothing half-filled.
        QCOMPARE(info->GetPlaneNormal().x, 1.0);
        // Nor, projected, a plane on another axis with the value that axis had before.
        info->SetProjectToPlane(true);
        info->SetPlaneNormal(Ov3DPoint(1, 0, 0));
        info->SetPlanePoint(Ov3DPoint(500012.2468, 0, 0));
        // Filling moves the page from Z at 3.25 to X at 500012. An apply halfway through could
        // store an x plane at 3.25, and one at the end would store 500012 without its .2468; the
        // checks below exclude both.
        scene.page()->RefreshPages();
        QVERIFY(scene.page()->RadioPlaneX->isChecked());
        QCOMPARE(scene.page()->TxtPlaneValue->text(), QStringLiteral("500012"));
        QCOMPARE(xyz(info->GetPlanePoint()), xyz(Ov3DPoint(500012.2468, 0, 0)));
        QCOMPARE(xyz(info->GetPlaneNormal()), xyz(Ov3DPoint(1, 0, 0)));
    }

    // Filled again, the page applies nothing, not even once every control is set: a point size
    // its spin box cannot show stays as stored, and the project as it was.
    void pageFilledAgainAppliesNothing()
    {
        Scene scene;
        QVERIFY(scene.dialog->RefreshPages(kWindowId, kBridgeId));
        OvScatteredPointsViewinfo* info = scene.viewInfo();
        // The spin box starts at 1, so it shows 1 for a stored 0. Had filling the page applied its
        // controls, the 0 would have been replaced by 1 and the project marked.
        info->m_nPointSize = 0;
        QVERIFY(!ovMarksModified([&] { scene.page()->RefreshPages(); }));
        QCOMPARE(scene.page()->SpinPointSizeValue->value(), 1);
        QCOMPARE(info->m_nPointSize, 0);
    }

    void delaunayRecordKeepsItsLayout()
    {
        OvUiTestProject project;
        const QString path = project.folder() + QStringLiteral("/delaunay.bin");
        OvDelaunayTriangleViewinfo stored;
        stored.m_nDisplayType = OvDelaunayTriangleViewinfo::eFacies;
        stored.m_dMaxEdgeLength = 250.5;
        stored.m_bXYZEdgeLength = true;
        {
            OrveArchive out(path, OrveArchive::eStore);
            QVERIFY(stored.Serialize(out));
        }
        QByteArray bytes = ovReadFile(path);
        // The version word, then 1 + 4 + 2 + 2 + 2 + 2 + 1 + 8 + 1 + 8 + 1 bytes.
        const int version = bytes.size() - 32 - 2;
        QCOMPARE(bytes.mid(version, 2), QByteArray("\x01\x00", 2));
        OvDelaunayTriangleViewinfo loaded;
        {
            OrveArchive in(path, OrveArchive::eLoad);
            QVERIFY(loaded.Serialize(in));
        }
        QCOMPARE(loaded.m_nDisplayType, qint16(2));
        QCOMPARE(loaded.m_dMaxEdgeLength, 250.5);
        QVERIFY(loaded.m_bXYZEdgeLength);
        // Unlike the point shape, which comes back as -1, this 16-bit value is unsigned and keeps
        // 0xFFFF.
        QCOMPARE(loaded.m_nLineStipple, quint16(0xFFFF));
        bytes[version] = 2;
        QVERIFY(ovWriteFile(path, bytes));
        OvDelaunayTriangleViewinfo wrong;
        OrveArchive in(path, OrveArchive::eLoad);
        QVERIFY(!wrong.Serialize(in));
    }

    void meshCopiesColoursOnlyFromItsOwnClass()
    {
        OvDelaunayTriangleViewinfo delaunay;
        delaunay.SetColorIndex(7);
        delaunay.SetDisplayMaxMin(5, 1);
        delaunay.SetDataMaxMin(5, 1);
        OvTriangleMeshViewinfo mesh;
        // A false result does not mean that nothing was copied: the source is of another class,
        // yet the colour index 7 is expected in the mesh afterwards. Callers must not rely on the
        // target being untouched.
        QVERIFY(!mesh.copy(&delaunay));
        QCOMPARE(mesh.GetColorIndex(), 7u);
        OvTriangleMeshViewinfo other;
        QVERIFY(other.copy(&mesh));
        QWidget plain;
        // The mesh accepts a bare widget as the parent, while the triangulation refuses the same
        // one.
        QVERIFY(mesh.CreateUIWidgets(&plain));
        QVERIFY(!delaunay.CreateUIWidgets(&plain));
    }

    // Each row changes one control alone, everything shown, after the page was applied as shown.
    void delaunayPageStartsFromItsRecord_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        // As for the points, 1141.5151 and the stored 1141.5150847652 both show as 1141.52, so
        // only the full digits tell the change apart.
        QTest::newRow("plane shown as the one before") << "TxtZPlaneCoord" << "1141.5151";
        QTest::newRow("in plane") << "ChkDisplayInPlane" << QString();
        QTest::newRow("points shown") << "ChkDisplayTrianglePoint" << QString();
        QTest::newRow("point size") << "SpinPointSize" << QString();
        QTest::newRow("point shape") << "ComboPointShape" << QString();
        QTest::newRow("facies") << "RadioDisplayGlFacies" << QString();
        QTest::newRow("line width") << "SpinGlFramelineWidth" << QString();
        QTest::newRow("edge limit") << "ChkLengthLimit" << QString();
        QTest::newRow("edge length") << "TxtLengthLimits" << "4100123.4567";
        QTest::newRow("x, y, z length") << "ChkUseXYZLen" << QString();
    }

    void delaunayPageStartsFromItsRecord()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        OvUiTestProject project{99};
        OvTestMainWindow main;
        OvTestTree data{1, true};
        OvObjNode* node = addDelaunay(data);
        auto* info = dynamic_cast<OvDelaunayTriangleViewinfo*>(node->GetViewInfo(kWindowId, kBridgeId));
        QVERIFY(info);
        // Set before the dialog fills its pages, so that the field starts from this value.
        info->m_dPlaneZ = 1141.5150847652;
        auto dialog = std::make_unique<OvConfigProperties>(node, GetViewsManager()->GetPropertiesSheetMgr(), nullptr);
        QVERIFY(dialog->RefreshPages(kWindowId, kBridgeId));
        OvPageDelaunayPage* page = nullptr;
        for (OvPagePropertiesBase* p : dialog->GetPages()) {
            if (auto* found = qobject_cast<OvPageDelaunayPage*>(p))
                page = found;
        }
        QVERIFY(page);
        // The limit is off in a new record, which the field shows as -1 while it is disabled.
        QCOMPARE(page->TxtLengthLimits->text(), QStringLiteral("-1"));
        QVERIFY(!page->TxtLengthLimits->isEnabled());
        QCOMPARE(page->TxtZPlaneCoord->text(), QStringLiteral("1141.52"));
        QVERIFY(page->RadioDisplayGlFrameLine->isChecked());
        // Applied as shown, the pages leave the project as it was.
        QVERIFY(!ovMarksModified([&] { QVERIFY(dialog->slotApply()); }));
        page->RadioDisplayGlFacies->setChecked(true);
        QVERIFY(!page->SpinGlFramelineWidth->isEnabled());
        page->ChkLengthLimit->setChecked(true);
        page->TxtLengthLimits->setText(QStringLiteral("120"));
        page->ChkUseXYZLen->setChecked(true);
        QCOMPARE(page->LabEdgeLenFunc->text(), QStringLiteral("Len = sqrt(DX * DX + DY * DY + DZ * DZ)"));
        // The five edits above were made outside the watch, and it is this apply that must mark
        // the project. This page therefore keeps edits until slotApply(), unlike the points' page,
        // where a change is stored at once.
        QVERIFY(ovMarksModified([&] { QVERIFY(dialog->slotApply()); }));
        QCOMPARE(info->m_nDisplayType, qint16(2));
        // The plane shown with six digits and left so keeps every digit.
        QCOMPARE(info->m_dPlaneZ, 1141.5150847652);
        QCOMPARE(info->m_dMaxEdgeLength, 120.0);
        QVERIFY(info->m_bLimitEdgeLength && info->m_bXYZEdgeLength);
        // Everything is switched on so that each row's control is enabled and has something to
        // change. The type goes back to frame lines because facies would disable the line width
        // box and leave the facies row with nothing to change.
        info->m_bInPlane = true;
        info->m_bShowPoints = true;
        info->m_nDisplayType = OvDelaunayTriangleViewinfo::eFrameLines;
        page->RefreshPages();
        QVERIFY(!ovMarksModified([&] { QVERIFY(dialog->slotApply()); }));
        QVERIFY(ovMarksModified([&] {
            QVERIFY(ovChangeAlone(page->findChild<QWidget*>(control), typed));
            QVERIFY(dialog->slotApply());
        }));
        // The dialog was built on the node and its view, so it is destroyed before the views are
        // reset.
        dialog.reset();
        GetViewsManager()->ResetViews();
    }

    // Three layers, two records (as after a reload): the page starts from three
    // default records; unticking one and applying hides that layer only. Each row then
    // changes one control alone, the first layer's when it is a layer's; the table stands
    // for the check box of that layer.
    void layersPageRecords_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        // 4231000.2 and the stored 4231000.25 both show as 4.231e+06, so the page must notice the
        // change by more than its text.
        QTest::newRow("x offset shown as the one before") << "TxtXOffset" << "4231000.2";
        QTest::newRow("y offset") << "TxtYOffset" << "4100123.4567";
        QTest::newRow("z offset") << "TxtZOffset" << "20.5";
        QTest::newRow("point size of all") << "SpinSamePointValue" << QString();
        QTest::newRow("point shape of all") << "ComboSamePointShape" << QString();
        QTest::newRow("same point size") << "ChkUseSamePointSize" << QString();
        QTest::newRow("same point shape") << "ChkUseSamePointShape" << QString();
        QTest::newRow("same single colour") << "RadioUseSameSingleColor" << QString();
        QTest::newRow("item custom colours") << "RadioUseItemCustom" << QString();
        QTest::newRow("layer shown") << "tableDataColumn" << QString();
        QTest::newRow("layer point size") << "SpinPointSize" << QString();
        QTest::newRow("layer point shape") << "ComboPointShape" << QString();
        QTest::newRow("layer single colour") << "RadioUseSingleColor" << QString();
        QTest::newRow("layer colormap") << "CboColormapIndex" << QString();
        QTest::newRow("layer colormap reversed") << "ChkReverse" << QString();
    }

    void layersPageRecords()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        OvUiTestProject project{99};
        OvTestMainWindow main;
        OvTestTree data{1, true};
        OvObjNode* node = addLayers(data);
        QVERIFY(node);
        auto* settings = dynamic_cast<OvScatteredLayersViewinfo*>(node->GetViewInfo(kWindowId, kBridgeId));
        QVERIFY(settings);
        QCOMPARE(settings->m_dOffsetZ, 20.0);
        settings->m_vecLayers.resize(2);
        // Hiding the first layer tells two outcomes apart. If the page kept the two records and
        // added a third, the first box would be unticked; all three boxes are expected ticked, so
        // records whose number does not match the layers are dropped as a whole.
        settings->m_vecLayers[0].m_bVisible = false;
        settings->m_dOffsetX = 4231000.25;
        auto dialog = std::make_unique<OvConfigProperties>(node, GetViewsManager()->GetPropertiesSheetMgr(), nullptr);
        QVERIFY(dialog->RefreshPages(kWindowId, kBridgeId));
        OvPageScatteredLayers* page = nullptr;
        for (OvPagePropertiesBase* p : dialog->GetPages()) {
            if (auto* found = qobject_cast<OvPageScatteredLayers*>(p))
                page = found;
        }
        QVERIFY(page);
        QCOMPARE(page->tableDataColumn->rowCount(), 3);
        QCOMPARE(page->tableDataColumn->item(2, 1)->text(), QStringLiteral("sw"));
        QCOMPARE(page->GetLayers().size(), size_t(3));
        for (int i = 0; i < 3; ++i) {
            // The default records are numbered 0, 1 and 2 in the order of the table's rows, which
            // ties each check box to its record.
            QCOMPARE(page->GetLayers()[size_t(i)].m_nLayerIndex, i);
            QVERIFY(qobject_cast<QCheckBox*>(page->tableDataColumn->cellWidget(i, 0))->isChecked());
        }
        QVERIFY(page->GroupItemValue->isEnabled());
        // Column 0 holds the check boxes and column 1 the names. This hides the second layer,
        // while the current cell set next makes the third one the target of the point size.
        qobject_cast<QCheckBox*>(page->tableDataColumn->cellWidget(1, 0))->setChecked(false);
        page->tableDataColumn->setCurrentCell(2, 1);
        page->SpinPointSize->setValue(7);
        QVERIFY(ovMarksModified([&] { QVERIFY(dialog->slotApply()); }));
        QCOMPARE(settings->m_vecLayers.size(), size_t(3));
        QVERIFY(settings->m_vecLayers[0].m_bVisible);
        QVERIFY(!settings->m_vecLayers[1].m_bVisible);
        QCOMPARE(settings->m_vecLayers[2].m_nPointSize, 7);
        // The first layer keeps the default size 2, so the 7 went only to the layer that was
        // current when it was set.
        QCOMPARE(settings->m_vecLayers[0].m_nPointSize, 2);
        // The offset shown with six digits ("4.231e+06") and left so keeps every digit.
        QCOMPARE(settings->m_dOffsetX, 4231000.25);
        // Shown again and applied as shown, the records leave the project as it was.
        page->RefreshPages();
        QVERIFY(!ovMarksModified([&] { QVERIFY(dialog->slotApply()); }));
        // The table as a whole has no single value to change, so its row is carried out on the
        // check box in the first row. Other names are looked up on the page as they stand.
        QWidget* changed = control == QLatin1String("tableDataColumn") ? page->tableDataColumn->cellWidget(0, 0)
                                                                       : page->findChild<QWidget*>(control);
        QVERIFY(ovMarksModified([&] {
            QVERIFY(ovChangeAlone(changed, typed));
            QVERIFY(dialog->slotApply());
        }));
        dialog.reset();
        GetViewsManager()->ResetViews();
    }
};

// The class uses Q_OBJECT inside a source file, so the moc code included below has to come after
// the full class definition.
OV_UI_TEST_MAIN(TestScatteredViewinfo)
#include "tst_scatteredviewinfo.moc"
