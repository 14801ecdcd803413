/*
 * Checks a project and its object manager against real files on disk: naming, adding and removing,
 * saving, lazy reloading, damaged input and access from threads. The usual path is to build an
 * OvTestProject, add objects to its project, call Save, then Reload and look the objects up by id.
 * Objects are read at lookup, not by Reload, so a test can damage an object file in between. The
 * free functions that build file names depend on the current project, which the fixture provides.
 * Code that needs the project after Reload asks the fixture for it again.
 */
#include "OrveArchive.h"
#include "Ov3DObject.h"
#include "OvDataMsgRoute.h"
#include "OvDataObjectsManager.h"
#include "OvDataTestFixture.h"
#include "OvFolderObject.h"
#include "OvProject.h"
#include "../../runtime/OvPipeWatchdog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <limits>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A data object that lists two side files and can be told to fail its save.
class SideFileObject : public Ov3DObject
{
public:
    // Only appends names built from the id, so the id must be set and a project must be current.
    // The files themselves are not created here; a test that needs them on disk writes them
    // itself.
    void GetDataObjDataFiles(QStringList& files) override
    {
        const QString base = GetDataObjectFileBaseName(GetID());
        files << base + QStringLiteral(".a") << base + QStringLiteral(".b");
    }
    // The base part goes out first, then a failing save adds one more value and returns false. By
    // then the archive has received real data, which lets a test see what happens to the previous
    // file when a save breaks off halfway. Loading ignores failStore.
    bool Serialize(OrveArchive& ar) override
    {
        if (!Ov3DObject::Serialize(ar))
            return false;
        if (ar.IsStoring() && failStore) {
            ar << 123;
            return false;
        }
        return true;
    }
    bool failStore = false;
};

// The id is set here because AddDataObj refuses an object that was not given one, as addRules
// checks. The tests hand the returned pointer to AddDataObj and do not delete it afterwards.
OvFolderObject* newFolder(const QString& name)
{
    auto* folder = new OvFolderObject;
    folder->SetID(OvObject::CreateUniqueID());
    folder->SetName(name);
    return folder;
}

} // namespace

class TestProject : public QObject
{
    Q_OBJECT

private slots:
    void fileNames()
    {
        OvTestProject fixture;
        OvProject* project = fixture.project();
        // QDir::path() drops redundant separators, so adding one slash gives the exact form
        // GetProjectPath returns, trailing slash included.
        const QString folder = QDir(fixture.folder()).path() + QLatin1Char('/');
        QCOMPARE(project->GetProjectPath(), folder);
        // The names join the project id and the object id: project 4 and object 7 give "ov4_7"
        // plus a suffix.
        const QString prefix = folder + QStringLiteral("ov%1_7").arg(project->GetID());
        QCOMPARE(GetDataObjectFileName(7), prefix + QStringLiteral(".ovobj"));
        QCOMPARE(GetDataObjectInfoFileName(7), prefix + QStringLiteral(".obinfo"));
        QCOMPARE(CreateTempDataFileName(7), prefix + QStringLiteral(".tmp"));
        QCOMPARE(CreateTempDataFileName(7), prefix + QStringLiteral(".tmp")); // nothing is created
        QVERIFY(OvWriteFileBytes(prefix + QStringLiteral(".tmp"), "x"));
        // The plain name is tried first and then a counter goes before the suffix: with .tmp taken
        // the answer is 1.tmp, and with both taken it is 2.tmp. The name depends on which files
        // exist at the moment of the call, so two calls without a write in between agree.
        QCOMPARE(CreateTempDataFileName(7), prefix + QStringLiteral("1.tmp"));
        QVERIFY(OvWriteFileBytes(prefix + QStringLiteral("1.tmp"), "x"));
        QCOMPARE(CreateTempDataFileName(7), prefix + QStringLiteral("2.tmp"));
    }

    // No fixture is built here on purpose. The test before this one had a project, so the first
    // check also needs that fixture to have withdrawn its project when it was destroyed.
    void namesWithoutProject()
    {
        QVERIFY(!GetProject());
        QVERIFY(GetDataObjectFileName(7).isEmpty());
        QVERIFY(CreateTempDataFileName(7).isEmpty());
        SetModifiedFlag(true); // no project: harmless
    }

