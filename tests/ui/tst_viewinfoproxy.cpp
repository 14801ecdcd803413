/*
 * Checks the path from a tree node to its view settings: the node makes a proxy on first request,
 * the proxy keeps defaults shared between view types and a separate copy for each view, and the
 * manager lists the objects that have any. Each test builds a Scene, and the tests then open
 * windows, ask for view infos and save, reload or damage the files. After a reload a view-info
 * file is read on the first request, and one that cannot be read is kept unchanged. The managers
 * are shared, so init resets the views before each test.
 */
#include "OvUiTestFixture.h"

#include "OrveArchive.h"
#include "Ov3DObject.h"
#include "Ov3DObjectInfo.h"
#include "Ov3DObjectViewinfo.h"
#include "OvEventsLogManager.h"
#include "OvSurface.h"
#include "OvViewInfoManager.h"
#include "OvViewInfoProxy.h"

#include <QDir>
#include <QtTest>

namespace {

// The id also shows in the name of the object's file, ov99_600.ovvi, where 99 is the number the
// Scene gives its project.
constexpr qint64 kObjectId = 600;

OvBytes& f64(OvBytes& bytes, double v)
{
    return bytes.raw(&v, 8);
}

// An Ov3DObjectViewinfo as a view of an object with values 0..100 gets it.
QByteArray viewinfoBytes(const QString& map = QStringLiteral("Rainbow"), double dispMax = 100.0, double dispMin = 0.0)
{
    // The initialised flag is true because the proxy's view infos take their range from the data
    // object. The data range stays 100 and 0 even where a test edits the display range.
    OvBytes b;
    b.obj(QString(), 0).u16(1).b(true).u16(1);
    f64(b, 100.0);
    f64(b, 0.0);
    b.str(map).b(false).b(false).i32(255).i32(255).i32(255).i32(255);
    f64(b, dispMax);
    f64(b, dispMin);
    b.b(true).b(true).b(true).b(true);
    return b.bytes;
}

QByteArray entryBytes(std::initializer_list<qint64> types, const QByteArray& viewinfo)
{
    // An entry is a version, the number of view types, the types, a flag for a view info, then its
    // record. Passing no bytes writes the flag as false.
    OvBytes b;
    b.u16(1).u64(types.size());
    for (qint64 t : types)
        b.i64(t);
    b.b(!viewinfo.isEmpty());
    return b.bytes + viewinfo;
}

// Entries of the user-visible events log.
class LogSpy : public QObject
{
public:
    // The entry is deleted here once its text is taken, so only one LogSpy may exist at a time; a
    // second would delete the same entry again. Giving this as context ends the connection
    // together with the spy.
    LogSpy()
    {
        connect(GetEventsLogManager(), &OvEventsLogManager::SigEventsLog, this, [this](const OvEventsLog* entry) {
            texts.append(entry->GetEventsDetail());
            delete entry;
        });
    }
    QStringList texts;
};

} // namespace

// For a 3D object the view types 1001, 1002 and 1003 lead to the same view-info class. A view is
// named by window id and bridge id, so (7, 8) is the one view of window 7.
class TestViewInfoProxy : public QObject
{
    Q_OBJECT

private:
    // One project with a data tree, a windows tree, a main window and an object with values 0..100.
    struct Scene
    {
        // The node gets the object itself and not only its id, since a first view info is made
        // from the object's range 0..100.
        Scene()
        {
            object.SetID(kObjectId);
            object.Get3DDataObjInfo()->dataMin = 0.0;
            object.Get3DDataObjInfo()->dataMax = 100.0;
            item = data.AddItem(nullptr, QStringLiteral("object"), kObjectId, 500);
            node()->SetEmbedObject(&object);
        }
        // Looked up on each call, because a reload replaces the nodes and a kept pointer would be
        // stale.
        OvObjNode* node() { return data.FindObjNode(kObjectId); }
        QString file() const { return project.folder() + QStringLiteral("/ov99_600.ovvi"); }

        OvUiTestProject project{99};
        OvTestMainWindow main;
        OvTestTree data{1, true};
        OvTestTree windows{3, false};
        Ov3DObject object;
        OvTreeViewItem* item = nullptr;
    };

