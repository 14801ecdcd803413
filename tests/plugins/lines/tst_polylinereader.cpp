/*
 * Writes small text files to a temporary folder, reads them as polylines and checks the points,
 * the count of skipped lines, the extent, the error text, the progress reports and the stop
 * request. The test bytes go through write() to a path, paramFor() joins that path with an Options
 * into a load parameter, and Read fills a Result and an error string. QtTest runs a slot ending in
 * _data first and then the slot it is named after once per row. The tests share only the folder
 * and a file counter, which gives each written file a new name.
 */
#include "OvPolylineTextReader.h"
#include "OvTaskPolylineLoaderParam.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Column numbers count from 0, and a z of -1 means there is no z column. All delimiters start off,
// so a row turns on just the ones it is about.
struct Options
{
    int x = 0, y = 1, z = 2;
    bool tab = false, semicolon = false, comma = false, space = false, other = false, trim = true;
    QString otherText;
    qint64 startRow = 0;
};

using Points = QVector<QVector<double>>;

} // namespace

// addColumn and QFETCH carry an Options inside a QVariant, which needs this declaration. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Options)

class TestPolylineReader : public QObject
{
    Q_OBJECT

private slots:
    // The skipped column counts lines that were read but gave no point. Blank lines and lines
    // before the start row are not among them.
    void files_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Options>("options");
        QTest::addColumn<Points>("points");
        QTest::addColumn<qint64>("skipped");

