/*
 * Tests grid surfaces and regular slices from their geometry arithmetic up to saving and reloading
 * them in a project. Tests that need stored values first create an OvTestProject, which supplies
 * the project, its folder and the captured logs, and then build a surface with makeSurface.
 * Results are read back with valuesOf and compared node by node, with kBlank marking nodes that
 * have no value. Operators and CreateOffset hand back a new object or null, so the tests wrap the
 * result in a unique_ptr and also check that the operands are unchanged. The persistence tests
 * release their object to the project and afterwards find it again by ID.
 */
#include "OrveArchive.h"
#include "OvDataMsgRoute.h"
#include "OvDataTestFixture.h"
#include "OvProject.h"
#include "OvRegularSlice.h"
#include "OvRegularSliceInfo.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"
#include "OvTextureSurface.h"
#include "OvTextureSurfaceInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

using namespace OvTestGrids;

namespace {

using Matrix = OvTDataMatrix2D<double>;

// Fills a surface as the grid readers do: counts, bounds, reference nodes, value range and values.
template <class Surface>
std::unique_ptr<Surface> makeSurface(quint32 cols, quint32 rows, const std::vector<double>& cells, double x0 = 0,
                                     double y0 = 0, double x1 = 10, double y1 = 5)
{
    // The caller owns the surface until it releases it to a project. With the default bounds, 3
    // columns lie 5 apart (10 / 2) and 2 rows also lie 5 apart (5 / 1).
    auto surface = std::make_unique<Surface>();
    OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
    info->xMin = x0;
    info->yMin = y0;
    info->xMax = x1;
    info->yMax = y1;
    fillGrid(*surface, QStringLiteral("surface"), cols, rows, cells, x0, y0, x1, y1);
    return surface;
}

// A failing QCOMPARE leaves only this helper: the test is marked as failed, but the calling slot
// carries on with its next statement. Doubles are compared with Qt's relative tolerance, not bit
// for bit. The object ID is not compared, because a copy has an ID of its own.
void compareSurfaceInfo(OvSurfaceInfo* a, OvSurfaceInfo* b)
{
    QCOMPARE(a->colCount, b->colCount);
    QCOMPARE(a->rowCount, b->rowCount);
    QCOMPARE(a->xMin, b->xMin);
    QCOMPARE(a->yMin, b->yMin);
    QCOMPARE(a->xMax, b->xMax);
    QCOMPARE(a->yMax, b->yMax);
    QCOMPARE(a->originX, b->originX);
    QCOMPARE(a->colEndX, b->colEndX);
    QCOMPARE(a->rowEndY, b->rowEndY);
    QCOMPARE(a->dataMin, b->dataMin);
    QCOMPARE(a->dataMax, b->dataMax);
    QCOMPARE(a->invalidValue, b->invalidValue);
    QCOMPARE(a->limit.GetMinX(), b->limit.GetMinX());
    QCOMPARE(a->limit.GetMaxZ(), b->limit.GetMaxZ());
    QCOMPARE(a->parentID, b->parentID);
    QCOMPARE(a->comment, b->comment);
}

} // namespace

// QtTest runs the private slots as tests. A slot whose name ends in _data supplies the rows for
// the slot of the same name without that ending, which then runs once per row.
class TestSurface : public QObject
{
    Q_OBJECT

private slots:
    void infoGeometry()
    {
        OvSurfaceInfo info;
        QVERIFY(!info.IsValid());
        // Spacing counts the gaps between nodes, not the nodes: 101 columns over 1000 units give
        // 1000 / 100 = 10, and 51 rows over 50 units give 50 / 50 = 1.
        info.colCount = 101;
        info.rowCount = 51;
        info.xMin = 4788712.55;
        info.xMax = 4789712.55;
        info.yMin = 100;
        info.yMax = 150;
        // Equal minimum and maximum still make a valid info, so a flat grid is accepted.
        info.dataMin = info.dataMax = 0;
        QVERIFY(info.IsValid());
        QCOMPARE(info.GetColSpace(), 10.0);
        QCOMPARE(info.GetRowSpace(), 1.0);
        QCOMPARE(info.GetColsLength(), 1000.0);
        // Reversed bounds make the info invalid, yet the length keeps its sign and is neither
        // clamped to 0 nor made positive.
        info.xMax = info.xMin - 1;
        QVERIFY(!info.IsValid());
        QCOMPARE(info.GetColsLength(), -1.0);
        // With one column there is no gap to divide by, so the spacing is 0 instead of the result
        // of a division by zero.
        info.colCount = 1;
        QCOMPARE(info.GetColSpace(), 0.0);
    }

