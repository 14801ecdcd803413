/*
 * Checks ownership, copying and stored bytes of faults, polyline objects and polyline sets, along
 * with their info objects. The store and load helpers move a single object through an archive
 * file, so a test can compare its bytes, patch them and load the result; other tests save and
 * reload a whole project and find the object again by id. Two differences run through the cases:
 * loading adds to a fault's polylines but replaces a polyline object's points, and copying a fault
 * needs a value range while copying a polyline object does not.
 */
#include "Ov3DFault.h"
#include "Ov3DFaultInfo.h"
#include "OrveArchive.h"
#include "OvDataTestFixture.h"
#include "OvPolylineObj.h"
#include "OvPolylineObjInfo.h"
#include "OvPolylineSetObj.h"
#include "OvPolylineSetObjInfo.h"
#include "OvProject.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

using namespace OvTestBytes;

namespace {

// Returned on the heap because a fault keeps pointers and owns what is added to it. A polyline
// that is never added stays with the caller. An empty list gives a polyline without points, which
// is still a valid entry.
Ov3DPolyline* newPolyline(std::initializer_list<Ov3DPoint> points)
{
    auto* polyline = new Ov3DPolyline;
    polyline->assign(points.begin(), points.end());
    return polyline;
}

// The range lives in the info object, not in the data object. That info must derive from
// Ov3DObjectInfo, as the result of the cast is used directly.
void setValidRange(OvDataObject* object, double min, double max)
{
    auto* info = dynamic_cast<Ov3DObjectInfo*>(object->GetDataObjInfo());
    info->dataMin = min;
    info->dataMax = max;
}

} // namespace

