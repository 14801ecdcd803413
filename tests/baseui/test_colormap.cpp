/*
 * Tests how colour points at arbitrary positions become tables of 256 entries, and what the
 * built-in catalogue holds. For hand-made maps, makeMap fills the points, build has the catalogue
 * sort them and compute the tables, and entry reads one colour back, so build must come before
 * entry. The built-in maps are read through catalogueEntry from the shared catalogue, which these
 * tests do not change. Expected colours are exact, so a change in rounding or in the order of
 * equal points shows up at once.
 */
#include "OvColormap.h"
#include "OvNormColormap.h"
#include "OvStaticColormap.h"

#include <QElapsedTimer>
#include <QtTest>

#include <limits>
#include <vector>

namespace
{

// One colour point. The colour parts are meant to be 0 to 255, since makeMap casts them to
// unsigned char; the position may be any float, even infinity or NaN.
struct Pt
{
    float position;
    int red, green, blue;
};

std::unique_ptr<OvColormap> makeMap(const std::vector<Pt>& points)
{
    // The arrays are sized by this count and then written by index, so the count must match the
    // number of points. The points are copied unsorted, as a damaged file might hold them.
    auto map = std::make_unique<OvColormap>(QStringLiteral("test"), unsigned(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        map->m_pPosition[i] = points[i].position;
        map->m_pRed[i] = static_cast<unsigned char>(points[i].red);
        map->m_pGreen[i] = static_cast<unsigned char>(points[i].green);
        map->m_pBlue[i] = static_cast<unsigned char>(points[i].blue);
    }
    return map;
}

QColor entry(OvNormColormap& tables, int k, bool reversed = false)
{
    unsigned char *r, *g, *b;
    // Hands out pointers into the tables, which stay the owner, so nothing is freed here. k must
    // be 0 to 255; it is not checked.
    tables.GetNormalColormap(reversed, r, g, b);
    return QColor(r[k], g[k], b[k]);
}

QColor catalogueEntry(unsigned int index, int k, bool reversed = false)
{
    unsigned char *r, *g, *b;
    // An unknown index does not fail but gives the tables of map 0, so a wrong index in a test row
    // shows up as a wrong colour.
    OvStaticColormap::Instance()->GetNormalColormap(index, reversed, r, g, b);
    return QColor(r[k], g[k], b[k]);
}

// Sorts the points inside the map and fills the normal and the reversed tables in one call. The
// map is therefore changed too, which the sorting tests rely on.
void build(OvColormap* map, OvNormColormap* tables)
{
    OvStaticColormap::Instance()->SortColormap(map, tables);
}

} // namespace

class TestColormap : public QObject
{
    Q_OBJECT

private slots:
    void threePointExample_data();
    void threePointExample();
    void reversedTablesMirrorNormal();
    void grayIsIdentity_data();
    void grayIsIdentity();
    void singlePointFillsAllTables();
    void tinySpanTakesFirstColour();
    void pointsOutOfOrderAreSorted();
    void hardStepTakesLaterColour();
    void invalidMapLeavesTables();
    void nonFinitePositionsGiveDefinedTables_data();
    void nonFinitePositionsGiveDefinedTables();
    void hugeUnsortedMapSortsQuickly();

    void builtinMaps_data();
    void builtinMaps();
    void builtinEntries_data();
    void builtinEntries();
    void chromaDepthSteps();
};

// The span is 255, so the middle point lands on entry 128 and colours are interpolated by entry
// number with the fraction cut off. Entry 1 is 255 * 1 / 128 = 1.99, giving 1; entry 64 is 127.5,
// giving 127. On the falling side, entry 200 is 255 * 55 / 127 = 110.4, giving 110. Rounding to
// nearest would break several of these rows.
void TestColormap::threePointExample_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QColor>("expected");
    const struct
    {
        int k;
        QColor c;
    } rows[] = {{0, QColor(0, 0, 255)},       {1, QColor(1, 1, 255)},       {2, QColor(3, 3, 255)},
                {64, QColor(127, 127, 255)},  {128, QColor(255, 255, 255)}, {129, QColor(255, 252, 252)},
                {130, QColor(255, 250, 250)}, {200, QColor(255, 110, 110)}, {254, QColor(255, 2, 2)},
                {255, QColor(255, 0, 0)}};
    for (const auto& row : rows)
        QTest::addRow("entry %d", row.k) << row.k << row.c;
}

