/*
 * Drives the magnetic data reader with small text surveys and checks the volume it returns
 * together with the exact warnings it logs. Most tests follow one path: write() puts the text in a
 * new file of the project folder, ovSurveyParam describes its columns, ReadVolume parses it, and
 * an OvMagneticVolumeData handle opens the lines for comparison. A log recorder has to exist
 * before ReadVolume runs, or the entries made during the load are missed. The remaining tests
 * cover how rows are split, which parameters are valid and how the threaded reader hands over its
 * result.
 */
#include "OvUiTestFixture.h"

#include "OvMagneticsTestSupport.h"
#include "OvTaskMagneticDataParam.h"
#include "OvThreadMagneticDataReader.h"

#include <QtTest>

#include <cmath>
#include <limits>

// QTest carries table cells in QVariant, so this vector type has to be declared to the meta-object
// system before unevenLinesLoad_data can use it.
Q_DECLARE_METATYPE(std::vector<int>)

class TestMagneticReader : public QObject
{
    Q_OBJECT

private slots:
    // The project is needed for its folder, where write() puts the survey files. It must exist
    // before the first test and is shared by all of them.
    void initTestCase() { m_project = std::make_unique<OvUiTestProject>(); }
    void cleanupTestCase() { m_project.reset(); }

    // The example survey, with the second station of line 11 that a grid of stations needs.
    void readsTheSurveyTable()
    {
        const QString file = write(
            "Line,Station,X,Y,T1,T2\n10,1,100,200,5.5,6.5\n10,2,150,200,7,8\n11,1,130,260,9,10\n11,2,140,260,9.5,9.75\n");
        // Records warnings from here on. The two lines have the same two stations, so there is no
        // gap to tell and the list must stay empty.
        OvMagLogRecorder warnings(OvEventsLog::eWarning);
        auto volume = OvThreadMagneticDataReader::ReadVolume(ovSurveyParam(file));
        QVERIFY(volume);
        QVERIFY(warnings.texts.isEmpty());
        OvMagneticProspectVolumeInfo* info = volume->GetMagneticVolumeObjInfo();
        QCOMPARE(volume->GetName(), QStringLiteral("Survey"));
        QCOMPARE(info->sliceNames, (QStringList{"T1", "T2"}));
        QCOMPARE(info->lineColumnName, QStringLiteral("Line"));
        QCOMPARE(info->yColumnName, QStringLiteral("Y"));
        QCOMPARE(info->dataMin, 5.5);
        QCOMPARE(info->dataMax, 10.0);
        QCOMPARE(info->limit.GetMinX(), 100.0);
        QCOMPARE(info->limit.GetMaxY(), 260.0);
        QCOMPARE(info->firstLineNumber, qint64(10));
        QCOMPARE(info->firstStationNumber, qint64(1));
        QCOMPARE(info->lineCount, quint64(2));
        QCOMPARE(info->sliceCount, quint64(2));
        QCOMPARE(info->lineLength, 50.0);
        // The distance between the first stations of the two lines, (100, 200) and (130, 260): 30²
        // + 60² = 4500. The second stations would give 10² + 60² = 3700 instead.
        QCOMPARE(info->crossLineExtent, std::sqrt(4500.0));
        // The depth extent equals the width of the value range, 10 - 5.5 = 4.5.
        QCOMPARE(info->depthExtent, 4.5);
        // No OvMagneticVolumeData handle has been opened on this volume, and reading alone must
        // leave no shared lines behind. The tests that look at lines open a handle first.
        QVERIFY(volume->GetSharedLines() == nullptr);
    }

