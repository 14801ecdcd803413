#include "Ov2DGridRegularObj.h"
#include "Ov3DPolyline.h"
#include "Ov3DVolumeBase.h"
#include "OvContour.h"
#include "OvContourCurveData.h"
#include "OvContourLevel.h"
#include "OvDataTestFixture.h"
#include "OvFileWrites.h"
#include "OvIrreSurface.h"
#include "OvIrreSurfaceData.h"
#include "OvIrreSurfaceLine.h"
#include "OvMagneticProspectVolume.h"
#include "OvMagneticVolumeData.h"
#include "OvProject.h"
#include "OvScatteredAttrPoints.h"
#include "OvScatteredPoints.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QtTest>

#include "../../runtime/OvFailingSync.h"
#include "../../runtime/OvFileSizeLimit.h"

#include <algorithm>
#include <cerrno>

#include <functional>
#include <utility>
#include <vector>
#include <memory>

namespace {

// One kind of data object that keeps its values in files of the project: how to make one
// and how to write its values anew. Each round writes other values, at map coordinates; size
// sets how many nodes, points or stations a row (2 make a small object).
struct ValueKind
{
    std::function<std::unique_ptr<OvDataObject>()> make;
    std::function<bool(OvDataObject&, int round, int size)> write;
};

template <class T>
ValueKind kindOf(std::function<bool(T&, int, int)> write)
{
    return {[] {
                auto object = std::make_unique<T>();
                object->SetID(OvObject::CreateUniqueID());
                object->SetName(QStringLiteral("survey"));
                return std::unique_ptr<OvDataObject>(std::move(object));
            },
            [write](OvDataObject& object, int round, int size) { return write(static_cast<T&>(object), round, size); }};
}

bool writeGrid(Ov2DGridRegularObj& grid, int round, int size)
{
    std::vector<double> cells;
    for (int i = 0; i < 2 * (size + 1); ++i)
        cells.push_back(i == 2 ? OvTestGrids::kBlank : 1250.5 + i + round);
    return grid.SetGridDataArray(OvTestGrids::makeMatrix(quint32(size + 1), 2, cells));
}

std::vector<Ov3DPoint> pointsOf(int round, int size)
{
    std::vector<Ov3DPoint> points;
    for (int i = 0; i < size; ++i)
        points.emplace_back(500000.25 + 10.0 * i + round, 4100000.75 + 20.0 * i, -1250.5 - i);
    return points;
}

bool writePoints(OvScatteredPoints& points, int round, int size)
{
    return points.SetScatteredPoints(pointsOf(round, size));
}

bool writeAttrPoints(OvScatteredAttrPoints& points, int round, int size)
{
    std::vector<OvNDPoint> attributed;
    for (const Ov3DPoint& p : pointsOf(round, size))
        attributed.emplace_back(p.x, p.y, p.z, std::vector<double>{48000.125 + round, 2.5e-6 * p.z});
    return points.SetScatteredPoints(attributed);
}

bool writeIrreSurface(OvIrreSurface& surface, int round, int size)
{
    OvIrreSurfaceData data;
    data.hasX = data.hasY = true;
    for (qint64 lineId : {100, 101}) {
        auto line = std::make_unique<OvIrreSurfaceLine>();
        line->lineID = lineId;
        line->hasX = line->hasY = true;
        for (qint64 station = 1; station <= size; ++station) {
            line->stationIDs.push_back(station);
            line->x.push_back(500000.0 + 10.0 * double(station));
            line->y.push_back(4100000.0 + 100.0 * double(lineId - 100));
            line->values.push_back(48000.0 + double(round + station + lineId));
        }
        data.lines.push_back(line.release());
    }
    return surface.SetIrreSurfaceData(data);
}

bool writeContour(OvContour& contour, int round, int size)
{
    OvContourCurveData curves;
    auto level = std::make_unique<OvContourLevel>();
    level->value = 1250.0 + round;
    auto polyline = std::make_unique<Ov3DPolyline>();
    for (const Ov3DPoint& p : pointsOf(round, size))
        polyline->push_back(Ov3DPoint(p.x, p.y, level->value));
    level->polylines.push_back(polyline.release());
    curves.AddLevel(level.release());
    return contour.SetContourCurves(curves);
}

// A curve of five times as many points: past what Qt buffers at the sizes that fill the disk, so
// its block goes to the system in one write.
bool writeLongContour(OvContour& contour, int round, int size)
{
    return writeContour(contour, round, 5 * size);
}

bool writeVolume(Ov3DVolumeBase& volume, int round, int size)
{
    OvTDataMatrix3D<signed char> voxels(127);
    if (!voxels.Create(quint32(2 * size), 2, 2))
        return false;
    for (quint32 k = 0; k < 2; ++k)
        voxels.At(1, 1, k) = static_cast<signed char>(-100 + round + int(k));
    return volume.SetVolumeDataArray(voxels);
}

bool writeMagneticVolume(OvMagneticProspectVolume& volume, int round, int size)
{
    auto lines = std::make_unique<OvMagneticLineList>();
    for (qint64 number : {100, 101}) {
        auto line = std::make_unique<OvMagneticLineNo>();
        line->lineNumber = number;
        for (int station = 1; station <= size; ++station) {
            line->stationNumbers.push_back(station);
            line->x.push_back(500000.0 + 10.0 * station);
            line->y.push_back(4100000.0 + 100.0 * double(number - 100));
            line->values.push_back({48000.5f + float(round), 48100.25f});
        }
        lines->push_back(std::move(line));
    }
    OvMagneticVolumeData handle;
    handle.SetLines(std::move(lines));
    return volume.SaveVolumeData(&handle);
}

QSet<QString> filesIn(const QString& folder)
{
    QSet<QString> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files))
        files.insert(dir.absoluteFilePath(name));
    return files;
}

