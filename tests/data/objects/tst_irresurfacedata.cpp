/*
 * Builds small irregular surfaces by hand and checks their conversion to matrices, with one row
 * per line and one column per distinct station, and then their file form down to the byte. newLine
 * derives coordinates and values from line and station ids, so an expected cell can be worked out
 * on paper, and cells flattens a matrix for comparison. The byte helpers spell out expected files
 * independently of the writer, and damaged files are put together from the same pieces. A test
 * that looks for log messages creates its OvTestProject before the calls that log, because the
 * messages are read back from that object.
 */
#include "OrveArchive.h"
#include "OvDataTestFixture.h"
#include "OvIrreSurfaceData.h"
#include "OvIrreSurfaceFile.h"
#include "OvIrreSurfaceLine.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cfloat>
#include <unistd.h>

using namespace OvTestBytes;

namespace {

const QString kFlag = QStringLiteral("OV_KELVARI_MIRS_IRREGULAR_SURFACE_DATA_BINARY_FILE_VERSION1");

// The length is a 64-bit count of UTF-16 units, not of bytes, followed by two bytes per unit.
// "CDP" therefore takes 8 + 6 = 14 bytes, and an empty string is just the 8-byte zero count.
QByteArray archiveString(const QString& s)
{
    return le64(quint64(s.size())) + QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

// An array is its 64-bit element count followed by 8 bytes per element, so an empty one still
// takes 8 bytes. The offset used below to patch a station count depends on this.
QByteArray doubles(std::initializer_list<double> values)
{
    QByteArray out = le64(values.size());
    for (double v : values)
        out += leDouble(v);
    return out;
}

// Same layout as doubles; negative ids keep their two's complement bits through the unsigned cast.
QByteArray ints(std::initializer_list<qint64> values)
{
    QByteArray out = le64(values.size());
    for (qint64 v : values)
        out += le64(quint64(v));
    return out;
}

// A line of the given stations; x, y, z and values follow from the station ids.
OvIrreSurfaceLine* newLine(qint64 id, std::initializer_list<qint64> stations, bool x = true, bool y = true, bool z = false)
{
    // Lines live on the heap because OvIrreSurfaceData holds pointers to them. The tests push the
    // result into a data object and do not delete it themselves.
    auto* line = new OvIrreSurfaceLine;
    line->lineID = id;
    line->hasX = x;
    line->hasY = y;
    line->hasZ = z;
    // Every flagged vector ends up as long as stationIDs, which IsValid requires. Id 2 with
    // stations {2, 3} gives values 202 and 203, x 20 and 30, y 20 and 20; with z set it would also
    // give z -2 and -3.
    for (qint64 s : stations) {
        line->stationIDs.push_back(s);
        line->values.push_back(id * 100.0 + s);
        if (x)
            line->x.push_back(s * 10.0);
        if (y)
            line->y.push_back(id * 10.0);
        if (z)
            line->z.push_back(-1.0 * s);
    }
    return line;
}

QVector<double> cells(const OvTDataMatrix2D<double>& m)
{
    // A matrix that was never filled has a null buffer and yields an empty vector. Otherwise the
    // cells come in storage order, one whole row after another, which is how the expected lists
    // below are written.
    return m.data ? QVector<double>(m.data.get(), m.data.get() + m.GetCellCount()) : QVector<double>();
}

} // namespace

class TestIrreSurfaceData : public QObject
{
    Q_OBJECT

private:
    // The directory and its files go away with the test object. Tests share it, so each uses its
    // own file name.
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void lineValidity_data()
    {
        QTest::addColumn<int>("ids");
        QTest::addColumn<int>("values");
        QTest::addColumn<bool>("hasX");
        QTest::addColumn<int>("xs");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty") << 0 << 0 << false << 0 << true;
        QTest::newRow("ids and values") << 3 << 3 << false << 0 << true;
        QTest::newRow("fewer values") << 3 << 2 << false << 0 << false;
        // The length of x matters only under its flag: one x for three stations passes here, while
        // the two flagged x values of the next row fail.
        QTest::newRow("x unflagged, any length") << 3 << 3 << false << 1 << true;
        QTest::newRow("x flagged, short") << 3 << 3 << true << 2 << false;
        QTest::newRow("x flagged, full") << 3 << 3 << true << 3 << true;
    }

