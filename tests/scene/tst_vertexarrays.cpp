#include "Ov3DObjectViewinfo.h"
#include "OvGlVertexArrays.h"

#include <QtTest>

#include <cmath>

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

    // Every level keeps the grid's holes: a coarse cell (segment) is drawn exactly when no
    // node it stands for is blank, and a point where its own node has a value. Checked
    // against a brute force over a grid with scattered blanks, a blank block and NaN, and
    // over the same nodes as a mesh of bent survey lines, whose level nodes keep their place.
    void levelsKeepHoles_data()
    {
        QTest::addColumn<int>("primitive");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("mesh");
        for (bool mesh : {false, true}) {
            const char* form = mesh ? "mesh" : "grid";
            for (int step : {1, 2, 3, 4, 8}) {
                QTest::addRow("%s cells, step %d", form, step) << int(OvGlVertexArrays::eTriangleStrips) << step << mesh;
                QTest::addRow("%s lines, step %d", form, step) << int(OvGlVertexArrays::eLineStrips) << step << mesh;
                QTest::addRow("%s points, step %d", form, step) << int(OvGlVertexArrays::ePoints) << step << mesh;
            }
        }
    }

    void levelsKeepHoles()
    {
        QFETCH(int, primitive);
        QFETCH(int, step);
        QFETCH(bool, mesh);
        const qint64 columns = 37, rows = 29;
        QVector<double> values(int(columns * rows));
        for (int i = 0; i < values.size(); ++i)
            values[i] = 812.5 + std::sin(i * 0.37) * 40;
        for (int i = 5; i < values.size(); i += 53)
            values[i] = B;
        values[300] = qQNaN();
        for (qint64 r = 10; r < 14; ++r)
            for (qint64 c = 20; c < 27; ++c)
                values[int(r * columns + c)] = B;
        OvGlVertexArrays arrays;
        if (mesh) {
            // Survey lines bent at map coordinates: a blank value is a node not drawn, the
            // node without a number a height that is not one.
            std::vector<double> xyz(size_t(values.size()) * 3);
            std::vector<quint8> drawn(size_t(values.size()));
            for (qint64 r = 0; r < rows; ++r) {
                for (qint64 c = 0; c < columns; ++c) {
                    const qint64 i = r * columns + c;
                    xyz[size_t(i) * 3] = 500000 + c * 25 + r * 3.5;
                    xyz[size_t(i) * 3 + 1] = 4100000 + r * 25 + std::sin(c * 0.2) * 9;
                    xyz[size_t(i) * 3 + 2] = values[int(i)];
                    drawn[size_t(i)] = values[int(i)] != B;
                }
            }
            QVERIFY(arrays.SetMeshLevel(xyz.data(), drawn.data(), columns, rows, step,
                                        OvGlVertexArrays::EPrimitive(primitive)));
            double origin[3];
            arrays.GetOrigin(origin[0], origin[1], origin[2]);
            const qint64 nc = OvGlVertexArrays::LevelNodes(columns, step);
            const qint64 nr = OvGlVertexArrays::LevelNodes(rows, step);
            for (qint64 r = 0; r < nr; ++r) {
                for (qint64 c = 0; c < nc; ++c) {
                    const qint64 f = OvGlVertexArrays::LevelNode(rows, step, r) * columns +
                                     OvGlVertexArrays::LevelNode(columns, step, c);
                    if (!drawn[size_t(f)] || !std::isfinite(xyz[size_t(f) * 3 + 2]))
                        continue;
                    for (int k = 0; k < 3; ++k)
                        QVERIFY(std::fabs(arrays.GetPositions()[size_t((r * nc + c) * 3 + k)] + origin[k] -
                                          xyz[size_t(f) * 3 + k]) < 0.01);
                }
            }
        } else {
            QVERIFY(arrays.SetGridLevel(values.data(), columns, rows, step, 500000, 4100000, 25, 25, B,
                                        OvGlVertexArrays::EPrimitive(primitive)));
        }
        const qint64 nc = OvGlVertexArrays::LevelNodes(columns, step), nr = OvGlVertexArrays::LevelNodes(rows, step);
        QCOMPARE(arrays.GetVertexCount(), nc * nr);
        // The level spans the whole grid.
        QCOMPARE(OvGlVertexArrays::LevelNode(columns, step, nc - 1), columns - 1);
        QCOMPARE(OvGlVertexArrays::LevelNode(rows, step, nr - 1), rows - 1);
        const auto fineCol = [&](qint64 c) { return OvGlVertexArrays::LevelNode(columns, step, c); };
        const auto fineRow = [&](qint64 r) { return OvGlVertexArrays::LevelNode(rows, step, r); };
        const auto blockHasValues = [&](qint64 r0, qint64 r1, qint64 c0, qint64 c1) {
            for (qint64 r = r0; r <= r1; ++r)
                for (qint64 c = c0; c <= c1; ++c) {
                    const double v = values[int(r * columns + c)];
                    if (v == B || !std::isfinite(v))
                        return false;
                }
            return true;
        };
        QSet<QPair<qint64, qint64>> drawn, expected;
        const std::vector<quint32>& indices = arrays.GetIndices();
        for (size_t s = 0; s < arrays.GetStripStarts().size(); ++s) {
            const qint64 start = arrays.GetStripStarts()[s], n = arrays.GetStripCounts()[s];
            if (primitive == OvGlVertexArrays::eTriangleStrips) {
                // Pairs of (upper, lower) nodes; each next pair closes a cell.
                for (qint64 k = 2; k + 1 < n; k += 2)
                    drawn.insert({indices[size_t(start + k - 1)], indices[size_t(start + k + 1)]});
            } else if (primitive == OvGlVertexArrays::eLineStrips) {
                for (qint64 k = 1; k < n; ++k)
                    drawn.insert({indices[size_t(start + k - 1)], indices[size_t(start + k)]});
            } else {
                for (qint64 k = 0; k < n; ++k)
                    drawn.insert({indices[size_t(start + k)], indices[size_t(start + k)]});
            }
        }
        for (qint64 r = 0; r < nr; ++r) {
            for (qint64 c = 0; c < nc; ++c) {
                const qint64 i = r * nc + c;
                if (primitive == OvGlVertexArrays::ePoints) {
                    if (blockHasValues(fineRow(r), fineRow(r), fineCol(c), fineCol(c)))
                        expected.insert({i, i});
                    continue;
                }
                if (primitive == OvGlVertexArrays::eTriangleStrips) {
                    // A cell by its lower-left node and the next node to its right.
                    if (r + 1 < nr && c + 1 < nc &&
                        blockHasValues(fineRow(r), fineRow(r + 1), fineCol(c), fineCol(c + 1)))
                        expected.insert({i, i + 1});
                    continue;
                }
                if (c + 1 < nc && blockHasValues(fineRow(r), fineRow(r), fineCol(c), fineCol(c + 1)))
                    expected.insert({i, i + 1});
                if (r + 1 < nr && blockHasValues(fineRow(r), fineRow(r + 1), fineCol(c), fineCol(c)))
                    expected.insert({i, i + nc});
            }
        }
        QVERIFY(!expected.isEmpty());
        QCOMPARE(drawn, expected);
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
