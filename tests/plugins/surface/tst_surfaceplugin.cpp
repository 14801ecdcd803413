/*
 * Checks what the surface plugin adds to the program, from its plugin object and loader tasks to
 * the drawing builders, view infos and context menus registered for its data classes. The
 * registries are asked directly by runtime class and view type. The data sheet tests go the user's
 * way instead: they fill a menu for a node, trigger its first action and look for the new window
 * among the top-level widgets. Each sheet must be gone before the next search, because that search
 * does not tell one sheet from another.
 */
#include "OvUiTestFixture.h"

#include "OvDelaunayTriangle.h"
#include "OvDlg2DGridDataTable.h"
#include "OvFolderObject.h"
#include "OvGl3DIrreSurfaceBuilder.h"
#include "OvGl3DSurfaceBuilder.h"
#include "OvGlBuilderFactoryMgr.h"
#include "OvGlTextSurfaceBuilder.h"
#include "OvIrreSurface.h"
#include "OvIrreSurface3DViewinfo.h"
#include "OvIrreSurfaceData.h"
#include "OvIrreSurfaceLine.h"
#include "OvMenuAgencyFactory.h"
#include "OvMenuAgencySurface.h"
#include "OvPluginTaskObject.h"
#include "OvSurface.h"
#include "OvSurface3DViewinfo.h"
#include "OvSurfaceTestSupport.h"
#include "OvSurfaceBasePlugin.h"
#include "OvTextureSurface.h"
#include "OvTextureSurface3DViewinfo.h"
#include "OvViewInfoFactory.h"

#include <QMenu>
#include <QTableView>
#include <QtTest>

#include <memory>

// Qt's plugin macro defines this function with C linkage. Declaring it here lets the test call it
// directly, without a plugin loader.
extern "C" QObject* qt_plugin_instance();

namespace {

// Compares class pointers, so only an entry for exactly this class counts and not one for its
// base. Gives the first match, or null when the pair is not registered.
const OvRuntimeClass* builderFor(const OvRuntimeClass* data, qint64 view)
{
    for (const auto& entry : OvGlBuilderFactoryMgr::InstanceNodeToBuilder()) {
        if (entry.dataClass == data && entry.bridgeType == view)
            return entry.builderClass;
    }
    return nullptr;
}

} // namespace

class TestSurfacePlugin : public QObject
{
    Q_OBJECT

private slots:
    void pluginObject()
    {
        // Repeated calls must hand out one shared object, and the checks below use that object.
        QObject* first = qt_plugin_instance();
        QCOMPARE(qt_plugin_instance(), first);
        auto* plugin = qobject_cast<OvSurfaceBasePlugin*>(first);
        QVERIFY(plugin);
        QVERIFY(qobject_cast<OvPluginObject*>(first));
        QCOMPARE(plugin->GetName(), QStringLiteral("Surface Base"));
        QVERIFY(plugin->IsEnabled());
        QCOMPARE(plugin->GetVersion(), 1.0);
        // The count comes first because the checks after it index both tasks, and their order is
        // part of what is tested.
        QCOMPARE(plugin->GetTasksObj()->size(), std::size_t(2));
        QCOMPARE(QString::fromLatin1(plugin->GetTasksObj()->at(0)->GetTaskClassName()),
                 QStringLiteral("OvTaskSurfaceLoader"));
        QCOMPARE(plugin->GetTasksObj()->at(0)->GetName(), QStringLiteral("Load Surface File"));
        // The class must also be found by its name alone, not just through the task object that
        // reports it.
        QVERIFY(OvRuntimeClass::FromName("OvTaskSurfaceLoader"));
        QCOMPARE(QString::fromLatin1(plugin->GetTasksObj()->at(1)->GetTaskClassName()),
                 QStringLiteral("OvTaskIrreSurfaceLoader"));
        QCOMPARE(plugin->GetTasksObj()->at(1)->GetName(), QStringLiteral("Load Irregular Surface File"));
        QVERIFY(OvRuntimeClass::FromName("OvTaskIrreSurfaceLoader"));
    }