void TestColormap::threePointExample()
{
    QFETCH(int, k);
    QFETCH(QColor, expected);
    auto map = makeMap({{0, 0, 0, 255}, {128, 255, 255, 255}, {255, 255, 0, 0}});
    OvNormColormap tables;
    build(map.get(), &tables);
    QCOMPARE(entry(tables, k), expected);
}

void TestColormap::reversedTablesMirrorNormal()
{
    auto map = makeMap({{0, 0, 0, 255}, {128, 255, 255, 255}, {255, 255, 0, 0}});
    OvNormColormap tables;
    build(map.get(), &tables);
    QCOMPARE(entry(tables, 0, true), QColor(255, 0, 0));
    // Reversed entry k is normal entry 255 - k, for all three colour parts.
    for (int k = 0; k < 256; ++k)
        QCOMPARE(entry(tables, k, true), entry(tables, 255 - k));
}

void TestColormap::grayIsIdentity_data()
{
    // Positions are scaled by the map's own span, so a map over 0 to 100 must give the same tables
    // as one over 0 to 255.
    QTest::addColumn<float>("last");
    QTest::newRow("0 to 255") << 255.0f;
    QTest::newRow("0 to 100") << 100.0f;
}

void TestColormap::grayIsIdentity()
{
    QFETCH(float, last);
    auto map = makeMap({{0, 0, 0, 0}, {last, 255, 255, 255}});
    OvNormColormap tables;
    build(map.get(), &tables);
    // The fraction is cut off, so a result even slightly below k would come out as k - 1. Checking
    // all entries catches such a loss anywhere in the table.
    for (int k = 0; k < 256; ++k)
        QCOMPARE(entry(tables, k), QColor(k, k, k));
}

// A single point has a span of zero, which cannot be divided by. Its colour fills both directions
// instead.
void TestColormap::singlePointFillsAllTables()
{
    auto map = makeMap({{42, 10, 20, 30}});
    OvNormColormap tables;
    build(map.get(), &tables);
    for (int k = 0; k < 256; ++k) {
        QCOMPARE(entry(tables, k), QColor(10, 20, 30));
        QCOMPARE(entry(tables, k, true), QColor(10, 20, 30));
    }
}

// A span this small is treated like no span at all: nothing is interpolated and one colour fills
// the table.
void TestColormap::tinySpanTakesFirstColour()
{
    // Given out of order: after sorting the first point is the blue one.
    auto map = makeMap({{5e-11f, 255, 0, 0}, {0.0f, 0, 0, 255}});
    OvNormColormap tables;
    build(map.get(), &tables);
    for (int k = 0; k < 256; ++k)
        QCOMPARE(entry(tables, k), QColor(0, 0, 255));
}

void TestColormap::pointsOutOfOrderAreSorted()
{
    auto map = makeMap({{100, 255, 0, 0}, {0, 0, 0, 255}, {50, 0, 255, 0}});
    OvNormColormap tables;
    build(map.get(), &tables);
    QCOMPARE(entry(tables, 0), QColor(0, 0, 255));
    // Position 50 is half of the span, and 0.5 * 256 is entry 128.
    QCOMPARE(entry(tables, 128), QColor(0, 255, 0));
    QCOMPARE(entry(tables, 255), QColor(255, 0, 0));
    // The map itself is now in order. The green value at index 1 shows that the colours moved
    // along with their positions.
    QCOMPARE(map->m_pPosition[0], 0.0f);
    QCOMPARE(map->m_pPosition[1], 50.0f);
    QCOMPARE(map->m_pPosition[2], 100.0f);
    QCOMPARE(int(map->m_pGreen[1]), 255);
}

void TestColormap::hardStepTakesLaterColour()
{
    // Two points at 50 make a step at entry 128.
    auto map = makeMap({{0, 0, 0, 0}, {50, 100, 0, 0}, {50, 0, 200, 0}, {100, 0, 0, 0}});
    OvNormColormap tables;
    build(map.get(), &tables);
    // Up to the step the first point at 50 is the target: 100 * 127 / 128 = 99.2, giving 99. From
    // entry 128 on the second one is the start, and 200 * 126 / 127 = 198.4 gives 198. This needs
    // a sort that keeps points of equal position in their given order.
    QCOMPARE(entry(tables, 127), QColor(99, 0, 0));
    QCOMPARE(entry(tables, 128), QColor(0, 200, 0));
    QCOMPARE(entry(tables, 129), QColor(0, 198, 0));
}

