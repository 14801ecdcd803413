/*
 * Follows a datum boundary through a project save and reload, and through loads that have to fail
 * because of a wrong version or a shortened file. Failures are seen in two ways: a false or null
 * result and the message in the project's log. Assignment, copying and creation by class name are
 * checked in memory, with attention to which parts are shared: the listed boundaries are plain
 * pointers, while the info belongs to one object.
 */
#include "OrveArchive.h"
#include "OvDataTestFixture.h"
#include "OvDatumBoundary.h"
#include "OvDatumBoundaryInfo.h"
#include "OvProject.h"

#include <QFile>
#include <QtTest>

class TestDatumBoundary : public QObject
{
    Q_OBJECT

private slots:
    void roundTripThroughProject()
    {
        OvTestProject project;
        auto* boundary = new OvDatumBoundary;
        boundary->SetID(OvObject::CreateUniqueID());
        boundary->SetName(QStringLiteral("base of tertiary"));
        boundary->SetParentID(42);
        auto* info = dynamic_cast<OvDatumBoundaryInfo*>(boundary->GetDataObjInfo());
        QVERIFY(info);
        info->dataMin = -1200.5;
        info->dataMax = -300.0;
        info->axisNameZ = QStringLiteral("Depth");
        info->description = QStringLiteral("datum");
        // A local object's address goes into the list, so the list must not delete its entries.
        // This object is never added to the project.
        Ov3DObject referenced;
        boundary->GetBoundaries().append(&referenced);
        // Kept because the object has to be found again after Reload, when the old pointer is no
        // longer to be used.
        const qint64 id = boundary->GetID();
        QVERIFY(project.project()->AddDataObj(boundary));
        QVERIFY(project.Save());

        QVERIFY(project.Reload());
        // The cast gives null both when the ID is not found and when the object has another class.
        auto* back = dynamic_cast<OvDatumBoundary*>(project.project()->FindDataObj(id));
        QVERIFY(back);
        QCOMPARE(back->GetName(), QStringLiteral("base of tertiary"));
        QCOMPARE(back->GetParentObjID(), qint64(42));
        auto* backInfo = dynamic_cast<OvDatumBoundaryInfo*>(back->GetDataObjInfo());
        QVERIFY(backInfo);
        QCOMPARE(backInfo->dataMin, -1200.5);
        QCOMPARE(backInfo->dataMax, -300.0);
        QCOMPARE(backInfo->axisNameZ, QStringLiteral("Depth"));
        QCOMPARE(backInfo->description, QStringLiteral("datum"));
        // The references are not persisted.
        QVERIFY(back->GetBoundaries().isEmpty());
        QStringList files;
        back->GetDataObjDataFiles(files);
        QVERIFY(files.isEmpty());
        // Neither the save nor the reload may have logged anything.
        QVERIFY(project.logs.isEmpty());
    }

    void wrongVersionFails_data()
    {
        QTest::addColumn<bool>("info");
        QTest::addColumn<QString>("message");
        QTest::newRow("object") << false << QStringLiteral("OvDatumBoundary -->> OvDatumBoundary::Serialize error!");
        QTest::newRow("info") << true
                              << QStringLiteral("OvDatumBoundaryInfo -->> OvDatumBoundaryInfo::Serialize error!");
    }

    void wrongVersionFails()
    {
        QFETCH(bool, info);
        QFETCH(QString, message);
        OvTestProject project;
        const QString path = project.folder() + QStringLiteral("/v.bin");
        {
            OrveArchive ar(path, OrveArchive::eStore);
            if (info) {
                // The real base class writes the start of the stream, so this part stays right
                // when the base layout changes. Only the version that follows it is forged.
                Ov3DObjectInfo base;
                QVERIFY(base.Serialize(ar));
            } else {
                Ov3DObject base;
                QVERIFY(base.Serialize(ar));
            }
            // Stands where the derived class reads its own version. The base part before it loads
            // normally, so the message must come from the derived Serialize.
            ar << quint16(2);
        }
        // Held as OvObject because the two rows create an object and an info, which are then
        // loaded by the same virtual call.
        std::unique_ptr<OvObject> object;
        if (info)
            object = std::make_unique<OvDatumBoundaryInfo>();
        else
            object = std::make_unique<OvDatumBoundary>();
        OrveArchive ar(path, OrveArchive::eLoad);
        QVERIFY(!object->Serialize(ar));
        QVERIFY2(project.HasDebugLog(message), qPrintable(message));
    }

    void damagedObjectFileFailsCleanly()
    {
        OvTestProject project;
        auto* boundary = new OvDatumBoundary;
        boundary->SetID(OvObject::CreateUniqueID());
        const qint64 id = boundary->GetID();
        QVERIFY(project.project()->AddDataObj(boundary));
        QVERIFY(project.Save());
        // Kept in a variable because the expected log message contains the same path.
        const QString objectFile = GetDataObjectFileName(id);
        QFile file(objectFile);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Dropping one byte leaves the file present and nearly whole, so this tests a load that
        // breaks off, not a missing file.
        QVERIFY(file.resize(file.size() - 1));
        file.close();

        // Reload still succeeds with the broken file. Only the object is absent, and the log tells
        // why.
        QVERIFY(project.Reload());
        QVERIFY(!project.project()->FindDataObj(id));
        QVERIFY(project.HasLog(
            QStringLiteral("Fail to serialize object [OvDatumBoundary] from file [%1].").arg(objectFile)));
    }

    void assignmentAndCopy()
    {
        OvTestProject project;
        Ov3DObject a;
        Ov3DObject b;
        OvDatumBoundary source;
        source.SetName(QStringLiteral("source"));
        // The list holds addresses, so a and b are declared before the boundaries and outlive
        // them.
        source.GetBoundaries() << &a << &b;
        source.Get3DDataObjInfo()->comment = QStringLiteral("from source");

        OvDatumBoundary assigned;
        assigned = source;
        QCOMPARE(assigned.GetName(), QStringLiteral("source"));
        QCOMPARE(assigned.GetBoundaries().size(), 2);
        // The same address as in the source: assignment copies the pointers, not the objects they
        // point to.
        QCOMPARE(assigned.GetBoundaries().at(1), &b);
        // Each object keeps its own info.
        QVERIFY(assigned.GetDataObjInfo() != source.GetDataObjInfo());

        OvDatumBoundary copied;
        // Copy takes over the contents of the source's info, such as the comment, into the info of
        // the target.
        QVERIFY(copied.Copy(&source));
        QCOMPARE(copied.Get3DDataObjInfo()->comment, QStringLiteral("from source"));

        OvDatumBoundaryInfo info;
        info.dataMax = 7;
        OvDatumBoundaryInfo other;
        other = info;
        QCOMPARE(other.dataMax, 7.0);
        // Assigning an info to itself must leave its values as they were.
        other = other;
        QCOMPARE(other.dataMax, 7.0);
    }

    void classesAreCreatedByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("base");
        // The names are plain text that the compiler does not tie to the classes, so a renamed
        // class needs its row changed by hand.
        QTest::newRow("boundary") << QStringLiteral("OvDatumBoundary") << QStringLiteral("Ov3DObject");
        QTest::newRow("boundary info") << QStringLiteral("OvDatumBoundaryInfo") << QStringLiteral("Ov3DObjectInfo");
    }

    void classesAreCreatedByName()
    {
        QFETCH(QString, name);
        QFETCH(QString, base);
        OvVerifyCreatedByName(name, base);
    }
};

OV_DATA_TEST_MAIN(TestDatumBoundary)
#include "tst_datumboundary.moc"
