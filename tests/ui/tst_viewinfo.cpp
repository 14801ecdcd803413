/*
 * Checks the display settings for a data object: colours for values, hidden values, ranges from
 * the object, copying, storing, and the registry that picks a view-info class from data class and
 * view type. Colour and visibility checks run on the info and again on an OvValueColors copy,
 * after the info or the colour-map catalogue has changed. The storage tests compare files with a
 * record that viewinfoBytes builds field by field, or damage that record at fixed offsets, so
 * layout, builder and offsets must change together. The catalogue is shared, so custom maps are
 * cleared after each test.
 */
#include "OvUiTestFixture.h"

#include "OrveArchive.h"
#include "Ov3DObject.h"
#include "Ov3DObjectInfo.h"
#include "Ov3DObjectViewinfo.h"
#include "OvColormap.h"
#include "OvFolderObject.h"
#include "OvIrreSurface.h"
#include "OvStaticColormap.h"
#include "OvSurface.h"
#include "OvTransformViewinfo.h"
#include "OvViewInfoFactory.h"

#include <QtTest>

#include <cfloat>

// A plug-in's view info, registered for surfaces in the 3D view by a static initialiser.
class OvTestSurfaceViewinfo : public OvTransformViewinfo
{
    OV_DECLARE_RUNTIME(OvTestSurfaceViewinfo)
};
OV_IMPLEMENT_RUNTIME(OvTestSurfaceViewinfo, OvTransformViewinfo, sizeof(OvTestSurfaceViewinfo))
static const OV_VIEWINFO_CLASSINIT s_surfaceIn3D(OvSurface::GetThisClass(), OvTestSurfaceViewinfo::GetThisClass(), 1001);
// A registration whose class is no view info at all.
static const OV_VIEWINFO_CLASSINIT s_notAViewinfo(OvSurface::GetThisClass(), OvFolderObject::GetThisClass(), 1002);

namespace {

// Catalogue index of "Gray scale"; the colorIndex test checks the pairing. Custom maps get later
// indexes, so this one does not move when they come and go.
constexpr unsigned int kGrayScale = 12;

OvBytes& f64(OvBytes& bytes, double v)
{
    return bytes.raw(&v, 8);
}

// The stored form of an Ov3DObjectViewinfo with these settings.
QByteArray viewinfoBytes(double dataMax, double dataMin, const QString& map, bool reverse, bool single,
                         const QColor& color, double dispMax, double dispMin, bool above, bool below, bool legend,
                         bool dataRange, bool inited)
{
    // The record nests by class: the object's part takes 18 bytes here, then come the base view
    // info's version and initialised flag, then this class's own version at offset 21. Ranges go
    // maximum first, as in the setters, and the colour is four 32-bit integers. The damage tests
    // count on these offsets.
    OvBytes b;
    b.obj(QString(), 0).u16(1).b(inited).u16(1);
    f64(b, dataMax);
    f64(b, dataMin);
    b.str(map).b(reverse).b(single).i32(color.red()).i32(color.green()).i32(color.blue()).i32(color.alpha());
    f64(b, dispMax);
    f64(b, dispMin);
    b.b(above).b(below).b(legend).b(dataRange);
    return b.bytes;
}

// A failed Serialize skips Commit, so true means that the record was both written and committed.
// The archive closes on return, and callers can read the file at once.
bool storeTo(const QString& file, OvObject& object)
{
    OrveArchive ar(file, OrveArchive::eStore);
    return object.Serialize(ar) && ar.Commit();
}

bool loadFrom(const QString& file, OvObject& object)
{
    OrveArchive ar(file, OrveArchive::eLoad);
    return object.Serialize(ar);
}

// A ramp from black at position 0 to white at position 255: only the second entry's channels are
// set, the first keeps its zeros. Callers release() the map into the catalogue, which then owns
// it.
std::unique_ptr<OvColormap> twoPointMap(const QString& name)
{
    auto map = std::make_unique<OvColormap>(name, 2);
    map->m_pPosition[0] = 0;
    map->m_pPosition[1] = 255;
    map->m_pRed[1] = map->m_pGreen[1] = map->m_pBlue[1] = 255;
    return map;
}

} // namespace