    void projectPaths()
    {
        OvProject named(QStringLiteral("/no/such/dir/north.field.orve"));
        // Just the last suffix is cut off, so a dot inside the name survives: "north.field.orve"
        // gives "north.field".
        QCOMPARE(named.GetProjectFileBaseName(), QStringLiteral("north.field"));
        // A project not saved yet lives in the per-user private folder.
        const QString temp = named.GetProjectPath();
        QCOMPARE(temp, QDir::tempPath()
                           + QStringLiteral("/orve-%1/tempprjfiles/%2/").arg(getuid()).arg(QCoreApplication::applicationPid()));
        struct stat st;
        // lstat does not follow links, so a symbolic link standing in place of the folder fails
        // the S_ISDIR check instead of passing as its target.
        QCOMPARE(lstat(QFile::encodeName(QDir::tempPath() + QStringLiteral("/orve-%1").arg(getuid())).constData(), &st), 0);
        QVERIFY(S_ISDIR(st.st_mode));
        // The mask keeps the nine permission bits, and 0700 means that the owner alone can list,
        // enter or change the folder.
        QCOMPARE(int(st.st_mode & 0777), 0700);
        // The path is made of the user id and the process id and holds nothing of the project, so
        // a project without a file name gets the same folder.
        QCOMPARE(OvProject().GetProjectPath(), temp);

        OvTestProject fixture(QStringLiteral("p.orve"));
        QVERIFY(fixture.project()->GetTempProjectPath().endsWith(QStringLiteral("/tempprjfiles/")));
        QVERIFY(QFileInfo(fixture.project()->GetTempProjectPath()).isDir());

        // A file at the root gives "/" without a doubled separator.
        OvProject root(QStringLiteral("/"));
        QCOMPARE(root.GetProjectPath(), QStringLiteral("/"));
    }

    void limitAndOrigin()
    {
        OvTestProject fixture;
        OvProject* project = fixture.project();
        Ov3DLimit out(1, 1, 1, 2, 2, 2);
        // Before a limit has been set the call returns false and leaves its argument as it was,
        // hence the 2.0 still found in the next check.
        QVERIFY(!project->GetProjectLimit(out));
        QCOMPARE(out.GetMaxX(), 2.0);
        project->SetProjectLimit(Ov3DLimit(0, 0, 0, 10, 20, 30));
        QVERIFY(project->GetProjectLimit(out));
        QCOMPARE(out.GetMaxY(), 20.0);
        project->SetOrignalPoint(Ov3DPoint(5, 6, 7));
        QCOMPARE(project->GetOrignalPoint().y, 6.0);
    }

    // Pins the stored bytes of the manager, so a change to the order or width of its fields fails
    // here. The manager is separate from the project's own, but the fixture is still needed
    // because the object files take their names from the current project.
    void managerStoredForm()
    {
        OvTestProject fixture;
        OvDataObjectsManager manager;
        // The ids are added out of order so that the stored list, 3, 5, 9, shows that the manager
        // writes them in ascending order.
        for (qint64 id : {5, 3, 9}) {
            auto* folder = new OvFolderObject;
            folder->SetID(id);
            QVERIFY(manager.AddDataObj(folder));
        }
        const QString path = fixture.folder() + QStringLiteral("/m.bin");
        {
            // The inner block destroys the archive before the file is read back below.
            OrveArchive ar(path, OrveArchive::eStore);
            QVERIFY(manager.Serialize(ar));
        }
        // Numbers are stored with the low byte first. After the leading fields come the count in
        // eight bytes, 3, and then the ids in eight bytes each, so 9 appears as 09 followed by
        // seven zero bytes. The objects' own data is not in this file.
        QCOMPARE(OvReadFileBytes(path).toHex(),
                 QByteArray::fromHex("0100 0000000000000000 0000000000000000 0100 0300000000000000"
                                     "0300000000000000 0500000000000000 0900000000000000")
                     .toHex());
        // Each object went to its own file.
        QVERIFY(QFileInfo::exists(GetDataObjectFileName(3)));

        // A count of zero has to load as a success with no ids, not as a failure.
        OvDataObjectsManager empty;
        {
            OrveArchive ar(path, OrveArchive::eStore);
            QVERIFY(empty.Serialize(ar));
        }
        OvDataObjectsManager back;
        OrveArchive ar(path, OrveArchive::eLoad);
        QVERIFY(back.Serialize(ar));
        QVERIFY(back.GetIDs().empty());
    }

