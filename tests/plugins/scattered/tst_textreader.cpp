/*
 * Checks how delimited text files become points: splitting a line into fields, reading whole files
 * into plain or attributed points, and removing duplicate points. A typical file test writes text
 * into the shared temporary directory, builds a reader from a parameter object, lets ReadFile fill
 * a vector, a Counts and an error string, and compares the points as text. Rows that give no point
 * fall into three groups, which the expected counts keep apart: unreadable, non-finite, and
 * dropped without a count. The delimiter and parameter tests touch no files.
 */
#include "OvScatteredAttrTextReader.h"
#include "OvScatteredDuplicates.h"
#include "OvScatteredTextReader.h"
#include "OvUiTestFixture.h"

#include <QTemporaryDir>
#include <QtTest>

#include <limits>

namespace {

// The fields come back as begin and end pointers into line, so the bytes must stay alive until
// they are copied into strings here.
QStringList split(OvScatteredTextReader& reader, const QByteArray& line)
{
    std::vector<OvScatteredTextReader::Field> fields;
    reader.SplitLine(line.constData(), line.constData() + line.size(), fields);
    QStringList texts;
    for (const auto& f : fields)
        texts << QString::fromUtf8(f.first, int(f.second - f.first));
    return texts;
}

// Column numbers count from 0, so "1 2 3" gives x = 1, y = 2, z = 3. The settings not named here
// keep their defaults, which the row tests rely on for the separators and for the invalid value
// -9999.99.
OvTaskScatteredLoaderParam xyzParam()
{
    OvTaskScatteredLoaderParam param;
    param.m_nColumnX = 0;
    param.m_nColumnY = 1;
    param.m_nColumnZ = 2;
    param.m_bCheckDuplication = false;
    return param;
}

// Numbers are written with six significant digits, enough for -9999.99. An empty vector gives an
// empty string, which is what the "empty file" row expects.
QString pointsText(const std::vector<Ov3DPoint>& points)
{
    QStringList texts;
    for (const Ov3DPoint& p : points)
        texts << QStringLiteral("%1 %2 %3").arg(p.x).arg(p.y).arg(p.z);
    return texts.join(QLatin1Char('|'));
}

} // namespace

class TestTextReader : public QObject
{
    Q_OBJECT

private slots:
    void delimiters_data()
    {
        QTest::addColumn<QString>("delimiters");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("trim");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("defaults mix") << "tscpo" << " " << true << QByteArray("1,2;3") << QStringList{"1", "2", "3"};
        // With the space among the delimiters, a run of separators counts as one. Compare the next
        // row, where a comma alone keeps the empty field between two commas.
        QTest::newRow("space runs collapse")
            << "tscpo" << " " << true << QByteArray("1  2 3") << QStringList{"1", "2", "3"};
        QTest::newRow("comma only keeps empties")
            << "c" << "" << true << QByteArray("1,,2") << QStringList{"1", "", "2"};
        QTest::newRow("comma only keeps spaces")
            << "c" << "" << true << QByteArray("1, 2") << QStringList{"1", " 2"};
        // Trimming takes the spaces off both ends of the whole row. The untrimmed twin below keeps
        // them inside the first and last fields, "  1" and "3  ".
        QTest::newRow("tab trimmed") << "t" << "" << true << QByteArray("  1\t2\t3  ") << QStringList{"1", "2", "3"};
        QTest::newRow("tab untrimmed")
            << "t" << "" << false << QByteArray("  1\t2\t3  ") << QStringList{"  1", "2", "3  "};
        // The other delimiter is matched as a whole text, so "||" is one separator and leaves no
        // empty field between its two bars.
        QTest::newRow("other text") << "o" << "||" << true << QByteArray("1||2||3") << QStringList{"1", "2", "3"};
        // The two spaces and the "::" after the 2 merge into one separator, so three fields come
        // out, not four or five.
        QTest::newRow("other with space") << "op" << "::" << true << QByteArray("1::2  ::3")
                                          << QStringList{"1", "2", "3"};
        // With no delimiter switched on, the reader falls back to a space, and the comma stays
        // part of the field "2,3".
        QTest::newRow("none: a space") << "" << "" << true << QByteArray("1 2,3") << QStringList{"1", "2,3"};
        // An empty line gives one empty field, not an empty list.
        QTest::newRow("empty line") << "tscpo" << " " << true << QByteArray("") << QStringList{""};
    }