    void lineValidity()
    {
        QFETCH(int, ids);
        QFETCH(int, values);
        QFETCH(bool, hasX);
        QFETCH(int, xs);
        QFETCH(bool, valid);
        OvIrreSurfaceLine line;
        // Only the lengths are set and the elements stay zero, since validity is judged here by
        // sizes and flags, with the number of station ids as the measure.
        line.stationIDs.resize(size_t(ids));
        line.values.resize(size_t(values));
        line.hasX = hasX;
        line.x.resize(size_t(xs));
        QCOMPARE(line.IsValid(), valid);
    }

    void offsetMovesOnlyWhatTheLineCarries()
    {
        // Only y is flagged, yet x and z hold numbers too. If the offset looked at whether a
        // vector is filled instead of at its flag, x and z would move and the checks would notice.
        OvIrreSurfaceLine line;
        line.hasY = true;
        line.stationIDs = {1, 2};
        line.values = {10, 20};
        line.x = {5, 6};
        line.y = {7, 8};
        line.z = {9};
        // The arguments are the shifts of x, y, z and value in that order. y goes from 7 and 8 to
        // 9 and 10 by adding 2, values from 10 and 20 to 14 and 24 by adding 4, and the 1 and 3
        // find no flagged vector.
        QVERIFY(line.OffsetValue(1, 2, 3, 4));
        QCOMPARE(line.x, std::vector<double>({5, 6}));
        QCOMPARE(line.y, std::vector<double>({9, 10}));
        QCOMPARE(line.z, std::vector<double>({9}));
        QCOMPARE(line.values, std::vector<double>({14, 24}));

        // The surface passes the same four shifts on to its lines. Starting from the already moved
        // line, y 9 and 10 become 10 and 11, and -4 takes the values back to 10 and 20.
        OvIrreSurfaceData data;
        data.lines.push_back(new OvIrreSurfaceLine(line));
        QVERIFY(data.OffsetValue(0, 1, 0, -4));
        QCOMPARE(data.lines[0]->y, std::vector<double>({10, 11}));
        QCOMPARE(data.lines[0]->values, std::vector<double>({10, 20}));
    }

    // Stations {1, 3} and {2, 3}: columns 1, 2, 3 and blanks where a line has no station.
    void stationsToMatrices()
    {
        OvTestProject project;
        OvIrreSurfaceData data;
        data.hasX = data.hasY = true;
        data.fillValue = -999;
        // Four stations are stored but station 3 occurs in both lines, so the station count is 3
        // and the matrices are 3 columns by 2 rows. The first row reads 101, blank, 103 and the
        // second blank, 202, 203, a blank being the fill value -999.
        data.lines.push_back(newLine(1, {1, 3}));
        data.lines.push_back(newLine(2, {2, 3}));
        QCOMPARE(data.GetLineCount(), 2u);
        QCOMPARE(data.GetStationCount(), 3u);
        QVERIFY(data.IsValid());

        OvTDataMatrix2D<double> values;
        QVERIFY(data.GetValues(values));
        QCOMPARE(values.cols, 3u);
        QCOMPARE(values.rows, 2u);
        QCOMPARE(values.invalidValue, -999.0);
        QCOMPARE(cells(values), QVector<double>({101, -999, 103, -999, 202, 203}));

        OvTDataMatrix2D<double> x;
        QVERIFY(data.GetCoordX(x));
        QCOMPARE(cells(x), QVector<double>({10, -999, 30, -999, 20, 30}));
        OvTDataMatrix2D<double> y;
        QVERIFY(data.GetCoordY(y));
        QCOMPARE(cells(y), QVector<double>({10, -999, 10, -999, 20, 20}));

        OvTDataMatrix2D<double> gx, gy, gz, gv;
        // The z matrix is given cells beforehand to show that GetGridData empties an output it has
        // no data for. It still succeeds without z, and the empty matrix receives the fill value
        // as its invalid value.
        gz.Create(4, 4);
        QVERIFY(data.GetGridData(gx, gy, gz, gv));
        QCOMPARE(cells(gx), cells(x));
        QCOMPARE(cells(gy), cells(y));
        QCOMPARE(cells(gv), cells(values));
        QVERIFY(gz.data == nullptr);
        QCOMPARE(gz.cols, 0u);
        QCOMPARE(gz.invalidValue, -999.0);

        // Without z the single z matrix is refused.
        OvTDataMatrix2D<double> z;
        QVERIFY(!data.GetCoordZ(z));
        QVERIFY(project.HasLog(QStringLiteral("No row found when get irregular surface data")));
    }