    // A data window whose one view has the given type; its bridge id is the window id + 1.
    static OvTestWindow* openWindow(qint64 id, qint64 bridgeType)
    {
        // The window comes with a 1001 bridge; for another type that bridge is replaced and given
        // the id + 1. The cast is unchecked and relies on the fixture creating OvTestWindow
        // objects. Null is returned if no window was made.
        auto* window = static_cast<OvTestWindow*>(GetMdiWindowsManager()->SlotCreateWindow(1001, id));
        if (window && bridgeType != 1001) {
            window->m_pBridge = std::make_unique<OvTestBridge>(bridgeType, id);
            window->m_pBridge->SetBridgeID(id + 1);
        }
        return window;
    }

    static OvViewInfoManager* manager() { return GetViewsManager()->GetViewInfoManager(); }

    static bool saveProject(const Scene& scene)
    {
        // Serialize writes the separate view-info and window files as well as this archive. If it
        // fails, the archive is discarded and Commit is not reached.
        OrveArchive ar(scene.project.folder() + QStringLiteral("/part.bin"), OrveArchive::eStore);
        const bool ok = GetViewsManager()->Serialize(ar);
        if (!ok)
            ar.Discard();
        return ok && ar.Commit();
    }

    // Unload the views and read them back: the nodes are new and know only their object ids.
    static bool reloadProject(Scene& scene)
    {
        GetMdiWindowsManager()->SlotCloseAllWindow();
        GetViewsManager()->ResetViews();
        scene.windows.clear();
        OrveArchive ar(scene.project.folder() + QStringLiteral("/part.bin"), OrveArchive::eLoad);
        if (!GetViewsManager()->Serialize(ar))
            return false;
        if (OvObjNode* node = scene.node())
            node->SetEmbedObject(&scene.object);
        return true;
    }

    static Ov3DObjectViewinfo* as3D(OvViewInfoBase* info) { return dynamic_cast<Ov3DObjectViewinfo*>(info); }

private slots:
    // Runs before every test function and data row. The managers live for the whole run and would
    // otherwise carry object ids over, upsetting checks such as IsExist being false.
    void init() { GetViewsManager()->ResetViews(); }

    void fileName()
    {
        QCOMPARE(GetViewInfoFileName(kObjectId), QString());
        Scene scene;
        QCOMPARE(GetViewInfoFileName(kObjectId), scene.file());
    }

    // The first request makes the default from the data object and a copy of it for the view.
    void firstViewInfo()
    {
        Scene scene;
        QVERIFY(openWindow(7, 1001));
        QVERIFY(!manager()->IsExist(kObjectId));
        Ov3DObjectViewinfo* specific = as3D(scene.node()->GetViewInfo(7, 8));
        QVERIFY(specific);
        OvViewInfoProxy* proxy = scene.node()->GetViewInfoProxy();
        QVERIFY(proxy && proxy->IsLoaded());
        Ov3DObjectViewinfo* defaults = as3D(proxy->GetDefaultViewInfo(1001));
        // Two separate objects: if the view were given the default itself, editing one view would
        // change those opened later.
        QVERIFY(defaults && defaults != specific);
        QVERIFY(defaults->IsInitedByObject() && specific->IsInitedByObject());
        for (Ov3DObjectViewinfo* info : {defaults, specific}) {
            QCOMPARE(info->GetDataMax(), 100.0);
            QCOMPARE(info->GetDisplayMin(), 0.0);
        }
        QVERIFY(manager()->IsExist(kObjectId));
        // The same view gets the same view info; another view its own.
        QCOMPARE(scene.node()->GetViewInfo(7, 8), specific);
        QVERIFY(openWindow(9, 1001));
        QVERIFY(scene.node()->GetViewInfo(9, 10) != specific);
        // Specific entries are counted per window, here 7 and 9, while both share the one default
        // for type 1001.
        QCOMPARE(proxy->GetSpecificEntries().size(), size_t(2));
        QCOMPARE(proxy->GetDefaultEntries().size(), size_t(1));
        QCOMPARE(proxy->GetDefaultViewInfo(9, 10), defaults);
    }