QStringList sorted(QStringList files)
{
    files.sort();
    return files;
}

} // namespace

Q_DECLARE_METATYPE(ValueKind)

// Every kind of object that keeps values in files, a row each.
static std::vector<std::pair<const char*, ValueKind>> valueKinds()
{
    return {{"regular grid", kindOf<Ov2DGridRegularObj>(writeGrid)},
            {"scattered points", kindOf<OvScatteredPoints>(writePoints)},
            {"scattered attribute points", kindOf<OvScatteredAttrPoints>(writeAttrPoints)},
            {"irregular surface", kindOf<OvIrreSurface>(writeIrreSurface)},
            {"contour", kindOf<OvContour>(writeContour)},
            {"contour of a long curve", kindOf<OvContour>(writeLongContour)},
            {"voxel volume", kindOf<Ov3DVolumeBase>(writeVolume)},
            {"magnetic volume", kindOf<OvMagneticProspectVolume>(writeMagneticVolume)}};
}

static void addValueKinds()
{
    QTest::addColumn<ValueKind>("kind");
    for (const auto& [name, kind] : valueKinds())
        QTest::newRow(name) << kind;
}

// An object of kind with values written, then new values that write (which has the disk
// refuse them) tries: it fails with the system's reason error in the log, no file is left of
// the new values, and the object keeps the values it had, byte for byte.
static void refusedValuesKeepTheOld(const ValueKind& kind, int error,
                                    const std::function<bool(OvDataObject&)>& write)
{
    OvTestProject fixture;
    std::unique_ptr<OvDataObject> object = kind.make();
    QVERIFY(kind.write(*object, 0, 2));
    QStringList named;
    object->GetDataObjValueFiles(named);
    QCOMPARE(named.size(), 1);
    const QByteArray before = OvReadFileBytes(named[0]);
    QVERIFY(!before.isEmpty() && before.size() < 1024);
    const QSet<QString> files = filesIn(fixture.folder());
    fixture.ClearLogs();
    QVERIFY(!write(*object));
    QStringList after;
    object->GetDataObjValueFiles(after);
    QCOMPARE(after, named);
    QCOMPARE(OvReadFileBytes(named[0]), before);
    QCOMPARE(filesIn(fixture.folder()), files);
    const QString reason = QStringLiteral("]: %1.").arg(qt_error_string(error));
    QVERIFY(std::any_of(fixture.logs.begin(), fixture.logs.end(), [&](const OvTestProject::Entry& entry) {
        return entry.text.startsWith(QStringLiteral("Fail to write file [%1/").arg(fixture.folder())) &&
               entry.text.endsWith(reason);
    }));
}

class TestValueFiles : public QObject
{
    Q_OBJECT

private slots:
    // A project never saved tells its objects' values from another project's files named
    // with its id by the files its objects name: an object that wrote values must name
    // them, and once saved, none.
    void namedUntilSaved_data() { addValueKinds(); }

    void namedUntilSaved()
    {
        QFETCH(ValueKind, kind);
        OvTestProject fixture;
        const QString prefix = OvProject::FilePrefix(fixture.project()->GetID());
        std::unique_ptr<OvDataObject> owned = kind.make();
        OvDataObject* object = owned.get();
        // First the values of an object of the project never saved, then new values after its save.
        for (int round = 0; round < 2; ++round) {
            const QSet<QString> before = filesIn(fixture.folder());
            QVERIFY(kind.write(*object, round, 2));
            const QStringList written = (filesIn(fixture.folder()) - before).values();
            if (owned)
                QVERIFY(fixture.project()->AddDataObj(owned.release()));
            QVERIFY(!written.isEmpty());
            for (const QString& file : written)
                QVERIFY2(QFileInfo(file).fileName().startsWith(prefix), qPrintable(file));

            QStringList named;
            object->GetDataObjValueFiles(named);
            for (QString& file : named)
                file = QFileInfo(file).absoluteFilePath();
            QCOMPARE(sorted(named), sorted(written));

            QVERIFY(fixture.Save());
            named.clear();
            object->GetDataObjValueFiles(named);
            QCOMPARE(named, QStringList());
            for (const QString& file : written)
                QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
        }
    }

    void cutShortValuesFail_data() { addValueKinds(); }