    void registrations()
    {
        const OvRuntimeClass* surface = OvSurface::GetThisClass();
        QCOMPARE(builderFor(surface, 1001), OvGl3DSurfaceBuilder::GetThisClass());
        QCOMPARE(builderFor(surface, 1002), OvGl3DSurfaceBuilder::GetThisClass());
        // View type 1003 has no builder for a surface, yet the loop further down expects a view
        // info class for it. The two registries are filled separately, so a new view type has to
        // be considered in both.
        QVERIFY(!builderFor(surface, 1003));
        for (qint64 view : {1001, 1002}) {
            QCOMPARE(builderFor(OvIrreSurface::GetThisClass(), view), OvGl3DIrreSurfaceBuilder::GetThisClass());
            QCOMPARE(builderFor(OvTextureSurface::GetThisClass(), view), OvGlTextSurfaceBuilder::GetThisClass());
        }
        QVERIFY(!builderFor(OvIrreSurface::GetThisClass(), 1003));
        for (qint64 view : {1001, 1002, 1003}) {
            QCOMPARE(OvViewInfoFactory::Instance()->FindViewInfoClass(surface, view),
                     OvSurface3DViewinfo::GetThisClass());
            QCOMPARE(OvViewInfoFactory::Instance()->FindViewInfoClass(OvTextureSurface::GetThisClass(), view),
                     OvTextureSurface3DViewinfo::GetThisClass());
            QCOMPARE(OvViewInfoFactory::Instance()->FindViewInfoClass(OvIrreSurface::GetThisClass(), view),
                     OvIrreSurface3DViewinfo::GetThisClass());
        }
        QCOMPARE(QString::fromLatin1(OvGl3DSurfaceBuilder::GetThisClass()->m_pBaseClass->m_lpszClassName),
                 QStringLiteral("OvGlBuilder"));
        QCOMPARE(QString::fromLatin1(OvSurface3DViewinfo::GetThisClass()->m_pBaseClass->m_lpszClassName),
                 QStringLiteral("OvTransformViewinfo"));
    }

    void contextMenus()
    {
        // Loading is offered on a folder and where there is no object at all, but not on objects
        // that already hold data.
        OvFolderObject folder;
        QVERIFY(ovMenuTexts(&folder).contains(QStringLiteral("Load Surface")));
        QVERIFY(ovMenuTexts(nullptr).contains(QStringLiteral("Load Surface")));
        OvDelaunayTriangle triangles;
        QVERIFY(!ovMenuTexts(&triangles).contains(QStringLiteral("Load Surface")));
        OvSurface surface;
        QVERIFY(!ovMenuTexts(&surface).contains(QStringLiteral("Load Surface")));
        QCOMPARE(ovMenuTexts(&surface).first(), QStringLiteral("&View Data Sheet"));
    }

