/*
 * Follows the curves of a contour through their life on disk: a temporary file while unsaved, a
 * file named after the object id once the project is saved, and deletion after the contour is
 * removed. Curve sets are flattened into lists of numbers, so that what a contour reads back can
 * be compared with what was put in. Other tests force a failed write, a failed move and a wrong
 * version number, and check that the curves survive or the load is refused. Writing curves needs
 * an open project, so tests create the OvTestProject before the contour.
 */
#include "Ov3DPolyline.h"
#include "OrveArchive.h"
#include "OvContour.h"
#include "OvContourCurveData.h"
#include "OvContourInfo.h"
#include "OvContourLevel.h"
#include "OvDataMsgRoute.h"
#include "OvDataTestFixture.h"
#include "OvProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>
#include <unistd.h>

namespace {

// A curve set of one level per value, each with one two-point curve at that value.
void makeCurves(OvContourCurveData& curves, std::initializer_list<double> values)
{
    // The value 3 gives a level 3 with one curve from (3, 0, 3) to (3, 1, 3). The curve set takes
    // over the level and the level its polyline, so nothing is deleted here.
    for (double v : values) {
        auto* level = new OvContourLevel;
        level->value = v;
        auto* polyline = new Ov3DPolyline;
        polyline->push_back(Ov3DPoint(v, 0, v));
        polyline->push_back(Ov3DPoint(v, 1, v));
        level->polylines.push_back(polyline);
        curves.AddLevel(level);
    }
}

// The level values and every coordinate, in file order.
QVector<double> flatten(const OvContourCurveData& curves)
{
    // A level from makeCurves adds seven numbers: level 1 becomes 1, 1, 0, 1, 1, 1, 1, the value
    // followed by two points. Curve boundaries are not recorded.
    QVector<double> out;
    for (const OvContourLevel* level : curves.GetLevels()) {
        out << level->value;
        for (const Ov3DPolyline* polyline : level->polylines)
            for (const Ov3DPoint& p : *polyline)
                out << p.x << p.y << p.z;
    }
    return out;
}

// Reads into a fresh set, so nothing is left over from an earlier call. The result of the read is
// reported only when the caller passes a flag.
QVector<double> curvesOf(const OvContour& contour, bool* ok = nullptr)
{
    OvContourCurveData curves;
    const bool read = contour.GetContourCurves(curves);
    if (ok)
        *ok = read;
    return flatten(curves);
}

// Builds its list with the same two helpers, so a comparison with curvesOf depends only on what
// the contour stored and read.
QVector<double> expected(std::initializer_list<double> values)
{
    OvContourCurveData curves;
    makeCurves(curves, values);
    return flatten(curves);
}

// The caller owns the result until a project takes it. Null comes back when the curves can't be
// written, as happens without a project. The range 0 to 100 makes the info valid, which Copy
// requires.
OvContour* newContour(std::initializer_list<double> values)
{
    auto* contour = new OvContour;
    contour->SetID(OvObject::CreateUniqueID());
    contour->SetName(QStringLiteral("contour"));
    auto* info = contour->Get3DDataObjInfo();
    info->dataMin = 0;
    info->dataMax = 100;
    OvContourCurveData curves;
    makeCurves(curves, values);
    if (!contour->SetContourCurves(curves)) {
        delete contour;
        return nullptr;
    }
    return contour;
}

// The name depends only on the id, so a test can still work it out after the contour itself is
// gone.
QString permanentName(qint64 id)
{
    return GetDataObjectFileBaseName(id) + QStringLiteral(".curdat");
}

} // namespace

// Locals are destroyed in reverse order, so a contour declared after the project still finds the
// project folder when it cleans up its temporary file.
class TestContour : public QObject
{
    Q_OBJECT

private:
    // Looks at the project folder itself, not at its subfolders.
    static QStringList tempFiles(const OvTestProject& project)
    {
        return QDir(project.folder()).entryList({QStringLiteral("*.tmp")}, QDir::Files);
    }

private slots:
    void noCurvesYet()
    {
        OvTestProject project;
        OvContour contour;
        contour.SetID(OvObject::CreateUniqueID());
        // Starts as true, so the false checked below must come from the read.
        bool ok = true;
        QVERIFY(curvesOf(contour, &ok).isEmpty());
        QVERIFY(!ok);
        QVERIFY(project.HasLog(QStringLiteral("Fail to find data file to read!")));
        QVERIFY(dynamic_cast<OvContourInfo*>(contour.GetDataObjInfo()));
    }

    // The contour has an id but no folder to write to, and after the failed write it reports no
    // data files either.
    void withoutProjectTheWriteFails()
    {
        OvContour contour;
        contour.SetID(OvObject::CreateUniqueID());
        OvContourCurveData curves;
        makeCurves(curves, {1});
        QVERIFY(!contour.SetContourCurves(curves));
        QStringList files;
        contour.GetDataObjDataFiles(files);
        QVERIFY(files.isEmpty());
    }

