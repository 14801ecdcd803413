/*
 * Checks how the views manager spreads a project over one archive and a set of side files, and
 * what is left on disk when a step fails. store() and load() run the manager's Serialize() on
 * part.bin, while fill() gives it one object, one window and one node attribute so that the
 * expected bytes stay short. The manager is shared by the tests, so init() resets it before each
 * one. The trees are locals that must exist before a save or load needs them. The failure tests
 * block or damage one side file, then look at the others and at the name the manager reports.
 */
#include "OvUiTestFixture.h"

#include "OrveArchive.h"
#include "OvColormap.h"
#include "OvConfigProperties.h"
#include "OvDataPropertiesMgrBase.h"
#include "OvLogRecorder.h"
#include "OvProject.h"
#include "OvStaticColormap.h"
#include "OvTreeItemNodeAttrMgr.h"
#include "OvViewInfoManager.h"
#include "../runtime/OvPipeWatchdog.h"

#include <QDir>
#include <QPointer>
#include <QtTest>

#include <cerrno>

#include <sys/stat.h>

namespace {

// A windows tree whose writing can be made to fail.
class FailingTree : public OvTestTree
{
public:
    // The arguments match those of the plain windows trees in the other tests, so the manager
    // saves this tree to the _wintree.ovwt file.
    FailingTree() : OvTestTree(3, false) {}
    // While failStore is set, storing returns false before the base class runs, so nothing of the
    // tree is written. Loading is not affected by the flag.
    bool Serialize(OrveArchive& ar) override { return !(failStore && ar.IsStoring()) && OvTestTree::Serialize(ar); }
    // Starts false so that a test can first make one complete save, then set the flag and try to
    // save over it.
    bool failStore = false;
};

} // namespace

// The views manager's part of the project: its own record, then the side files in order.
class TestSideFiles : public QObject
{
    Q_OBJECT

private:
    // The ov99 prefix comes from the project number, so this works only with OvUiTestProject
    // project(99). For example "_wintree.ovwt" gives <folder>/ov99_wintree.ovwt.
    static QString side(const OvUiTestProject& p, const char* suffix)
    {
        return p.folder() + QStringLiteral("/ov99") + QLatin1String(suffix);
    }

    // Saves through the manager and reports success only if both the serializer and the final
    // commit succeed. The side files are written by the manager itself during Serialize(); only
    // the archive passed in is handled here.
    bool store(const QString& file)
    {
        OrveArchive ar(file, OrveArchive::eStore);
        const bool ok = GetViewsManager()->Serialize(ar);
        // A failed save must drop the archive explicitly, as a half-written part.bin could
        // otherwise be kept when the archive goes out of scope.
        if (!ok)
            ar.Discard();
        // The short circuit matters: Commit() must not run on an archive that was just discarded.
        return ok && ar.Commit();
    }

    // The mode of the archive decides the direction, so the same Serialize() call that saves in
    // store() reads here.
    bool load(const QString& file)
    {
        OrveArchive ar(file, OrveArchive::eLoad);
        return GetViewsManager()->Serialize(ar);
    }

    // Gives each kind of side file something to hold. Object 600 appears as a tree item, as an
    // existing view and in a node attribute, while 500 and 501 are the IDs of the tree nodes
    // themselves. The main window parameter makes a caller build one before SlotCreateWindow()
    // runs.
    void fill(OvTestTree& data, OvTestTree& windows, OvTestMainWindow&)
    {
        OvTreeViewItem* item = data.AddItem(nullptr, QStringLiteral("Grid"), 600, 500);
        // Column 1 is saved as a second string after the item's name, so the data tree record has
        // one string more than the windows tree record.
        item->setText(1, QStringLiteral("OvFolderObject"));
        windows.AddItem(nullptr, QStringLiteral("3D Windows"), 0, 501);
        GetMdiWindowsManager()->SlotCreateWindow(1001, 7);
        GetViewsManager()->GetViewInfoManager()->SetExist(600);
        // The attribute is stored under key 8 for object 600. Its two flags keep their defaults,
        // which show up as true and false in the expected bytes.
        OvTreeNodeViewAttr attr(600);
        attr.SetCheckState(2);
        GetViewsManager()->GetTreeNodeAttrMgr()->SetItemNodeAttr(8, attr);
    }

private slots:
    // Runs before every test function and before every data row, so nothing a previous case put
    // into the shared manager reaches the next one.
    void init() { GetViewsManager()->ResetViews(); }