    // The data sheet shows the surface's values, named after it.
    void dataSheet()
    {
        OvUiTestProject project;
        // Values run row by row, so the large number, fifth in the list, lands in row 1, column 1,
        // and 6 in row 1, column 2. The sheet must show the large number as it is.
        std::unique_ptr<OvSurface> surface = ovMakeSurface(3, 2, {1, 2, 3, 4, 1.70141e38, 6}, 0, 0, 2, 1);
        OvObjNode node;
        node.SetEmbedObject(surface.get());
        QMenu menu;
        OvMenuAgencyFactory::AppendPopupMenu(&node, &menu);
        // The action is triggered without showing the menu. This counts on the data sheet being
        // the first entry, as contextMenus checks.
        menu.actions().first()->trigger();
        OvDlg2DGridDataTable* sheet = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* table = qobject_cast<OvDlg2DGridDataTable*>(w))
                sheet = table;
        }
        QVERIFY(sheet);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Test Surface"));
        QCOMPARE(sheet->GetData().cols, 3u);
        QCOMPARE(sheet->GetTable()->model()->index(1, 1).data().toString(), QStringLiteral("1.70141e+38"));
        QCOMPARE(sheet->GetTable()->model()->index(1, 2).data().toString(), QStringLiteral("6"));
        // Closing the sheet must also delete it, which may take until the event loop runs, so
        // QTRY_VERIFY keeps processing events until the pointer turns null.
        QPointer<OvDlg2DGridDataTable> watch = sheet;
        sheet->close();
        QTRY_VERIFY(!watch);
    }

    // An irregular surface's sheet: one row per line, one column per station id, gaps blank.
    void irregularDataSheet()
    {
        OvUiTestProject project;
        OvIrreSurfaceData data;
        data.fillValue = 1.70141e38;
        for (int l = 0; l < 2; ++l) {
            auto line = std::make_unique<OvIrreSurfaceLine>();
            line->lineID = l;
            // The second line lacks the last station.
            for (int s = 0; s < 3 - l; ++s) {
                line->stationIDs.push_back(s * 5);
                line->values.push_back(1 + l * 3 + s);
            }
            // The list holds raw pointers, so the unique_ptr has to give the line up; otherwise it
            // would delete the line at the end of this pass.
            data.lines.push_back(line.release());
        }
        OvIrreSurface surface;
        surface.SetID(OvObject::CreateUniqueID());
        surface.SetName(QStringLiteral("Amp"));
        QVERIFY(surface.SetIrreSurfaceData(data));
        OvObjNode node;
        node.SetEmbedObject(&surface);
        QMenu menu;
        OvMenuAgencyFactory::AppendPopupMenu(&node, &menu);
        QCOMPARE(menu.actions().first()->text(), QStringLiteral("&View Data Sheet"));
        QVERIFY(menu.actions().first()->icon().isNull());
        menu.actions().first()->trigger();
        OvDlg2DGridDataTable* sheet = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* table = qobject_cast<OvDlg2DGridDataTable*>(w))
                sheet = table;
        }
        QVERIFY(sheet);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Amp"));
        QCOMPARE(sheet->GetData().rows, 2u);
        QCOMPARE(sheet->GetData().cols, 3u);
        const QAbstractItemModel* model = sheet->GetTable()->model();
        QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("3"));
        QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("5"));
        QCOMPARE(model->index(1, 2).data().toString(), QStringLiteral("1.70141e+38"));
        QPointer<OvDlg2DGridDataTable> watch = sheet;
        sheet->close();
        QTRY_VERIFY(!watch);

        // No data to read, or not an irregular surface: no sheet.
        OvMenuAgencySurface agency;
        OvIrreSurface empty;
        std::unique_ptr<OvSurface> regular = ovMakeSurface(2, 2, {1, 2, 3, 4}, 0, 0, 1, 1);
        // The first object is an irregular surface without data, the second holds data but is a
        // regular surface. Together they cover both reasons for the slot to refuse.
        for (OvObject* object : {static_cast<OvObject*>(&empty), static_cast<OvObject*>(regular.get())}) {
            node.SetEmbedObject(object);
            // No menu is needed here: the call only tells the agency which node its slot will work
            // on.
            agency.AppendPopupMenu(&node, nullptr);
            // Starts as true, so the false checked below can only come from the slot. The result
            // of invokeMethod itself says merely that the slot was found and called.
            bool shown = true;
            QVERIFY(QMetaObject::invokeMethod(&agency, "slotViewIrreSurfaceDataSheet", Q_RETURN_ARG(bool, shown)));
            QVERIFY(!shown);
        }
        // The node was declared before both surfaces and so outlives them. Taking the object out
        // keeps it from pointing at one already destroyed.
        node.SetEmbedObject(nullptr);
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<OvDlg2DGridDataTable*>(w));
    }
};

OV_UI_TEST_MAIN(TestSurfacePlugin)
#include "tst_surfaceplugin.moc"
