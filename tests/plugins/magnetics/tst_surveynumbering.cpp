#include "OvSurveyNumbering.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <vector>

Q_DECLARE_METATYPE(std::vector<double>)

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();

// A place as the table writes it: the number, then "m" measured or "-" missing, "o" off the step.
QString placesText(const OvSurveyNumbering& numbering)
{
    QStringList out;
    for (const OvSurveyNumbering::Place& p : numbering.Places())
        out << OvSurveyNumbering::NumberText(p.number) + (p.offStep ? QStringLiteral("o") : p.measured ? QStringLiteral("m") : QStringLiteral("-"));
    return out.join(QLatin1Char(' '));
}
} // namespace

class TestSurveyNumbering : public QObject
{
    Q_OBJECT

private slots:
    // The places a survey's numbers take, each worked out by hand from the numbers: on the common
    // step a missing number is a blank place; a number off it takes its own place between its
    // neighbours, and none between them is made up; numbers of any size or kind that cannot be
    // placed give no numbering, with the reason.
    void placesOfNumbers_data()
    {
        QTest::addColumn<std::vector<double>>("numbers");
        QTest::addColumn<double>("step");
        QTest::addColumn<QString>("places");
        QTest::addColumn<QString>("why");
        QTest::newRow("evenly, in any order") << std::vector<double>{30, 10, 20} << 10.0 << "10m 20m 30m" << QString();
        QTest::newRow("one missing") << std::vector<double>{1, 2, 3, 4, 6, 7} << 1.0 << "1m 2m 3m 4m 5- 6m 7m" << QString();
        QTest::newRow("a run missing") << std::vector<double>{1, 2, 3, 7, 8, 9} << 1.0 << "1m 2m 3m 4- 5- 6- 7m 8m 9m"
                                       << QString();
        QTest::newRow("an infill line between two")
            << std::vector<double>{10, 20, 30, 40, 50, 55, 60, 70, 80, 90, 100} << 10.0
            << "10m 20m 30m 40m 50m 55o 60m 70m 80m 90m 100m" << QString();
        QTest::newRow("a number off the step where another is missing")
            << std::vector<double>{10, 20, 30, 43, 50, 60, 70, 80, 90, 100} << 10.0
            << "10m 20m 30m 43o 50m 60m 70m 80m 90m 100m" << QString();
        QTest::newRow("the first number off the step")
            << std::vector<double>{3, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100} << 10.0
            << "3o 10m 20m 30m 40m 50m 60m 70m 80m 90m 100m" << QString();
        QTest::newRow("line numbers near 3e12")
            << std::vector<double>{3e12, 3e12 + 10, 3e12 + 40} << 10.0
            << "3000000000000m 3000000000010m 3000000000020- 3000000000030- 3000000000040m" << QString();
        QTest::newRow("one number") << std::vector<double>{12.9} << 0.0 << "12.9m" << QString();
        QTest::newRow("fractional stations") << std::vector<double>{0.25, 0.5, 1.0} << 0.25 << "0.25m 0.5m 0.75- 1m"
                                             << QString();
        QTest::newRow("a station of 1e16") << std::vector<double>{1, 2, 1e16} << 0.0 << QString()
                                           << "are mostly gaps on their step";
        QTest::newRow("a station of -inf") << std::vector<double>{1, 2, -kInf} << 0.0 << QString()
                                           << "are not all numbers";
        QTest::newRow("a station of nan") << std::vector<double>{std::nan(""), 1, 2} << 0.0 << QString()
                                          << "are not all numbers";
        QTest::newRow("numbers of no common step") << std::vector<double>{1, 2.5, 4.7, 8, 13.1, 21} << 0.0 << QString()
                                                   << "do not fall on one step";
        QTest::newRow("a hundredth among tens") << std::vector<double>{10, 20, 20.01, 30} << 10.0 << "10m 20m 20.01o 30m"
                                                << QString();
        QTest::newRow("a station between two") << std::vector<double>{1, 2, 2.5, 3, 4, 5, 6} << 1.0
                                               << "1m 2m 2.5o 3m 4m 5m 6m" << QString();
        QTest::newRow("a station off the step, none renamed or made up")
            << std::vector<double>{1, 2, 3.5, 5, 6} << 1.0 << "1m 2m 3.5o 5m 6m" << QString();
        QTest::newRow("4.6 among ones, no 4 taken as missing")
            << std::vector<double>{1, 2, 3, 4.6, 5, 6} << 1.0 << "1m 2m 3m 4.6o 5m 6m" << QString();
        QTest::newRow("a gap of two among ones") << std::vector<double>{3, 4, 5, 7} << 1.0 << "3m 4m 5m 6- 7m" << QString();
        QTest::newRow("negative numbers") << std::vector<double>{-10, -30, 0, -20, 20} << 10.0
                                          << "-30m -20m -10m 0m 10- 20m" << QString();
        // 97 places made up for three numbers: the file's order, not a line mostly of blanks.
        QTest::newRow("stations 1, 2 and 100") << std::vector<double>{1, 2, 100} << 0.0 << QString()
                                               << "are mostly gaps on their step";
        QTest::newRow("a step of 1e-300") << std::vector<double>{1e-300, 2e-300, 3e-300, 5e-300} << 1e-300
                                          << "1e-300m 2e-300m 3e-300m 4e-300- 5e-300m" << QString();
    }

