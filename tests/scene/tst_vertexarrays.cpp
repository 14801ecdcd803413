#include "Ov3DObjectViewinfo.h"
#include "OvGlVertexArrays.h"
#include "OvValueColors.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double B = 1.70141e38; // the blank value
constexpr unsigned int kGrayScale = 12;

QString strips(const OvGlVertexArrays& arrays)
{
    QStringList list;
    for (size_t s = 0; s < arrays.GetStripStarts().size(); ++s) {
        QStringList nodes;
        const qint64 start = arrays.GetStripStarts()[s];
        for (qint64 k = 0; k < arrays.GetStripCounts()[s]; ++k)
            nodes << QString::number(arrays.GetIndices()[static_cast<size_t>(start + k)]);
        list << nodes.join(' ');
    }
    return list.join('|');
}

// What a build stopped part way is asked to make.
enum EBuild { eGrid, eGridLevel, eMeshLevel, eMeans, eColours };

// A relief of 300 x 200 nodes with a few blank ones, and its nodes at their own x, y, z.
constexpr qint64 kStopColumns = 300, kStopRows = 200;

std::vector<double> stopRelief()
{
    std::vector<double> values(size_t(kStopColumns * kStopRows));
    for (qint64 i = 0; i < qint64(values.size()); ++i)
        values[size_t(i)] = i % 97 == 5 ? B : 4100000.0 + 25 * std::sin(double(i % kStopColumns) * 0.05);
    return values;
}

// Builds into arrays as the row says, stop asked throughout; true when the build made what it was asked for.
bool buildWithStop(EBuild build, int primitive, const std::function<bool()>& stop, OvGlVertexArrays& arrays)
{
    const std::vector<double> values = stopRelief();
    arrays.SetStop(stop);
    const auto type = OvGlVertexArrays::EPrimitive(primitive);
    switch (build) {
    case eGrid:
        return arrays.SetGrid(values.data(), kStopColumns, kStopRows, 500000, 4100000, 12.5, 12.5, B, type) &&
               !arrays.IsEmpty();
    case eGridLevel:
        return arrays.SetGridLevel(values.data(), kStopColumns, kStopRows, 4, 500000, 4100000, 12.5, 12.5, B,
                                   type) &&
               !arrays.IsEmpty();
    case eMeshLevel: {
        std::vector<double> xyz;
        std::vector<quint8> drawn;
        for (qint64 i = 0; i < qint64(values.size()); ++i) {
            xyz.insert(xyz.end(), {500000 + 12.5 * double(i % kStopColumns), 4100000 + 12.5 * double(i / kStopColumns),
                                   values[size_t(i)]});
            drawn.push_back(values[size_t(i)] != B);
        }
        return arrays.SetMeshLevel(xyz.data(), drawn.data(), kStopColumns, kStopRows, 2, type) && !arrays.IsEmpty();
    }
    case eMeans: {
        std::vector<double> means;
        std::vector<quint8> valid;
        return OvGlVertexArrays::LevelMeans(values.data(), 1, nullptr, B, kStopColumns, kStopRows, 2, means, valid,
                                            stop);
    }
    case eColours: {
        Ov3DObjectViewinfo info;
        info.SetColorIndex(kGrayScale);
        info.SetColorInDataRange(false);
        info.SetDisplayMaxMin(4100025, 4099975);
        std::vector<quint8> rgba;
        return OvGlVertexArrays::MakeColors(values.data(), qint64(values.size()), info.GetValueColors(), B, rgba,
                                            stop) &&
               rgba.size() == values.size() * 4;
    }
    }
    return false;
}

bool buildWithStop(EBuild build, int primitive, const std::function<bool()>& stop)
{
    OvGlVertexArrays arrays;
    return buildWithStop(build, primitive, stop, arrays);
}

} // namespace

