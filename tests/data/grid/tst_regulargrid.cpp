/*
 * Tests grids from their description up to their life in a project: node geometry, validity and
 * storage of the info classes, then the values of a regular grid, its histogram, copying,
 * arithmetic and saving. Values live in a file beside the project rather than in the object.
 * Setting them writes a temporary file that GetDataFileName() names; saving turns it into a
 * .grdreg file named from the object's ID, and the name becomes empty. Tests that store values
 * therefore create an OvTestProject first, and compare through valuesOf(), which reads the values
 * back.
 */
#include "Ov2DGridIrregularObj.h"
#include "Ov2DGridIrregularObjInfo.h"
#include "Ov2DGridObj.h"
#include "Ov2DGridObjInfo.h"
#include "Ov2DGridRegularObj.h"
#include "Ov2DGridRegularObjInfo.h"
#include "OrveArchive.h"
#include "OvDataMsgRoute.h"
#include "OvDataTestFixture.h"
#include "OvProject.h"
#include "OvTDataMatrix2DFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <QtTest>

#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

using namespace OvTestGrids;

namespace {

using Matrix = OvTDataMatrix2D<double>;

// An axis-aligned grid with an id, its geometry, value range and values.
std::unique_ptr<Ov2DGridRegularObj> makeGrid(quint32 cols, quint32 rows, const std::vector<double>& cells,
                                             double x0 = 0, double y0 = 0, double x1 = 10, double y1 = 5)
{
    // Call it while an OvTestProject exists, since the values go straight into a temporary file in
    // that project's folder. The caller owns the grid until it is released to a project.
    auto grid = std::make_unique<Ov2DGridRegularObj>();
    fillGrid(*grid, QStringLiteral("grid"), cols, rows, cells, x0, y0, x1, y1);
    return grid;
}

// With the pattern *.tmp* this counts the value files that no save has moved yet.
QStringList filesIn(const QString& folder, const QString& pattern)
{
    return QDir(folder).entryList(QStringList() << pattern, QDir::Files);
}

} // namespace

class TestRegularGrid : public QObject
{
    Q_OBJECT

private slots:
    // An info needs nodes and an ordered value range to be valid. A single row is enough here,
    // although a grid file demands two.
    void gridInfoValidity()
    {
        Ov2DGridObjInfo info;
        QVERIFY(!info.IsValid());
        info.colCount = 10;
        info.rowCount = 1;
        info.dataMin = info.dataMax = 3;
        QVERIFY(info.IsValid());
        // The minimum 4 now exceeds the maximum 3, which marks a range without values.
        info.dataMin = 4;
        QVERIFY(!info.IsValid());
        // Every ordered comparison with NaN is false, so a test for min > max alone would let this
        // range pass.
        info.dataMin = std::nan("");
        QVERIFY(!info.IsValid());

        double col = 7, row = 8;
        QVERIFY(info.CoordToIndex(1, 2, col, row));
        QCOMPARE(col, 7.0);
        QVERIFY(!info.IndexToCoord(1, 2, col, row));
        QCOMPARE(row, 8.0);
        // The outputs start with one element each to show that the failing call empties them and
        // leaves no stale coordinates behind.
        std::vector<double> out1{1}, out2{2};
        QVERIFY(!info.BatchIndexToCoord({1}, {2}, out1, out2));
        QVERIFY(out1.empty() && out2.empty());
    }