    void signedColumnOrderAndRepeatedStations()
    {
        OvIrreSurfaceData data;
        // Line id 0 makes each value equal to its station id. Stations are given as 4, -5 but must
        // come out as -5, 4; comparing the ids as unsigned numbers would put -5 last.
        data.lines.push_back(newLine(0, {4, -5}, false, false));
        data.lines.push_back(newLine(1, {7, 7}, false, false));
        // The repeated station 7 gets two different values, 1 and 2, so the single cell it shares
        // shows which of them was written last.
        data.lines[1]->values = {1, 2};
        OvTDataMatrix2D<double> values;
        QVERIFY(data.GetValues(values));
        QCOMPARE(values.cols, 3u);
        // Columns -5, 4, 7; the later of two equal stations wins.
        QCOMPARE(cells(values), QVector<double>({-5, 4, DBL_MAX, DBL_MAX, DBL_MAX, 2}));
    }

    void lineFlagsLimitTheCoordinates()
    {
        OvIrreSurfaceData data;
        // Both flags have to agree before x is used. The surface says it has x, the second line
        // says it does not, and so that row is filled with DBL_MAX, the default fill value, while
        // the first keeps 10 and 20.
        data.hasX = true;
        data.lines.push_back(newLine(1, {1, 2}, true));
        data.lines.push_back(newLine(2, {1, 2}, false));
        OvTDataMatrix2D<double> x;
        QVERIFY(data.GetCoordX(x));
        QCOMPARE(cells(x), QVector<double>({10, 20, DBL_MAX, DBL_MAX}));

        // A line with x in data without x adds nothing: there is no x matrix.
        data.hasX = false;
        OvTDataMatrix2D<double> gx, gy, gz, gv;
        QVERIFY(data.GetGridData(gx, gy, gz, gv));
        QVERIFY(!gx.data);
        QCOMPARE(gv.GetCellCount(), size_t(4));
    }

    void inconsistentLinesStayBlank()
    {
        OvTestProject project;
        OvIrreSurfaceData data;
        data.hasX = true;
        data.lines.push_back(newLine(1, {1, 2}));
        data.lines.push_back(newLine(2, {1, 2}));
        data.lines[0]->x.pop_back();
        QVERIFY(!data.IsValid());
        OvTDataMatrix2D<double> gx, gy, gz, gv;
        QVERIFY(data.GetGridData(gx, gy, gz, gv));
        QCOMPARE(cells(gv), QVector<double>({DBL_MAX, DBL_MAX, 201, 202}));
        QCOMPARE(cells(gx), QVector<double>({DBL_MAX, DBL_MAX, 10, 20}));
        // One warning for the whole conversion, not one per matrix, and the conversion itself
        // still succeeds.
        QCOMPARE(project.logs.size(), 1);
        QCOMPARE(project.logs[0].type, int(OvEventsLog::eWarning));
    }

    void nothingToConvert()
    {
        OvTestProject project;
        OvIrreSurfaceData data;
        data.hasX = true;
        OvTDataMatrix2D<double> m, a, b, c;
        // With no lines at all the missing rows are reported, for a single matrix and for the grid
        // alike, and such a surface does not count as valid either.
        QVERIFY(!data.GetValues(m));
        QVERIFY(!data.GetGridData(m, a, b, c));
        QVERIFY(project.HasLog(QStringLiteral("No row found when get irregular surface data")));
        QVERIFY(!data.IsValid());

        // Lines without stations are a different case: there are rows but no columns. The log is
        // cleared first so that the three calls must account for exactly three messages.
        project.ClearLogs();
        data.lines.push_back(newLine(1, {}));
        data.lines.push_back(newLine(2, {}));
        m.Create(2, 2);
        QVERIFY(!data.GetValues(m));
        QVERIFY(!data.GetCoordX(m));
        QVERIFY(!data.GetGridData(m, a, b, c));
        QCOMPARE(project.logs.size(), 3);
        for (const auto& entry : project.logs)
            QCOMPARE(entry.text, QStringLiteral("No column found when get irregular surface data"));
    }