    // A survey with missing lines and stations, a line given twice, an infill line between two: each
    // measured station is held at the place its number gives on the numbering (lines 100 m apart,
    // stations 10 m), a missing line or station is blank there, and the load says what the file lacks.
    void gapsOfTheSurveyAreTold_data()
    {
        // Both lists hold the first and last number of a closed range, and an empty list means
        // nothing is missing. shortLine and twice are line numbers; 0 switches them off, as the
        // lines start at 1.
        QTest::addColumn<QList<int>>("lines");
        QTest::addColumn<int>("shortLine");
        QTest::addColumn<QList<int>>("stations");
        QTest::addColumn<int>("twice");
        QTest::addColumn<bool>("infill");
        QTest::addColumn<QString>("told");
        QTest::newRow("two lines, fifteen stations")
            << QList<int>{5, 6} << 3 << QList<int>{20, 34} << 0 << false
            << QStringLiteral("lines 5 and 6 are missing; line 3 has 35 of 50 stations, lacking stations 20 to 34");
        QTest::newRow("one line, one station") << QList<int>{7} << 2 << QList<int>{9, 9} << 0 << false
                                               << QStringLiteral("line 7 is missing; line 2 has 49 of 50 stations, "
                                                                 "lacking station 9");
        QTest::newRow("lines 4 to 8, the last station")
            << QList<int>{4, 8} << 10 << QList<int>{50, 50} << 0 << false
            << QStringLiteral("lines 4 to 8 are missing; line 10 has 49 of 50 stations");
        // The counterpart of the row above: a gap one place before the end is named with its
        // station, whereas a gap at the very end is told by the count alone.
        QTest::newRow("the line before the last, the station before the last")
            << QList<int>{9, 9} << 4 << QList<int>{49, 49} << 0 << false
            << QStringLiteral("line 9 is missing; line 4 has 49 of 50 stations, lacking station 49");
        QTest::newRow("a line given twice") << QList<int>{} << 0 << QList<int>{} << 6 << false
                                            << QStringLiteral("line 6 holds 50 stations twice: 1 to 50 (the first "
                                                              "reading of each is kept)");
        QTest::newRow("an infill line between two")
            << QList<int>{} << 0 << QList<int>{} << 0 << true << QStringLiteral("line 55 lies between lines 50 and 60");
    }
    // Builds the survey a row describes, loads it, and checks the warning text and then every
    // place of the resulting grid. The same missingLine and missingStation rules decide what is
    // written and what is expected back.
    void gapsOfTheSurveyAreTold()
    {
        QFETCH(QList<int>, lines);
        QFETCH(int, shortLine);
        QFETCH(QList<int>, stations);
        QFETCH(int, twice);
        QFETCH(bool, infill);
        QFETCH(QString, told);
        // The emptiness test comes first because front() and back() may not be called on an empty
        // list.
        const auto missingLine = [&](int l) { return !lines.isEmpty() && l >= lines.front() && l <= lines.back(); };
        // Comparing the line first protects front() and back() here too: the rows with an empty
        // station list have shortLine 0, which no line of the loop equals.
        const auto missingStation = [&](int l, int s) {
            return l == shortLine && s >= stations.front() && s <= stations.back();
        };
        // Lines numbered 1 to 10 (an infill line 5.5 numbered in tenths: 10 to 100 by 10, and 55),
        // the value of each station its line times 1000 plus its number.
        const int scale = infill ? 10 : 1;
        QByteArray text = "Line,Station,X,Y,T1\n";
        const auto row = [&](int number, int l10, int s, double value) {
            text += QByteArray::number(number) + ',' + QByteArray::number(s) + ',' +
                    QByteArray::number(500000 + 10 * s) + ',' + QByteArray::number(4100000 + 10 * l10) + ',' +
                    QByteArray::number(value) + '\n';
        };
        for (int l = 1; l <= 10; ++l) {
            for (int s = 1; s <= 50 && !missingLine(l); ++s)
                if (!missingStation(l, s))
                    row(l * scale, l * 10, s, 1000 * l + s);
            if (infill && l == 5)
                for (int s = 1; s <= 50; ++s)
                    row(55, 55, s, 5500 + s);
        }
        // The line given twice: read again later in the file, with other values.
        for (int s = 1; s <= 50 && twice > 0; ++s)
            row(twice, twice * 10, s, -1);
        const QString file = write(QString::fromLatin1(text));
        OvTaskMagneticDataParam param = ovSurveyParam(file);
        // Column indexes count from 0: Line, Station, X and Y are 0 to 3, and T1 is 4. This survey
        // has a single value column.
        param.m_valueColumns = {4};
        OvMagLogRecorder warnings(OvEventsLog::eWarning);
        auto volume = OvThreadMagneticDataReader::ReadVolume(param);
        QVERIFY(volume);
        // The closing remark about blanks is expected just when something is missing. An infill or
        // a line given twice leaves no blank place.
        const QString tail = infill || twice > 0 ? QStringLiteral(". Each line and station is drawn where its number places it.")
                                    : QStringLiteral(". Each line and station is drawn where its number places it; the "
                                                     "missing ones are blank there.");
        // Comparing the whole list also proves that there is one entry for the survey and not one
        // for each gap.
        QCOMPARE(warnings.texts, QStringList{QStringLiteral("Survey [Survey]: ") + told + tail});
        OvMagneticProspectVolumeInfo* info = volume->GetMagneticVolumeObjInfo();
        // The infill line takes its own place between 50 and 60: no line is made up for it.
        const int placedLines = infill ? 11 : 10;
        QCOMPARE(info->lineCount, quint64(placedLines));
        QCOMPARE(info->stationCount, quint64(50));
        // The stations lie 10 m apart in the file. The increment must stay 10 even when stations
        // at the end or in the middle of a line are missing.
        QCOMPARE(info->GetStationIncrement(), 10.0);
        // The first and last lines are 900 m apart. Ten lines make nine gaps of 100 m; with the
        // infill eleven lines make ten gaps, an average of 90 m.
        QCOMPARE(info->GetLineIncrement(), infill ? 90.0 : 100.0);
        // The lines are reached through a handle on the volume, which stays in scope for as long
        // as they are read.
        OvMagneticVolumeData handle(volume.get());
        OvMagneticLineList* held = handle.GetLines();
        QVERIFY(held);
        QCOMPARE(held->size(), size_t(placedLines));
        for (int g = 0; g < placedLines; ++g) {
            const OvMagneticLineNo& line = *(*held)[size_t(g)];
            // Line g lies at 100 (g + 1) m, its number g + 1 (in tenths with the infill: 10 (g + 1), and 55
            // after 50).
            const int l10 = infill ? (g < 5 ? 10 * (g + 1) : g == 5 ? 55 : 10 * g) : 10 * (g + 1);
            QCOMPARE(line.lineNumber, qint64(infill ? l10 : g + 1));
            QCOMPARE(line.GetStationCount(), size_t(50));
            for (int i = 0; i < 50; ++i) {
                const int s = i + 1;
                QCOMPARE(line.stationNumbers[size_t(i)], double(s));
                // Every station at its place, measured or not.
                QVERIFY(std::fabs(line.x[size_t(i)] - (500000 + 10 * s)) < 1e-6);
                QVERIFY(std::fabs(line.y[size_t(i)] - (4100000 + 10 * l10)) < 1e-6);
                // With the infill nothing is missing, and g + 1 is no longer the line number
                // there, so the two rules are not asked.
                const bool measured = infill || (!missingLine(g + 1) && !missingStation(g + 1, s));
                // The line's number in the survey is recovered from l10: for l10 = 30 and s = 7
                // the value is 3007. For the line given twice this also shows that the first
                // reading won, since the second one is -1.
                const double expected = l10 == 55 ? 5500 + s : 1000 * (l10 / 10) + s;
                double v = 0;
                // The return value tells whether the place holds a reading, so v is compared just
                // when it does.
                QCOMPARE(line.Value(size_t(i), 0, v), measured);
                if (measured)
                    QCOMPARE(v, expected);
            }
        }
    }

    // Field data whose lines hold different station counts: every line holds every station of the
    // numbering, the ones it lacks blank at their places beyond its last; the volume is as wide as
    // the numbering, and its station increment is the file's spacing.
    void unevenLinesLoad_data()
    {
        // The longest line stands in a different position in each row. A station count or length
        // taken from the first line, or from the last, would fail in at least one of them.
        QTest::addColumn<std::vector<int>>("stations");
        QTest::newRow("longest in the middle") << std::vector<int>{5, 7, 3};
        QTest::newRow("longest last") << std::vector<int>{5, 3, 7};
        QTest::newRow("longest first") << std::vector<int>{7, 5, 3};
    }