    // Types with the same registered class share one default. The view makes it for 1003; asking
    // for 1001 and then 1002 adds these types to its entry, so the list keeps the order of the
    // requests.
    void sharedDefaults()
    {
        Scene scene;
        QVERIFY(openWindow(7, 1003));
        OvObjNode* node = scene.node();
        QVERIFY(node->GetViewInfo(7, 8));
        OvViewInfoProxy* proxy = node->GetViewInfoProxy();
        OvViewInfoBase* first = proxy->GetDefaultViewInfo(1003);
        QCOMPARE(proxy->GetDefaultViewInfo(1001), first);
        QCOMPARE(proxy->GetDefaultViewInfo(1002), first);
        QCOMPARE(proxy->GetDefaultEntries().size(), size_t(1));
        QCOMPARE(proxy->GetDefaultEntries().front()->viewTypes, (std::vector<qint64>{1003, 1001, 1002}));
    }

    void noRegistration()
    {
        Scene scene;
        OvSurface surface;
        surface.SetID(kObjectId);
        scene.node()->SetEmbedObject(&surface);
        QVERIFY(openWindow(7, 1001));
        QVERIFY(!scene.node()->GetViewInfo(7, 8));
        QCOMPARE(scene.project.debugLogs.count(QStringLiteral("Fail to create default viewinfo for BridgeType 1001")), 1);
        QVERIFY(!scene.node()->GetViewInfoProxy()->GetDefaultViewInfo(1001));
        // The failure is not remembered: a second request tries and logs again, so the count goes
        // from 1 to 2.
        QCOMPARE(scene.project.debugLogs.count(QStringLiteral("Fail to create default viewinfo for BridgeType 1001")), 2);
        // A view the windows manager does not know has no type.
        QVERIFY(!scene.node()->GetViewInfo(70, 71));
        QVERIFY(scene.project.debugLogs.contains(QStringLiteral("Fail to create default viewinfo for BridgeType -1")));
        // The node must let go of surface, which is declared after the scene and so destroyed
        // before it.
        scene.node()->SetEmbedObject(&scene.object);
    }

    void withoutNode()
    {
        Scene scene;
        QVERIFY(openWindow(7, 1001));
        OvViewInfoProxy proxy(nullptr);
        QVERIFY(!proxy.GetViewInfo(7, 8));
        QVERIFY(!proxy.SaveViewInfo());
        QVERIFY(!scene.node()->SaveViewInfo()); // no proxy yet, none made
        QVERIFY(!scene.node()->GetViewInfoProxy());
    }

    // Copies share the proxy, which follows whichever node uses it and survives the original.
    void copiedNode()
    {
        Scene scene;
        QVERIFY(openWindow(7, 1001));
        auto original = std::make_unique<OvObjNode>();
        original->SetEmbedObject(&scene.object);
        OvViewInfoBase* info = original->GetViewInfo(7, 8);
        QVERIFY(info);
        OvObjNode copy;
        copy = *original;
        QCOMPARE(copy.GetViewInfoProxy(), original->GetViewInfoProxy());
        // The proxy points at the node that uses it. With the original gone, a request through the
        // copy must have moved that pointer, or it would refer to a destroyed node.
        original.reset();
        QCOMPARE(copy.GetViewInfo(7, 8), info);
        QCOMPARE(copy.GetViewInfoProxy()->GetNode(), &copy);
    }

    void overWriteDefault()
    {
        Scene scene;
        OvTestWindow* first = openWindow(7, 1001);
        QVERIFY(first);
        // OverWriteDefaultViewInfo is given no view and goes by the active window, so window 7 is
        // made active first.
        scene.main.GetMdiArea()->setActiveSubWindow(first);
        OvObjNode* node = scene.node();
        Ov3DObjectViewinfo* edited = as3D(node->GetViewInfo(7, 8));
        edited->SetColorIndex(12);
        edited->SetDisplayMaxMin(70.0, 30.0);
        node->OverWriteDefaultViewInfo();
        Ov3DObjectViewinfo* defaults = as3D(node->GetViewInfoProxy()->GetDefaultViewInfo(1001));
        QCOMPARE(defaults->GetColorIndex(), 12u);

        QVERIFY(openWindow(9, 1001));
        // A new view copies the default as it is now, so it gets 30..70 and not the object's range
        // 0..100.
        Ov3DObjectViewinfo* next = as3D(node->GetViewInfo(9, 10));
        QCOMPARE(next->GetColormapName(), QStringLiteral("Gray scale"));
        QCOMPARE(next->GetDisplayMax(), 70.0);
        QCOMPARE(next->GetDisplayMin(), 30.0);
    }