    // Lines whose stations differ multiply the cells: the conversion is refused before allocating.
    void cellCap()
    {
        OvTestProject project;
        OvIrreSurfaceData data;
        data.hasX = data.hasY = true;
        data.lines.push_back(newLine(1, {1, 2, 3}));
        data.lines.push_back(newLine(2, {4, 5, 6}));
        // The six stations are all different, so each matrix needs 2 x 6 = 12 cells. One matrix
        // fits under a cap of 20, but values, x and y together need 36, which shows that the grid
        // conversion is measured by the sum of its matrices.
        const quint64 previous = OvSetMatrixCellCap(20);
        OvTDataMatrix2D<double> values;
        const bool single = data.GetValues(values);
        OvTDataMatrix2D<double> gx, gy, gz, gv;
        // Given cells in advance so that the refusal can be seen to clear its outputs instead of
        // leaving old contents in them.
        gv.Create(2, 2);
        const bool grid = data.GetGridData(gx, gy, gz, gv);
        // The cap is global, and a failing QVERIFY returns from the test at once. Results are
        // therefore kept in variables and the cap is put back before the first check, or a failure
        // would leave the small cap in force for the tests that follow.
        OvSetMatrixCellCap(previous);
        QVERIFY(single);
        QCOMPARE(values.GetCellCount(), size_t(12));
        QVERIFY(!grid);
        QVERIFY(!gv.data && !gx.data);
        QVERIFY(project.HasLog(
            QStringLiteral("Irregular surface data of 2 lines and 6 stations is too large to convert to grids.")));
    }

    void storedFormByteForByte()
    {
        OvIrreSurfaceData data;
        data.lineAxisTitle = QStringLiteral("Line");
        data.stationAxisTitle = QStringLiteral("CDP");
        data.hasX = true;
        data.fillValue = 1.70141e38;
        // Negative line id, x only. The line works out to x = 5 * 10 = 50 and value = -3 * 100 + 5
        // = -295.
        data.lines.push_back(newLine(-3, {5}, true, false));
        const QString name = path(QStringLiteral("form.grdreg"));
        QVERIFY(WriteIrreSurfaceFile(name, data));
        // Order of the form: flag, file version, data version, the two titles, three bytes for
        // hasX, hasY and hasZ, fill value and line count. Each line then has its version, id,
        // three flag bytes, the x, y and z arrays, station ids and values. Arrays that are not
        // carried are written as empty ones, not left out.
        const QByteArray expected = archiveString(kFlag) + le16(1) + le16(1) + archiveString(QStringLiteral("Line")) +
                                    archiveString(QStringLiteral("CDP")) + QByteArray("\1\0\0", 3) + leDouble(1.70141e38) +
                                    le64(1) + le16(1) + le64(quint64(-3)) + QByteArray("\1\0\0", 3) + doubles({50}) +
                                    doubles({}) + doubles({}) + ints({5}) + doubles({-295});
        QCOMPARE(OvReadFileBytes(name), expected);
        // These two compare the test's own building blocks with literals, so that a slip in the
        // flag text or in leDouble shows up here by itself.
        QCOMPARE(kFlag.size(), 59);
        QCOMPARE(leDouble(1.70141e38).toHex(), QByteArray("2cd019bdfdffdf47"));
    }