    void coordinates_data()
    {
        QTest::addColumn<quint32>("cols");
        QTest::addColumn<quint32>("rows");
        QTest::addColumn<bool>("toIndex");
        QTest::addColumn<double>("col");
        QTest::addColumn<double>("row");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // Both spacings are 5 here, so column 1.5 lies at x = 7.5 and row 0.5 at y = 2.5.
        // Fractional indexes are kept, not rounded to a node.
        QTest::newRow("3 x 2") << 3u << 2u << true << 1.5 << 0.5 << 7.5 << 2.5;
        // Indexes outside the grid are extrapolated in both directions, not clamped or refused:
        // column -1 gives -5 and row 3 gives 15.
        QTest::newRow("outside") << 3u << 2u << true << -1.0 << 3.0 << -5.0 << 15.0;
        // One column or row has no spacing: no index, but coordinates stay finite.
        QTest::newRow("one column") << 1u << 2u << false << 3.0 << 1.0 << 0.0 << 5.0;
        // The y of a single row stays at the lower bound whatever the row index is, here 4, while
        // x still follows the columns: 2 * 5 = 10.
        QTest::newRow("one row") << 3u << 1u << false << 2.0 << 4.0 << 10.0 << 0.0;
    }

    void coordinates()
    {
        QFETCH(quint32, cols);
        QFETCH(quint32, rows);
        QFETCH(bool, toIndex);
        QFETCH(double, col);
        QFETCH(double, row);
        QFETCH(double, x);
        QFETCH(double, y);
        OvSurface surface;
        OvSurfaceInfo* info = surface.GetSurfaceObjInfo();
        info->colCount = cols;
        info->rowCount = rows;
        // Only the counts and upper bounds are set. The expected coordinates rely on a new info
        // having its lower bounds at 0.
        info->xMax = 10;
        info->yMax = 5;
        double gx = 0, gy = 0, gz = 0;
        QVERIFY(surface.IndexToCoord(col, row, 7, gx, gy, gz));
        QCOMPARE(gx, x);
        QCOMPARE(gy, y);
        QCOMPARE(gz, 7.0);
        // The value -99 occurs in no data row, so finding it afterwards proves that a failed
        // conversion wrote to none of its three outputs.
        double c = -99, r = -99, z = -99;
        QCOMPARE(surface.CoordToIndex(x, y, 3, c, r, z), toIndex);
        if (toIndex) {
            QCOMPARE(c, col);
            QCOMPARE(r, row);
            QCOMPARE(z, 3.0);
        } else {
            QCOMPARE(c, -99.0);
            QCOMPARE(r, -99.0);
            QCOMPARE(z, -99.0);
        }
    }

    void sameGeometry()
    {
        OvTestProject fixture;
        auto a = makeSurface<OvSurface>(3, 2, {1, 2, 3, 4, 5, 6});
        auto b = makeSurface<OvSurface>(3, 2, {1, 2, 3, 4, 5, 6});
        QVERIFY(a->IsSameNxNy(*b));
        QVERIFY(a->IsSameXYGeometry(*b));
        // The next double above 5 is the smallest possible change, so this passes only if bounds
        // are compared exactly. A tolerance would treat the two grids as equal.
        b->GetSurfaceObjInfo()->yMax = std::nextafter(5.0, 6.0);
        QVERIFY(!a->IsSameXYGeometry(*b));
        // One message in total also shows that the two successful comparisons above logged
        // nothing.
        QCOMPARE(fixture.logs.size(), 1);
        QCOMPARE(fixture.logs[0].type, int(OvEventsLog::eInformation));
        QCOMPARE(fixture.logs[0].text, QStringLiteral("Two grids do not have the same min or max (x, y) coordinate."));
    }