void TestColormap::invalidMapLeavesTables()
{
    // A map without points is invalid, and building from it must leave the tables as they were
    // created, all black.
    OvColormap empty(QStringLiteral("empty"), 0);
    QVERIFY(!empty.IsValid());
    OvNormColormap tables;
    build(&empty, &tables);
    for (int k = 0; k < 256; ++k)
        QCOMPARE(entry(tables, k), QColor(0, 0, 0));

    auto map = makeMap({{0, 9, 9, 9}, {1, 9, 9, 9}});
    QVERIFY(map->IsValid());
    // One missing array is enough to make a map invalid. The tables stay black and take nothing
    // from the 9s that are still in the other arrays.
    map->m_pGreen.reset();
    QVERIFY(!map->IsValid());
    build(map.get(), &tables);
    QCOMPARE(entry(tables, 100), QColor(0, 0, 0));

    // Either pointer may be null; these calls pass by returning.
    build(nullptr, &tables);
    build(map.get(), nullptr);
}

void TestColormap::nonFinitePositionsGiveDefinedTables_data()
{
    // Comparisons with NaN are false, which can upset a sort, and converting NaN or infinity to an
    // integer is undefined in C++. The rows pin down one definite outcome for each such map.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::max();
    const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255);
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("b");
    QTest::addColumn<float>("c");
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("last");
    // The difference of the two ends overflows a float, yet the outer colours must still land on
    // the first and last entries.
    QTest::newRow("span beyond float range") << -big << 0.0f << big << red << blue;
    QTest::newRow("infinite end") << 0.0f << 1.0f << inf << red << red;
    QTest::newRow("NaN in the middle") << 0.0f << nan << 100.0f << green << blue;
    QTest::newRow("NaN first") << nan << 0.0f << 100.0f << red << red;
    QTest::newRow("all NaN") << nan << nan << nan << red << red;
}

void TestColormap::nonFinitePositionsGiveDefinedTables()
{
    QFETCH(float, a);
    QFETCH(float, b);
    QFETCH(float, c);
    QFETCH(QColor, first);
    QFETCH(QColor, last);
    auto map = makeMap({{a, 255, 0, 0}, {b, 0, 255, 0}, {c, 0, 0, 255}});
    OvNormColormap tables;
    build(map.get(), &tables);
    QCOMPARE(entry(tables, 0), first);
    QCOMPARE(entry(tables, 255), last);
    // The reversed table has to agree with the normal one even for these inputs.
    QCOMPARE(entry(tables, 0, true), last);
}

void TestColormap::hugeUnsortedMapSortsQuickly()
{
    const unsigned int count = 200000;
    auto map = std::make_unique<OvColormap>(QStringLiteral("big"), count);
    for (unsigned int i = 0; i < count; ++i) {
        // Descending positions are the worst case for a simple insertion sort, about 2 * 10^10
        // moves for 200000 points. Whole numbers of this size are exact in a float, so the
        // positions stay distinct.
        map->m_pPosition[i] = float(count - 1 - i);
        // The red value marks each point, so the test can tell whether colours travel with
        // positions. The last point, 199999, carries 63.
        map->m_pRed[i] = static_cast<unsigned char>(i % 256);
    }
    OvNormColormap tables;
    QElapsedTimer timer;
    timer.start();
    build(map.get(), &tables);
    QVERIFY2(timer.elapsed() < 5000, "sorting a large damaged map must not stall");
    for (unsigned int i = 1; i < count; ++i)
        QVERIFY(map->m_pPosition[i - 1] <= map->m_pPosition[i]);
    // The point that had position 0 was the last one, red (count - 1) % 256.
    QCOMPARE(int(map->m_pRed[0]), int((count - 1) % 256));
}

