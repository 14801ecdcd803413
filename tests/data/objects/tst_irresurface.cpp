/*
 * Tests irregular surfaces, whose values live in a data file apart from the object. New values go
 * to a .tmp file in the project folder, and saving the project leaves them in a permanent file
 * named after the object's ID. makeData and newSurface build small grids, valuesOf reads them back
 * through the file, and tempFiles shows whether temporary files are left behind. The longer tests
 * set data, save, reload and then look the surface up by ID, because the old pointer does not
 * outlast a reload. Histograms, offset copies and damaged version numbers are covered as well.
 */
#include "OrveArchive.h"
#include "OvDataMsgRoute.h"
#include "OvDataTestFixture.h"
#include "OvIrreSurface.h"
#include "OvIrreSurfaceData.h"
#include "OvIrreSurfaceInfo.h"
#include "OvIrreSurfaceLine.h"
#include "OvProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>

namespace {

// One line per entry of values, with stations 1..n, x = station, y = line id.
void makeData(OvIrreSurfaceData& data, std::initializer_list<std::initializer_list<double>> values)
{
    // These titles differ from the info's defaults, "InLine" and "XLine", so a test can tell
    // whether a title came from the data or from the info.
    data.lineAxisTitle = QStringLiteral("Inline");
    data.stationAxisTitle = QStringLiteral("Crossline");
    data.hasX = data.hasY = true;
    // Raised before use, so IDs start at 1. With {{1, 2}, {3, 4}} the second line gets ID 2,
    // stations 1 and 2, x 1 and 2, y 2 and 2, and values 3 and 4.
    qint64 id = 0;
    for (const auto& row : values) {
        // The lines are handed to data; no test deletes them.
        auto* line = new OvIrreSurfaceLine;
        line->lineID = ++id;
        line->hasX = line->hasY = true;
        qint64 station = 0;
        for (double v : row) {
            // The station is raised here before x uses it, so the first point has x 1 and not 0.
            // Each pass adds one entry to all four lists, which keeps them equally long.
            line->stationIDs.push_back(++station);
            line->x.push_back(double(station));
            line->y.push_back(double(id));
            line->values.push_back(v);
        }
        data.lines.push_back(line);
    }
}

// Joins the values of all lines in line order. An empty result can mean no values or a failed
// read; ok tells the two apart.
QVector<double> valuesOf(const OvIrreSurface& surface, bool* ok = nullptr)
{
    OvIrreSurfaceData data;
    const bool read = surface.GetIrreSurfaceData(data);
    if (ok)
        *ok = read;
    QVector<double> out;
    for (const OvIrreSurfaceLine* line : data.lines)
        out += QVector<double>(line->values.begin(), line->values.end());
    return out;
}

// A surface with an id, a valid 2 x 2 grid info over [0, 10] and the given values.
OvIrreSurface* newSurface(std::initializer_list<std::initializer_list<double>> values)
{
    auto* surface = new OvIrreSurface;
    // The permanent file name is built from the ID, so the surface gets one before any data.
    surface->SetID(OvObject::CreateUniqueID());
    surface->SetName(QStringLiteral("surface"));
    OvIrreSurfaceInfo* info = surface->GetSurfaceObjInfo();
    // The range and the 2 x 2 grid are fixed and not worked out from the values. A surface made
    // from {{1}} still reports two columns, and values such as 11 or -1 may lie outside the range.
    info->dataMin = 0;
    info->dataMax = 10;
    info->colCount = 2;
    info->rowCount = 2;
    info->colAxisName = QStringLiteral("Station");
    info->rowAxisName = QStringLiteral("Line");
    info->hasX = info->hasY = true;
    // The order is the three minimums and then the three maximums: x 1..2, y 1..2 and z 0..10.
    info->limit.SetLimit(1, 1, 0, 2, 2, 10);
    OvIrreSurfaceData data;
    makeData(data, values);
    // On failure the surface is deleted and null returned. Otherwise the caller owns it until it
    // is added to a project.
    if (!surface->SetIrreSurfaceData(data)) {
        delete surface;
        return nullptr;
    }
    return surface;
}

QString permanentName(qint64 id)
{
    return GetDataObjectFileBaseName(id) + QStringLiteral(".grdreg");
}

} // namespace