    void gridObjectBase()
    {
        OvTestProject fixture;
        Ov2DGridObj grid;
        double i = 0, j = 0, k = 0;
        // Without geometry the conversion fails but still hands its input through, so the outputs
        // become 1, 2, 3 and not the zeros they held.
        QVERIFY(!grid.CoordToIndex(1, 2, 3, i, j, k));
        QCOMPARE(i, 1.0);
        QCOMPARE(j, 2.0);
        QCOMPARE(k, 3.0);
        QVERIFY(!grid.IndexToCoord(4, 5, 6, i, j, k));
        QCOMPARE(k, 6.0);

        // 10 x 20 and 20 x 10 have the same 200 nodes, so the comparison must look at columns and
        // rows separately.
        grid.Get2DGridObjInfo()->colCount = 10;
        grid.Get2DGridObjInfo()->rowCount = 20;
        Ov2DGridObj other;
        other.Get2DGridObjInfo()->colCount = 20;
        other.Get2DGridObjInfo()->rowCount = 10;
        QVERIFY(!grid.IsSameRowCols(other));
        QCOMPARE(fixture.logs.size(), 1);
        QCOMPARE(fixture.logs[0].type, int(OvEventsLog::eInformation));
        QCOMPARE(fixture.logs[0].text, QStringLiteral("Two grids do not have same row count or same column count"));
        other.Get2DGridObjInfo()->colCount = 10;
        other.Get2DGridObjInfo()->rowCount = 20;
        QVERIFY(grid.IsSameRowCols(other));

        // The grid accepts an info that is not a grid info. The typed getter then returns null,
        // and the counts have to fall back to 0 instead of following that pointer.
        grid.SetDataObjInfo(new OvDataObjectInfo);
        QVERIFY(!grid.Get2DGridObjInfo());
        QCOMPARE(grid.GetColCount(), 0u);
        QCOMPARE(grid.GetRowCount(), 0u);
    }

    // Copying is refused until the source has nodes and an ordered value range. The copy takes
    // over name, counts and axis names, but its info carries the target's own ID.
    void copyNeedsValidInfoOfSameKind()
    {
        OvTestProject fixture;
        Ov2DGridIrregularObj source;
        source.SetName(QStringLiteral("lines"));
        Ov2DGridIrregularObj target;
        QVERIFY(!target.Copy(&source)); // no nodes, empty value range
        Ov2DGridIrregularObjInfo* info = source.GetIrregularGridObjInfo();
        info->colCount = 4;
        info->rowCount = 3;
        info->dataMin = 1;
        info->dataMax = 2;
        info->colAxisName = QStringLiteral("trace");
        QVERIFY(target.Copy(&source));
        QCOMPARE(target.GetName(), QStringLiteral("lines"));
        QCOMPARE(target.GetColCount(), 4u);
        QCOMPARE(target.GetIrregularGridObjInfo()->colAxisName, QStringLiteral("trace"));
        QCOMPARE(target.GetDataObjInfo()->objectID, target.GetID());
        Ov2DGridObj plain;
        QVERIFY(!target.Copy(&plain));
        QVERIFY(!target.Copy(nullptr));
    }