        Options comma;
        comma.comma = true;
        QTest::newRow("two comma lines") << QByteArray("1,2,3\n4,5,6") << comma << Points{{1, 2, 3}, {4, 5, 6}}
                                         << qint64(0);
        QTest::newRow("windows line ends and a blank last line")
            << QByteArray("1,2,3\r\n4,5,6\r\n\r\n") << comma << Points{{1, 2, 3}, {4, 5, 6}} << qint64(0);
        // With only the comma the spaces stay in the field, which still reads as a number.
        QTest::newRow("comma keeps spaces in a field") << QByteArray("1, 2 ,3") << comma << Points{{1, 2, 3}}
                                                       << qint64(0);
        Options space;
        space.space = true;
        // Leading and trailing spaces give no empty fields, and a tab also parts fields when only
        // space is on: "7\t8 9" gives three.
        QTest::newRow("runs of spaces are one") << QByteArray("  1   2 3  \n7\t8 9") << space
                                                << Points{{1, 2, 3}, {7, 8, 9}} << qint64(0);
        Options semicolonTab;
        semicolonTab.semicolon = semicolonTab.tab = true;
        // With two delimiters on, both still part the line: "1;2\t3" is read as if it were
        // "1\t2\t3".
        QTest::newRow("semicolon becomes the tab") << QByteArray("1;2\t3") << semicolonTab << Points{{1, 2, 3}}
                                                   << qint64(0);
        Options otherBar;
        otherBar.other = true;
        otherBar.otherText = QStringLiteral("|");
        QTest::newRow("other delimiter") << QByteArray("1|2|3") << otherBar << Points{{1, 2, 3}} << qint64(0);
        // An empty other text would put a separator between every two characters.
        Options emptyOther = comma;
        emptyOther.other = true;
        // The comma stays in force, so "10" is not broken into 1 and 0.
        QTest::newRow("empty other text is ignored") << QByteArray("10,20,30") << emptyOther
                                                     << Points{{10, 20, 30}} << qint64(0);
        Options start = comma;
        // Two lines are passed over unread, so the words in them do not add to the skipped count.
        start.startRow = 2;
        QTest::newRow("start row skips lines") << QByteArray("x,y,z\nunit,unit,unit\n1,2,3") << start
                                               << Points{{1, 2, 3}} << qint64(0);
        Options noZ = comma;
        noZ.z = -1;
        QTest::newRow("no z column reads 0") << QByteArray("1,2\n3,4") << noZ << Points{{1, 2, 0}, {3, 4, 0}}
                                             << qint64(0);
        Options wide = comma;
        // Column 3 needs four fields. "1,2,3" has three and is skipped, while "1,2,3,4" gives x 1,
        // y 4 and z 0.
        wide.y = 3;
        wide.z = -1;
        QTest::newRow("too few fields") << QByteArray("1,2,3\n1,2,3,4") << wide << Points{{1, 4, 0}} << qint64(1);
        // The five skipped lines are, in order, words, a missing z, an empty y, a number too large
        // for a double, and a nan. One bad field drops the whole line.
        QTest::newRow("damaged lines are skipped and counted")
            << QByteArray("1,2,3\nabc,def,ghi\n4,5\n7,,9\n1e999,2,3\nnan,1,2\n4,5,6") << comma
            << Points{{1, 2, 3}, {4, 5, 6}} << qint64(5);
        // What a spreadsheet's "CSV UTF-8" starts with: no part of the first point.
        QTest::newRow("a byte order mark") << QByteArray("\xEF\xBB\xBF" "1,2,3\n4,5,6") << comma
                                           << Points{{1, 2, 3}, {4, 5, 6}} << qint64(0);
        // The length of 12 is given because the bytes begin with a zero, where a plain C string
        // would end. The first six bytes make one damaged line and the rest a good one.
        QTest::newRow("binary bytes") << QByteArray("\x00\x01\xff\xfe,\x80\n1,2,3", 12) << comma
                                      << Points{{1, 2, 3}} << qint64(1);
        // The first field alone is ten bytes over the cap. The tail ",1,1" has to go with it, so
        // the line counts as one skip and the line after it is read whole.
        QTest::newRow("a line past the cap is skipped")
            << QByteArray("1,2,3\n") + QByteArray(int(OvPolylineTextReader::kMaxLineBytes) + 10, '7') +
                   QByteArray(",1,1\n4,5,6")
            << comma << Points{{1, 2, 3}, {4, 5, 6}} << qint64(1);
    }

    void files()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Options, options);
        QFETCH(Points, points);
        QFETCH(qint64, skipped);
        OvTaskPolylineLoaderParam param = paramFor(write(bytes), options);
        OvPolylineTextReader::Result result;
        QString error;
        QVERIFY(OvPolylineTextReader::Read(param, result, error));
        QVERIFY(error.isEmpty());
        QCOMPARE(result.skipped, skipped);
        // A difference here ends the test, so the loop below cannot index past the end of the
        // points read.
        QCOMPARE(int(result.points.size()), points.size());
        for (int i = 0; i < points.size(); ++i) {
            QCOMPARE(result.points[size_t(i)].x, points[i][0]);
            QCOMPARE(result.points[size_t(i)].y, points[i][1]);
            QCOMPARE(result.points[size_t(i)].z, points[i][2]);
        }
    }

    void extentOfThePoints()
    {
        Options comma;
        comma.comma = true;
        OvPolylineTextReader::Result result;
        QString error;
        QVERIFY(OvPolylineTextReader::Read(paramFor(write("1,2,3\n4,5,6"), comma), result, error));
        // Each axis has its own pair of values, 1 to 4, 2 to 5 and 3 to 6, so a mix-up of axes
        // would show.
        const Ov3DLimit& limit = result.limit;
        QCOMPARE(limit.GetMinX(), 1.0);
        QCOMPARE(limit.GetMaxX(), 4.0);
        QCOMPARE(limit.GetMinY(), 2.0);
        QCOMPARE(limit.GetMaxY(), 5.0);
        QCOMPARE(limit.GetMinZ(), 3.0);
        QCOMPARE(limit.GetMaxZ(), 6.0);
    }

    // A file without lines is a success and no error. The extent then stays invalid, because no
    // point has been added to it.
    void emptyFileGivesNoPoints()
    {
        Options comma;
        comma.comma = true;
        OvPolylineTextReader::Result result;
        QString error;
        QVERIFY(OvPolylineTextReader::Read(paramFor(write(QByteArray()), comma), result, error));
        QVERIFY(result.points.empty());
        QCOMPARE(result.lines, qint64(0));
        QVERIFY(!result.limit.IsLimitValid());
    }

    void missingFileNamesTheFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("absent.txt"));
        OvTaskPolylineLoaderParam param = paramFor(path, Options());
        OvPolylineTextReader::Result result;
        QString error;
        QVERIFY(!OvPolylineTextReader::Read(param, result, error));
        QCOMPARE(error, QStringLiteral("Cannot open file [%1] for reading.").arg(path));
        QList<QStringList> rows;
        // The preview reports a file it cannot open in the same words as the full read.
        QVERIFY(!OvPolylineTextReader::Preview(path, OvPolylineTextReader::Delimiters(), 10, rows, error));
        QCOMPARE(error, QStringLiteral("Cannot open file [%1] for reading.").arg(path));
    }

    // Progress every 200 lines past the start row, counted from the first line.
    void progressEveryTwoHundredLines()
    {
        QByteArray bytes;
        for (int i = 0; i < 450; ++i)
            bytes += QByteArray::number(i) + ",1,2\n";
        Options comma;
        comma.comma = true;
        OvPolylineTextReader::Result result;
        QString error;
        QList<qint64> reports;
        QVERIFY(OvPolylineTextReader::Read(paramFor(write(bytes), comma), result, error,
                                           [&reports](qint64 lines) { reports << lines; }));
        // Of 450 lines the last 50 do not fill another step, so there is no report at the end.
        QCOMPARE(reports, (QList<qint64>{200, 400}));
        QCOMPARE(int(result.points.size()), 450);
        comma.startRow = 250;
        reports.clear();
        QVERIFY(OvPolylineTextReader::Read(paramFor(write(bytes), comma), result, error,
                                           [&reports](qint64 lines) { reports << lines; }));
        // The report for 200 falls among the 250 skipped lines and is left out, but those lines
        // still count towards 400. Line i holds i as its x, so the first point has x 250.
        QCOMPARE(reports, (QList<qint64>{400}));
        QCOMPARE(result.points.front().x, 250.0);
    }

    void stopsWhenAsked()
    {
        Options comma;
        comma.comma = true;
        OvPolylineTextReader::Result result;
        QString error;
        int asked = 0;
        // The empty braces pass no progress callback. The stop callback answers true once and then
        // false, which makes Read return false after the second question.
        QVERIFY(!OvPolylineTextReader::Read(paramFor(write("1,2,3\n4,5,6\n"), comma), result, error, {},
                                            [&asked] { return ++asked < 2; }));
        QCOMPARE(asked, 2);
    }

    void separatorIsTheLastEnabled_data()
    {
        QTest::addColumn<int>("flags"); // comma 1, semicolon 2, tab 4, other 8, space 16
        QTest::addColumn<QString>("separator");
        // The order from weakest to strongest is comma, semicolon, tab, other, space. Flags 12 are
        // tab and other, so the other text "#" wins, and with none set the answer is a space.
        QTest::newRow("none") << 0 << QStringLiteral(" ");
        QTest::newRow("comma") << 1 << QStringLiteral(",");
        QTest::newRow("comma semicolon") << 3 << QStringLiteral(";");
        QTest::newRow("semicolon tab") << 6 << QStringLiteral("\t");
        QTest::newRow("tab other") << 12 << QStringLiteral("#");
        QTest::newRow("all") << 31 << QStringLiteral(" ");
    }

    void separatorIsTheLastEnabled()
    {
        QFETCH(int, flags);
        QFETCH(QString, separator);
        OvPolylineTextReader::Delimiters d;
        d.comma = flags & 1;
        d.semicolon = flags & 2;
        d.tab = flags & 4;
        d.other = flags & 8;
        d.otherText = QStringLiteral("#");
        d.space = flags & 16;
        QCOMPARE(OvPolylineTextReader::Separator(d), separator);
    }

    void emptyFieldsAreKept()
    {
        OvPolylineTextReader::Delimiters d;
        // The delimiters not wanted are turned off by hand, so the result does not rest on what a
        // new Delimiters has on.
        d.tab = d.semicolon = d.space = false;
        d.comma = true;
        // Empty fields hold their place, also after the last comma, so that later fields keep
        // their column numbers: the 3 stays in column 2.
        QCOMPARE(OvPolylineTextReader::SplitLine(QStringLiteral("1,,3,"), d),
                 (QStringList{QStringLiteral("1"), QString(), QStringLiteral("3"), QString()}));
    }

    void parameterValidity()
    {
        OvTaskPolylineLoaderParam param;
        QCOMPARE(param.GetName(), QStringLiteral("Polyline Loader"));
        QCOMPARE(param.m_strOther, QStringLiteral(" "));
        // A new parameter lacks a file name. It also has the other delimiter on, which is why
        // clearing its text below makes it invalid until that delimiter is turned off.
        QVERIFY(!param.IsParamValid());
        param.m_strFileName = QStringLiteral("a.txt");
        QVERIFY(param.IsParamValid());
        param.m_strOther.clear();
        QVERIFY(!param.IsParamValid());
        param.m_bOther = false;
        QVERIFY(param.IsParamValid());
    }

private:
    // Returns an empty string if the file cannot be opened or is not written in full. The QFile
    // closes on return, so the bytes are on disk before the caller reads them.
    QString write(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("line%1.txt").arg(++m_files));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // Sets the delimiters, their text and the trim flag every time, because a new parameter has
    // values of its own, such as a space as the other text.
    static OvTaskPolylineLoaderParam paramFor(const QString& path, const Options& o)
    {
        OvTaskPolylineLoaderParam param;
        param.m_strFileName = path;
        param.m_nXColumn = o.x;
        param.m_nYColumn = o.y;
        param.m_nZColumn = o.z;
        param.m_bTab = o.tab;
        param.m_bSemicolon = o.semicolon;
        param.m_bComma = o.comma;
        param.m_bSpace = o.space;
        param.m_bOther = o.other;
        param.m_strOther = o.otherText;
        param.m_bTrim = o.trim;
        param.m_nStartRow = o.startRow;
        return param;
    }

    QTemporaryDir m_dir;
    int m_files = 0;
};

QTEST_GUILESS_MAIN(TestPolylineReader)
#include "tst_polylinereader.moc"