void TestColormap::builtinMaps_data()
{
    // The row number is the catalogue index, so the order of the list is part of what is tested.
    // "Gray scale" at 12 and "Gray Scale" at 29 differ only in letter case.
    QTest::addColumn<unsigned int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<unsigned int>("count");
    QTest::addColumn<float>("last");
    const struct
    {
        const char* name;
        unsigned int count;
        float last;
    } rows[] = {{"Rainbow", 8, 255},
                {"Rainbow 1", 6, 255},
                {"Rainbow 2", 8, 255},
                {"Rainbow 3", 8, 255},
                {"Rainbow 4", 7, 255},
                {"Rainbow 5", 5, 255},
                {"Rainbow 6", 5, 255},
                {"Rainbow 7", 6, 100},
                {"Rainbow 8", 8, 100},
                {"Seismic", 6, 255},
                {"Seismic(Blue->White->Red)", 3, 255},
                {"Seismic(Red->White->Black)", 3, 255},
                {"Gray scale", 2, 255},
                {"Angled Black", 21, 100},
                {"Blue Steel", 5, 100},
                {"Brown Blue", 7, 100},
                {"Brown Yellow", 7, 100},
                {"BY-Waves", 7, 100},
                {"Carnival", 17, 100},
                {"Chroma Depth", 14, 100},
                {"Cold", 19, 100},
                {"Colors 1", 10, 100},
                {"Colors 2", 11, 100},
                {"Cotton Candy", 17, 100},
                {"Cyan Bands", 216, 100},
                {"Dirt", 2, 100},
                {"Electric", 8, 100},
                {"Forest", 17, 100},
                {"Grass White", 21, 100},
                {"Gray Scale", 2, 100},
                {"Greens", 4, 100},
                {"High Points2", 6, 100},
                {"High Points", 23, 100},
                {"Land", 6, 100},
                {"Land Arid", 6, 100},
                {"Land Sea", 5, 100},
                {"Middle Night", 17, 100},
                {"Mist", 17, 100},
                {"Pastel 1", 8, 100},
                {"Pastel 2", 5, 100},
                {"Pink Pea", 5, 100},
                {"Purple Bands", 21, 100},
                {"Purple Green", 7, 100},
                {"Red Hot", 2, 100},
                {"Red Zebra", 21, 100},
                {"Swamp", 17, 100},
                {"Taffy", 21, 100},
                {"Terrain", 21, 100},
                {"Terrain 2", 21, 100},
                {"Tie Die", 21, 100},
                {"US Flag", 21, 100},
                {"US Zebra", 21, 100},
                {"Zebra", 21, 100}};
    // Keeps the list and the fixed bound of the loop below in step when a map is added.
    QCOMPARE(int(sizeof(rows) / sizeof(rows[0])), 53);
    for (unsigned int i = 0; i < 53; ++i)
        QTest::addRow("%u %s", i, rows[i].name)
            << i << QString::fromLatin1(rows[i].name) << rows[i].count << rows[i].last;
}

void TestColormap::builtinMaps()
{
    QFETCH(unsigned int, index);
    QFETCH(QString, name);
    QFETCH(unsigned int, count);
    QFETCH(float, last);
    OvStaticColormap* catalogue = OvStaticColormap::Instance();
    QCOMPARE(catalogue->GetDefaultColormapCount(), 53u);
    QCOMPARE(catalogue->GetColormapCount(), 53u);
    QCOMPARE(catalogue->IndexToName(index), name);
    // Starts at a value no built-in map has, so a lookup that reports success without setting the
    // index is noticed.
    unsigned int found = 99;
    QVERIFY(catalogue->NameToIndex(name, found));
    QCOMPARE(found, index);

    const OvColormap* map = catalogue->GetColormap(index);
    QVERIFY(map);
    QCOMPARE(map->m_strName, name);
    QCOMPARE(map->m_nCount, count);
    // Each built-in map starts at 0, ends at 255 or 100 and is already sorted. Equal neighbours
    // are allowed, as they make the hard steps.
    QCOMPARE(map->m_pPosition[0], 0.0f);
    QCOMPARE(map->m_pPosition[count - 1], last);
    for (unsigned int i = 1; i < count; ++i)
        QVERIFY(map->m_pPosition[i - 1] <= map->m_pPosition[i]);
    // Maps and tables are fetched by the same index; the shared name shows that they belong
    // together.
    QCOMPARE(catalogue->GetNormalColormap(index)->m_strName, name);
}

