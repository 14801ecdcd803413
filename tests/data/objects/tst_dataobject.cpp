/*
 * Puts data objects and their infos through a store and a load with OrveArchive and compares what
 * comes back, then checks copying, parents and refused versions. The tests build an OvTestProject
 * first; its folder holds the archive files and its log is searched for error messages. roundTrip
 * carries an object to disk and into a fresh instance, and countCreateEntries shows whether
 * loading has doubled the creation entry in the history.
 */
#include "OrveArchive.h"
#include "Ov3DObject.h"
#include "Ov3DObjectInfo.h"
#include "OvDataObject.h"
#include "OvDataObjectInfo.h"
#include "OvDataTestFixture.h"
#include "OvFolderObject.h"
#include "OvFolderObjectInfo.h"
#include "OvProject.h"

#include <QFile>
#include <QtTest>

namespace {

// Gives null if storing, committing or loading fails, so callers must test the result before using
// it. T must be the object's own class and have a default constructor, since the second archive is
// read into a new T.
template <class T>
std::unique_ptr<T> roundTrip(const QString& path, T& object)
{
    {
        // The block ends this archive's life before the same path is opened for loading.
        OrveArchive ar(path, OrveArchive::eStore);
        if (!object.Serialize(ar) || !ar.Commit())
            return nullptr;
    }
    auto back = std::make_unique<T>();
    OrveArchive ar(path, OrveArchive::eLoad);
    // Bytes left over mean that loading read less than storing wrote, which comparing fields alone
    // could miss.
    if (!back->Serialize(ar) || ar.BytesLeft() != 0)
        return nullptr;
    return back;
}

// The info must not be null. Entries are matched by their exact operation text, so a reworded text
// would count as 0.
int countCreateEntries(OvDataObjectInfo* info)
{
    int n = 0;
    for (const OvOperationHistory& h : info->GetHistory())
        n += h.GetOpertaion() == QLatin1String("Create the object") ? 1 : 0;
    return n;
}

} // namespace

// Qt Test runs the private slots as tests on one instance. The class has no data members, so
// nothing passes from one test to the next through it.
class TestDataObject : public QObject
{
    Q_OBJECT

private slots:
    void setIdCreatesInfo()
    {
        OvTestProject project;
        OvDataObject object;
        // Asked before GetDataObjInfo is called, because that call can itself make an info.
        QVERIFY(!object.HasDataObjInfo());
        object.SetID(7);
        QVERIFY(object.HasDataObjInfo());
        QCOMPARE(object.GetDataObjInfo()->objectID, qint64(7));
        QCOMPARE(object.GetDataObjInfo()->GetHistory().size(), 1);
        QCOMPARE(countCreateEntries(object.GetDataObjInfo()), 1);
    }

    void objectWithoutInfoRoundTrips()
    {
        OvTestProject project;
        OvDataObject object;
        object.SetName(QStringLiteral("plain"));
        auto back = roundTrip(project.folder() + QStringLiteral("/a.bin"), object);
        QVERIFY(back);
        // The order matters: nothing was loaded, yet the GetDataObjInfo call below makes an info
        // on demand, complete with its one creation entry.
        QVERIFY(!back->HasDataObjInfo());
        QCOMPARE(back->GetName(), QStringLiteral("plain"));
        QCOMPARE(countCreateEntries(back->GetDataObjInfo()), 1);
    }