    // Loads three lines numbered from 100 and checks that the volume and each line are as wide as
    // the longest line, with the shortage told in one warning.
    void unevenLinesLoad()
    {
        QFETCH(std::vector<int>, stations);
        const QString file = write(QString::fromLatin1(ovSurveyTable(stations)));
        OvMagLogRecorder warnings(OvEventsLog::eWarning);
        auto volume = OvThreadMagneticDataReader::ReadVolume(ovSurveyParam(file));
        QVERIFY(volume);
        // The short lines are told, each with its count.
        QCOMPARE(warnings.texts.size(), 1);
        for (size_t l = 0; l < stations.size(); ++l) {
            const QString shortLine = QStringLiteral("line %1 has %2 of 7 stations").arg(100 + int(l)).arg(stations[l]);
            // The comparison works both ways: a line with fewer than 7 stations must be named with
            // its count, and the full line must not be named.
            QCOMPARE(warnings.texts.front().contains(shortLine), stations[l] < 7);
        }
        OvMagneticProspectVolumeInfo* info = volume->GetMagneticVolumeObjInfo();
        QCOMPARE(info->stationCount, quint64(7));
        QCOMPARE(volume->GetStationCount(), 7u);
        QCOMPARE(info->lineCount, quint64(3));
        QCOMPARE(info->sliceCount, quint64(2));
        // Seven stations 10 m apart span six gaps, 60 m. The three lines lie 100 m apart, which
        // gives the 200 m across below.
        QCOMPARE(info->lineLength, 60.0);
        QCOMPARE(info->GetStationIncrement(), 10.0);
        QCOMPARE(info->crossLineExtent, 200.0);
        QCOMPARE(info->GetLineIncrement(), 100.0);
        QCOMPARE(info->firstStationNumber, qint64(1));
        QCOMPARE(info->limit.GetMinX(), 500000.0);
        QCOMPARE(info->limit.GetMaxX(), 500060.0);
        QCOMPARE(info->limit.GetMaxY(), 4100200.0);
        OvMagneticVolumeData handle(volume.get());
        OvMagneticLineList* lines = handle.GetLines();
        QVERIFY(lines);
        QCOMPARE(lines->size(), stations.size());
        for (size_t l = 0; l < stations.size(); ++l) {
            const OvMagneticLineNo& line = *(*lines)[l];
            QCOMPARE(line.GetStationCount(), size_t(7));
            for (int s = 0; s < 7; ++s) {
                // The position is checked before the reading and for blank places as well: station
                // 7 of a line with three readings still has X 500060.
                QCOMPARE(line.x[size_t(s)], 500000.0 + 10 * s);
                double v = 0;
                // Slice 1 is the second value column. The first places up to the line's own count
                // hold readings and the rest are blank.
                QCOMPARE(line.Value(size_t(s), 1, v), s < stations[l]);
                if (s < stations[l])
                    QCOMPARE(v, double(48100 + s));
            }
        }
    }