    // The delimiters column is a set of letters: t tab, s semicolon, c comma, p space, o the other
    // text. Letters left out switch their flag off explicitly, so the defaults play no part here.
    void delimiters()
    {
        QFETCH(QString, delimiters);
        QFETCH(QString, other);
        QFETCH(bool, trim);
        QFETCH(QByteArray, line);
        QFETCH(QStringList, fields);
        OvTaskScatteredLoaderParam param;
        param.m_bDelimTab = delimiters.contains('t');
        param.m_bDelimSemicolon = delimiters.contains('s');
        param.m_bDelimComma = delimiters.contains('c');
        param.m_bDelimSpace = delimiters.contains('p');
        param.m_bDelimOther = delimiters.contains('o');
        param.m_strDelimOther = other;
        param.m_bTrimRow = trim;
        OvScatteredTextReader reader(param);
        QCOMPARE(split(reader, line), fields);
    }

    void parameterValidity()
    {
        OvTaskScatteredLoaderParam param;
        QVERIFY(param.IsParamValid());
        // An empty other delimiter is invalid just while its flag is on; switching the flag off
        // below makes the same parameter valid again.
        param.m_strDelimOther.clear();
        QVERIFY(!param.IsParamValid());
        param.m_bDelimOther = false;
        QVERIFY(param.IsParamValid());
        OvTaskScatteredAttrLoaderParam attr;
        QVERIFY(attr.IsParamValid());
        // Data columns and names go in pairs: two columns with one name are refused, and the
        // second name makes the parameter valid.
        attr.m_vecDataColumns = {3, 4};
        attr.m_listDataNames = QStringList{"a"};
        QVERIFY(!attr.IsParamValid());
        attr.m_listDataNames << "b";
        QVERIFY(attr.IsParamValid());
    }