    void infoRoundTripKeepsHistoryAndHistogram()
    {
        OvTestProject project;
        Ov3DObject object;
        object.SetID(OvObject::CreateUniqueID());
        object.SetParentID(99);
        Ov3DObjectInfo* info = object.Get3DDataObjInfo();
        info->comment = QStringLiteral("comment");
        info->description = QStringLiteral("description");
        info->limit = Ov3DLimit(1, 2, 3, 4, 5, 6);
        info->dataMin = -3;
        info->dataMax = 8;
        info->axisNameY = QStringLiteral("North");
        // The count must match the array length. The array is not freed by the test; the histogram
        // keeps it.
        info->histogram.SetBuffer(3, new int[3]{5, 6, 7});
        object.SetInvalidValue(-9999.0);
        info->AddHistory(QStringLiteral("Edit"), QStringLiteral("by test"));

        auto back = roundTrip(project.folder() + QStringLiteral("/b.bin"), object);
        QVERIFY(back);
        Ov3DObjectInfo* backInfo = back->Get3DDataObjInfo();
        QVERIFY(backInfo);
        // The two entries are the creation at index 0 and "Edit" at index 1. If the fresh object
        // kept a creation entry of its own beside the loaded ones, the size would be 3 and the
        // creation count 2.
        QCOMPARE(backInfo->GetHistory().size(), 2);
        QCOMPARE(countCreateEntries(backInfo), 1);
        QCOMPARE(backInfo->GetHistory().at(1).GetDescription(), QStringLiteral("by test"));
        QCOMPARE(back->GetParentObjID(), qint64(99));
        QCOMPARE(backInfo->comment, QStringLiteral("comment"));
        QCOMPARE(backInfo->limit.CheckRelation(info->limit), Ov3DLimit::eSame);
        QCOMPARE(backInfo->histogram.GetSize(), quint16(3));
        QCOMPARE(backInfo->histogram.GetValue(2), 7);
        QCOMPARE(back->GetInvalidValue(), -9999.0);
        QCOMPARE(backInfo->axisNameY, QStringLiteral("North"));
        QVERIFY(backInfo->IsValid());
    }

    // Three infos have no usable histogram: a size of 5 without a buffer, a buffer with size 0,
    // and none set. Their stored bytes must be equal, so the infos are left alone in everything
    // but the histogram.
    void unavailableHistogramIsNotWritten()
    {
        OvTestProject project;
        OvDataObjectInfo sized;
        sized.histogram.SetBuffer(5, nullptr);
        OvDataObjectInfo empty;
        empty.histogram.SetBuffer(0, new int[1]{1});
        OvDataObjectInfo none;
        const QString path = project.folder() + QStringLiteral("/h.bin");
        QByteArray bytes[3];
        OvDataObjectInfo* infos[3] = {&sized, &empty, &none};
        // Each pass writes to the same path, so the bytes are kept in memory before the next pass
        // replaces them. The inner block closes the archive before the file is read.
        for (int i = 0; i < 3; ++i) {
            {
                OrveArchive ar(path, OrveArchive::eStore);
                QVERIFY(infos[i]->Serialize(ar));
            }
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            bytes[i] = f.readAll();
        }
        QCOMPARE(bytes[0], bytes[2]);
        QCOMPARE(bytes[1], bytes[2]);
    }

    // Name, comment and histogram come over from b, while the ID 1001 stays in both the object and
    // its info. The history also stays: its size is 1, so "Only b" was not taken along.
    void copyTakesContentsNotIdentity()
    {
        OvTestProject project;
        Ov3DObject a, b;
        a.SetID(1001);
        b.SetID(1002);
        b.SetName(QStringLiteral("source"));
        b.Get3DDataObjInfo()->comment = QStringLiteral("c");
        b.Get3DDataObjInfo()->limit = Ov3DLimit(0, 0, 0, 1, 1, 1);
        b.Get3DDataObjInfo()->histogram.SetBuffer(1, new int[1]{4});
        b.GetDataObjInfo()->AddHistory(QStringLiteral("Only b"), QString());
        QVERIFY(a.Copy(&b));
        QCOMPARE(a.GetName(), QStringLiteral("source"));
        QCOMPARE(a.GetID(), qint64(1001));
        QCOMPARE(a.GetDataObjInfo()->objectID, qint64(1001));
        QCOMPARE(a.GetDataObjInfo()->comment, QStringLiteral("c"));
        QCOMPARE(a.GetDataObjInfo()->histogram.GetValue(0), 4);
        QCOMPARE(a.GetDataObjInfo()->GetHistory().size(), 1);
        QVERIFY(!a.Copy(nullptr));

        // An info of another kind is refused.
        OvDataObjectInfo plain;
        QVERIFY(!a.Get3DDataObjInfo()->Copy(&plain));
        OvFolderObjectInfo folderInfo;
        // Even the plain base info is refused, although a folder info is accepted from another
        // folder info.
        QVERIFY(!folderInfo.Copy(&plain));
        OvFolderObjectInfo other;
        QVERIFY(folderInfo.Copy(&other));
    }

