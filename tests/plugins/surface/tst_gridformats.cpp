/*
 * Drives eight grid file formats, chosen by the numbers 0 to 7, through OvGridFormats and through
 * the parts built on it: the load pages, the load task with its dialogs and the two reader
 * threads. A test either writes a small Grid and reads it back, or puts together bytes by hand and
 * checks the cells, the notice or the exact message. The format number also indexes the tables and
 * switches of this code, so their order must stay in step. Message boxes are caught by a hook and
 * collected, so nothing waits for a click. GDAL serves as a second reader and writer where it is
 * installed.
 */
#include "OvUiTestFixture.h"

#include "OvBinarySurfaceLoadThread.h"
#include "OvDlgSurfaceFormatSelect.h"
#include "OvFolderObject.h"
#include "OvGridFormats.h"
#include "OvPageSurfaceZmapLoad.h"
#include "OvPageSurfer7GridLoad.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvSurfaceTestSupport.h"
#include "OvTaskSurfaceLoader.h"
#include "OvTaskSurfaceLoaderParam.h"
#include "OvUiPrompts.h"
#include "OvTextFileLoadThread.h"
#include "../../runtime/OvFileSizeLimit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Lets the data tables carry cell vectors through addColumn and QFETCH. It stands outside the
// unnamed namespace because the macro specialises a template of the global namespace.
Q_DECLARE_METATYPE(std::vector<double>)

namespace {

// The blank the test grids use in memory. Files may hold another one, such as 9999900 or 1e28, so
// cells read back are compared with the header's blank and not with this.
constexpr double kBlank = 1.70141e38;
// Indexed by format number; the names also become the row labels of the data tables.
const char* const kFormatNames[] = {"DSAA", "DSBB", "DSRB", "CPS-3", "ZMAP", "IRAP classic", "IRAP RMS",
                                    "EarthVision"};

// A grid held in memory as the expected result. Cells run along x first, beginning with the row of
// least y, and must number cols * rows; kBlank marks a blank node.
struct Grid
{
    // Tests fill these members with positional braces: counts, lower corner, upper corner, cells.
    // Four doubles in a row mean that a changed order would still compile and would quietly swap
    // extents.
    quint32 cols = 0, rows = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::vector<double> cells;

    OvTDataMatrix2D<double> matrix() const
    {
        OvTDataMatrix2D<double> m;
        m.invalidValue = kBlank;
        m.Create(cols, rows);
        // Nothing checks the length, so more cells than cols * rows would run past the matrix.
        std::copy(cells.begin(), cells.end(), m.data.get());
        return m;
    }
    std::unique_ptr<OvSurfaceInfo> info() const
    {
        auto info = std::make_unique<OvSurfaceInfo>();
        info->colCount = cols;
        info->rowCount = rows;
        info->xMin = x0;
        info->yMin = y0;
        info->xMax = x1;
        info->yMax = y1;
        info->invalidValue = kBlank;
        // The range starts inside out so that the first value sets both ends. A grid of blanks
        // alone would keep these two limits.
        info->dataMin = DBL_MAX;
        info->dataMax = -DBL_MAX;
        for (double v : cells) {
            // Blanks are left out of the range, otherwise dataMax would be 1.70141e38 for a grid
            // with a single blank, and the writers put this range into their headers.
            if (v != kBlank) {
                info->dataMin = std::min(info->dataMin, v);
                info->dataMax = std::max(info->dataMax, v);
            }
        }
        return info;
    }
};

// An EarthVision file of a cols x rows header and the given number of node lines, the
// nodes placed column by column from the first.
QByteArray sparseEarthVision(int cols, int rows, int lines)
{
    QByteArray bytes = "# Type: scattered data\n# Grid_size: " + QByteArray::number(cols) + " x " +
                       QByteArray::number(rows) + "\n# Grid_space: 500000,501999,4100000,4100999\n";
    for (int k = 0; k < lines; ++k)
        bytes += "500000.000000 4100000.000000 " + QByteArray::number(k) + ".500000 " +
                 QByteArray::number(k % cols + 1) + ' ' + QByteArray::number(k / cols + 1) + '\n';
    return bytes;
}

// Four columns, three rows, blanks, values with every digit, a northing of 4 788 712.55.
Grid asymmetricGrid()
{
    // Nodes are 50 apart both ways: 150 over 3 steps in x and 100 over 2 in y. The blanks are
    // cells 2 and 9, and the values run from -4.25 to 12345.678. Several tests below rely on the
    // spacing of 50 and on cell 2 being blank.
    return {4,         3,         403500.5,
            4788712.55, 403650.5, 4788812.55,
            {1429.0365716164123, -2.5, kBlank, 3.75, 1e-5, 12345.678, 7, 8.125, -4.25, kBlank, 0.5, 1706.857}};
}

// Relative precision of the values each format keeps: Surfer 6 stores floats, ZMAP
// fixed-width fields of eight digits; the others every digit.
double precisionOf(int format)
{
    // Rounding to a float costs at most about 6e-8 of a value and eight significant digits at most
    // 5e-8, so 1e-7 covers both. The 0 makes near() ask for equality.
    return format == 1 ? 1e-7 : format == 4 ? 1e-7 : 0;
}

bool near(double a, double b, double relative)
{
    // The tolerance is scaled by the larger of the two magnitudes. With a tolerance of 0 just
    // equal numbers pass, and a NaN passes under no tolerance.
    return a == b || std::fabs(a - b) <= relative * std::max(std::fabs(a), std::fabs(b));
}

// This and the three helpers after it copy a number's bytes as they lie in memory, which is the
// little-endian order Surfer files use when the test runs on a little-endian machine.
QByteArray le16(qint16 v)
{
    return QByteArray(reinterpret_cast<const char*>(&v), 2);
}
QByteArray le32(qint32 v)
{
    return QByteArray(reinterpret_cast<const char*>(&v), 4);
}
QByteArray f32(float v)
{
    return QByteArray(reinterpret_cast<const char*>(&v), 4);
}
QByteArray f64(double v)
{
    return QByteArray(reinterpret_cast<const char*>(&v), 8);
}

// The tag, two 16-bit counts with columns first, then six doubles: x, y and value range, low
// before high. That makes 4 + 4 + 48 = 56 bytes before the first value.
QByteArray dsbbHeader(qint16 cols, qint16 rows, const double (&numbers)[6])
{
    QByteArray bytes("DSBB");
    bytes += le16(cols) + le16(rows);
    for (double v : numbers)
        bytes += f64(v);
    return bytes;
}

// Rows come before columns here, the reverse of dsbbHeader. The section length of 72 is two 4-byte
// counts and eight doubles: 8 + 64.
QByteArray dsrbGrid(qint32 rows, qint32 cols, double x0, double y0, double dx, double dy, double blank)
{
    QByteArray bytes("GRID");
    bytes += le32(72) + le32(rows) + le32(cols);
    for (double v : {x0, y0, dx, dy, 0.0, 1.0, 0.0, blank})
        bytes += f64(v);
    return bytes;
}

// Each format's words for a damaged header, in the order of the format numbers; %1 the file.
QStringList damagedHeaderMessages()
{
    return {QStringLiteral("The header of the DSAA file [%1] is damaged!"),
            QStringLiteral("The header of the grid file [%1] is damaged!"),
            QStringLiteral("The header of the grid file [%1] is damaged!"),
            QStringLiteral("The header of the CPS-3 grid [%1] is damaged!"),
            QStringLiteral("The header of the ZMAP file [%1] is damaged!"),
            QStringLiteral("The header of the IRAP classic grid [%1] is damaged!"),
            QStringLiteral("The header of the IRAP RMS grid [%1] is damaged!"),
            QStringLiteral("The header of the EarthVision grid [%1] is damaged!")};
}

// A file of the format holding a grid of 4 columns and 3 rows at map coordinates whose
// header carries the given extent numbers: x min, x max, y min, y max, or for Surfer 7
// the lower-left node and the spacings. Binary headers hold the numbers' doubles.
QByteArray gridWithExtent(int format, const QStringList& numbers)
{
    double v[4];
    // strtod understands nan, inf and -inf, so the binary formats receive the true bit patterns,
    // while the text formats below insert the words as they were given.
    for (int i = 0; i < 4; ++i)
        v[i] = std::strtod(numbers[i].toLatin1().constData(), nullptr);
    QStringList values;
    // The nodes are simply 1 to 12, so the last one read must be 12 whichever axis the format
    // lists first.
    for (int i = 1; i <= 12; ++i)
        values << QString::number(i);
    const QString x0 = numbers[0], x1 = numbers[1], y0 = numbers[2], y1 = numbers[3];
    const QString row = values.join(QLatin1Char(' ')) + QLatin1Char('\n');
    QString text;
    switch (format) {
    case 0:
        text = QStringLiteral("DSAA\n4 3\n%1 %2\n%3 %4\n1 12\n").arg(x0, x1, y0, y1) + row;
        break;
    case 1: {
        // The header wants low and high of x, then of y, which is the order of the numbers as
        // given.
        QByteArray bytes = dsbbHeader(4, 3, {v[0], v[1], v[2], v[3], 1, 12});
        for (int i = 1; i <= 12; ++i)
            bytes += f32(float(i));
        return bytes;
    }
    case 2: {
        // For this format the four numbers are x0, y0, dx and dy. The leading section holds the
        // version, 1, in its 4 bytes, and the data section announces 12 doubles, 96 bytes.
        QByteArray bytes = QByteArray("DSRB") + le32(4) + le32(1) + dsrbGrid(3, 4, v[0], v[1], v[2], v[3], kBlank) +
                           "DATA" + le32(96);
        for (int i = 1; i <= 12; ++i)
            bytes += f64(i);
        return bytes;
    }
    case 3:
        // The row count precedes the column count in FSNROW. The steps 496.6 and 9.9 fit the
        // undamaged extent: 1489.8 over 3 and 19.8 over 2.
        text = QStringLiteral("FSASCI 0 1 \"C\" 0 1e30 0\nFSATTR 0 0\nFSLIMI %1 %2 %3 %4 1 12\nFSNROW 3 4\n"
                              "FSXINC 496.6 9.9\n->G\n")
                   .arg(x0, x1, y0, y1) +
               row;
        break;
    case 4:
        // Counts are rows first again, then the extents. The value line is read in free form,
        // since it is not made of 15-character fields.
        text = QStringLiteral("!\n@G, GRID, 5\n15, 1e30, , 7, 1\n3, 4, %1, %2, %3, %4\n0.0, 0.0, 0.0\n@\n")
                   .arg(x0, x1, y0, y1) +
               row;
        break;
    case 5:
        // The rows and spacings lead, the columns follow on the third line together with the angle
        // and the lower corner. The corner repeats x min and y min, so a damaged number appears in
        // both places.
        text = QStringLiteral("-996 3 496.6 9.9\n%1 %2 %3 %4\n4 0 %1 %3\n0 0 0 0 0 0 0\n").arg(x0, x1, y0, y1) + row;
        break;
    case 6:
        // The placeholders follow the keys and not the order of the arguments: ymin takes the
        // third number and xmax the second.
        text = QStringLiteral("Begin GEOMATIC file header\nxmin = %1\nymin = %3\nxmax = %2\nymax = %4\nrows = 3\n"
                              "columns = 4\nEnd GEOMATIC file header\n")
                   .arg(x0, x1, y0, y1) +
               values.join(QLatin1Char('\n')) + QLatin1Char('\n');
        break;
    default:
        text = QStringLiteral("# Type: scattered data\n# Grid_size: 4 x 3\n# Grid_space: %1,%2,%3,%4\n")
                   .arg(x0, x1, y0, y1);
        // As in sparseEarthVision the coordinates do not vary; node i + 1 goes to column i % 4 + 1
        // and row i / 4 + 1.
        for (int i = 0; i < 12; ++i)
            text += QStringLiteral("500000 4100000 %1 %2 %3\n").arg(i + 1).arg(i % 4 + 1).arg(i / 4 + 1);
        break;
    }
    return text.toLatin1();
}

// Returns an empty string on success and the reason otherwise, so a caller can show it directly
// when its check fails.
QString runGdal(const QStringList& arguments, bool pixelIsPoint = false)
{
    QProcess process;
    if (pixelIsPoint) {
        // setProcessEnvironment replaces the whole environment, so the variable is added to a copy
        // of the current one; by itself it would leave the program without PATH and the rest.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ZMAP_PIXEL_IS_POINT"), QStringLiteral("TRUE"));
        process.setProcessEnvironment(environment);
    }
    process.start(QStringLiteral("gdal_translate"), QStringList{QStringLiteral("-q")} + arguments);
    // A program that fails to start ends up here too. The exit code is read afterwards because it
    // has no meaning before the process ends.
    if (!process.waitForFinished(60000))
        return QStringLiteral("gdal_translate did not finish");
    if (process.exitCode() != 0)
        return QString::fromLocal8Bit(process.readAllStandardError());
    return QString();
}

} // namespace