    // Pins the exact bytes of each side file, then loads them back. A change in field order, width
    // or version number breaks projects already saved, and shows up here first.
    void goldenSideFiles()
    {
        OvUiTestProject project(99);
        OvTestMainWindow main;
        OvTestTree data(1, true), windows(3, false);
        fill(data, windows, main);
        const QString part = project.folder() + QStringLiteral("/part.bin");
        QVERIFY(store(part));

        // The archive itself carries just the object part, with an empty name and ID 0, and
        // version 1. The trees, windows and attributes are all in side files.
        QCOMPARE(ovReadFile(part), OvBytes().obj(QString(), 0).u16(1).bytes);
        // The colour-map file is text with CRLF line ends, and it is written even when there is no
        // custom map: the begin and end marks then enclose one blank line.
        QCOMPARE(ovReadFile(side(project, "_colormaps.ovclr")),
                 QByteArray("OV_KELVARI_MIRS_COLOR_MAP_FLAG_V1\r\nVERSION 1\r\nALL_COLORMAPS_BEGIN\r\n\r\n"
                            "ALL_COLORMAPS_END\r\n"));
        // Reads as version 1 twice and a count of one top-level item. Then come the node (name
        // "Grid", node ID 500, version 1, object ID 600, renameable), the item (version 1, its two
        // column texts, a flag) and a child list with version 1 and count 0.
        const QByteArray ovwd = OvBytes()
                                    .u16(1).u16(1).u64(1)
                                    .obj(QStringLiteral("Grid"), 500).u16(1).i64(600).b(true)
                                    .u16(1).str(QStringLiteral("Grid")).str(QStringLiteral("OvFolderObject")).b(false)
                                    .u16(1).u64(0)
                                    .bytes;
        // Comparing as hex keeps a mismatch legible, since most of these bytes are not printable.
        QCOMPARE(ovReadFile(side(project, "_datatree.ovwd")).toHex(), ovwd.toHex());
        // Same layout as the data tree, but with object ID 0, as this item embeds no object, and
        // with a single column text.
        const QByteArray ovwt = OvBytes()
                                    .u16(1).u16(1).u64(1)
                                    .obj(QStringLiteral("3D Windows"), 501).u16(1).i64(0).b(true)
                                    .u16(1).str(QStringLiteral("3D Windows")).b(false)
                                    .u16(1).u64(0)
                                    .bytes;
        QCOMPARE(ovReadFile(side(project, "_wintree.ovwt")).toHex(), ovwt.toHex());
        // One record: the 7 passed second to SlotCreateWindow(1001, 7) is written first, then
        // 1001, then an empty string.
        QCOMPARE(ovReadFile(side(project, "_winmdi.ovmdi")).toHex(),
                 OvBytes().obj(QString(), 0).u16(1).u64(1).i64(7).i64(1001).str(QString()).bytes.toHex());
        QCOMPARE(ovReadFile(side(project, "_vimgr.ovvim")).toHex(),
                 OvBytes().obj(QString(), 0).u16(1).u64(1).i64(600).bytes.toHex());
        // One key, 8, with one entry: version 1, object 600, the two flags, and check state 2 as a
        // 32-bit number.
        QCOMPARE(ovReadFile(side(project, "_nodeattr.ovnod")).toHex(),
                 OvBytes().obj(QString(), 0).u16(1).u64(1).i64(8).u64(1).u16(1).i64(600).b(true).b(false).i32(2)
                     .bytes.toHex());
        // The window also has a file of its own, whose name holds the two numbers in call order,
        // 1001 and then 7.
        QVERIFY(QFile::exists(project.folder() + QStringLiteral("/ov99_win_1001_7.ovwin")));

        // Read back into emptied views.
        GetMdiWindowsManager()->SlotCloseAllWindow();
        GetViewsManager()->ResetViews();
        // The windows tree is emptied by hand. The data tree needs no such call, because the load
        // clears it, as missingSideFileStillClearsDataTree() checks.
        windows.clear();
        QVERIFY(load(part));
        QCOMPARE(data.topLevelItemCount(), 1);
        QCOMPARE(data.topLevelItem(0)->text(1), QStringLiteral("OvFolderObject"));
        // Looked up by object ID 600, the node must come back with its saved ID 500 and not with a
        // newly assigned one.
        QCOMPARE(data.FindObjNode(600)->GetID(), qint64(500));
        QCOMPARE(windows.topLevelItem(0)->text(0), QStringLiteral("3D Windows"));
        QCOMPARE(GetMdiWindowsManager()->GetWindowRecords().size(), 1);
        QVERIFY(GetViewsManager()->GetViewInfoManager()->IsExist(600));
        OvTreeNodeViewAttr got;
        QVERIFY(GetViewsManager()->GetTreeNodeAttrMgr()->GetItemNodeAttr(8, 600, got));
        QCOMPARE(got.GetCheckState(), 2);
    }