    void addRules()
    {
        OvTestProject fixture;
        OvProject* project = fixture.project();
        // This object has no id, which is reason enough to refuse it. The unique_ptr stays the
        // owner because a refused object is not taken over by the project; the impostor below is
        // held the same way.
        auto zero = std::make_unique<OvFolderObject>();
        QVERIFY(!project->AddDataObj(zero.get()));
        QVERIFY(!project->AddDataObj(nullptr));
        OvFolderObject* folder = newFolder(QStringLiteral("a"));
        QVERIFY(project->AddDataObj(folder));
        // Adding the same pointer again is refused too, and the project must still hold it
        // afterwards, as the lookup below shows.
        QVERIFY(!project->AddDataObj(folder));
        // Another object with the same id is refused; the first stays.
        auto impostor = std::make_unique<OvFolderObject>();
        impostor->SetID(folder->GetID());
        QVERIFY(!project->AddDataObj(impostor.get()));
        QCOMPARE(project->FindDataObj(folder->GetID()), folder);
        QVERIFY(!project->FindDataObj(424242));
        QVERIFY(!project->EraseDataObj(424242));
        // Refused additions and lookups of unknown ids are ordinary answers and leave no log
        // entry.
        QVERIFY(fixture.logs.isEmpty());
    }

    void saveLoadIsLazyAndByteIdentical()
    {
        OvTestProject fixture;
        OvProject* project = fixture.project();
        OvFolderObject* a = newFolder(QStringLiteral("a"));
        OvFolderObject* b = newFolder(QStringLiteral("b"));
        // As if a longer run had made it: far above this run's ids.
        b->SetID(OvObject::CreateUniqueID() + 1000000);
        b->SetParentObj(a);
        // An id no run hands out, as a made-up project file may hold: it must not hide b's.
        OvFolderObject* c = newFolder(QStringLiteral("c"));
        c->SetID(std::numeric_limits<qint64>::max() - 1);
        project->AddDataObj(a);
        project->AddDataObj(b);
        project->AddDataObj(c);
        project->SetProjectLimit(Ov3DLimit(0, 0, 0, 1, 2, 3));
        project->SetOrignalPoint(Ov3DPoint(4, 5, 6));
        const qint64 projectId = project->GetID();
        const QDateTime created = project->GetCreateDateTime();
        QVERIFY(fixture.Save());
        // The bytes are taken right after the first save as the reference for the two later saves.
        const QByteArray fileA = OvReadFileBytes(GetDataObjectFileName(a->GetID()));
        const QByteArray fileB = OvReadFileBytes(GetDataObjectFileName(b->GetID()));
        // The ids are copied out because a and b belong to the project that Reload replaces, so
        // the pointers are not used after it.
        const qint64 idA = a->GetID(), idB = b->GetID();

        QVERIFY(fixture.Reload());
        project = fixture.project();
        QCOMPARE(project->GetID(), projectId);
        // Compared in whole seconds, so the test does not depend on fractions of a second being
        // stored.
        QCOMPARE(project->GetCreateDateTime().toSecsSinceEpoch(), created.toSecsSinceEpoch());
        QCOMPARE(project->GetOrignalPoint().z, 6.0);
        Ov3DLimit limit;
        QVERIFY(project->GetProjectLimit(limit));
        QCOMPARE(limit.GetMaxZ(), 3.0);
        OvDataObjectsManager* manager = project->GetDataObjectManager();
        // The list comes back in ascending order, with the id just below the qint64 maximum last.
        QCOMPARE(manager->GetIDs(), (std::vector<qint64>{qMin(idA, idB), qMax(idA, idB), std::numeric_limits<qint64>::max() - 1}));
        // Must come before FindDataObj, since a lookup would bring the object into memory and hide
        // an eager load.
        QVERIFY(!manager->IsInMemory(idA));
        QVERIFY(!manager->IsInMemory(idB));
        // New ids never repeat a loaded one.
        QVERIFY(OvObject::CreateUniqueID() > qMax(idA, idB));

        // Saving a freshly loaded project leaves the object files as they were.
        QVERIFY(fixture.Save());
        QCOMPARE(OvReadFileBytes(GetDataObjectFileName(idA)), fileA);
        // The save itself must not have read the object in just to write it out again.
        QVERIFY(!manager->IsInMemory(idA));

        // Reading on request, then saving again, writes the same bytes.
        OvDataObject* backB = project->FindDataObj(idB);
        QVERIFY(backB);
        QCOMPARE(backB->GetName(), QStringLiteral("b"));
        // The stored parent link is resolved through the project, so a is read from its file at
        // this point as well.
        QCOMPARE(backB->GetParentDataObj()->GetName(), QStringLiteral("a"));
        QVERIFY(fixture.Save());
        QCOMPARE(OvReadFileBytes(GetDataObjectFileName(idA)), fileA);
        QCOMPARE(OvReadFileBytes(GetDataObjectFileName(idB)), fileB);
    }

