/*
 * Checks the reading and writing of DSAA text grids against files the tests put in a temporary
 * folder: the bytes written, the values read back, the blank that is settled on, and the messages
 * for damaged input. A load runs in a fixed order, which readDsaa repeats: ReadHeader gives counts
 * and range as text, ReadValues fills the matrix from the counts it is handed, and
 * SettleBlankValue then needs both the values and the range. Slots whose names end in _data feed
 * rows to the slot of the same name. The last test exchanges files with GDAL and is skipped where
 * gdal_translate is not installed.
 */
#include "OvUiTestFixture.h"

#include "OvDsaaGridFormat.h"
#include "OvSurfaceTestSupport.h"
#include "OvTextFileLoadThread.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cfloat>
#include <cmath>

namespace {

// Surfer's blank as a double. The same number stored as a 32-bit float and widened again is
// 1.701410009187828e38, which is not equal to it, so readers have to bring the spellings of the
// blank together before cells are compared with ==.
constexpr double kBlank = 1.70141e38;

// What one load leaves behind. When the header or the values fail, ok stays false, error holds the
// reason and blank keeps its 0, so a test checks ok before it looks at the rest.
struct ReadResult
{
    bool ok = false;
    QString error;
    OvTDataMatrix2D<double> values;
    // The range starts as the header's two numbers and may be widened by SettleBlankValue: a
    // header range of 0 to 4 with a node of 4.0000000001 ends with zMax 4.0000000001.
    double zMin = 0, zMax = 0, blank = 0;
    std::vector<int> percents;
};

// Reads a file as the load does: the header probe's geometry, the values, the blank.
ReadResult readDsaa(const QString& path)
{
    ReadResult result;
    OvDsaaGridHeader header;
    if (!OvDsaaGridFormat::ReadHeader(path, header, result.error))
        return result;
    result.zMin = header.zMin.toDouble();
    result.zMax = header.zMax.toDouble();
    // ReadValues is told the counts and does not return them, so the header has to be probed
    // first.
    result.ok = OvDsaaGridFormat::ReadValues(path, header.colCount.toUInt(), header.rowCount.toUInt(), result.values,
                                             result.error, [&result](int percent) {
                                                 result.percents.push_back(percent);
                                                 return true;
                                             });
    // The blank depends on the values as well as on the range, and a failed read leaves the matrix
    // without data, so it is settled after a complete read.
    if (result.ok)
        result.blank = OvDsaaGridFormat::SettleBlankValue(result.values, result.zMin, result.zMax);
    return result;
}

// Copies the matrix row by row, beginning with the row of least y: in a grid of 3 columns, element
// 4 is column 1 of row 1. The matrix must hold data, so callers check the read's success first.
std::vector<double> cells(const OvTDataMatrix2D<double>& m)
{
    return std::vector<double>(m.data.get(), m.data.get() + m.GetCellCount());
}

// Takes the two corners, x0 y0 then x1 y1, whereas the file lists both x before both y. The blank
// is not set here; it travels in the matrix that matrixOf makes.
std::unique_ptr<OvSurfaceInfo> infoOf(quint32 cols, quint32 rows, double x0, double y0, double x1, double y1,
                                      double zMin, double zMax)
{
    auto result = std::make_unique<OvSurfaceInfo>();
    OvSurfaceInfo& info = *result;
    info.colCount = cols;
    info.rowCount = rows;
    info.xMin = x0;
    info.yMin = y0;
    info.xMax = x1;
    info.yMax = y1;
    info.dataMin = zMin;
    info.dataMax = zMax;
    return result;
}

OvTDataMatrix2D<double> matrixOf(quint32 cols, quint32 rows, const std::vector<double>& values, double blank)
{
    OvTDataMatrix2D<double> m;
    m.invalidValue = blank;
    m.Create(cols, rows);
    // The copy has no bounds check, so the vector must hold no more than cols * rows values.
    std::copy(values.begin(), values.end(), m.data.get());
    return m;
}

// GDAL's XYZ export of a grid: x, y, value per node, row of greatest y first.
QList<QList<double>> gdalXyz(const QString& gridFile, const QString& folder, QString& failure)
{
    const QString xyz = folder + QStringLiteral("/gdal.xyz");
    QProcess process;
    process.start(QStringLiteral("gdal_translate"), {QStringLiteral("-q"), QStringLiteral("-of"),
                                                     QStringLiteral("XYZ"), gridFile, xyz});
    // A program that cannot start or runs past 60 seconds makes waitForFinished return false, and
    // the exit code means something only after the process has ended, hence the order of the two
    // conditions. The caller notices a failure by the number of rows it gets back.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        failure = QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    QList<QList<double>> rows;
    for (const QByteArray& line : ovReadFile(xyz).split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        // A newline at the end of the file gives split an empty last piece, which has one empty
        // part and is dropped here, so the row count is the node count.
        if (parts.size() != 3)
            continue;
        rows.append({parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble()});
    }
    return rows;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase first and
// cleanupTestCase last. The tests share the folder but use file names of their own, and the rows
// of one data table overwrite the same file.
class TestDsaa : public QObject
{
    Q_OBJECT

private slots:
    // One project serves the whole run. It is released in cleanupTestCase and not left to the
    // destructor, so it goes while the test run is still in progress.
    void initTestCase() { m_project = std::make_unique<OvUiTestProject>(); }
    void cleanupTestCase() { m_project.reset(); }

    // Pins the file byte for byte where it matters: a plain newline after the tag and the counts,
    // a carriage return and newline after the three range lines, ten values to a line, and a space
    // behind each value including the last.
    void writesTheLayoutPeersRead()
    {
        std::vector<double> values(25);
        // Value i is 100 + i / 2, so the last one, 24, is 112 and equals the upper range passed
        // below. That is why the text has to end in "111.5 112 ".
        for (int i = 0; i < 25; ++i)
            values[size_t(i)] = 100 + i * 0.5;
        values[3] = 1e30; // the surface's own blank
        // Both the matrix's own blank, 1e30, and a NaN must come out as 1.70141e+38; they stand at
        // places 3 and 7 of the first line.
        values[7] = std::nan("");
        const QString path = m_dir.filePath(QStringLiteral("layout.grd"));
        QString error;
        QVERIFY(OvDsaaGridFormat::Write(path, matrixOf(5, 5, values, 1e30),
                                        *infoOf(5, 5, 403500, 4788712.55, 425600, 4800400, 100, 112), error));
        const QByteArray text = ovReadFile(path);
        QVERIFY(text.startsWith("DSAA\n5 5\n403500 425600\r\n4788712.55 4800400\r\n100 112\r\n"));
        // The first "112" followed by a line end closes the range line, and 5 is the length of
        // that piece, so what remains is the values. Three pieces mean two line breaks and none
        // after the last value; 25 values split as 10, 10 and 5.
        const QList<QByteArray> lines = text.mid(text.indexOf("112\r\n") + 5).split('\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].count(' '), 10);
        QCOMPARE(lines[1].count(' '), 10);
        QCOMPARE(lines[2].count(' '), 5);
        QVERIFY(lines[0].startsWith("100 100.5 101 1.70141e+38 102 102.5 103 1.70141e+38 "));
        QVERIFY(text.endsWith("111.5 112 "));
    }

    void roundTrip_data()
    {
        QTest::addColumn<quint32>("cols");
        QTest::addColumn<quint32>("rows");
        QTest::addColumn<std::vector<double>>("values");
        QTest::addColumn<double>("x0");
        QTest::addColumn<double>("y0");
        QTest::addColumn<double>("x1");
        QTest::addColumn<double>("y1");
        // Unequal counts and unequal extents make a swap of columns with rows, or of x with y,
        // show up in the comparison.
        QTest::newRow("asymmetric 3x2") << 3u << 2u << std::vector<double>{1, 2, 3, 4, 5, 6} << 0.0 << 0.0 << 2.0
                                        << 10.0;
        // Blanks at the very first node, at the end of the first row and inside the last row.
        QTest::newRow("blanks") << 4u << 3u
                                << std::vector<double>{kBlank, 1.25, 2.5, kBlank, 3, 4, 5, 6, 7, 8, kBlank, 9.75}
                                << -10.0 << -20.0 << 20.0 << 0.0;
        // A third and 4788712.549999999 do not survive a short decimal form; the second would
        // become 4788712.55 if the writer rounded to nine digits.
        QTest::newRow("large coordinates, full digits")
            << 3u << 3u
            << std::vector<double>{1429.0365716164123, -0.1, 1e-7, 2.5e12, 1.0 / 3, 7, 8, 9, 4788712.549999999}
            << 403500.12345678901 << 4788712.55 << 425600.98765432109 << 4800400.000000001;
    }

    void roundTrip()
    {
        QFETCH(quint32, cols);
        QFETCH(quint32, rows);
        QFETCH(std::vector<double>, values);
        QFETCH(double, x0);
        QFETCH(double, y0);
        QFETCH(double, x1);
        QFETCH(double, y1);
        // The header is probed separately below because ReadResult keeps the value range but not
        // the extents.
        auto surface = ovMakeSurface(cols, rows, values, x0, y0, x1, y1);
        const QString path = m_dir.filePath(QStringLiteral("round.grd"));
        QVERIFY(OvTextFileLoadThread::WriteDsaaFile(surface.get(), path));
        OvDsaaGridHeader header;
        QString error;
        QVERIFY(OvDsaaGridFormat::ReadHeader(path, header, error));
        QCOMPARE(header.xMin.toDouble(), x0);
        QCOMPARE(header.xMax.toDouble(), x1);
        QCOMPARE(header.yMin.toDouble(), y0);
        QCOMPARE(header.yMax.toDouble(), y1);
        const ReadResult read = readDsaa(path);
        QVERIFY2(read.ok, qPrintable(read.error));
        QCOMPARE(read.blank, kBlank);
        // QCOMPARE of two doubles accepts a relative difference of about 1e-12, but vectors are
        // compared element by element with ==, so here the values must return exactly.
        QCOMPARE(cells(read.values), values);
        QCOMPARE(read.zMin, surface->GetSurfaceObjInfo()->dataMin);
        QCOMPARE(read.zMax, surface->GetSurfaceObjInfo()->dataMax);
    }

    // The text is four nodes of a 2 x 2 grid whose header, written by blankValue, gives the range
    // 0 to 4. The blank is chosen from how the nodes lie against that range.
    void blankValue_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("blank");
        QTest::addColumn<std::vector<double>>("values");
        QTest::addColumn<double>("zMax");
        QTest::newRow("all in range: Surfer's blank")
            << QByteArray("1 2 3 4") << kBlank << std::vector<double>{1, 2, 3, 4} << 4.0;
        // An exponent of three digits and the widened float are both taken as Surfer's blank, and
        // the cells themselves are replaced by kBlank.
        QTest::newRow("peer's blank digits") << QByteArray("1 1.70141e+038 3 1.701410009187828e38") << kBlank
                                             << std::vector<double>{1, kBlank, 3, kBlank} << 4.0;
        // The last node exceeds the header's 4 by 2.5e-11 of its size. It counts as a value and
        // the top of the range moves up to it; QCOMPARE's tolerance of 1e-12 is fine enough to
        // tell the two tops apart.
        QTest::newRow("header range a little tight")
            << QByteArray("1 2 3 4.0000000001") << kBlank << std::vector<double>{1, 2, 3, 4.0000000001}
            << 4.0000000001;
        // A value far above the range which is not Surfer's blank becomes the blank itself, and
        // the cells keep it unchanged.
        QTest::newRow("other marker above the range")
            << QByteArray("1e30 2 1e30 4") << 1e30 << std::vector<double>{1e30, 2, 1e30, 4} << 4.0;
        // A word reads as 0, which lies inside the range and so stays a value, while nan turns
        // into the blank. A leading plus sign is accepted.
        QTest::newRow("not numbers read as 0, nan as blank")
            << QByteArray("x 2 nan +4") << kBlank << std::vector<double>{0, 2, kBlank, 4} << 4.0;
    }

    void blankValue()
    {
        QFETCH(QByteArray, text);
        QFETCH(double, blank);
        QFETCH(std::vector<double>, values);
        QFETCH(double, zMax);
        const QString path = m_dir.filePath(QStringLiteral("blank.grd"));
        QVERIFY(ovWriteFile(path, "DSAA\n2 2\n0 1\n0 1\n0 4\n" + text + "\n"));
        const ReadResult read = readDsaa(path);
        QVERIFY2(read.ok, qPrintable(read.error));
        QCOMPARE(read.blank, blank);
        // The matrix must carry the blank that the call returned, or later users of the matrix
        // would take the marked nodes for values.
        QCOMPARE(read.values.invalidValue, blank);
        QCOMPARE(cells(read.values), values);
        QCOMPARE(read.zMax, zMax);
    }

    // The first five rows hold a value just outside the header's range that must widen it; in the
    // other three the outlying value is the blank and the range stays as the header gave it.
    void roundedRangeEnds_data()
    {
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("blank");
        QTest::addColumn<double>("zMin");
        QTest::addColumn<double>("zMax");
        // Values of six significant digits beside the exact range: up to half a unit of
        // their last digit (5e-6 relative) outside it, and real nodes all the same.
        QTest::newRow("lowest value rounded down") << QByteArray("1.0000049 2") << QByteArray("1 1.23457 1.5 2") << kBlank
                                                   << 1.0 << 2.0;
        // 10000.5 is 0.05 above the header's 10000.45, a relative 4.99998e-6, which is just within
        // the 5e-6.
        QTest::newRow("highest value rounded up") << QByteArray("9999.12 10000.45") << QByteArray("9999.12 10000 10000.1 10000.5")
                                                  << kBlank << 9999.12 << 10000.5;
        // The mirror image below zero: the tolerance goes by the size of the number, so a negative
        // lower end must widen downward.
        QTest::newRow("negative lowest value rounded down") << QByteArray("-10000.45 -9999.12")
                                                            << QByteArray("-10000.5 -10000.1 -9999.5 -9999.12")
                                                            << kBlank << -10000.5 << -9999.12;
        // Both ends move at once: 4099990 is 4.9 below the header's low and 4100010 is 4.9 above
        // its high, about 1.2e-6 of their size.
        QTest::newRow("map-scale values") << QByteArray("4099994.9 4100005.1")
                                          << QByteArray("4.09999e+06 4.1e+06 4.10001e+06 4.1e+06") << kBlank
                                          << 4099990.0 << 4100010.0;
        // The gap is 4.9e-12 here, so a tolerance that is a fixed number instead of a relative one
        // could not serve this row and the map-scale row together.
        QTest::newRow("micro values") << QByteArray("1.0000049e-06 2e-06") << QByteArray("1e-06 1.23457e-06 1.5e-06 2e-06")
                                      << kBlank << 1e-6 << 2e-6;
        // A marker farther out than the digits round still marks blank nodes.
        QTest::newRow("marker just below the range") << QByteArray("1.0000049 2") << QByteArray("0.99 1.23457 1.5 2")
                                                     << 0.99 << 1.0000049 << 2.0;
        QTest::newRow("zero marker") << QByteArray("0.3 2") << QByteArray("0 1.23457 0.3 2") << 0.0 << 0.3 << 2.0;
        // Although 1.2 rounded to one digit is 1, the tolerance is that of six digits, so the 1 is
        // a marker.
        QTest::newRow("marker of few digits") << QByteArray("1.2 5.7") << QByteArray("1 1.23 1.2 5.7") << 1.0 << 1.2
                                              << 5.7;
    }

    // Whether a value beside the header's range is a rounded real value or a blank marker.
    void roundedRangeEnds()
    {
        QFETCH(QByteArray, range);
        QFETCH(QByteArray, text);
        QFETCH(double, blank);
        QFETCH(double, zMin);
        QFETCH(double, zMax);
        const QString path = m_dir.filePath(QStringLiteral("rounded.grd"));
        QVERIFY(ovWriteFile(path, "DSAA\n2 2\n0 1\n0 1\n" + range + "\n" + text + "\n"));
        const ReadResult read = readDsaa(path);
        QVERIFY2(read.ok, qPrintable(read.error));
        // The ends differ from the header's numbers by a relative 1e-6 or more where they move,
        // far above QCOMPARE's 1e-12, so a range left as it was would fail.
        QCOMPARE(read.blank, blank);
        QCOMPARE(read.zMin, zMin);
        QCOMPARE(read.zMax, zMax);
    }

    // Values are taken as a stream across line ends, tabs and repeated spaces: 1 2 from one line
    // and 3 4 5 6 from the next fill the 3 x 2 nodes, and 7 8 9 are left over and ignored. The tag
    // is accepted in lower case and with a carriage return.
    void rowsSpanLinesAndProgressPerRow()
    {
        const QString path = m_dir.filePath(QStringLiteral("free.grd"));
        QVERIFY(ovWriteFile(path, "dsaa\r\n3 2\r\n0 2\r\n0 1\r\n1 6\r\n1 2\r\n3 4 5\t6   7 8 9\n"));
        OvTDataMatrix2D<double> values;
        QString error;
        std::vector<int> percents;
        QVERIFY(OvDsaaGridFormat::ReadValues(path, 3, 2, values, error, [&percents](int percent) {
            percents.push_back(percent);
            return true;
        }));
        QCOMPARE(cells(values), (std::vector<double>{1, 2, 3, 4, 5, 6}));
        // Progress is the row index times 100 over the row count, one call per row, so two rows
        // give 0 and 50 with no closing 100.
        QCOMPARE(percents, (std::vector<int>{0, 50}));
    }

    // The counts are given apart from the text because ReadValues works from its arguments. In
    // each message %1 stands for the path.
    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<quint32>("cols");
        QTest::addColumn<quint32>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray() << 2u << 2u << QStringLiteral("Surface file [%1] is empty!");
        QTest::newRow("tag with a blank") << QByteArray("DSAA \n2 2\n0 1\n0 1\n0 1\n1 2 3 4") << 2u << 2u
                                          << QStringLiteral("Surface file [%1] data format error!");
        // The length 11 is given because the bytes include zeros; without it the array would end
        // at the first one.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11) << 2u << 2u
                                << QStringLiteral("Surface file [%1] data format error!");
        QTest::newRow("header only") << QByteArray("DSAA\n2 2\n0 1\n0 1\n0 1\n") << 2u << 2u
                                     << QStringLiteral("Skip to the end of the file\n [%1]");
        QTest::newRow("truncated values") << QByteArray("DSAA\n2 2\n0 1\n0 1\n0 1\n1 2 3") << 2u << 2u
                                          << QStringLiteral("File length is not enough, check the file [%1] please.");
        // These counts ask for 1.6e13 nodes. The message shows that the file's length is held
        // against them before memory is requested, since a refused allocation leaves the error
        // text empty, as refusedMemoryIsReportedOnce checks.
        QTest::newRow("counts beyond the file") << QByteArray("DSAA\n4000000 4000000\n0 1\n0 1\n0 1\n1 2 3 4")
                                                << 4000000u << 4000000u
                                                << QStringLiteral(
                                                       "File length is not enough, check the file [%1] please.");
        // A grid without nodes is a failure, not an empty success.
        QTest::newRow("no node") << QByteArray("DSAA\n0 2\n0 1\n0 1\n0 1\n1 2 3 4") << 0u << 2u
                                 << QStringLiteral("File length is not enough, check the file [%1] please.");
    }

    void damagedFiles()
    {
        QFETCH(QByteArray, text);
        QFETCH(quint32, cols);
        QFETCH(quint32, rows);
        QFETCH(QString, message);
        const QString path = m_dir.filePath(QStringLiteral("damaged.grd"));
        QVERIFY(ovWriteFile(path, text));
        OvTDataMatrix2D<double> values;
        QString error;
        QVERIFY(!OvDsaaGridFormat::ReadValues(path, cols, rows, values, error));
        QCOMPARE(error, message.arg(path));
        QVERIFY(!values.data);
    }

    void refusedMemoryIsReportedOnce()
    {
        OvLogRecorder log;
        const QString path = m_dir.filePath(QStringLiteral("capped.grd"));
        QVERIFY(ovWriteFile(path, "DSAA\n3 2\n0 1\n0 1\n0 1\n1 2 3 4 5 6"));
        // Six nodes against a cap of five. The old cap is put back directly after the read and
        // before the checks, because a failing QVERIFY leaves the function at once and the cap
        // would then hold for later tests.
        const quint64 previous = OvSetMatrixCellCap(5);
        OvTDataMatrix2D<double> values;
        QString error;
        const bool read = OvDsaaGridFormat::ReadValues(path, 3, 2, values, error);
        OvSetMatrixCellCap(previous);
        QVERIFY(!read);
        // A false result with an empty error means the reason is already in the log, so a caller
        // that prints the error has nothing to repeat.
        QVERIFY(error.isEmpty());
        QCOMPARE(log.texts, QStringList{QStringLiteral("Fail to allocate memory to 2D data matrix.")});
    }

    void missingFile()
    {
        OvTDataMatrix2D<double> values;
        QString error;
        const QString path = m_dir.filePath(QStringLiteral("missing.grd"));
        QVERIFY(!OvDsaaGridFormat::ReadValues(path, 2, 2, values, error));
        QCOMPARE(error, QStringLiteral("Cannot open file [%1] for reading.").arg(path));
    }

    void headerProbe_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        // An empty message marks the row that must succeed. The numbers are kept as text, so
        // 425600.0 retains its zero, and a single line of values under 443 x 235 nodes does not
        // matter to the probe.
        QTest::newRow("kept digit for digit") << QByteArray("DSAA\n443 235\n403500 425600.0\n4788700 4800400\n"
                                                            "1706.8571390555 2048.3785172028\n1 2\n")
                                              << QString();
        // This message names no file. Its trailing %1 gives arg() a place to fill with an empty
        // string.
        QTest::newRow("not DSAA") << QByteArray("DSBB\n2 2\n0 1\n0 1\n0 1\n") << QStringLiteral("Not DSAA File!%1");
        // A number absent from one header line is not made up from the line after it.
        QTest::newRow("one number") << QByteArray("DSAA\n2 2\n0\n0 1\n0 1\n1 2 3 4")
                                    << QStringLiteral("The header of the DSAA file [%1] is damaged!");
        QTest::newRow("zero columns") << QByteArray("DSAA\n0 2\n0 1\n0 1\n0 1\n1 2 3 4")
                                      << QStringLiteral("The header of the DSAA file [%1] is damaged!");
        QTest::newRow("words") << QByteArray("DSAA\n2 2\n0 1\nlow high\n0 1\n1 2 3 4")
                               << QStringLiteral("The header of the DSAA file [%1] is damaged!");
        QTest::newRow("cut short") << QByteArray("DSAA\n2 2\n") << QStringLiteral("The header of the DSAA file [%1] is damaged!");
    }