    void roundTrip()
    {
        OvIrreSurfaceData data;
        data.hasX = data.hasY = data.hasZ = true;
        data.lines.push_back(newLine(1, {1, 3}, true, true, true));
        // A negative station, and in the next line neither stations nor coordinates, so that
        // signed ids and empty arrays also pass through the file.
        data.lines.push_back(newLine(2, {-2}, true, true, true));
        data.lines.push_back(newLine(3, {}, false, false, false));
        const QString name = path(QStringLiteral("trip.grdreg"));
        QVERIFY(WriteIrreSurfaceFile(name, data));
        QVERIFY(IsIrreSurfaceFileReadValid(name));

        // The target already has a title and a line. Both must be gone afterwards, since reading
        // replaces the contents: three lines come back, not four.
        OvIrreSurfaceData back;
        back.lineAxisTitle = QStringLiteral("old");
        back.lines.push_back(newLine(9, {9}));
        QVERIFY(ReadIrreSurfaceFile(name, back));
        QVERIFY(back.lineAxisTitle.isEmpty());
        QCOMPARE(back.fillValue, DBL_MAX);
        QVERIFY(back.hasX && back.hasY && back.hasZ);
        QCOMPARE(back.GetLineCount(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            const OvIrreSurfaceLine& a = *data.lines[i];
            const OvIrreSurfaceLine& b = *back.lines[i];
            QCOMPARE(b.lineID, a.lineID);
            QCOMPARE(b.hasX, a.hasX);
            QCOMPARE(b.x, a.x);
            QCOMPARE(b.y, a.y);
            QCOMPARE(b.z, a.z);
            QCOMPARE(b.stationIDs, a.stationIDs);
            QCOMPARE(b.values, a.values);
        }

        // Copies do not share lines.
        OvIrreSurfaceData copy(back);
        QVERIFY(copy.lines[0] != back.lines[0]);
        QCOMPARE(copy.lines[0]->values, back.lines[0]->values);
    }

    void lowerCaseFlagIsAccepted()
    {
        OvIrreSurfaceData data;
        data.lines.push_back(newLine(1, {1}));
        const QString name = path(QStringLiteral("lower.grdreg"));
        QVERIFY(WriteIrreSurfaceFile(name, data));
        QByteArray bytes = OvReadFileBytes(name);
        const QByteArray upper = archiveString(kFlag);
        // Only the characters of the flag change. Lower case keeps its length, so the stored count
        // and everything behind it still line up.
        bytes.replace(0, upper.size(), archiveString(kFlag.toLower()));
        QVERIFY(OvWriteFileBytes(name, bytes));
        OvIrreSurfaceData back;
        QVERIFY(ReadIrreSurfaceFile(name, back));
        QCOMPARE(back.GetLineCount(), 1u);
    }

    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("debugMessage");

        // The %1 stays open here and is filled with the file name in damagedFiles. The last column
        // is a debug message, expected only where a version inside the data or a line is wrong.
        const QString badFlag = QStringLiteral("File format error. [%1] is not irregular surface file format.");
        const QString badVersion = QStringLiteral("File version error. Version of file [%1] is not 1.");
        const QString damaged = QStringLiteral("File [%1] is truncated or damaged.");
        // The pieces of a well-formed file. Every row below joins them with one thing wrong, so a
        // refusal can be traced to that one field.
        const QByteArray header = archiveString(kFlag) + le16(1);
        const QByteArray dataHead = le16(1) + archiveString(QString()) + archiveString(QString()) +
                                    QByteArray("\0\0\0", 3) + leDouble(0);
        const QByteArray line = le16(1) + le64(7) + QByteArray("\0\0\0", 3) + doubles({}) + doubles({}) + doubles({}) +
                                ints({1, 2}) + doubles({0.5, 1.5});

        QTest::newRow("empty file") << QByteArray() << badFlag << QString();
        QTest::newRow("another flag") << QByteArray(archiveString(QStringLiteral("OV_KELVARI_MIRS_SCATTERED_POINT")) + le16(1))
                                      << badFlag << QString();
        // Announces 2^40 characters with two bytes behind them. The length has to be checked
        // against the file before memory is taken for it.
        QTest::newRow("huge flag length") << QByteArray(le64(quint64(1) << 40) + le16(1)) << badFlag << QString();
        QTest::newRow("file version 2") << QByteArray(archiveString(kFlag) + le16(2)) << badVersion << QString();
        // A file that ends right after the flag is reported as having the wrong version, not as
        // truncated.
        QTest::newRow("no version") << archiveString(kFlag) << badVersion << QString();
        // mid(2) drops the correct two-byte version so that the wrong one takes its place. The
        // zero at the end is a valid line count.
        QTest::newRow("data version 2") << QByteArray(header + le16(2) + dataHead.mid(2) + le64(0)) << damaged
                                        << "OvIrreSurfaceData::Serialize error!";
        QTest::newRow("no line count") << QByteArray(header + dataHead) << damaged << QString();
        QTest::newRow("line count beyond the file") << QByteArray(header + dataHead + le64(2) + line) << damaged << QString();
        QTest::newRow("huge line count") << QByteArray(header + dataHead + le64(quint64(1) << 59)) << damaged << QString();
        QByteArray bad = line;
        bad.replace(0, 2, le16(2));
        QTest::newRow("line version 2") << QByteArray(header + dataHead + le64(1) + bad) << damaged
                                        << "OvIrreSurfaceLine::Serialize error!";
        bad = line;
        // The station count lies behind version (2), id (8), flags (3) and three empty arrays
        // (24), at offset 37. At 8 bytes per id a count of 2^61 comes to 2^64 bytes, which wraps
        // to 0 in 64 bits, so a plain product would seem to fit in the file.
        bad.replace(2 + 8 + 3 + 24, 8, le64(quint64(1) << 61));
        QTest::newRow("huge station count") << QByteArray(header + dataHead + le64(1) + bad) << damaged << QString();
        // Three bytes short, which leaves the last double incomplete while all counts are still
        // right.
        QTest::newRow("cut in the values") << QByteArray(header + dataHead + le64(1) + line.left(line.size() - 3))
                                           << damaged << QString();
    }