    // New values the disk cannot hold whole fail with the system's reason, as a full disk would,
    // though they fit in what Qt buffers.
    void cutShortValuesFail()
    {
        QFETCH(ValueKind, kind);
        refusedValuesKeepTheOld(kind, EFBIG, [&kind](OvDataObject& object) {
            const FileSizeLimit limit(1024);
            return kind.write(object, 1, 200);
        });
    }

    void failedSyncKeepsTheValues_data()
    {
        QTest::addColumn<ValueKind>("kind");
        QTest::addColumn<int>("step");
        // Who fails: 0 the fault hook, 1 the system's own call, 2 the system's own call while the
        // hook, saying nothing, changes errno as it runs.
        QTest::addColumn<int>("source");
        for (const auto& [name, kind] : valueKinds()) {
            QTest::addRow("%s, the sync fails", name) << kind << int(OvFileWrites::eSync) << 0;
            QTest::addRow("%s, the system's sync fails", name) << kind << int(OvFileWrites::eSync) << 1;
        }
        QTest::newRow("regular grid, the close fails") << valueKinds()[0].second << int(OvFileWrites::eClose) << 0;
        QTest::newRow("regular grid, the system's close fails") << valueKinds()[0].second << int(OvFileWrites::eClose) << 1;
        QTest::newRow("regular grid, the system's sync fails, the hook changes errno")
            << valueKinds()[0].second << int(OvFileWrites::eSync) << 2;
    }

    // New values that every write took but the disk then refused to hold (a network share or a
    // quota tells a failed write back only at the sync or the close) fail with the system's reason.
    void failedSyncKeepsTheValues()
    {
        QFETCH(ValueKind, kind);
        QFETCH(int, step);
        QFETCH(int, source);
        refusedValuesKeepTheOld(kind, EIO, [&kind, step, source](OvDataObject& object) {
            if (source == 0) {
                OvFileWrites::SetFaultHook([step](OvFileWrites::EStep at, const QString&) { return at == step ? EIO : 0; });
                const bool written = kind.write(object, 1, 200);
                OvFileWrites::SetFaultHook(nullptr);
                return written;
            }
            if (source == 2) {
                OvFileWrites::SetFaultHook([](OvFileWrites::EStep, const QString&) {
                    errno = EINTR;
                    return 0;
                });
            }
            QStringList named;
            object.GetDataObjValueFiles(named);
            const QString folder = QFileInfo(named.value(0)).absolutePath();
            const int openBefore = FailingSync::OpenUnder(folder);
            const FailingSync::ECall call = step == OvFileWrites::eSync ? FailingSync::eSync : FailingSync::eClose;
            const FailingSync failing(call, folder, EIO);
            const bool written = kind.write(object, 1, 200);
            OvFileWrites::SetFaultHook(nullptr);
            [&] {
                QVERIFY(failing.Failed(call) > 0);
                // A failing close comes after a sync that went through, and the file is closed all the same.
                if (call == FailingSync::eClose) {
                    QCOMPARE(failing.Failed(FailingSync::eSync), 0);
                    QVERIFY(failing.Made(FailingSync::eSync) > 0);
                }
                QCOMPARE(FailingSync::OpenUnder(folder), openBefore);
            }();
            return written;
        });
    }

    void cutShortCopyFails_data()
    {
        QTest::addColumn<bool>("syncFails");
        QTest::newRow("the disk is full") << false;
        QTest::newRow("the sync fails") << true;
    }

    // A copy whose values the disk cannot hold whole fails with the system's reason, and no file
    // is left of it. Every kind copies its values through the one side-file copy; points show it.
    void cutShortCopyFails()
    {
        QFETCH(bool, syncFails);
        OvTestProject fixture;
        OvScatteredPoints source;
        source.SetID(OvObject::CreateUniqueID());
        // 48 KB of values: past Qt's 16 KiB write buffer, so the copy's blocks go to the system as
        // they are, and the one the limit cuts short must still tell the system's reason.
        QVERIFY(writePoints(source, 0, 2000));
        const QSet<QString> files = filesIn(fixture.folder());
        OvScatteredPoints copy;
        copy.SetID(OvObject::CreateUniqueID());
        fixture.ClearLogs();
        bool copied = true;
        {
            const FileSizeLimit limit(syncFails ? RLIM_INFINITY : 20000);
            OvFileWrites::SetFaultHook([syncFails](OvFileWrites::EStep step, const QString&) {
                return syncFails && step == OvFileWrites::eSync ? EIO : 0;
            });
            copied = copy.Copy(&source);
            OvFileWrites::SetFaultHook(nullptr);
        }
        QVERIFY(!copied);
        QCOMPARE(filesIn(fixture.folder()), files);
        QCOMPARE(fixture.logs.size(), 1);
        QVERIFY2(fixture.logs[0].text.startsWith(QStringLiteral("Fail to copy file from [")) &&
                     fixture.logs[0].text.endsWith(QStringLiteral("]: %1.").arg(qt_error_string(syncFails ? EIO : EFBIG))),
                 qPrintable(fixture.logs[0].text));
    }
};

OV_DATA_TEST_MAIN(TestValueFiles)
#include "tst_valuefiles.moc"