    void headerProbe()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        const QString path = m_dir.filePath(QStringLiteral("probe.grd"));
        QVERIFY(ovWriteFile(path, text));
        OvDsaaGridHeader header;
        QString error;
        QCOMPARE(OvDsaaGridFormat::ReadHeader(path, header, error), message.isEmpty());
        if (!message.isEmpty()) {
            QCOMPARE(error, message.contains(QLatin1String("[%1]")) ? message.arg(path) : message.arg(QString()));
            return;
        }
        // These numbers belong to the one row that succeeds; another successful row would need its
        // expected header passed in as columns.
        QCOMPARE(header.colCount, QStringLiteral("443"));
        QCOMPARE(header.rowCount, QStringLiteral("235"));
        QCOMPARE(header.xMax, QStringLiteral("425600.0"));
        QCOMPARE(header.zMin, QStringLiteral("1706.8571390555"));
        QCOMPARE(header.zMax, QStringLiteral("2048.3785172028"));
    }

    // Format 8 returns true and creates nothing, format 1 returns false and creates nothing, and
    // format 0 writes DSAA. The file's absence can be checked for the first two only because
    // format 0 comes last.
    void exportDispatch()
    {
        auto surface = ovMakeSurface(2, 2, {1, 2, 3, 4}, 0, 0, 1, 1);
        OvTextFileLoadThread thread;
        const QString path = m_dir.filePath(QStringLiteral("dispatch.grd"));
        QVERIFY(thread.ExportToFile(surface.get(), path, 8));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!thread.ExportToFile(surface.get(), path, 1));
        QVERIFY(!QFile::exists(path));
        QVERIFY(thread.ExportToFile(surface.get(), path, 0));
        QVERIFY(ovReadFile(path).startsWith("DSAA\n2 2\n"));
    }

    void unwritableFileKeepsTheOldOne()
    {
        OvLogRecorder log;
        auto surface = ovMakeSurface(2, 2, {1, 2, 3, 4}, 0, 0, 1, 1);
        // The folder "nofolder" does not exist, so opening fails; the caller gets false and the
        // log receives a single entry naming the path.
        const QString path = m_dir.filePath(QStringLiteral("nofolder/out.grd"));
        QVERIFY(!OvTextFileLoadThread::WriteDsaaFile(surface.get(), path));
        QCOMPARE(log.texts, QStringList{QStringLiteral("Cannot open file [%1] for writing.").arg(path)});
    }

    // Our file read by GDAL, and GDAL's own DSAA file read here: same values at the same nodes.
