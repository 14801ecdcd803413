/*
 * Tests the scattered-points plugin through the same entry points the application uses: the plugin
 * instance, the class, builder and view-info registries, the context-menu agency, the loader task,
 * the points editor and the archives. Most menu tests wrap a data object in an OvObjNode, pass it
 * to the agency's AppendPopupMenu and then call a slot, which works on the object given last.
 * Results are read back from the test tree, the exported file, the log or hooked prompts. Each
 * test function or data row runs between init and cleanup with its own project. Dialogs and tasks
 * delete themselves, so they are watched through QPointer while the event loop runs.
 */
#include "OvUiTestFixture.h"

#include "OrveArchive.h"
#include "OvDelaunayTriangle.h"
#include "OvDlgScatteredPointsEditor.h"
#include "OvFolderObject.h"
#include "OvLogRecorder.h"
#include "OvGl3DScatteredAttrPointsBuilder.h"
#include "OvGl3DScatteredPointsBuilder.h"
#include "OvGlBuilderFactoryMgr.h"
#include "OvMenuAgencyFactory.h"
#include "OvMenuAgencyScattteredPoints.h"
#include "OvPluginTaskObject.h"
#include "OvProject.h"
#include "OvScatteredAttrPoints.h"
#include "OvScatteredAttrPointsInfo.h"
#include "OvScatteredAttrPointsViewinfo.h"
#include "OvScatteredBasePlugin.h"
#include "OvScatteredPoints.h"
#include "OvScatteredPointsFacies.h"
#include "OvScatteredPointsFaciesInfo.h"
#include "OvScatteredPointsInfo.h"
#include "OvScatteredPointsLayers.h"
#include "OvScatteredPointsViewinfo.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvTaskScatteredAttrLoader.h"
#include "OvTaskScatteredLoader.h"
#include "OvTaskScatteredLoaderParam.h"
#include "OvTriangleMesh.h"
#include "OvUiPrompts.h"
#include "OvViewInfoFactory.h"
#include "../../runtime/OvFileSizeLimit.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QtTest>

#include <cerrno>
#include <memory>

// The entry point that Qt's plugin macro generates. It is declared by hand because no header
// offers it, and C linkage is needed for the name to match at link time.
extern "C" QObject* qt_plugin_instance();

namespace {

// Returns the titles the agency adds for the object, in menu order. The texts are copied out
// because the actions go away with the local menu.
QStringList menuTexts(OvObject* object)
{
    // Gives the caller's object a fresh ID, replacing one it may already have.
    if (object)
        object->SetID(OvObject::CreateUniqueID());
    OvObjNode node;
    node.SetEmbedObject(object);
    QMenu menu;
    OvMenuAgencyScattteredPoints agency;
    // A null object is passed on as a null node, not as a node without an object. That second case
    // has its own branch in menuEntries.
    agency.AppendPopupMenu(object ? &node : nullptr, &menu);
    QStringList texts;
    for (QAction* action : menu.actions())
        texts << action->text();
    return texts;
}

// Scans the registrations for the exact pair of data class and view type and returns the first
// match. Null means that no builder is registered for the pair, which registrations relies on for
// view 1003.
const OvRuntimeClass* builderFor(const OvRuntimeClass* data, qint64 view)
{
    for (const auto& entry : OvGlBuilderFactoryMgr::InstanceNodeToBuilder()) {
        if (entry.dataClass == data && entry.bridgeType == view)
            return entry.builderClass;
    }
    return nullptr;
}

// The points get a unique ID as well as a name, so that tests can compare IDs or hand the object
// to the project. An empty list is accepted and gives an object without points.
std::unique_ptr<OvScatteredPoints> makePoints(const QString& name, const std::vector<Ov3DPoint>& xyz)
{
    auto points = std::make_unique<OvScatteredPoints>();
    points->SetID(OvObject::CreateUniqueID());
    points->SetName(name);
    points->SetScatteredPoints(xyz);
    return points;
}

// Finds the first visible top-level widget of type T, or null. Skipping hidden ones matters after
// reject(): a closed dialog may still exist until its deferred deletion, and a loop that closes
// sheets would otherwise find it again.
template <class T>
T* topLevel()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(widget); found && found->isVisible())
            return found;
    }
    return nullptr;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in declaration order. A