class TestPolylineObjects : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // An empty result means failure: the bytes are read back only once both Serialize and Commit
    // have succeeded. Each call reuses the same file name, so a result has to be taken before the
    // next object is stored.
    QByteArray store(OvObject& object)
    {
        const QString name = path(QStringLiteral("object.bin"));
        OrveArchive ar(name, OrveArchive::eStore);
        if (!object.Serialize(ar) || !ar.Commit())
            return QByteArray();
        QFile f(name);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    bool load(OvObject& object, const QByteArray& bytes)
    {
        const QString name = path(QStringLiteral("load.bin"));
        QFile f(name);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        // QFile buffers what is written, so the file is closed before the archive opens it by
        // name; otherwise the archive could see only part of the bytes.
        f.close();
        OrveArchive ar(name, OrveArchive::eLoad);
        // Both answers count: the object may refuse what it reads, and the archive may have run
        // out of data.
        return object.Serialize(ar) && ar.IsOk();
    }

private slots:
    void registeredClasses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("base");
        QTest::newRow("fault") << "Ov3DFault" << "Ov3DObject";
        QTest::newRow("fault info") << "Ov3DFaultInfo" << "Ov3DObjectInfo";
        QTest::newRow("polyline") << "OvPolylineObj" << "Ov3DObject";
        QTest::newRow("polyline info") << "OvPolylineObjInfo" << "Ov3DObjectInfo";
        QTest::newRow("polyline set") << "OvPolylineSetObj" << "Ov3DObject";
        QTest::newRow("polyline set info") << "OvPolylineSetObjInfo" << "Ov3DObjectInfo";
    }

    void registeredClasses()
    {
        QFETCH(QString, name);
        QFETCH(QString, base);
        const QByteArray className = name.toLatin1();
        // The object is created from its class name alone, as text. It belongs to the caller,
        // hence the unique_ptr. The base class is then read from the runtime class, so a class
        // registered under the wrong parent fails here.
        std::unique_ptr<OvObject> object(OvRuntimeClass::InstanceObject(className.constData()));
        QVERIFY(object);
        QCOMPARE(QString::fromLatin1(object->GetRuntimeClass()->m_lpszClassName), name);
        QCOMPARE(QString::fromLatin1(object->GetRuntimeClass()->m_pBaseClass->m_lpszClassName), base);
    }

    void faultOwnsItsPolylines()
    {
        Ov3DFault fault;
        // A null polyline is ignored instead of being stored as an entry.
        fault.AddPolyline(nullptr);
        QVERIFY(fault.GetFault()->empty());
        Ov3DPolyline* a = newPolyline({{0, 0, 0}});
        Ov3DPolyline* b = newPolyline({{1, 1, 1}});
        fault.AddPolyline(a);
        fault.AddPolyline(b);
        QVERIFY(dynamic_cast<Ov3DFaultInfo*>(fault.Get3DFaultObjInfo()));

        std::unique_ptr<Ov3DPolyline> stranger(newPolyline({{5, 5, 5}}));
        // RemovePolyline takes the pointer by reference and sets it to null once the polyline is
        // removed. A separate variable is passed so that the unique_ptr stays the owner and the
        // test can see that a refused pointer is left unchanged.
        Ov3DPolyline* strangerPtr = stranger.get();
        QVERIFY(!fault.RemovePolyline(strangerPtr));
        QCOMPARE(strangerPtr, stranger.get());
        Ov3DPolyline* none = nullptr;
        QVERIFY(!fault.RemovePolyline(none));

        // Removing destroys the polyline, so the caller's pointer becomes null and cannot dangle.
        // The other polyline moves to the front.
        QVERIFY(fault.RemovePolyline(a));
        QVERIFY(a == nullptr);
        QCOMPARE(fault.GetFault()->size(), size_t(1));
        QCOMPARE(fault.GetFault()->front(), b);
        fault.RemoveAllPolylines();
        QVERIFY(fault.GetFault()->empty());
    }

    void faultCopy()
    {
        Ov3DFault source;
        source.SetName(QStringLiteral("F1"));
        source.AddPolyline(newPolyline({{1, 2, 3}, {4, 5, 6}}));
        source.AddPolyline(newPolyline({{7, 8, 9}}));

        Ov3DFault target;
        // The target starts with one polyline. It must survive the refused copy, and a successful
        // copy must replace it, giving two polylines and not three.
        target.AddPolyline(newPolyline({{0, 0, 0}}));
        QVERIFY(!target.Copy(&source)); // the source's value range is empty
        QCOMPARE(target.GetFault()->size(), size_t(1));
        OvPolylineObj other;
        // The other object gets a range too, so that it can be refused only for its type.
        setValidRange(&other, 0, 1);
        QVERIFY(!target.Copy(&other));
        QVERIFY(!target.Copy(nullptr));

        setValidRange(&source, -1, 1);
        QVERIFY(target.Copy(&source));
        QCOMPARE(target.GetName(), QStringLiteral("F1"));
        QCOMPARE(target.GetFault()->size(), size_t(2));
        // Different pointers show that each polyline was duplicated. With shared ones, both faults
        // would own and destroy the same polyline.
        QVERIFY(target.GetFault()->at(0) != source.GetFault()->at(0));
        QCOMPARE(target.GetFault()->at(0)->at(1).z, 6.0);
        QCOMPARE(target.GetFault()->at(1)->at(0).x, 7.0);
    }

    void faultStoredFormAndAppendingLoad()
    {
        Ov3DFault fault;
        fault.SetID(OvObject::CreateUniqueID());
        fault.AddPolyline(newPolyline({{1, 2, 3}}));
        fault.AddPolyline(newPolyline({}));
        const QByteArray bytes = store(fault);
        // Version, polyline count, then for each polyline its own version, point count and 24
        // bytes per point: 10 + 34 + 10 = 54 bytes. Only the end is compared, as the data of the
        // base classes comes before it.
        const QByteArray tail = le16(1) + le64(2) + le16(1) + le64(1) + pointBytes(1, 2, 3) + le16(1) + le64(0);
        QVERIFY(bytes.endsWith(tail));

        Ov3DFault loaded;
        // This point is there before loading and stays at index 0. The two loaded polylines follow
        // it, which makes three, so a caller that wants only the stored ones has to load into an
        // empty fault.
        loaded.AddPolyline(newPolyline({{9, 9, 9}}));
        QVERIFY(load(loaded, bytes));
        QCOMPARE(loaded.GetID(), fault.GetID());
        QCOMPARE(loaded.GetFault()->size(), size_t(3));
        QCOMPARE(loaded.GetFault()->at(0)->at(0).x, 9.0);
        QCOMPARE(loaded.GetFault()->at(1)->at(0).z, 3.0);
        QVERIFY(loaded.GetFault()->at(2)->empty());
    }

    void damagedFault_data()
    {
        QTest::addColumn<int>("offset"); // from the start of the fault's own part
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<int>("truncate");
        QTest::addColumn<QString>("debugMessage");
        // Fault part: version (0), count (2), polyline version (10), point count (12), point (20).
        QTest::newRow("fault version 2") << 0 << le16(2) << 0 << "Ov3DFault::Serialize error!";
        // Negative offsets reach back into the bytes just before the fault's part, where the
        // versions of the info and of the base object lie, two bytes each.
        QTest::newRow("fault info version 2") << -4 << le16(2) << 0 << "Ov3DFaultInfo -->> Ov3DFaultInfo::Serialize error!";
        QTest::newRow("object version 2") << -2 << le16(2) << 0 << "Ov3DFault -->> Ov3DObject::Serialize error!";
        QTest::newRow("polyline count beyond file") << 2 << le64(2) << 0 << "";
        // A count this large must be refused before any list is sized by it, since the whole fault
        // part has only 44 bytes.
        QTest::newRow("huge polyline count") << 2 << le64(quint64(1) << 58) << 0 << "";
        QTest::newRow("polyline version 2") << 10 << le16(2) << 0 << "Serialize Ov3DPolyline::operator>> error!";
        // Three points would need 72 bytes, but only 24 follow.
        QTest::newRow("point count beyond file") << 12 << le64(3) << 0 << "";
        // The empty patch changes nothing; taking off 8 bytes removes the last coordinate.
        QTest::newRow("truncated point") << 0 << QByteArray() << 8 << "";
    }

    // A fault read from a damaged form fails and takes no polyline from it.
    void damagedFault()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, patch);
        QFETCH(int, truncate);
        QFETCH(QString, debugMessage);
        OvTestProject project;
        Ov3DFault fault;
        fault.SetID(77);
        fault.AddPolyline(newPolyline({{1, 2, 3}}));
        QByteArray bytes = store(fault);
        // With one polyline of one point the fault's part is 2 + 8 + 2 + 8 + 24 = 44 bytes. It is
        // found from the end, so the length of the data before it does not matter. The position
        // must be taken before bytes are cut off.
        const int faultPart = bytes.size() - 44;
        bytes.replace(faultPart + offset, patch.size(), patch);
        bytes.chop(truncate);

        Ov3DFault loaded;
        QVERIFY(!load(loaded, bytes));
        QVERIFY(loaded.GetFault()->empty());
        if (!debugMessage.isEmpty())
            QVERIFY2(project.HasDebugLog(debugMessage), qPrintable(debugMessage));
    }

    void faultSaveReload()
    {
        OvTestProject project;
        // Handed to the project by AddDataObj and not deleted here. After the reload it is looked
        // up by id, because the project then holds newly read objects. No value range is set:
        // copying a fault asks for one, saving does not.
        auto* fault = new Ov3DFault;
        const qint64 id = OvObject::CreateUniqueID();
        fault->SetID(id);
        fault->SetName(QStringLiteral("Fault A"));
        fault->AddPolyline(newPolyline({{1, 2, 3}, {4, 5, 6}}));
        fault->AddPolyline(newPolyline({{-1, -2, -3}}));
        QVERIFY(project.project()->AddDataObj(fault));
        QVERIFY(project.Save());
        QVERIFY(project.Reload());
        auto* back = dynamic_cast<Ov3DFault*>(project.project()->FindDataObj(id));
        QVERIFY(back);
        QCOMPARE(back->GetName(), QStringLiteral("Fault A"));
        QCOMPARE(back->GetFault()->size(), size_t(2));
        QCOMPARE(back->GetFault()->at(0)->size(), size_t(2));
        QCOMPARE(back->GetFault()->at(0)->at(1).y, 5.0);
        QCOMPARE(back->GetFault()->at(1)->at(0).z, -3.0);
        QVERIFY(dynamic_cast<Ov3DFaultInfo*>(back->GetDataObjInfo()));
    }

    void polylineObjectPoints()
    {
        OvPolylineObj object;
        object.AddPoint(Ov3DPoint(1, 2, 3));
        object.AddPoint(Ov3DPoint(4, 5, 6));
        object.AddPoint(Ov3DPoint(7, 8, 9));
        QCOMPARE(object.GetPointsCount(), 3u);
        // Cut down to 32 bits, this index would be 0 and would remove the first point. The next
        // call tries 3, one past the last point.
        QVERIFY(!object.RemovePoint(quint64(1) << 32));
        QVERIFY(!object.RemovePoint(3));
        // Taking out the middle point moves the third one to index 1, where x is 7.
        QVERIFY(object.RemovePoint(1));
        QCOMPARE(object.GetPolyline()->at(1).x, 7.0);

        Ov3DPolyline out;
        // Three points go in and two come out, so To3DPolyline replaces the contents of its
        // argument and does not append.
        out.push_back(Ov3DPoint(0, 0, 0));
        out.push_back(Ov3DPoint(0, 0, 0));
        out.push_back(Ov3DPoint(0, 0, 0));
        object.To3DPolyline(out);
        QCOMPARE(out.size(), size_t(2));
        QCOMPARE(out[0].z, 3.0);

        OvPolylineObj copy;
        QVERIFY(!copy.Copy(nullptr));
        OvPolylineSetObj set;
        QVERIFY(!copy.Copy(&set));
        // No value range has been set, so unlike a fault a polyline object can be copied without
        // one. The differing pointers checked below show that the points are duplicated.
        QVERIFY(copy.Copy(&object));
        QCOMPARE(copy.GetPointsCount(), 2u);
        QVERIFY(copy.GetPolyline() != object.GetPolyline());

        OvPolylineObj assigned;
        // Assignment takes over the points but not the identity: the id 5 given here must still be
        // there afterwards.
        assigned.SetID(5);
        assigned = object;
        QCOMPARE(assigned.GetPointsCount(), 2u);
        QCOMPARE(assigned.GetID(), qint64(5));
    }

    void polylineObjectStoredForm_data()
    {
        QTest::addColumn<int>("points");
        QTest::newRow("no points") << 0;
        QTest::newRow("two points") << 2;
    }

    void polylineObjectStoredForm()
    {
        QFETCH(int, points);
        OvPolylineObj object;
        object.SetID(9);
        QByteArray tail = le16(1) + le64(quint64(points));
        for (int i = 0; i < points; ++i) {
            object.AddPoint(Ov3DPoint(i, i + 0.5, -i));
            // Each point adds 24 bytes to the 10 bytes of version and count. Point 1, for example,
            // is 1, 1.5, -1, and its y is checked after loading.
            tail += pointBytes(i, i + 0.5, -i);
        }
        const QByteArray bytes = store(object);
        QVERIFY(bytes.endsWith(tail));

        OvPolylineObj loaded;
        // This point must disappear on loading, since the stored points replace it. Without stored
        // points the object ends up empty.
        loaded.AddPoint(Ov3DPoint(9, 9, 9));
        QVERIFY(load(loaded, bytes));
        QCOMPARE(int(loaded.GetPointsCount()), points);
        if (points)
            QCOMPARE(loaded.GetPolyline()->at(1).y, 1.5);

        // A count that the file cannot hold.
        QByteArray damaged = bytes;
        // The count sits two bytes into the tail, behind the version. It is raised by one with no
        // point added, so 2 becomes 3 with data for 2. The refused load must leave the object's
        // own point in place.
        damaged.replace(bytes.size() - tail.size() + 2, 8, le64(quint64(points) + 1));
        OvPolylineObj rejected;
        rejected.AddPoint(Ov3DPoint(9, 9, 9));
        QVERIFY(!load(rejected, damaged));
        QCOMPARE(rejected.GetPointsCount(), 1u);
        // The largest 64-bit count: multiplied by 24 bytes per point it overflows, so a product
        // compared with the file size would not be reliable.
        damaged.replace(bytes.size() - tail.size() + 2, 8, le64(~quint64(0)));
        QVERIFY(!load(rejected, damaged));
        // Starts again from the intact bytes, so that the version is the only thing wrong and its
        // debug message can be expected.
        damaged = bytes;
        damaged.replace(bytes.size() - tail.size(), 2, le16(2));
        OvTestProject project;
        QVERIFY(!load(rejected, damaged));
        QVERIFY(project.HasDebugLog(QStringLiteral("OvPolylineObj -->> OvPolylineObj::Serialize error!")));
    }

    void polylineObjectSaveReload()
    {
        OvTestProject project;
        auto* object = new OvPolylineObj;
        const qint64 id = OvObject::CreateUniqueID();
        object->SetID(id);
        object->AddPoint(Ov3DPoint(1, 2, 3));
        object->AddPoint(Ov3DPoint(4, 5, 6));
        // The range belongs to the info object, and finding 6 there after the reload shows that
        // the info is saved together with its data object.
        setValidRange(object, 3, 6);
        auto* set = new OvPolylineSetObj;
        const qint64 setId = OvObject::CreateUniqueID();
        set->SetID(setId);
        set->SetName(QStringLiteral("set"));
        QVERIFY(project.project()->AddDataObj(object));
        QVERIFY(project.project()->AddDataObj(set));
        QVERIFY(project.Save());
        QVERIFY(project.Reload());

        auto* back = dynamic_cast<OvPolylineObj*>(project.project()->FindDataObj(id));
        QVERIFY(back);
        QCOMPARE(back->GetPointsCount(), 2u);
        QCOMPARE(back->GetPolyline()->at(1).z, 6.0);
        auto* info = dynamic_cast<OvPolylineObjInfo*>(back->GetDataObjInfo());
        QVERIFY(info);
        QCOMPARE(info->dataMax, 6.0);
        auto* setBack = dynamic_cast<OvPolylineSetObj*>(project.project()->FindDataObj(setId));
        QVERIFY(setBack);
        QCOMPARE(setBack->GetName(), QStringLiteral("set"));
        QVERIFY(dynamic_cast<OvPolylineSetObjInfo*>(setBack->GetDataObjInfo()));
    }

    void polylineHistogram()
    {
        OvTestProject project;
        auto* object = new OvPolylineObj;
        object->SetID(OvObject::CreateUniqueID());
        // Against a range of 0 to 10, the values 11 and -1 fall outside and are not counted, which
        // leaves four of the six.
        for (double z : {0.0, 10.0, 5.0, 11.0, -1.0, 10.0})
            object->AddPoint(Ov3DPoint(0, 0, z));
        QVERIFY(project.project()->AddDataObj(object));
        auto* info = dynamic_cast<OvPolylineObjInfo*>(object->GetDataObjInfo());

        // An empty value range computes nothing.
        QVERIFY(!info->GetHistgram().IsAvailable());
        // A range of zero width counts as empty too. These failed attempts are not remembered: the
        // histogram is still computed once a real range is set below.
        info->dataMin = info->dataMax = 4;
        QVERIFY(!info->GetHistgram().IsAvailable());

        info->dataMin = 0;
        info->dataMax = 10;
        const OvHistgram& histogram = *object->GetHistgram();
        QVERIFY(histogram.IsAvailable());
        // The list holds pairs of bin and count. 0 goes to bin 0, the middle value 5 to bin 128,
        // and the upper limit 10, which occurs twice, to the last bin 255 and not past it.
        OvCompareHistogram(histogram, {0, 1, 128, 1, 255, 2});
        // A failed comparison inside the helper returns only from the helper, so the test has to
        // stop itself.
        if (QTest::currentTestFailed())
            return;

        // Filled once: later points do not change it.
        object->AddPoint(Ov3DPoint(0, 0, 0));
        QCOMPARE(info->GetHistgram().GetValue(0), 1);

        // Without an owner in the project nothing is computed.
        OvPolylineObjInfo orphan;
        orphan.objectID = 12345;
        orphan.dataMin = 0;
        orphan.dataMax = 1;
        QVERIFY(!orphan.GetHistgram().IsAvailable());

        // The set's histogram is whatever was stored.
        OvPolylineSetObjInfo setInfo;
        setInfo.dataMin = 0;
        setInfo.dataMax = 1;
        QVERIFY(!setInfo.GetHistgram().IsAvailable());
    }
};

OV_DATA_TEST_MAIN(TestPolylineObjects)
#include "tst_polylineobjects.moc"