    void deleteViewInfo()
    {
        Scene scene;
        QVERIFY(openWindow(7, 1001));
        QVERIFY(openWindow(9, 1002));
        OvObjNode* node = scene.node();
        QVERIFY(node->GetViewInfo(7, 8) && node->GetViewInfo(9, 10));
        node->DeleteViewInfo(9, 10);
        node->DeleteViewInfo(9, 99); // unknown view: nothing
        const auto& specifics = node->GetViewInfoProxy()->GetSpecificEntries();
        QCOMPARE(specifics.size(), size_t(1));
        QVERIFY(specifics.count(7));
        QVERIFY(node->SaveViewInfo());
        // The file holds a version, the number of defaults and their entries, then the number of
        // windows and, for each, its id, the number of views, and each view's id, flag and entry.
        // The default still lists 1002 although the only view of that type is gone: deleting a
        // view does not touch the defaults.
        const QByteArray expected = OvBytes().u16(1).u64(1).bytes + entryBytes({1001, 1002}, viewinfoBytes()) +
                                    OvBytes().u64(1).i64(7).u64(1).i64(8).b(true).bytes +
                                    entryBytes({1001}, viewinfoBytes());
        QCOMPARE(ovReadFile(scene.file()).toHex(), expected.toHex());
    }

    void goldenFile()
    {
        Scene scene;
        QVERIFY(openWindow(7, 1001));
        QVERIFY(openWindow(20, 1001));
        OvObjNode* node = scene.node();
        // Both edits go to the views' own copies, so the expected default still has Rainbow and
        // 0..100.
        as3D(node->GetViewInfo(20, 21))->SetDisplayMaxMin(60.0, 40.0);
        as3D(node->GetViewInfo(7, 8))->SetColorIndex(12);
        QVERIFY(node->SaveViewInfo());
        // Windows and views in ascending id order, whatever the order of the requests.
        const QByteArray expected =
            OvBytes().u16(1).u64(1).bytes + entryBytes({1001}, viewinfoBytes()) +
            OvBytes().u64(2).i64(7).u64(1).i64(8).b(true).bytes +
            entryBytes({1001}, viewinfoBytes(QStringLiteral("Gray scale"))) +
            OvBytes().i64(20).u64(1).i64(21).b(true).bytes +
            entryBytes({1001}, viewinfoBytes(QStringLiteral("Rainbow"), 60.0, 40.0));
        QCOMPARE(ovReadFile(scene.file()).toHex(), expected.toHex());
    }

    // Saving the project writes the view-info files of the nodes used; reloading reads them on first use.
    void projectRoundTrip()
    {
        Scene scene;
        QVERIFY(openWindow(7, 1001));
        QVERIFY(openWindow(9, 1002));
        Ov3DObjectViewinfo* in3D = as3D(scene.node()->GetViewInfo(7, 8));
        in3D->SetColorIndex(12);
        in3D->SetUseSingleColor(true);
        in3D->SetSingleColor(QColor(1, 2, 3, 4));
        as3D(scene.node()->GetViewInfo(9, 10))->SetDisplayMaxMin(55.0, 45.0);
        // A second object whose node never asks for view infos.
        scene.data.AddItem(nullptr, QStringLiteral("unused"), 601, 502);

        QVERIFY(saveProject(scene));
        QCOMPARE(ovReadFile(scene.project.folder() + QStringLiteral("/ov99_vimgr.ovvim")).toHex(),
                 OvBytes().obj(QString(), 0).u16(1).u64(1).i64(kObjectId).bytes.toHex());
        const QByteArray saved = ovReadFile(scene.file());
        QVERIFY(!saved.isEmpty());
        // Object 601 was never asked for view infos, so it gets neither a file nor a place in the
        // manager's list.
        QVERIFY(!QFile::exists(scene.project.folder() + QStringLiteral("/ov99_601.ovvi")));

        QVERIFY(reloadProject(scene));
        QVERIFY(manager()->IsExist(kObjectId));
        OvObjNode* node = scene.node();
        // Loading restores the list of ids but makes no proxy; that waits for the first request.
        QVERIFY(node && !node->GetViewInfoProxy());
        // Nothing asked yet: the file stays as it is.
        QVERIFY(saveProject(scene));
        QCOMPARE(ovReadFile(scene.file()), saved);
        // False because there is no proxy to save. The project save above passes over such a node
        // and still succeeds.
        QVERIFY(!node->SaveViewInfo());

        Ov3DObjectViewinfo* back = as3D(node->GetViewInfo(7, 8));
        QVERIFY(back);
        QCOMPARE(back->GetColormapName(), QStringLiteral("Gray scale"));
        QCOMPARE(back->GetColorIndex(), 12u);
        QVERIFY(back->IsUseSingleColor());
        QCOMPARE(back->GetSingleColor(), QColor(1, 2, 3, 4));
        QCOMPARE(as3D(node->GetViewInfo(9, 10))->GetDisplayMax(), 55.0);
        QCOMPARE(node->GetViewInfoProxy()->GetDefaultEntries().front()->viewTypes, (std::vector<qint64>{1001, 1002}));
        // Read and written again unchanged.
        QVERIFY(saveProject(scene));
        QCOMPARE(ovReadFile(scene.file()).toHex(), saved.toHex());
    }