class TestIrreSurface : public QObject
{
    Q_OBJECT

private:
    // Only names ending in .tmp directly in the project folder are listed. The permanent files
    // have another ending and are not counted.
    static QStringList tempFiles(const OvTestProject& project)
    {
        return QDir(project.folder()).entryList({QStringLiteral("*.tmp")}, QDir::Files);
    }

private slots:
    void noDataYet()
    {
        OvTestProject project;
        auto* surface = new OvIrreSurface;
        surface->SetID(OvObject::CreateUniqueID());
        OvIrreSurfaceInfo* info = surface->GetSurfaceObjInfo();
        QCOMPARE(info->lineAxisTitle, QStringLiteral("InLine"));
        QCOMPARE(info->stationAxisTitle, QStringLiteral("XLine"));
        QVERIFY(project.project()->AddDataObj(surface));
        // Starts as true, so the check for false below proves that the failed read was reported.
        bool ok = true;
        QVERIFY(valuesOf(*surface, &ok).isEmpty());
        QVERIFY(!ok);
        QVERIFY(project.HasLog(QStringLiteral("Fail to find data file to read!")));
        // A usable range and a 1 x 1 grid are set so that the histogram can only be refused for
        // the missing data.
        info->dataMin = 0;
        info->dataMax = 1;
        info->colCount = info->rowCount = 1;
        QVERIFY(!surface->GetHistgram()->IsAvailable());
    }

    void unsavedDataAndItsFiles()
    {
        OvTestProject project;
        // Held here and not given to the project, so the test decides when the surface is
        // destroyed.
        std::unique_ptr<OvIrreSurface> surface(newSurface({{1, 2}, {3, 4}}));
        QVERIFY(surface);
        QCOMPARE(valuesOf(*surface), QVector<double>({1, 2, 3, 4}));
        QCOMPARE(tempFiles(project).size(), 1);

        // The saved name is listed even before the first save.
        QStringList files;
        surface->GetDataObjDataFiles(files);
        QCOMPARE(files, QStringList{permanentName(surface->GetID())});
        QVERIFY(!QFileInfo::exists(files[0]));

        OvIrreSurfaceData data;
        makeData(data, {{5}});
        QVERIFY(surface->SetIrreSurfaceData(data));
        QCOMPARE(valuesOf(*surface), QVector<double>({5}));
        // Still one file: the second set of values replaced the first and left no file of its own
        // behind.
        QCOMPARE(tempFiles(project).size(), 1);

        // Destroying a surface that was never saved must also remove its temporary file. The
        // project is still open at this point.
        surface.reset();
        QVERIFY(tempFiles(project).isEmpty());
    }

    void saveReloadAndNewDataWins()
    {
        OvTestProject project;
        OvIrreSurface* surface = newSurface({{1, 2}, {3, 4}});
        const qint64 id = surface->GetID();
        QVERIFY(project.project()->AddDataObj(surface));
        QVERIFY(project.Save());
        QVERIFY(QFileInfo::exists(permanentName(id)));
        // After the save the values are in the permanent file and no temporary one remains.
        QVERIFY(tempFiles(project).isEmpty());
        QVERIFY(project.Reload());

        auto* loaded = dynamic_cast<OvIrreSurface*>(project.project()->FindDataObj(id));
        QVERIFY(loaded);
        QCOMPARE(loaded->GetName(), QStringLiteral("surface"));
        OvIrreSurfaceInfo* info = loaded->GetSurfaceObjInfo();
        QVERIFY(info);
        QCOMPARE(info->colCount, 2u);
        QCOMPARE(info->rowAxisName, QStringLiteral("Line"));
        // The info keeps its default although the data was given "Inline". The titles in the info
        // and those in the data file are stored separately.
        QCOMPARE(info->lineAxisTitle, QStringLiteral("InLine"));
        QVERIFY(info->hasX && info->hasY && !info->hasZ);
        QCOMPARE(valuesOf(*loaded), QVector<double>({1, 2, 3, 4}));
        OvIrreSurfaceData data;
        QVERIFY(loaded->GetIrreSurfaceData(data));
        QCOMPARE(data.stationAxisTitle, QStringLiteral("Crossline"));

        // Values set after the save are read now, saved next and read after reloading.
        OvIrreSurfaceData next;
        // The surface now has both a permanent file and newer unsaved values. One row of three
        // also differs in shape from the saved 2 x 2 data, so old values cannot pass for new ones.
        makeData(next, {{9, 8, 7}});
        QVERIFY(loaded->SetIrreSurfaceData(next));
        QCOMPARE(valuesOf(*loaded), QVector<double>({9, 8, 7}));
        QVERIFY(project.Save());
        QVERIFY(tempFiles(project).isEmpty());
        QVERIFY(project.Reload());
        loaded = dynamic_cast<OvIrreSurface*>(project.project()->FindDataObj(id));
        QVERIFY(loaded);
        QCOMPARE(valuesOf(*loaded), QVector<double>({9, 8, 7}));

        // Titles saved empty come back empty.
        loaded->GetSurfaceObjInfo()->lineAxisTitle.clear();
        QVERIFY(project.Save());
        QVERIFY(project.Reload());
        loaded = dynamic_cast<OvIrreSurface*>(project.project()->FindDataObj(id));
        // A new info starts with "InLine", so loading has to overwrite the default even with an
        // empty text. The other title was not cleared and keeps its default.
        QVERIFY(loaded->GetSurfaceObjInfo()->lineAxisTitle.isEmpty());
        QCOMPARE(loaded->GetSurfaceObjInfo()->stationAxisTitle, QStringLiteral("XLine"));
    }