    // A damaged file is refused with a message naming it, and leaves the data as it was.
    void damagedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QFETCH(QString, debugMessage);
        OvTestProject project;
        const QString name = path(QStringLiteral("damaged.grdreg"));
        QVERIFY(OvWriteFileBytes(name, bytes));
        OvIrreSurfaceData data;
        data.lineAxisTitle = QStringLiteral("kept");
        data.lines.push_back(newLine(4, {4}));
        QVERIFY(!ReadIrreSurfaceFile(name, data));
        QVERIFY2(project.HasLog(message.arg(name)), qPrintable(message.arg(name)));
        if (!debugMessage.isEmpty())
            QVERIFY(project.HasDebugLog(debugMessage));
        QCOMPARE(data.lineAxisTitle, QStringLiteral("kept"));
        QCOMPARE(data.GetLineCount(), 1u);
        QCOMPARE(data.lines[0]->lineID, qint64(4));
    }

    void namesThatCannotServe()
    {
        OvTestProject project;
        OvIrreSurfaceData data;
        QVERIFY(!WriteIrreSurfaceFile(QString(), data));
        QVERIFY(!ReadIrreSurfaceFile(QString(), data));
        // One message from writing and one from reading.
        QCOMPARE(project.logs.size(), 2);
        QVERIFY(project.HasLog(QStringLiteral("File name is empty.")));

        const QString missing = path(QStringLiteral("missing.grdreg"));
        QVERIFY(!ReadIrreSurfaceFile(missing, data));
        QVERIFY(project.HasLog(QStringLiteral("Cannot open file [%1] for reading.").arg(missing)));
        // Checking writability leaves no file behind.
        QVERIFY(IsIrreSurfaceFileWriteValid(missing));
        QVERIFY(!QFile::exists(missing));

        // The parent folders do not exist and are not created by the writer, so opening fails.
        const QString noFolder = path(QStringLiteral("no/such/folder.grdreg"));
        QVERIFY(!WriteIrreSurfaceFile(noFolder, data));
        QVERIFY(project.HasLog(QStringLiteral("Cannot open file [%1] for writing.").arg(noFolder)));
    }

    void readOnlyFileIsKept()
    {
        // Permission bits do not hold root back, so the write would succeed and the test would say
        // nothing.
        if (geteuid() == 0)
            QSKIP("root can write every file");
        OvTestProject project;
        const QString name = path(QStringLiteral("readonly.grdreg"));
        QVERIFY(OvWriteFileBytes(name, QByteArray("keep")));
        QFile::setPermissions(name, QFile::ReadOwner);
        // An existing file that may not be written gets its own message, different from that of a
        // path that cannot be opened, and its contents stay as they were.
        QVERIFY(!WriteIrreSurfaceFile(name, OvIrreSurfaceData()));
        QVERIFY(project.HasLog(QStringLiteral("File [%1] is not writable.").arg(name)));
        QCOMPARE(OvReadFileBytes(name), QByteArray("keep"));
        QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner);
    }
};

// Provides the program's main. The test class is declared in this source file, so its moc output
// is included after it.
OV_DATA_TEST_MAIN(TestIrreSurfaceData)
#include "tst_irresurfacedata.moc"