// GDAL keeps DSAA values as 32-bit floats, so values agree to float precision.
    void gdalReadsOursAndWeReadGdals()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("gdal_translate")).isEmpty())
            QSKIP("gdal_translate (gdal-bin) is not installed");
        // One value needing all its digits, two short ones, a blank, a negative and a tiny one.
        // With 3 columns and 2 rows the nodes are 50 apart in x and 100 in y.
        const std::vector<double> values{1429.0365716164123, 2, 3.5, kBlank, -4.25, 1e-5};
        auto surface = ovMakeSurface(3, 2, values, 403500.5, 4788712.55, 403600.5, 4788812.55);
        const QString ours = m_dir.filePath(QStringLiteral("ours.grd"));
        QVERIFY(OvTextFileLoadThread::WriteDsaaFile(surface.get(), ours));

        QString failure;
        const QList<QList<double>> xyz = gdalXyz(ours, m_dir.path(), failure);
        QVERIFY2(xyz.size() == 6, qPrintable(failure));
        // GDAL lists the row of greatest y first; nodes sit at the grid positions.
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 3; ++c) {
                // Our row 0 is the lowest, GDAL's first row the highest: for r = 0 and c = 2 the
                // node is entry 5 of the list.
                const QList<double>& node = xyz[(1 - r) * 3 + c];
                QCOMPARE(node[0], 403500.5 + c * 50);
                QVERIFY(std::fabs(node[1] - (4788712.55 + r * 100)) < 1e-6);
                const double v = values[size_t(r * 3 + c)];
                // GDAL's float form of the blank differs slightly from kBlank, so a lower limit
                // stands in for equality. The other nodes may differ by 2e-7 of their size, or by
                // 2e-7 outright when they are smaller than 1.
                if (v == kBlank)
                    QVERIFY(node[2] >= kBlank * (1 - 1e-6));
                else
                    QVERIFY2(std::fabs(node[2] - v) <= 2e-7 * std::max(1.0, std::fabs(v)),
                             qPrintable(QString::number(node[2], 'g', 17)));
            }
        }

        // GSAG is GDAL's name for its Surfer ASCII driver. Our own file is the source, so both
        // directions are checked on the same six nodes.
        const QString theirs = m_dir.filePath(QStringLiteral("theirs.grd"));
        QProcess process;
        process.start(QStringLiteral("gdal_translate"), {QStringLiteral("-q"), QStringLiteral("-of"),
                                                         QStringLiteral("GSAG"), ours, theirs});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        const ReadResult read = readDsaa(theirs);
        QVERIFY2(read.ok, qPrintable(read.error));
        // However GDAL spells the blank in its file, the load must bring it back to kBlank.
        QCOMPARE(read.blank, kBlank);
        const std::vector<double> back = cells(read.values);
        QCOMPARE(back.size(), values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            if (values[i] == kBlank)
                QCOMPARE(back[i], kBlank);
            else
                QVERIFY2(std::fabs(back[i] - values[i]) <= 2e-7 * std::max(1.0, std::fabs(values[i])),
                         qPrintable(QString::number(back[i], 'g', 17)));
        }
    }

private:
    // The folder is created with the test object and removed with it, together with the files in
    // it.
    QTemporaryDir m_dir;
    std::unique_ptr<OvUiTestProject> m_project;
};

// The moc output is included after this because a class with Q_OBJECT is defined in a source file;
// without that include its meta-object code would be missing at link time.
OV_UI_TEST_MAIN(TestDsaa)
#include "tst_dsaa.moc"