    void arithmeticWithNumbers_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<double>("value");
        QTest::addColumn<std::vector<double>>("expected");
        // The source nodes are 1, blank, 3 and 4, so subtracting 3 gives -2, blank, 0 and 1. A
        // blank node stays blank whatever the operation.
        QTest::newRow("minus 3") << "-" << 3.0 << std::vector<double>{-2, kBlank, 0, 1};
        QTest::newRow("plus -3") << "+" << -3.0 << std::vector<double>{-2, kBlank, 0, 1};
        QTest::newRow("times 2") << "*" << 2.0 << std::vector<double>{2, kBlank, 6, 8};
        // A divisor of magnitude 1e-6 is still accepted, while the rows with 5e-7 below are
        // refused with either sign, so the limit applies to the absolute value.
        QTest::newRow("divided by -1e-6") << "/" << -1e-6 << std::vector<double>{-1e6, kBlank, -3e6, -4e6};
        // An empty expected list means that the operator must return null instead of a surface.
        QTest::newRow("divided by 0") << "/" << 0.0 << std::vector<double>{};
        QTest::newRow("divided by 5e-7") << "/" << 5e-7 << std::vector<double>{};
        QTest::newRow("divided by -5e-7") << "/" << -5e-7 << std::vector<double>{};
        QTest::newRow("divided by blank") << "/" << kBlank << std::vector<double>{};
        // Adding the blank value blanks the whole result, but still returns a surface, unlike
        // dividing by it.
        QTest::newRow("plus blank") << "+" << kBlank << std::vector<double>{kBlank, kBlank, kBlank, kBlank};
        // Subtracting the blank value is not special: every valid node gets it subtracted.
        QTest::newRow("minus blank") << "-" << kBlank
                                     << std::vector<double>{1 - kBlank, kBlank, 3 - kBlank, 4 - kBlank};
    }

    void arithmeticWithNumbers()
    {
        QFETCH(QString, operation);
        QFETCH(double, value);
        QFETCH(std::vector<double>, expected);
        OvTestProject fixture;
        auto surface = makeSurface<OvSurface>(2, 2, {1, kBlank, 3, 4});
        // A parent ID set on the source lets the test see below that the result inherits it.
        surface->SetParentID(77);
        const QString sourceFile = surface->GetDataFileName();
        std::unique_ptr<OvSurface> result;
        const char op = operation.at(0).toLatin1();
        if (op == '+')
            result.reset(*surface + value);
        else if (op == '-')
            result.reset(*surface - value);
        else if (op == '*')
            result.reset(*surface * value);
        else
            result.reset(*surface / value);

        // The source must keep its values, its data file and its range, even when the operator
        // fails, so this is checked before the early return for null results.
        QCOMPARE(valuesOf(*surface), (std::vector<double>{1, kBlank, 3, 4}));
        QCOMPARE(surface->GetDataFileName(), sourceFile);
        QCOMPARE(surface->GetSurfaceObjInfo()->dataMax, 4.0);
        if (expected.empty()) {
            QVERIFY(!result);
            return;
        }
        QVERIFY(result);
        QCOMPARE(result->GetRuntimeClass(), OvSurface::GetThisClass());
        const std::vector<double> values = valuesOf(*result);
        QCOMPARE(values.size(), expected.size());
        // The tolerance is relative, so an expected 0 allows no deviation. The equality test comes
        // first so that blank nodes match directly.
        for (size_t i = 0; i < values.size(); ++i)
            QVERIFY(values[i] == expected[i] || std::fabs(values[i] - expected[i]) <= 1e-9 * std::fabs(expected[i]));
        OvSurfaceInfo* info = result->GetSurfaceObjInfo();
        // The expected range is worked out afresh from the result's values. A matrix without valid
        // nodes reports a minimum above its maximum, which is how anyValid becomes false; the info
        // must then hold 0 .. 0.
        const Matrix m = makeMatrix(2, 2, values);
        const bool anyValid = m.GetMinValue() <= m.GetMaxValue();
        QCOMPARE(info->HasValidNode(), anyValid);
        QCOMPARE(info->dataMax, anyValid ? m.GetMaxValue() : 0.0);
        QCOMPARE(info->dataMin, anyValid ? m.GetMinValue() : 0.0);
        QCOMPARE(info->limit.GetMaxZ(), info->dataMax);
        QCOMPARE(info->limit.GetMinZ(), info->dataMin);
        QCOMPARE(info->limit.GetMaxX(), 10.0);
        QCOMPARE(info->xMax, 10.0);
        QCOMPARE(info->parentID, qint64(77));
        // The result is an object of its own: its info carries the new ID, while the parent ID and
        // name come from the source.
        QCOMPARE(info->objectID, result->GetID());
        QCOMPARE(result->GetName(), surface->GetName());
        QCOMPARE(info->GetHistory().size(), 1);
    }

    void allBlankResult()
    {
        OvTestProject fixture;
        auto surface = makeSurface<OvSurface>(2, 2, {1, 2, 3, 4});
        std::unique_ptr<OvSurface> result(*surface + kBlank);
        QVERIFY(result);
        OvSurfaceInfo* info = result->GetSurfaceObjInfo();
        // No valid node: a finite 0 .. 0 range and the mark, never an inverted range.
        QVERIFY(!info->HasValidNode());
        QCOMPARE(info->dataMin, 0.0);
        QCOMPARE(info->dataMax, 0.0);
        QCOMPARE(info->limit.GetMinZ(), 0.0);
        QCOMPARE(info->limit.GetMaxZ(), 0.0);
        // A result with values keeps the range of its own nodes and no mark.
        std::unique_ptr<OvSurface> shifted(*surface + 10.0);
        QVERIFY(shifted->GetSurfaceObjInfo()->HasValidNode());
        QCOMPARE(shifted->GetSurfaceObjInfo()->dataMin, 11.0);
        QCOMPARE(shifted->GetSurfaceObjInfo()->dataMax, 14.0);
    }

    void arithmeticBetweenSurfaces()
    {
        OvTestProject fixture;
        auto a = makeSurface<OvSurface>(3, 1 + 1, {4, 4, 4, 4, kBlank, 1});
        // The bounds differ from those of the first surface on purpose: the operators require
        // equal row and column counts, not equal positions.
        auto b = makeSurface<OvSurface>(3, 2, {2, 0, -1, 1, 1, kBlank}, 500, 500, 600, 700);
        b->SetInvalidValue(-1); // judged by its own blank value
        b->SetName(QStringLiteral("other"));
        // Node by node: 4 / 2 = 2; 4 / 0 is blank; -1 is blank to the second surface; 4 / 1 = 4;
        // the fifth node is blank in the first surface and the sixth in the second.
        std::unique_ptr<OvSurface> q(*a / *b);
        QVERIFY(q);
        QCOMPARE(valuesOf(*q), (std::vector<double>{2, kBlank, kBlank, 4, kBlank, kBlank}));
        // The result takes its name from the right operand, but its bounds and blank value from
        // the left one.
        QCOMPARE(q->GetName(), QStringLiteral("other"));
        QCOMPARE(q->GetSurfaceObjInfo()->xMax, 10.0);
        QCOMPARE(q->GetInvalidValue(), kBlank);
        // A zero in the right operand blanks a node only when dividing. Here 4 - 0 stays 4, and in
        // the product below 4 * 0 is 0.
        std::unique_ptr<OvSurface> d(*a - *b);
        QCOMPARE(valuesOf(*d), (std::vector<double>{2, 4, kBlank, 3, kBlank, kBlank}));
        std::unique_ptr<OvSurface> p(*a * *b);
        QCOMPARE(valuesOf(*p), (std::vector<double>{8, 0, kBlank, 4, kBlank, kBlank}));
        QCOMPARE(valuesOf(*a), (std::vector<double>{4, 4, 4, 4, kBlank, 1}));
        QCOMPARE(valuesOf(*b), (std::vector<double>{2, 0, -1, 1, 1, kBlank}));

        // Both grids have 12 nodes, so comparing total sizes would let them through. Rows and
        // columns must match separately.
        auto tall = makeSurface<OvSurface>(4, 3, std::vector<double>(12, 1.0));
        auto wide = makeSurface<OvSurface>(3, 4, std::vector<double>(12, 1.0));
        // Clearing first makes the count below exact: one message for each of the four refused
        // operators.
        fixture.ClearLogs();
        QVERIFY(!(*tall + *wide));
        QVERIFY(!(*tall - *wide));
        QVERIFY(!(*tall * *wide));
        QVERIFY(!(*tall / *wide));
        QCOMPARE(fixture.logs.size(), 4);
        QVERIFY(fixture.HasLog(QStringLiteral("Two grids do not have same row count or same column count")));
    }

    void offset()
    {
        OvTestProject fixture;
        auto surface = makeSurface<OvSurface>(3, 2, {1, 2, 3, 4, kBlank, 6}, 4788712.55, 512000.25, 4789712.55,
                                              513000.25);
        // A shift in x and y alone leaves the values as they are and moves the bounds, the origin,
        // the corner points and the limit together. These must stay in step: xMin 4788712.55 + 10
        // = 4788722.55 is also the new originX and the limit's minimum.
        std::unique_ptr<OvSurface> moved(surface->CreateOffset(10, 20, 0));
        QVERIFY(moved);
        QCOMPARE(valuesOf(*moved), valuesOf(*surface));
        OvSurfaceInfo* info = moved->GetSurfaceObjInfo();
        QCOMPARE(info->xMin, 4788722.55);
        QCOMPARE(info->xMax, 4789722.55);
        QCOMPARE(info->yMin, 512020.25);
        QCOMPARE(info->yMax, 513020.25);
        QCOMPARE(info->originX, 4788722.55);
        QCOMPARE(info->colEndY, 512020.25);
        QCOMPARE(info->rowEndY, 513020.25);
        QCOMPARE(info->limit.GetMinX(), info->xMin);
        QCOMPARE(info->limit.GetMaxY(), info->yMax);
        QCOMPARE(info->limit.GetMaxZ(), 6.0);
        QCOMPARE(surface->GetSurfaceObjInfo()->xMin, 4788712.55);

        // The z offset is added to valid nodes only, so 1 becomes 2.5 and the blank fifth node
        // stays blank.
        std::unique_ptr<OvSurface> raised(surface->CreateOffset(0, 0, 1.5));
        QCOMPARE(valuesOf(*raised), (std::vector<double>{2.5, 3.5, 4.5, 5.5, kBlank, 7.5}));
    }

    void operatorsFailWhenResultCannotBeWritten()
    {
        // The presence of this file shows that the system has a /proc folder, where ordinary files
        // cannot be created. Elsewhere the test is skipped.
        if (!QFileInfo::exists(QStringLiteral("/proc/version")))
            QSKIP("needs a folder where no file can be created");
        OvTestProject fixture;
        auto surface = makeSurface<OvSurface>(2, 2, {1, 2, 3, 4});
        // The surface must be built before this switch, while its values can still be written to
        // the fixture's folder. From here on a new result has nowhere to store its values, so the
        // operators must return null and leave the source readable.
        ovTestApp()->GetDataRoute()->SetProject(new OvProject(QStringLiteral("/proc/version")));
        QVERIFY(!(*surface - 1.0));
        QVERIFY(!(*surface + *surface));
        QVERIFY(!surface->CreateOffset(1, 1, 1));
        QCOMPARE(valuesOf(*surface), (std::vector<double>{1, 2, 3, 4}));
    }

    void operatorsNeedValues()
    {
        OvTestProject fixture;
        OvSurface empty;
        // The surface has an ID but was never given values, so there is no data file to read. Both
        // calls must return null and log this, not produce an empty grid.
        empty.SetID(OvObject::CreateUniqueID());
        QVERIFY(!(empty + 1.0));
        QVERIFY(!empty.CreateOffset(0, 0, 0));
        QVERIFY(fixture.HasLog(QStringLiteral("Fail to find data file to read!")));
    }

    void copyAndGeometrySurface()
    {
        OvTestProject fixture;
        auto owned = makeSurface<OvSurface>(2, 2, {1, 2, 3, 4});
        // The raw pointer is taken before release() empties the unique_ptr. It stays usable
        // because the project now holds the surface.
        OvSurface* source = owned.get();
        QVERIFY(fixture.project()->AddDataObj(owned.release()));
        OvSurface copy;
        copy.SetID(OvObject::CreateUniqueID());
        QVERIFY(copy.Copy(source));
        compareSurfaceInfo(copy.GetSurfaceObjInfo(), source->GetSurfaceObjInfo());
        QCOMPARE(valuesOf(copy), valuesOf(*source));

        copy.SetGeometrySurface(source);
        // The geometry surface is tied to the parent ID: pointing that ID at 12345, which no
        // object here has, makes the lookup return null below.
        QCOMPARE(copy.GetGeometrySurface(), source);
        Ov2DGridRegularObj plain;
        // Copying from a plain grid object is refused, since it is not a surface.
        QVERIFY(!copy.Copy(&plain));
        copy.SetParentID(12345);
        QVERIFY(!copy.GetGeometrySurface());
    }

    void saveReloadModifyCycle()
    {
        OvTestProject fixture;
        // The values mix a blank, a negative, a zero, a large coordinate and 1e300, so storing
        // them in less than double precision would show up after reloading.
        auto owned = makeSurface<OvSurface>(3, 2, {4788712.55, kBlank, -3.5, 0, 1e300, 7}, 4788712.55, 512000.25,
                                            4789712.55, 513000.25);
        owned->GetDataObjInfo()->comment = QStringLiteral("survey");
        owned->SetParentID(42);
        const qint64 id = owned->GetID();
        // The info is copied by value before the project is reloaded, because the object it came
        // from is replaced by a newly loaded one. For the same reason the surface is looked up by
        // ID again after a reload.
        OvSurfaceInfo expected;
        expected = *owned->GetSurfaceObjInfo();
        QVERIFY(fixture.project()->AddDataObj(owned.release()));
        const std::vector<double> first{4788712.55, kBlank, -3.5, 0, 1e300, 7};

        QVERIFY(fixture.Save());
        QVERIFY(fixture.Reload());
        auto* loaded = dynamic_cast<OvSurface*>(fixture.project()->FindDataObj(id));
        QVERIFY(loaded);
        QCOMPARE(loaded->GetRuntimeClass(), OvSurface::GetThisClass());
        QCOMPARE(valuesOf(*loaded), first);
        compareSurfaceInfo(loaded->GetSurfaceObjInfo(), &expected);

        const std::vector<double> second{1, 2, 3, kBlank, 5, 6};
        // Replacing the values does not recompute the range in the info: the last comparison still
        // expects the old one, with its maximum of 1e300, although the largest new value is 6.
        QVERIFY(loaded->SetGridDataArray(makeMatrix(3, 2, second)));
        QCOMPARE(valuesOf(*loaded), second);
        QVERIFY(fixture.Save());
        // The object in memory must still find its values after the save, without a reload.
        QCOMPARE(valuesOf(*loaded), second);
        QVERIFY(fixture.Reload());
        loaded = dynamic_cast<OvSurface*>(fixture.project()->FindDataObj(id));
        QVERIFY(loaded);
        QCOMPARE(valuesOf(*loaded), second);
        compareSurfaceInfo(loaded->GetSurfaceObjInfo(), &expected);
        // Two saves must leave no temporary files in the project folder.
        QVERIFY(QDir(fixture.folder()).entryList(QStringList() << QStringLiteral("*.tmp*"), QDir::Files).isEmpty());
    }

    void removedSurfaceLosesItsFile()
    {
        OvTestProject fixture;
        auto owned = makeSurface<OvSurface>(2, 2, {1, 2, 3, 4});
        const qint64 id = owned->GetID();
        QVERIFY(fixture.project()->AddDataObj(owned.release()));
        QVERIFY(fixture.Save());
        // The array file is named after the object's ID, so it can be located without asking the
        // surface, which is gone after the removal.
        const QString arrayFile = GetDataObjectFileBaseName(id) + QStringLiteral(".grdreg");
        QVERIFY(QFileInfo::exists(arrayFile));
        QVERIFY(fixture.project()->RemoveDataObj(id));
        // The file is checked only after this save, so the test does not require the removal alone
        // to delete it.
        QVERIFY(fixture.Save());
        QVERIFY(!QFileInfo::exists(arrayFile));
    }

    void infoVersionCheck()
    {
        OvTestProject fixture;
        const QString path = QDir(fixture.folder()).filePath(QStringLiteral("info.bin"));
        OvSurfaceInfo info;
        info.xMin = 1;
        info.yMax = 2;
        {
            // The inner scope destroys the archive before the file is opened again and patched.
            OrveArchive ar(path, OrveArchive::eStore);
            QVERIFY(info.Serialize(ar));
            QVERIFY(ar.Commit());
        }
        // The surface part's version is the 16 bits before the four bounds.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The bounds are the last data written: four doubles of 8 bytes plus the 2-byte version
        // make 34 bytes from the end.
        QVERIFY(f.seek(f.size() - 34));
        // The bytes 02 00 are version 2 in little-endian order. The length is passed explicitly
        // because the second byte is zero and would otherwise end the string.
        QVERIFY(f.write("\x02\x00", 2) == 2);
        f.close();
        OvSurfaceInfo back;
        // The file holds 1 for xMin, so a remaining 9 proves that the version is checked before
        // the bounds are read.
        back.xMin = 9;
        OrveArchive in(path, OrveArchive::eLoad);
        QVERIFY(!back.Serialize(in));
        QCOMPARE(back.xMin, 9.0);
        QVERIFY(fixture.HasDebugLog(QStringLiteral("OvSurfaceInfo -->> OvSurfaceInfo::Serialize error!")));
    }

    void sliceSavesAndReloadsAsSlice()
    {
        OvTestProject fixture;
        auto slice = std::make_unique<OvRegularSlice>();
        slice->SetID(OvObject::CreateUniqueID());
        const qint64 id = slice->GetID();
        OvRegularSliceInfo* info = slice->GetSliceObjInfo();
        QCOMPARE(info->sliceKind, 2);
        QCOMPARE(info->sliceValue, 0.0);
        // Kind and value are changed from the defaults checked just above. Otherwise a reload that
        // lost them would go unnoticed.
        info->sliceKind = 5;
        info->sliceValue = -1250.5;
        info->colCount = 2;
        info->rowCount = 2;
        info->colEndX = 100;
        info->rowEndY = 50;
        info->dataMin = 1;
        info->dataMax = 4;
        QVERIFY(slice->SetGridDataArray(makeMatrix(2, 2, {1, 2, 3, 4})));
        QVERIFY(fixture.project()->AddDataObj(slice.release()));
        QVERIFY(fixture.Save());
        QVERIFY(fixture.Reload());
        auto* loaded = dynamic_cast<OvRegularSlice*>(fixture.project()->FindDataObj(id));
        QVERIFY(loaded);
        // The cast would also succeed for a class derived from the slice, so the runtime class is
        // compared to pin down the exact type.
        QCOMPARE(loaded->GetRuntimeClass(), OvRegularSlice::GetThisClass());
        QCOMPARE(QString::fromLatin1(loaded->GetRuntimeClass()->m_lpszClassName), QStringLiteral("OvRegularSlice"));
        QCOMPARE(loaded->GetSliceObjInfo()->sliceKind, 5);
        QCOMPARE(loaded->GetSliceObjInfo()->sliceValue, -1250.5);
        QCOMPARE(loaded->GetSliceObjInfo()->colEndX, 100.0);
        QCOMPARE(valuesOf(*loaded), (std::vector<double>{1, 2, 3, 4}));
    }

    void sliceCopy()
    {
        OvTestProject fixture;
        OvRegularSliceInfo source;
        source.sliceKind = 7;
        source.sliceValue = 3.5;
        source.colCount = 4;
        OvRegularSliceInfo target;
        QVERIFY(target.Copy(&source));
        QCOMPARE(target.sliceKind, 7);
        QCOMPARE(target.sliceValue, 3.5);
        QCOMPARE(target.colCount, 4u);
        OvSurfaceInfo surfaceInfo;
        // An info of another class and a null pointer are both refused with false.
        QVERIFY(!target.Copy(&surfaceInfo));
        QVERIFY(!target.Copy(nullptr));

        auto surface = makeSurface<OvSurface>(2, 2, {1, 2, 3, 4});
        OvRegularSlice slice;
        // A slice cannot be filled from a surface either: the object's Copy is as strict about the
        // type as that of its info.
        QVERIFY(!slice.Copy(surface.get()));
    }
};

// The moc output has to be included after this because the Q_OBJECT class is defined in a source
// file, not in a header.
OV_DATA_TEST_MAIN(TestSurface)
#include "tst_surface.moc"