// The tests depend on one another for nothing but the project and the message hook that
// initTestCase sets up; file names are distinct per test, with the format number in them where one
// test covers several formats.
class TestGridFormats : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_project = std::make_unique<OvUiTestProject>();
        // The hook records title and text joined by a bar and answers Ok, as a click would. A
        // modal box would otherwise stop the run until someone closed it.
        OvUiPrompts::SetMessageBoxHook([this](OvUiPrompts::EBoxKind, QWidget*, const QString& title,
                                              const QString& text, QMessageBox::StandardButtons) {
            m_boxes << title + QLatin1Char('|') + text;
            return QMessageBox::Ok;
        });
    }
    void cleanupTestCase()
    {
        // The hook holds a pointer to this object, so it is taken out before the object can go.
        OvUiPrompts::SetMessageBoxHook({});
        m_project.reset();
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("shape");
        // Each format meets each shape, 24 rows. The shape is passed as a number that roundTrip
        // turns into a grid.
        for (int format = 0; format < 8; ++format) {
            for (int shape = 0; shape < 3; ++shape) {
                const char* const shapes[] = {"4 x 3", "one row", "one column"};
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(kFormatNames[format], shapes[shape])))
                    << format << shape;
            }
        }
    }

    // Written and read back here: counts, node extents and blank nodes unchanged, values
    // within the format's precision.
    void roundTrip()
    {
        QFETCH(int, format);
        QFETCH(int, shape);
        Grid grid = asymmetricGrid();
        // A single row has equal lower and upper y, and a single column equal x, so a spacing
        // found by dividing by the count minus one would divide by zero. Both grids have their
        // blank at cell 1.
        if (shape == 1)
            grid = {5, 1, -120.25, 4788712.55, 79.75, 4788712.55, {1, kBlank, -3.5, 4.0625, 123456.7890123456}};
        else if (shape == 2)
            grid = {1, 4, 500000.5, 4100000.5, 500000.5, 4100150.5, {9.75, kBlank, 2, -1e6}};
        const QString path = m_dir.filePath(QStringLiteral("round%1-%2.grd").arg(format).arg(shape));
        QString error;
        // The surface name contains a comma on purpose: ZMAP separates its header fields by
        // commas, and a name written as it stands would shift the fields after it.
        QVERIFY2(OvGridFormats::Write(format, path, grid.matrix(), *grid.info(), QStringLiteral("Top, Tarbert"), error),
                 qPrintable(error));
        OvGridFileHeader header;
        OvTDataMatrix2D<double> values;
        QVERIFY2(OvGridFormats::Read(format, path, header, values, error), qPrintable(error));
        // An empty notice says that the file held a value or a blank for all of its nodes.
        QVERIFY(header.notice.isEmpty());
        QCOMPARE(header.cols, grid.cols);
        QCOMPARE(header.rows, grid.rows);
        QCOMPARE(values.cols, grid.cols);
        QCOMPARE(values.rows, grid.rows);
        // 1e-15 of a northing near 4.8 million is about 5e-9, a few steps of a double. That leaves
        // room for a far end computed from corner and spacing, as in a Surfer 7 grid, and is much
        // tighter than QCOMPARE.
        QVERIFY(near(header.xMin, grid.x0, 1e-15));
        QVERIFY(near(header.yMin, grid.y0, 1e-15));
        QVERIFY2(near(header.xMax, grid.x1, 1e-15), qPrintable(QString::number(header.xMax, 'g', 17)));
        QVERIFY2(near(header.yMax, grid.y1, 1e-15), qPrintable(QString::number(header.yMax, 'g', 17)));
        QCOMPARE(values.invalidValue, header.blank);
        // The range is gathered from the values as read and not from the original grid, because a
        // format that rounds must report the range of its rounded nodes.
        double low = DBL_MAX, high = -DBL_MAX;
        for (size_t i = 0; i < grid.cells.size(); ++i) {
            const double expected = grid.cells[i], read = values.data[i];
            // Blank nodes must equal the file's own blank exactly, since later code recognises
            // them by comparison. They also stay out of the expected range.
            if (expected == kBlank) {
                QVERIFY2(read == header.blank, qPrintable(QStringLiteral("node %1").arg(i)));
                continue;
            }
            QVERIFY2(near(read, expected, precisionOf(format)),
                     qPrintable(QStringLiteral("node %1: %2").arg(i).arg(read, 0, 'g', 17)));
            low = std::min(low, read);
            high = std::max(high, read);
        }
        QCOMPARE(header.zMin, low);
        QCOMPARE(header.zMax, high);
    }

    // Each row gives the bytes and the message with %1 for the path. Counts that are negative or
    // huge matter most: they must be refused before they become a size to allocate or an offset to
    // seek.
    void damagedFiles_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString notEnough = QStringLiteral("Surface file length of [%1] is not enough!");
        const QString formatError = QStringLiteral("Surface file [%1] data format error!");
        const QString damaged = QStringLiteral("The header of the grid file [%1] is damaged!");
        const QString textShort = QStringLiteral("File length is not enough, check the file [%1] please.");
        const double geometry[6] = {0, 1, 0, 1, 0, 1};
        QTest::newRow("DSBB empty") << 1 << QByteArray() << formatError;
        QTest::newRow("DSBB wrong tag") << 1 << QByteArray("DSAA\n2 2\n0 1\n0 1\n0 1\n1 2 3 4\n") << formatError;
        // The length 8 is spelled out because the bytes contain zeros, at which the array would
        // otherwise end. The counts are there, the 48 bytes of doubles are not.
        QTest::newRow("DSBB short header") << 1 << QByteArray("DSBB\x02\x00\x02\x00", 8) << notEnough;
        // The 24 bytes would be enough for 3 x 2 floats, so the sign of the count is the one thing
        // that can cause the refusal.
        QTest::newRow("DSBB negative counts") << 1 << dsbbHeader(-3, 2, geometry) + QByteArray(24, '\0') << damaged;
        // The largest counts a signed 16-bit number holds need 4294705156 bytes of floats, more
        // than a signed 32-bit size can express, and the file offers 16.
        QTest::newRow("DSBB huge counts") << 1 << dsbbHeader(32767, 32767, geometry) + QByteArray(16, '\0')
                                          << notEnough;
        QTest::newRow("DSBB short values") << 1 << dsbbHeader(2, 2, geometry) + f32(1) + f32(2) + f32(3)
                                           << notEnough;
        const QByteArray dsrbHead = QByteArray("DSRB") + le32(4) + le32(1);
        QTest::newRow("DSRB empty") << 2 << QByteArray() << formatError;
        QTest::newRow("DSRB version 3") << 2 << QByteArray("DSRB") + le32(4) + le32(3)
                                        << QStringLiteral("Surface file [%1] is a Surfer 7 grid of version 3, "
                                                          "which is not read here.");
        // A negative length would send a reader that skips the section backwards through the file.
        QTest::newRow("DSRB negative section") << 2 << dsrbHead + "XTRA" + le32(-8) << damaged;
        // The section claims 400 bytes and 16 follow, so skipping it leads past the end and no
        // grid section turns up.
        QTest::newRow("DSRB no grid section") << 2 << dsrbHead + "XTRA" + le32(400) + QByteArray(16, '\0')
                                              << QStringLiteral("Surface file [%1] has no grid section!");
        QTest::newRow("DSRB negative counts") << 2 << dsrbHead + dsrbGrid(-2, 2, 0, 0, 1, 1, kBlank) << damaged;
        QTest::newRow("DSRB data tag") << 2 << dsrbHead + dsrbGrid(1, 1, 0, 0, 1, 1, kBlank) + "DATE" + le32(8) + f64(1)
                                       << QStringLiteral("Surface file data tag position error! [%1]");
        // One row of two nodes needs 16 bytes of doubles and the section announces 8, so the size
        // is compared with the counts.
        QTest::newRow("DSRB data size") << 2 << dsrbHead + dsrbGrid(1, 2, 0, 0, 1, 1, kBlank) + "DATA" + le32(8) + f64(1)
                                        << QStringLiteral("Data Section size error! [%1]");
        // Here the announced 32 bytes do match the counts, but two of the four doubles are in the
        // file.
        QTest::newRow("DSRB truncated values")
            << 2 << dsrbHead + dsrbGrid(2, 2, 0, 0, 1, 1, kBlank) + "DATA" + le32(32) + f64(1) + f64(2) << notEnough;
        // The true size is 80000000000 bytes. The field holds what is left of it in 32 bits,
        // 2690588672, so a reader that multiplied in 32 bits would find counts and section in
        // agreement. The missing bytes must still be noticed.
        QTest::newRow("DSRB huge counts") << 2
                                          << dsrbHead + dsrbGrid(100000, 100000, 0, 0, 1, 1, kBlank) + "DATA" +
                                                 le32(qint32(quint32(quint64(100000) * 100000 * 8))) + f64(1)
                                          << notEnough;
        const QString zmapDamaged = QStringLiteral("The header of the ZMAP file [%1] is damaged!");
        QTest::newRow("ZMAP no header") << 4 << QByteArray("!\n! comment\n") << zmapDamaged;
        QTest::newRow("ZMAP bad counts") << 4 << QByteArray("!\n@G, GRID, 5\n15, 1e30, , 7, 1\nthree, 2, 0, 1, 0, 1\n@\n")
                                         << zmapDamaged;
        QTest::newRow("ZMAP negative count") << 4 << QByteArray("@G, GRID, 5\n15, 1e30, , 7, 1\n-3, 2, 0, 1, 0, 1\n@\n")
                                             << zmapDamaged;
        // The header ends at a line with an at sign by itself; without it there is no telling
        // where the values begin.
        QTest::newRow("ZMAP no closing line") << 4 << QByteArray("@G, GRID, 5\n15, 1e30, , 7, 1\n2, 2, 0, 1, 0, 1\n")
                                              << zmapDamaged;
        // A file slightly short of values is loaded with blanks, as shortValueSections shows.
        // Three numbers for 10000000000 nodes are beyond that and must be refused by the file's
        // length.
        QTest::newRow("ZMAP huge counts")
            << 4 << QByteArray("@G, GRID, 5\n15, 1e30, , 7, 1\n100000, 100000, 0, 1, 0, 1\n@\n1 2 3\n") << textShort;
        const QString irapDamaged = QStringLiteral("The header of the IRAP classic grid [%1] is damaged!");
        QTest::newRow("IRAP classic wrong tag") << 5 << QByteArray("-995 2 1 1\n0 1 0 1\n2 0 0 0\n0 0 0 0 0 0 0\n1 2 3 4\n")
                                                << irapDamaged;
        QTest::newRow("IRAP classic short header") << 5 << QByteArray("-996 2 1 1\n0 1 0 1\n") << irapDamaged;
        QTest::newRow("IRAP classic negative count") << 5 << QByteArray("-996 -2 1 1\n0 1 0 1\n2 0 0 0\n0 0 0 0 0 0 0\n")
                                                     << irapDamaged;
        QTest::newRow("IRAP classic huge counts")
            << 5 << QByteArray("-996 100000 1 1\n0 1 0 1\n100000 0 0 0\n0 0 0 0 0 0 0\n1 2 3 4\n") << textShort;
        // The angle stands behind the column count. Nodes of a rotated grid do not lie on the
        // axes, so the file is refused with a message of its own instead of being loaded in the
        // wrong place.
        QTest::newRow("IRAP classic rotated")
            << 5 << QByteArray("-996 2 1 1\n0 1 0 1\n2 30 0 0\n0 0 0 0 0 0 0\n1 2 3 4\n")
            << QStringLiteral("The IRAP classic grid [%1] is rotated by 30 degrees; only grids along the axes are read.");
        const QString cpsDamaged = QStringLiteral("The header of the CPS-3 grid [%1] is damaged!");
        QTest::newRow("CPS-3 no arrow") << 3 << QByteArray("FSASCI 0 1 \"C\" 0 1e30 0\nFSNROW 2 2\n1 2 3 4\n")
                                        << cpsDamaged;
        QTest::newRow("CPS-3 no counts") << 3 << QByteArray("FSASCI 0 1 \"C\" 0 1e30 0\n->G\n1 2 3 4\n") << cpsDamaged;
        QTest::newRow("CPS-3 huge counts") << 3 << QByteArray("FSLIMI 0 1 0 1 0 1\nFSNROW 100000 100000\n->G\n1 2 3 4\n")
                                           << textShort;
        const QString rmsDamaged = QStringLiteral("The header of the IRAP RMS grid [%1] is damaged!");
        QTest::newRow("IRAP RMS no header") << 6 << QByteArray("rows = 2\ncolumns = 2\n1\n2\n3\n4\n") << rmsDamaged;
        QTest::newRow("IRAP RMS negative count")
            << 6 << QByteArray("Begin GEOMATIC file header\nrows = -2\ncolumns = 2\nEnd GEOMATIC file header\n1\n2\n")
            << rmsDamaged;
        // A parameter section that is opened but not closed is header damage, although the number
        // that follows could pass for the one node.
        QTest::newRow("IRAP RMS open parameters")
            << 6 << QByteArray("Begin GEOMATIC file header\nrows = 1\ncolumns = 1\nEnd GEOMATIC file header\n"
                               "Begin parameter\n1\n")
            << rmsDamaged;
        QTest::newRow("IRAP RMS huge counts")
            << 6 << QByteArray("Begin GEOMATIC file header\nrows = 100000\ncolumns = 100000\nxmin = 0\nxmax = 1\n"
                               "ymin = 0\nymax = 1\nEnd GEOMATIC file header\n1\n")
            << textShort;
        const QString evDamaged = QStringLiteral("The header of the EarthVision grid [%1] is damaged!");
        QTest::newRow("EarthVision no size") << 7 << QByteArray("# Type: scattered data\n# Grid_space: 0,1,0,1\n1 1 1 1 1\n")
                                             << evDamaged;
        QTest::newRow("EarthVision zero columns")
            << 7 << QByteArray("# Grid_size: 0 x 5\n# Grid_space: 0,1,0,1\n1 1 1 1 1\n") << evDamaged;
        // Each count fits an unsigned 32-bit number and their product, 1.6e19, still fits 64
        // unsigned bits, but the bytes for that many doubles do not.
        QTest::newRow("EarthVision huge counts")
            << 7 << QByteArray("# Grid_size: 4000000000 x 4000000000\n# Grid_space: 0,1,0,1\n1 1 1 1 1\n")
            << QStringLiteral("The grid of [%1] has 4000000000 x 4000000000 nodes, more than can be loaded.");
        // A 19 KB file cannot hold 230 million nodes: blank nodes need no line, but not
        // hundreds of thousands of them for every line present.
        QByteArray fewLines("# Type: scattered data\n# Grid_size: 23 x 10000000\n# Grid_space: 0,1,0,1\n");
        // The 400 lines name distinct nodes, filling 17 rows of 23 columns and part of the next,
        // so it is their number compared with the header that is refused and not their content.
        for (int i = 0; i < 400; ++i)
            fewLines += "500000.000000 4100000.000000 1234.567800 " + QByteArray::number(i % 23 + 1) + ' ' +
                        QByteArray::number(i / 23 + 1) + '\n';
        QTest::newRow("EarthVision more nodes than its lines can hold")
            << 7 << fewLines
            << QStringLiteral("The header of the EarthVision grid [%1] gives 23 x 10000000 nodes, far more than its "
                              "400 node lines can describe.");
        // 2000 x 1000 nodes, most of them blank: 3717 node lines are the fewest that may leave
        // the rest blank.
        const QString sparse = QStringLiteral("The header of the EarthVision grid [%1] gives 2000 x 1000 nodes, far "
                                              "more than its %2 node lines can describe.");
        // Giving "%1" for the first placeholder puts it back into the text, so the path can still
        // be filled in by the test itself while the line count is already in place.
        QTest::newRow("EarthVision 2000 x 1000 in 4 node lines")
            << 7 << sparseEarthVision(2000, 1000, 4) << sparse.arg(QStringLiteral("%1"), QStringLiteral("4"));
        // The other side of this limit is in earthVisionSparseAtTheBound: 3717 lines of the same
        // grid are read, 3716 are not. If the bound changes, both numbers have to move together.
        QTest::newRow("EarthVision 2000 x 1000 a node line short")
            << 7 << sparseEarthVision(2000, 1000, 3716) << sparse.arg(QStringLiteral("%1"), QStringLiteral("3716"));
        // The five text formats from CPS-3 on share the message for an empty file, while the two
        // binary ones report a format error for it above.
        for (int format = 3; format < 8; ++format)
            QTest::newRow(qPrintable(QStringLiteral("%1 empty").arg(kFormatNames[format])))
                << format << QByteArray() << QStringLiteral("Surface file [%1] is empty!");
    }

    // Bad input: a message naming the file, no surface, no crash and no huge allocation.
    // A file name holding "%1" or "%2" is named as it is.
    void damagedFiles()
    {
        QFETCH(int, format);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        for (const char* name : {"damaged.grd", "damaged %2 of %1.grd"}) {
            const QString path = m_dir.filePath(QLatin1String(name));
            QVERIFY(ovWriteFile(path, bytes));
            OvGridFileHeader header;
            OvTDataMatrix2D<double> values;
            QString error;
            QVERIFY(!OvGridFormats::Read(format, path, header, values, error));
            // The path goes in by a single arg() call, so percent signs in the name are not
            // replaced again. The reader's message has to be built with the same care to match.
            QCOMPARE(error, message.arg(path));
            QVERIFY(!values.data);
        }
    }

    // A header whose extent is no finite number is damage, told with the format's message
    // for a damaged header by the reader and by the load page's probe alike: each extent
    // number in turn not a number, infinite, or (text) too large for a double. A spacing
    // that carries a Surfer 7 grid's far end beyond the doubles is refused as well.
    void nonFiniteExtentIsRefused_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        const QStringList messages = damagedHeaderMessages();
        const char* const places[] = {"x min", "x max", "y min", "y max"};
        const char* const dsrbPlaces[] = {"x min", "y min", "x spacing", "y spacing"};
        // Four places times three numbers for each binary format, and times four for each text
        // format.
        for (int format = 0; format < 8; ++format) {
            // 1e999 is left out for binary headers because strtod turns it into infinity, which
            // the inf row already covers.
            QStringList numbers{"nan", "inf", "-inf"};
            if (!OvGridFormats::IsBinary(format))
                numbers << "1e999";
            for (int place = 0; place < 4; ++place) {
                for (const QString& number : numbers)
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3")
                                                 .arg(kFormatNames[format],
                                                      format == 2 ? dsrbPlaces[place] : places[place], number)))
                        << format << place << number << messages[format];
            }
        }
        // With 4 columns the far end lies three spacings away, at about 3e308, above the largest
        // double of about 1.8e308, although the spacing itself is finite.
        QTest::newRow("DSRB x spacing 1e308") << 2 << 2 << "1e308" << messages[2];
    }

    void nonFiniteExtentIsRefused()
    {
        QFETCH(int, format);
        QFETCH(int, place);
        QFETCH(QString, number);
        QFETCH(QString, message);
        // Both lists describe the same grid: 500000.1 + 3 * 496.6 is 501489.9 and 4100000.3 + 2 *
        // 9.9 is 4100020.1.
        QStringList numbers = format == 2 ? QStringList{"500000.1", "4100000.3", "496.6", "9.9"}
                                          : QStringList{"500000.1", "501489.9", "4100000.3", "4100020.1"};
        const QString whole = m_dir.filePath(QStringLiteral("finite extent.grd"));
        // The undamaged file is read first. It proves that the hand-made file is otherwise sound,
        // so the refusal further down comes from the one number that is changed.
        QVERIFY(ovWriteFile(whole, gridWithExtent(format, numbers)));
        OvGridFileHeader header;
        OvTDataMatrix2D<double> values;
        QString error;
        QVERIFY2(OvGridFormats::Read(format, whole, header, values, error), qPrintable(error));
        QCOMPARE(header.xMin, 500000.1);
        QVERIFY(near(header.yMax, 4100020.1, 1e-15));

        numbers[place] = number;
        const QString damaged = m_dir.filePath(QStringLiteral("extent %1.grd").arg(number));
        QVERIFY(ovWriteFile(damaged, gridWithExtent(format, numbers)));
        QVERIFY(!OvGridFormats::ReadHeader(format, damaged, header, error));
        QCOMPARE(error, message.arg(damaged));
        // The error is emptied so that the next comparison sees what Read reports and not what the
        // probe left.
        error.clear();
        // The matrix still holds the nodes of the undamaged file. It is released so that the last
        // check shows the failed read putting nothing into it.
        values.Release();
        QVERIFY(!OvGridFormats::Read(format, damaged, header, values, error));
        QCOMPARE(error, message.arg(damaged));
        QVERIFY(!values.data);
    }

    // An extent the header gives as a word, leaves out, or spans past the largest double is
    // damage as well, told by the reader and the probe alike; a CPS-3 extent the file gives
    // twice, in its FSLIMI record and its comment lines, may come from either. Empty message:
    // the file is read at its extent.
    void unreadableExtentIsRefused_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QStringList messages = damagedHeaderMessages();
        const QStringList extent{"500000.1", "501489.9", "4100000.3", "4100020.1"};
        const char* const places[] = {"x min", "x max", "y min", "y max"};
        for (int format = 0; format < 8; ++format) {
            if (format == 2)
                continue; // Surfer 7 gives a corner and spacings, each a double.
            // Binary headers store doubles, which cannot hold a word, so the loop does not run for
            // them. They still take part in the two rows below it.
            for (int place = 0; !OvGridFormats::IsBinary(format) && place < 4; ++place) {
                QStringList numbers = extent;
                numbers[place] = QStringLiteral("abc");
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 abc").arg(kFormatNames[format], places[place])))
                    << format << gridWithExtent(format, numbers) << messages[format];
            }
            // Both ends are finite, but their difference of 2e308 overflows to infinity, and a
            // spacing drawn from it would be useless. Checking the ends one by one is therefore
            // not enough.
            QTest::newRow(qPrintable(QStringLiteral("%1 x from -1e308 to 1e308").arg(kFormatNames[format])))
                << format << gridWithExtent(format, {"-1e308", "1e308", extent[2], extent[3]}) << messages[format];
            QTest::newRow(qPrintable(QStringLiteral("%1 y from -1e308 to 1e308").arg(kFormatNames[format])))
                << format << gridWithExtent(format, {extent[0], extent[1], "-1e308", "1e308"}) << messages[format];
        }
        const QByteArray rms = gridWithExtent(6, extent);
        // One extent line is taken out of a copy each time. The part before the first space, such
        // as xmin, names the row.
        for (const char* line : {"xmin = 500000.1\n", "xmax = 501489.9\n", "ymin = 4100000.3\n", "ymax = 4100020.1\n"})
            QTest::newRow(qPrintable(QStringLiteral("IRAP RMS without %1").arg(QString::fromLatin1(line).section(' ', 0, 0))))
                << 6 << QByteArray(rms).replace(line, "") << messages[6];
        const QByteArray noSpace =
            QByteArray(gridWithExtent(7, extent)).replace("# Grid_space: 500000.1,501489.9,4100000.3,4100020.1\n", "");
        QTest::newRow("EarthVision without its grid space") << 7 << noSpace << messages[7];
        // Values its reader refuses too: the header is what is told.
        QTest::newRow("EarthVision without its grid space, of more nodes than it holds")
            << 7 << QByteArray(noSpace).replace("Grid_size: 4 x 3", "Grid_size: 23 x 10000000") << messages[7];
        // This has to match the FSLIMI line that gridWithExtent writes, character for character;
        // otherwise the replacements below would find nothing and the rows would test the
        // unchanged file.
        const QByteArray limits = "FSLIMI 500000.1 501489.9 4100000.3 4100020.1 1 12\n";
        const QByteArray comments = "!VOI Box           XMIN: 500000.1 m\n!                  XMAX: 501489.9 m\n"
                                    "!                  YMIN: 4100000.3 m\n!                  YMAX: 4100020.1 m\n";
        // The file with both sources of the extent, from which the five CPS-3 rows remove or spoil
        // one or both.
        const QByteArray both = QByteArray(gridWithExtent(3, extent)).replace(limits, limits + comments);
        QTest::newRow("CPS-3 without any extent line") << 3 << QByteArray(both).replace(limits, "").replace(comments, "")
                                                       << messages[3];
        QTest::newRow("CPS-3 comment lines alone") << 3 << QByteArray(both).replace(limits, "") << QString();
        QTest::newRow("CPS-3 FSLIMI alone") << 3 << QByteArray(both).replace(comments, "") << QString();
        // The spoiled record is passed over in favour of the comment lines, so the file is read at
        // its full extent; the row after it spoils the comment line instead.
        QTest::newRow("CPS-3 FSLIMI x min abc")
            << 3 << QByteArray(both).replace("FSLIMI 500000.1", "FSLIMI abc") << QString();
        QTest::newRow("CPS-3 comment x max abc") << 3 << QByteArray(both).replace("XMAX: 501489.9", "XMAX: abc")
                                                 << QString();
    }

    void unreadableExtentIsRefused()
    {
        QFETCH(int, format);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString path = m_dir.filePath(QStringLiteral("unreadable extent.grd"));
        QVERIFY(ovWriteFile(path, bytes));
        OvGridFileHeader header;
        OvTDataMatrix2D<double> values;
        QString error;
        if (message.isEmpty()) {
            // The probe and the full read are both required to find the extent; the values
            // compared are those left by the second.
            QVERIFY2(OvGridFormats::ReadHeader(format, path, header, error), qPrintable(error));
            QVERIFY2(OvGridFormats::Read(format, path, header, values, error), qPrintable(error));
            QCOMPARE(header.xMin, 500000.1);
            QCOMPARE(header.xMax, 501489.9);
            QCOMPARE(header.yMin, 4100000.3);
            QCOMPARE(header.yMax, 4100020.1);
            // The twelfth value belongs to the corner of greatest x and y, so this also shows that
            // the removed or added header lines did not shift the start of the values.
            QCOMPARE(values.data[11], 12.0);
            return;
        }
        QVERIFY(!OvGridFormats::ReadHeader(format, path, header, error));
        QCOMPARE(error, message.arg(path));
        error.clear();
        // The header is refused before a value is read.
        int progressed = 0;
        // The callback counts its calls and returns true. The count staying at 0 is the evidence
        // that the values were not begun.
        QVERIFY(!OvGridFormats::Read(format, path, header, values, error, [&progressed](int) { return ++progressed > 0; }));
        QCOMPARE(error, message.arg(path));
        QVERIFY(!values.data);
        QCOMPARE(progressed, 0);
    }

    // A file the system lets grow to only part of its bytes is a failed write in every format,
    // small files too, told with the system's reason, and the file written before stays as it was.
    void cutShortWriteFails()
    {
        const Grid grid = asymmetricGrid();
        for (int format = 0; format < 8; ++format) {
            const QString path = m_dir.filePath(QStringLiteral("cut short %1.grd").arg(format));
            QString error;
            QVERIFY2(OvGridFormats::Write(format, path, grid.matrix(), *grid.info(), QStringLiteral("G"), error),
                     qPrintable(error));
            const QByteArray before = ovReadFile(path);
            // The limit below is 100 bytes, so the complete file must be larger for the write to
            // be cut short at all.
            QVERIFY(before.size() > 100);
            bool written = true;
            {
                // The braces end the limit before the checks run: the comparison and any output of
                // a failing check should not be subject to it.
                const FileSizeLimit limit(100);
                written = OvGridFormats::Write(format, path, grid.matrix(), *grid.info(), QStringLiteral("G"), error);
            }
            QVERIFY2(!written, kFormatNames[format]);
            // EFBIG is the system's error for a file grown past its limit, and its text is fetched
            // from the system so that the test does not depend on the wording.
            QCOMPARE(error, QStringLiteral("Fail to write file [%1]: %2.").arg(path, qt_error_string(EFBIG)));
            // The second write must leave the first file's bytes as they were, so the new content
            // may not go straight over the old.
            QCOMPARE(ovReadFile(path), before);
        }
    }

    void missingFileIsNamed()
    {
        const QString path = m_dir.filePath(QStringLiteral("absent.grd"));
        for (int format = 0; format < 8; ++format) {
            OvGridFileHeader header;
            QString error;
            QVERIFY(!OvGridFormats::ReadHeader(format, path, header, error));
            // The formats do not share one wording for a file that cannot be opened; either the
            // path or the general sentence will do.
            QVERIFY2(error.contains(path) || error == QStringLiteral("Fail to open file for reading!"),
                     qPrintable(error));
        }
    }

    // A Surfer 6 grid of hand-made bytes: geometry from the header, 1.70141e38 blank.
    void readsSurfer6Bytes()
    {
        // Six floats for 3 x 2 nodes, the first three being the row of least y. Built by hand, the
        // file checks the reader without relying on the writer.
        const QString path = m_dir.filePath(QStringLiteral("hand.grd"));
        const double geometry[6] = {403500.5, 403600.5, 4788712.55, 4788762.55, -1, 100};
        QVERIFY(ovWriteFile(path, dsbbHeader(3, 2, geometry) + f32(1.5f) + f32(-1) + f32(1.70141e38f) + f32(4) +
                                       f32(100) + f32(6.25f)));
        OvGridFileHeader header;
        OvTDataMatrix2D<double> values;
        QString error;
        QVERIFY2(OvGridFormats::Read(1, path, header, values, error), qPrintable(error));
        QCOMPARE(header.cols, 3u);
        QCOMPARE(header.rows, 2u);
        QCOMPARE(header.yMin, 4788712.55);
        // The blank is the float nearest to 1.70141e38, widened. It differs from kBlank by about
        // 5e-9 of its size, enough for QCOMPARE to tell them apart.
        QCOMPARE(header.blank, 1.701410009187828e38);
        const double blank = header.blank;
        QCOMPARE(std::vector<double>(values.data.get(), values.data.get() + 6),
                 (std::vector<double>{1.5, -1, blank, 4, 100, 6.25}));
        // The range must leave out the blank at node 2 and so end at 100.
        QCOMPARE(header.zMin, -1.0);
        QCOMPARE(header.zMax, 100.0);
    }

    // Written bytes, field by field as Surfer 6 and 7 lay them out.
    void writesSurferBinaryBytes()
    {
        // One cell each way, 2 wide and 6 high, with a blank, so extents, spacings and value range
        // are all different numbers and a mix-up would change the bytes.
        const Grid grid{2, 2, 10, 20, 12, 26, {1, kBlank, -3.5, 4}};
        QString error;
        const QString dsbb = m_dir.filePath(QStringLiteral("bytes6.grd"));
        QVERIFY(OvGridFormats::Write(1, dsbb, grid.matrix(), *grid.info(), QString(), error));
        // Surfer 6 gets the far ends, 12 and 26, and its nodes as floats, including the blank.
        const double geometry[6] = {10, 12, 20, 26, -3.5, 4};
        QCOMPARE(ovReadFile(dsbb), dsbbHeader(2, 2, geometry) + f32(1) + f32(1.70141e38f) + f32(-3.5f) + f32(4));
        const QString dsrb = m_dir.filePath(QStringLiteral("bytes7.grd"));
        QVERIFY(OvGridFormats::Write(2, dsrb, grid.matrix(), *grid.info(), QString(), error));
        // Surfer 7 is written as version 2 and with spacings in place of far ends: 12 - 10 = 2 and
        // 26 - 20 = 6. The data length of 32 is four doubles.
        QByteArray expected = QByteArray("DSRB") + le32(4) + le32(2) + "GRID" + le32(72) + le32(2) + le32(2);
        for (double v : {10.0, 20.0, 2.0, 6.0, -3.5, 4.0, 0.0, kBlank})
            expected += f64(v);
        expected += QByteArray("DATA") + le32(32) + f64(1) + f64(kBlank) + f64(-3.5) + f64(4);
        QCOMPARE(ovReadFile(dsrb), expected);
    }

    // Version 1 with a foreign section before the grid: the section is skipped and every
    // value from the blank up is blank.
    void readsSurfer7Version1()
    {
        const QString path = m_dir.filePath(QStringLiteral("v1.grd"));
        // The first section is 8 bytes long instead of 4 and the foreign one 3, which is no
        // multiple of 4, so the reader has to go by the stated lengths and may not assume fixed
        // offsets or padding.
        QVERIFY(ovWriteFile(path, QByteArray("DSRB") + le32(8) + le32(1) + le32(0) + "XTRA" + le32(3) + "abc" +
                                       dsrbGrid(1, 3, 5, 6, 0.5, 0, -9999.99) + "DATA" + le32(24) + f64(1) +
                                       f64(-9999.99) + f64(1e6)));
        OvGridFileHeader header;
        OvTDataMatrix2D<double> values;
        QString error;
        QVERIFY2(OvGridFormats::Read(2, path, header, values, error), qPrintable(error));
        QCOMPARE(header.cols, 3u);
        QCOMPARE(header.rows, 1u);
        // Three columns at a spacing of 0.5 from 5 end at 6. The single row has a spacing of 0 in
        // y, which must not be taken for damage.
        QCOMPARE(header.xMax, 6.0);
        QCOMPARE(header.blank, -9999.99);
        // With a blank of -9999.99 the values 1 and 1000000 lie above it and are blank too, and
        // they are replaced by the blank itself.
        QCOMPARE(std::vector<double>(values.data.get(), values.data.get() + 3),
                 (std::vector<double>{-9999.99, -9999.99, -9999.99}));
    }

    void refusesSurfer6BeyondItsCounts()
    {
        OvTDataMatrix2D<double> wide;
        // 32768 is one more than a signed 16-bit count can hold; stored in the header it would
        // turn negative.
        wide.Create(32768, 1);
        OvSurfaceInfo info;
        QString error;
        const QString path = m_dir.filePath(QStringLiteral("wide.grd"));
        QVERIFY(!OvGridFormats::Write(1, path, wide, info, QString(), error));
        QCOMPARE(error, QStringLiteral("The grid of 32768 x 1 nodes cannot be written to [%1]: a Surfer 6 binary "
                                       "grid holds at most 32767 columns and 32767 rows.")
                            .arg(path));
        // The counts are checked before the file is opened, so a refusal leaves no empty file
        // behind.
        QVERIFY(!QFile::exists(path));
    }

    // The written text forms as the field's tools read them.
    void writtenTextLayouts_data()
    {
        // The lists hold the opening lines and may stop early: writtenTextLayouts compares as many
        // as are given.
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("lines");
        // The comma of the name becomes a space, which gives two in a row. Values run down each
        // column from greatest y: -4.25, 0.00001 and 1429.04 are cells 8, 4 and 0 of the grid. The
        // null in the header has fewer digits than the fields below.
        QTest::newRow("ZMAP") << 4
                              << QStringList{"!", "!  ORVE Exports File", "!   FILE NAME : Top  Tarbert", "!",
                                             "@Top  Tarbert HEADER             ,   GRID,  5 ",
                                             "    15,  1.701410e+38,   ,7,   1",
                                             "     3,   4,   403500.5,   403650.5,   4788712.55,   4788812.55",
                                             "0.0, 0.0, 0.0", "@",
                                             " -4.2500000E+00  1.0000000E-05  1.4290366E+03",
                                             "  1.7014100E+38  1.2345678E+04 -2.5000000E+00",
                                             "  5.0000000E-01  7.0000000E+00  1.7014100E+38",
                                             "  1.7068570E+03  8.1250000E+00  3.7500000E+00"};
        // Rows run from least y, six values to a line, with 9999900 for the blank. Values get six
        // decimals where that is enough, and 1429.0365716164124 shows that more are written when
        // the number needs them to return unchanged.
        QTest::newRow("IRAP classic") << 5
                                      << QStringList{"-996 3 50.000000 50.000000",
                                                     "403500.500000 403650.500000 4788712.550000 4788812.550000",
                                                     "4 0.000000 403500.500000 4788712.550000", "0 0 0 0 0 0 0 ",
                                                     "1429.0365716164124 -2.500000 9999900.000000 3.750000 0.000010 "
                                                     "12345.678000"};
        // FSLIMI carries the value range after the extents, and FSNROW names 3 rows before 4
        // columns.
        QTest::newRow("CPS-3") << 3
                               << QStringList{"FSASCI 0 1 \"Computed\" 0 1.701410e+38 0", "FSATTR 0 0",
                                              "FSLIMI 403500.5 403650.5 4788712.55 4788812.55 -4.25 12345.678",
                                              "FSNROW 3 4", "FSXINC 50 50", "!Grid Lattice: Generic Binset",
                                              "!VOI Box           XMIN: 403500.500000 m"};
        // Here the comma in the name is kept, as nothing on the line is separated by commas.
        QTest::newRow("IRAP RMS") << 6
                                  << QStringList{"Begin GEOMATIC file header ", "type = SurfaceComp",
                                                 "name =Top, Tarbert"};
        QTest::newRow("EarthVision") << 7
                                     << QStringList{"# Type: scattered data", "# Version: 6"};
    }

    void writtenTextLayouts()
    {
        QFETCH(int, format);
        QFETCH(QStringList, lines);
        const Grid grid = asymmetricGrid();
        const QString path = m_dir.filePath(QStringLiteral("layout.txt"));
        QString error;
        QVERIFY(OvGridFormats::Write(format, path, grid.matrix(), *grid.info(), QStringLiteral("Top, Tarbert"), error));
        const QStringList written = QString::fromLatin1(ovReadFile(path)).split(QLatin1Char('\n'));
        // Guards the loop below against a file with fewer lines than expected.
        QVERIFY(written.size() >= lines.size());
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(written[i], lines[i]);
    }

    // Each column of a ZMAP file starts a new line and every line is a whole number of
    // 15-character fields, as fixed-width readers need.
    void zmapFieldsAreFixedWidth()
    {
        // Seven rows do not fit five fields, so each column takes two lines and leaves the second
        // partly filled. Column 0 from the top is 13, 11, 9, -7, 5 and then 3, 1.
        const Grid grid{2, 7, 0, 0, 1, 6, {1, 2, 3, 4, 5, 6, -7, -8, 9, 10, 11, 12, 13, 1e120}};
        const QString path = m_dir.filePath(QStringLiteral("fixed.dat"));
        QString error;
        QVERIFY(OvGridFormats::Write(4, path, grid.matrix(), *grid.info(), QStringLiteral("G"), error));
        const QList<QByteArray> lines = ovReadFile(path).split('\n');
        // The search is for a line that is exactly an at sign, so the header line that merely
        // begins with one does not match; the values start on the next line.
        const int data = lines.indexOf("@", 5) + 1;
        // 1e120 needs three digits of exponent and gives up one decimal for it, so its field stays
        // 15 characters wide.
        QCOMPARE(lines.mid(data, 4), (QList<QByteArray>{"  1.3000000E+01  1.1000000E+01  9.0000000E+00 -7.0000000E+00  5.0000000E+00",
                                                        "  3.0000000E+00  1.0000000E+00",
                                                        "  1.000000E+120  1.2000000E+01  1.0000000E+01 -8.0000000E+00  6.0000000E+00",
                                                        "  4.0000000E+00  2.0000000E+00"}));
    }

    void zmapFieldsAreReadAsWritten_data()
    {
        // Two rows and three columns, fields of 15 characters. The file goes down each column from
        // the upper row, so values 1 to 6 of the file land as cells 2, 4, 6 of the lower row and
        // then 1, 3, 5 of the upper one; the expected vectors below are in that order.
        const QByteArray head = "!\n@G, GRID, 5\n15, 1e30, , 7, 1\n2, 3, 0, 2, 0, 1\n0.0, 0.0, 0.0\n@\n";
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<std::vector<double>>("cells");
        // Values that fill their 15 characters touch the field before, as Fortran-style writers
        // leave them: each field is one value, and every value lands in its node.
        QTest::newRow("values that fill their fields")
            << head + "    100.0000000-123456.1234567-1.0000000E+300 1.0000000E+300      7.0000000  \r\n"
                      " 1.0000000E+030\r\n"
            << std::vector<double>{-123456.1234567, 1e300, 1e30, 100, -1e300, 7};
        // Five numbers of exactly 15 characters make a line of 75 without a single space.
        // Splitting at blanks would find one word, so the field width from the header has to be
        // used from the first value line on.
        QTest::newRow("the first value line fills its fields")
            << head + "-1.0000000E+300-2.0000000E+300-3.0000000E+300-4.0000000E+300-5.0000000E+300\n-6.0000000E+300\n"
            << std::vector<double>{-2e300, -4e300, -6e300, -1e300, -3e300, -5e300};
        // Written free-form: a line as long as a whole number of fields whose fields cut its
        // numbers is read number by number.
        QTest::newRow("free-form, as long as a field") << head + "1.5 2.5 3.5 4.5\n5.5 6.5\n"
                                                       << std::vector<double>{2.5, 4.5, 6.5, 1.5, 3.5, 5.5};
        // A number longer than a field, on a line that is no whole number of fields: one value,
        // however the next line is indented.
        QTest::newRow("free-form, a number longer than a field")
            << head + "123456789012345678\n              2.5 3.5 4.5 5.5 6.5\n"
            << std::vector<double>{2.5, 4.5, 6.5, 123456789012345678.0, 3.5, 5.5};
    }

    void zmapFieldsAreReadAsWritten()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(std::vector<double>, cells);
        const QString path = m_dir.filePath(QStringLiteral("fields.dat"));
        QVERIFY(ovWriteFile(path, bytes));
        OvGridFileHeader header;
        OvTDataMatrix2D<double> values;
        QString error;
        QVERIFY2(OvGridFormats::Read(4, path, header, values, error), qPrintable(error));
        QCOMPARE(values.cols, 3u);
        QCOMPARE(values.rows, 2u);
        QCOMPARE(std::vector<double>(values.data.get(), values.data.get() + 6), cells);
        // No notice means that six values were found, so none was split in two or joined to its
        // neighbour.
        QCOMPARE(header.notice, QString());
    }

    // EarthVision numbers columns and rows from 1, lists column by column, leaves blanks out.
    void earthVisionNodeLines()
    {
        // Column 1 holds 1.25 and 3, column 2 a blank and 4, so three node lines are expected, and
        // the indices 2 2 on the last show that the omitted node still counts.
        const Grid grid{2, 2, 0, 10, 5, 20, {1.25, kBlank, 3, 4}};
        const QString path = m_dir.filePath(QStringLiteral("ev.dat"));
        QString error;
        QVERIFY(OvGridFormats::Write(7, path, grid.matrix(), *grid.info(), QString(), error));
        const QStringList lines = QString::fromLatin1(ovReadFile(path)).split(QLatin1Char('\n'));
        // Thirteen lines of preamble precede the size, and the node lines begin at index 20. The
        // final empty string comes from the newline that ends the file.
        QCOMPARE(lines.mid(13, 2), (QStringList{"# Grid_size: 2 x 2",
                                                "# Grid_space: 0.000000 ,5.000000, 10.000000, 20.000000"}));
        QCOMPARE(lines.mid(20), (QStringList{"0.000000 10.000000 1.250000 1 1", "0.000000 20.000000 3.000000 1 2",
                                             "5.000000 20.000000 4.000000 2 2", ""}));
        // A peer's file: lines in any order, a three-field line and an out-of-grid line place nothing.
        QVERIFY(ovWriteFile(path, "# Grid_size: 2 x 2\n# Grid_X_range: 0 to 5\n# Grid_Y_range: 10 to 20\n"
                                   "5 20 4 2 2\n0 10 1.25 1 1\n0 20 3\n9 9 9 3 1\n0 20 -9999.99 1 2\n"));
        OvGridFileHeader header;
        OvTDataMatrix2D<double> values;
        QVERIFY2(OvGridFormats::Read(7, path, header, values, error), qPrintable(error));
        const double b = header.blank;
        // The blank is -9999.99 as a float, widened, which is a slightly different double from the
        // -9999.99 in the file. The node given that value must nevertheless come back equal to the
        // blank.
        QCOMPARE(b, double(-9999.99f));
        // Cell 1 has no line of its own, and cell 2 is the one marked -9999.99; the three-field
        // line with a 3 leaves no trace in either.
        QCOMPARE(std::vector<double>(values.data.get(), values.data.get() + 4), (std::vector<double>{1.25, b, b, 4}));
        QCOMPARE(header.xMax, 5.0);
    }

    // Just within the bound on blank nodes: 3717 node lines describe 2000 x 1000 nodes.
    void earthVisionSparseAtTheBound()
    {
        const QString path = m_dir.filePath(QStringLiteral("sparse.dat"));
        QVERIFY(ovWriteFile(path, sparseEarthVision(2000, 1000, 3717)));
        OvGridFileHeader header;
        OvTDataMatrix2D<double> values;
        QString error;
        QVERIFY2(OvGridFormats::Read(7, path, header, values, error), qPrintable(error));
        QCOMPARE(header.cols, 2000u);
        QCOMPARE(header.rows, 1000u);
        QCOMPARE(values.At(0, 0), 0.5);
        // The last of the 3717 lines, number 3716 from 0, is column 1716 of row 1 counted from 0,
        // since 3716 = 2000 + 1716. The node after it is the first without a line and must be
        // blank.
        QCOMPARE(values.At(1716, 1), 3716.5);
        QCOMPARE(values.At(1717, 1), header.blank);
        QCOMPARE(values.At(1999, 999), header.blank);
    }

    void earthVisionLinesOutsideTheGrid_data()
    {
        // The grid has 2 columns and 3 rows, so valid indices are 1 to 2 and 1 to 3.
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("row one past the last") << QByteArray("0 0 7 1 4");
        QTest::newRow("row far past the last") << QByteArray("0 0 7 2 1000000000");
        // Indices count from 1, so a 0 becomes -1 once shifted and would point in front of the
        // data.
        QTest::newRow("row 0") << QByteArray("0 0 7 1 0");
        QTest::newRow("negative row") << QByteArray("0 0 7 1 -1");
        // Column 3 of row 1 works out as cell 2, which exists but is column 1 of row 2. Checking
        // the combined index would let this through, so column and row need a check of their own.
        QTest::newRow("column one past the last") << QByteArray("0 0 7 3 1");
        QTest::newRow("column far past the last") << QByteArray("0 0 7 1000000000 2");
        QTest::newRow("column 0") << QByteArray("0 0 7 0 1");
    }

    // A node line whose column or row lies outside the header's counts places nothing.
    void earthVisionLinesOutsideTheGrid()
    {
        QFETCH(QByteArray, line);
        const QString path = m_dir.filePath(QStringLiteral("outside.dat"));
        // A good node stands before and after the stray line, which shows that the reader carries
        // on past it.
        QVERIFY(ovWriteFile(path, "# Grid_size: 2 x 3\n# Grid_space: 0,5,10,20\n0 0 1.5 1 1\n" + line + "\n0 20 2.5 2 3\n"));
        OvGridFileHeader header;
        OvTDataMatrix2D<double> values;
        QString error;
        QVERIFY2(OvGridFormats::Read(7, path, header, values, error), qPrintable(error));
        const double b = header.blank;
        QCOMPARE(std::vector<double>(values.data.get(), values.data.get() + values.GetCellCount()),
                 (std::vector<double>{1.5, b, b, b, b, 2.5}));
        // The stray line's 7 must not reach the range either, so the top stays at 2.5.
        QCOMPARE(header.zMin, 1.5);
        QCOMPARE(header.zMax, 2.5);
    }

    // IRAP RMS writes blank nodes as 1e28, which is the blank it reads; a line without a
    // number is a blank node.
    void irapRmsBlanks()
    {
        // The blank is 1.70141e38 in memory and 1e28 in the file, so the writer has to translate
        // it and not copy the matrix's number.
        const Grid grid{2, 1, 0, 0, 1, 0, {kBlank, 2.5}};
        const QString path = m_dir.filePath(QStringLiteral("rms.dat"));
        QString error;
        QVERIFY(OvGridFormats::Write(6, path, grid.matrix(), *grid.info(), QString(), error));
        QVERIFY(ovReadFile(path).endsWith("End parameter\n1e+28\n2.500000\n"));
        // Three lines for three nodes: the word takes up the second node as a blank and does not
        // make the value after it move forward.
        QVERIFY(ovWriteFile(path, "Begin GEOMATIC file header\nrows = 1\ncolumns = 3\nxmin = 0\nxmax = 2\nymin = 0\nymax = 0\n"
                                   "End GEOMATIC file header\n4\nnothing\n1e28\n"));
        OvGridFileHeader header;
        OvTDataMatrix2D<double> values;
        QVERIFY(OvGridFormats::Read(6, path, header, values, error));
        QCOMPARE(std::vector<double>(values.data.get(), values.data.get() + 3), (std::vector<double>{4, 1e28, 1e28}));
        // Neither blank counts toward the range, which leaves 4 as its top.
        QCOMPARE(header.zMax, 4.0);
    }

    // A short value section loads with the missing nodes blank and a notice naming the file.
    void shortValueSections_data()
    {
        // The grids are 2 x 2 with two or three numbers given, and the expected cells show which
        // nodes are reached last in each format's order.
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<std::vector<double>>("cells");
        // Values go down the columns from greatest y, so 1.5 is the upper left node, 2.5 the lower
        // left and 3.5 the upper right; the lower right stays blank. The line beginning with a
        // plus sign is passed over.
        QTest::newRow("ZMAP") << 4 << QByteArray("!\n@G, GRID, 5\n15, 1e30, , 7, 1\n2, 2, 0, 1, 0, 1\n0.0, 0.0, 0.0\n@\n"
                                                 "+ Grid data starts after this line\n1.5 2.5 3.5\n")
                              << std::vector<double>{2.5, 1e30, 1.5, 3.5};
        // The second number is the format's own blank and counts as present; the fourth node is
        // blank because it is missing.
        QTest::newRow("IRAP classic") << 5 << QByteArray("-996 2 1 1\n0 1 0 1\n2 0 0 0\n0 0 0 0 0 0 0\n1 9999900\n4\n")
                                      << std::vector<double>{1, 9999900, 4, 9999900};
        // Columns run upward from least y: 1 and 2 fill the left column and 3 starts the right
        // one. The empty line between them holds no place.
        QTest::newRow("CPS-3") << 3 << QByteArray("FSASCI 0 1 \"C\" 0 1e30 0\nFSLIMI 0 1 0 1 1 3\nFSNROW 2 2\n->G\n1 2\n\n3\n")
                               << std::vector<double>{1, 3, 2, 1e30};
        // Rows run from least y, so 7 and 8 fill the lower row and the upper one stays blank. An
        // empty parameter section is allowed.
        QTest::newRow("IRAP RMS") << 6 << QByteArray("Begin GEOMATIC file header\nrows = 2\ncolumns = 2\n"
                                                     "xmin = 0\nxmax = 1\nymin = 0\nymax = 1\n"
                                                     "End GEOMATIC file header\nBegin parameter\nEnd parameter\n7.000000\n8.000000\n")
                                  << std::vector<double>{7, 8, 1e28, 1e28};
    }

    void shortValueSections()
    {
        QFETCH(int, format);
        QFETCH(QByteArray, bytes);
        QFETCH(std::vector<double>, cells);
        const QString path = m_dir.filePath(QStringLiteral("short.txt"));
        QVERIFY(ovWriteFile(path, bytes));
        OvGridFileHeader header;
        OvTDataMatrix2D<double> values;
        QString error;
        QVERIFY2(OvGridFormats::Read(format, path, header, values, error), qPrintable(error));
        QCOMPARE(std::vector<double>(values.data.get(), values.data.get() + 4), cells);
        // The number of values found differs between the rows, so the beginning and the end of the
        // notice are compared and the count is left open.
        QVERIFY(header.notice.startsWith(QStringLiteral("Surface file [%1] holds ").arg(path)));
        QVERIFY(header.notice.endsWith(QStringLiteral("of its 4 values; the other nodes are blank.")));
    }

    // The load page shows the header's numbers with every digit and passes them on; a
    // damaged file shows the reader's message and the page does not accept.
    void loadPageReadsTheHeader()
    {
        const Grid grid = asymmetricGrid();
        const QString path = m_dir.filePath(QStringLiteral("Page Grid.grd"));
        QString error;
        QVERIFY(OvGridFormats::Write(2, path, grid.matrix(), *grid.info(), QString(), error));
        OvTaskSurfaceLoaderParam param;
        OvSheetTaskBaseDialog sheet(&param);
        auto* page = new OvPageSurfer7GridLoad(&sheet);
        // Setting the file name makes the page read the header and fill its fields, so the texts
        // can be checked straight after it.
        page->SetFileName(path);
        // Fields are looked up by object name, and a name that is not found would give a null
        // pointer here, so renaming a field on the page breaks this test at run time and not at
        // compile time.
        const auto text = [page](const char* name) { return page->findChild<QLineEdit*>(QLatin1String(name))->text(); };
        // The proposed object name is the file name without folder and extension.
        QCOMPARE(text("TxtObjName"), QStringLiteral("Page Grid"));
        QCOMPARE(text("TxtCellX"), QStringLiteral("4"));
        QCOMPARE(text("TxtCellY"), QStringLiteral("3"));
        QCOMPARE(text("TxtMinY"), QStringLiteral("4788712.55"));
        QCOMPARE(text("TxtMaxX"), QStringLiteral("403650.5"));
        QCOMPARE(text("TxtIncreaseX"), QStringLiteral("50"));
        QCOMPARE(text("TxtMinZ"), QStringLiteral("-4.25"));
        QVERIFY(page->findChild<QTextEdit*>(QStringLiteral("TxtDataPreview"))->toPlainText().startsWith("DSRB"));
        QVERIFY(page->GetPageParameters(&param));
        QCOMPARE(param.GetName(), QStringLiteral("Page Grid"));
        QCOMPARE(param.m_strFileName, path);
        QCOMPARE(param.m_dYMin, 4788712.55);

        // The spacings at map scale are the extents' differences without the noise of the
        // subtraction, as the General page shows a width.
        const Grid utm{4, 3, 500000.1, 4100000.3, 501489.9, 4103750.7, grid.cells};
        const QString utmPath = m_dir.filePath(QStringLiteral("Page UTM Grid.grd"));
        QVERIFY(OvGridFormats::Write(2, utmPath, utm.matrix(), *utm.info(), QString(), error));
        page->SetFileName(utmPath);
        QCOMPARE(text("TxtMaxX"), QStringLiteral("501489.9"));
        QCOMPARE(text("TxtIncreaseX"), QStringLiteral("496.6"));
        QCOMPARE(text("TxtIncreaseY"), QStringLiteral("1875.2"));

        // The list collects boxes for the whole run, so it is emptied before the one box expected
        // here.
        m_boxes.clear();
        const QString damaged = m_dir.filePath(QStringLiteral("damaged page.dat"));
        QVERIFY(ovWriteFile(damaged, "!\n! no header\n"));
        auto* zmapPage = new OvPageSurfaceZmapLoad(&sheet);
        // The format is set first because setting the file name already reads the header in that
        // format.
        zmapPage->SetFormat(4);
        zmapPage->SetFileName(damaged);
        QCOMPARE(m_boxes, QStringList{QStringLiteral("Error!|The header of the ZMAP file [%1] is damaged!").arg(damaged)});
        QVERIFY(!zmapPage->IsParameterOK());
        QVERIFY(!zmapPage->GetPageParameters(&param));
    }

    // A format chosen in the format dialog: its load page, then the reader thread of its
    // kind, and the surface appears in the data tree.
    void taskLoadsEveryFormat_data()
    {
        QTest::addColumn<int>("format");
        for (int format = 1; format < 8; ++format)
            QTest::newRow(kFormatNames[format]) << format;
    }

    // Follows a load as the user would make it: format dialog, load page, reader thread, data
    // tree. The file and the object name contain the format number.
    void taskLoadsEveryFormat()
    {
        QFETCH(int, format);
        OvTestMainWindow main;
        OvTestTree tree(1, true);
        const Grid grid = asymmetricGrid();
        const QString path = m_dir.filePath(QStringLiteral("Task Grid %1.grd").arg(format));
        QString error;
        QVERIFY(OvGridFormats::Write(format, path, grid.matrix(), *grid.info(), QStringLiteral("G"), error));
        // The task deletes itself when it is done; the guarded pointer turns null then, which the
        // end of the test waits for.
        QPointer<OvTaskSurfaceLoader> task = new OvTaskSurfaceLoader;
        task->Execute();
        QPointer<QWidget> formatDialog = qobject_cast<QWidget*>(task->parent());
        QVERIFY(formatDialog);
        // Format and file name are handed over before slotFormatSelected, which checks the choice
        // and brings up the load page.
        task->slotGetFormat(format);
        task->slotGetFileName(path);
        QVERIFY(task->slotFormatSelected());
        // The format dialog is the task's parent and is closed while the load is still to come, so
        // the task has to survive this until its last dialog is gone.
        formatDialog->close();
        OvSheetTaskBaseDialog* sheet = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The task hands out no pointer to the new dialog, so it is found among the visible
            // top-level widgets by its type.
            if (auto* candidate = qobject_cast<OvSheetTaskBaseDialog*>(widget); candidate && candidate->isVisible())
                sheet = candidate;
        }
        QVERIFY(sheet);
        auto* page = sheet->findChild<OvPageSurfaceGridLoad*>();
        QVERIFY(page);
        QCOMPARE(page->GetFormat(), format);
        // Called by name through the meta-object, which works whatever the access of the slot in
        // the class, and has the effect of the dialog being accepted.
        QVERIFY(QMetaObject::invokeMethod(sheet, "accept"));
        // The surface arrives through the event loop after the reading, so the check is repeated
        // for a while instead of made once.
        QTRY_COMPARE(tree.topLevelItemCount(), 1);
        QCOMPARE(tree.topLevelItem(0)->text(0), QStringLiteral("Task Grid %1").arg(format));
        auto* node = static_cast<OvTreeViewItem*>(tree.topLevelItem(0))->GetEmbedNode();
        auto* surface = dynamic_cast<OvSurface*>(node->GetEmbedObject());
        QVERIFY(surface);
        QCOMPARE(surface->GetSurfaceObjInfo()->yMin, 4788712.55);
        const std::vector<double> read = ovValuesOf(*surface);
        QCOMPARE(read.size(), grid.cells.size());
        // One value and one blank stand for the grid, cells 0 and 2 of asymmetricGrid; roundTrip
        // covers the complete cells of each format.
        QVERIFY(near(read[0], grid.cells[0], precisionOf(format)));
        QCOMPARE(read[2], surface->GetSurfaceObjInfo()->invalidValue);
        // The task went with its last dialog.
        QTRY_VERIFY(task.isNull());
        QTRY_VERIFY(formatDialog.isNull());
    }

    void tagsOfTheFormatDialog_data()
    {
        // Pairs a first line with a format number; several formats also get the first line of
        // another format, which must not pass.
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("passes");
        QTest::newRow("ZMAP comment") << "!" << 4 << true;
        // The first line may be the grid line itself, starting with an at sign, when a writer puts
        // no comments in front.
        QTest::newRow("ZMAP of GDAL without comments") << "@GRID FILE, GRID, 4" << 4 << true;
        QTest::newRow("ZMAP from DSAA") << "DSAA" << 4 << false;
        QTest::newRow("IRAP classic") << "-996 235 50.000000 50.000000" << 5 << true;
        QTest::newRow("IRAP classic of RMS") << "Begin GEOMATIC file header " << 5 << false;
        QTest::newRow("IRAP RMS") << "Begin GEOMATIC file header " << 6 << true;
        QTest::newRow("CPS-3 FSASCI") << "FSASCI 0 1 \"Computed\" 0 1.701410e+38 0" << 3 << true;
        // The tag is compared with its case here.
        QTest::newRow("CPS-3 lower case") << "fsasci 0 1" << 3 << false;
        QTest::newRow("EarthVision") << "# Type: scattered data" << 7 << true;
        // The key alone is not enough: EarthVision uses the same opening for other kinds of data,
        // so the type after it counts as well.
        QTest::newRow("EarthVision other") << "# Type: fault" << 7 << false;
        // A binary file's first line has bytes after the tag, so the tag is matched as a
        // beginning.
        QTest::newRow("DSRB") << "DSRB\x04" << 2 << true;
    }

    void tagsOfTheFormatDialog()
    {
        QFETCH(QString, firstLine);
        QFETCH(int, format);
        QFETCH(bool, passes);
        QCOMPARE(OvDlgSurfaceFormatSelect::IsFileInFormat(firstLine, format), passes);
        QVERIFY(OvDlgSurfaceFormatSelect::CanReadFormat(format));
        // 8 is the first number past the known formats.
        QVERIFY(!OvDlgSurfaceFormatSelect::CanReadFormat(8));
    }

    // The binary reader thread files the new surface under its folder.
    void binaryThreadHandsTheSurfaceOver()
    {
        OvTestTree tree(1, true);
        auto* folder = new OvFolderObject;
        // The folder needs its ID and has to be in the tree before the load, because the thread
        // knows its parent by that ID alone.
        folder->SetID(OvObject::CreateUniqueID());
        folder->SetName(QStringLiteral("Grids"));
        GetViewsManager()->slotAddDataObj(folder);
        const Grid grid = asymmetricGrid();
        const QString path = m_dir.filePath(QStringLiteral("thread.grd"));
        QString error;
        QVERIFY(OvGridFormats::Write(2, path, grid.matrix(), *grid.info(), QString(), error));
        OvTaskSurfaceLoaderParam param;
        // The name comes from the parameter and not from the file, unlike on the load page.
        param.SetName(QStringLiteral("Horizon"));
        param.m_strFileName = path;
        // The thread object removes itself after handing over, so a null pointer is the sign that
        // the surface has been filed. The parameter is a local variable and stays alive through
        // that wait.
        QPointer<OvBinarySurfaceLoadThread> thread = new OvBinarySurfaceLoadThread;
        thread->m_nFormat = 2;
        thread->m_nParentID = folder->GetID();
        QVERIFY(thread->StartWithParameter(&param));
        QTRY_VERIFY(thread.isNull());
        QCOMPARE(tree.topLevelItem(0)->childCount(), 1);
        auto* node = static_cast<OvTreeViewItem*>(tree.topLevelItem(0)->child(0))->GetEmbedNode();
        auto* surface = dynamic_cast<OvSurface*>(node->GetEmbedObject());
        QVERIFY(surface);
        QCOMPARE(surface->GetName(), QStringLiteral("Horizon"));
        OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
        QCOMPARE(info->colCount, 4u);
        QCOMPARE(info->yMin, 4788712.55);
        QCOMPARE(info->invalidValue, kBlank);
        // Surfer 7 keeps doubles, so the cells, blanks included, must be equal and not merely
        // near.
        QCOMPARE(ovValuesOf(*surface), grid.cells);
    }

    // A text grid thread posts the reader's notice and still hands the surface over.
    void textThreadPostsTheNotice()
    {
        OvTestTree tree(1, true);
        OvLogRecorder log;
        const QString path = m_dir.filePath(QStringLiteral("notice.dat"));
        // A grid of 2 x 2 with three values: one too few, but few enough missing to load with a
        // blank.
        QVERIFY(ovWriteFile(path, "-996 2 1 1\n0 1 0 1\n2 0 0 0\n0 0 0 0 0 0 0\n5.000000 6.000000 7.000000\n"));
        OvTaskSurfaceLoaderParam param;
        param.SetName(QStringLiteral("Short"));
        param.m_strFileName = path;
        QPointer<OvTextFileLoadThread> thread = new OvTextFileLoadThread;
        thread->m_nFormat = 5;
        QVERIFY(thread->StartWithParameter(&param));
        QTRY_VERIFY(thread.isNull());
        // The whole log is compared, so the notice must be posted once and nothing else along with
        // it.
        QCOMPARE(log.texts, QStringList{QStringLiteral("Surface file [%1] holds 3 of its 4 values; the other nodes "
                                                       "are blank.")
                                            .arg(path)});
        QCOMPARE(tree.topLevelItemCount(), 1);
    }

    void gdalReadsOursAndWeReadGdals_data()
    {
        // The four formats that are exchanged in both directions, each with the name of the GDAL
        // driver that writes it.
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("driver");
        QTest::newRow("DSAA") << 0 << "GSAG";
        QTest::newRow("DSBB") << 1 << "GSBG";
        QTest::newRow("DSRB") << 2 << "GS7BG";
        QTest::newRow("ZMAP") << 4 << "ZMap";
    }

    // Our file read by GDAL, and GDAL's file of the same format read here: the same values
    // at the same nodes. GDAL keeps Surfer ASCII and Surfer 6 values as floats; ZMAP nodes
    // are compared with GDAL taking the extents as node positions.
    void gdalReadsOursAndWeReadGdals()
    {
        QFETCH(int, format);
        QFETCH(QString, driver);
        if (QStandardPaths::findExecutable(QStringLiteral("gdal_translate")).isEmpty())
            QSKIP("gdal_translate (gdal-bin) is not installed");
        const Grid grid = asymmetricGrid();
        const bool zmap = format == 4;
        const QString ours = m_dir.filePath(QStringLiteral("ours%1.grd").arg(format));
        QString error;
        QVERIFY(OvGridFormats::Write(format, ours, grid.matrix(), *grid.info(), QStringLiteral("Top"), error));
        const QString xyz = m_dir.filePath(QStringLiteral("gdal%1.xyz").arg(format));
        // For ZMAP the variable ZMAP_PIXEL_IS_POINT is set in the reading and in the writing run;
        // both must agree or the nodes would be shifted against ours.
        QString failure = runGdal({QStringLiteral("-of"), QStringLiteral("XYZ"), ours, xyz}, zmap);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QList<QList<double>> nodes;
        for (const QByteArray& line : ovReadFile(xyz).split('\n')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() == 3)
                nodes.append({parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble()});
        }
        QCOMPARE(nodes.size(), int(grid.cells.size()));
        // GDAL 3.6 lists even double values as floats.
        double precision = 2e-7;
        // GDAL lists the row of greatest y first; its nodes sit at our node positions.
        for (quint32 r = 0; r < grid.rows; ++r) {
            for (quint32 c = 0; c < grid.cols; ++c) {
                // Turns our row order into GDAL's: with 3 rows of 4, our node at row 0 and column
                // 1 is entry 9 of the list. The step of 50 below is the spacing of asymmetricGrid.
                const QList<double>& node = nodes[int((grid.rows - 1 - r) * grid.cols + c)];
                QVERIFY(std::fabs(node[0] - (grid.x0 + c * 50)) < 1e-6);
                QVERIFY(std::fabs(node[1] - (grid.y0 + r * 50)) < 1e-6);
                const double v = grid.cells[r * grid.cols + c];
                // The listed blank has passed through a float, so a value just short of kBlank or
                // above it is accepted.
                if (v == kBlank)
                    QVERIFY2(node[2] >= kBlank * (1 - 1e-6), qPrintable(QString::number(node[2], 'g', 17)));
                else
                    QVERIFY2(near(node[2], v, precision), qPrintable(QString::number(node[2], 'g', 17)));
            }
        }

        // GDAL 3.6 garbles a ZMAP null wider than its field, so its ZMAP comes from a grid
        // whose null fits: an ASCII grid of cells around our nodes.
        QString source = ours;
        if (zmap) {
            source = m_dir.filePath(QStringLiteral("source.asc"));
            // The corner given is that of a cell and not a node, hence 25, half a cell, is taken
            // off: 403475.5 and 4788687.55. The cell centres then fall on our nodes.
            QString text = QStringLiteral("ncols 4\nnrows 3\nxllcorner %1\nyllcorner %2\ncellsize 50\n"
                                          "NODATA_value -99999\n")
                               .arg(grid.x0 - 25, 0, 'f', 3)
                               .arg(grid.y0 - 25, 0, 'f', 3);
            // The file lists the highest row first. The row is unsigned, so the test and the
            // decrement are joined; a condition of r >= 0 would hold for any value.
            for (quint32 r = grid.rows; r-- > 0;) {
                for (quint32 c = 0; c < grid.cols; ++c) {
                    const double v = grid.cells[r * grid.cols + c];
                    // The blank is exchanged for the -99999 declared as NODATA, and 17 digits keep
                    // the other values whole.
                    text += QString::number(v == kBlank ? -99999 : v, 'g', 17) + QLatin1Char(' ');
                }
                text += QLatin1Char('\n');
            }
            QVERIFY(ovWriteFile(source, text.toLatin1()));
        }
        const QString theirs = m_dir.filePath(QStringLiteral("theirs%1.grd").arg(format));
        failure = runGdal({QStringLiteral("-of"), driver, source, theirs}, zmap);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Surfer 7 holds doubles and the source is our own Surfer 7 file, so its values must be
        // equal; the other three may lose what a float loses.
        precision = format == 2 ? 0 : 2e-7;
        OvGridFileHeader header;
        OvTDataMatrix2D<double> values;
        QVERIFY2(OvGridFormats::Read(format, theirs, header, values, error), qPrintable(error));
        QCOMPARE(header.cols, grid.cols);
        QCOMPARE(header.rows, grid.rows);
        // GDAL writes ZMAP extents in 14 characters, seven digits for a northing.
        const double place = zmap ? 1.0 : 1e-6;
        // The corner may be off by less than 1 for ZMAP and by less than a millionth for the
        // others, which is still far below the node spacing of 50.
        QVERIFY(std::fabs(header.xMin - grid.x0) < place && std::fabs(header.xMax - grid.x1) < place);
        QVERIFY(std::fabs(header.yMin - grid.y0) < place && std::fabs(header.yMax - grid.y1) < place);
        for (size_t i = 0; i < grid.cells.size(); ++i) {
            // The header's blank is used again, because GDAL's file may state a different one from
            // ours.
            if (grid.cells[i] == kBlank)
                QVERIFY2(values.data[i] == header.blank, qPrintable(QStringLiteral("node %1").arg(i)));
            else
                QVERIFY2(near(values.data[i], grid.cells[i], precision),
                         qPrintable(QString::number(values.data[i], 'g', 17)));
        }
    }

private:
    QTemporaryDir m_dir;
    // Filled by the message hook as "title|text". It is not emptied between tests, so a test that
    // looks at it clears it first.
    QStringList m_boxes;
    std::unique_ptr<OvUiTestProject> m_project;
};

// As this class is defined in a source file, its moc output has to be included behind it for the
// meta-object to be linked.
OV_UI_TEST_MAIN(TestGridFormats)
#include "tst_gridformats.moc"