class TestVertexArrays : public QObject
{
    Q_OBJECT

private slots:
    // A 4 × 3 grid: nodes 0..3 on row 0, 4..7 on row 1, 8..11 on row 2.
    void gridStrips_data()
    {
        QTest::addColumn<QVector<double>>("values");
        QTest::addColumn<QString>("strips");

        QTest::newRow("full") << QVector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}
                              << "4 0 5 1 6 2 7 3|8 4 9 5 10 6 11 7";
        QTest::newRow("blank in the middle row") << QVector<double>{1, 2, 3, 4, 5, B, 7, 8, 9, 10, 11, 12}
                                                 << "6 2 7 3|10 6 11 7";
        QTest::newRow("blank corner") << QVector<double>{B, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}
                                      << "5 1 6 2 7 3|8 4 9 5 10 6 11 7";
        QTest::newRow("not a number is blank") << QVector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, qQNaN(), 11, 12}
                                               << "4 0 5 1 6 2 7 3|10 6 11 7";
        QTest::newRow("blank on the edge row") << QVector<double>{1, 2, B, 4, 5, 6, 7, 8, 9, 10, 11, 12}
                                               << "4 0 5 1|8 4 9 5 10 6 11 7";
    }

    void gridStrips()
    {
        QFETCH(QVector<double>, values);
        QFETCH(QString, strips);
        OvGlVertexArrays arrays;
        QVERIFY(arrays.SetGrid(values.data(), 4, 3, 0, 0, 1, 1, B));
        QCOMPARE(arrays.GetPrimitive(), OvGlVertexArrays::eTriangleStrips);
        QCOMPARE(arrays.GetVertexCount(), 12);
        QCOMPARE(::strips(arrays), strips);
    }

    // The same 4 × 3 grid as runs of valid nodes along rows then columns, and as valid nodes.
    void gridLinesAndPoints_data()
    {
        QTest::addColumn<QVector<double>>("values");
        QTest::addColumn<int>("primitive");
        QTest::addColumn<QString>("strips");
        const QVector<double> holed{1, 2, 3, 4, 5, B, 7, 8, 9, 10, 11, qQNaN()};
        QTest::newRow("lines") << holed << int(OvGlVertexArrays::eLineStrips)
                               << "0 1 2 3|6 7|8 9 10|0 4 8|2 6 10|3 7";
        QTest::newRow("points") << holed << int(OvGlVertexArrays::ePoints) << "0 1 2 3 4 6 7 8 9 10";
    }

    void gridLinesAndPoints()
    {
        QFETCH(QVector<double>, values);
        QFETCH(int, primitive);
        QFETCH(QString, strips);
        OvGlVertexArrays arrays;
        QVERIFY(arrays.SetGrid(values.data(), 4, 3, 0, 0, 1, 1, B, OvGlVertexArrays::EPrimitive(primitive)));
        QCOMPARE(int(arrays.GetPrimitive()), primitive);
        QCOMPARE(arrays.GetVertexCount(), 12);
        QCOMPARE(::strips(arrays), strips);
    }

    // A coarse node stands for the nodes nearest to it: it holds the mean of their values
    // and is blank only where at least half of them are; a coarse cell (segment) is a hole
    // only where a corner is blank, a point is drawn where its coarse node has a value.
    // Checked against a brute force over grids with isolated blanks, a blank area and a
    // blank border, and over the same nodes as a mesh of bent survey lines at map coordinates.
    void levelsStandForTheirNodes_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("primitive");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("mesh");
        for (const char* pattern : {"isolated 0.5%", "isolated 2%", "blank area", "blank border"}) {
            for (int step : {1, 2, 4, 8, 16})
                QTest::addRow("%s, grid cells, step %d", pattern, step)
                    << QString(pattern) << int(OvGlVertexArrays::eTriangleStrips) << step << false;
            QTest::addRow("%s, grid lines, step 4", pattern)
                << QString(pattern) << int(OvGlVertexArrays::eLineStrips) << 4 << false;
            QTest::addRow("%s, grid points, step 8", pattern)
                << QString(pattern) << int(OvGlVertexArrays::ePoints) << 8 << false;
            QTest::addRow("%s, mesh cells, step 4", pattern)
                << QString(pattern) << int(OvGlVertexArrays::eTriangleStrips) << 4 << true;
            QTest::addRow("%s, mesh lines, step 16", pattern)
                << QString(pattern) << int(OvGlVertexArrays::eLineStrips) << 16 << true;
        }
    }

    void levelsStandForTheirNodes()
    {
        QFETCH(QString, pattern);
        QFETCH(int, primitive);
        QFETCH(int, step);
        QFETCH(bool, mesh);
        const qint64 columns = 131, rows = 97;
        std::vector<double> values(size_t(columns * rows));
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = 812.5 + std::sin(double(i) * 0.37) * 40;
        if (pattern.startsWith("isolated")) {
            // Scattered single blanks (one of them no number), none touching another.
            const qint64 every = pattern == "isolated 2%" ? 50 : 200;
            for (qint64 i = 7; i < qint64(values.size()); i += every + (i % 7))
                values[size_t(i)] = B;
            values[300] = qQNaN();
        } else if (pattern == "blank area") {
            for (qint64 r = 20; r < 61; ++r)
                for (qint64 c = 30; c < 91; ++c)
                    values[size_t(r * columns + c)] = B;
        } else {
            for (qint64 r = 0; r < rows; ++r)
                for (qint64 c = 0; c < columns; ++c)
                    if (r < 12 || c < 9 || r >= rows - 5 || c >= columns - 20)
                        values[size_t(r * columns + c)] = B;
        }
        const auto held = [&](qint64 i) { return values[size_t(i)] != B && std::isfinite(values[size_t(i)]); };
        std::vector<double> xyz(values.size() * 3);
        std::vector<quint8> drawn(values.size());
        const auto fineX = [](qint64 r, qint64 c) { return 500000 + c * 25 + r * 3.5; };
        const auto fineY = [](qint64 r, qint64 c) { return 4100000 + r * 25 + std::sin(c * 0.2) * 9; };
        OvGlVertexArrays arrays;
        if (mesh) {
            // A blank value is a node not drawn, the node without a number a height that is not one.
            for (qint64 r = 0; r < rows; ++r) {
                for (qint64 c = 0; c < columns; ++c) {
                    const size_t i = size_t(r * columns + c);
                    xyz[i * 3] = fineX(r, c);
                    xyz[i * 3 + 1] = fineY(r, c);
                    xyz[i * 3 + 2] = values[i];
                    drawn[i] = values[i] != B;
                }
            }
            QVERIFY(arrays.SetMeshLevel(xyz.data(), drawn.data(), columns, rows, step,
                                        OvGlVertexArrays::EPrimitive(primitive)));
        } else {
            QVERIFY(arrays.SetGridLevel(values.data(), columns, rows, step, 500000, 4100000, 25, 25, B,
                                        OvGlVertexArrays::EPrimitive(primitive)));
        }
        const qint64 nc = OvGlVertexArrays::LevelNodes(columns, step), nr = OvGlVertexArrays::LevelNodes(rows, step);
        QCOMPARE(arrays.GetVertexCount(), nc * nr);
        // The level spans the whole grid.
        QCOMPARE(OvGlVertexArrays::LevelNode(columns, step, nc - 1), columns - 1);
        QCOMPARE(OvGlVertexArrays::LevelNode(rows, step, nr - 1), rows - 1);
        // Brute force: each fine node belongs to the coarse node nearest along each side, the earlier on a tie.
        const auto nearest = [step](qint64 nodes, qint64 f) {
            const qint64 count = OvGlVertexArrays::LevelNodes(nodes, step);
            qint64 best = 0;
            for (qint64 k = 1; k < count; ++k)
                if (std::abs(OvGlVertexArrays::LevelNode(nodes, step, k) - f) <
                    std::abs(OvGlVertexArrays::LevelNode(nodes, step, best) - f))
                    best = k;
            return best;
        };
        std::vector<double> sums(size_t(nc * nr) * 3, 0.0);
        std::vector<int> members(size_t(nc * nr), 0), holding(size_t(nc * nr), 0);
        for (qint64 r = 0; r < rows; ++r) {
            for (qint64 c = 0; c < columns; ++c) {
                const size_t k = size_t(nearest(rows, r) * nc + nearest(columns, c)), i = size_t(r * columns + c);
                ++members[k];
                if (!held(qint64(i)))
                    continue;
                ++holding[k];
                sums[k * 3] += mesh ? xyz[i * 3] : 500000 + c * 25.0;
                sums[k * 3 + 1] += mesh ? xyz[i * 3 + 1] : 4100000 + r * 25.0;
                sums[k * 3 + 2] += values[i];
            }
        }
        std::vector<quint8> coarseHeld(size_t(nc * nr));
        double origin[3];
        arrays.GetOrigin(origin[0], origin[1], origin[2]);
        int blankCoarse = 0, outvoted = 0;
        for (qint64 r = 0; r < nr; ++r) {
            for (qint64 c = 0; c < nc; ++c) {
                const size_t k = size_t(r * nc + c);
                coarseHeld[k] = 2 * (members[k] - holding[k]) < members[k];
                blankCoarse += !coarseHeld[k];
                // Only a block of one or two nodes (a corner or edge of a fine level) cannot outvote a lone blank.
                outvoted += !coarseHeld[k] && members[k] > 2;
                if (!coarseHeld[k])
                    continue;
                // A grid's coarse node keeps its place; its height and a mesh node's x, y, z are the means.
                const double expected[3] = {mesh ? sums[k * 3] / holding[k]
                                                 : 500000 + OvGlVertexArrays::LevelNode(columns, step, c) * 25.0,
                                            mesh ? sums[k * 3 + 1] / holding[k]
                                                 : 4100000 + OvGlVertexArrays::LevelNode(rows, step, r) * 25.0,
                                            sums[k * 3 + 2] / holding[k]};
                const double scale[3] = {1.0, 1.0, arrays.GetHeightScale()};
                for (int a = 0; a < 3; ++a)
                    QVERIFY2(std::fabs(arrays.GetPositions()[k * 3 + size_t(a)] / scale[a] + origin[a] - expected[a]) < 0.01,
                             qPrintable(QStringLiteral("node %1, %2, axis %3").arg(c).arg(r).arg(a)));
            }
        }
        // Isolated blanks vanish from the coarse levels; a blank area or border stays.
        if (pattern.startsWith("isolated") && step > 1)
            QCOMPARE(outvoted, 0);
        else
            QVERIFY(blankCoarse > 0);
        QSet<QPair<qint64, qint64>> seen, expected;
        const std::vector<quint32>& indices = arrays.GetIndices();
        for (size_t s = 0; s < arrays.GetStripStarts().size(); ++s) {
            const qint64 start = arrays.GetStripStarts()[s], n = arrays.GetStripCounts()[s];
            if (primitive == OvGlVertexArrays::eTriangleStrips) {
                // Pairs of (upper, lower) nodes; each next pair closes a cell.
                for (qint64 k = 2; k + 1 < n; k += 2)
                    seen.insert({indices[size_t(start + k - 1)], indices[size_t(start + k + 1)]});
            } else if (primitive == OvGlVertexArrays::eLineStrips) {
                for (qint64 k = 1; k < n; ++k)
                    seen.insert({indices[size_t(start + k - 1)], indices[size_t(start + k)]});
            } else {
                for (qint64 k = 0; k < n; ++k)
                    seen.insert({indices[size_t(start + k)], indices[size_t(start + k)]});
            }
        }
        const auto on = [&](qint64 r, qint64 c) { return bool(coarseHeld[size_t(r * nc + c)]); };
        for (qint64 r = 0; r < nr; ++r) {
            for (qint64 c = 0; c < nc; ++c) {
                const qint64 i = r * nc + c;
                if (primitive == OvGlVertexArrays::ePoints) {
                    if (on(r, c))
                        expected.insert({i, i});
                } else if (primitive == OvGlVertexArrays::eTriangleStrips) {
                    // A cell by its lower-left node and the next node to its right.
                    if (r + 1 < nr && c + 1 < nc && on(r, c) && on(r, c + 1) && on(r + 1, c) && on(r + 1, c + 1))
                        expected.insert({i, i + 1});
                } else {
                    if (c + 1 < nc && on(r, c) && on(r, c + 1))
                        expected.insert({i, i + 1});
                    if (r + 1 < nr && on(r, c) && on(r + 1, c))
                        expected.insert({i, i + nc});
                }
            }
        }
        QVERIFY(!expected.isEmpty());
        QCOMPARE(seen, expected);
    }

    // A blank area keeps its outline to within one coarse cell at every level: a coarse
    // node a cell or more inside the area is blank, one a cell or more outside holds a value.
    void blankAreaKeepsItsOutline()
    {
        const qint64 columns = 257, rows = 201;
        std::vector<double> values(size_t(columns * rows), 812.5);
        const double cx = 130, cy = 95, radius = 60;
        const auto inside = [&](double c, double r) { return std::hypot(c - cx, r - cy) < radius; };
        for (qint64 r = 0; r < rows; ++r)
            for (qint64 c = 0; c < columns; ++c)
                if (inside(double(c), double(r)))
                    values[size_t(r * columns + c)] = B;
        for (qint64 step : {2, 4, 8, 16}) {
            std::vector<double> means;
            std::vector<quint8> held;
            QVERIFY(OvGlVertexArrays::LevelMeans(values.data(), 1, nullptr, B, columns, rows, step, means, held));
            const qint64 nc = OvGlVertexArrays::LevelNodes(columns, step), nr = OvGlVertexArrays::LevelNodes(rows, step);
            QCOMPARE(qint64(held.size()), nc * nr);
            for (qint64 r = 0; r < nr; ++r) {
                for (qint64 c = 0; c < nc; ++c) {
                    const double fc = double(OvGlVertexArrays::LevelNode(columns, step, c));
                    const double fr = double(OvGlVertexArrays::LevelNode(rows, step, r));
                    const double distance = std::hypot(fc - cx, fr - cy) - radius;
                    if (distance < -double(step))
                        QVERIFY2(!held[size_t(r * nc + c)], qPrintable(QStringLiteral("step %1").arg(step)));
                    else if (distance > double(step))
                        QVERIFY2(held[size_t(r * nc + c)] && means[size_t(r * nc + c)] == 812.5,
                                 qPrintable(QStringLiteral("step %1").arg(step)));
                }
            }
        }
    }

    void refused_data()
    {
        QTest::addColumn<qint64>("columns");
        QTest::addColumn<qint64>("rows");
        QTest::addColumn<bool>("allBlank");
        QTest::newRow("one column") << qint64(1) << qint64(4) << false;
        QTest::newRow("no rows") << qint64(4) << qint64(0) << false;
        QTest::newRow("negative") << qint64(-4) << qint64(-4) << false;
        QTest::newRow("beyond 32-bit indices") << qint64(70000) << qint64(70000) << false;
        QTest::newRow("product overflows") << (qint64(1) << 40) << (qint64(1) << 40) << false;
        QTest::newRow("every node blank") << qint64(2) << qint64(2) << true;
    }

    void refused()
    {
        QFETCH(qint64, columns);
        QFETCH(qint64, rows);
        QFETCH(bool, allBlank);
        const QVector<double> values(4, allBlank ? B : 1.0);
        OvGlVertexArrays arrays;
        QVERIFY(arrays.SetPoints(values.data(), 1));
        QVERIFY(!arrays.SetGrid(values.data(), columns, rows, 0, 0, 1, 1, B));
        QVERIFY(arrays.IsEmpty());
        QCOMPARE(arrays.GetMemoryBytes(), 0);
    }

    // Positions are floats relative to the origin: together they give the coordinates
    // back to the micrometre, where floats alone would be half a metre off.
    void farCoordinatesKeepPrecision()
    {
        const QVector<double> values{1000.125, 1000.25, 1000.375, 1000.5};
        OvGlVertexArrays arrays;
        QVERIFY(arrays.SetGrid(values.data(), 2, 2, 4788712.55, 5921003.25, 0.01, 0.02, B));
        double ox, oy, oz;
        arrays.GetOrigin(ox, oy, oz);
        const std::vector<float>& p = arrays.GetPositions();
        for (int node = 0; node < 4; ++node) {
            const double x = 4788712.55 + (node % 2) * 0.01;
            const double y = 5921003.25 + (node / 2) * 0.02;
            QVERIFY(std::fabs(ox + p[node * 3] - x) < 1e-6);
            QVERIFY(std::fabs(oy + p[node * 3 + 1] - y) < 1e-6);
            QVERIFY(std::fabs(oz + p[node * 3 + 2] - values[node]) < 1e-6);
        }
        QVERIFY(std::fabs(double(float(4788712.56)) - 4788712.56) > 0.01);

        const QVector<double> xyz{4788712.55, 5921003.25, -812.5, 4788712.56, 5921003.27, -812.0};
        QVERIFY(arrays.SetPoints(xyz.data(), 2));
        QCOMPARE(arrays.GetPrimitive(), OvGlVertexArrays::ePoints);
        arrays.GetOrigin(ox, oy, oz);
        for (int i = 0; i < 6; ++i)
            QVERIFY(std::fabs((i % 3 == 0 ? ox : i % 3 == 1 ? oy : oz) + arrays.GetPositions()[i] - xyz[i]) < 1e-6);
        const QVector<double> bad{1, 2, qInf()};
        QVERIFY(!arrays.SetPoints(bad.data(), 1));
    }

    // Slopes of a million metres a degree or a millionth of a metre a metre: the normals kept
    // in bytes, turned as Draw turns them, still lean as the surface does, and the heights
    // come back from the positions.
    void outOfProportionNormalsKeepTheirLean_data()
    {
        QTest::addColumn<double>("spacing");
        QTest::addColumn<double>("slope");
        QTest::addColumn<bool>("mesh");
        QTest::newRow("degrees against metres") << 0.001 << 1e6 << false;
        QTest::newRow("a millionth") << 1000.0 << 1e-6 << false;
        QTest::newRow("mesh, degrees against metres") << 0.001 << 1e6 << true;
        QTest::newRow("mesh, a millionth") << 1000.0 << 1e-6 << true;
        QTest::newRow("ordinary") << 10.0 << 0.5 << false;
    }
    void outOfProportionNormalsKeepTheirLean()
    {
        QFETCH(double, spacing);
        QFETCH(double, slope);
        QFETCH(bool, mesh);
        QVector<double> values, xyz;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                values << 1200 + slope * spacing * c;
                xyz << 10 + spacing * c << 45 + spacing * r << values.last();
            }
        }
        OvGlVertexArrays arrays;
        const std::vector<quint8> drawn(9, 1);
        QVERIFY(mesh ? arrays.SetMesh(xyz.data(), drawn.data(), 3, 3)
                     : arrays.SetGrid(values.data(), 3, 3, 10, 45, spacing, spacing, B));
        const double scale = arrays.GetHeightScale();
        QCOMPARE(scale == 1.0, slope == 0.5);
        double ox, oy, oz;
        arrays.GetOrigin(ox, oy, oz);
        for (int node = 0; node < 9; ++node) {
            const double z = oz + arrays.GetPositions()[size_t(node) * 3 + 2] / scale;
            QVERIFY2(std::fabs(z - values[node]) <= 1e-6 * std::fabs(values[node]) + 1e-6 * slope * spacing,
                     qPrintable(QString::number(z)));
            // Drawn with the heights divided by the scale, GL multiplies a normal's z by it.
            const qint8* n = &arrays.GetNormals()[size_t(node) * 3];
            const double lean = -double(n[0]) / (double(n[2]) * scale);
            QVERIFY2(int(n[1]) == 0 && std::fabs(lean / slope - 1) < 0.1,
                     qPrintable(QStringLiteral("%1 %2 %3: %4").arg(n[0]).arg(n[1]).arg(n[2]).arg(lean)));
        }
    }

    void normals()
    {
        // z = x: the surface leans towards -x.
        const QVector<double> values{0, 1, 2, 0, 1, 2, 0, 1, 2};
        OvGlVertexArrays arrays;
        QVERIFY(arrays.SetGrid(values.data(), 3, 3, 0, 0, 1, 1, B));
        for (int node = 0; node < 9; ++node) {
            const qint8* n = &arrays.GetNormals()[static_cast<size_t>(node * 3)];
            QCOMPARE(int(n[0]), -90);
            QCOMPARE(int(n[1]), 0);
            QCOMPARE(int(n[2]), 90);
        }
    }

    // A build asks its stop before each row and strip it makes, so that one dropped stops at
    // its next: once the stop answers true it is not asked again, and nothing is kept. A stop
    // that never answers true is asked at least once a row and changes nothing.
    void buildStopsAtItsNextRowOrStrip_data()
    {
        QTest::addColumn<int>("build");
        QTest::addColumn<int>("primitive");
        QTest::addColumn<int>("rows");
        QTest::newRow("grid, facies") << int(eGrid) << int(OvGlVertexArrays::eTriangleStrips) << int(kStopRows);
        QTest::newRow("grid, frame lines") << int(eGrid) << int(OvGlVertexArrays::eLineStrips) << int(kStopRows);
        QTest::newRow("grid, points") << int(eGrid) << int(OvGlVertexArrays::ePoints) << int(kStopRows);
        QTest::newRow("grid level, facies") << int(eGridLevel) << int(OvGlVertexArrays::eTriangleStrips)
                                            << int(kStopRows / 4);
        QTest::newRow("mesh level, frame lines") << int(eMeshLevel) << int(OvGlVertexArrays::eLineStrips)
                                                 << int(kStopRows / 2);
        QTest::newRow("block means") << int(eMeans) << 0 << int(kStopRows / 2);
        QTest::newRow("colours") << int(eColours) << 0 << int(kStopRows);
    }

    void buildStopsAtItsNextRowOrStrip()
    {
        QFETCH(int, build);
        QFETCH(int, primitive);
        QFETCH(int, rows);
        int asked = 0;
        QVERIFY(buildWithStop(EBuild(build), primitive, [&asked] { return ++asked < 0; }));
        const int whole = asked;
        QVERIFY2(whole >= rows, qPrintable(QStringLiteral("asked %1 times for %2 rows").arg(whole).arg(rows)));
        for (const int at : {1, 2, whole / 2, whole}) {
            asked = 0;
            QVERIFY(!buildWithStop(EBuild(build), primitive, [&asked, at] { return ++asked >= at; }));
            QCOMPARE(asked, at);
        }
    }

    // Stopped once it has read the values, a build places no node: it asks its stop
    // before the first row of nodes, once the arrays for them are there.
    void noNodePlacedOnceStopped_data()
    {
        QTest::addColumn<int>("build");
        QTest::addColumn<int>("primitive");
        QTest::newRow("grid, facies") << int(eGrid) << int(OvGlVertexArrays::eTriangleStrips);
        QTest::newRow("grid level, points") << int(eGridLevel) << int(OvGlVertexArrays::ePoints);
        QTest::newRow("mesh level, frame lines") << int(eMeshLevel) << int(OvGlVertexArrays::eLineStrips);
    }

    void noNodePlacedOnceStopped()
    {
        QFETCH(int, build);
        QFETCH(int, primitive);
        OvGlVertexArrays arrays;
        qint64 placed = -1;
        // Every node placed has a normal of unit length; the arrays come zeroed.
        const auto stop = [&arrays, &placed] {
            const std::vector<qint8>& normals = arrays.GetNormals();
            if (normals.empty())
                return false;
            placed = 0;
            for (size_t i = 0; i < normals.size(); i += 3)
                placed += normals[i] != 0 || normals[i + 1] != 0 || normals[i + 2] != 0;
            return true;
        };
        QVERIFY(!buildWithStop(EBuild(build), primitive, stop, arrays));
        QCOMPARE(placed, qint64(0));
        QVERIFY(arrays.IsEmpty());
    }

    void colours()
    {
        const QVector<double> values{0, 5, 10, 20, B, -1};
        const QVector<double> xyz(18, 1.0);
        OvGlVertexArrays arrays;
        QVERIFY(arrays.SetPoints(xyz.data(), 6));
        Ov3DObjectViewinfo info;
        info.SetColorIndex(kGrayScale);
        info.SetColorInDataRange(false);
        info.SetDisplayMaxMin(10, 0);
        info.SetTransparentSmaller(false);
        QVERIFY(arrays.SetColors(values.data(), 6, info, B));
        const std::vector<float> geometry = arrays.GetPositions();
        const std::vector<quint8>& c = arrays.GetColors();
        // Gray levels with alpha; above the display range is hidden, below is not; blank is hidden.
        const QVector<int> expected{0, 0, 0, 255, 127, 127, 127, 255, 255, 255, 255, 255,
                                    255, 255, 255, 0, 255, 255, 255, 0, 0, 0, 0, 255};
        QCOMPARE(QVector<int>(c.begin(), c.end()), expected);

        // A colour change recolours only.
        info.SetReverseColormap(true);
        QVERIFY(arrays.SetColors(values.data(), 6, info, B));
        QCOMPARE(int(arrays.GetColors()[0]), 255);
        QVERIFY(arrays.GetPositions() == geometry);

        // Without a usable range: the single colour, reported.
        info.SetDisplayMaxMin(3, 3);
        info.SetSingleColor(QColor(9, 8, 7));
        QVERIFY(!arrays.SetColors(values.data(), 6, info, B));
        QCOMPARE(int(arrays.GetColors()[4]), 9);
        // Colours must match the vertices one to one.
        QVERIFY(!arrays.SetColors(values.data(), 5, info, B));
    }
};

QTEST_GUILESS_MAIN(TestVertexArrays)
#include "tst_vertexarrays.moc"
