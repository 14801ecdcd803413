/*
 * Checks the binary grid file against bytes assembled by hand, so that a mistake shared by the
 * writer and the reader cannot cancel itself out. Files are either written through GridFile and
 * compared or read back, or put on disk damaged and offered to the reader, which must refuse them
 * with a given message. QTest runs the private slots in turn, and a slot with the suffix _data
 * supplies the rows for its namesake. Each test that touches a file builds its own OvTestProject,
 * whose folder holds the files and whose log list is what HasLog searches.
 */
#include "OvDataTestFixture.h"
#include "OvTDataMatrix2DFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

#include <unistd.h>

using namespace OvTestBytes;

namespace {

using Matrix = OvTDataMatrix2D<double>;
using GridFile = OvTDataMatrix2DFile<double>;

const QByteArray kFlag("OV_KELVARI_MIRS_2D_ARRAY_GRID_BINARY_FILE_8_BITS_VERSION1");

// A grid file assembled field by field, independently of the writer.
QByteArray gridBytes(quint64 cols, quint64 rows, double blank, const std::vector<double>& cells, quint16 version = 1)
{
    // The flag is 57 bytes long, so the header takes 57 + 2 + 8 + 8 + 8 = 83 bytes and the blank
    // value starts at offset 75. The counts occupy 64 bits here although a matrix in memory has
    // 32-bit ones.
    QByteArray bytes = kFlag + le16(version) + le64(cols) + le64(rows) + leDouble(blank);
    // The number of cells is deliberately not checked against cols * rows: the damaged files rely
    // on being able to make the two disagree.
    for (double c : cells)
        bytes += leDouble(c);
    return bytes;
}

// A cols x rows matrix whose cell (c, r) is 100 r + c.
Matrix indexedMatrix(quint32 cols, quint32 rows)
{
    Matrix m;
    m.invalidValue = 1.70141e38;
    m.Create(cols, rows);
    // The column comes first in At, so At(2, 1) is 102. With up to 100 columns no two cells are
    // equal, and a swapped or shifted read shows up as a wrong value.
    for (quint32 r = 0; r < rows; ++r)
        for (quint32 c = 0; c < cols; ++c)
            m.At(c, r) = 100.0 * r + c;
    return m;
}

// Uses the same start, count and step for both axes, so one list of expected indexes serves
// columns and rows alike.
Ov2DSampleRateParam sampling(quint32 start, quint32 count, quint8 step)
{
    Ov2DSampleRateParam p;
    p.startCol = p.startRow = start;
    p.colCount = p.rowCount = count;
    p.colStep = p.rowStep = step;
    return p;
}

} // namespace

// Needed before the type can be a QTest column or be fetched with QFETCH. The macro specialises a
// Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Ov2DSampleRateParam)

class TestGridFile : public QObject
{
    Q_OBJECT

private slots:
    void layoutByteForByte()
    {
        OvTestProject fixture;
        const QString path = QDir(fixture.folder()).filePath(QStringLiteral("g.grdreg"));
        Matrix m;
        m.invalidValue = 1.70141e38;
        QVERIFY(m.Create(3, 2));
        // Includes the blank itself, a zero, a negative number and a value close to the smallest
        // doubles, so that any detour through float or text would alter at least one cell.
        const std::vector<double> cells{4788712.55, 1.5, -2.25, 1.70141e38, 0.0, 1e-300};
        std::copy(cells.begin(), cells.end(), m.data.get());

        GridFile file(path);
        QCOMPARE(file.GetFlag(), kFlag);
        QCOMPARE(file.GetHeaderSize(), qint64(83));
        QVERIFY(file.Write(m));
        const QByteArray bytes = OvReadFileBytes(path);
        // 83 header bytes plus 6 cells of 8 bytes make 131.
        QCOMPARE(bytes.size(), 131);
        QCOMPARE(bytes, gridBytes(3, 2, 1.70141e38, cells));
        // 1.70141e38 as stored by every grid of the system.
        QCOMPARE(bytes.mid(75, 8).toHex(), QByteArray("2cd019bdfdffdf47"));

        QVERIFY(file.IsReadValid());
        Matrix back;
        QVERIFY(file.ReadMatrix(back));
        QCOMPARE(back.cols, 3u);
        QCOMPARE(back.rows, 2u);
        QCOMPARE(back.invalidValue, 1.70141e38);
        // Comparing whole vectors uses == on the cells and is exact, whereas QCOMPARE on two
        // single doubles tolerates a small relative difference.
        QCOMPARE(std::vector<double>(back.data.get(), back.data.get() + 6), cells);
        QVERIFY(fixture.logs.isEmpty());
        // No stray files beside the target.
        QCOMPARE(QDir(fixture.folder()).entryList(QDir::Files), QStringList() << QStringLiteral("g.grdreg")
                                                                              << QStringLiteral("test.orve"));
    }