    void unsavedCurvesLiveInATemporaryFile()
    {
        OvTestProject project;
        std::unique_ptr<OvContour> contour(newContour({1, 2}));
        QVERIFY(contour);
        QCOMPARE(curvesOf(*contour), expected({1, 2}));
        QCOMPARE(tempFiles(project).size(), 1);
        QVERIFY(!QFileInfo::exists(permanentName(contour->GetID())));

        // New curves replace the old ones; the older file goes once the new one is written.
        OvContourCurveData curves;
        makeCurves(curves, {3});
        QVERIFY(contour->SetContourCurves(curves));
        QCOMPARE(curvesOf(*contour), expected({3}));
        QCOMPARE(tempFiles(project).size(), 1);

        // The list gives the permanent name even though that file does not exist before the first
        // save.
        QStringList files;
        contour->GetDataObjDataFiles(files);
        QCOMPARE(files, QStringList{permanentName(contour->GetID())});

        // Destroying an unsaved contour takes its curves with it.
        contour.reset();
        QVERIFY(tempFiles(project).isEmpty());
    }

    void saveMovesTheCurvesAndNewCurvesWin()
    {
        OvTestProject project;
        OvContour* contour = newContour({1, 2});
        // The pointer is dead after a reload, so the id is kept to find the contour and its file
        // again.
        const qint64 id = contour->GetID();
        QVERIFY(project.project()->AddDataObj(contour));
        QVERIFY(project.Save());
        QVERIFY(QFileInfo::exists(permanentName(id)));
        QVERIFY(tempFiles(project).isEmpty());
        QCOMPARE(curvesOf(*contour), expected({1, 2}));

        // A second save leaves the saved file alone.
        const QByteArray saved = [&] {
            // The handle lives inside the lambda and is closed before the next save touches the
            // file.
            QFile f(permanentName(id));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        QVERIFY(project.Save());
        QFile again(permanentName(id));
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), saved);
        // Closed before later steps save new curves under the same name.
        again.close();

        // Curves set after the save are read back now and saved next time.
        OvContourCurveData curves;
        makeCurves(curves, {7, 8, 9});
        QVERIFY(contour->SetContourCurves(curves));
        // Two files exist at this point, the saved one with 1 and 2 and a temporary one with 7, 8
        // and 9. The temporary one wins.
        QCOMPARE(curvesOf(*contour), expected({7, 8, 9}));
        QVERIFY(project.Save());
        QVERIFY(tempFiles(project).isEmpty());
        QVERIFY(project.Reload());

        auto* loaded = dynamic_cast<OvContour*>(project.project()->FindDataObj(id));
        QVERIFY(loaded);
        QCOMPARE(loaded->GetName(), QStringLiteral("contour"));
        QCOMPARE(loaded->Get3DDataObjInfo()->dataMax, 100.0);
        QCOMPARE(curvesOf(*loaded), expected({7, 8, 9}));