class TestViewInfo : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and data row. The catalogue outlives the tests, and a custom
    // map left in it would shift later ones: colormapByName counts on "Mine" getting index 53.
    void cleanup() { OvStaticColormap::Instance()->ClearCustomColormap(); }

    // A fresh info holds its ranges inside out, maximum -DBL_MAX and minimum DBL_MAX, as
    // goldenBytes shows in the stored form, so the display range is invalid until something sets
    // it.
    void freshDefaults()
    {
        Ov3DObjectViewinfo info;
        QCOMPARE(info.GetColorIndex(), 0u);
        QCOMPARE(info.GetColormapName(), OvStaticColormap::Instance()->IndexToName(0));
        QVERIFY(!info.IsDisplayValid());
        QVERIFY(!info.IsInitedByObject());
        QVERIFY(info.IsColorInDataRange());
        QVERIFY(info.IsTransparentLarger() && info.IsTransparentSmaller() && info.IsShowLegend());
        // Never initialised: every value gets white and false.
        for (double v : {-1e300, 0.0, 42.0, 1e300}) {
            // Starts from black, so the white found afterwards must have been written by the call
            // that returned false.
            unsigned char r = 0, g = 0, b = 0;
            QVERIFY(!info.GetRGBColor(v, r, g, b));
            QCOMPARE(int(r), 255);
            QCOMPARE(int(g), 255);
            QCOMPARE(int(b), 255);
        }
    }

    // A value is first limited to the display range, then scaled to a table index over the data
    // range or, with dataRange false, over the display range; the fraction is cut off. In the
    // first row 10 is limited to 20, and 20 / 100 * 255 = 51. When the range used for scaling is
    // empty, inverted or too small, the single colour is given and the result is false.
    void rgbColor_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<bool>("dataRange");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<double>("dataMin");
        QTest::addColumn<double>("dataMax");
        QTest::addColumn<double>("dispMin");
        QTest::addColumn<double>("dispMax");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("index"); // -1: the single colour
        QTest::addColumn<bool>("result");

        QTest::newRow("data range, below display") << false << true << false << 0.0 << 100.0 << 20.0 << 80.0 << 10.0 << 51 << true;
        QTest::newRow("data range, display min") << false << true << false << 0.0 << 100.0 << 20.0 << 80.0 << 20.0 << 51 << true;
        QTest::newRow("data range, above display") << false << true << false << 0.0 << 100.0 << 20.0 << 80.0 << 100.0 << 204 << true;
        QTest::newRow("data range, inside") << false << true << false << 0.0 << 100.0 << 20.0 << 80.0 << 50.0 << 127 << true;
        // The data range is empty here but plays no part: 5 / 10 * 255 = 127.5, cut to 127.
        QTest::newRow("display range, middle") << false << false << false << 7.0 << 7.0 << 0.0 << 10.0 << 5.0 << 127 << true;
        QTest::newRow("display range, above") << false << false << false << 7.0 << 7.0 << 0.0 << 10.0 << 20.0 << 255 << true;
        QTest::newRow("display range, below") << false << false << false << 7.0 << 7.0 << 0.0 << 10.0 << -3.0 << 0 << true;
        // The limit to 10 has to come before the conversion to an index: 1e300 scaled as it is
        // would not fit an integer, and converting it would be undefined.
        QTest::newRow("display range, far out") << false << false << false << 0.0 << 1.0 << 0.0 << 10.0 << 1e300 << 255 << true;
        QTest::newRow("display range, far below") << false << false << false << 0.0 << 1.0 << 0.0 << 10.0 << -1e300 << 0 << true;
        QTest::newRow("reversed") << false << false << true << 0.0 << 1.0 << 0.0 << 10.0 << 0.0 << 255 << true;
        // With dataRange set, the good display range 0..10 does not help: the data range has no
        // width to divide by.
        QTest::newRow("empty data range") << false << true << false << 7.0 << 7.0 << 0.0 << 10.0 << 7.0 << -1 << false;
        QTest::newRow("empty display range") << false << false << false << 0.0 << 10.0 << 7.0 << 7.0 << 7.0 << -1 << false;
        // A width of 1e-21 counts as no range at all, so nothing is divided by it.
        QTest::newRow("data range below 1e-20") << false << true << false << 0.0 << 1e-21 << 0.0 << 1e-21 << 0.0 << -1 << false;
        QTest::newRow("inverted display range") << false << false << false << 0.0 << 10.0 << 10.0 << 0.0 << 5.0 << -1 << false;
        // The single colour needs no range, so the result is true although both ranges are empty.
        // The same colour with false marks the fallback.
        QTest::newRow("single colour, no range") << true << true << false << 7.0 << 7.0 << 7.0 << 7.0 << 7.0 << -1 << true;
        QTest::newRow("single colour, good range") << true << false << false << 0.0 << 10.0 << 0.0 << 10.0 << 5.0 << -1 << true;
    }

    void rgbColor()
    {
        QFETCH(bool, single);
        QFETCH(bool, dataRange);
        QFETCH(bool, reverse);
        QFETCH(double, dataMin);
        QFETCH(double, dataMax);
        QFETCH(double, dispMin);
        QFETCH(double, dispMax);
        QFETCH(double, value);
        QFETCH(int, index);
        QFETCH(bool, result);

        Ov3DObjectViewinfo info;
        // Gray scale: entry k is (k, k, k), so the colour shows the index.
        info.SetColorIndex(kGrayScale);
        info.SetReverseColormap(reverse);
        info.SetUseSingleColor(single);
        info.SetSingleColor(QColor(1, 2, 3));
        info.SetColorInDataRange(dataRange);
        info.SetDataMaxMin(dataMax, dataMin);
        info.SetDisplayMaxMin(dispMax, dispMin);
        unsigned char r = 0, g = 0, b = 0;
        QCOMPARE(info.GetRGBColor(value, r, g, b), result);
        if (index < 0) {
            QCOMPARE(QColor(r, g, b), QColor(1, 2, 3));
        } else {
            QCOMPARE(int(r), index);
            QCOMPARE(int(g), index);
            QCOMPARE(int(b), index);
        }
        // The copy for a worker thread colours alike, and keeps doing so after the info changes.
        const OvValueColors colours = info.GetValueColors();
        info.SetReverseColormap(!reverse);
        info.SetUseSingleColor(!single);
        // For 20..80 this sets maximum 19 and minimum 81, an inverted range. A copy that read the
        // info's settings instead of its own would take in these changes.
        info.SetDisplayMaxMin(dispMin - 1, dispMax + 1);
        unsigned char rgb[3] = {0, 0, 0};
        QCOMPARE(colours.GetRGBColors(&value, 1, rgb, 3), result);
        QCOMPARE(QColor(rgb[0], rgb[1], rgb[2]), QColor(r, g, b));
    }

    // The info goes on holding the index of a map that has left the catalogue, so the lookup has
    // to notice at the time of use that the index no longer names a map.
    void missingColourTables()
    {
        // A custom map chosen, then removed from the catalogue: no tables to read.
        OvStaticColormap* catalogue = OvStaticColormap::Instance();
        catalogue->AddCustomColormap(twoPointMap(QStringLiteral("Gone")).release());
        unsigned int index = 0;
        QVERIFY(catalogue->NameToIndex(QStringLiteral("Gone"), index));
        Ov3DObjectViewinfo info;
        info.SetColorIndex(index);
        QCOMPARE(info.GetColorIndex(), index);
        info.SetSingleColor(QColor(1, 2, 3));
        info.SetColorInDataRange(false);
        info.SetDisplayMaxMin(10.0, 0.0);
        catalogue->ClearCustomColormap();
        // The lookup never reads the freed tables: it takes those the catalogue still
        // has for the index (map 0's), never a null or stale table.
        unsigned char* red = nullptr;
        unsigned char* green = nullptr;
        unsigned char* blue = nullptr;
        QVERIFY(catalogue->GetNormalColormap(0u, false, red, green, blue));
        unsigned char r = 0, g = 0, b = 0;
        QVERIFY(info.GetRGBColor(5.0, r, g, b));
        // 5 in 0..10 gives 127.5, cut to 127. The colour has to come from a table; the single
        // colour (1, 2, 3) would mean that the range or the lookup had failed.
        QCOMPARE(QColor(r, g, b), QColor(red[127], green[127], blue[127]));
    }

    // A copy taken for a worker thread keeps the tables of its map when the map leaves the catalogue.
    void valueColorsKeepTheirTables()
    {
        OvStaticColormap* catalogue = OvStaticColormap::Instance();
        catalogue->AddCustomColormap(twoPointMap(QStringLiteral("Leaving")).release());
        unsigned int index = 0;
        QVERIFY(catalogue->NameToIndex(QStringLiteral("Leaving"), index));
        Ov3DObjectViewinfo info;
        info.SetColorIndex(index);
        info.SetColorInDataRange(false);
        info.SetDisplayMaxMin(10.0, 0.0);
        const double values[2] = {0.0, 10.0};
        unsigned char expected[6] = {};
        QVERIFY(info.GetRGBColors(values, 2, expected, 3));
        // The copy has to be taken while the map is still in the catalogue; afterwards the info
        // itself would fall back to map 0.
        const OvValueColors colours = info.GetValueColors();
        catalogue->ClearCustomColormap();
        unsigned char rgb[6] = {};
        QVERIFY(colours.GetRGBColors(values, 2, rgb, 3));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(rgb), 6),
                 QByteArray(reinterpret_cast<const char*>(expected), 6));
        // The fixed colours show that the tables are those of twoPointMap, black then white, and
        // not merely the same in both calls.
        QCOMPARE(int(rgb[0]), 0);
        QCOMPARE(int(rgb[3]), 255);
    }

    // The range is 0..10 in every row. A set flag hides the values on its side of the range, a
    // cleared one lets them through however far out, and a value on the limit counts as inside.
    void displayValue_data()
    {
        QTest::addColumn<bool>("above");
        QTest::addColumn<bool>("below");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("shown");
        QTest::newRow("inside") << true << true << 5.0 << true;
        QTest::newRow("on the maximum") << true << true << 10.0 << true;
        QTest::newRow("above, hidden") << true << true << 10.5 << false;
        QTest::newRow("below, hidden") << true << true << -0.5 << false;
        QTest::newRow("above, kept") << false << true << 10.5 << true;
        QTest::newRow("below, kept") << true << false << -0.5 << true;
        QTest::newRow("no flags, far out") << false << false << 1e300 << true;
    }

    void displayValue()
    {
        QFETCH(bool, above);
        QFETCH(bool, below);
        QFETCH(double, value);
        QFETCH(bool, shown);
        Ov3DObjectViewinfo info;
        info.SetDisplayMaxMin(10.0, 0.0);
        info.SetTransparentLarger(above);
        info.SetTransparentSmaller(below);
        QCOMPARE(info.IsDisplayValue(value), shown);
        const OvValueColors colours = info.GetValueColors();
        info.SetTransparentLarger(!above);
        info.SetTransparentSmaller(!below);
        QCOMPARE(colours.IsDisplayValue(value), shown);
    }

    // The object's data range becomes both the data range and the display range. The transform
    // view info also puts its plane in the middle, (10 + 30) / 2 = 20 on z, with the normal along
    // z.
    void initByDataObject()
    {
        Ov3DObject object;
        object.Get3DDataObjInfo()->dataMin = 10.0;
        object.Get3DDataObjInfo()->dataMax = 30.0;

        Ov3DObjectViewinfo info;
        QVERIFY(info.InitByDataObject(&object));
        QVERIFY(info.IsInitedByObject());
        QCOMPARE(info.GetDataMin(), 10.0);
        QCOMPARE(info.GetDataMax(), 30.0);
        QCOMPARE(info.GetDisplayMin(), 10.0);
        QCOMPARE(info.GetDisplayMax(), 30.0);

        OvTransformViewinfo transform;
        QVERIFY(transform.InitByDataObject(&object));
        QCOMPARE(transform.GetPlanePoint().z, 20.0);
        QCOMPARE(transform.GetPlanePoint().x, 0.0);
        QCOMPARE(transform.GetPlaneNormal().z, 1.0);
        QCOMPARE(transform.GetPlaneNormal().x, 0.0);

        // An invalid range is taken over but leaves the view info uninitialised.
        Ov3DObject empty;
        // The info was initialised above, so this also checks that a failed call clears the flag
        // and does not leave the old true.
        QVERIFY(!info.InitByDataObject(&empty));
        QVERIFY(!info.IsInitedByObject());
        QVERIFY(!transform.InitByDataObject(&empty));
        QCOMPARE(transform.GetPlanePoint().z, 20.0);

        OvFolderObject folder;
        // Neither a folder nor null has a 3D data range to take over. The base class refuses even
        // a good object.
        QVERIFY(!info.InitByDataObject(&folder));
        QVERIFY(!info.InitByDataObject(nullptr));
        OvViewInfoBase base;
        QVERIFY(!base.InitByDataObject(&object));
    }

    void copy()
    {
        // Every setting differs from its default, so a field left out of the copy would show.
        Ov3DObjectViewinfo source;
        source.SetColorIndex(kGrayScale);
        source.SetReverseColormap(true);
        source.SetUseSingleColor(true);
        source.SetSingleColor(QColor(9, 8, 7, 6));
        source.SetDisplayMaxMin(8.0, 2.0);
        source.SetDataMaxMin(9.0, 1.0);
        source.SetShowLegend(false);
        source.SetColorInDataRange(false);
        source.SetTransparentLarger(false);
        source.SetTransparentSmaller(false);
        source.SetName(QStringLiteral("settings"));

        OvTransformViewinfo target;
        // The qualified name runs the Ov3DObjectViewinfo version alone, for which this source is
        // enough. The checks below find its settings still in place after the refused call that
        // follows.
        QVERIFY(target.Ov3DObjectViewinfo::copy(&source));
        QVERIFY(!target.copy(&source)); // the transform part needs a transform source
        QCOMPARE(target.GetColorIndex(), kGrayScale);
        QCOMPARE(target.GetColormapName(), QStringLiteral("Gray scale"));
        QVERIFY(target.IsReverseColormap() && target.IsUseSingleColor());
        QCOMPARE(target.GetSingleColor(), QColor(9, 8, 7, 6));
        QCOMPARE(target.GetDisplayMax(), 8.0);
        QCOMPARE(target.GetDataMin(), 1.0);
        QVERIFY(!target.IsShowLegend() && !target.IsColorInDataRange());
        QVERIFY(!target.IsTransparentLarger() && !target.IsTransparentSmaller());
        QCOMPARE(target.GetName(), QStringLiteral("settings"));

        OvTransformViewinfo other;
        other.SetProjectToPlane(true);
        other.SetPlaneNormal(Ov3DPoint(1, 0, 0));
        other.SetAxisFlags(false, true, false);
        other.SetOffsetPoint(Ov3DPoint(1, 2, 3));
        QVERIFY(target.copy(&other));
        QVERIFY(target.IsProjectToPlane());
        QCOMPARE(target.GetPlaneNormal().x, 1.0);
        QVERIFY(!target.GetXFlag() && target.GetYFlag() && !target.GetZFlag());
        QCOMPARE(target.GetOffsetPoint().y, 2.0);

        OvViewInfoBase base;
        // Null, the object itself and a source of a lesser class are refused. The other way round
        // works: the base accepts a derived source.
        QVERIFY(!source.copy(nullptr));
        QVERIFY(!source.copy(&source));
        QVERIFY(!source.copy(&base));
        QVERIFY(base.copy(&source));
    }

    void colorIndex()
    {
        Ov3DObjectViewinfo info;
        info.SetColorIndex(kGrayScale);
        QCOMPARE(info.GetColormapName(), QStringLiteral("Gray scale"));
        // An index that names no map falls back to map 0, name and index together.
        info.SetColorIndex(4000);
        QCOMPARE(info.GetColorIndex(), 0u);
        QCOMPARE(info.GetColormapName(), OvStaticColormap::Instance()->IndexToName(0));
    }

    // A change in the order, width or default of a field shows up here as a difference from the
    // hand-built record. Hex strings are compared so that a failure prints readable bytes.
    void goldenBytes()
    {
        OvUiTestProject project;
        Ov3DObjectViewinfo info;
        info.SetColorIndex(kGrayScale);
        info.SetDataMaxMin(100.0, -5.0);
        info.SetDisplayMaxMin(80.0, 20.0);
        info.SetSingleColor(QColor(10, 20, 30, 40));
        info.SetTransparentSmaller(false);
        info.SetShowLegend(false);
        const QString file = project.folder() + QStringLiteral("/vi.bin");
        QVERIFY(storeTo(file, info));
        QCOMPARE(ovReadFile(file).toHex(),
                 viewinfoBytes(100.0, -5.0, QStringLiteral("Gray scale"), false, false, QColor(10, 20, 30, 40), 80.0,
                               20.0, true, false, false, true, false)
                     .toHex());

        OvTransformViewinfo transform;
        transform.SetProjectToPlane(true);
        transform.SetPlanePoint(Ov3DPoint(1, 2, 3));
        transform.SetAxisFlags(true, false, true);
        QVERIFY(storeTo(file, transform));
        // The transform part follows the whole base record: its version, the project flag, the
        // plane point, the plane normal (0, 0, 1 by default), three axis flags and the offset
        // point.
        OvBytes tail;
        tail.u16(1).b(true);
        for (double v : {1.0, 2.0, 3.0, 0.0, 0.0, 1.0})
            f64(tail, v);
        tail.b(true).b(false).b(true);
        for (double v : {0.0, 0.0, 0.0})
            f64(tail, v);
        QCOMPARE(ovReadFile(file).toHex(),
                 (viewinfoBytes(-DBL_MAX, DBL_MAX, QStringLiteral("Rainbow"), false, false, Qt::white, -DBL_MAX,
                                DBL_MAX, true, true, true, true, false) +
                  tail.bytes)
                     .toHex());

        OvTransformViewinfo back;
        QVERIFY(loadFrom(file, back));
        QVERIFY(back.IsProjectToPlane());
        QCOMPARE(back.GetPlanePoint().y, 2.0);
        QVERIFY(back.GetXFlag() && !back.GetYFlag() && back.GetZFlag());
    }

    // The offsets follow viewinfoBytes: 2 + 8 + 8 = 18 is the base version, and 21, after that
    // version and the one-byte flag, is the version of this class. Only the row that damages the
    // latter expects a log message.
    void damagedRecord_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("log");
        const QByteArray good = viewinfoBytes(1, 0, QStringLiteral("Rainbow"), false, false, Qt::white, 1, 0, true,
                                              true, true, true, true);
        QByteArray baseVersion = good;
        baseVersion[2 + 8 + 8] = 2;
        QByteArray ownVersion = good;
        ownVersion[2 + 8 + 8 + 2 + 1] = 3;
        QTest::newRow("base version") << baseVersion << QString();
        QTest::newRow("own version") << ownVersion << "Ov3DObjectViewinfo -->> Ov3DObjectViewinfo::Serialize error!";
        // Gone are the 20 bytes after the colour and the last 10 of its 16, so the record ends in
        // the middle of the green channel.
        QTest::newRow("cut in the colour") << good.left(good.size() - 30) << QString();
        // All but the last byte is there, so settings applied while still reading would already be
        // in place when the failure is noticed.
        QTest::newRow("cut in the last flag") << good.left(good.size() - 1) << QString();
        // The first 39 bytes run up to the map name, whose count is then given as 2^60 with
        // nothing after it. Reading must fail on such a count.
        QByteArray hugeName = good.left(2 + 8 + 8 + 2 + 1 + 2 + 16);
        hugeName += OvBytes().i64(Q_INT64_C(1) << 60).bytes;
        QTest::newRow("name count") << hugeName << QString();
        QTest::newRow("empty") << QByteArray() << QString();
    }

    // A damaged record fails and leaves the view info as it was.
    void damagedRecord()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, log);
        OvUiTestProject project;
        const QString file = project.folder() + QStringLiteral("/vi.bin");
        QVERIFY(ovWriteFile(file, bytes));
        Ov3DObjectViewinfo info;
        // These differ from the record's Rainbow and maximum 1, so a partly applied record would
        // show.
        info.SetColorIndex(kGrayScale);
        info.SetDisplayMaxMin(3.0, 2.0);
        QVERIFY(!loadFrom(file, info));
        QCOMPARE(info.GetColorIndex(), kGrayScale);
        QCOMPARE(info.GetDisplayMax(), 3.0);
        if (!log.isEmpty())
            QVERIFY2(project.debugLogs.contains(log), qPrintable(project.debugLogs.join('|')));
    }

    void transformVersion()
    {
        OvUiTestProject project;
        const QString file = project.folder() + QStringLiteral("/vi.bin");
        OvTransformViewinfo transform;
        QVERIFY(storeTo(file, transform));
        QByteArray bytes = ovReadFile(file);
        // The length of the base part is the offset of the transform's version. It depends on the
        // map name, which must be the default Rainbow, but not on the numbers, so zeros will do.
        const int ownVersion = viewinfoBytes(0, 0, QStringLiteral("Rainbow"), false, false, Qt::white, 0, 0, true,
                                             true, true, true, false)
                                   .size();
        bytes[ownVersion] = 4;
        QVERIFY(ovWriteFile(file, bytes));
        QVERIFY(!loadFrom(file, transform));
        QVERIFY(project.debugLogs.contains(QStringLiteral("OvTransformViewinfo -->> OvTransformViewinfo::Serialize error!")));
    }

    // Maps are found again by name after loading: custom maps may have moved, or gone.
    void colormapByName_data()
    {
        // The first custom map gets index 53 and the second 54, so "Mine" moves when "Other" is
        // added before it. A name that is not found gives index 0.
        QTest::addColumn<QStringList>("customsAtLoad");
        QTest::addColumn<int>("index");
        QTest::newRow("same place") << QStringList{QStringLiteral("Mine")} << 53;
        QTest::newRow("moved") << QStringList{QStringLiteral("Other"), QStringLiteral("Mine")} << 54;
        QTest::newRow("gone") << QStringList{QStringLiteral("Other")} << 0;
    }

    void colormapByName()
    {
        QFETCH(QStringList, customsAtLoad);
        QFETCH(int, index);
        OvUiTestProject project;
        OvStaticColormap* catalogue = OvStaticColormap::Instance();
        catalogue->AddCustomColormap(twoPointMap(QStringLiteral("Mine")).release());
        Ov3DObjectViewinfo info;
        info.SetColorIndex(53);
        QCOMPARE(info.GetColormapName(), QStringLiteral("Mine"));
        const QString file = project.folder() + QStringLiteral("/vi.bin");
        QVERIFY(storeTo(file, info));

        catalogue->ClearCustomColormap();
        for (const QString& name : customsAtLoad)
            catalogue->AddCustomColormap(twoPointMap(name).release());
        Ov3DObjectViewinfo back;
        // Starting from another map shows that index 0 in the row "gone" comes from loading and is
        // not the untouched default.
        back.SetColorIndex(kGrayScale);
        QVERIFY(loadFrom(file, back));
        QCOMPARE(back.GetColorIndex(), unsigned(index));
        // The stored name is kept even when no map has it.
        QCOMPARE(back.GetColormapName(), QStringLiteral("Mine"));
    }

    void runtimeClasses()
    {
        for (const char* name : {"OvViewInfoBase", "Ov3DObjectViewinfo", "OvTransformViewinfo", "OvViewInfoUIFactory",
                                 "OvViewInfoManager"}) {
            std::unique_ptr<OvObject> made(OvRuntimeClass::InstanceObject(name));
            QVERIFY2(made, name);
            QCOMPARE(QByteArray(made->GetRuntimeClass()->m_lpszClassName), QByteArray(name));
        }
        QVERIFY(OvTransformViewinfo::GetThisClass()->IsDerivedFrom(Ov3DObjectViewinfo::GetThisClass()));
        QVERIFY(Ov3DObjectViewinfo::GetThisClass()->IsDerivedFrom(OvViewInfoBase::GetThisClass()));
    }

    // Class and view type must both match: 1001 to 1003 are registered for Ov3DObject, 1004 is
    // not. The two OvSurface rows rest on the static registrations at the top.
    void registry_data()
    {
        QTest::addColumn<QByteArray>("dataClass");
        QTest::addColumn<qint64>("viewType");
        QTest::addColumn<QByteArray>("created"); // empty: nothing
        QTest::newRow("3D object, 3D") << QByteArray("Ov3DObject") << qint64(1001) << QByteArray("Ov3DObjectViewinfo");
        QTest::newRow("3D object, face") << QByteArray("Ov3DObject") << qint64(1002) << QByteArray("Ov3DObjectViewinfo");
        QTest::newRow("3D object, section") << QByteArray("Ov3DObject") << qint64(1003) << QByteArray("Ov3DObjectViewinfo");
        QTest::newRow("3D object, other type") << QByteArray("Ov3DObject") << qint64(1004) << QByteArray();
        QTest::newRow("3D object, no bridge") << QByteArray("Ov3DObject") << qint64(-1) << QByteArray();
        QTest::newRow("registered subclass") << QByteArray("OvSurface") << qint64(1001) << QByteArray("OvTestSurfaceViewinfo");
        QTest::newRow("class is no view info") << QByteArray("OvSurface") << qint64(1002) << QByteArray();
        // The lookup does not climb to OvSurface, whose entry for 1001 would otherwise match.
        QTest::newRow("subclass, base not searched") << QByteArray("OvIrreSurface") << qint64(1001) << QByteArray();
        QTest::newRow("no spatial object") << QByteArray("OvFolderObject") << qint64(1001) << QByteArray();
    }

    void registry()
    {
        QFETCH(QByteArray, dataClass);
        QFETCH(qint64, viewType);
        QFETCH(QByteArray, created);
        std::unique_ptr<OvObject> object(OvRuntimeClass::InstanceObject(dataClass.constData()));
        QVERIFY(object);
        object->SetID(77);
        OvObjNode node;
        node.SetEmbedObject(object.get());
        // The caller owns the new view info. Null means that nothing was created and compares as
        // an empty class name.
        std::unique_ptr<OvViewInfoBase> info(OvViewInfoFactory::Instance()->CreateViewInfo(&node, viewType));
        QCOMPARE(info ? QByteArray(info->GetRuntimeClass()->m_lpszClassName) : QByteArray(), created);
    }

    void registryRules()
    {
        OvViewInfoFactory* factory = OvViewInfoFactory::Instance();
        const OvRuntimeClass* object3D = Ov3DObject::GetThisClass();
        // Static registrations are counted too, so the test compares the number before and after
        // instead of using a fixed one.
        const size_t before = factory->GetRegistrations().size();
        // The first registration of a pair wins; null classes are ignored.
        OV_Viewinfo_ClassInit(object3D, OvTransformViewinfo::GetThisClass(), 1001);
        OV_Viewinfo_ClassInit(nullptr, OvTransformViewinfo::GetThisClass(), 7001);
        OV_Viewinfo_ClassInit(object3D, nullptr, 7001);
        QCOMPARE(factory->GetRegistrations().size(), before);
        QCOMPARE(factory->FindViewInfoClass(object3D, 1001), Ov3DObjectViewinfo::GetThisClass());

        // A node without object, or no node, gets nothing.
        OvObjNode node;
        QVERIFY(!factory->CreateViewInfo(&node, 1001));
        // Now the node knows an object id but still has no object; the id alone is not enough to
        // pick a class.
        node.SetEmbedObjectID(5);
        QVERIFY(!factory->CreateViewInfo(&node, 1001));
        QVERIFY(!factory->CreateViewInfo(nullptr, 1001));
    }
};

// The moc file is included after the class because Q_OBJECT stands in a .cpp file; without it the
// meta-object code that QtTest uses to find the slots would be missing from the program.
OV_UI_TEST_MAIN(TestViewInfo)
#include "tst_viewinfo.moc"