void TestColormap::builtinEntries_data()
{
    QTest::addColumn<unsigned int>("index");
    QTest::addColumn<int>("k");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("Rainbow 0") << 0u << 0 << false << QColor(255, 0, 255);
    QTest::newRow("Rainbow 255") << 0u << 255 << false << QColor(255, 0, 0);
    QTest::newRow("Rainbow reversed 0") << 0u << 0 << true << QColor(255, 0, 0);
    QTest::newRow("Rainbow 8 top") << 8u << 255 << false << QColor(255, 255, 255);
    // The same points as in the three-point example, hence the same 110.
    QTest::newRow("Seismic BWR 200") << 10u << 200 << false << QColor(255, 110, 110);
    QTest::newRow("Seismic RWB 128") << 11u << 128 << false << QColor(255, 255, 255);
    QTest::newRow("Seismic RWB 255") << 11u << 255 << false << QColor(0, 0, 0);
    QTest::newRow("Gray scale 77") << 12u << 77 << false << QColor(77, 77, 77);
    QTest::newRow("Gray Scale 200") << 29u << 200 << false << QColor(200, 200, 200);
    // Reversed entry 200 is normal entry 55, and this map gives each entry its own number as grey.
    QTest::newRow("Gray Scale reversed 200") << 29u << 200 << true << QColor(55, 55, 55);
    QTest::newRow("Red Hot 0") << 43u << 0 << false << QColor(255, 0, 0);
    QTest::newRow("Red Hot 255") << 43u << 255 << false << QColor(255, 255, 0);
    QTest::newRow("Zebra 0") << 52u << 0 << false << QColor(0, 0, 0);
    // Position 5 of 100 starts at entry 12, as 0.05 * 256 = 12.8 is cut off. In the next row,
    // position 10 gives 25.6 and so entry 25.
    QTest::newRow("Zebra at 5") << 52u << 12 << false << QColor(255, 255, 255);
    QTest::newRow("US Zebra at 10") << 51u << 25 << false << QColor(255, 0, 0);
    // Points that share an entry leave it the colour of the last pair that starts there.
    QTest::newRow("Cyan Bands 255") << 24u << 255 << false << QColor(255, 255, 204);
    QTest::newRow("Cyan Bands 0") << 24u << 0 << false << QColor(0, 0, 204);
}

void TestColormap::builtinEntries()
{
    QFETCH(unsigned int, index);
    QFETCH(int, k);
    QFETCH(bool, reversed);
    QFETCH(QColor, expected);
    QCOMPARE(catalogueEntry(index, k, reversed), expected);
}

void TestColormap::chromaDepthSteps()
{
    unsigned int index = 0;
    QVERIFY(OvStaticColormap::Instance()->NameToIndex(QStringLiteral("Chroma Depth"), index));
    // Ties the name to the literal 19 that the loop below uses.
    QCOMPARE(index, 19u);
    // At each doubled position the colour jumps to the darker start of the next band.
    const struct
    {
        int k;
        QColor before, at;
    } steps[] = {{1, QColor(0, 0, 0), QColor(0, 0, 136)},       {42, QColor(0, 0, 217), QColor(0, 136, 136)},
                 {85, QColor(0, 218, 218), QColor(0, 136, 0)},  {128, QColor(0, 218, 0), QColor(136, 136, 0)},
                 {170, QColor(218, 218, 0), QColor(136, 0, 0)}, {213, QColor(218, 0, 0), QColor(136, 0, 136)}};
    for (const auto& step : steps) {
        // Both sides of each step are checked: entry k already has the new band's colour, while k
        // - 1 still has the old band's. A step that moved by one entry would fail one of the two.
        QCOMPARE(catalogueEntry(19, step.k), step.at);
        QCOMPARE(catalogueEntry(19, step.k - 1), step.before);
    }

    const OvColormap* cyan = OvStaticColormap::Instance()->GetColormap(24);
    // The bands are unevenly spaced. A few positions are checked directly, as several of the 216
    // points share a table entry and the tables could not tell them apart.
    QCOMPARE(cyan->m_pPosition[1], 0.09f);
    QCOMPARE(cyan->m_pPosition[6], 1.3f);
    QCOMPARE(cyan->m_pPosition[36 + 6 + 1], 20.0f);
}

// QColor works without a GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(TestColormap)
#include "test_colormap.moc"
