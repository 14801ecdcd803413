#include "Ov2DGridRegularObj.h"
#include "Ov3DPolyline.h"
#include "Ov3DVolumeBase.h"
#include "OvContour.h"
#include "OvContourCurveData.h"
#include "OvContourLevel.h"
#include "OvDataTestFixture.h"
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

#include <functional>
#include <memory>

namespace {

// One kind of data object that keeps its values in files of the project: how to make one
// and how to write its values anew. Each round writes other values, at map coordinates.
struct ValueKind
{
    std::function<std::unique_ptr<OvDataObject>()> make;
    std::function<bool(OvDataObject&, int round)> write;
};

template <class T>
ValueKind kindOf(std::function<bool(T&, int)> write)
{
    return {[] {
                auto object = std::make_unique<T>();
                object->SetID(OvObject::CreateUniqueID());
                object->SetName(QStringLiteral("survey"));
                return std::unique_ptr<OvDataObject>(std::move(object));
            },
            [write](OvDataObject& object, int round) { return write(static_cast<T&>(object), round); }};
}

bool writeGrid(Ov2DGridRegularObj& grid, int round)
{
    return grid.SetGridDataArray(OvTestGrids::makeMatrix(3, 2, {1250.5, 1251.5 + round, OvTestGrids::kBlank, 1253.0,
                                                                 1254.0, 1255.0}));
}

bool writePoints(OvScatteredPoints& points, int round)
{
    return points.SetScatteredPoints({Ov3DPoint(500000.25 + round, 4100000.75, -1250.5),
                                      Ov3DPoint(500010.25, 4100020.75 + round, -1251.5)});
}

bool writeAttrPoints(OvScatteredAttrPoints& points, int round)
{
    return points.SetScatteredPoints({OvNDPoint(500000.25 + round, 4100000.75, -1250.5, {48000.125, 2.5e-6}),
                                      OvNDPoint(500010.25, 4100020.75, -1251.5, {48003.5 + round, 1e12})});
}

bool writeIrreSurface(OvIrreSurface& surface, int round)
{
    OvIrreSurfaceData data;
    data.hasX = data.hasY = true;
    for (qint64 lineId : {100, 101}) {
        auto line = std::make_unique<OvIrreSurfaceLine>();
        line->lineID = lineId;
        line->hasX = line->hasY = true;
        for (qint64 station : {1, 2}) {
            line->stationIDs.push_back(station);
            line->x.push_back(500000.0 + 10.0 * double(station));
            line->y.push_back(4100000.0 + 100.0 * double(lineId - 100));
            line->values.push_back(48000.0 + double(round + station + lineId));
        }
        data.lines.push_back(line.release());
    }
    return surface.SetIrreSurfaceData(data);
}

bool writeContour(OvContour& contour, int round)
{
    OvContourCurveData curves;
    auto level = std::make_unique<OvContourLevel>();
    level->value = 1250.0 + round;
    auto polyline = std::make_unique<Ov3DPolyline>();
    polyline->push_back(Ov3DPoint(500000.25, 4100000.75, level->value));
    polyline->push_back(Ov3DPoint(500100.25, 4100200.75, level->value));
    level->polylines.push_back(polyline.release());
    curves.AddLevel(level.release());
    return contour.SetContourCurves(curves);
}

bool writeVolume(Ov3DVolumeBase& volume, int round)
{
    OvTDataMatrix3D<signed char> voxels(127);
    if (!voxels.Create(2, 2, 2))
        return false;
    for (quint32 k = 0; k < 2; ++k)
        voxels.At(1, 1, k) = static_cast<signed char>(-100 + round + int(k));
    return volume.SetVolumeDataArray(voxels);
}

bool writeMagneticVolume(OvMagneticProspectVolume& volume, int round)
{
    auto lines = std::make_unique<OvMagneticLineList>();
    for (qint64 number : {100, 101}) {
        auto line = std::make_unique<OvMagneticLineNo>();
        line->lineNumber = number;
        for (int station = 1; station <= 2; ++station) {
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

class TestValueFiles : public QObject
{
    Q_OBJECT

private slots:
    // A project never saved tells its objects' values from another project's files named
    // with its id by the files its objects name: an object that wrote values must name
    // them, and once saved, none.
    void namedUntilSaved_data()
    {
        QTest::addColumn<ValueKind>("kind");
        QTest::newRow("regular grid") << kindOf<Ov2DGridRegularObj>(writeGrid);
        QTest::newRow("scattered points") << kindOf<OvScatteredPoints>(writePoints);
        QTest::newRow("scattered attribute points") << kindOf<OvScatteredAttrPoints>(writeAttrPoints);
        QTest::newRow("irregular surface") << kindOf<OvIrreSurface>(writeIrreSurface);
        QTest::newRow("contour") << kindOf<OvContour>(writeContour);
        QTest::newRow("voxel volume") << kindOf<Ov3DVolumeBase>(writeVolume);
        QTest::newRow("magnetic volume") << kindOf<OvMagneticProspectVolume>(writeMagneticVolume);
    }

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
            QVERIFY(kind.write(*object, round));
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
};

OV_DATA_TEST_MAIN(TestValueFiles)
#include "tst_valuefiles.moc"