    // Numbers off the step are named up to five, with their neighbours, and the others counted:
    // the words stay short, and only the named look for their neighbours.
    void offStepNumbersAreNamedUpToFive()
    {
        std::vector<double> numbers;
        for (int i = 1; i <= 1000; ++i)
            numbers.push_back(i);
        for (const double v : {3.5, 10.5, 20.5, 30.5, 40.5, 50.5, 60.5})
            numbers.push_back(v);
        OvSurveyNumbering numbering;
        QVERIFY(numbering.Build(numbers));
        const QStringList texts = numbering.OffStepTexts(QStringLiteral("station"), QStringLiteral("stations"));
        QCOMPARE(texts, (QStringList{QStringLiteral("station 3.5 lies between stations 3 and 4"),
                                     QStringLiteral("station 10.5 lies between stations 10 and 11"),
                                     QStringLiteral("station 20.5 lies between stations 20 and 21"),
                                     QStringLiteral("station 30.5 lies between stations 30 and 31"),
                                     QStringLiteral("station 40.5 lies between stations 40 and 41"),
                                     QStringLiteral("2 more stations lie off the step")}));
    }

    // Numbers at the ends of the doubles: denormals, and numbers near 2^63, past what an integer
    // holds. Each is placed on its step, none is lost, and no place is made past a few.
    void numbersAtTheEndsOfTheDoubles_data()
    {
        QTest::addColumn<std::vector<double>>("numbers");
        QTest::addColumn<int>("places");
        const double tiny = std::numeric_limits<double>::denorm_min();
        const double big = std::ldexp(1.0, 63);
        QTest::newRow("denormals") << std::vector<double>{0, tiny, 2 * tiny, 4 * tiny} << 5;
        QTest::newRow("2^63 and its neighbours") << std::vector<double>{big - 4096, big - 2048, big, big + 4096} << 5;
        QTest::newRow("-2^63") << std::vector<double>{-big, -big + 2048, -big + 4096} << 3;
    }
    void numbersAtTheEndsOfTheDoubles()
    {
        QFETCH(std::vector<double>, numbers);
        QFETCH(int, places);
        OvSurveyNumbering numbering;
        QVERIFY2(numbering.Build(numbers), qPrintable(numbering.Why()));
        QCOMPARE(int(numbering.Places().size()), places);
        for (const double v : numbers)
            QVERIFY(numbering.PlaceOf(v) >= 0);
        QVERIFY(numbering.OffStepTexts(QStringLiteral("station"), QStringLiteral("stations")).isEmpty());
    }
    void placesOfNumbers()
    {
        QFETCH(std::vector<double>, numbers);
        QFETCH(double, step);
        QFETCH(QString, places);
        QFETCH(QString, why);
        OvSurveyNumbering numbering;
        QCOMPARE(numbering.Build(numbers), why.isEmpty());
        QCOMPARE(numbering.Why(), why);
        QCOMPARE(placesText(numbering), places);
        if (!why.isEmpty())
            return;
        QCOMPARE(numbering.Step(), step);
        // Every number has its place, on which it stands.
        for (const double v : numbers) {
            const long long at = numbering.PlaceOf(v);
            QVERIFY(at >= 0);
            QCOMPARE(numbering.Places()[size_t(at)].number, v);
        }
        QCOMPARE(numbering.PlaceOf(-12345.5), -1LL);
    }

    // What the load says of the numbers: missing ones in runs, named up to five runs and then
    // counted as numbers; numbers off the step with their neighbours.
    void wordsOfTheNumbers()
    {
        unsigned long long missing = 0;
        QCOMPARE(OvSurveyNumbering::MissingRuns({5}, 1, missing), QStringLiteral("5"));
        QCOMPARE(missing, 1ULL);
        QCOMPARE(OvSurveyNumbering::MissingRuns({5, 6}, 1, missing), QStringLiteral("5 and 6"));
        QCOMPARE(OvSurveyNumbering::MissingRuns({20, 21, 22, 23}, 1, missing), QStringLiteral("20 to 23"));
        // 20 and 40 of a step of 10 are two runs, not one.
        QCOMPARE(OvSurveyNumbering::MissingRuns({20, 40}, 10, missing), QStringLiteral("20, 40"));
        // Seven runs, the last two of 1 and 3 numbers: 4 more numbers.
        QCOMPARE(OvSurveyNumbering::MissingRuns({1, 3, 5, 7, 9, 11, 13, 14, 15}, 1, missing),
                 QStringLiteral("1, 3, 5, 7, 9 and 4 more"));
        QCOMPARE(missing, 9ULL);
        OvSurveyNumbering infill;
        QVERIFY(infill.Build({10, 20, 30, 40, 50, 55, 60, 70, 80, 90, 100}));
        QCOMPARE(infill.OffStepTexts(QStringLiteral("line"), QStringLiteral("lines")),
                 QStringList{QStringLiteral("line 55 lies between lines 50 and 60")});
        QVERIFY(infill.MissingNumbers().empty());
        OvSurveyNumbering off;
        QVERIFY(off.Build({10, 20, 30, 43, 50, 60, 70, 80, 90, 100}));
        QCOMPARE(off.OffStepTexts(QStringLiteral("line"), QStringLiteral("lines")),
                 QStringList{QStringLiteral("line 43 lies off the step of 10, between lines 30 and 50")});
        QVERIFY(off.MissingNumbers().empty());
        QCOMPARE(OvSurveyNumbering::NumberText(3000000000020.0), QStringLiteral("3000000000020"));
        QCOMPARE(OvSurveyNumbering::NumberText(12.5), QStringLiteral("12.5"));
    }
};

QTEST_GUILESS_MAIN(TestSurveyNumbering)
#include "tst_surveynumbering.moc"