    // A later side file's serializer fails: none of the files written before it, the
    // colour maps included, replaces its saved version, and no staging file stays.
    void laterSerializerFailureKeepsTheSavedSet()
    {
        OvUiTestProject project(99);
        OvTestMainWindow main;
        OvTestTree data(1, true);
        // Behaves like a normal windows tree until failStore is set, so the first store() below
        // leaves a complete saved set.
        FailingTree windows;
        fill(data, windows, main);
        const QString part = project.folder() + QStringLiteral("/part.bin");
        // This first save must succeed: it creates the files that the failing save is later
        // measured against.
        QVERIFY(store(part));
        // Colour maps as another session saved them.
        QVERIFY(ovWriteFile(side(project, "_colormaps.ovclr"), "saved colour maps"));
        const QDir folder(project.folder());
        // The listing serves twice: it names the files whose bytes are kept, and it later shows
        // that no extra file has appeared. part.bin is in the same folder, so it is covered too.
        const QStringList names = folder.entryList(QDir::Files);
        QMap<QString, QByteArray> saved;
        for (const QString& name : names)
            saved[name] = ovReadFile(folder.filePath(name));

        // The new item makes the data tree differ from its saved version. Without it a wrongly
        // replaced _datatree.ovwd would hold the same bytes and pass unnoticed.
        data.AddItem(nullptr, QStringLiteral("unsaved"), 601, 502);
        windows.failStore = true;
        QVERIFY(!store(part));
        // The manager names the side file that stopped the save, here the windows tree, although
        // other files had been prepared before it.
        QCOMPARE(GetViewsManager()->GetLastFailedFile(), side(project, "_wintree.ovwt"));
        QCOMPARE(folder.entryList(QDir::Files), names);
        for (const QString& name : names)
            QVERIFY2(ovReadFile(folder.filePath(name)) == saved[name], qPrintable(name));
        GetMdiWindowsManager()->SlotCloseAllWindow();
    }

    // Without a windows tree the save fails and no side file of the set replaces the saved one.
    void storeWithoutWindowsTree()
    {
        OvUiTestProject project(99);
        OvTestMainWindow main;
        OvTestTree data(1, true);
        data.AddItem(nullptr, QStringLiteral("new"), 1, 2);
        // A recognisable old content stands in for an earlier save; if the data tree were
        // replaced, these bytes would be gone.
        QVERIFY(ovWriteFile(side(project, "_datatree.ovwd"), "previous"));
        QVERIFY(!store(project.folder() + QStringLiteral("/part.bin")));
        QCOMPARE(ovReadFile(side(project, "_datatree.ovwd")), QByteArray("previous"));
        // No earlier version of these five existed, so after a failed save they must still be
        // absent.
        for (const char* s : {"_colormaps.ovclr", "_wintree.ovwt", "_winmdi.ovmdi", "_vimgr.ovvim", "_nodeattr.ovnod"})
            QVERIFY2(!QFile::exists(side(project, s)), s);
        QCOMPARE(GetViewsManager()->GetLastFailedFile(), side(project, "_wintree.ovwt"));
    }