    void removedSurfaceLosesItsFile()
    {
        OvTestProject project;
        OvIrreSurface* surface = newSurface({{1}});
        // Taken before the removal, because the file name is built from it afterwards.
        const qint64 id = surface->GetID();
        QVERIFY(project.project()->AddDataObj(surface));
        QVERIFY(project.Save());
        QVERIFY(project.project()->RemoveDataObj(id));
        // The file is checked only after this second save, which follows the removal.
        QVERIFY(project.Save());
        QVERIFY(!QFileInfo::exists(permanentName(id)));
    }

    void histogram_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<bool>("filled");
        // The minimum must be below the maximum for a histogram to be filled; equal ends and a
        // reversed range both leave it unavailable.
        QTest::newRow("range 0..10") << 0.0 << 10.0 << true;
        QTest::newRow("min equals max") << 5.0 << 5.0 << false;
        QTest::newRow("empty range") << 10.0 << 0.0 << false;
    }

    void histogram()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(bool, filled);
        OvTestProject project;
        OvIrreSurface* surface = newSurface({{0, 10, 5}, {11, -1, 10}});
        QVERIFY(project.project()->AddDataObj(surface));
        OvIrreSurfaceInfo* info = surface->GetSurfaceObjInfo();
        // Set before the first request, since the histogram is computed then and kept.
        info->dataMin = min;
        info->dataMax = max;
        const OvHistgram& histogram = info->GetHistgram();
        QCOMPARE(histogram.IsAvailable(), filled);
        if (!filled)
            return;
        // The list holds pairs of index and count. In the range 0..10 the value 0 falls at index
        // 0, 5 at 128 and both tens at 255. The values 11 and -1 are outside and not counted, so
        // four of the six remain.
        OvCompareHistogram(histogram, {0, 1, 128, 1, 255, 2});
        // A failed check inside a helper only leaves the helper, so the test has to stop itself.
        if (QTest::currentTestFailed())
            return;

        // Computed once.
        OvIrreSurfaceData data;
        makeData(data, {{1}});
        QVERIFY(surface->SetIrreSurfaceData(data));
        // The new data has no value 10, so computing again would give 0 here. The count of 2 shows
        // that the first result is still in use.
        QCOMPARE(info->GetHistgram().GetValue(255), 2);
    }

    void histogramNeedsAGrid()
    {
        OvTestProject project;
        OvIrreSurface* surface = newSurface({{1, 2}});
        QVERIFY(project.project()->AddDataObj(surface));
        // The range and the data stay usable, so the zero column count is the only reason for
        // refusal.
        surface->GetSurfaceObjInfo()->colCount = 0;
        QVERIFY(!surface->GetSurfaceObjInfo()->GetHistgram().IsAvailable());
    }

    void createOffset()
    {
        OvTestProject project;
        std::unique_ptr<OvIrreSurface> surface(newSurface({{1, 2}, {3, 4}}));
        // The source gets a histogram so that its absence in the offset surface shows that it is
        // not carried over.
        surface->GetSurfaceObjInfo()->histogram.SetBuffer(1, new int[1]{3});
        // The first two arguments move x and y, and the fourth is added to the values. The range
        // 0..10 becomes 10..20, and the z limits follow it, not the third argument, 3.
        std::unique_ptr<OvIrreSurface> offset = surface->CreateOffset(1, 2, 3, 10);
        QVERIFY(offset);
        QVERIFY(offset->GetID() != surface->GetID());
        QCOMPARE(offset->GetName(), QStringLiteral("surface_offset"));
        OvIrreSurfaceInfo* info = offset->GetSurfaceObjInfo();
        QCOMPARE(info->objectID, offset->GetID());
        QVERIFY(!info->histogram.IsAvailable());
        QCOMPARE(info->dataMin, 10.0);
        QCOMPARE(info->dataMax, 20.0);
        QCOMPARE(info->colAxisName, QStringLiteral("Station"));
        const Ov3DLimit& limit = info->limit;
        QCOMPARE(QVector<double>({limit.GetMinX(), limit.GetMaxX(), limit.GetMinY(), limit.GetMaxY(), limit.GetMinZ(),
                                  limit.GetMaxZ()}),
                 QVector<double>({2, 3, 3, 4, 10, 20}));

        OvIrreSurfaceData data;
        QVERIFY(offset->GetIrreSurfaceData(data));
        // The second line had values 3 and 4, x 1 and 2, and y 2. Adding 10, 1 and 2 gives 13 and
        // 14, 2 and 3, and 4.
        QCOMPARE(data.lines[1]->values, std::vector<double>({13, 14}));
        QCOMPARE(data.lines[1]->x, std::vector<double>({2, 3}));
        QCOMPARE(data.lines[1]->y, std::vector<double>({4, 4}));

        // The source is unchanged.
        QCOMPARE(valuesOf(*surface), QVector<double>({1, 2, 3, 4}));
        // With an ID but no data there is nothing to move, and the result is null.
        OvIrreSurface empty;
        empty.SetID(OvObject::CreateUniqueID());
        QVERIFY(!empty.CreateOffset(0, 0, 0, 0));
    }

    void copyAndAssignment()
    {
        OvTestProject project;
        OvIrreSurface* saved = newSurface({{1}});
        const qint64 savedId = saved->GetID();
        QVERIFY(project.project()->AddDataObj(saved));
        QVERIFY(project.Save());
        // After the reload the source has its values only in the permanent file, which is the
        // first case of copying.
        QVERIFY(project.Reload());
        auto* loaded = dynamic_cast<OvIrreSurface*>(project.project()->FindDataObj(savedId));
        QVERIFY(loaded);

        OvIrreSurface fromSaved;
        fromSaved.SetID(OvObject::CreateUniqueID());
        QVERIFY(fromSaved.Copy(loaded));
        QCOMPARE(fromSaved.GetSurfaceObjInfo()->colCount, 2u);
        QCOMPARE(valuesOf(fromSaved), QVector<double>({1}));

        std::unique_ptr<OvIrreSurface> unsaved(newSurface({{2, 3}}));
        auto copy = std::make_unique<OvIrreSurface>();
        copy->SetID(OvObject::CreateUniqueID());
        QVERIFY(copy->Copy(unsaved.get()));
        // Destroying the source removes its temporary file, so the copy can only be read if it has
        // a data file of its own.
        unsaved.reset();
        QCOMPARE(valuesOf(*copy), QVector<double>({2, 3}));

        OvIrreSurface assigned;
        assigned.SetID(OvObject::CreateUniqueID());
        assigned = *copy;
        QCOMPARE(assigned.GetName(), QStringLiteral("surface"));
        // Assignment brings the name and the values, but the info keeps the ID of its own object.
        QCOMPARE(assigned.GetDataObjInfo()->objectID, assigned.GetID());
        copy.reset();
        QCOMPARE(valuesOf(assigned), QVector<double>({2, 3}));

        OvIrreSurface target;
        target.SetID(OvObject::CreateUniqueID());
        QVERIFY(!target.Copy(nullptr));
        OvIrreSurface noData;
        noData.SetID(OvObject::CreateUniqueID());
        OvIrreSurfaceInfo* info = noData.GetSurfaceObjInfo();
        // The range and grid are made usable so that Copy gets as far as looking for the data
        // file. It then fails and logs the permanent name.
        info->dataMin = 0;
        info->dataMax = 1;
        info->colCount = info->rowCount = 1;
        QVERIFY(!target.Copy(&noData));
        QVERIFY(project.HasLog(QStringLiteral("Data file [%1] doesn't exist.").arg(permanentName(noData.GetID()))));
        info->colCount = 0;
        // Cleared so that the empty log below speaks for the next call alone. Without columns Copy
        // still fails, but logs nothing.
        project.ClearLogs();
        QVERIFY(!target.Copy(&noData));
        QVERIFY(project.logs.isEmpty());
    }

    void geometryAndParent()
    {
        OvTestProject project;
        OvIrreSurface* parent = newSurface({{1}});
        OvIrreSurface* child = newSurface({{2}});
        QVERIFY(project.project()->AddDataObj(parent));
        QVERIFY(project.project()->AddDataObj(child));
        QVERIFY(!child->GetGeometrySurface());
        // The geometry surface is kept as the parent, so this also changes the parent ID. Without
        // a parent the lookup above gives null.
        child->SetGeometrySurface(parent);
        QCOMPARE(child->GetParentObjID(), parent->GetID());
        QCOMPARE(child->GetGeometrySurface(), parent);

        // Marker values: both conversions return false and must leave the outputs as they were.
        double i = 7, j = 8, k = 9;
        QVERIFY(!child->CoordToIndex(1, 2, 3, i, j, k));
        QVERIFY(!child->IndexToCoord(1, 2, 3, i, j, k));
        QCOMPARE(QVector<double>({i, j, k}), QVector<double>({7, 8, 9}));
    }

    void damagedObjectFile_data()
    {
        QTest::addColumn<int>("fromEnd");
        QTest::addColumn<QString>("message");
        // fromEnd counts bytes back from the end of the file to the low byte of a version. The
        // surface's own version is the last two bytes, and the irregular grid's lies just before
        // it.
        QTest::newRow("surface version") << 2 << "OvIrreSurface -->> OvIrreSurface::Serialize error!";
        QTest::newRow("irregular grid version") << 4 << "OvIrreSurface -->> Ov2DGridIrregularObj::Serialize error!";
        // The info's version, two empty titles and three flags, then the four object versions.
        QTest::newRow("info version") << 2 + 8 + 8 + 3 + 8 << "OvIrreSurfaceInfo -->> OvIrreSurfaceInfo::Serialize error!";
    }

    void damagedObjectFile()
    {
        QFETCH(int, fromEnd);
        QFETCH(QString, message);
        OvTestProject project;
        const QString name = QDir(project.folder()).filePath(QStringLiteral("surface.bin"));
        OvIrreSurface surface;
        surface.SetID(42);
        // The offset for the info row counts each empty title as 8 bytes; the default texts would
        // move the version elsewhere.
        surface.GetSurfaceObjInfo()->lineAxisTitle.clear();
        surface.GetSurfaceObjInfo()->stationAxisTitle.clear();
        {
            OrveArchive ar(name, OrveArchive::eStore);
            QVERIFY(surface.Serialize(ar));
            QVERIFY(ar.Commit());
        }
        QFile f(name);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        const int at = bytes.size() - fromEnd;
        // Makes sure that the offset hits a version number 1, stored low byte first. If the layout
        // changes, the test stops here and does not damage some other field.
        QCOMPARE(bytes.mid(at, 2), QByteArray("\1\0", 2));
        bytes[at] = 2;
        // Reading left the position at the end, so without this the bytes would be appended and
        // the old version would stay in place.
        f.seek(0);
        f.write(bytes);
        // Closing writes out the changed bytes before the archive opens the same file.
        f.close();
        OrveArchive ar(name, OrveArchive::eLoad);
        OvIrreSurface loaded;
        QVERIFY(!loaded.Serialize(ar));
        QVERIFY2(project.HasDebugLog(message), qPrintable(message));
    }
};

OV_DATA_TEST_MAIN(TestIrreSurface)
#include "tst_irresurface.moc"