    void removalSchedulesFiles()
    {
        OvTestProject fixture;
        OvProject* project = fixture.project();
        auto* object = new SideFileObject;
        object->SetID(OvObject::CreateUniqueID());
        // Kept as a plain number because the object is gone after the removal below, while its
        // file names are still needed.
        const qint64 id = object->GetID();
        QVERIFY(project->AddDataObj(object));
        QVERIFY(fixture.Save());
        const QString base = GetDataObjectFileBaseName(id);
        // Serialize does not produce the side files, so they are written here to give the later
        // save something to delete.
        QVERIFY(OvWriteFileBytes(base + QStringLiteral(".a"), "a"));
        QVERIFY(OvWriteFileBytes(base + QStringLiteral(".b"), "b"));
        QVERIFY(QFileInfo::exists(base + QStringLiteral(".ovobj")));

        // Removal announced on the route: the object goes, its files wait for the next save.
        qint64 removed = id;
        // The notice carries the address of the id, not the object. The manager gets to it through
        // the route, without a direct call to RemoveDataObj.
        GetMessageRoute()->UpdateAllView(nullptr, eRemoveDataObject, &removed);
        QVERIFY(!project->FindDataObj(id));
        // The order is fixed too: the object's two standard names first, then what
        // GetDataObjDataFiles adds.
        QCOMPARE(project->GetToBeDeletedFiles(),
                 (QStringList{base + QStringLiteral(".ovobj"), base + QStringLiteral(".obinfo"), base + QStringLiteral(".a"),
                              base + QStringLiteral(".b")}));
        QVERIFY(QFileInfo::exists(base + QStringLiteral(".a")));
        QVERIFY(fixture.Save());
        for (const char* suffix : {".ovobj", ".a", ".b"})
            QVERIFY(!QFileInfo::exists(base + QLatin1String(suffix)));
        // A successful save empties the list, so the next one does not try the same names again.
        QVERIFY(project->GetToBeDeletedFiles().isEmpty());

        // An unknown id removes and schedules nothing.
        qint64 unknown = 77;
        GetMessageRoute()->UpdateAllView(nullptr, eRemoveDataObject, &unknown);
        QVERIFY(project->GetToBeDeletedFiles().isEmpty());

        project->RegisterToBeDeletedFile(QStringLiteral("/x"));
        // A repeated name and an empty one are both dropped, which leaves a single entry from the
        // three calls.
        project->RegisterToBeDeletedFile(QStringLiteral("/x"));
        project->RegisterToBeDeletedFile(QString());
        QCOMPARE(project->GetToBeDeletedFiles(), QStringList{QStringLiteral("/x")});
    }