    // The last file of a save cannot be written: neither the view-info files nor the
    // window files written on the way replace their saved versions.
    void failedSaveKeepsViewInfoAndWindowFiles()
    {
        Scene scene;
        OvTestWindow* window = openWindow(7, 1001);
        QVERIFY(window);
        window->note = QStringLiteral("saved");
        as3D(scene.node()->GetViewInfo(7, 8))->SetDisplayMaxMin(55.0, 45.0);
        QVERIFY(saveProject(scene));
        const QDir folder(scene.project.folder());
        const QStringList names = folder.entryList(QDir::Files);
        QVERIFY(names.contains(QStringLiteral("ov99_600.ovvi")));
        QVERIFY(names.contains(QStringLiteral("ov99_win_1001_7.ovwin")));
        QMap<QString, QByteArray> saved;
        for (const QString& name : names)
            saved[name] = ovReadFile(folder.filePath(name));

        window->note = QStringLiteral("changed");
        as3D(scene.node()->GetViewInfo(7, 8))->SetDisplayMaxMin(65.0, 35.0);
        scene.data.AddItem(nullptr, QStringLiteral("unsaved"), 601, 502);
        const QString last = folder.filePath(QStringLiteral("ov99_nodeattr.ovnod"));
        // A folder in place of the file makes its write fail, and as this file comes last, the
        // others have been dealt with by then.
        QVERIFY(QFile::remove(last));
        QVERIFY(folder.mkdir(QStringLiteral("ov99_nodeattr.ovnod")));
        QVERIFY(!saveProject(scene));
        QCOMPARE(GetViewsManager()->GetLastFailedFile(), last);
        saved.remove(QStringLiteral("ov99_nodeattr.ovnod"));
        // The unchanged list of names also shows that no temporary file is left in the folder.
        QCOMPARE(folder.entryList(QDir::Files), saved.keys());
        for (const QString& name : saved.keys())
            QVERIFY2(ovReadFile(folder.filePath(name)) == saved[name], qPrintable(name));
        GetMdiWindowsManager()->SlotCloseAllWindow();
    }

    // After a reload the default may be asked for before any view: the file is read first all the same.
    void defaultRequestedFirstAfterReload()
    {
        Scene scene;
        QVERIFY(openWindow(7, 1001));
        as3D(scene.node()->GetViewInfo(7, 8))->SetColorIndex(12);
        QVERIFY(saveProject(scene));
        const QByteArray saved = ovReadFile(scene.file());

        QVERIFY(reloadProject(scene));
        OvViewInfoProxy proxy(scene.node());
        // Had the file not been read first, a new default would be made here, and the save below
        // would write it without window 7's entry and its gray map.
        QVERIFY(proxy.GetDefaultViewInfo(1001));
        QVERIFY(proxy.SaveViewInfo());
        QCOMPARE(ovReadFile(scene.file()).toHex(), saved.toHex());
        QCOMPARE(as3D(proxy.GetViewInfo(7, 8))->GetColorIndex(), 12u);
    }

