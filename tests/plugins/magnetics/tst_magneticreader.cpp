#include "OvUiTestFixture.h"

#include "OvMagneticsTestSupport.h"
#include "OvTaskMagneticDataParam.h"
#include "OvThreadMagneticDataReader.h"

#include <QtTest>

#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(std::vector<int>)

class TestMagneticReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_project = std::make_unique<OvUiTestProject>(); }
    void cleanupTestCase() { m_project.reset(); }

    // The example survey, with the second station of line 11 that a grid of stations needs.
    void readsTheSurveyTable()
    {
        const QString file = write(
            "Line,Station,X,Y,T1,T2\n10,1,100,200,5.5,6.5\n10,2,150,200,7,8\n11,1,130,260,9,10\n11,2,140,260,9.5,9.75\n");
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
        QCOMPARE(info->crossLineExtent, std::sqrt(4500.0));
        QCOMPARE(info->depthExtent, 4.5);
        QVERIFY(volume->GetSharedLines() == nullptr);
    }

    // A survey with missing lines and stations, a line given twice, an infill line between two: each
    // measured station is held at the place its number gives on the numbering (lines 100 m apart,
    // stations 10 m), a missing line or station is blank there, and the load says what the file lacks.
    void gapsOfTheSurveyAreTold_data()
    {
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
        QTest::newRow("the line before the last, the station before the last")
            << QList<int>{9, 9} << 4 << QList<int>{49, 49} << 0 << false
            << QStringLiteral("line 9 is missing; line 4 has 49 of 50 stations, lacking station 49");
        QTest::newRow("a line given twice") << QList<int>{} << 0 << QList<int>{} << 6 << false
                                            << QStringLiteral("line 6 holds 50 stations twice (the first reading of "
                                                              "each is kept)");
        QTest::newRow("an infill line at half the step")
            << QList<int>{} << 0 << QList<int>{} << 0 << true
            << QStringLiteral("lines 15, 25, 35, 45, 65 and 3 more are missing");
    }
    void gapsOfTheSurveyAreTold()
    {
        QFETCH(QList<int>, lines);
        QFETCH(int, shortLine);
        QFETCH(QList<int>, stations);
        QFETCH(int, twice);
        QFETCH(bool, infill);
        QFETCH(QString, told);
        const auto missingLine = [&](int l) { return !lines.isEmpty() && l >= lines.front() && l <= lines.back(); };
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
        param.m_valueColumns = {4};
        OvMagLogRecorder warnings(OvEventsLog::eWarning);
        auto volume = OvThreadMagneticDataReader::ReadVolume(param);
        QVERIFY(volume);
        QCOMPARE(warnings.texts, QStringList{QStringLiteral("Survey [Survey]: %1. Each line and station is drawn where "
                                                            "its number places it; the missing ones are blank there.")
                                                 .arg(told)});
        OvMagneticProspectVolumeInfo* info = volume->GetMagneticVolumeObjInfo();
        const int placedLines = infill ? 19 : 10;
        QCOMPARE(info->lineCount, quint64(placedLines));
        QCOMPARE(info->stationCount, quint64(50));
        QCOMPARE(info->GetStationIncrement(), 10.0);
        QCOMPARE(info->GetLineIncrement(), infill ? 50.0 : 100.0);
        OvMagneticVolumeData handle(volume.get());
        OvMagneticLineList* held = handle.GetLines();
        QVERIFY(held);
        QCOMPARE(held->size(), size_t(placedLines));
        for (int g = 0; g < placedLines; ++g) {
            const OvMagneticLineNo& line = *(*held)[size_t(g)];
            // Line g lies at 100 (g + 1) m (50 g + 100 with the infill), its number g + 1 (in tenths: 10 + 5 g).
            const int l10 = infill ? 10 + 5 * g : 10 * (g + 1);
            QCOMPARE(line.lineNumber, qint64(infill ? l10 : g + 1));
            QCOMPARE(line.GetStationCount(), size_t(50));
            for (int i = 0; i < 50; ++i) {
                const int s = i + 1;
                QCOMPARE(line.stationNumbers[size_t(i)], double(s));
                // Every station at its place, measured or not.
                QVERIFY(std::fabs(line.x[size_t(i)] - (500000 + 10 * s)) < 1e-6);
                QVERIFY(std::fabs(line.y[size_t(i)] - (4100000 + 10 * l10)) < 1e-6);
                const bool measured = infill ? (l10 % 10 == 0 || l10 == 55) : !missingLine(g + 1) && !missingStation(g + 1, s);
                const double expected = l10 == 55 ? 5500 + s : 1000 * (l10 / 10) + s;
                double v = 0;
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
        QTest::addColumn<std::vector<int>>("stations");
        QTest::newRow("longest in the middle") << std::vector<int>{5, 7, 3};
        QTest::newRow("longest last") << std::vector<int>{5, 3, 7};
        QTest::newRow("longest first") << std::vector<int>{7, 5, 3};
    }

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
            QCOMPARE(warnings.texts.front().contains(shortLine), stations[l] < 7);
        }
        OvMagneticProspectVolumeInfo* info = volume->GetMagneticVolumeObjInfo();
        QCOMPARE(info->stationCount, quint64(7));
        QCOMPARE(volume->GetStationCount(), 7u);
        QCOMPARE(info->lineCount, quint64(3));
        QCOMPARE(info->sliceCount, quint64(2));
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
                QCOMPARE(line.x[size_t(s)], 500000.0 + 10 * s);
                double v = 0;
                QCOMPARE(line.Value(size_t(s), 1, v), s < stations[l]);
                if (s < stations[l])
                    QCOMPARE(v, double(48100 + s));
            }
        }
    }

    void linesAndStations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qint64>>("lineNumbers");
        QTest::addColumn<QList<double>>("firstLineStations");
        QTest::addColumn<qint64>("firstStation");
        QTest::newRow("lines sorted, stations by number on one numbering")
            << "h\n2,7,0,0,1,1\n1,5,0,0,1,1\n2,3,0,0,1,1\n1,4,0,0,1,1\n" << QList<qint64>{1, 2}
            << QList<double>{3, 4, 5, 6, 7} << qint64(3);
        QTest::newRow("station 12.9 starts at 12") << "h\n1,12.9,0,0,1,1\n" << QList<qint64>{1}
                                                   << QList<double>{12.9} << qint64(12);
        QTest::newRow("station -3.7 starts at -3") << "h\n1,-3.7,0,0,1,1\n" << QList<qint64>{1}
                                                   << QList<double>{-3.7} << qint64(-3);
        // Keyed by the full number: 5 and 5 + 2^32 are two lines.
        QTest::newRow("64-bit line numbers") << "h\n5,1,0,0,1,1\n4294967301,1,0,0,1,1\n" << QList<qint64>{5, 4294967301}
                                             << QList<double>{1} << qint64(1);
        // A station beyond the doubles falls on no numbering: the file's order (by number) holds.
        QTest::newRow("a station read as inf") << "h\n1,inf,0,0,1,1\n1,1,0,0,1,1\n" << QList<qint64>{1}
                                               << QList<double>{1, std::numeric_limits<double>::infinity()}
                                               << qint64(1);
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
        for (const auto& line : *lines)
            numbers << line->lineNumber;
        QCOMPARE(numbers, lineNumbers);
        QCOMPARE(QList<double>(lines->front()->stationNumbers.begin(), lines->front()->stationNumbers.end()),
                 firstLineStations);
        QCOMPARE(volume->GetMagneticVolumeObjInfo()->firstStationNumber, firstStation);
    }

    void fieldsAndNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("nameRow");
        QTest::addColumn<int>("startRow");
        QTest::addColumn<QStringList>("sliceNames");
        QTest::addColumn<QList<float>>("values");
        QTest::addColumn<double>("minimum");
        QTest::newRow("no header row") << "1,1,0,0,3,4\n" << 0 << 0 << QStringList{"slice", "slice"}
                                       << QList<float>{3, 4} << 3.0;
        QTest::newRow("a name with a space shifts the names") << "L S X Y Total Field,F2\n1,1,0,0,3,4\n" << 1 << 1
                                                              << QStringList{"Total", "Field"}
                                                              << QList<float>{3, 4} << 3.0;
        QTest::newRow("missing value is the invalid value") << "h\n1,1,0,0,3\n" << 1 << 1
                                                            << QStringList{"slice", "slice"}
                                                            << QList<float>{3, 1.70141e38f} << 3.0;
        QTest::newRow("not a number reads 0") << "h\n1,1,0,0,abc,4\n" << 1 << 1 << QStringList{"slice", "slice"}
                                              << QList<float>{0, 4} << 0.0;
    }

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
        const std::vector<float>& got = handle.GetLines()->front()->values.front();
        QCOMPARE(QList<float>(got.begin(), got.end()), values);
    }

    void splitsRows_data()
    {
        QTest::addColumn<bool>("comma");
        QTest::addColumn<bool>("space");
        QTest::addColumn<bool>("other");
        QTest::addColumn<QString>("otherText");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("comma only") << true << false << false << QString() << "1, 2 ,3"
                                    << QStringList{"1", " 2 ", "3"};
        QTest::newRow("runs of spaces are one") << false << true << false << QString() << "1   2  3"
                                                << QStringList{"1", "2", "3"};
        QTest::newRow("comma without space keeps empty fields") << true << false << false << QString() << "1,,3"
                                                                << QStringList{"1", "", "3"};
        QTest::newRow("other text") << false << false << true << "|" << "1|2|3" << QStringList{"1", "2", "3"};
        QTest::newRow("empty other text is ignored") << true << false << true << "" << "ab,c"
                                                     << QStringList{"ab", "c"};
        QTest::newRow("tabs, spaces and trimming") << true << true << false << QString() << "  1\t 2 ,,3  "
                                                   << QStringList{"1", "2", "3"};
        QTest::newRow("empty row") << true << true << false << QString() << "   " << QStringList{""};
    }

    void splitsRows()
    {
        QFETCH(bool, comma);
        QFETCH(bool, space);
        QFETCH(bool, other);
        QFETCH(QString, otherText);
        QFETCH(QString, row);
        QFETCH(QStringList, fields);
        OvTaskMagneticDataParam param;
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
        for (const auto& piece : pieces)
            got << QString::fromStdString(bytes.substr(piece.first, piece.second));
        QCOMPARE(got, fields);
    }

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
        QCOMPARE(handle.GetLines()->front()->values.front(), (std::vector<float>{1.70141e38f, 3}));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("messages");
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
        QVERIFY(!OvThreadMagneticDataReader::ReadVolume(ovSurveyParam(file)));
        for (QString& message : messages)
            message = message.arg(file);
        QCOMPARE(log.texts, messages);
    }

    // A byte order mark before the first row is no part of it, with a header row or without;
    // a row with too few fields is told, a blank one is not.
    void byteOrderMarkAndShortRows()
    {
        const QByteArray rows = "10,1,100,200,5.5,6.5\n10,2,150,200,7,8\n11,1,130,260,9,10\n11,2\n\n"
                                "11,2,140,260,9.5,9.75\n";
        for (bool header : {true, false}) {
            const QString file = writeBytes("\xEF\xBB\xBF" +
                                            (header ? QByteArray("Line,Station,X,Y,T1,T2\n") : QByteArray()) + rows);
            OvTaskMagneticDataParam param = ovSurveyParam(file);
            param.m_nColumnNameRow = param.m_nDataStartRow = header ? 1 : 0;
            OvMagLogRecorder warnings(OvEventsLog::eWarning);
            auto volume = OvThreadMagneticDataReader::ReadVolume(param);
            QVERIFY(volume);
            OvMagneticProspectVolumeInfo* info = volume->GetMagneticVolumeObjInfo();
            QCOMPARE(info->firstLineNumber, qint64(10));
            QCOMPARE(info->lineCount, quint64(2));
            QCOMPARE(info->lineColumnName, header ? QStringLiteral("Line") : QString());
            QCOMPARE(warnings.texts, QStringList{QStringLiteral("Skipped 1 row(s) of file [%1] with too few fields.").arg(file)});
        }
    }

    void unopenableFileIsReported()
    {
        const QString missing = m_project->folder() + QStringLiteral("/missing.csv");
        OvMagLogRecorder log;
        QVERIFY(!OvThreadMagneticDataReader::ReadVolume(ovSurveyParam(missing)));
        QCOMPARE(log.texts, QStringList{QStringLiteral("Cannot open file [%1] for reading.").arg(missing)});
    }

    void noValueColumnIsAWarning()
    {
        OvTaskMagneticDataParam param = ovSurveyParam(write("h\n1,1,0,0,3,4\n"));
        param.m_valueColumns.clear();
        OvMagLogRecorder log(OvEventsLog::eWarning);
        QVERIFY(!OvThreadMagneticDataReader::ReadVolume(param));
        QCOMPARE(log.texts, QStringList{QStringLiteral("Invalid parameter, No data columns had been set.")});
    }

    void progressEveryTwoHundredRows()
    {
        QString text = QStringLiteral("h\n");
        for (int i = 0; i < 450; ++i)
            text += QStringLiteral("1,%1,%1,0,1,2\n").arg(i);
        QStringList messages;
        QVERIFY(OvThreadMagneticDataReader::ReadVolume(ovSurveyParam(write(text)),
                                                       [&](const QString& m) { messages << m; }));
        QCOMPARE(messages.filter(QStringLiteral("rows read")),
                 (QStringList{"Reading File...,200 rows read.", "Reading File...,400 rows read."}));
    }

    // The task starts a reader that files the new volume under its target.
    void threadHandsTheVolumeOver()
    {
        OvTestMainWindow main;
        // The thread deletes itself when its run ends.
        QPointer<OvThreadMagneticDataReader> thread = new OvThreadMagneticDataReader;
        OvObject* handed = nullptr;
        connect(thread.data(), &OvDataLoadThread::sigSubCreatedObject, this,
                [&handed](OvObject* object, OvObject*) { handed = object; });
        QVERIFY(!thread->StartThread(nullptr));
        OvTaskMagneticDataParam param = ovSurveyParam(write("h\n1,1,0,0,3,4\n"));
        QVERIFY(thread->StartThread(&param));
        QTRY_VERIFY(handed);
        // Without a data tree nobody adopts the volume: it is the test's.
        std::unique_ptr<OvObject> owned(handed);
        QVERIFY(dynamic_cast<OvMagneticProspectVolume*>(handed));
        QTRY_VERIFY(!thread);
    }

private:
    QString write(const QString& text) { return writeBytes(text.toUtf8()); }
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