    void rewriteReplacesContent()
    {
        OvTestProject fixture;
        const QString path = QDir(fixture.folder()).filePath(QStringLiteral("g.grdreg"));
        // The first file has 83 + 8 * 20 = 243 bytes and the second needs 115. A writer that
        // overwrote in place without truncating would leave the old tail, and the reader would
        // then reject the size.
        QVERIFY(GridFile(path).Write(indexedMatrix(5, 4)));
        QVERIFY(GridFile(path).Write(indexedMatrix(2, 2)));
        QCOMPARE(QFileInfo(path).size(), qint64(83 + 8 * 4));
    }

    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("headerValid");
        QTest::addColumn<QString>("message");

        const std::vector<double> six{1, 2, 3, 4, 5, 6};
        const QByteArray good = gridBytes(3, 2, -1, six);
        const QString tooSmall = QStringLiteral("File [%1] size is too small.");
        const QString invalid = QStringLiteral("Invalid file format [%1].");
        const QString rowCol = QStringLiteral("Invalid file format [%1]. row or column is too small");

        // An 82-byte file fails like an empty one, because the size is compared with the 83-byte
        // header before the flag or the counts can be judged.
        QTest::newRow("empty") << QByteArray() << false << tooSmall;
        QTest::newRow("header minus one byte") << good.left(82) << false << tooSmall;
        QByteArray flag = good;
        flag[10] = 'x';
        // The two-argument arg() replaces both markers in one pass, so the literal %1 it inserts
        // survives for the path that damagedFiles() fills in later.
        QTest::newRow("wrong flag") << flag << false
                                    << QStringLiteral("Invalid file format [%1]. File flag is not [%2]")
                                           .arg(QStringLiteral("%1"), QString::fromLatin1(kFlag));
        // These files have exactly the size their counts call for, for example 83 + 8 * 3 = 107
        // bytes here, so it is the minimum of two rows and two columns that rejects them.
        QTest::newRow("one row") << gridBytes(3, 1, -1, {1, 2, 3}) << false << rowCol;
        QTest::newRow("one column") << gridBytes(1, 3, -1, {1, 2, 3}) << false << rowCol;
        QTest::newRow("zero rows") << gridBytes(3, 0, -1, {}) << false << rowCol;
        QTest::newRow("one byte more") << good + QByteArray(1, '\0') << false << invalid;
        QTest::newRow("one byte less") << good.left(130) << false << invalid;
        // A 4 x 2 grid needs 64 bytes of cells and six cells give 48.
        QTest::newRow("cells of another grid") << gridBytes(4, 2, -1, six) << false << invalid;
        // 8 * C * R wraps to 32 in 64 bits: the file looks 115 bytes long.
        QTest::newRow("wrapping counts") << gridBytes((quint64(1) << 61) + 2, 2, -1, {1, 2, 3, 4}) << false << invalid;
        // Cut down to 32 bits this column count would become 0, so the counts have to be judged at
        // their full stored width.
        QTest::newRow("count beyond 32 bits") << gridBytes(quint64(1) << 32, 2, -1, {1, 2, 3, 4}) << false << invalid;
        // The layout is sound, so IsReadValid() accepts the file without this message; the version
        // is refused later, by ReadMatrix(). This is the one row whose headerValid is true.
        QTest::newRow("version 2") << gridBytes(3, 2, -1, six, 2) << true
                                   << QStringLiteral("File version error in file [%1].");
    }

    void damagedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, headerValid);
        QFETCH(QString, message);
        OvTestProject fixture;
        const QString path = QDir(fixture.folder()).filePath(QStringLiteral("damaged.grdreg"));
        QVERIFY(OvWriteFileBytes(path, bytes));
        const QString expected = message.arg(path);

        GridFile file(path);
        QCOMPARE(file.IsReadValid(), headerValid);
        // The message must appear exactly when the header is refused. For the version row this
        // also proves that IsReadValid() stays silent about the version.
        QCOMPARE(fixture.HasLog(expected), !headerValid);

        // Without clearing, a message left by IsReadValid() would satisfy the check on
        // ReadMatrix() below.
        fixture.ClearLogs();
        Matrix m;
        QVERIFY(m.Create(2, 2));
        QVERIFY(!file.ReadMatrix(m));
        QVERIFY2(fixture.HasLog(expected), qPrintable(expected));
        for (const auto& entry : fixture.logs)
            QCOMPARE(entry.type, int(OvEventsLog::eCritical));

        // A sub-sampled read checks the same header before it maps anything.
        fixture.ClearLogs();
        // The end of 0 + 3 * 1 = 3 does not fit a grid of two rows either, so the header message
        // shows that a damaged file is reported as such and not as a bad sample rate.
        const Ov2DSampleRateParam rate = sampling(0, 3, 1);
        QVERIFY(!file.ReadMatrix(m, &rate));
        QVERIFY(fixture.HasLog(expected));
    }

    void missingFileAndEmptyName()
    {
        OvTestProject fixture;
        const QString path = QDir(fixture.folder()).filePath(QStringLiteral("missing.grdreg"));
        Matrix m;
        QVERIFY(!GridFile(path).ReadMatrix(m));
        QVERIFY(fixture.HasLog(QStringLiteral("Cannot open file [%1] for reading: %2.").arg(path, qt_error_string(ENOENT))));

        fixture.ClearLogs();
        QVERIFY(!GridFile(QString()).IsReadValid());
        QVERIFY(fixture.HasLog(QStringLiteral("File name is empty.")));
        fixture.ClearLogs();
        QVERIFY(!GridFile(QString()).Write(indexedMatrix(3, 3)));
        QVERIFY(fixture.HasLog(QStringLiteral("File name is empty.")));
    }

    // Covers the writes that must fail before a file appears: a matrix without cells, one that is
    // too thin, and a target folder that does not exist.
    void writeRefusals()
    {
        OvTestProject fixture;
        const QString path = QDir(fixture.folder()).filePath(QStringLiteral("w.grdreg"));

        // No cells: refused without a message.
        QVERIFY(!GridFile(path).Write(Matrix()));
        QVERIFY(fixture.logs.isEmpty());

        // One row or column: the reader would reject the file, so it is never written.
        for (const Matrix& thin : {indexedMatrix(5, 1), indexedMatrix(1, 5)}) {
            fixture.ClearLogs();
            QVERIFY(!GridFile(path).Write(thin));
            QVERIFY(fixture.HasLog(QStringLiteral("Invalid file format [%1]. row or column is too small").arg(path)));
            QVERIFY(!QFileInfo::exists(path));
        }

        fixture.ClearLogs();
        const QString noFolder = QDir(fixture.folder()).filePath(QStringLiteral("nofolder/w.grdreg"));
        QVERIFY(!GridFile(noFolder).Write(indexedMatrix(3, 3)));
        QVERIFY(fixture.HasLog(QStringLiteral("Cannot open file [%1] for writing.").arg(noFolder)));
    }

    void unwritableFile()
    {
        // Permission bits do not stop root, so the write below would succeed and the test would
        // fail for no fault of the writer.
        if (geteuid() == 0)
            QSKIP("root may write any file");
        OvTestProject fixture;
        const QString path = QDir(fixture.folder()).filePath(QStringLiteral("ro.grdreg"));
        QVERIFY(GridFile(path).Write(indexedMatrix(3, 3)));
        const QByteArray before = OvReadFileBytes(path);
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        // The new matrix has another size, 211 bytes against 155 on disk, so even a partial
        // overwrite would be caught by the comparison of the bytes.
        QVERIFY(!GridFile(path).Write(indexedMatrix(4, 4)));
        QVERIFY(fixture.HasLog(QStringLiteral("File [%1] is not writable.").arg(path)));
        QCOMPARE(OvReadFileBytes(path), before);
    }

    void subSampling_data()
    {
        QTest::addColumn<QSize>("grid");
        QTest::addColumn<Ov2DSampleRateParam>("rate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<std::vector<int>>("takenCols");
        QTest::addColumn<std::vector<int>>("takenRows");

        const QSize square(10, 10);
        auto row = [square](const char* name, const Ov2DSampleRateParam& rate, const QString& message,
                            const std::vector<int>& taken) {
            QTest::newRow(name) << square << rate << message << taken << taken;
        };
        // The end is start + count * step, here 0 + 3 * 3 = 9, and must stay below the grid size
        // of 10.
        row("every third from 0", sampling(0, 3, 3), QString(), {0, 3, 6});
        row("five from 2", sampling(2, 5, 1), QString(), {2, 3, 4, 5, 6});
        row("end 12 beyond the grid", sampling(0, 4, 3), QStringLiteral("Invalid sample rate parameter!"), {});
        // The samples 1, 4 and 7 would all lie inside the grid, yet the end 1 + 3 * 3 = 10 equals
        // its size and is refused: the limit applies to the end, not to the last sample.
        row("end 10 on the edge", sampling(1, 3, 3), QStringLiteral("Invalid sample rate parameter!"), {});
        // 0x80000000 * 2 is 2^32, which is 0 in 32 bits and would pass as an end inside the grid.
        row("counts that wrap in 32 bits", sampling(0, 0x80000000u, 2), QStringLiteral("Invalid sample rate parameter!"),
            {});
        // This and the next row are invalid whatever the grid, and get a different message from a
        // parameter that is sound but does not fit.
        row("default parameter", Ov2DSampleRateParam(), QStringLiteral("2D grid data sample rate parameter invalid."),
            {});
        row("zero step", sampling(0, 3, 0), QStringLiteral("2D grid data sample rate parameter invalid."), {});

        // Rows and columns each with their own start, count and step, on a grid wider than tall.
        Ov2DSampleRateParam mixed;
        // The ends are 4 + 4 * 1 = 8 of 12 columns and 1 + 3 * 2 = 7 of 9 rows. The differing
        // counts, 4 and 3, expose an exchange of the axes.
        mixed.startCol = 4;
        mixed.colCount = 4;
        mixed.colStep = 1;
        mixed.startRow = 1;
        mixed.rowCount = 3;
        mixed.rowStep = 2;
        QTest::newRow("12 x 9, columns and rows apart") << QSize(12, 9) << mixed << QString()
                                                       << std::vector<int>{4, 5, 6, 7} << std::vector<int>{1, 3, 5};
    }

    void subSampling()
    {
        QFETCH(QSize, grid);
        QFETCH(Ov2DSampleRateParam, rate);
        QFETCH(QString, message);
        QFETCH(std::vector<int>, takenCols);
        QFETCH(std::vector<int>, takenRows);
        OvTestProject fixture;
        const QString path = QDir(fixture.folder()).filePath(QStringLiteral("s.grdreg"));
        QVERIFY(GridFile(path).Write(indexedMatrix(quint32(grid.width()), quint32(grid.height()))));

        Matrix m;
        const bool ok = GridFile(path).ReadMatrix(m, &rate);
        // A row without a message is one whose read must succeed.
        QCOMPARE(ok, message.isEmpty());
        if (!ok) {
            QVERIFY(fixture.HasLog(message));
            return;
        }
        QCOMPARE(m.cols, quint32(takenCols.size()));
        QCOMPARE(m.rows, quint32(takenRows.size()));
        QCOMPARE(m.invalidValue, 1.70141e38);
        // In the mixed row, cell (1, 2) comes from column 5 and row 5 of the file and must hold
        // 505.
        for (quint32 r = 0; r < m.rows; ++r)
            for (quint32 c = 0; c < m.cols; ++c)
                QCOMPARE(m.At(c, r), 100.0 * takenRows[r] + takenCols[c]);
    }

    void sampleParameterArithmetic()
    {
        Ov2DSampleRateParam p;
        QVERIFY(!p.IsValid());
        p = sampling(1, 3, 3);
        QVERIFY(p.IsValid());
        QCOMPARE(p.GetEndCol(), quint64(10));
        // The largest count and step give an end far beyond 32 bits, so the product has to be
        // formed in 64 bits.
        p.colCount = 0xFFFFFFFFu;
        p.colStep = 255;
        QCOMPARE(p.GetEndCol(), quint64(255) * 0xFFFFFFFFu + 1);
    }

    void oversizedGridIsRefusedBeforeAllocating()
    {
        OvTestProject fixture;
        const QString path = QDir(fixture.folder()).filePath(QStringLiteral("big.grdreg"));
        QVERIFY(GridFile(path).Write(indexedMatrix(20, 20)));
        // 400 cells exceed the cap of 100. The grid is built and written first, so that it is the
        // read that meets the lowered cap.
        const quint64 previous = OvSetMatrixCellCap(100);
        Matrix m;
        const bool ok = GridFile(path).ReadMatrix(m);
        // Restored before any check, because a failing QVERIFY returns at once and would leave the
        // low cap to the tests that follow.
        OvSetMatrixCellCap(previous);
        QVERIFY(!ok);
        QVERIFY(!m.data);
        QVERIFY(fixture.HasLog(QStringLiteral("Fail to allocate memory to 2D data matrix.")));
    }
};

OV_DATA_TEST_MAIN(TestGridFile)
#include "tst_gridfile.moc"