    // Small files that show how line and station numbers are read: sorting, truncation, size,
    // infinity and short rows. firstLineStations belongs to the first line held, which need not be
    // the first in the file.
    void linesAndStations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qint64>>("lineNumbers");
        QTest::addColumn<QList<double>>("firstLineStations");
        QTest::addColumn<qint64>("firstStation");
        QTest::newRow("lines sorted, stations by number on one numbering")
            << "h\n2,7,0,0,1,1\n1,5,0,0,1,1\n2,3,0,0,1,1\n1,4,0,0,1,1\n" << QList<qint64>{1, 2}
            << QList<double>{3, 4, 5, 6, 7} << qint64(3);
        // The station itself keeps its fraction; just the whole-number field for the first station
        // drops it. The next row shows that the cut is towards zero, as rounding down would turn
        // -3.7 into -4.
        QTest::newRow("station 12.9 starts at 12") << "h\n1,12.9,0,0,1,1\n" << QList<qint64>{1}
                                                   << QList<double>{12.9} << qint64(12);
        QTest::newRow("station -3.7 starts at -3") << "h\n1,-3.7,0,0,1,1\n" << QList<qint64>{1}
                                                   << QList<double>{-3.7} << qint64(-3);
        // Keyed by the full number: 5 and 5 + 2^32 are two lines.
        QTest::newRow("64-bit line numbers") << "h\n5,1,0,0,1,1\n4294967301,1,0,0,1,1\n" << QList<qint64>{5, 4294967301}
                                             << QList<double>{1} << qint64(1);
        // A station beyond the doubles falls on no numbering: every reading in the file's order, the
        // first station the lowest number.
        QTest::newRow("a station read as inf") << "h\n1,inf,0,0,1,1\n1,1,0,0,1,1\n" << QList<qint64>{1}
                                               << QList<double>{std::numeric_limits<double>::infinity(), 1}
                                               << qint64(1);
        // The row with three fields lacks its Y and is dropped, so station 2 never enters the
        // numbering and the step from 1 to 3 leaves no gap. The last row has no value field but is
        // complete up to Y, and its station is kept.
        QTest::newRow("short rows are skipped") << "h\n1,1,0,0,1,1\n1,2,0\n\n1,3,0,0\n" << QList<qint64>{1}
                                                << QList<double>{1, 3} << qint64(1);
    }

    void linesAndStations()
    {
        QFETCH(QString, text);
        QFETCH(QList<qint64>, lineNumbers);
        QFETCH(QList<double>, firstLineStations);
        QFETCH(qint64, firstStation);
        OvTaskMagneticDataParam param = ovSurveyParam(write(text));
        param.m_valueColumns = {4};
        auto volume = OvThreadMagneticDataReader::ReadVolume(param);
        QVERIFY(volume);
        OvMagneticVolumeData handle(volume.get());
        OvMagneticLineList* lines = handle.GetLines();
        QVERIFY(lines);
        QList<qint64> numbers;
        // Collected in the order held, so the comparison below checks the sorting of the lines as
        // well as their numbers.
        for (const auto& line : *lines)
            numbers << line->lineNumber;
        QCOMPARE(numbers, lineNumbers);
        QCOMPARE(QList<double>(lines->front()->stationNumbers.begin(), lines->front()->stationNumbers.end()),
                 firstLineStations);
        QCOMPARE(volume->GetMagneticVolumeObjInfo()->firstStationNumber, firstStation);
    }

    // Numbers of any size or kind: no number takes the load down or writes outside what it made, and
    // every reading is kept but one read twice at one place of a survey its numbers place. Each line
    // as "number:values", its stations in the order held, "-" a blank; what the load says, each
    // entry in full.
    void everyReadingIsKept_data()
    {
        // The rows are written without column names, which everyReadingIsKept puts in front. One
        // value column is read, so each place of a line is one value or a blank.
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("told");
        // The %1 is filled in right here with the reason. A %1 left in the other texts stands for
        // the file name, which is known once the test has written the file.
        const QString fileOrder = QStringLiteral("Survey [Survey]: its station numbers %1: each line keeps every reading, "
                                                 "its stations in the file's order.");
        // On a step of 1 a regular numbering would need about 1e16 places for three readings. The
        // numbering is given up and the line holds just its three readings.
        QTest::newRow("stations 1, 2 and 1e16") << QByteArray("1,1,0,0,10\n1,2,1,0,20\n1,1e16,2,0,30\n")
                                                << QStringList{"1:10,20,30"}
                                                << QStringList{fileOrder.arg("are mostly gaps on their step")};
        QTest::newRow("stations of -inf and nan") << QByteArray("1,3,0,0,10\n1,-inf,1,0,20\n1,nan,2,0,30\n2,1,0,5,40\n")
                                                  << QStringList{"1:10,20,30", "2:40"}
                                                  << QStringList{fileOrder.arg("are not all numbers")};
        // The step is 10, so the places at +20 and +30 are added as blank lines with two blank
        // stations each. The numbers are too large for 32 bits and must come through unchanged.
        QTest::newRow("line numbers near 3e12")
            << QByteArray("3000000000000,1,0,0,1\n3000000000000,2,1,0,2\n3000000000010,1,0,1,3\n3000000000010,2,1,1,4\n"
                          "3000000000040,1,0,4,5\n3000000000040,2,1,4,6\n")
            << QStringList{"3000000000000:1,2", "3000000000010:3,4", "3000000000020:-,-", "3000000000030:-,-",
                           "3000000000040:5,6"}
            << QStringList{"Survey [Survey]: lines 3000000000020 and 3000000000030 are missing. Each line and station is "
                           "drawn where its number places it; the missing ones are blank there."};
        // The labels are not numbers, yet the message expected is the one about repetition, the
        // same as for a single number on every row in the next case.
        QTest::newRow("a column of labels for stations")
            << QByteArray("1,S1,0,0,11\n1,S2,1,0,12\n1,S3,2,0,13\n2,S1,0,5,21\n2,S2,1,5,22\n2,S3,2,5,23\n")
            << QStringList{"1:11,12,13", "2:21,22,23"}
            << QStringList{fileOrder.arg("repeat along a line, as labels or one number on every row do")};
        QTest::newRow("one station number on every row")
            << QByteArray("1,7,0,0,11\n1,7,1,0,12\n1,7,2,0,13\n2,7,0,5,21\n")
            << QStringList{"1:11,12,13", "2:21"}
            << QStringList{fileOrder.arg("repeat along a line, as labels or one number on every row do")};
        // A line the volume cannot hold under its number is held as line 0, a line of its own with every
        // reading, where its number places it, or where the file has it; 1e16 is a whole number.
        QTest::newRow("a line number that is not a whole number")
            << QByteArray("12.5,1,0,0,11\n12.5,2,1,0,12\n3,1,0,5,31\n3,2,1,5,32\n")
            << QStringList{"3:31,32", "0:11,12"}
            << QStringList{"File [%1]: line 12.5 is not a whole number. It is held as line 0, a line of its own with every "
                           "reading, and stands where its number places it.",
                           "Survey [Survey]: line 12.5 lies after line 3. Each line and station is drawn where its "
                           "number places it."};
        {
            // Builds the file and the expected lines from one list. Each text serves as line
            // number, Y and value at once, as in "12.5,1,0,12.5,12.5", so the value held reveals
            // which line of the file it came from.
            QByteArray rows;
            QStringList held;
            for (const char* line : {"10", "12.5", "17.5", "20", "30", "40", "50", "55.5", "60", "70", "80", "90", "100"}) {
                rows += QByteArray(line) + ",1,0," + line + ',' + line + '\n';
                // A text with a point is expected under number 0, so 12.5 becomes "0:12.5" while
                // 20 becomes "20:20". The three such lines stay separate although they share the
                // number 0.
                held << (QByteArray(line).contains('.') ? QStringLiteral("0:") : QString::fromLatin1(line) + ':') + line;
            }
            QTest::newRow("lines 12.5, 17.5 and 55.5 among tens")
                << rows << held
                << QStringList{"File [%1]: line 12.5 is not a whole number; line 17.5 is not a whole number; line 55.5 is "
                               "not a whole number. Each is held as line 0, a line of its own with every reading: one with "
                               "a number stands where its number places it, any other where the file has it among the "
                               "others.",
                               "Survey [Survey]: line 12.5 lies between lines 10 and 20; line 17.5 lies between lines 10 "
                               "and 20; line 55.5 lies between lines 50 and 60. Each line and station is drawn where its "
                               "number places it."};
        }
        // Neither number can be ordered usefully, so each line stays behind the one it follows in
        // the file. There is no second warning, since no number places them.
        QTest::newRow("lines nan and -inf where the file has them")
            << QByteArray("10,1,0,10,1\nnan,1,0,15,2\n20,1,0,20,3\n-inf,1,0,25,4\n30,1,0,30,5\n")
            << QStringList{"10:1", "0:2", "20:3", "0:4", "30:5"}
            << QStringList{"File [%1]: line \"nan\" is not a number; line \"-inf\" is not a number. Each is held as "
                           "line 0, a line of its own with every reading: one with a number stands where its number "
                           "places it, any other where the file has it among the others."};
        // The label stands before the first numbered line in the file and keeps that place, with
        // nothing in front of it to follow.
        QTest::newRow("a word before every number")
            << QByteArray("L0,1,0,0,7\n10,1,0,10,1\n20,1,0,20,3\n")
            << QStringList{"0:7", "10:1", "20:3"}
            << QStringList{"File [%1]: line \"L0\" is not a number. It is held as line 0, a line of its own with every "
                           "reading, and stands where the file has it among the others."};
        // 1e16 fits a 64-bit integer, so the line keeps its number and is sorted to the end
        // although the file has it first. No blank lines are added up to it, nor between 20 and
        // 90, and nothing is told.
        QTest::newRow("line 1e16 after 90")
            << QByteArray("1e16,1,0,100,100\n10,1,0,10,1\n20,1,0,20,2\n90,1,0,90,9\n")
            << QStringList{"10:1", "20:2", "90:9", "10000000000000000:100"}
            << QStringList();
        QTest::newRow("line 1e300, too large to hold")
            << QByteArray("1e300,1,0,100,100\n10,1,0,10,1\n20,1,0,20,2\n")
            << QStringList{"10:1", "20:2", "0:100"}
            << QStringList{"File [%1]: line 1e+300 is too large a number to hold. It is held as line 0, a line of its own "
                           "with every reading, and stands where its number places it.",
                           "Survey [Survey]: line 1e+300 lies off the step of 10, after line 20. Each line and station is "
                           "drawn where its number places it."};
        // Row 1 has a bad X and row 2 a bad Y, which makes the two rows told. The reading 1e39
        // exceeds what a float can hold and becomes a blank, as does nan; neither is counted in
        // the message.
        QTest::newRow("positions and readings that are not numbers")
            << QByteArray("1,1,nan,0,10\n1,2,10,inf,1e39\n1,3,20,0,nan\n1,4,30,0,40\n")
            << QStringList{"1:10,-,-,40"}
            << QStringList{"2 row(s) of file [%1] have an X or Y that is not a number; it was read as 0."};
        QTest::newRow("numbers off the step, none made up")
            << QByteArray("10,1,0,10,1\n20,1,0,20,2\n30,1,0,30,3\n43,1,0,43,4\n50,1,0,50,5\n60,1,0,60,6\n70,1,0,70,7\n"
                          "80,1,0,80,8\n90,1,0,90,9\n100,1,0,100,10\n")
            << QStringList{"10:1", "20:2", "30:3", "43:4", "50:5", "60:6", "70:7", "80:8", "90:9", "100:10"}
            << QStringList{"Survey [Survey]: line 43 lies off the step of 10, between lines 30 and 50. Each line and "
                           "station is drawn where its number places it."};
        QTest::newRow("a station between two")
            << QByteArray("1,1,0,0,11\n1,2,10,0,12\n1,3,20,0,13\n1,4,30,0,14\n2,1,0,5,21\n2,2,10,5,22\n2,2.5,15,5,25\n"
                          "2,3,20,5,23\n2,4,30,5,24\n3,1,0,9,31\n3,2,10,9,32\n3,3,20,9,33\n3,4,30,9,34\n")
            << QStringList{"1:11,12,-,13,14", "2:21,22,25,23,24", "3:31,32,-,33,34"}
            << QStringList{"Survey [Survey]: station 2.5 lies between stations 2 and 3. Each line and station is drawn "
                           "where its number places it; the missing ones are blank there."};
        // Stations 3 and 4 are not added: 3.5 fills the hole between 2 and 5, and the line holds
        // its five readings without a blank.
        QTest::newRow("a station off the step")
            << QByteArray("1,1,0,0,11\n1,2,1,0,12\n1,3.5,2,0,13\n1,5,3,0,15\n1,6,4,0,16\n")
            << QStringList{"1:11,12,13,15,16"}
            << QStringList{"Survey [Survey]: station 3.5 lies off the step of 1, between stations 2 and 5. Each line and "
                           "station is drawn where its number places it."};
        // The later reading of station 2, 999, is dropped and 63 stays. The range check at the end
        // of the test would fail if the dropped value had still raised dataMax.
        QTest::newRow("a station read twice, the second far off")
            << QByteArray("1,1,0,0,52\n1,2,1,0,63\n1,2,1,0,999\n2,1,0,5,55\n2,2,1,5,60\n")
            << QStringList{"1:52,63", "2:55,60"}
            << QStringList{"Survey [Survey]: line 1 holds station 2 twice (the first reading of each is kept). Each line "
                           "and station is drawn where its number places it."};
    }
    // Loads the rows, turns each line held into the "number:values" form of the table and compares
    // it, along with the warnings, the range and the line count.
    void everyReadingIsKept()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, told);
        const QString file = write(QString::fromLatin1("Line,Station,X,Y,T\n" + rows));
        OvTaskMagneticDataParam param = ovSurveyParam(file);
        param.m_valueColumns = {4};
        OvMagLogRecorder warnings(OvEventsLog::eWarning);
        auto volume = OvThreadMagneticDataReader::ReadVolume(param);
        QVERIFY(volume);
        QStringList expected;
        // The file name is put in just where the text has a place for it, because QString::arg
        // prints a warning when there is none.
        for (const QString& text : told)
            expected << (text.contains(QStringLiteral("%1")) ? text.arg(file) : text);
        QCOMPARE(warnings.texts, expected);
        OvMagneticVolumeData handle(volume.get());
        OvMagneticLineList* held = handle.GetLines();
        QVERIFY(held);
        QStringList got;
        // The range is gathered anew from the readings that are held. The two start values lie
        // outside anything a float can store, so the first reading replaces both.
        double low = 1e300, high = -1e300;
        for (const auto& line : *held) {
            QStringList values;
            for (size_t i = 0; i < line->GetStationCount(); ++i) {
                double v = 0;
                values << (line->Value(i, 0, v) ? QString::number(v) : QStringLiteral("-"));
                if (line->Value(i, 0, v))
                    low = std::min(low, v), high = std::max(high, v);
                // A blank place still has its one value slot and its X and Y. The arrays of a line
                // must stay equal in length, as they are read by the same index.
                QVERIFY(line->values[i].size() == 1);
                QVERIFY(line->x.size() == line->GetStationCount() && line->y.size() == line->GetStationCount());
            }
            got << QString::number(line->lineNumber) + QLatin1Char(':') + values.join(QLatin1Char(','));
        }
        QCOMPARE(got, lines);
        // The volume's range is that of the readings it holds.
        const OvMagneticProspectVolumeInfo* info = volume->GetMagneticVolumeObjInfo();
        QCOMPARE(info->dataMin, low);
        QCOMPARE(info->dataMax, high);
        QCOMPARE(info->lineCount, quint64(lines.size()));
    }

    // nameRow counts from 1, with 0 for no row of names, while startRow counts from 0. Names on
    // the first row and data from the second are therefore 1 and 1.
    void fieldsAndNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("nameRow");
        QTest::addColumn<int>("startRow");
        QTest::addColumn<QStringList>("sliceNames");
        QTest::addColumn<QList<float>>("values");
        QTest::addColumn<double>("minimum");
        // With no names to take, each slice is called "slice". The same happens in the rows below
        // whose header has a single field and does not reach the value columns.
        QTest::newRow("no header row") << "1,1,0,0,3,4\n" << 0 << 0 << QStringList{"slice", "slice"}
                                       << QList<float>{3, 4} << 3.0;
        // The test splits at spaces as well as commas, so the header yields seven names for six
        // columns. Columns 4 and 5 get "Total" and "Field", and "F2" is left over.
        QTest::newRow("a name with a space shifts the names") << "L S X Y Total Field,F2\n1,1,0,0,3,4\n" << 1 << 1
                                                              << QStringList{"Total", "Field"}
                                                              << QList<float>{3, 4} << 3.0;
        // The row ends before the second value column. The slice is still there for the station
        // and holds 1.70141e38.
        QTest::newRow("missing value is the invalid value") << "h\n1,1,0,0,3\n" << 1 << 1
                                                            << QStringList{"slice", "slice"}
                                                            << QList<float>{3, 1.70141e38f} << 3.0;
        // Text that does not parse as a number counts as a real reading of 0 and so becomes the
        // minimum. The word nan is treated differently and leaves a blank, as everyReadingIsKept
        // shows.
        QTest::newRow("not a number reads 0") << "h\n1,1,0,0,abc,4\n" << 1 << 1 << QStringList{"slice", "slice"}
                                              << QList<float>{0, 4} << 0.0;
    }

    // A file without a row of names read with the page's defaults (names on row 1, data from row 2)
    // loses its first reading: the Events Log says so and how to load it; loaded so, every reading
    // is there, and a row of names says nothing.
    void headerlessFileIsTold()
    {
        const QByteArray rows = "1,1,0,0,3\n1,2,10,0,4\n2,1,0,10,5\n2,2,10,10,6\n";
        const QString file = write(QString::fromLatin1(rows));
        // The numbers quoted are those of the settings page. Its "Data Row start at" counts from
        // 1, so the advice of 0 and 1 corresponds to nameRow 0 and startRow 0 in the second load
        // below.
        const QString told = QStringLiteral("File [%1]: row 1, read as the column names, holds a number in every column "
                                            "chosen: it looks like a reading, and it is not loaded. To load it, set "
                                            "\"Column Name Row at\" to 0 and \"Data Row start at\" to 1.")
                                 .arg(file);
        // Loads the file with the given rows, returns how many readings the volume holds and
        // passes the warnings out through the last argument. The count skips blanks, so places
        // added for missing stations do not hide a lost reading.
        const auto load = [&](const QString& path, int nameRow, int startRow, QStringList& warnings) {
            OvTaskMagneticDataParam param = ovSurveyParam(path);
            param.m_valueColumns = {4};
            param.m_nColumnNameRow = nameRow;
            param.m_nDataStartRow = startRow;
            OvMagLogRecorder log(OvEventsLog::eWarning);
            auto volume = OvThreadMagneticDataReader::ReadVolume(param);
            warnings = log.texts;
            quint64 readings = 0;
            OvMagneticVolumeData handle(volume.get());
            for (const auto& line : *handle.GetLines())
                for (size_t i = 0; i < line->GetStationCount(); ++i) {
                    double v = 0;
                    // Value returns a bool, which adds 1 for a reading and 0 for a blank.
                    readings += line->Value(i, 0, v);
                }
            return readings;
        };
        QStringList warnings;
        QCOMPARE(load(file, 1, 1, warnings), quint64(3));
        QVERIFY2(warnings.contains(told), qPrintable(warnings.join('|')));
        QCOMPARE(load(file, 0, 0, warnings), quint64(4));
        QVERIFY(!warnings.join('|').contains(QStringLiteral("read as the column names")));
        // The same four rows below a row of names. The settings that lost a reading before now
        // keep all four, and the hint must not appear.
        QCOMPARE(load(write(QStringLiteral("Line,Station,X,Y,T\n") + QString::fromLatin1(rows)), 1, 1, warnings), quint64(4));
        QVERIFY(!warnings.join('|').contains(QStringLiteral("read as the column names")));
    }

    // Reads the two default value columns with splitting at spaces switched on, then checks the
    // slice names, the minimum and the values of the first station.
    void fieldsAndNames()
    {
        QFETCH(QString, text);
        QFETCH(int, nameRow);
        QFETCH(int, startRow);
        QFETCH(QStringList, sliceNames);
        QFETCH(QList<float>, values);
        QFETCH(double, minimum);
        OvTaskMagneticDataParam param = ovSurveyParam(write(text));
        param.m_bSpace = true;
        param.m_nColumnNameRow = nameRow;
        param.m_nDataStartRow = startRow;
        auto volume = OvThreadMagneticDataReader::ReadVolume(param);
        QVERIFY(volume);
        QCOMPARE(volume->GetMagneticVolumeObjInfo()->sliceNames, sliceNames);
        QCOMPARE(volume->GetMagneticVolumeObjInfo()->dataMin, minimum);
        OvMagneticVolumeData handle(volume.get());
        QVERIFY(handle.GetLines());
        // values is indexed by station first and slice second, so this is the first station of the
        // first line with one value per slice.
        const std::vector<float>& got = handle.GetLines()->front()->values.front();
        QCOMPARE(QList<float>(got.begin(), got.end()), values);
    }

    // Each row sets the comma, space and other separators; tab and semicolon are switched off in
    // the test. The fields are compared exactly, including blanks and empty texts.
    void splitsRows_data()
    {
        QTest::addColumn<bool>("comma");
        QTest::addColumn<bool>("space");
        QTest::addColumn<bool>("other");
        QTest::addColumn<QString>("otherText");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("fields");
        // Without the space separator nothing is trimmed, so the blanks around 2 belong to the
        // field.
        QTest::newRow("comma only") << true << false << false << QString() << "1, 2 ,3"
                                    << QStringList{"1", " 2 ", "3"};
        QTest::newRow("runs of spaces are one") << false << true << false << QString() << "1   2  3"
                                                << QStringList{"1", "2", "3"};
        // An empty field keeps its position here, so later columns do not move. Once space is a
        // separator too, runs of separators merge and the empty field disappears, as in the row
        // with tabs.
        QTest::newRow("comma without space keeps empty fields") << true << false << false << QString() << "1,,3"
                                                                << QStringList{"1", "", "3"};
        // The text is taken literally. Read as a regular expression, a bar would match between all
        // characters.
        QTest::newRow("other text") << false << false << true << "|" << "1|2|3" << QStringList{"1", "2", "3"};
        // Splitting at an empty text would cut "ab" into letters, so the setting has no effect.
        // IsParamValid rejects the same combination in parameterValidity.
        QTest::newRow("empty other text is ignored") << true << false << true << "" << "ab,c"
                                                     << QStringList{"ab", "c"};
        // The tab splits although its own option is off, because the space option covers it.
        // Blanks at both ends are removed first, so no empty field appears there.
        QTest::newRow("tabs, spaces and trimming") << true << true << false << QString() << "  1\t 2 ,,3  "
                                                   << QStringList{"1", "2", "3"};
        // A blank row gives one empty field and not an empty list.
        QTest::newRow("empty row") << true << true << false << QString() << "   " << QStringList{""};
    }

    // Runs the same row through the text split and the byte split. The two must agree field by
    // field, or the result would depend on which of them handles a file.
    void splitsRows()
    {
        QFETCH(bool, comma);
        QFETCH(bool, space);
        QFETCH(bool, other);
        QFETCH(QString, otherText);
        QFETCH(QString, row);
        QFETCH(QStringList, fields);
        OvTaskMagneticDataParam param;
        // Switched off explicitly, so the rows do not depend on the defaults of a new parameter
        // object.
        param.m_bTab = param.m_bSemicolon = false;
        param.m_bComma = comma;
        param.m_bSpace = space;
        param.m_bOther = other;
        param.m_strOther = otherText;
        QCOMPARE(param.SplitRow(row), fields);
        // The byte split of the reader gives the same fields.
        QVERIFY(param.CanSplitBytes());
        std::string bytes = row.toStdString();
        std::vector<std::pair<size_t, size_t>> pieces;
        param.SplitRowBytes(bytes, pieces);
        QStringList got;
        // A piece is an offset and a length within bytes, not a copy, so the buffer has to stay
        // unchanged until the fields are taken out.
        for (const auto& piece : pieces)
            got << QString::fromStdString(bytes.substr(piece.first, piece.second));
        QCOMPARE(got, fields);
    }

    // Each case starts again from a valid parameter set and spoils one setting, so a rejection can
    // be traced to it. The file is never created: validity does not depend on its existence.
    void parameterValidity()
    {
        OvTaskMagneticDataParam param = ovSurveyParam(QStringLiteral("x.csv"));
        QVERIFY(param.IsParamValid());
        param.m_bOther = true;
        param.m_strOther.clear();
        QVERIFY(!param.IsParamValid());
        param = ovSurveyParam(QStringLiteral("x.csv"));
        param.m_nYColumn = -1;
        QVERIFY(!param.IsParamValid());
        param = ovSurveyParam(QStringLiteral("x.csv"));
        param.m_valueColumns.clear();
        QVERIFY(!param.IsParamValid());
    }

    // A value column left at "None" is never read: its slice holds the invalid value.
    void negativeValueColumnGivesTheInvalidValue()
    {
        OvTaskMagneticDataParam param = ovSurveyParam(write("h\n1,1,0,0,3,4\n"));
        param.m_valueColumns = {-1, 4};
        auto volume = OvThreadMagneticDataReader::ReadVolume(param);
        QVERIFY(volume);
        OvMagneticVolumeData handle(volume.get());
        // The order of slices follows m_valueColumns and not the file. Slice 0 has no column, and
        // slice 1 takes column 4, which is 3 in this row; the last field, 4, is not read.
        QCOMPARE(handle.GetLines()->front()->values.front(), (std::vector<float>{1.70141e38f, 3}));
    }

    // The log type is carried as an int and cast back in the test, which spares the enum a
    // metatype declaration. The messages are listed in the order they must appear.
    void failures_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("messages");
        // The two rows are counted together in one entry, followed by the message that nothing was
        // left to load. A file with just a header has no row to skip and gives the second message
        // alone.
        QTest::newRow("every row too short")
            << "h\n1,2\n3,4\n" << int(OvEventsLog::eWarning)
            << QStringList{"Skipped 2 row(s) of file [%1] with too few fields.", "No data found, please check file."};
        QTest::newRow("only a header") << "h\n" << int(OvEventsLog::eWarning)
                                       << QStringList{"No data found, please check file."};
    }

    void failures()
    {
        QFETCH(QString, text);
        QFETCH(int, type);
        QFETCH(QStringList, messages);
        OvMagLogRecorder log{OvEventsLog::EEventsLogType(type)};
        const QString file = write(text);
        // A load that finds no data returns null and not an empty volume.
        QVERIFY(!OvThreadMagneticDataReader::ReadVolume(ovSurveyParam(file)));
        for (QString& message : messages)
            message = message.arg(file);
        QCOMPARE(log.texts, messages);
    }

    // A byte order mark before the first row is no part of it, with a header row or without;
    // a row with too few fields is told, a blank one is not.
    void byteOrderMarkAndShortRows()
    {
        // "11,2" has too few fields and must be counted; the empty row after it must not. The
        // complete row for the same station follows, so the survey still has all its stations.
        const QByteArray rows = "10,1,100,200,5.5,6.5\n10,2,150,200,7,8\n11,1,130,260,9,10\n11,2\n\n"
                                "11,2,140,260,9.5,9.75\n";
        for (bool header : {true, false}) {
            // The three bytes are the UTF-8 byte order mark. Left in place it would become part of
            // the first field: of the name "Line" with a header, and of the line number 10 without
            // one.
            const QString file = writeBytes("\xEF\xBB\xBF" +
                                            (header ? QByteArray("Line,Station,X,Y,T1,T2\n") : QByteArray()) + rows);
            OvTaskMagneticDataParam param = ovSurveyParam(file);
            // With a header both settings are 1: names on the first row, data after it. Without
            // one both are 0: no names, data from the very first row, the one that carries the
            // mark.
            param.m_nColumnNameRow = param.m_nDataStartRow = header ? 1 : 0;
            OvMagLogRecorder warnings(OvEventsLog::eWarning);
            auto volume = OvThreadMagneticDataReader::ReadVolume(param);
            QVERIFY(volume);
            OvMagneticProspectVolumeInfo* info = volume->GetMagneticVolumeObjInfo();
            // This is the check that matters without a header, since a line number still joined to
            // the mark would not read as 10.
            QCOMPARE(info->firstLineNumber, qint64(10));
            QCOMPARE(info->lineCount, quint64(2));
            QCOMPARE(info->lineColumnName, header ? QStringLiteral("Line") : QString());
            QCOMPARE(warnings.texts, QStringList{QStringLiteral("Skipped 1 row(s) of file [%1] with too few fields.").arg(file)});
        }
    }

    void unopenableFileIsReported()
    {
        // write() makes names of the form survey and a number, so no test creates this file.
        const QString missing = m_project->folder() + QStringLiteral("/missing.csv");
        OvMagLogRecorder log;
        QVERIFY(!OvThreadMagneticDataReader::ReadVolume(ovSurveyParam(missing)));
        QCOMPARE(log.texts, QStringList{QStringLiteral("Cannot open file [%1] for reading.").arg(missing)});
    }

    void noValueColumnIsAWarning()
    {
        OvTaskMagneticDataParam param = ovSurveyParam(write("h\n1,1,0,0,3,4\n"));
        // The file itself is good, so the empty column list is the one reason for the load to
        // return null.
        param.m_valueColumns.clear();
        OvMagLogRecorder log(OvEventsLog::eWarning);
        QVERIFY(!OvThreadMagneticDataReader::ReadVolume(param));
        QCOMPARE(log.texts, QStringList{QStringLiteral("Invalid parameter, No data columns had been set.")});
    }

    // With 450 rows the reader reports at 200 and 400. The 50 left over give no report of their
    // own.
    void progressEveryTwoHundredRows()
    {
        QString text = QStringLiteral("h\n");
        for (int i = 0; i < 450; ++i)
            text += QStringLiteral("1,%1,%1,0,1,2\n").arg(i);
        QStringList messages;
        QVERIFY(OvThreadMagneticDataReader::ReadVolume(ovSurveyParam(write(text)),
                                                       [&](const QString& m) { messages << m; }));
        // Other progress messages may arrive through the same callback, so just those that count
        // rows are compared.
        QCOMPARE(messages.filter(QStringLiteral("rows read")),
                 (QStringList{"Reading File...,200 rows read.", "Reading File...,400 rows read."}));
    }

    // The task starts a reader that files the new volume under its target.
    void threadHandsTheVolumeOver()
    {
        // The class keeps a project but no main window, so this test makes its own for the time
        // the thread runs.
        OvTestMainWindow main;
        // The thread deletes itself when its run ends.
        QPointer<OvThreadMagneticDataReader> thread = new OvThreadMagneticDataReader;
        OvObject* handed = nullptr;
        // Passing this as context makes the lambda run in the test's thread when the signal comes
        // from another one. handed is then written and read in the same thread, but the event loop
        // has to run for it to arrive.
        connect(thread.data(), &OvDataLoadThread::sigSubCreatedObject, this,
                [&handed](OvObject* object, OvObject*) { handed = object; });
        // A start without parameters is refused and must leave the object usable, as the same
        // thread is started properly below.
        QVERIFY(!thread->StartThread(nullptr));
        // The parameters stay in scope until the last line of the test, which waits for the thread
        // to be gone.
        OvTaskMagneticDataParam param = ovSurveyParam(write("h\n1,1,0,0,3,4\n"));
        QVERIFY(thread->StartThread(&param));
        QTRY_VERIFY(handed);
        // Without a data tree nobody adopts the volume: it is the test's.
        std::unique_ptr<OvObject> owned(handed);
        QVERIFY(dynamic_cast<OvMagneticProspectVolume*>(handed));
        // The QPointer turns null when the thread object is destroyed. Waiting for it keeps the
        // thread from outliving the window and the parameters.
        QTRY_VERIFY(!thread);
    }

private:
    QString write(const QString& text) { return writeBytes(text.toUtf8()); }
    // Each call writes a new file, since the counter goes up before it is used: survey1.csv,
    // survey2.csv and so on. A later row of a test therefore cannot read or overwrite the file of
    // an earlier one. The bytes are passed on as given, which the test of the byte order mark
    // relies on.
    QString writeBytes(const QByteArray& bytes)
    {
        const QString path = m_project->folder() + QStringLiteral("/survey%1.csv").arg(++m_nFiles);
        ovMagWrite(path, bytes);
        return path;
    }

    std::unique_ptr<OvUiTestProject> m_project;
    int m_nFiles = 0;
};

OV_UI_TEST_MAIN(TestMagneticReader)
#include "tst_magneticreader.moc"