    // A colour-map file that cannot be written fails the save before any other side file is touched.
    void colormapFileNotWritten()
    {
        OvUiTestProject project(99);
        OvTestMainWindow main;
        OvTestTree data(1, true), windows(3, false);
        fill(data, windows, main);
        // A folder under the file's name blocks the write for any user, whereas permission bits
        // would not stop a test run as root.
        QVERIFY(QDir().mkpath(side(project, "_colormaps.ovclr")));
        QVERIFY(ovWriteFile(side(project, "_datatree.ovwd"), "previous"));
        QVERIFY(!store(project.folder() + QStringLiteral("/part.bin")));
        QCOMPARE(GetViewsManager()->GetLastFailedFile(), side(project, "_colormaps.ovclr"));
        QCOMPARE(ovReadFile(side(project, "_datatree.ovwd")), QByteArray("previous"));
        GetMdiWindowsManager()->SlotCloseAllWindow();
    }

    // Window records that cannot be opened fail the save after two side files were written in full:
    // neither replaces its saved version.
    void windowRecordsNotWritten()
    {
        OvUiTestProject project(99);
        OvTestMainWindow main;
        OvTestTree data(1, true), windows(3, false);
        fill(data, windows, main);
        // The same trick as in colormapFileNotWritten(), but on a file that comes after both trees
        // in the save order.
        QVERIFY(QDir().mkpath(side(project, "_winmdi.ovmdi")));
        QVERIFY(ovWriteFile(side(project, "_datatree.ovwd"), "previous"));
        QVERIFY(!store(project.folder() + QStringLiteral("/part.bin")));
        QCOMPARE(GetViewsManager()->GetLastFailedFile(), side(project, "_winmdi.ovmdi"));
        QCOMPARE(ovReadFile(side(project, "_datatree.ovwd")), QByteArray("previous"));
        // The windows tree was written before the failure and had no saved version, so its final
        // name must not exist at all.
        QVERIFY(!QFile::exists(side(project, "_wintree.ovwt")));
        GetMdiWindowsManager()->SlotCloseAllWindow();
    }