    void managerIds()
    {
        Scene scene;
        Ov3DObject second;
        second.SetID(42);
        scene.data.AddItem(nullptr, QStringLiteral("second"), 42, 503)->GetEmbedNode()->SetEmbedObject(&second);
        QVERIFY(openWindow(7, 1001));
        QVERIFY(scene.node()->GetViewInfo(7, 8));
        QVERIFY(scene.data.FindObjNode(42)->GetViewInfo(7, 8));
        // Takes away object 42's view info for window 7 but not its default, so the object stays
        // listed and keeps its file. The list is in ascending order: 42 comes before 600, though
        // 600 was asked for first.
        manager()->DeleteViewInfo(42, 7);
        QVERIFY(saveProject(scene));
        QCOMPARE(ovReadFile(scene.project.folder() + QStringLiteral("/ov99_vimgr.ovvim")).toHex(),
                 OvBytes().obj(QString(), 0).u16(1).u64(2).i64(42).i64(kObjectId).bytes.toHex());
        QVERIFY(QFile::exists(scene.project.folder() + QStringLiteral("/ov99_42.ovvi")));
        QVERIFY(QFile::exists(scene.file()));
    }

    // A view-info file that cannot be written fails the project save and names the file.
    void unwritableFile()
    {
        Scene scene;
        LogSpy log;
        QVERIFY(openWindow(7, 1001));
        QVERIFY(scene.node()->GetViewInfo(7, 8));
        QVERIFY(QDir().mkdir(scene.file()));
        QVERIFY(!saveProject(scene));
        // The project save reports the manager's file, while the events log names the view-info
        // file that could not be written.
        QCOMPARE(GetViewsManager()->GetLastFailedFile(), scene.project.folder() + QStringLiteral("/ov99_vimgr.ovvim"));
        QVERIFY2(log.texts.contains(QStringLiteral("Failed to write the view info file %1.").arg(scene.file())),
                 qPrintable(log.texts.join('|')));
    }