        // The reload destroyed the old objects; the saved file stays.
        QVERIFY(QFileInfo::exists(permanentName(id)));
    }

    void failedMoveKeepsTheCurves()
    {
        OvTestProject project;
        OvContour* contour = newContour({4});
        const qint64 id = contour->GetID();
        QVERIFY(project.project()->AddDataObj(contour));
        // A folder in the way of the saved file.
        QVERIFY(QDir().mkpath(permanentName(id) + QStringLiteral("/blocker")));
        // The folder is not empty, so neither a rename nor a plain remove can clear the name, and
        // the move has to fail.
        QVERIFY(!project.Save());
        QVERIFY(!project.logs.isEmpty());
        // The temporary file is still there, which lets the contour keep reading its curves and
        // the next save try the move again.
        QCOMPARE(tempFiles(project).size(), 1);
        QCOMPARE(curvesOf(*contour), expected({4}));

        QVERIFY(QDir(permanentName(id)).removeRecursively());
        QVERIFY(project.Save());
        QVERIFY(project.Reload());
        auto* loaded = dynamic_cast<OvContour*>(project.project()->FindDataObj(id));
        QVERIFY(loaded);
        QCOMPARE(curvesOf(*loaded), expected({4}));
    }

    void removedContourLosesItsFile()
    {
        OvTestProject project;
        OvContour* contour = newContour({5});
        const qint64 id = contour->GetID();
        QVERIFY(project.project()->AddDataObj(contour));
        QVERIFY(project.Save());
        QVERIFY(QFileInfo::exists(permanentName(id)));
        QVERIFY(project.project()->RemoveDataObj(id));
        // Removing the contour puts its file on the project's list, and the next save carries out
        // the deletion.
        QVERIFY(project.project()->GetToBeDeletedFiles().contains(permanentName(id)));
        QVERIFY(project.Save());
        QVERIFY(!QFileInfo::exists(permanentName(id)));
    }

    void copy()
    {
        OvTestProject project;
        OvContour* saved = newContour({1});
        const qint64 savedId = saved->GetID();
        QVERIFY(project.project()->AddDataObj(saved));
        QVERIFY(project.Save());
        // After the reload the curves can come only from the saved file, and the old pointer must
        // not be used again.
        QVERIFY(project.Reload());
        auto* loaded = dynamic_cast<OvContour*>(project.project()->FindDataObj(savedId));
        QVERIFY(loaded);

        // From a loaded contour: its saved file.
        OvContour fromSaved;
        fromSaved.SetID(OvObject::CreateUniqueID());
        QVERIFY(fromSaved.Copy(loaded));
        QCOMPARE(fromSaved.GetName(), QStringLiteral("contour"));
        QCOMPARE(curvesOf(fromSaved), expected({1}));

        // From an unsaved contour: its temporary file; the copy has a file of its own.
        std::unique_ptr<OvContour> unsaved(newContour({2, 3}));
        auto copy = std::make_unique<OvContour>();
        copy->SetID(OvObject::CreateUniqueID());
        QVERIFY(copy->Copy(unsaved.get()));
        // Destroying the source deletes its temporary file, so the copy can read its curves
        // afterwards only from a file of its own.
        unsaved.reset();
        QCOMPARE(curvesOf(*copy), expected({2, 3}));
        copy.reset();

        // Refusals.
        OvContour target;
        target.SetID(OvObject::CreateUniqueID());
        QVERIFY(!target.Copy(nullptr));
        OvContour empty;
        empty.SetID(OvObject::CreateUniqueID());
        // A valid range of 0 to 1 leaves the missing curve file as the reason for the refusal,
        // which the log message confirms.
        empty.Get3DDataObjInfo()->dataMin = 0;
        empty.Get3DDataObjInfo()->dataMax = 1;
        QVERIFY(!target.Copy(&empty));
        QVERIFY(project.HasLog(QStringLiteral("Data file [%1] doesn't exist.").arg(permanentName(empty.GetID()))));
        std::unique_ptr<OvContour> invalid(newContour({1}));
        // This contour does have curves, but its minimum of 2 lies above its maximum of 1, and
        // that alone makes Copy refuse it.
        invalid->Get3DDataObjInfo()->dataMin = 2;
        invalid->Get3DDataObjInfo()->dataMax = 1;
        QVERIFY(!target.Copy(invalid.get()));
    }

    // The offset counts back from the end of the file to the first byte of a two-byte version. The
    // three versions lie next to each other at the end, so they start 2, 4 and 6 bytes before it.
    void damagedObjectFile_data()
    {
        QTest::addColumn<int>("fromEnd");
        QTest::addColumn<QString>("message");
        QTest::newRow("contour version") << 2 << "OvContour -->> OvContour::Serialize error!";
        QTest::newRow("object version") << 4 << "OvContour -->> Ov3DObject::Serialize error!";
        QTest::newRow("info version") << 6 << "OvContourInfo -->> OvContourInfo::Serialize error!";
    }

    void damagedObjectFile()
    {
        QFETCH(int, fromEnd);
        QFETCH(QString, message);
        OvTestProject project;
        const QString name = QDir(project.folder()).filePath(QStringLiteral("contour.bin"));
        OvContour contour;
        contour.SetID(42);
        {
            OrveArchive ar(name, OrveArchive::eStore);
            QVERIFY(contour.Serialize(ar));
            QVERIFY(ar.Commit());
        }
        QFile f(name);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // Makes sure that a version 1, low byte first, really sits at this offset, so a changed
        // layout fails here and not with a puzzling message later. The length is given because the
        // text contains a zero byte.
        QCOMPARE(bytes.mid(bytes.size() - fromEnd, 2), QByteArray("\1\0", 2));
        // Changing the low byte alone turns version 1 into version 2, and the file keeps its
        // length.
        bytes[bytes.size() - fromEnd] = 2;
        f.seek(0);
        f.write(bytes);
        f.close();
        OrveArchive ar(name, OrveArchive::eLoad);
        OvContour loaded;
        QVERIFY(!loaded.Serialize(ar));
        QVERIFY2(project.HasDebugLog(message), qPrintable(message));
    }

    void failedWriteKeepsTheCurves()
    {
        if (geteuid() == 0)
            QSKIP("root can write into a read-only folder");
        OvTestProject project;
        std::unique_ptr<OvContour> contour(newContour({1}));
        // Without write permission no new file can be created in the folder, while the existing
        // one stays readable.
        QFile::setPermissions(project.folder(), QFile::ReadOwner | QFile::ExeOwner);
        OvContourCurveData curves;
        makeCurves(curves, {2});
        // The result is kept and checked only after the permissions are back. A failing QVERIFY
        // leaves the function at once and would leave behind a folder that can't be cleaned up.
        const bool written = contour->SetContourCurves(curves);
        QFile::setPermissions(project.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!written);
        QCOMPARE(curvesOf(*contour), expected({1}));
    }
};

OV_DATA_TEST_MAIN(TestContour)
#include "tst_contour.moc"