// slot named like a test plus "_data" is not a test itself but fills that test's rows.
class TestScatteredPlugin : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and again before each data row, so files and objects left in
    // one project do not reach the next.
    void init() { m_project = std::make_unique<OvUiTestProject>(); }
    void cleanup() { m_project.reset(); }

    void pluginObject()
    {
        QObject* first = qt_plugin_instance();
        QCOMPARE(qt_plugin_instance(), first);
        auto* plugin = qobject_cast<OvScatteredBasePlugin*>(first);
        QVERIFY(plugin);
        QCOMPARE(plugin->GetName(), QStringLiteral("Scattered Point Base"));
        QVERIFY(plugin->IsEnabled());
        QCOMPARE(plugin->GetVersion(), 1.0);
        QCOMPARE(plugin->GetTasksObj()->size(), std::size_t(1));
        QCOMPARE(QString::fromLatin1(plugin->GetTasksObj()->at(0)->GetTaskClassName()),
                 QStringLiteral("OvTaskScatteredLoader"));
        QCOMPARE(plugin->GetTasksObj()->at(0)->GetName(), QStringLiteral("Load Scattered Point"));
        for (const char* name : {"OvTaskScatteredLoader", "OvTaskScatteredAttrLoader", "OvScatteredPointsFacies",
                                 "OvScatteredPointsFaciesInfo", "OvScatteredPointsLayers", "OvMenuAgencyScattteredPoints",
                                 "OvScatteredPointsViewinfo", "OvScatteredAttrPointsViewinfo"})
            QVERIFY2(OvRuntimeClass::FromName(name), name);
        // Qt's generated function holds the instance in a guarded pointer. Deleting the object
        // clears that pointer, so the next call builds a new plugin instead of returning a
        // dangling one. Comparing the two addresses would prove nothing, since the allocator may
        // reuse the block.
        delete first;
        QObject* second = qt_plugin_instance();
        QVERIFY(second);
        QVERIFY(qobject_cast<OvScatteredBasePlugin*>(second));
    }

    // Builders are expected for views 1001 and 1002 only, while view infos are expected for 1003
    // too.
    void registrations()
    {
        for (qint64 view : {1001, 1002}) {
            QCOMPARE(builderFor(OvScatteredPoints::GetThisClass(), view), OvGl3DScatteredPointsBuilder::GetThisClass());
            QCOMPARE(builderFor(OvScatteredAttrPoints::GetThisClass(), view),
                     OvGl3DScatteredAttrPointsBuilder::GetThisClass());
        }
        QVERIFY(!builderFor(OvScatteredPoints::GetThisClass(), 1003));
        // Each row holds data class, builder and view info by name. Looking them up with FromName
        // avoids needing the builders' headers and also depends on the classes being registered
        // under exactly these names.
        const char* const pairs[][3] = {{"OvDelaunayTriangle", "OvGl3DDelaunayBuilder", "OvDelaunayTriangleViewinfo"},
                                        {"OvTriangleMesh", "OvGl3DTriangleMeshBuilder", "OvTriangleMeshViewinfo"},
                                        {"OvScatteredPointsLayers", "OvGl3DScatteredPointsLayersBuilder",
                                         "OvScatteredLayersViewinfo"},
                                        {"OvScatteredPointsFacies", "OvGl3DScatteredPointsFaciesBuilder",
                                         "OvScatteredFaciesViewinfo"}};
        for (const auto& pair : pairs) {
            const OvRuntimeClass* data = OvRuntimeClass::FromName(pair[0]);
            for (qint64 view : {1001, 1002})
                QCOMPARE(builderFor(data, view), OvRuntimeClass::FromName(pair[1]));
            for (qint64 view : {1001, 1002, 1003})
                QCOMPARE(OvViewInfoFactory::Instance()->FindViewInfoClass(data, view), OvRuntimeClass::FromName(pair[2]));
        }
        for (qint64 view : {1001, 1002, 1003}) {
            QCOMPARE(OvViewInfoFactory::Instance()->FindViewInfoClass(OvScatteredPoints::GetThisClass(), view),
                     OvScatteredPointsViewinfo::GetThisClass());
            QCOMPARE(OvViewInfoFactory::Instance()->FindViewInfoClass(OvScatteredAttrPoints::GetThisClass(), view),
                     OvScatteredAttrPointsViewinfo::GetThisClass());
        }
    }

    // The order inside each list counts, because menuEntries compares whole lists. An empty list
    // means the agency must add nothing for that class.
    void menuEntries_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("entries");
        const QStringList load{"Load Scattered Point", "Load Scattered Attribute Point"};
        QTest::newRow("empty area") << "none" << load;
        QTest::newRow("node without object") << "node" << load;
        QTest::newRow("folder") << "folder" << load;
        QTest::newRow("points") << "points"
                                << QStringList{"Edit Points", "Export to File", "Delaunay Triangulation(XY)"};
        QTest::newRow("attribute points") << "attr" << QStringList{"Delaunay Triangulation(XY)"};
        QTest::newRow("delaunay") << "delaunay" << QStringList{};
        QTest::newRow("layers") << "layers" << QStringList{};
        QTest::newRow("facies") << "facies" << QStringList{};
        QTest::newRow("mesh") << "mesh" << QStringList{};
    }

    void menuEntries()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, entries);
        // Stays null for the kind "none", which menuTexts turns into a null node.
        std::unique_ptr<OvObject> object;
        if (kind == "folder")
            object = std::make_unique<OvFolderObject>();
        else if (kind == "points")
            object = std::make_unique<OvScatteredPoints>();
        else if (kind == "attr")
            object = std::make_unique<OvScatteredAttrPoints>();
        else if (kind == "delaunay")
            object = std::make_unique<OvDelaunayTriangle>();
        else if (kind == "layers")
            object = std::make_unique<OvScatteredPointsLayers>();
        else if (kind == "facies")
            object = std::make_unique<OvScatteredPointsFacies>();
        else if (kind == "mesh")
            object = std::make_unique<OvTriangleMesh>();
        // Handled here because menuTexts cannot produce a node that holds no object. This branch
        // compares only the number of entries, two for this row.
        if (kind == "node") {
            OvObjNode node;
            QMenu menu;
            OvMenuAgencyScattteredPoints agency;
            agency.AppendPopupMenu(&node, &menu);
            QCOMPARE(menu.actions().size(), entries.size());
            return;
        }
        QCOMPARE(menuTexts(object.get()), entries);
    }

    // The data tree's own menu carries the entries through the registrations.
    void treeMenuHasTheLoadEntries()
    {
        auto folder = std::make_unique<OvFolderObject>();
        folder->SetID(OvObject::CreateUniqueID());
        OvObjNode node;
        node.SetEmbedObject(folder.get());
        QMenu menu;
        // Goes through the factory instead of a local agency, so the entries appear only if the
        // agency is registered. The checks below use contains and so tolerate entries from other
        // agencies.
        OvMenuAgencyFactory::AppendPopupMenu(&node, &menu);
        QStringList texts;
        for (QAction* action : menu.actions())
            texts << action->text();
        QVERIFY(texts.contains(QStringLiteral("Load Scattered Point")));
        QVERIFY(texts.contains(QStringLiteral("Load Scattered Attribute Point")));
    }

    void loadEntryOpensTheTaskWithTheFolder()
    {
        OvTestMainWindow main;
        auto folder = std::make_unique<OvFolderObject>();
        folder->SetID(OvObject::CreateUniqueID());
        OvObjNode node;
        node.SetEmbedObject(folder.get());
        QMenu menu;
        OvMenuAgencyScattteredPoints agency;
        agency.AppendPopupMenu(&node, &menu);
        // Index 0 is "Load Scattered Point", the first entry in the list for folders.
        menu.actions().at(0)->trigger();
        auto* sheet = topLevel<OvSheetTaskBaseDialog>();
        QVERIFY(sheet);
        // The task is found as a child of the sheet, so it must be parented to it. The guarded
        // pointer turns null when the task is destroyed.
        QPointer<OvTaskScatteredLoader> task = sheet->findChild<OvTaskScatteredLoader*>();
        QVERIFY(task);
        QCOMPARE(task->m_nParentID, folder->GetID());
        sheet->reject();
        // Deletion may wait for the event loop, so this polls while processing events instead of
        // checking once.
        QTRY_VERIFY(task.isNull());
    }

    void taskKeepsItsParameterAndWarnsOnAFailedOne()
    {
        OvTestMainWindow main;
        QStringList boxes;
        // Replaces real message boxes, which would block the test waiting for a click, and records
        // each as "title|text". The lambda holds a reference to the local list, so the hook has to
        // be removed before the list goes out of scope.
        OvUiPrompts::SetMessageBoxHook([&boxes](OvUiPrompts::EBoxKind, QWidget*, const QString& title,
                                                const QString& text, QMessageBox::StandardButtons) {
            boxes << title + '|' + text;
            return QMessageBox::Ok;
        });
        QPointer<OvTaskScatteredLoader> task = new OvTaskScatteredLoader;
        task->Execute();
        OvTaskParameter* first = task->GetParameter();
        auto* param = dynamic_cast<OvTaskScatteredLoaderParam*>(first);
        QVERIFY(param);
        // A second Execute must keep the parameter object; the pointer comparison would catch a
        // replacement that carried equal values.
        task->Execute();
        QCOMPARE(task->GetParameter(), first);
        // An empty m_strDelimOther is what makes the slot below fail to set its parameter.
        param->m_strDelimOther.clear();
        bool started = true;
        // The slot is called by name, so the string must match its spelling exactly.
        // invokeMethod's own result says only that the call was made; the slot's answer lands in
        // started, which begins as true so that a slot that never wrote it cannot pass.
        QVERIFY(QMetaObject::invokeMethod(task, "slotScatterdPoints", Q_RETURN_ARG(bool, started)));
        QVERIFY(!started);
        QCOMPARE(boxes, QStringList{"Reading Scattered Attribute Points|Fail to set parameter."});
        OvUiPrompts::SetMessageBoxHook({});
        // Closes however many sheets the two Execute calls left open. The loop ends because
        // topLevel ignores a sheet once it is hidden.
        while (auto* sheet = topLevel<OvSheetTaskBaseDialog>())
            sheet->reject();
        QTRY_VERIFY(task.isNull());
    }

    void delaunayCommandNamesTheNewObject()
    {
        OvTestTree tree(1, true);
        // The four corners of a unit square in XY, which any triangulation splits into exactly two
        // triangles. The z values play no part in that count.
        auto points = makePoints(QStringLiteral("W"), {{0, 0, 1}, {1, 0, 2}, {0, 1, 3}, {1, 1, 4}});
        OvObjNode node;
        node.SetEmbedObject(points.get());
        OvMenuAgencyScattteredPoints agency;
        QMenu menu;
        agency.AppendPopupMenu(&node, &menu);
        QVERIFY(agency.slotScatteredDelaunayXY());
        QCOMPARE(tree.topLevelItemCount(), 1);
        auto* item = static_cast<OvTreeViewItem*>(tree.topLevelItem(0));
        QCOMPARE(item->text(0), QStringLiteral("W_delaunay"));
        auto* delaunay = dynamic_cast<OvDelaunayTriangle*>(item->GetEmbedNode()->GetEmbedObject());
        QVERIFY(delaunay);
        QCOMPARE(delaunay->GetPoints().size(), size_t(4));
        QCOMPARE(delaunay->GetIndexTriangles().size(), size_t(2));
        // Another class: nothing.
        agency.AppendPopupMenu(nullptr, nullptr);
        // The null node replaced the earlier selection, so the slots must refuse with false
        // instead of working on the previous points.
        QVERIFY(!agency.slotScatteredDelaunayXY());
        QVERIFY(!agency.slotEditScatterdPoints());
        QVERIFY(!agency.slotScatteredTriangulationXY());
    }

    void attributeTriangulationMakesAMesh()
    {
        OvTestTree tree(1, true);
        auto points = std::make_unique<OvScatteredAttrPoints>();
        points->SetID(OvObject::CreateUniqueID());
        points->SetName(QStringLiteral("W"));
        auto* info = dynamic_cast<OvScatteredAttrPointsInfo*>(points->GetDataObjInfo());
        // One layer name goes with the single attribute value each point carries below.
        info->layerNames = QStringList{"v"};
        // The limits match the points: x and y run from 0 to 1 and z from 1 to 4. The z maximum of
        // 4 is checked again on the finished mesh.
        info->limit.SetLimit(0, 0, 1, 1, 1, 4);
        info->dataMin = 1;
        info->dataMax = 4;
        QVERIFY(points->SetScatteredPoints({OvNDPoint(0, 0, 1, {5}), OvNDPoint(1, 0, 2, {6}),
                                            OvNDPoint(0, 1, 3, {7}), OvNDPoint(1, 1, 4, {8})}));
        OvObjNode node;
        node.SetEmbedObject(points.get());
        OvMenuAgencyScattteredPoints agency;
        // A null menu is enough here: the agency still takes the node, and the slot is called
        // directly.
        agency.AppendPopupMenu(&node, nullptr);
        QVERIFY(agency.slotScatteredTriangulationXY());
        // Polls because the mesh may reach the tree only after events have been processed.
        QTRY_COMPARE(tree.topLevelItemCount(), 1);
        auto* item = static_cast<OvTreeViewItem*>(tree.topLevelItem(0));
        QCOMPARE(item->text(0), QStringLiteral("W_tri"));
        auto* mesh = dynamic_cast<OvTriangleMesh*>(item->GetEmbedNode()->GetEmbedObject());
        QVERIFY(mesh);
        QCOMPARE(mesh->GetPointNode()->size(), size_t(4));
        QCOMPARE(mesh->GetTriangle()->size(), size_t(2));
        QCOMPARE(mesh->GetDataObjInfo()->limit.GetMaxZ(), 4.0);
    }

    void exportWritesEveryDigit()
    {
        const QString path = m_project->folder() + QStringLiteral("/out.txt");
        // Answers save dialogs with the path and open dialogs with an empty string, so an export
        // that asked to open a file would get no name.
        OvUiPrompts::SetFileDialogHook([path](bool save, QWidget*, const QString&, const QString&, const QString&) {
            return save ? path : QString();
        });
        auto points = makePoints(QStringLiteral("W"), {{0.1, 4788712.55, -3}, {1e-7, 2, 3}});
        OvObjNode node;
        node.SetEmbedObject(points.get());
        OvMenuAgencyScattteredPoints agency;
        agency.AppendPopupMenu(&node, nullptr);
        QVERIFY(agency.slotExportScatteredToFile());
        OvUiPrompts::SetFileDialogHook({});
        // Numbers appear in their shortest exact form: 4788712.55 keeps all its digits where six
        // significant ones would give 4.78871e+06, and -3 gets no decimal point. Each point ends
        // with a newline, the last one included.
        QCOMPARE(ovReadFile(path), QByteArray("0.1 4788712.55 -3\n1e-07 2 3\n"));
    }

    void cutShortExportKeepsTheEarlierFile_data()
    {
        QTest::addColumn<int>("room");
        QTest::newRow("4 KiB of room") << 4096;
        QTest::newRow("no room") << 0;
    }

    // An export the disk cannot hold whole fails with the system's reason, and the file
    // exported before stays byte for byte.
    void cutShortExportKeepsTheEarlierFile()
    {
        QFETCH(int, room);
        const QString path = m_project->folder() + QStringLiteral("/cut.txt");
        OvUiPrompts::SetFileDialogHook([path](bool save, QWidget*, const QString&, const QString&, const QString&) {
            return save ? path : QString();
        });
        // QVERIFY and QCOMPARE return from the function on failure, so the guard is what clears
        // the hook on every way out.
        const auto unhook = qScopeGuard([] { OvUiPrompts::SetFileDialogHook({}); });
        // Each line takes 34 characters with its newline, for example "500000.125 4100000.375
        // -1250.0625", so 200 points make about 6800 bytes. That exceeds the larger limit of 4096
        // by more than the 1024 required below, and the write is cut partway.
        std::vector<Ov3DPoint> xyz;
        for (int i = 0; i < 200; ++i)
            xyz.emplace_back(500000.125 + 3.5 * i, 4100000.375 + 1.25 * i, -1250.0625 - 0.5 * i);
        auto points = makePoints(QStringLiteral("W"), xyz);
        OvObjNode node;
        node.SetEmbedObject(points.get());
        OvMenuAgencyScattteredPoints agency;
        agency.AppendPopupMenu(&node, nullptr);
        QVERIFY(agency.slotExportScatteredToFile());
        const QByteArray before = ovReadFile(path);
        QCOMPARE(before.count('\n'), 200);
        QVERIFY(before.size() > room + 1024);
        // Created after the first, successful export, so the list holds only what the limited one
        // reports.
        OvLogRecorder log;
        {
            // The limit object lives for this block alone, so the later steps run without it.
            const FileSizeLimit limit{rlim_t(room)};
            // The slot returns true although the write fails. The failure shows in the log, so
            // callers cannot take the return value as proof that the file was written.
            QVERIFY(agency.slotExportScatteredToFile());
        }
        // Expects exactly one message, with the system's text for EFBIG, the error for exceeding
        // the file size limit.
        QCOMPARE(log.texts, QStringList{QStringLiteral("Fail to write file [%1]: %2.").arg(path, qt_error_string(EFBIG))});
        QCOMPARE(ovReadFile(path), before);
    }

    void editorShowsTheFirst200ReadOnly()
    {
        std::vector<Ov3DPoint> xyz;
        for (int i = 0; i < 250; ++i)
            xyz.emplace_back(i, i + 0.5, 1234567.891);
        auto points = makePoints(QStringLiteral("W"), xyz);
        // Allocated without a matching delete because the dialog has WA_DeleteOnClose. Putting it
        // on the stack would lead to a double delete once it closes.
        QPointer<OvDlgScatteredPointsEditor> editor = new OvDlgScatteredPointsEditor;
        QVERIFY(editor->testAttribute(Qt::WA_DeleteOnClose));
        editor->ShowScatteredPoints(points.get());
        QCOMPARE(editor->GetObjectID(), points->GetID());
        QTableWidget* table = editor->tableWidget;
        QCOMPARE(table->rowCount(), 200);
        QCOMPARE(table->columnCount(), 3);
        QCOMPARE(table->item(199, 0)->text(), QStringLiteral("199"));
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("1.5"));
        // The table shows six significant digits, unlike the export, so its text cannot be used to
        // restore the coordinates.
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("1.23457e+06"));
        QVERIFY(!(table->item(0, 0)->flags() & Qt::ItemIsEditable));
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        // None of these buttons may change the table or the points: afterwards there are still 200
        // rows and 250 points.
        for (QPushButton* button : {editor->BtnGoHead, editor->BtnGoEnd, editor->BtnNextPage, editor->BtnPrevPage,
                                    editor->BtnInsert, editor->BtnErase, editor->BtnApply})
            button->click();
        QCOMPARE(table->rowCount(), 200);
        std::vector<Ov3DPoint> after;
        QVERIFY(points->GetScatteredPoints(after));
        QCOMPARE(after.size(), size_t(250));
        // The temporary points object dies at the end of this statement, so the checks that follow
        // read only the table. Empty input clears the rows but keeps the three columns.
        editor->ShowScatteredPoints(makePoints(QStringLiteral("none"), {}).get());
        QCOMPARE(table->rowCount(), 0);
        QCOMPARE(table->columnCount(), 3);
        editor->BtnOk->click();
        QTRY_VERIFY(editor.isNull());
    }

    void faciesAndLayersObjects()
    {
        OvScatteredPointsFacies facies;
        QCOMPARE(facies.GetFaciesType(), 1);
        OvScatteredPointsFaciesInfo info;
        info.m_nFaciesType = 3;
        QVERIFY(!info.Copy(nullptr));
        OvScatteredPointsFaciesInfo other;
        // A successful Copy must leave the facies type of info at 3, while a null argument is
        // refused with false.
        QVERIFY(info.Copy(&other));
        QCOMPARE(info.m_nFaciesType, 3);

        // The project owns the parents, so the layers find them by id.
        auto* attr = new OvScatteredAttrPoints;
        attr->SetID(OvObject::CreateUniqueID());
        attr->SetInvalidValue(-5);
        QVERIFY(GetProject()->AddDataObj(attr));
        OvScatteredPointsLayers layers;
        QVERIFY(!layers.GetAttrPoints());
        layers.SetParentObj(attr);
        QCOMPARE(layers.GetAttrPoints(), attr);
        // Finding the parent through GetAttrPoints does not fill m_pAttrPoints. Until that field
        // is set, GetInvalidValue returns the default 1.7e308; with it set, the value comes from
        // the attribute points, here -5.
        QCOMPARE(layers.GetInvalidValue(), 1.7e308);
        layers.m_pAttrPoints = attr;
        QCOMPARE(layers.GetInvalidValue(), -5.0);
        OvScatteredPoints* plain = makePoints(QStringLiteral("p"), {{0, 0, 0}}).release();
        QVERIFY(GetProject()->AddDataObj(plain));
        OvScatteredPointsLayers underPoints;
        underPoints.SetParentObj(plain);
        // A parent that is found but is plain points, not attribute points, must give null.
        QVERIFY(!underPoints.GetAttrPoints());
    }

    void ownRecordsKeepTheirVersion_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("facies") << 0;
        QTest::newRow("facies info") << 1;
        QTest::newRow("layers") << 2;
    }

    void ownRecordsKeepTheirVersion()
    {
        QFETCH(int, kind);
        // Builds a blank object of the row's class, used for storing as well as loading, so both
        // sides agree on the record layout.
        auto make = [kind]() -> std::unique_ptr<OvObject> {
            if (kind == 0)
                return std::make_unique<OvScatteredPointsFacies>();
            if (kind == 1)
                return std::make_unique<OvScatteredPointsFaciesInfo>();
            return std::make_unique<OvScatteredPointsLayers>();
        };
        std::unique_ptr<OvObject> stored = make();
        stored->SetName(QStringLiteral("Layers"));
        stored->SetID(77);
        const QString path = m_project->folder() + QStringLiteral("/record.bin");
        {
            // The inner scope destroys the archive before the file is read back, so the record is
            // complete on disk by then.
            OrveArchive out(path, OrveArchive::eStore);
            QVERIFY(stored->Serialize(out));
        }
        QByteArray bytes = ovReadFile(path);
        // The record ends in a two-byte version, low byte first, so 01 00 is version 1. The
        // explicit length keeps the zero byte, at which a plain C string would stop.
        QCOMPARE(bytes.right(2), QByteArray("\x01\x00", 2));
        // Overwrites the same file with the given bytes and loads them into a new object, so
        // nothing carries over between reads. Returns Serialize's result with the loaded ID.
        auto read = [&](const QByteArray& data) {
            ovWriteFile(path, data);
            OrveArchive ar(path, OrveArchive::eLoad);
            std::unique_ptr<OvObject> loaded = make();
            const bool ok = loaded->Serialize(ar);
            return std::make_pair(ok, loaded->GetID());
        };
        QCOMPARE(read(bytes), std::make_pair(true, qint64(77)));
        // Changes the low version byte, turning 01 00 into 02 00, which reads as 2. Loading must
        // then fail instead of accepting a version it does not know.
        bytes[bytes.size() - 2] = 2;
        QCOMPARE(read(bytes).first, false);
    }

private:
    // Set only between init and cleanup; tests take the folder for their files from it.
    std::unique_ptr<OvUiTestProject> m_project;
};

// The moc include after this is needed because the Q_OBJECT class is defined in a source file;
// without it the meta-object code would be missing at link time.
OV_UI_TEST_MAIN(TestScatteredPlugin)
#include "tst_scatteredplugin.moc"