    void rows_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("startRow");
        QTest::addColumn<QString>("points");
        QTest::addColumn<qint64>("unreadable");
        QTest::addColumn<qint64>("nonFinite");
        QTest::newRow("plain") << QByteArray("1 2 3\n4 5 6\n") << qint64(0) << "1 2 3|4 5 6" << qint64(0) << qint64(0);
        // The carriage return must not end up in the field "3", and the last line counts although
        // no line end follows it.
        QTest::newRow("no last line end") << QByteArray("1 2 3\r\n4 5 6") << qint64(0) << "1 2 3|4 5 6" << qint64(0)
                                          << qint64(0);
        QTest::newRow("header is skipped, not a point at 0")
            << QByteArray("X,Y,Z\n1,2,3\n") << qint64(0) << "1 2 3" << qint64(1) << qint64(0);
        QTest::newRow("start row skips empty lines too")
            << QByteArray("\n9 9 9\n1 2 3\n") << qint64(2) << "1 2 3" << qint64(0) << qint64(0);
        // Neither counter moves for a row that has no field for the z column.
        QTest::newRow("short rows are skipped silently")
            << QByteArray("1 2\n1 2 3\n") << qint64(0) << "1 2 3" << qint64(0) << qint64(0);
        // Text matters in the columns that are read. "abc" stands in column 2 and spoils its row,
        // while "name" in column 3 is not looked at.
        QTest::newRow("text in a value column")
            << QByteArray("1 2 abc\n1 2 3 name\n") << qint64(0) << "1 2 3" << qint64(1) << qint64(0);
        // The invalid value is compared with z alone: -9999.99 as z drops the first row, the same
        // number as x stays in the second.
        QTest::newRow("invalid z within 1e-21 is skipped")
            << QByteArray("1 2 -9999.99\n-9999.99 2 3\n") << qint64(0) << "-9999.99 2 3" << qint64(0) << qint64(0);
        // 1e999 is too large for a double, and the row counts as non-finite, not as unreadable
        // text.
        QTest::newRow("non-finite dropped")
            << QByteArray("inf 2 3\n1 nan 3\n1 2 1e999\n4 5 6\n") << qint64(0) << "4 5 6" << qint64(0) << qint64(3);
        QTest::newRow("plus signs and exponents")
            << QByteArray("+1 2e1 -3E-1\n") << qint64(0) << "1 20 -0.3" << qint64(0) << qint64(0);
        // The explicit length carries the bytes past the embedded NUL. It is 8 for the first line,
        // 6 for the second and 1 for the literal's own closing NUL, which makes a last line too
        // short to count.
        QTest::newRow("binary junk") << QByteArray("\x01 \xff\x00 zz\n1 2 3\n", 15) << qint64(0) << "1 2 3"
                                     << qint64(1) << qint64(0);
        QTest::newRow("empty file") << QByteArray() << qint64(0) << "" << qint64(0) << qint64(0);
    }

    // The same file name is rewritten for each data row, so a row depends on no earlier one. The
    // last check ties counts.points to the size of the vector.
    void rows()
    {
        QFETCH(QByteArray, text);
        QFETCH(qint64, startRow);
        QFETCH(QString, points);
        QFETCH(qint64, unreadable);
        QFETCH(qint64, nonFinite);
        const QString path = m_dir.filePath(QStringLiteral("rows.txt"));
        QVERIFY(ovWriteFile(path, text));
        OvTaskScatteredLoaderParam param = xyzParam();
        param.m_nStartRow = startRow;
        OvScatteredTextReader reader(param);
        std::vector<Ov3DPoint> read;
        OvScatteredTextReader::Counts counts;
        QString error;
        QVERIFY(reader.ReadFile(path, read, counts, error));
        QCOMPARE(pointsText(read), points);
        QCOMPARE(counts.unreadableRows, unreadable);
        QCOMPARE(counts.nonFiniteRows, nonFinite);
        QCOMPARE(counts.points, qint64(read.size()));
    }

    void noInvalidValueDropsNothing()
    {
        const QString path = m_dir.filePath(QStringLiteral("zero.txt"));
        QVERIFY(ovWriteFile(path, "1 2 0\n3 4 nan\n"));
        OvTaskScatteredLoaderParam param = xyzParam();
        // NaN equals nothing, itself included, so no z can match the invalid value and the z of 0
        // is kept. The row with a NaN z still goes, counted as non-finite.
        param.m_dInvalidValue = std::numeric_limits<double>::quiet_NaN();
        OvScatteredTextReader reader(param);
        std::vector<Ov3DPoint> read;
        OvScatteredTextReader::Counts counts;
        QString error;
        QVERIFY(reader.ReadFile(path, read, counts, error));
        QCOMPARE(pointsText(read), QStringLiteral("1 2 0"));
        QCOMPARE(counts.nonFiniteRows, qint64(1));
    }

    void columnZNone()
    {
        const QString path = m_dir.filePath(QStringLiteral("xy.txt"));
        QVERIFY(ovWriteFile(path, "1 2\n3 4\n"));
        OvTaskScatteredLoaderParam param = xyzParam();
        // A z column of -1 means there is none: z becomes 0, and rows of two fields are long
        // enough.
        param.m_nColumnZ = -1;
        OvScatteredTextReader reader(param);
        std::vector<Ov3DPoint> read;
        OvScatteredTextReader::Counts counts;
        QString error;
        QVERIFY(reader.ReadFile(path, read, counts, error));
        QCOMPARE(pointsText(read), QStringLiteral("1 2 0|3 4 0"));
    }

    void missingFileIsNamed()
    {
        OvScatteredTextReader reader(xyzParam());
        std::vector<Ov3DPoint> read;
        OvScatteredTextReader::Counts counts;
        QString error;
        const QString path = m_dir.filePath(QStringLiteral("missing.txt"));
        QVERIFY(!reader.ReadFile(path, read, counts, error));
        QCOMPARE(error, QStringLiteral("Cannot open file [%1] for reading.").arg(path));
    }

    // A line beyond the limit is damaged data: counted, skipped, and never held whole.
    void overlongLineIsSkipped()
    {
        const QString path = m_dir.filePath(QStringLiteral("long.txt"));
        QByteArray text = "1 2 3\n";
        // Three times the limit tests that one long line is not counted as several. This one ends
        // with a line break; the run of 8s below ends with the file.
        text += QByteArray(int(3 * OvScatteredTextReader::kMaxLineBytes), '7');
        text += "\n4 5 6\n";
        text += QByteArray(int(2 * OvScatteredTextReader::kMaxLineBytes), '8');
        QVERIFY(ovWriteFile(path, text));
        OvScatteredTextReader reader(xyzParam());
        std::vector<Ov3DPoint> read;
        OvScatteredTextReader::Counts counts;
        QString error;
        QVERIFY(reader.ReadFile(path, read, counts, error));
        QCOMPARE(pointsText(read), QStringLiteral("1 2 3|4 5 6"));
        QCOMPARE(counts.unreadableRows, qint64(2));
        // Overlong lines count as one line each: two good ones and two skipped ones make 4.
        QCOMPARE(counts.lines, qint64(4));
    }

    void progressEvery200Lines()
    {
        QByteArray text;
        for (int i = 0; i < 1000; ++i)
            text += QByteArray::number(i) + " 1 2\n";
        const QString path = m_dir.filePath(QStringLiteral("thousand.txt"));
        QVERIFY(ovWriteFile(path, text));
        OvScatteredTextReader reader(xyzParam());
        std::vector<Ov3DPoint> read;
        OvScatteredTextReader::Counts counts;
        QString error;
        QList<qint64> calls;
        QVERIFY(reader.ReadFile(path, read, counts, error, [&](qint64 lines) {
            calls << lines;
            return true;
        }));
        // The callback gets the number of lines read so far. The exact list also shows that the
        // end of the file adds no second call for 1000.
        QCOMPARE(calls, (QList<qint64>{200, 400, 600, 800, 1000}));
        QCOMPARE(read.size(), size_t(1000));
        // A stop request ends the read with a message.
        read.clear();
        // The callback returns true at 200 and false at 400, so reading stops there, and the 400
        // points read by then stay in the vector.
        QVERIFY(!reader.ReadFile(path, read, counts, error, [](qint64 lines) { return lines < 400; }));
        QCOMPARE(read.size(), size_t(400));
        QVERIFY(error.contains(path));
    }

    void duplicatesKeepTheLastRead()
    {
        std::vector<Ov3DPoint> points = {{1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {1, 1, 1}, {0, 0, 1e-21}};
        points[2].z = 1;
        std::vector<Ov3DPoint> marked = points;
        QList<int> slabs;
        OvRemoveDuplicatePoints(points, [&](int slab) { slabs << slab; });
        // The points with z = 0 and z = 1e-21 count as one, and the later of them is kept. The
        // result follows position, not reading order.
        QCOMPARE(pointsText(points), QStringLiteral("0 0 1e-21|1 1 1|2 2 2"));
        // The progress callback comes 50 times even for six points.
        QCOMPARE(slabs.size(), 50);
        // A flat axis and non-finite extents put everything in cell 0, in reading order.
        std::vector<Ov3DPoint> flat = {{3, 5, 5}, {1, 5, 5}, {2, 5, 5}, {1, 5, 5}};
        // Only x varies here. The second {1, 5, 5} repeats an earlier point, so four points become
        // three, in rising x.
        OvRemoveDuplicatePoints(flat);
        QCOMPARE(pointsText(flat), QStringLiteral("1 5 5|2 5 5|3 5 5"));
        // The x extent is 3.4e308, which overflows a double to infinity. The repeated {1, 1, 1}
        // must still be found, leaving three points.
        std::vector<Ov3DPoint> wide = {{1, 1, 1}, {-1.7e308, 0, 0}, {1.7e308, 0, 0}, {1, 1, 1}};
        OvRemoveDuplicatePoints(wide);
        QCOMPARE(wide.size(), size_t(3));
    }

    // Clustered points: a hash of exact positions, not a comparison within a cell.
    void duplicatesClusteredAreLinear()
    {
        std::vector<Ov3DPoint> points;
        // i % 50000 gives 50000 positions, each of them four times, packed into a stretch of 5e-5
        // along x.
        for (int i = 0; i < 200000; ++i)
            points.emplace_back(1e-9 * (i % 50000), 0, 0);
        QElapsedTimer timer;
        timer.start();
        OvRemoveDuplicatePoints(points);
        QCOMPARE(points.size(), size_t(50000));
        // Comparing each pair of 200000 points would take about 2e10 comparisons. The limit is
        // wall-clock time, so it is wide enough for a slow machine.
        QVERIFY(timer.elapsed() < 30000);
    }

    void attributeRows_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("points");
        // Comma, tab and semicolon separate although the test sets no delimiter. The empty field
        // in "1,,2,3,5" is skipped, so 5 lands in column 3.
        QTest::newRow("fixed separators, no empty fields")
            << QByteArray("1,2\t3;4\n1,,2,3,5\n") << 1 << "1 2 3 [4]|1 2 3 [5]";
        // A missing data column does not cost the row its point; the value becomes -9999.99.
        QTest::newRow("attribute past the row is invalid") << QByteArray("1 2 3\n") << 1 << "1 2 3 [-9999.99]";
        QTest::newRow("short row dropped") << QByteArray("1 2\n") << 1 << "";
        // Mode 2 keeps a row that lacks a coordinate and fills both z and the value with -9999.99.
        // Modes 0 and 1 drop the same row.
        QTest::newRow("short row filled") << QByteArray("1 2\n") << 2 << "1 2 -9999.99 [-9999.99]";
        QTest::newRow("mode 0 drops") << QByteArray("1 2\n") << 0 << "";
        // Unlike the plain reader's z check above, an invalid x drops the row here. -9999.98 is
        // 0.01 away and stays.
        QTest::newRow("invalid x dropped, near kept")
            << QByteArray("-9999.99 2 3 4\n-9999.98 2 3 4\n") << 1 << "-9999.98 2 3 [4]";
        QTest::newRow("header skipped") << QByteArray("X Y Z V\n1 2 3 4\n") << 1 << "1 2 3 [4]";
    }

    void attributeRows()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, mode);
        QFETCH(QString, points);
        const QString path = m_dir.filePath(QStringLiteral("attr.txt"));
        QVERIFY(ovWriteFile(path, text));
        OvTaskScatteredAttrLoaderParam param;
        param.m_nColumnX = 0;
        param.m_nColumnY = 1;
        param.m_nColumnZ = 2;
        // One data column and one name, the pairing that IsParamValid asks for.
        param.m_vecDataColumns = {3};
        param.m_listDataNames = QStringList{"V"};
        param.m_nShortRowMode = mode;
        OvScatteredAttrTextReader reader(param);
        std::vector<OvNDPoint> read;
        OvScatteredTextReader::Counts counts;
        QString error;
        QVERIFY(reader.ReadFile(path, read, counts, error));
        QStringList texts;
        for (const OvNDPoint& p : read) {
            QStringList values;
            for (double v : p.values)
                values << QString::number(v);
            texts << QStringLiteral("%1 %2 %3 [%4]").arg(p.x).arg(p.y).arg(p.z).arg(values.join(','));
        }
        QCOMPARE(texts.join('|'), points);
    }

    // A column given as none never reads a field outside the row.
    void attributeNegativeColumn()
    {
        const QString path = m_dir.filePath(QStringLiteral("neg.txt"));
        QVERIFY(ovWriteFile(path, "1 2 3 4\n"));
        OvTaskScatteredAttrLoaderParam param;
        param.m_nColumnX = 0;
        param.m_nColumnY = 1;
        param.m_nColumnZ = 2;
        // A column of -1 still gives one value per point, the invalid value, and the row is kept.
        param.m_vecDataColumns = {-1};
        param.m_listDataNames = QStringList{"none"};
        OvScatteredAttrTextReader reader(param);
        std::vector<OvNDPoint> read;
        OvScatteredTextReader::Counts counts;
        QString error;
        QVERIFY(reader.ReadFile(path, read, counts, error));
        QCOMPARE(read.size(), size_t(1));
        QCOMPARE(read[0].values, std::vector<double>{-9999.99});
    }

private:
    // Shared by the file tests and removed with its contents when the test object is destroyed.
    // Tests use their own file names, so their order does not matter.
    QTemporaryDir m_dir;
};

// Runs under QCoreApplication, so no display is needed. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestTextReader)
#include "tst_textreader.moc"