    void storedCountsAreU64()
    {
        OvTestProject fixture;
        const QString path = QDir(fixture.folder()).filePath(QStringLiteral("info.bin"));
        Ov2DGridObjInfo info;
        info.colCount = 300;
        info.rowCount = 200;
        info.colAxisName = QStringLiteral("C");
        info.rowAxisName = QStringLiteral("R");
        {
            // The inner block ends the archive's life after Commit(), so the file is complete and
            // closed before it is read back below.
            OrveArchive ar(path, OrveArchive::eStore);
            QVERIFY(info.Serialize(ar));
            QVERIFY(ar.Commit());
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Counts as u64, then each name as a u64 count of UTF-16 units and the units.
        uchar tail[8 + 8 + 8 + 2 + 8 + 2] = {};
        // The 36 bytes hold the counts at offsets 0 and 8, the length of the first name at 16 and
        // its unit at 24, the second length at 26 and its unit at 34. Bytes 25 and 35 stay 0 as
        // the high halves of the UTF-16 units. 300 does not fit one byte, so the byte order is
        // tested too.
        qToLittleEndian<quint64>(300, tail);
        qToLittleEndian<quint64>(200, tail + 8);
        qToLittleEndian<quint64>(1, tail + 16);
        tail[24] = 'C';
        qToLittleEndian<quint64>(1, tail + 26);
        tail[34] = 'R';
        // Only the end of the file is compared, which keeps the test independent of the fields
        // that come before the counts.
        QVERIFY(bytes.endsWith(QByteArray(reinterpret_cast<const char*>(tail), int(sizeof(tail)))));

        Ov2DGridObjInfo back;
        OrveArchive in(path, OrveArchive::eLoad);
        QVERIFY(back.Serialize(in));
        QCOMPARE(back.colCount, 300u);
        QCOMPARE(back.rowCount, 200u);
        QCOMPARE(back.rowAxisName, QStringLiteral("R"));
    }

    // An archive that ends inside the reference nodes leaves all six as they were.
    void truncatedInfoKeepsItsNodes()
    {
        OvTestProject fixture;
        const QString path = QDir(fixture.folder()).filePath(QStringLiteral("info.bin"));
        Ov2DGridRegularObjInfo info;
        info.originX = 1;
        info.rowEndY = 6;
        {
            OrveArchive ar(path, OrveArchive::eStore);
            QVERIFY(info.Serialize(ar));
            QVERIFY(ar.Commit());
        }
        QFile f(path);
        // Four bytes are half a double, so the last value is cut in two while the ones before it
        // can still be read.
        QVERIFY(f.resize(f.size() - 4));
        Ov2DGridRegularObjInfo back;
        back.originX = 9;
        back.rowEndX = 8;
        OrveArchive in(path, OrveArchive::eLoad);
        QVERIFY(!back.Serialize(in));
        // The archive holds 1 for originX, so a 9 here shows that the values are assigned only
        // once all of them have been read.
        QCOMPARE(back.originX, 9.0);
        QCOMPARE(back.rowEndX, 8.0);
        QCOMPARE(back.rowEndY, 0.0);
    }

    // Positions follow origin + col / (cols - 1) * (column end - origin) + row / (rows - 1) * (row
    // end - origin). Indexes may be fractional or lie outside the grid.
    void geometry_data()
    {
        QTest::addColumn<QVector<double>>("corners"); // origin, column end, row end
        QTest::addColumn<quint32>("cols");
        QTest::addColumn<quint32>("rows");
        QTest::addColumn<double>("col");
        QTest::addColumn<double>("row");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");

        const QVector<double> axis{0, 0, 10, 0, 0, 5};
        QTest::newRow("last node") << axis << 3u << 2u << 2.0 << 1.0 << 10.0 << 5.0;
        // 0.5 / 2 * 10 = 2.5 along the column axis.
        QTest::newRow("half a column") << axis << 3u << 2u << 0.5 << 0.0 << 2.5 << 0.0;
        QTest::newRow("extrapolated") << axis << 3u << 2u << -1.0 << 2.0 << -5.0 << 10.0;
        // Half of each axis: 50 / 100 * 1000 = 500 in x and 100 / 200 * 2000 = 1000 in y are added
        // to the origin.
        QTest::newRow("real coordinates") << QVector<double>{4788712.55, 512000.25, 4789712.55, 512000.25, 4788712.55,
                                                             514000.25}
                                          << 101u << 201u << 50.0 << 100.0 << 4789212.55 << 513000.25;
        // Both axes contribute to both coordinates: x = 3 - 4 = -1 and y = 4 + 3 = 7.
        QTest::newRow("rotated") << QVector<double>{0, 0, 3, 4, -4, 3} << 2u << 2u << 1.0 << 1.0 << -1.0 << 7.0;
        // One column or one row: the missing direction adds nothing, never 0/0.
        QTest::newRow("one column") << QVector<double>{2, 3, 2, 3, 2, 13} << 1u << 3u << 0.0 << 1.0 << 2.0 << 8.0;
        // Column index 5 has no effect as there is no column direction; row 2 of 0 to 2 reaches
        // the row end at y = 13.
        QTest::newRow("one column, any index") << QVector<double>{2, 3, 2, 3, 2, 13} << 1u << 3u << 5.0 << 2.0 << 2.0
                                               << 13.0;
        QTest::newRow("one row") << QVector<double>{2, 3, 12, 3, 2, 3} << 3u << 1u << 1.0 << 0.0 << 7.0 << 3.0;
        QTest::newRow("single node") << QVector<double>{2, 3, 2, 3, 2, 3} << 1u << 1u << 4.0 << 4.0 << 2.0 << 3.0;
    }

    void geometry()
    {
        QFETCH(QVector<double>, corners);
        QFETCH(quint32, cols);
        QFETCH(quint32, rows);
        QFETCH(double, col);
        QFETCH(double, row);
        QFETCH(double, x);
        QFETCH(double, y);
        Ov2DGridRegularObjInfo info;
        info.originX = corners[0];
        info.originY = corners[1];
        info.colEndX = corners[2];
        info.colEndY = corners[3];
        info.rowEndX = corners[4];
        info.rowEndY = corners[5];
        info.colCount = cols;
        info.rowCount = rows;
        double gx = 0, gy = 0;
        QVERIFY(info.IndexToCoord(col, row, gx, gy));
        QVERIFY(std::isfinite(gx) && std::isfinite(gy));
        // The limit is absolute: near 4.8 million neighbouring doubles are about 1e-9 apart, so
        // 1e-6 leaves room for rounding but not for a float.
        QVERIFY2(std::fabs(gx - x) < 1e-6 && std::fabs(gy - y) < 1e-6,
                 qPrintable(QStringLiteral("(%1, %2)").arg(gx, 0, 'f', 6).arg(gy, 0, 'f', 6)));
    }

    void spacingsAndCorner()
    {
        Ov2DGridRegularObjInfo info;
        info.colCount = 3;
        info.rowCount = 2;
        info.colEndX = 10;
        info.rowEndY = 5;
        // Three columns have two gaps, hence 10 / 2 = 5; two rows have one gap, hence 5 / 1 = 5.
        QCOMPARE(info.GetColSpace(), 5.0);
        QCOMPARE(info.GetRowSpace(), 5.0);
        QCOMPARE(info.GetColsLength(), 10.0);
        double x = 0, y = 0;
        QVERIFY(info.GetCoordCeRe(x, y));
        QCOMPARE(x, 10.0);
        QCOMPARE(y, 5.0);
        // A rotated grid: the corner opposite the origin.
        Ov2DGridRegularObjInfo rotated;
        rotated.originX = 100;
        rotated.originY = 200;
        rotated.colEndX = 103;
        rotated.colEndY = 204;
        rotated.rowEndX = 96;
        rotated.rowEndY = 203;
        // The corner is column end + row end - origin: 103 + 96 - 100 = 99 and 204 + 203 - 200 =
        // 207. The counts are left unset because the three reference nodes suffice.
        QVERIFY(rotated.GetCoordCeRe(x, y));
        QCOMPARE(x, 99.0);
        QCOMPARE(y, 207.0);
        // A single column has no gap, and the spacing must be 0 rather than a division by cols - 1
        // = 0.
        info.colCount = 1;
        QCOMPARE(info.GetColSpace(), 0.0);

        std::vector<double> out1{1}, out2{1};
        QVERIFY(info.BatchCoordToIndex({1}, {1}, out1, out2));
        QVERIFY(out1.empty() && out2.empty());
    }

    // Both ways of copying must carry the reference nodes as well as the inherited fields. A plain
    // grid info has no such nodes and is refused as a source.
    void infoCopyAndAssignment()
    {
        Ov2DGridRegularObjInfo source;
        source.colCount = 3;
        source.rowCount = 2;
        source.dataMin = 1;
        source.dataMax = 2;
        source.originX = 4788712.55;
        source.rowEndY = 7;
        source.description = QStringLiteral("d");
        Ov2DGridRegularObjInfo copy;
        QVERIFY(copy.Copy(&source));
        QCOMPARE(copy.originX, 4788712.55);
        QCOMPARE(copy.rowEndY, 7.0);
        QCOMPARE(copy.colCount, 3u);
        QCOMPARE(copy.description, QStringLiteral("d"));
        Ov2DGridObjInfo plain;
        QVERIFY(!copy.Copy(&plain));
        Ov2DGridRegularObjInfo assigned;
        assigned = source;
        QCOMPARE(assigned.originX, 4788712.55);
        QCOMPARE(assigned.rowCount, 2u);
    }

    // The value range is spread over bins 0 to 255: with the range 0 to 1 the value 0.25 falls in
    // bin 64, 0.5 in bin 128 and the maximum in the last bin. Blank cells are not counted, so the
    // first row has three nodes in its bins, not four.
    void histogram_data()
    {
        QTest::addColumn<std::vector<double>>("cells");
        QTest::addColumn<bool>("inProject");
        QTest::addColumn<QVector<int>>("expected"); // bin, count pairs; empty: nothing computed

        QTest::newRow("min, half, max, blank") << std::vector<double>{0, 0.5, 1, kBlank} << true
                                               << QVector<int>{0, 1, 128, 1, 255, 1};
        QTest::newRow("quarter") << std::vector<double>{0, 0.25, 1, 1} << true << QVector<int>{0, 1, 64, 1, 255, 2};
        // One value throughout: every node in the first bin, which the histogram page draws as one bar.
        QTest::newRow("flat values") << std::vector<double>{3, 3, 3, kBlank} << true << QVector<int>{0, 3};
        QTest::newRow("not in the project") << std::vector<double>{0, 0.5, 1, 1} << false << QVector<int>{};
    }

    void histogram()
    {
        QFETCH(std::vector<double>, cells);
        QFETCH(bool, inProject);
        QFETCH(QVector<int>, expected);
        OvTestProject fixture;
        auto owned = makeGrid(2, 2, cells);
        // The plain pointer stays usable after release() because the project then owns the grid.
        // Outside a project, owned still deletes it, and does so before the fixture goes, being
        // declared later.
        Ov2DGridRegularObj* grid = owned.get();
        if (inProject)
            QVERIFY(fixture.project()->AddDataObj(owned.release()));
        const OvHistgram& h = grid->GetDataObjInfo()->GetHistgram();
        if (expected.isEmpty()) {
            QVERIFY(!h.IsAvailable());
            return;
        }
        OvCompareHistogram(h, expected);
    }

    // The grid has an ID but was never given values, so it has neither a temporary file nor a
    // saved one to read.
    void valuesWithoutData()
    {
        OvTestProject fixture;
        Ov2DGridRegularObj grid;
        grid.SetID(OvObject::CreateUniqueID());
        Matrix m;
        QVERIFY(!grid.GetGridDataArray(m));
        QVERIFY(fixture.HasLog(QStringLiteral("Fail to find data file to read!")));
    }

    void failedWriteKeepsPreviousValues()
    {
        OvTestProject fixture;
        auto grid = makeGrid(3, 2, {1, 2, 3, 4, 5, 6});
        const QString before = grid->GetDataFileName();
        // The grid file refuses a single row, so this write fails. The object must go on naming
        // its old file, and the attempt must not leave a second temporary file behind.
        QVERIFY(!grid->SetGridDataArray(makeMatrix(3, 1, {7, 8, 9})));
        QCOMPARE(grid->GetDataFileName(), before);
        QCOMPARE(valuesOf(*grid), (std::vector<double>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(filesIn(fixture.folder(), QStringLiteral("*.tmp*")).size(), 1);
    }

    // Follows one grid through a first save, two changes of its values, two more saves and a
    // reload, checking at each stage which file holds the values.
    void saveModifySaveReload()
    {
        OvTestProject fixture;
        auto owned = makeGrid(3, 2, {4788712.55, 2, kBlank, 4, 5, 6}, 4788712.55, 512000.25, 4790712.55, 514000.25);
        const qint64 id = owned->GetID();
        owned->GetDataObjInfo()->description = QStringLiteral("survey");
        Ov2DGridRegularObj* grid = owned.get();
        QVERIFY(fixture.project()->AddDataObj(owned.release()));
        const QString arrayFile = GetDataObjectFileBaseName(id) + QStringLiteral(".grdreg");
        // Before the first save the values exist in the temporary file alone.
        QVERIFY(!QFileInfo::exists(arrayFile));

        QVERIFY(fixture.Save());
        QVERIFY(QFileInfo::exists(arrayFile));
        // An empty name means that the values are now found through the object's ID, in the
        // .grdreg file.
        QVERIFY(grid->GetDataFileName().isEmpty());
        QVERIFY(filesIn(fixture.folder(), QStringLiteral("*.tmp*")).isEmpty());
        QStringList sideFiles;
        grid->GetDataObjDataFiles(sideFiles);
        QCOMPARE(sideFiles, QStringList() << arrayFile);
        QStringList valueFiles;
        // The saved array counts among the object's data files, whereas this list names the file
        // of values that are not saved yet and so is empty after a save.
        grid->GetDataObjValueFiles(valueFiles);
        QCOMPARE(valueFiles, QStringList());

        // New values after the first save are read back at once and saved next time.
        QVERIFY(grid->SetGridDataArray(makeMatrix(3, 2, {9, 8, 7, 6, 5, 4})));
        QCOMPARE(valuesOf(*grid), (std::vector<double>{9, 8, 7, 6, 5, 4}));
        // A second change replaces the pending one: the earlier temporary file has to go, or
        // unsaved edits would pile up in the project folder.
        QVERIFY(grid->SetGridDataArray(makeMatrix(3, 2, {1, 1, 1, 2, 2, 2})));
        QCOMPARE(filesIn(fixture.folder(), QStringLiteral("*.tmp*")).size(), 1);
        // The file of the new values is the one the object names as its own.
        grid->GetDataObjValueFiles(valueFiles);
        QCOMPARE(valueFiles, QStringList{grid->GetDataFileName()});
        QVERIFY(QFileInfo::exists(valueFiles.value(0)));
        QVERIFY(fixture.Save());
        QVERIFY(filesIn(fixture.folder(), QStringLiteral("*.tmp*")).isEmpty());
        QVERIFY(fixture.Save()); // nothing left to move

        // The object is looked up again by its ID after the reload; the pointer from before is not
        // used any more.
        QVERIFY(fixture.Reload());
        auto* loaded = dynamic_cast<Ov2DGridRegularObj*>(fixture.project()->FindDataObj(id));
        QVERIFY(loaded);
        QCOMPARE(loaded->GetRuntimeClass(), Ov2DGridRegularObj::GetThisClass());
        // These are the values of the last change, so the later save did replace the array file
        // written by the first one.
        QCOMPARE(valuesOf(*loaded), (std::vector<double>{1, 1, 1, 2, 2, 2}));
        QVERIFY(loaded->GetDataFileName().isEmpty());
        Ov2DGridRegularObjInfo* info = loaded->GetRegularGridObjInfo();
        QCOMPARE(info->originX, 4788712.55);
        QCOMPARE(info->colEndX, 4790712.55);
        QCOMPARE(info->rowEndY, 514000.25);
        QCOMPARE(info->colCount, 3u);
        QCOMPARE(info->rowCount, 2u);
        QCOMPARE(info->invalidValue, kBlank);
        QCOMPARE(info->description, QStringLiteral("survey"));
        QCOMPARE(info->objectID, id);
    }

    void copyMakesPrivateValues()
    {
        OvTestProject fixture;
        auto source = makeGrid(3, 2, {1, 2, 3, 4, 5, 6});
        Ov2DGridRegularObj target;
        // The target needs its own ID before the copy, because Copy() keeps it and takes over the
        // rest of the description.
        target.SetID(OvObject::CreateUniqueID());
        QVERIFY(target.Copy(source.get()));
        QCOMPARE(target.GetName(), QStringLiteral("grid"));
        QCOMPARE(target.GetDataObjInfo()->objectID, target.GetID());
        QVERIFY(target.GetDataFileName() != source->GetDataFileName());
        QCOMPARE(valuesOf(target), valuesOf(*source));
        // Changing the source afterwards shows that the target reads its own file and does not
        // share one.
        QVERIFY(source->SetGridDataArray(makeMatrix(3, 2, {0, 0, 0, 0, 0, 0})));
        QCOMPARE(valuesOf(target), (std::vector<double>{1, 2, 3, 4, 5, 6}));

        // An all-blank grid has an empty value range and cannot be copied.
        auto blank = makeGrid(2, 2, {kBlank, kBlank, kBlank, kBlank});
        QVERIFY(!target.Copy(blank.get()));
        // A refused copy must leave the target's earlier values readable.
        QCOMPARE(valuesOf(target), (std::vector<double>{1, 2, 3, 4, 5, 6}));

        Ov2DGridRegularObj empty;
        empty.SetID(OvObject::CreateUniqueID());
        // The info is made valid by hand, so the copy gets past that check and fails where the
        // array file is missing.
        empty.GetRegularGridObjInfo()->colCount = 2;
        empty.GetRegularGridObjInfo()->rowCount = 2;
        empty.GetRegularGridObjInfo()->dataMin = 0;
        empty.GetRegularGridObjInfo()->dataMax = 1;
        fixture.ClearLogs();
        QVERIFY(!target.Copy(&empty));
        QVERIFY(fixture.HasLog(QStringLiteral("Data file [%1] doesn't exist.")
                                   .arg(GetDataObjectFileBaseName(empty.GetID()) + QStringLiteral(".grdreg"))));
    }

    // Blank cells stay blank under every operation. A row without expected values stands for an
    // operator that must return null.
    void operatorsWithNumbers_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<double>("value");
        QTest::addColumn<std::vector<double>>("expected");
        QTest::newRow("plus") << "+" << 2.0 << std::vector<double>{3, 4, kBlank, 6};
        QTest::newRow("minus") << "-" << 3.0 << std::vector<double>{-2, -1, kBlank, 1};
        QTest::newRow("times") << "*" << 0.5 << std::vector<double>{0.5, 1, kBlank, 2};
        QTest::newRow("divided") << "/" << 2.0 << std::vector<double>{0.5, 1, kBlank, 2};
        // Adding a blank yields an all-blank grid, whereas dividing by a blank is refused
        // altogether.
        QTest::newRow("plus blank") << "+" << kBlank << std::vector<double>{kBlank, kBlank, kBlank, kBlank};
        QTest::newRow("divided by 5e-7") << "/" << 5e-7 << std::vector<double>{};
        QTest::newRow("divided by blank") << "/" << kBlank << std::vector<double>{};
        // Together with 5e-7 this pins the smallest accepted divisor between the two: 1e-6 still
        // works and turns 1 into 1e6.
        QTest::newRow("divided by 1e-6") << "/" << 1e-6 << std::vector<double>{1e6, 2e6, kBlank, 4e6};
    }

    void operatorsWithNumbers()
    {
        QFETCH(QString, operation);
        QFETCH(double, value);
        QFETCH(std::vector<double>, expected);
        OvTestProject fixture;
        auto grid = makeGrid(2, 2, {1, 2, kBlank, 4});
        const QString sourceFile = grid->GetDataFileName();
        std::unique_ptr<Ov2DGridRegularObj> result;
        // The operators return a new object through a plain pointer that the caller must delete,
        // or null on failure, so the result goes straight into a unique_ptr.
        if (operation == QLatin1String("+"))
            result.reset(*grid + value);
        else if (operation == QLatin1String("-"))
            result.reset(*grid - value);
        else if (operation == QLatin1String("*"))
            result.reset(*grid * value);
        else
            result.reset(*grid / value);
        // Checked before the early return below, so the operand is shown to be untouched after a
        // refused operation as well.
        QCOMPARE(valuesOf(*grid), (std::vector<double>{1, 2, kBlank, 4}));
        QCOMPARE(grid->GetDataFileName(), sourceFile);
        QCOMPARE(grid->GetRegularGridObjInfo()->dataMax, 4.0);
        if (expected.empty()) {
            QVERIFY(!result);
            return;
        }
        QVERIFY(result);
        QVERIFY(result->GetID() != grid->GetID());
        QCOMPARE(result->GetName(), grid->GetName());
        const std::vector<double> values = valuesOf(*result);
        QCOMPARE(values.size(), expected.size());
        // Exact equality comes first and covers blanks and zeros, for which a relative tolerance
        // would leave little or no room. The tolerance is there for quotients such as 1 / 1e-6,
        // which may be off by rounding.
        for (size_t i = 0; i < values.size(); ++i)
            QVERIFY(values[i] == expected[i] || std::fabs(values[i] - expected[i]) < 1e-9 * std::fabs(expected[i]));
        Ov2DGridRegularObjInfo* info = result->GetRegularGridObjInfo();
        const Matrix m = makeMatrix(2, 2, values);
        // An all-blank result says it has no valid node, with the finite range 0 .. 0.
        const bool anyValid = m.GetMinValue() <= m.GetMaxValue();
        QCOMPARE(info->HasValidNode(), anyValid);
        QCOMPARE(info->dataMax, anyValid ? m.GetMaxValue() : 0.0);
        QCOMPARE(info->dataMin, anyValid ? m.GetMinValue() : 0.0);
        QCOMPARE(info->limit.GetMaxZ(), info->dataMax);
        QCOMPARE(info->objectID, result->GetID());
        QCOMPARE(info->colEndX, 10.0);
        // The result is not in a project yet, and no histogram of the operand may be carried over
        // since the values have changed.
        QVERIFY(!info->histogram.IsAvailable());
    }

    void operatorsBetweenGrids()
    {
        OvTestProject fixture;
        auto a = makeGrid(2, 2, {4, 4, 4, kBlank});
        // The second grid lies elsewhere on purpose, so that the result shows which operand gives
        // the geometry.
        auto b = makeGrid(2, 2, {2, 0, kBlank, 1}, 100, 100, 200, 200);
        b->SetName(QStringLiteral("divisor"));
        std::unique_ptr<Ov2DGridRegularObj> quotient(*a / *b);
        QVERIFY(quotient);
        // Cell by cell: 4 / 2 = 2, then a zero divisor, a blank divisor and a blank dividend, each
        // of which gives a blank.
        QCOMPARE(valuesOf(*quotient), (std::vector<double>{2, kBlank, kBlank, kBlank}));
        // The name comes from the right operand but the geometry from the left one: the column end
        // is 10, not 200.
        QCOMPARE(quotient->GetName(), QStringLiteral("divisor"));
        QCOMPARE(quotient->GetRegularGridObjInfo()->colEndX, 10.0);
        std::unique_ptr<Ov2DGridRegularObj> sum(*a + *b);
        QCOMPARE(valuesOf(*sum), (std::vector<double>{6, 4, kBlank, kBlank}));
        QCOMPARE(valuesOf(*a), (std::vector<double>{4, 4, 4, kBlank}));
        QCOMPARE(valuesOf(*b), (std::vector<double>{2, 0, kBlank, 1}));

        // Four nodes like the others, but in another shape; the operator must compare columns and
        // rows and return null.
        auto wide = makeGrid(4, 1, {1, 2, 3, 4});
        fixture.ClearLogs();
        QVERIFY(!(*a - *wide));
        QVERIFY(fixture.HasLog(QStringLiteral("Two grids do not have same row count or same column count")));
    }

    void operatorFailsWhenResultCannotBeWritten()
    {
        if (!QFileInfo::exists(QStringLiteral("/proc/version")))
            QSKIP("needs a folder where no file can be created");
        OvTestProject fixture;
        auto grid = makeGrid(2, 2, {1, 2, 3, 4});
        // A project whose folder takes no new files, even for root.
        ovTestApp()->GetDataRoute()->SetProject(new OvProject(QStringLiteral("/proc/version")));
        QVERIFY(!(*grid + 1.0));
        QVERIFY(!(*grid * *grid));
        QCOMPARE(valuesOf(*grid), (std::vector<double>{1, 2, 3, 4}));
    }

    // Assignment follows the same rules as Copy(): the target keeps its ID and gets its own file
    // with equal values.
    void assignment()
    {
        OvTestProject fixture;
        auto source = makeGrid(2, 2, {1, 2, 3, 4});
        Ov2DGridRegularObj target;
        target.SetID(OvObject::CreateUniqueID());
        target = *source;
        QCOMPARE(target.GetName(), source->GetName());
        QCOMPARE(target.GetDataObjInfo()->objectID, target.GetID());
        QCOMPARE(target.GetRegularGridObjInfo()->colCount, 2u);
        QCOMPARE(valuesOf(target), valuesOf(*source));
        QVERIFY(target.GetDataFileName() != source->GetDataFileName());
    }
};

// Supplies main() for this test. The .moc file has to be included after the class because Q_OBJECT
// is used in a .cpp file; without it the meta-object through which QTest finds the slots would not
// be linked.
OV_DATA_TEST_MAIN(TestRegularGrid)
#include "tst_regulargrid.moc"