    // The rows break the layout that goldenFile checks, one place at a time. The counts from 2^40
    // to 2^62 are far more than the few bytes present could hold.
    void damagedFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = OvBytes().u16(1).u64(1).bytes + entryBytes({1001}, viewinfoBytes()) +
                                OvBytes().u64(1).i64(7).u64(1).i64(8).b(true).bytes + entryBytes({1001}, viewinfoBytes());
        QTest::newRow("one byte") << QByteArray("\x01", 1);
        QTest::newRow("file version") << OvBytes().u16(2).u64(0).u64(0).bytes;
        QTest::newRow("default count") << OvBytes().u16(1).u64(Q_UINT64_C(1) << 62).bytes;
        QTest::newRow("default count past the end") << OvBytes().u16(1).u64(3).bytes + entryBytes({1001}, viewinfoBytes());
        QTest::newRow("entry version") << OvBytes().u16(1).u64(1).u16(2).u64(1).i64(1001).b(false).u64(0).bytes;
        // An entry needs at least one view type, as requests find a default by its type.
        QTest::newRow("type count 0") << OvBytes().u16(1).u64(1).u16(1).u64(0).b(false).u64(0).bytes;
        // 2^61 types of 8 bytes make 2^64 bytes, which wraps to 0 in 64 bits, so a size check that
        // multiplies first would let this count pass.
        QTest::newRow("type count") << OvBytes().u16(1).u64(1).u16(1).u64(Q_UINT64_C(1) << 61).b(false).u64(0).bytes;
        QTest::newRow("type not registered") << OvBytes().u16(1).u64(1).bytes + entryBytes({4242}, viewinfoBytes()) +
                                                    OvBytes().u64(0).bytes;
        QByteArray badViewinfo = viewinfoBytes();
        badViewinfo[2 + 8 + 8 + 2 + 1] = 7;
        QTest::newRow("view info version") << OvBytes().u16(1).u64(1).bytes + entryBytes({1001}, badViewinfo) +
                                                  OvBytes().u64(0).bytes;
        QTest::newRow("window count") << OvBytes().u16(1).u64(0).u64(Q_UINT64_C(1) << 40).bytes;
        QTest::newRow("bridge count") << OvBytes().u16(1).u64(0).u64(1).i64(7).u64(Q_UINT64_C(1) << 59).bytes;
        // The last 20 bytes are the display range (8 + 8) and four flags, so the view's record
        // ends right after its colour.
        QTest::newRow("cut in a view") << good.left(good.size() - 20);
        // The file ends right after the defaults. A missing window count is damage and must not
        // pass for zero windows.
        QTest::newRow("no window count") << good.left(2 + 8 + entryBytes({1001}, viewinfoBytes()).size());
    }

    // A damaged file fails cleanly with a message naming it, and no save writes over it.
    void damagedFile()
    {
        QFETCH(QByteArray, bytes);
        Scene scene;
        LogSpy log;
        QVERIFY(ovWriteFile(scene.file(), bytes));
        // Marked by hand, as no project was loaded that would have listed the id.
        manager()->SetExist(kObjectId);
        QVERIFY(openWindow(7, 1001));

        Ov3DObjectViewinfo* info = as3D(scene.node()->GetViewInfo(7, 8));
        OvViewInfoProxy* proxy = scene.node()->GetViewInfoProxy();
        // IsLoaded tells that reading was tried, not that it worked; HasLoadFailed tells the
        // latter.
        QVERIFY(proxy->IsLoaded());
        QVERIFY(proxy->HasLoadFailed());
        QVERIFY2(log.texts.contains(QStringLiteral("Failed to read the view info file %1.").arg(scene.file())),
                 qPrintable(log.texts.join('|')));
        // The node still works, from the data object.
        QVERIFY(info);
        QCOMPARE(info->GetDataMax(), 100.0);
        QCOMPARE(proxy->GetSpecificEntries().size(), size_t(1));

        // A failed read bars the proxy from writing, so the node's own save gives false, while the
        // project save leaves the file out with a message and succeeds.
        QVERIFY(!scene.node()->SaveViewInfo());
        QVERIFY(saveProject(scene));
        QCOMPARE(ovReadFile(scene.file()).toHex(), bytes.toHex());
        QVERIFY(log.texts.contains(
            QStringLiteral("The view info file %1 could not be read and is kept unchanged.").arg(scene.file())));
    }

    // Loading nothing from a failed file and then saving must not leave an empty file behind.
    void failedLoadNotOverwritten()
    {
        Scene scene;
        QVERIFY(openWindow(7, 1001));
        QVERIFY(scene.node()->GetViewInfo(7, 8));
        QVERIFY(saveProject(scene));
        QByteArray saved = ovReadFile(scene.file());
        // An entry whose class is no longer registered (a plug-in that is not loaded).
        saved.replace(OvBytes().i64(1001).bytes, OvBytes().i64(4242).bytes);
        // The replacement changes the type in the default's entry and in the view's. Both numbers
        // take eight bytes, so the layout stays whole and only the class lookup fails.
        QVERIFY(ovWriteFile(scene.file(), saved));

        QVERIFY(reloadProject(scene));
        // Deleting has to read the file first as well, and it is this read that fails.
        scene.node()->DeleteViewInfo(7, 8);
        QVERIFY(scene.node()->GetViewInfoProxy()->HasLoadFailed());
        QVERIFY(scene.node()->GetViewInfoProxy()->GetDefaultEntries().empty());
        QVERIFY(saveProject(scene));
        QCOMPARE(ovReadFile(scene.file()).toHex(), saved.toHex());
        QVERIFY(manager()->IsExist(kObjectId));
    }

    // An empty file holds nothing to keep: it is treated as no file and written at the next save.
    void emptyFile()
    {
        Scene scene;
        QVERIFY(ovWriteFile(scene.file(), QByteArray()));
        QVERIFY(openWindow(7, 1001));
        QVERIFY(scene.node()->GetViewInfo(7, 8));
        QVERIFY(!scene.node()->GetViewInfoProxy()->HasLoadFailed());
        // No failure was recorded, so saving is allowed, unlike after the one-byte file in
        // damagedFile.
        QVERIFY(scene.node()->SaveViewInfo());
        QVERIFY(!ovReadFile(scene.file()).isEmpty());
    }
};

OV_UI_TEST_MAIN(TestViewInfoProxy)
#include "tst_viewinfoproxy.moc"