    void defaultsAndParents()
    {
        OvTestProject project;
        Ov3DObject object;
        // QCOMPARE allows doubles a small relative difference, so this is not a test of exact
        // bits.
        QCOMPARE(object.GetInvalidValue(), 1.70141e38);
        // A new info has no valid range. Setting both ends to 3 makes it valid, so a range holding
        // a single value is accepted.
        QVERIFY(!object.Get3DDataObjInfo()->IsValid());
        object.Get3DDataObjInfo()->dataMin = 3;
        object.Get3DDataObjInfo()->dataMax = 3;
        QVERIFY(object.Get3DDataObjInfo()->IsValid());
        // Null is a legal parent: the parent ID becomes 0 and the lookup gives null.
        object.SetParentObj(nullptr);
        QCOMPARE(object.GetParentObjID(), qint64(0));
        QVERIFY(!object.GetParentDataObj());

        // Created on the heap and not deleted here, since the project keeps it once it is added.
        // It has its ID before it is added and set as parent.
        auto* folder = new OvFolderObject;
        folder->SetID(OvObject::CreateUniqueID());
        QVERIFY(project.project()->AddDataObj(folder));
        object.SetParentObj(folder);
        QCOMPARE(object.GetParentDataObj(), folder);
    }

    void wrongVersionsReport_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("message");
        // The message names the object's real class first and then the class whose Serialize
        // refused the version. This row therefore loads an Ov3DObject although the fault is in the
        // OvDataObject part.
        QTest::newRow("OvDataObject") << 0 << QStringLiteral("Ov3DObject -->> OvDataObject::Serialize error!");
        QTest::newRow("Ov3DObject") << 1 << QStringLiteral("Ov3DObject -->> Ov3DObject::Serialize error!");
        QTest::newRow("OvFolderObject") << 2 << QStringLiteral("OvFolderObject -->> OvFolderObject::Serialize error!");
    }

    void wrongVersionsReport()
    {
        QFETCH(int, which);
        QFETCH(QString, message);
        OvTestProject project;
        const QString path = project.folder() + QStringLiteral("/v.bin");
        {
            OrveArchive ar(path, OrveArchive::eStore);
            // The stream is written by hand in the order in which loading reads it, so it must be
            // changed along with the stored layout. This common start is acceptable; the wrong
            // version 2 comes later.
            ar << static_cast<quint16>(1) << QString() << static_cast<qint64>(5);
            if (which == 0) {
                ar << static_cast<quint16>(2);
            } else {
                // Here the OvDataObject part is accepted with version 1. The false flag is
                // followed by no info, so the next number read is the derived class's version, 2.
                ar << static_cast<quint16>(1) << false << static_cast<quint16>(2);
            }
        }
        std::unique_ptr<OvDataObject> object;
        if (which == 2)
            object = std::make_unique<OvFolderObject>();
        else
            object = std::make_unique<Ov3DObject>();
        OrveArchive ar(path, OrveArchive::eLoad);
        QVERIFY(!object->Serialize(ar));
        QVERIFY2(project.HasDebugLog(message), qPrintable(message));
    }

    void folderRoundTrip()
    {
        OvTestProject project;
        OvFolderObject folder;
        folder.SetID(OvObject::CreateUniqueID());
        folder.SetName(QStringLiteral("New Folder"));
        folder.SetParentID(12);
        auto back = roundTrip(project.folder() + QStringLiteral("/f.bin"), folder);
        QVERIFY(back);
        // Loading restores the stored ID, unlike Copy, which leaves the target's ID alone.
        QCOMPARE(back->GetID(), folder.GetID());
        QCOMPARE(back->GetName(), QStringLiteral("New Folder"));
        QCOMPARE(back->GetParentObjID(), qint64(12));
        // A folder's info is of the plain class after loading, not an OvFolderObjectInfo.
        QCOMPARE(back->GetDataObjInfo()->GetRuntimeClass(), OvDataObjectInfo::GetThisClass());
        QStringList files;
        back->GetDataObjDataFiles(files);
        QVERIFY(files.isEmpty());
    }
};

// The .moc file is included below because the Q_OBJECT class is defined in a source file; without
// it the class's meta-object code would be missing when linking.
OV_DATA_TEST_MAIN(TestDataObject)
#include "tst_dataobject.moc"
