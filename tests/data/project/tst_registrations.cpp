/*
 * Checks the runtime class registry of the data library against a fixed table of class names and
 * their bases. The table feeds three kinds of test: that a class can be found by name and created
 * with the right base, that the classes are registered in the listed order, and that an object of
 * each data class survives a save and reload through a project. Class names are what object files
 * store, so a renamed or unregistered class would make existing files unreadable.
 */
#include "OvDataObject.h"
#include "OvDataObjectInfo.h"
#include "OvDataTestFixture.h"
#include "OvProject.h"
#include "OvRuntimeClass.h"
#include "OvRuntimeClassModule.h"

#include <QtTest>

namespace {

// Both fields are names as the registry spells them, and base is the direct parent, not a more
// distant one.
struct Record
{
    const char* name;
    const char* base;
};

// The records of the data library in their registration order.
const Record kRecords[] = {
    {"Ov2DGridIrregularObjInfo", "Ov2DGridObjInfo"}, {"Ov2DGridIrregularObj", "Ov2DGridObj"},
    {"Ov2DGridObjInfo", "Ov3DObjectInfo"},           {"Ov2DGridObj", "Ov3DObject"},
    {"Ov2DGridRegularObjInfo", "Ov2DGridObjInfo"},   {"Ov2DGridRegularObj", "Ov2DGridObj"},
    {"Ov3DFaultInfo", "Ov3DObjectInfo"},             {"Ov3DFault", "Ov3DObject"},
    {"Ov3DObjectInfo", "OvDataObjectInfo"},          {"Ov3DObject", "OvDataObject"},
    {"Ov3DVolumeBaseInfo", "Ov3DObjectInfo"},        {"Ov3DVolumeBase", "Ov3DObject"},
    {"OvContourInfo", "Ov3DObjectInfo"},             {"OvContour", "Ov3DObject"},
    {"OvDataObjectInfo", "OvObject"},                {"OvDataObject", "OvObject"},
    {"OvDataObjectsManager", "OvObject"},            {"OvDatumBoundaryInfo", "Ov3DObjectInfo"},
    {"OvDatumBoundary", "Ov3DObject"},               {"OvDelaunayTriangleInfo", "Ov3DObjectInfo"},
    {"OvDelaunayTriangle", "Ov3DObject"},            {"OvFolderObjectInfo", "OvDataObjectInfo"},
    {"OvFolderObject", "OvDataObject"},              {"OvIrreSurfaceInfo", "Ov2DGridIrregularObjInfo"},
    {"OvIrreSurface", "Ov2DGridIrregularObj"},       {"OvObjectManager", "OvObject"},
    {"OvPolylineObjInfo", "Ov3DObjectInfo"},         {"OvPolylineObj", "Ov3DObject"},
    {"OvPolylineSetObjInfo", "Ov3DObjectInfo"},      {"OvPolylineSetObj", "Ov3DObject"},
    {"OvRegularSliceInfo", "Ov2DGridRegularObjInfo"}, {"OvScatteredAttrPointsInfo", "Ov3DObjectInfo"},
    {"OvScatteredAttrPoints", "Ov3DObject"},         {"OvScatteredPointsInfo", "Ov3DObjectInfo"},
    {"OvScatteredPoints", "Ov3DObject"},             {"OvSurfaceInfo", "Ov2DGridRegularObjInfo"},
    {"OvSurface", "Ov2DGridRegularObj"},             {"OvTextureSurfaceInfo", "OvSurfaceInfo"},
    {"OvTextureSurface", "OvSurface"},               {"OvTriangleMeshInfo", "Ov3DObjectInfo"},
    {"OvTriangleMesh", "Ov3DObject"},
};

// Searches by name from the front and returns -1 for a class that is not registered.
// registrationOrder relies on that value being lower than a valid index.
int registryIndex(const char* name)
{
    const auto& classes = OvRuntimeClassModule::Instance()->GetRuntimeClasses();
    for (size_t i = 0; i < classes.size(); ++i) {
        if (qstrcmp(classes[i]->m_lpszClassName, name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

class TestRegistrations : public QObject
{
    Q_OBJECT

private slots:
    void records_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("base");
        // Guards against a row being dropped from the table by mistake. If the count is off, the
        // function returns before adding rows.
        QCOMPARE(int(sizeof(kRecords) / sizeof(kRecords[0])), 41);
        for (const Record& r : kRecords)
            QTest::newRow(r.name) << QByteArray(r.name) << QByteArray(r.base);
        // Beyond the list: a slice keeps its own class so it reloads as a slice.
        QTest::newRow("OvRegularSlice") << QByteArray("OvRegularSlice") << QByteArray("Ov2DGridRegularObj");
    }

    void records()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, base);
        OvTestProject fixture;
        OvRuntimeClass* record = OvRuntimeClass::FromName(name.constData());
        QVERIFY(record);
        QVERIFY(record->m_pBaseClass);
        QCOMPARE(QByteArray(record->m_pBaseClass->m_lpszClassName), base);
        // InstanceObject hands over a new object, so the pointer is owned here.
        std::unique_ptr<OvObject> object(record->InstanceObject());
        QVERIFY(object);
        // A class that lacks its own runtime class record would report its parent's record and
        // fail here.
        QCOMPARE(object->GetRuntimeClass(), record);
        QVERIFY(object->IsKindOf(OvObject::GetThisClass()));
        // The name decides what is expected: Ov3DFaultInfo must derive from OvDataObjectInfo and
        // Ov3DFault must not. The row for OvDataObjectInfo itself means that a class has to count
        // as derived from itself.
        const bool isInfo = name.endsWith("Info");
        QCOMPARE(record->IsDerivedFrom(OvDataObjectInfo::GetThisClass()), isInfo);
    }

    void registrationOrder()
    {
        int previous = -1;
        for (const Record& r : kRecords) {
            // Only the relative order matters, so other classes may be registered in between.
            // Starting from -1, a missing class gives -1 > -1, which fails and prints its name.
            const int index = registryIndex(r.name);
            QVERIFY2(index > previous, r.name);
            previous = index;
        }
    }

    void roundTripThroughProject_data()
    {
        QTest::addColumn<QByteArray>("name");
        for (const Record& r : kRecords) {
            OvRuntimeClass* record = OvRuntimeClass::FromName(r.name);
            // Leaves out the info classes and the managers, which a project does not hold as data
            // objects. A name without a record is skipped as well, since the records test already
            // reports it.
            if (record && record->IsDerivedFrom(OvDataObject::GetThisClass()))
                QTest::newRow(r.name) << QByteArray(r.name);
        }
        QTest::newRow("OvRegularSlice") << QByteArray("OvRegularSlice");
    }

    void roundTripThroughProject()
    {
        QFETCH(QByteArray, name);
        OvTestProject fixture;
        // The factory returns the general object type, so the cast gives null for a class that is
        // not a data object.
        auto* object = dynamic_cast<OvDataObject*>(OvRuntimeClass::InstanceObject(name.constData()));
        QVERIFY(object);
        object->SetID(OvObject::CreateUniqueID());
        object->SetName(QStringLiteral("named ") + QString::fromLatin1(name));
        // No object with the id 321 is added. The parent is stored as a number, and it must come
        // back even though it leads nowhere.
        object->SetParentID(321);
        object->GetDataObjInfo()->comment = QStringLiteral("kept");
        const qint64 id = object->GetID();
        QVERIFY(fixture.project()->AddDataObj(object));
        QVERIFY(fixture.Save());
        QVERIFY(fixture.Reload());
        OvDataObject* back = fixture.project()->FindDataObj(id);
        // When the object does not come back, the last log entry is printed, as it is likely to
        // hold the reason.
        QVERIFY2(back, qPrintable(fixture.logs.isEmpty() ? QString() : fixture.logs.last().text));
        // Compares the exact class, so an object that returns as its base class fails even if its
        // data is right.
        QCOMPARE(QByteArray(back->GetRuntimeClass()->m_lpszClassName), name);
        QCOMPARE(back->GetName(), QStringLiteral("named ") + QString::fromLatin1(name));
        QCOMPARE(back->GetParentObjID(), qint64(321));
        QCOMPARE(back->GetDataObjInfo()->comment, QStringLiteral("kept"));
        // The info comes back as the kind the class creates.
        std::unique_ptr<OvDataObject> fresh(dynamic_cast<OvDataObject*>(OvRuntimeClass::InstanceObject(name.constData())));
        // Compared with a newly created object, so the expected info class does not have to be
        // listed for each row.
        QCOMPARE(back->GetDataObjInfo()->GetRuntimeClass(), fresh->GetDataObjInfo()->GetRuntimeClass());
    }
};

OV_DATA_TEST_MAIN(TestRegistrations)
#include "tst_registrations.moc"