    void failedObjectSaveKeepsPreviousFile()
    {
        OvTestProject fixture;
        OvProject* project = fixture.project();
        auto* object = new SideFileObject;
        object->SetID(OvObject::CreateUniqueID());
        object->SetName(QStringLiteral("first"));
        project->AddDataObj(object);
        QVERIFY(fixture.Save());
        OvFolderObject* removed = newFolder(QStringLiteral("removed"));
        project->AddDataObj(removed);
        // The second save writes the new folder's file and names it in the project file, so that
        // there is a stored state to protect when the next save fails.
        QVERIFY(fixture.Save());
        const QString file = GetDataObjectFileName(object->GetID());
        const QString removedFile = GetDataObjectFileName(removed->GetID());
        // Taken while the stored name is still "first". The rename below makes the new content
        // differ, so equal bytes later prove that the old file survived and was not merely written
        // again with the same data.
        const QByteArray before = OvReadFileBytes(file);
        object->SetName(QStringLiteral("second"));
        object->failStore = true;
        QVERIFY(project->RemoveDataObj(removed));
        // The object reports failure after part of its data is written, and the whole save has to
        // pass that on.
        QVERIFY(!fixture.Save());
        QCOMPARE(OvReadFileBytes(file), before);
        // The previous project file still names the removed object, so its file stays until a save succeeds.
        QVERIFY(QFileInfo::exists(removedFile));
        // The removed file stays on the list after the failure, which is how the next successful
        // save still finds it.
        QVERIFY(project->GetToBeDeletedFiles().contains(removedFile));
        object->failStore = false;
        QVERIFY(fixture.Save());
        QVERIFY(!QFileInfo::exists(removedFile));
        // The log names Ov3DObject because SideFileObject declares no runtime class of its own and
        // so reports that of its base.
        QVERIFY(fixture.HasLog(QStringLiteral("Fail to serialize object [%1] to file [%2].")
                                   .arg(QStringLiteral("Ov3DObject"), file)));
    }