    // Each row replaces one file of an otherwise good set. The contents are well formed up to the
    // one field under test, so the loader has to reject that field and not something earlier.
    void damagedSideFile_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("bytes");
        // The file announces 2^62 items and then ends. A loader that reserved memory from the
        // count before checking it would fail badly here.
        QTest::newRow("data tree count") << "_datatree.ovwd" << OvBytes().u16(1).u16(1).u64(Q_UINT64_C(1) << 62).bytes;
        QTest::newRow("data tree version") << "_datatree.ovwd" << OvBytes().u16(5).u16(1).u64(0).bytes;
        // A single byte is half of the 16-bit version number, so already the first read runs out
        // of data.
        QTest::newRow("windows tree cut") << "_wintree.ovwt" << QByteArray("\x01", 1);
        QTest::newRow("records count") << "_winmdi.ovmdi" << OvBytes().obj(QString(), 0).u16(1).u64(1000).bytes;
        QTest::newRow("view infos count") << "_vimgr.ovvim" << OvBytes().obj(QString(), 0).u16(1).u64(3).i64(1).bytes;
        QTest::newRow("view infos version") << "_vimgr.ovvim" << OvBytes().obj(QString(), 0).u16(9).u64(0).bytes;
        // Key 1 announces nine entries and none follows.
        QTest::newRow("node attributes") << "_nodeattr.ovnod" << OvBytes().obj(QString(), 0).u16(1).u64(1).i64(1).u64(9).bytes;
        // The object part starts with a version and the length of the name. Here the length is
        // 2^40 and no characters follow.
        QTest::newRow("object part name") << "_nodeattr.ovnod" << OvBytes().u16(1).i64(Q_INT64_C(1) << 40).bytes;
    }

    // Saves a good set, spoils one file and expects the load to fail with exactly that file named.
    void damagedSideFile()
    {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, bytes);
        OvUiTestProject project(99);
        OvTestMainWindow main;
        OvTestTree data(1, true), windows(3, false);
        fill(data, windows, main);
        const QString part = project.folder() + QStringLiteral("/part.bin");
        QVERIFY(store(part));
        // Built by hand because the suffix is a QString here, while side() takes a C string.
        const QString damaged = project.folder() + QStringLiteral("/ov99") + suffix;
        QVERIFY(ovWriteFile(damaged, bytes));
        GetMdiWindowsManager()->SlotCloseAllWindow();
        GetViewsManager()->ResetViews();
        QVERIFY(!load(part));
        QCOMPARE(GetViewsManager()->GetLastFailedFile(), damaged);
        QVERIFY(project.debugLogs.contains(QStringLiteral("OvViewsManager::Serialize error!")));
    }

    void unreadableColormapFileIsTold_data()
    {
        QTest::addColumn<QString>("kind");
        // %F: the colour-map file.
        QTest::addColumn<QString>("told");
        // The custom maps the catalogue holds once the views are loaded.
        QTest::addColumn<QStringList>("maps");
        // Pipes, folders and dangling links get the bare message. The two rows whose path holds a
        // plain file also carry the sentence about saving.
        QTest::newRow("pipe") << "pipe" << "Cannot read the colour maps file [%F]: it is a pipe, not a plain file."
                              << QStringList();
        QTest::newRow("folder") << "folder" << "Cannot read the colour maps file [%F]: it is a folder, not a plain file."
                                << QStringList();
        // A link to a missing target is reported with the system's text for ENOENT, unlike a path
        // with nothing at it, which the "missing" row expects to pass silently.
        QTest::newRow("link that leads nowhere")
            << "dangling" << QStringLiteral("Cannot read the colour maps file [%F]: %1.").arg(qt_error_string(ENOENT))
            << QStringList();
        // A plain file that cannot be read is left as it is by the saves that change no map.
        const QString left = QStringLiteral(" Saving leaves the file as it is until the custom colour maps change.");
        QTest::newRow("damaged") << "damaged"
                                 << "Cannot read the colour maps file [%F]: reading stopped at line 2: its version is not 1." + left
                                 << QStringList();
        QTest::newRow("another kind of file") << "template"
                                              << "Cannot read the colour maps file [%F]: it is not a colour maps file." + left
                                              << QStringList();
        QTest::newRow("missing: nothing to tell") << "missing" << QString() << QStringList();
        QTest::newRow("readable: its own maps only") << "readable" << QString() << QStringList{"Own"};
    }

    // The views load with the project's own custom maps only: a colour-map file that cannot
    // be read leaves none of those the catalogue held before (another project's), and it does
    // not keep the views from loading, nor is a pipe waited on; the user is told once.
    void unreadableColormapFileIsTold()
    {
        QFETCH(QString, kind);
        QFETCH(QString, told);
        QFETCH(QStringList, maps);
        OvUiTestProject project(99);
        OvTestMainWindow main;
        OvTestTree data(1, true), windows(3, false);
        fill(data, windows, main);
        const QString part = project.folder() + QStringLiteral("/part.bin");
        QVERIFY(store(part));
        GetMdiWindowsManager()->SlotCloseAllWindow();
        GetViewsManager()->ResetViews();
        windows.clear();

        const QString file = side(project, "_colormaps.ovclr");
        // The save has just put a plain file here, so it must go before another kind of entry can
        // take its name. For the "missing" row nothing replaces it.
        QVERIFY(QFile::remove(file));
        if (kind == QLatin1String("pipe"))
            QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0666) == 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(file));
        else if (kind == QLatin1String("dangling"))
            QVERIFY(QFile::link(project.folder() + QStringLiteral("/gone.ovclr"), file));
        else if (kind == QLatin1String("damaged"))
            QVERIFY(ovWriteFile(file, "OV_KELVARI_MIRS_COLOR_MAP_FLAG_V1\r\nVERSION 2\r\n"));
        else if (kind == QLatin1String("template"))
            QVERIFY(ovWriteFile(file, "OV_KELVARI_MIRS_COLOR_TEMPLATE_FLAG_V1\r\nVERSION 1\r\n"));
        else if (kind == QLatin1String("readable"))
            QVERIFY(ovWriteFile(file, "OV_KELVARI_MIRS_COLOR_MAP_FLAG_V1\r\nVERSION 1\r\nALL_COLORMAPS_BEGIN\r\n"
                                      "COLORMAPBEGIN\r\n\tOwn\r\n\t{\r\n\t\t0\t\t1\t\t2\t\t3\r\n\t}\r\n"
                                      "COLORMAPEND\r\nALL_COLORMAPS_END\r\n"));
        OvStaticColormap* catalogue = OvStaticColormap::Instance();
        // The catalogue is shared by the whole process. The guard empties it on every way out,
        // including the early return of a failed check, so later tests do not see these maps.
        const auto clear = qScopeGuard([catalogue] { catalogue->ClearCustomColormap(); });
        catalogue->AddCustomColormap(new OvColormap(QStringLiteral("Another project's"), 2));
        // A properties dialog still open lists the maps about to go: it goes before them.
        OvDataPropertiesMgrBase* properties = GetViewsManager()->GetPropertiesSheetMgr();
        // The QPointer turns null when the dialog is deleted, which is how the test sees below
        // that the load closed it.
        QPointer<OvConfigProperties> dialog = new OvConfigProperties(nullptr, properties, nullptr);
        QVERIFY(properties->OnEditProperties(nullptr, 0, 0, dialog));

        // Created just before the load, so warnings from the preparation are not counted.
        OvLogRecorder log(OvEventsLog::eWarning);
        PipeWatchdog watchdog(file);
        const bool loaded = load(part);
        // Asked before the result of the load is checked, so a reader that blocked on the pipe is
        // reported as such and not as a plain load failure.
        QVERIFY2(!watchdog.Stop(), "a reader waited on the pipe");
        QVERIFY(loaded);
        QCOMPARE(data.topLevelItemCount(), 1);
        QCOMPARE(GetMdiWindowsManager()->GetWindowRecords().size(), 1);
        QStringList held;
        // Custom maps are indexed after the built-in ones, so counting from the default count
        // lists just the custom names.
        for (unsigned int i = catalogue->GetDefaultColormapCount(); i < catalogue->GetColormapCount(); ++i)
            held << catalogue->IndexToName(i);
        QCOMPARE(held, maps);
        QVERIFY(dialog.isNull());
        // The path is known only now, as each row runs in a new project folder. Comparing whole
        // lists also proves that the message came once.
        const QStringList expected = told.isEmpty() ? QStringList() : QStringList{told.replace(QStringLiteral("%F"), file)};
        QCOMPARE(log.texts, expected);
    }

    // Only the archive is written, so the side files are missing. The absent colour maps do not
    // stop the load; the data tree file is the first whose absence does, and the stale item must
    // be gone by then.
    void missingSideFileStillClearsDataTree()
    {
        OvUiTestProject project(99);
        OvTestTree data(1, true);
        data.AddItem(nullptr, QStringLiteral("stale"), 1);
        const QString part = project.folder() + QStringLiteral("/part.bin");
        QVERIFY(ovWriteFile(part, OvBytes().obj(QString(), 0).u16(1).bytes));
        QVERIFY(!load(part));
        QCOMPARE(data.topLevelItemCount(), 0);
        QVERIFY(project.debugLogs.contains(
            QStringLiteral("Cannot open file [%1] for reading: %2.").arg(side(project, "_datatree.ovwd"), qt_error_string(ENOENT))));
    }

    // The archive is valid apart from version 2 in place of 1, so the load is refused because of
    // the number alone.
    void wrongVersion()
    {
        OvUiTestProject project(99);
        const QString part = project.folder() + QStringLiteral("/part.bin");
        QVERIFY(ovWriteFile(part, OvBytes().obj(QString(), 0).u16(2).bytes));
        QVERIFY(!load(part));
        // The views manager has no run-time class of its own.
        QVERIFY(project.debugLogs.contains(QStringLiteral("OvObject -->> OvObject::Serialize error!")));
    }
};

// The include of the .moc file below is needed because a Q_OBJECT class defined in a .cpp file
// must have its generated code compiled in that same file.
OV_UI_TEST_MAIN(TestSideFiles)
#include "tst_sidefiles.moc"