    // An object file starts with the length of the class name in two bytes, low byte first, then
    // the name, then the object's data: 0e 00 is 14, the length of "OvFolderObject". Sizes are
    // passed to QByteArray explicitly because the zero byte in the length would otherwise end the
    // string.
    void unreadableObjectFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("type");
        const QString plugin = QStringLiteral("Can not identify the format of file [%1], maybe you need to install plugin.");
        const QString damaged = QStringLiteral("File [%1] is damaged: its class name can not be read.");
        const QString partly = QStringLiteral("Fail to serialize object [OvFolderObject] from file [%1].");
        const int information = OvEventsLog::eInformation;
        const int critical = OvEventsLog::eCritical;
        // A readable name that yields no data class is logged as information, since a plugin may
        // supply the class. Damage is logged as critical.
        QTest::newRow("unknown class") << QByteArray("\x11\x00NoSuchPluginClass", 19) << plugin << information;
        QTest::newRow("not a data class") << QByteArray("\x06\x00OvTask", 8) << plugin << information;
        QTest::newRow("empty file") << QByteArray() << damaged << critical;
        QTest::newRow("cut in the length") << QByteArray("\x0e", 1) << damaged << critical;
        // The length promises 14 letters and the file ends after 8.
        QTest::newRow("cut in the class name") << QByteArray("\x0e\x00OvFolder", 10) << damaged << critical;
        // ff 7f reads as 32767, well over the limit of 255, so the name is refused although a
        // valid one follows.
        QTest::newRow("name longer than 255") << QByteArray("\xff\x7fOvFolderObject", 16) << damaged << critical;
        // The class name is whole, so an object can be created, but its data stops after two
        // bytes. That is why the message names the class here.
        QTest::newRow("truncated object") << QByteArray("\x0e\x00OvFolderObject\x01\x00", 18) << partly << critical;
        QTest::newRow("huge name count") << QByteArray("\x0e\x00OvFolderObject\x01\x00\xff\xff\xff\xff\xff\xff\xff\x7f", 24)
                                         << partly << critical;
    }

    void unreadableObjectFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QFETCH(int, type);
        OvTestProject fixture;
        OvProject* project = fixture.project();
        OvFolderObject* folder = newFolder(QStringLiteral("f"));
        const qint64 id = folder->GetID();
        project->AddDataObj(folder);
        QVERIFY(fixture.Save());
        // Overwritten between Save and Reload. Reload still succeeds because the object file is
        // not opened until the object is asked for.
        QVERIFY(OvWriteFileBytes(GetDataObjectFileName(id), content));
        QVERIFY(fixture.Reload());
        project = fixture.project();
        const QString expected = message.arg(GetDataObjectFileName(id));
        QVERIFY(!project->FindDataObj(id));
        QVERIFY2(fixture.HasLog(expected), qPrintable(expected));
        // One failed request gives one entry, so a failure reported at two levels would be noticed
        // here.
        QCOMPARE(fixture.logs.size(), 1);
        QCOMPARE(fixture.logs[0].type, type);
        fixture.ClearLogs();
        // Tried again on every request; the entry stays and the file is not touched by a save.
        QVERIFY(!project->FindDataObj(id));
        QVERIFY(fixture.HasLog(expected));
        QVERIFY(fixture.Save());
        // An object that could not be read is left out of the writing, so content that a missing
        // plugin might understand is not lost.
        QCOMPARE(OvReadFileBytes(GetDataObjectFileName(id)), content);
    }

    // An object file that is gone, or that something else stands in place of, is refused with
    // the reason; a pipe is not waited on.
    void objectFileNotThere_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("gone") << "gone" << "No such file or directory";
        QTest::newRow("a pipe") << "pipe" << "it is a pipe, not a plain file";
        QTest::newRow("a folder") << "folder" << "it is a folder, not a plain file";
    }

    void objectFileNotThere()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        OvTestProject fixture;
        OvFolderObject* folder = newFolder(QStringLiteral("f"));
        const qint64 id = folder->GetID();
        fixture.project()->AddDataObj(folder);
        QVERIFY(fixture.Save());
        const QString file = GetDataObjectFileName(id);
        QFile::remove(file);
        // Stays null for the kinds other than a pipe, which is why the check below tests the
        // pointer first.
        std::unique_ptr<PipeWatchdog> watchdog;
        if (kind == QLatin1String("pipe")) {
            QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
            // Opening a pipe for reading normally waits until a writer appears. The watchdog
            // therefore has to exist before the lookup, or a wrong open could hang the test.
            watchdog = std::make_unique<PipeWatchdog>(file);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(file));
        }
        QVERIFY(fixture.Reload());
        QVERIFY(!fixture.project()->FindDataObj(id));
        QVERIFY2(!watchdog || !watchdog->Stop(), "the object was read from a pipe");
        const QString expected = QStringLiteral("Can not open file [%1] for reading: %2.").arg(file, reason);
        QVERIFY2(fixture.HasLog(expected), qPrintable(expected));
        if (kind != QLatin1String("gone"))
            return;
        // Removing it still schedules its names.
        QVERIFY(fixture.project()->RemoveDataObj(id));
        // The two names are those ending in .ovobj and .obinfo. They are listed although the first
        // file is already gone, and a folder object adds no side files here.
        QCOMPARE(fixture.project()->GetToBeDeletedFiles().size(), 2);
    }

    void damagedProjectPart()
    {
        OvTestProject fixture;
        {
            OrveArchive ar(fixture.projectFile(), OrveArchive::eStore);
            // Follows the layout of the block below up to the fourth value, which is 2 here
            // instead of 1, and then the file ends.
            ar << static_cast<quint16>(1) << QString() << static_cast<qint64>(3) << static_cast<quint16>(2);
        }
        QVERIFY(!fixture.Reload());
        QVERIFY(fixture.HasDebugLog(QStringLiteral("OvProject::Serialize error!")));

        // A manager part that claims more ids than the file holds.
        {
            OrveArchive ar(fixture.projectFile(), OrveArchive::eStore);
            // The project's own fields are well formed this time, so loading gets as far as the
            // manager part.
            ar << static_cast<quint16>(1) << QString() << static_cast<qint64>(3) << static_cast<quint16>(1)
               << QDateTime::currentDateTime();
            Ov3DLimit().Serialize(ar);
            // The count announces one id, but 40 is written as an int and not as the 64-bit number
            // an id takes, so the id can not be read in full.
            ar << true << static_cast<quint16>(1) << QString() << static_cast<qint64>(0) << static_cast<quint16>(1)
               << static_cast<quint64>(1) << 40;
        }
        QVERIFY(!fixture.Reload());
    }

    void modifiedFlag()
    {
        OvTestProject fixture;
        auto* route = ovTestApp()->GetDataRoute();
        route->SetModifiedFlag(false);
        {
            // Creating a data object sets the flag and so does destroying it. The flag is cleared
            // in between so that the two are seen apart.
            OvFolderObject folder;
            QVERIFY(route->IsModified());
            route->SetModifiedFlag(false);
        }
        QVERIFY(route->IsModified());
        route->SetModifiedFlag(false);

        // Reading an object back from its file, or failing to, changes nothing.
        OvFolderObject* folder = newFolder(QStringLiteral("f"));
        const qint64 id = folder->GetID();
        fixture.project()->AddDataObj(folder);
        QVERIFY(fixture.Save());
        QVERIFY(fixture.Reload());
        // Cleared after Reload so that the checks below measure the lookup alone.
        route->SetModifiedFlag(false);
        QVERIFY(fixture.project()->FindDataObj(id));
        // Reading creates an object, which by itself would set the flag as shown above, so the
        // loading code has to leave the flag as it found it.
        QVERIFY(!route->IsModified());
        OvWriteFileBytes(GetDataObjectFileName(id), QByteArray("\x0e\x00OvFolderObject\x01\x00", 18));
        QVERIFY(fixture.Reload());
        route->SetModifiedFlag(false);
        QVERIFY(!fixture.project()->FindDataObj(id));
        QVERIFY(!route->IsModified());
        // The data route leaves the flag to the layers above for every notice.
        for (int code = 0; code <= 14; ++code) {
            // The removal notice is left out because it expects the address of an id, and null is
            // passed here.
            if (code != eRemoveDataObject)
                route->UpdateAllView(nullptr, static_cast<EUpdateMessage>(code), nullptr);
        }
        QVERIFY(!route->IsModified());
    }

    void temporaryFilesList()
    {
        OvTestProject fixture;
        OvProject* project = fixture.project();
        project->RegisterToTempAddedFile(QStringLiteral("/a/one"));
        project->RegisterToTempAddedFile(QStringLiteral("/a/one"));
        project->RegisterToTempAddedFile(QStringLiteral("/a/two"));
        // The list is on disk as soon as a name is registered. The line break goes before each
        // name, so the file begins with one and does not end with one, and the repeated name
        // appears once.
        QCOMPARE(OvReadFileBytes(project->GetTempProjectPath() + QStringLiteral("temporaryfileslist.txt")),
                 QByteArray("\r\n/a/one\r\n/a/two"));
    }

    void lookupsFromWorkerThreads()
    {
        OvTestProject fixture;
        OvProject* project = fixture.project();
        QVector<qint64> ids;
        for (int i = 0; i < 50; ++i) {
            OvFolderObject* f = newFolder(QString::number(i));
            ids.append(f->GetID());
            project->AddDataObj(f);
        }
        QVERIFY(fixture.Save());
        // After the reload no object has been read yet, so the threads compete to load the same 50
        // files and not merely to find objects in memory.
        QVERIFY(fixture.Reload());
        project = fixture.project();
        std::atomic<int> found{0};
        QVector<QThread*> threads;
        for (int t = 0; t < 4; ++t) {
            // The lambda refers to local variables of this test, so the threads have to be waited
            // for before the test returns.
            threads.append(QThread::create([&] {
                for (qint64 id : ids)
                    found += project->FindDataObj(id) ? 1 : 0;
            }));
            threads.last()->start();
        }
        for (QThread* t : threads) {
            t->wait();
            delete t;
        }
        // Four threads times 50 ids gives 200, so a single failed lookup in one thread shows up.
        QCOMPARE(found.load(), 200);
    }
};

OV_DATA_TEST_MAIN(TestProject)
#include "tst_project.moc"
