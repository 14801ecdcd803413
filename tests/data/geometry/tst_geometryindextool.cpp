#include "OvDataTestFixture.h"
#include "OvGeometryIndexTool.h"

#include <QtTest>

#include <climits>
#include <cmath>
#include <vector>

namespace {

// Inlines 1..10 and crosslines 1..20 by 1; one crossline step is 12.5 map units
// east, one inline step 25 north (azimuth 0, crosslines clockwise).
OvGeometryIndexTool northGrid(double x0 = 1000.0, double y0 = 2000.0, double scale = 1.0)
{
    // Arguments run origin, azimuth, clockwise flag, then inline count, first number, increment
    // and spacing, then the same four for crosslines. Only the spacings are scaled: a scale of 100
    // gives bins of 1250 by 2500 map units and leaves the origin where it was given.
    OvGeometryIndexTool tool;
    tool.setGeometryByUser(x0, y0, 0.0, true, 10, 1, 1, 25.0 * scale, 20, 1, 1, 12.5 * scale);
    return tool;
}

} // namespace

// Q_OBJECT in a source file makes moc write its output to a .moc file, which has to be included at
// the end of this same file after the class.
class TestGeometryIndexTool : public QObject
{
    Q_OBJECT

private slots:
    void newToolIsEmpty()
    {
        OvGeometryIndexTool tool;
        QVERIFY(!tool.isGeometryReady());
        QVERIFY(!tool.IsRangeReady());
        QVERIFY(!tool.IsSetLineRange());
        QCOMPARE(tool.GetNInLine(), 0);
        QCOMPARE(tool.GetSurveyX0(), 0.0);
        QVERIFY(tool.GetPrjName().isEmpty());
        // Two different odd values show that a failed conversion on a tool without a range leaves
        // both outputs alone. A tool with a zero increment behaves differently and writes 0, as
        // zeroIncrementsFailWithoutDividing checks.
        int j = -5;
        int i = -6;
        QVERIFY(!tool.LineNumberToIndex(1, 1, j, i));
        QCOMPARE(j, -5);
        QCOMPARE(i, -6);
        double x = 0;
        double y = 0;
        // The same two variables serve for all four corners because only the refusal counts here.
        QVERIFY(!tool.getSurveyUtm(x, y, x, y, x, y, x, y));
    }

    // A count of 0 marks a range that setBinRange must refuse. The maximum has to lie exactly on a
    // step: (200 - 100) / 3 leaves a remainder, while (199 - 100) / 3 + 1 gives 34 lines.
    void setBinRange_data()
    {
        QTest::addColumn<int>("inlineMin");
        QTest::addColumn<int>("inlineMax");
        QTest::addColumn<int>("inlineInc");
        QTest::addColumn<int>("count");
        QTest::newRow("200 is not on the step of 3") << 100 << 200 << 3 << 0;
        QTest::newRow("100 to 199 by 3") << 100 << 199 << 3 << 34;
        QTest::newRow("single inline") << 7 << 7 << 5 << 1;
        QTest::newRow("zero increment") << 1 << 10 << 0 << 0;
        QTest::newRow("minimum above maximum") << 10 << 1 << 1 << 0;
        // From INT_MIN to INT_MAX by 1 there are 2^32 lines, so the count itself cannot be held in
        // an int.
        QTest::newRow("more lines than an int holds") << INT_MIN << INT_MAX << 1 << 0;
        // The span of 4294967295 is exactly 65535 steps of 65537, which makes 65536 lines. The
        // subtraction maximum - minimum overflows a 32-bit int, so this row passes only if it is
        // done in a wider type.
        QTest::newRow("whole int range by 65537") << INT_MIN << INT_MAX << 65537 << 65536;
    }

    void setBinRange()
    {
        QFETCH(int, inlineMin);
        QFETCH(int, inlineMax);
        QFETCH(int, inlineInc);
        QFETCH(int, count);
        OvGeometryIndexTool tool;
        // A good range goes in first, so that a refused second call has old numbers to keep.
        QVERIFY(tool.setBinRange(1, 10, 1, 1, 20, 1));
        QCOMPARE(tool.setBinRange(inlineMin, inlineMax, inlineInc, 1, 20, 1), count > 0);
        // A refusal here clears the ready state although the earlier numbers remain readable.
        // setBinSize differs, since its refusal leaves a ready tool ready.
        QCOMPARE(tool.IsRangeReady(), count > 0);
        int xlLow = 0, xlHigh = 0, ilLow = 0, ilHigh = 0;
        // Crossline limits come out before inline limits, the reverse of the argument order of
        // setBinRange.
        tool.GetLineNumRange(xlLow, xlHigh, ilLow, ilHigh);
        if (count > 0) {
            QCOMPARE(tool.GetNInLine(), count);
            QCOMPARE(tool.GetInlineMin(), inlineMin);
            QCOMPARE(tool.GetInlineMax(), inlineMax);
            QCOMPARE(ilLow, inlineMin);
            QCOMPARE(ilHigh, inlineMax);
        } else {
            // The old numbers stay.
            QCOMPARE(tool.GetNInLine(), 10);
            QCOMPARE(tool.GetInlineMax(), 10);
            QCOMPARE(ilHigh, 10);
        }
        QCOMPARE(tool.GetNXline(), 20);
    }

    void setBinSize_data()
    {
        QTest::addColumn<int>("inlineCount");
        QTest::addColumn<int>("inlineInc");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("inlineMax");
        // The maximum follows from the count: 100 + (34 - 1) * 3 = 199, the same survey that
        // setBinRange accepts as 100 to 199 by 3.
        QTest::newRow("34 by 3") << 34 << 3 << true << 199;
        QTest::newRow("count 0") << 0 << 1 << false << 0;
        QTest::newRow("increment 0") << 5 << 0 << false << 0;
        // 100 + (INT_MAX - 1) * 2 does not fit an int, so the size has to be refused before a
        // wrapped maximum is stored.
        QTest::newRow("maximum beyond int") << INT_MAX << 2 << false << 0;
    }

    void setBinSize()
    {
        QFETCH(int, inlineCount);
        QFETCH(int, inlineInc);
        QFETCH(bool, ok);
        QFETCH(int, inlineMax);
        // Each row runs on a fresh tool and on one that already has a range, because a refusal
        // must keep whichever state was there.
        for (bool readyBefore : {false, true}) {
            OvGeometryIndexTool tool;
            if (readyBefore)
                QVERIFY(tool.setBinRange(1, 10, 1, 1, 20, 1));
            // Arguments are first number, count and increment for each axis, unlike the minimum,
            // maximum and increment of setBinRange. The crosslines 5, 3, 2 end at 5 + 2 * 2 = 9.
            QCOMPARE(tool.setBinSize(100, inlineCount, inlineInc, 5, 3, 2), ok);
            QCOMPARE(tool.IsRangeReady(), ok || readyBefore);
            if (ok) {
                QCOMPARE(tool.GetInlineMax(), inlineMax);
                QCOMPARE(tool.GetXlineMax(), 9);
                QCOMPARE(tool.GetNInLine(), inlineCount);
            } else {
                // After a refusal the maximum is still 10 from the earlier range, or 0 on a tool
                // that never had one.
                QCOMPARE(tool.GetInlineMax(), readyBefore ? 10 : 0);
            }
        }
    }

    // An index is the line number minus the survey minimum, divided by the increment. With steps
    // of 3 and 2, inline 130 gives I = (130 - 100) / 3 = 10 and crossline 20 gives J = (20 - 10) /
    // 2 = 5.
    void lineNumbersAndIndices_data()
    {
        QTest::addColumn<QList<int>>("survey"); // inline min, max, inc, crossline min, max, inc
        QTest::addColumn<int>("inlineNo");
        QTest::addColumn<int>("xlineNo");
        QTest::addColumn<int>("j");
        QTest::addColumn<int>("i");
        QTest::newRow("1..10, 1..20") << QList<int>{1, 10, 1, 1, 20, 1} << 5 << 7 << 6 << 4;
        QTest::newRow("steps of 3 and 2") << QList<int>{100, 199, 3, 10, 50, 2} << 130 << 20 << 5 << 10;
        // Here I = (-25 + 50) / 5 = 5 and J = (2 + 7) / 3 = 3, so negative minimums go through the
        // same formula.
        QTest::newRow("negative line numbers") << QList<int>{-50, -10, 5, -7, 8, 3} << -25 << 2 << 3 << 5;
        // These plain conversions go on past the survey's ends, giving index 14 for inline 15 and
        // -2 for crossline -1. Callers that need clamping use the All... methods tested in
        // orientedIndices.
        QTest::newRow("beyond the range, not clamped") << QList<int>{1, 10, 1, 1, 20, 1} << 15 << -1 << -2 << 14;
    }

    void lineNumbersAndIndices()
    {
        QFETCH(QList<int>, survey);
        QFETCH(int, inlineNo);
        QFETCH(int, xlineNo);
        QFETCH(int, j);
        QFETCH(int, i);
        OvGeometryIndexTool tool;
        QVERIFY(tool.setBinRange(survey[0], survey[1], survey[2], survey[3], survey[4], survey[5]));
        int outJ = 0, outI = 0;
        // Line numbers go in as inline, crossline, and indices come out as J, I, so the two pairs
        // are in opposite axis order.
        QVERIFY(tool.LineNumberToIndex(inlineNo, xlineNo, outJ, outI));
        QCOMPARE(outJ, j);
        QCOMPARE(outI, i);
        QVERIFY(tool.LineNumberToIndexForSubAtt(inlineNo, xlineNo, outJ, outI));
        QCOMPARE(outJ, j);
        int outInline = 0, outXline = 0;
        // The inverse has to return the very numbers that went in, also for the row outside the
        // range.
        QVERIFY(tool.IndexToLineNumber(j, i, outInline, outXline));
        QCOMPARE(outInline, inlineNo);
        QCOMPARE(outXline, xlineNo);
    }

    // Uses the widest inline range that setBinRange takes, where intermediate results leave the
    // int range although the final answers fit.
    void extremeIndicesDoNotWrap()
    {
        OvGeometryIndexTool tool;
        QVERIFY(tool.setBinRange(INT_MIN, INT_MAX, 65537, 0, 10, 1));
        int inlineNo = 0, xlineNo = 0;
        // INT_MIN + INT_MAX * 65537 lies far beyond an int, so the call must fail and not return a
        // wrapped line number.
        QVERIFY(!tool.IndexToLineNumber(0, INT_MAX, inlineNo, xlineNo));
        // Index 65535 is the last inline: INT_MIN + 65535 * 65537 is exactly INT_MAX.
        QVERIFY(tool.IndexToLineNumber(0, 65535, inlineNo, xlineNo));
        QCOMPARE(inlineNo, INT_MAX);
        int j = 0, i = 0;
        QVERIFY(tool.LineNumberToIndex(INT_MAX, 10, j, i));
        QCOMPARE(i, 65535);
        // The All... variants clamp where the plain ones refuse or run on. Crossline INT_MIN
        // becomes 0 and so J = 0, and below the indices INT_MAX become the last ones, inline
        // INT_MAX and crossline 10.
        QVERIFY(tool.AllLineNumber2Index(INT_MAX, INT_MIN, j, i));
        QCOMPARE(j, 0);
        QVERIFY(tool.AllIndex2LineNumber(INT_MAX, INT_MAX, inlineNo, xlineNo));
        QCOMPARE(inlineNo, INT_MAX);
        QCOMPARE(xlineNo, 10);
    }

    void zeroIncrementsFailWithoutDividing()
    {
        OvGeometryIndexTool tool;
        // setGeometryByUser accepts an increment of 0 and reports success, so each conversion that
        // divides by the increment has to check it for itself.
        QVERIFY(tool.setGeometryByUser(0, 0, 0, true, 5, 1, 0, 25, 5, 1, 0, 12.5));
        int j = 7, i = 7;
        QVERIFY(!tool.LineNumberToIndex(3, 3, j, i));
        // On this failure the outputs are set to 0, not left at 7. A caller that ignores the
        // result therefore reads index 0.
        QCOMPARE(j, 0);
        QCOMPARE(i, 0);
        j = i = 7;
        QVERIFY(!tool.AllLineNumber2Index(3, 3, j, i));
        QCOMPARE(j + i, 0);
        QVERIFY(!tool.LineNumber2IndexXzYz(3, 3, j, i, false));
        double x = 1, y = 1;
        // Index to map conversion fails on a zero increment too and clears its outputs, which is
        // why x and y start at 1.
        QVERIFY(!tool.IndexToUtm(1, 1, x, y));
        QCOMPARE(x, 0.0);
        QCOMPARE(y, 0.0);
        int jMin = 0, iMin = 0, jMax = 0, iMax = 0;
        tool.GetIndexRangeByUtm(0, 0, 100, 100, jMin, iMin, jMax, iMax);
        QCOMPARE(jMax, 0);
        QCOMPARE(iMax, 0);
    }

    // At direction 0 an inline step goes north, and the clockwise flag only decides the side for
    // crosslines: 12.5 east if set, 12.5 west if not. The diagonal row adds both steps, 3 * 12.5 =
    // 37.5 and 2 * 25 = 50.
    void userPlacement_data()
    {
        QTest::addColumn<bool>("clockwise");
        QTest::addColumn<int>("j");
        QTest::addColumn<int>("i");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::newRow("crossline step, clockwise") << true << 1 << 0 << 12.5 << 0.0;
        QTest::newRow("inline step, clockwise") << true << 0 << 1 << 0.0 << 25.0;
        QTest::newRow("crossline step, anticlockwise") << false << 1 << 0 << -12.5 << 0.0;
        QTest::newRow("inline step, anticlockwise") << false << 0 << 1 << 0.0 << 25.0;
        QTest::newRow("diagonal") << true << 3 << 2 << 37.5 << 50.0;
    }

    void userPlacement()
    {
        QFETCH(bool, clockwise);
        QFETCH(int, j);
        QFETCH(int, i);
        QFETCH(double, dx);
        QFETCH(double, dy);
        OvGeometryIndexTool tool;
        // The origin's x and y differ, so a mix-up of the two axes cannot pass unseen.
        QVERIFY(tool.setGeometryByUser(500.0, 700.0, 0.0, clockwise, 10, 1, 1, 25.0, 20, 1, 1, 12.5));
        QVERIFY(tool.isGeometryReady());
        QVERIFY(tool.IsRangeReady());
        QCOMPARE(tool.GetInlineSpc(), 25.0);
        QCOMPARE(tool.GetXlineSpc(), 12.5);
        double x = 0, y = 0;
        QVERIFY(tool.IndexToUtm(j, i, x, y));
        QCOMPARE(x, 500.0 + dx);
        QCOMPARE(y, 700.0 + dy);
    }

    void userPlacementCountsFromTheSurveyMinimum()
    {
        // Line numbers that do not start at 0 give corners on the survey's extreme lines.
        OvGeometryIndexTool tool;
        // Spacing applies per step between neighbouring lines, not per line number. Eleven inlines
        // from 100 by 2 end at 120 and span 10 * 10 = 100 units, and five crosslines from 300 by 5
        // end at 320 and span 4 * 20 = 80.
        QVERIFY(tool.setGeometryByUser(0.0, 0.0, 0.0, true, 11, 100, 2, 10.0, 5, 300, 5, 20.0));
        QCOMPARE(tool.GetInlineMax(), 120);
        QCOMPARE(tool.GetXlineMax(), 320);
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
        // Corners run around the outline: the origin, the last inline on the first crossline, the
        // last inline on the last crossline, then the first inline on the last crossline.
        QVERIFY(tool.getSurveyUtm(x0, y0, x1, y1, x2, y2, x3, y3));
        QCOMPARE(x1, 0.0);
        QCOMPARE(y1, 100.0);
        QCOMPARE(x2, 80.0);
        QCOMPARE(y2, 100.0);
        QCOMPARE(x3, 80.0);
        QCOMPARE(y3, 0.0);
        // Starting from -1 proves that the zeros below were written by the call.
        double x = -1, y = -1;
        QVERIFY(tool.LineNumberToUtm(100, 300, x, y));
        QCOMPARE(x, 0.0);
        QCOMPARE(y, 0.0);
    }

    // Directions fall into four classes centred on 0, 90, 180 and 270, with the lower bound
    // included: 45 is already class 1 and 315 is class 0 again. Angles outside 0 to 360 wrap
    // first, so -100 counts as 260 and gives 3, and -1000 counts as 80 and gives 1.
    void orientationClass_data()
    {
        QTest::addColumn<double>("direction");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("swap");
        QTest::newRow("0") << 0.0 << 0 << false;
        QTest::newRow("44.9") << 44.9 << 0 << false;
        QTest::newRow("45") << 45.0 << 1 << true;
        QTest::newRow("90") << 90.0 << 1 << true;
        QTest::newRow("135") << 135.0 << 2 << false;
        QTest::newRow("225") << 225.0 << 3 << true;
        QTest::newRow("314.9") << 314.9 << 3 << true;
        QTest::newRow("315") << 315.0 << 0 << false;
        QTest::newRow("359") << 359.0 << 0 << false;
        QTest::newRow("-45") << -45.0 << 0 << false;
        QTest::newRow("-100") << -100.0 << 3 << true;
        QTest::newRow("730") << 730.0 << 0 << false;
        QTest::newRow("1000") << 1000.0 << 3 << true;
        QTest::newRow("-1000") << -1000.0 << 1 << true;
    }

    void orientationClass()
    {
        QFETCH(double, direction);
        QFETCH(int, type);
        QFETCH(bool, swap);
        for (bool clockwise : {true, false}) {
            OvGeometryIndexTool tool;
            QVERIFY(tool.setGeometryByUser(0, 0, direction, clockwise, 10, 1, 1, 25, 20, 1, 1, 12.5));
            // Anticlockwise crosslines add 4 to the class. The swap flag does not depend on the
            // side: it is set for the odd classes, where inlines run nearer east-west than
            // north-south.
            const int expected = clockwise ? type : type + 4;
            QCOMPARE(tool.Getm_MapToXYType(), expected);
            QCOMPARE(tool.computeXYType(), expected);
            QCOMPARE(tool.isSwapXY(), swap);
            // The direction is stored as given.
            QCOMPARE(tool.GetInLineDirection(), direction);
        }
    }

    // The expected indices are those of adding 0.5 and dropping the fraction toward zero: 2.5
    // gives 3, -0.7 gives int(-0.2) = 0 and -1.5 gives int(-1.0) = -1. INT_MIN in the column
    // stands for a refused conversion.
    void roundingToIndices_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("j");
        QTest::newRow("2.5") << 2.5 << 3;
        QTest::newRow("-0.7") << -0.7 << 0;
        QTest::newRow("-1.5") << -1.5 << -1;
        QTest::newRow("0.49") << 0.49 << 0;
        QTest::newRow("far away") << 1e12 << INT_MIN;
    }

    void roundingToIndices()
    {
        QFETCH(double, x);
        QFETCH(int, j);
        OvGeometryIndexTool tool;
        // With the origin at 0 and spacings of 1, the map x equals the J position, so the table
        // tests rounding alone.
        QVERIFY(tool.setGeometryByUser(0, 0, 0, true, 10, 1, 1, 1.0, 10, 1, 1, 1.0));
        float fj = 0, fi = 0;
        // The float overload returns the position unrounded and has no trouble with 1e12, which
        // only the int overload refuses.
        QVERIFY(tool.UtmToIndex(x, 0.0, fj, fi));
        QCOMPARE(fj, float(x));
        int outJ = INT_MIN, outI = INT_MIN;
        // No int index exists far outside the survey.
        QCOMPARE(tool.UtmToIndex(x, 0.0, outJ, outI), j != INT_MIN);
        // outJ started at INT_MIN, so the far away row also checks that a refusal writes nothing.
        QCOMPARE(outJ, j);
    }

    void degeneratePlacementHasNoIndices()
    {
        OvGeometryIndexTool tool;
        // A crossline spacing of 0 collapses the survey to a line. Indices still map to
        // coordinates, but no inverse exists, so each method going from the map back to indices or
        // lines must fail even though the placement was accepted.
        QVERIFY(tool.setGeometryByUser(0, 0, 30, true, 10, 1, 1, 25.0, 10, 1, 1, 0.0));
        float fj = 9, fi = 9;
        QVERIFY(!tool.UtmToIndex(5.0, 5.0, fj, fi));
        QCOMPARE(fj, 9.0f);
        int j = 0, i = 0;
        QVERIFY(!tool.UtmToIndex(5.0, 5.0, j, i));
        // Even the origin is not contained, because the test needs an index for the point.
        QVERIFY(!tool.containPoint(0.0, 0.0));
        int inlineNo = 0, xlineNo = 0;
        QVERIFY(!tool.UtmToLineNumber(0.0, 0.0, inlineNo, xlineNo));
    }

    void fitFromThreeControlPoints_data()
    {
        QTest::addColumn<double>("direction");
        QTest::addColumn<bool>("clockwise");
        QTest::addColumn<bool>("subRange");
        QTest::newRow("30 clockwise") << 30.0 << true << false;
        QTest::newRow("200 anticlockwise") << 200.0 << false << false;
        QTest::newRow("315 clockwise") << 315.0 << true << false;
        QTest::newRow("30 clockwise on a sub-range") << 30.0 << true << true;
    }

    // A reference survey supplies exact coordinates for three control points, and a second tool
    // has to recover spacing, direction, side and origin from those alone.
    void fitFromThreeControlPoints()
    {
        QFETCH(double, direction);
        QFETCH(bool, clockwise);
        QFETCH(bool, subRange);
        OvGeometryIndexTool reference;
        QVERIFY(reference.setGeometryByUser(512000.0, 6710000.0, direction, clockwise, 51, 1000, 2, 25.0, 101, 2000, 1,
                                            12.5));
        // Each pair is inline, crossline. The points form a triangle, with the third on an inner
        // inline, so both axis steps can be solved for but neither can be read off one coordinate
        // difference alone.
        const int lines[3][2] = {{1000, 2000}, {1100, 2000}, {1040, 2100}};
        double xs[3], ys[3];
        for (int k = 0; k < 3; ++k)
            QVERIFY(reference.LineNumberToUtm(lines[k][0], lines[k][1], xs[k], ys[k]));

        OvGeometryIndexTool fitted;
        QVERIFY(fitted.setBinRange(1000, 1100, 2, 2000, 2100, 1));
        if (subRange)
            fitted.SetLineNumRange(2010, 2090, 1020, 1080);
        QVERIFY(fitted.SetInput(lines[0][0], lines[0][1], lines[1][0], lines[1][1], lines[2][0], lines[2][1], xs[0],
                                ys[0], xs[1], ys[1], xs[2], ys[2]));
        QVERIFY(fitted.isGeometryReady());
        QCOMPARE(fitted.isXLineClockWise(), clockwise);
        QCOMPARE(fitted.Getm_MapToXYType(), reference.Getm_MapToXYType());
        // Fitted values come out of a calculation on coordinates in the millions, so they are
        // compared within 1e-6 and not exactly.
        QVERIFY(std::fabs(fitted.GetInlineSpc() - 25.0) < 1e-6);
        QVERIFY(std::fabs(fitted.GetXlineSpc() - 12.5) < 1e-6);
        QVERIFY(std::fabs(fitted.GetInLineDirection() - std::fmod(direction, 360.0)) < 1e-6);
        QVERIFY(std::fabs(fitted.GetSurveyX0() - 512000.0) < 1e-6);
        QVERIFY(std::fabs(fitted.GetSurveyY0() - 6710000.0) < 1e-6);
        if (!subRange)
            QVERIFY(fitted == reference);
        // The control points map where the reference puts them, and lines of the
        // current range convert both ways.
        const int checks[6][2] = {{1000, 2000}, {1100, 2000}, {1040, 2100}, {1020, 2010}, {1080, 2090}, {1050, 2031}};
        for (const auto& line : checks) {
            double x = 0, y = 0, rx = 0, ry = 0;
            QVERIFY(fitted.LineNumberToUtm(line[0], line[1], x, y));
            QVERIFY(reference.LineNumberToUtm(line[0], line[1], rx, ry));
            QVERIFY(std::fabs(x - rx) < 1e-6 && std::fabs(y - ry) < 1e-6);
            // On the sub-range the first three checks lie outside 1020 to 1080 by 2010 to 2090 and
            // are only mapped forward. The last three are also converted back.
            if (!fitted.IsValidPoint(line[0], line[1]))
                continue;
            int inlineNo = 0, xlineNo = 0;
            QVERIFY(fitted.UtmToLineNumber(x, y, inlineNo, xlineNo));
            QCOMPARE(inlineNo, line[0]);
            QCOMPARE(xlineNo, line[1]);
        }
    }

    void fitFailsOnOneInline()
    {
        OvGeometryIndexTool tool = northGrid();
        const OvGeometryIndexTool before = tool;
        // Arguments are three inline, crossline pairs followed by three x, y pairs. All three
        // points lie on inline 5, so nothing tells how far apart the inlines are, and the fit must
        // leave the old placement whole.
        QVERIFY(!tool.SetInput(5, 1, 5, 10, 5, 20, 0, 0, 100, 0, 200, 0));
        QVERIFY(tool == before);
        double x = 0, y = 0;
        // Maps one index as well, since a failed fit could spoil the mapping without changing what
        // the comparison looks at. One crossline step from 1000 is 1012.5.
        QVERIFY(tool.IndexToUtm(1, 0, x, y));
        QCOMPARE(x, 1012.5);

        OvGeometryIndexTool notReady;
        // These points would do for a fit, but the tool has no line range to attach them to.
        QVERIFY(!notReady.SetInput(1, 1, 2, 1, 1, 2, 0, 0, 1, 0, 0, 1));
        QVERIFY(!notReady.isGeometryReady());
    }

    // Builds a placement from samples that carry line numbers and coordinates in four parallel
    // arrays. The reference is sampled on its full grid of 11 by 11 lines, 121 samples, and the
    // new tool must reproduce it at corners, edge middles and centre.
    void placementFromSamples()
    {
        OvGeometryIndexTool reference;
        QVERIFY(reference.setGeometryByUser(300000.0, 4100000.0, 120.0, true, 11, 100, 2, 30.0, 11, 300, 4, 15.0));
        std::vector<int> inlines, xlines;
        std::vector<double> xs, ys;
        for (int il = 100; il <= 120; il += 2) {
            for (int xl = 300; xl <= 340; xl += 4) {
                double x = 0, y = 0;
                QVERIFY(reference.LineNumberToUtm(il, xl, x, y));
                inlines.push_back(il);
                xlines.push_back(xl);
                xs.push_back(x);
                ys.push_back(y);
            }
        }
        OvGeometryIndexTool tool;
        // Each axis is given as first number, count and increment, so the ranges are 100 to 120 by
        // 2 and 300 to 340 by 4. The last argument is the length shared by all four arrays.
        QVERIFY(tool.SetupUtm(100, 11, 2, 300, 11, 4, inlines.data(), xlines.data(), xs.data(), ys.data(),
                              int(inlines.size())));
        for (int il : {100, 110, 120}) {
            for (int xl : {300, 320, 340}) {
                double x = 0, y = 0, rx = 0, ry = 0;
                QVERIFY(tool.LineNumberToUtm(il, xl, x, y));
                QVERIFY(reference.LineNumberToUtm(il, xl, rx, ry));
                QVERIFY(std::fabs(x - rx) < 1e-6 && std::fabs(y - ry) < 1e-6);
            }
        }

        // Samples on one inline give no placement, and the failure is reported.
        const int oneInline[3] = {100, 100, 100};
        const int someXlines[3] = {300, 304, 308};
        const double coords[3] = {1, 2, 3};
        OvGeometryIndexTool single;
        QVERIFY(!single.SetupUtm(100, 11, 2, 300, 11, 4, oneInline, someXlines, coords, coords, 3));
        QVERIFY(!single.isGeometryReady());
        // A sample count of 0 is refused too, whatever the arrays hold.
        QVERIFY(!single.SetupUtm(100, 11, 2, 300, 11, 4, oneInline, someXlines, coords, coords, 0));
    }

    // A point counts as contained when it lies on a bin centre at or above index 0. The upper end
    // is not checked: J = 40 and I = 30 pass on a survey whose last indices are 19 and 9, while J
    // = -1 fails.
    void containPoint_data()
    {
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<bool>("contained");
        QTest::newRow("origin") << 0.0 << 0.0 << true;
        QTest::newRow("bin centre") << 12.5 * 3 << 25.0 * 4 << true;
        QTest::newRow("0.01 off a centre") << 12.5 * 3 + 0.01 << 25.0 * 4 << false;
        QTest::newRow("centre beyond the upper end") << 12.5 * 40 << 25.0 * 30 << true;
        QTest::newRow("centre below the lower end") << -12.5 << 0.0 << false;
    }

    void containPoint()
    {
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(bool, contained);
        const OvGeometryIndexTool tool = northGrid();
        QCOMPARE(tool.containPoint(1000.0 + dx, 2000.0 + dy), contained);
        OvGeometryIndexTool noGeometry;
        QVERIFY(!noGeometry.containPoint(dx, dy));
    }

    void rangesOfAMapRectangle_data()
    {
        QTest::addColumn<QList<double>>("rect");
        QTest::addColumn<QList<int>>("indices"); // J min, I min, J max, I max
        QTest::addColumn<QList<int>>("lines");   // inline min, crossline min, inline max, crossline max
        QTest::newRow("inside") << QList<double>{1025.0, 2025.0, 1062.5, 2075.0} << QList<int>{2, 1, 5, 3}
                                << QList<int>{2, 3, 4, 6};
        QTest::newRow("corners swapped") << QList<double>{1062.5, 2075.0, 1025.0, 2025.0} << QList<int>{2, 1, 5, 3}
                                         << QList<int>{2, 3, 4, 6};
        QTest::newRow("over the whole survey")
            << QList<double>{0.0, 0.0, 5000.0, 5000.0} << QList<int>{0, 0, 19, 9} << QList<int>{1, 1, 10, 20};
    }

    void rangesOfAMapRectangle()
    {
        QFETCH(QList<double>, rect);
        QFETCH(QList<int>, indices);
        QFETCH(QList<int>, lines);
        const OvGeometryIndexTool tool = northGrid();
        int a = 0, b = 0, c = 0, d = 0;
        QVERIFY(tool.GetIndexRangeByUtm(rect[0], rect[1], rect[2], rect[3], a, b, c, d));
        QCOMPARE((QList<int>{a, b, c, d}), indices);
        // The four variables change meaning here: the index call filled them with J first, this
        // one fills them with the inline first.
        QVERIFY(tool.GetLineNumRangeByUtm(rect[0], rect[1], rect[2], rect[3], a, b, c, d));
        QCOMPARE((QList<int>{a, b, c, d}), lines);
    }

    void mapLimitsAndCorners()
    {
        OvGeometryIndexTool tool = northGrid();
        double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        QVERIFY(tool.GetUtmRangeLimit(xMin, yMin, xMax, yMax));
        QCOMPARE(xMin, 1000.0);
        QCOMPARE(yMin, 2000.0);
        // Twenty crosslines have 19 steps between them, so the limits run from first to last bin
        // centre.
        QCOMPARE(xMax, 1000.0 + 19 * 12.5);
        QCOMPARE(yMax, 2000.0 + 9 * 25.0);

        // The order is x minimum, x maximum, y minimum, y maximum. This replaces the corners but
        // not the spacings, so the outline is 10 by 10 until RenewSurvey computes it again from
        // the new origin (0, 20): 19 * 12.5 = 237.5 and 20 + 9 * 25 = 245.
        tool.SetGridRange(0, 10, 20, 30);
        double c[8];
        QVERIFY(tool.getSurveyUtm(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]));
        QCOMPARE((QList<double>(c, c + 8)), (QList<double>{0, 20, 0, 30, 10, 30, 10, 20}));
        tool.RenewSurvey();
        QVERIFY(tool.getSurveyUtm(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]));
        QCOMPARE((QList<double>(c, c + 8)), (QList<double>{0, 20, 0, 245, 237.5, 245, 237.5, 20}));

        // The factor applies to spacings and origin alike: the origin moves from (0, 20) to (0,
        // 40), and index (1, 1) lands on 25 and 40 + 50 = 90.
        tool.ChangeUnit(2.0);
        QCOMPARE(tool.GetInlineSpc(), 50.0);
        QCOMPARE(tool.GetXlineSpc(), 25.0);
        double x = 0, y = 0;
        QVERIFY(tool.IndexToUtm(1, 1, x, y));
        QCOMPARE(x, 25.0);
        QCOMPARE(y, 90.0);

        // Integer arguments select the overload taking an inline and a crossline number. Inline 3
        // is I = 2 and crossline 5 is J = 4, so the origin becomes 4 * 25 = 100 and 40 + 2 * 50 =
        // 140. The double overload below takes map coordinates, so the literal's type decides
        // which one runs.
        tool.SetNewOrgPoint(3, 5);
        QCOMPARE(tool.GetSurveyX0(), 100.0);
        QCOMPARE(tool.GetSurveyY0(), 140.0);
        tool.SetNewOrgPoint(7.0, 8.0);
        QCOMPARE(tool.GetSurveyX0(), 7.0);
        QCOMPARE(tool.GetSurveyY0(), 8.0);
    }

    void orientedIndices_data()
    {
        QTest::addColumn<double>("direction");
        QTest::addColumn<bool>("clockwise");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("j");
        QTest::addColumn<int>("i");
        // Inline 14 is index 2 from the low end and 7 from the high end; crossline 106 is 2 and 8.
        QTest::newRow("type 0") << 0.0 << true << 0 << 2 << 2;
        QTest::newRow("type 1") << 90.0 << true << 1 << 8 << 2;
        QTest::newRow("type 2") << 180.0 << true << 2 << 8 << 7;
        QTest::newRow("type 3") << 270.0 << true << 3 << 2 << 7;
        QTest::newRow("type 4") << 0.0 << false << 4 << 8 << 2;
        QTest::newRow("type 5") << 90.0 << false << 5 << 2 << 2;
        QTest::newRow("type 6") << 180.0 << false << 6 << 2 << 7;
        QTest::newRow("type 7") << 270.0 << false << 7 << 8 << 7;
    }

    void orientedIndices()
    {
        QFETCH(double, direction);
        QFETCH(bool, clockwise);
        QFETCH(int, type);
        QFETCH(int, j);
        QFETCH(int, i);
        OvGeometryIndexTool tool;
        // Inlines run 10 to 28 by 2 and crosslines 100 to 130 by 3. Inline 14 is (14 - 10) / 2 = 2
        // from below and 9 - 2 = 7 from above.
        QVERIFY(tool.setGeometryByUser(0, 0, direction, clockwise, 10, 10, 2, 25, 11, 100, 3, 12.5));
        QCOMPARE(tool.Getm_MapToXYType(), type);
        int outJ = 0, outI = 0;
        QVERIFY(tool.AllLineNumber2Index(14, 106, outJ, outI));
        QCOMPARE(outJ, j);
        QCOMPARE(outI, i);
        int inlineNo = 0, xlineNo = 0;
        QVERIFY(tool.AllIndex2LineNumber(j, i, inlineNo, xlineNo));
        QCOMPARE(inlineNo, 14);
        QCOMPARE(xlineNo, 106);
        // Lines beyond the range clamp to its ends.
        QVERIFY(tool.AllLineNumber2Index(1000, -1000, outJ, outI));
        // Which end a clamped line lands on depends on the class, so both ends are allowed. An
        // inner index would mean that no clamping took place.
        QVERIFY(outJ == 0 || outJ == 10);
        QVERIFY(outI == 0 || outI == 9);
        QVERIFY(tool.AllIndex2LineNumber(50, -50, inlineNo, xlineNo));
        QVERIFY(inlineNo == 10 || inlineNo == 28);
        QVERIFY(xlineNo == 100 || xlineNo == 130);

        // One axis flips for some classes only.
        QVERIFY(tool.LineNumber2IndexXzYz(14, 106, outJ, outI, false));
        QCOMPARE(outI, type == 3 || type == 7 ? 7 : 2);
        QCOMPARE(outJ, 2);
        QVERIFY(tool.LineNumber2IndexXzYz(14, 106, outJ, outI, true));
        QCOMPARE(outJ, type == 2 || type == 4 ? 8 : 2);
        QCOMPARE(outI, 2);
        // Inline 200 clamps to 28, index 9 or 0 once flipped, and crossline 0 clamps to 100, so
        // clamping comes with the flip here as well.
        QVERIFY(tool.LineNumber2IndexXzYz(200, 0, outJ, outI, false));
        QCOMPARE(outJ, 0);
        QCOMPARE(outI, type == 3 || type == 7 ? 0 : 9);
    }

    void subRangeShiftsIndices()
    {
        OvGeometryIndexTool tool = northGrid();
        // Crosslines come first, and the request is cut to the survey: 5 to 50 becomes 5 to 20 and
        // -3 to 8 becomes 1 to 8.
        tool.SetLineNumRange(5, 50, -3, 8);
        int xlLow = 0, xlHigh = 0, ilLow = 0, ilHigh = 0;
        tool.GetLineNumRange(xlLow, xlHigh, ilLow, ilHigh);
        QCOMPARE((QList<int>{xlLow, xlHigh, ilLow, ilHigh}), (QList<int>{5, 20, 1, 8}));
        QVERIFY(tool.IsSetLineRange());
        QVERIFY(tool.IsValidPoint(8, 5));
        QVERIFY(!tool.IsValidPoint(9, 5));
        QVERIFY(!tool.IsValidPoint(8, 4));
        // Index (0, 0) is now crossline 5, four bins east of the origin.
        double x = 0, y = 0;
        QVERIFY(tool.IndexToUtm(0, 0, x, y));
        QCOMPARE(x, 1050.0);
        QCOMPARE(y, 2000.0);
        int j = 0, i = 0;
        // Both directions have to use the same shift. If only one did, a point would come back
        // four crosslines off.
        QVERIFY(tool.UtmToIndex(1050.0, 2000.0, j, i));
        QCOMPARE(j, 0);
        int inlineNo = 0, xlineNo = 0;
        QVERIFY(tool.UtmToLineNumber(1050.0, 2025.0, inlineNo, xlineNo));
        QCOMPARE(inlineNo, 2);
        QCOMPARE(xlineNo, 5);
    }

    void mapRegions()
    {
        OvGeometryIndexTool small = northGrid(0.0, 0.0);
        // Regions are kept in units of 1000 map units, as the bounds below show: 100000 becomes
        // 100. This survey spans 237.5 by 225 and is lost at that scale.
        QVERIFY(small.GetRegion().isEmpty());

        const OvGeometryIndexTool big = northGrid(100000.0, 200000.0, 100.0);
        const QRect bounds = big.GetRegion().boundingRect();
        QVERIFY(!bounds.isEmpty());
        QCOMPARE(bounds.left(), 100);
        QCOMPARE(bounds.top(), 200);

        // A rotated survey keeps its outline.
        OvGeometryIndexTool rotated;
        QVERIFY(rotated.setGeometryByUser(500000.0, 500000.0, 45.0, true, 10, 1, 1, 2500.0, 20, 1, 1, 1250.0));
        // A slanted edge needs many small rectangles, whereas a bounding box would be a single
        // one. The next check confirms that the box's corner is outside the region.
        QVERIFY(rotated.GetRegion().rectCount() > 10);
        QVERIFY(!rotated.GetRegion().contains(rotated.GetRegion().boundingRect().topLeft()));

        // Outlines far beyond any survey stand for their bounding box, built at once.
        QElapsedTimer timer;
        timer.start();
        OvGeometryIndexTool huge;
        // Corners that are huge or not a number cannot be turned into integer points, so the
        // result has to be a plain rectangle.
        huge.setSurveyUtm(-1e300, -1e300, -1e300, 1e300, 1e300, 1e300, std::nan(""), -1e300);
        QCOMPARE(huge.GetRegion().rectCount(), 1);
        QVERIFY(huge.GetRegion().boundingRect().contains(QPoint(0, 0)));
        OvGeometryIndexTool wide;
        // Here the corners would fit, but each side is 999 * 50000 map units, nearly 50000 region
        // units. Turned by 30 degrees, an exact region would need tens of thousands of rectangles.
        QVERIFY(wide.setGeometryByUser(0.0, 0.0, 30.0, true, 1000, 1, 1, 50000.0, 1000, 1, 1, 50000.0));
        QCOMPARE(wide.GetRegion().rectCount(), 1);
        QVERIFY(timer.elapsed() < 2000);
    }

    // Overlap needs more than one shared line per axis: sharing crossline 20 alone is no
    // intersection, sharing 19 and 20 is.
    void lineRegions_data()
    {
        QTest::addColumn<QList<int>>("lines"); // inline min, max, crossline min, max
        QTest::addColumn<bool>("intersects");
        QTest::newRow("inside") << QList<int>{3, 5, 3, 5} << true;
        QTest::newRow("overlapping") << QList<int>{5, 15, 10, 40} << true;
        QTest::newRow("beside") << QList<int>{1, 10, 30, 40} << false;
        QTest::newRow("sharing the last crossline") << QList<int>{1, 10, 20, 40} << false;
        QTest::newRow("sharing the last two crosslines") << QList<int>{1, 10, 19, 40} << true;
        QTest::newRow("whole int range") << QList<int>{INT_MIN, INT_MAX - 1, INT_MIN, INT_MAX - 1} << true;
    }

    void lineRegions()
    {
        QFETCH(QList<int>, lines);
        QFETCH(bool, intersects);
        OvGeometryIndexTool a;
        QVERIFY(a.setBinRange(1, 10, 1, 1, 20, 1));
        OvGeometryIndexTool b;
        QVERIFY(b.setBinRange(lines[0], lines[1], 1, lines[2], lines[3], 1) || lines[0] == INT_MIN);
        if (lines[0] == INT_MIN) {
            // Too many lines for setBinRange; the same range set line by line.
            b.SetInlineMin(lines[0]);
            b.SetInlineMax(lines[1]);
            b.SetXlineMin(lines[2]);
            b.SetXlineMax(lines[3]);
            b.SetLineNumRange(lines[2], lines[3], lines[0], lines[1]);
        }
        // The answer must not depend on which tool is asked. Neither has a map placement, so it
        // rests on line numbers alone.
        QCOMPARE(b.Intersects(a), intersects);
        QCOMPARE(a.Intersects(b), intersects);
    }

    void comparisons()
    {
        // The scale of 100 matters: at scale 1 the regions would be empty, and the region
        // comparisons below would have nothing to compare.
        const OvGeometryIndexTool a = northGrid(100000.0, 200000.0, 100.0);
        OvGeometryIndexTool b = a;
        QVERIFY(a == a);
        QVERIFY(b == a);
        // Equality tolerates small differences: 5e-6 in origin or spacing still counts as equal,
        // 2e-5 in the origin does not. Line counts must match exactly.
        b.SetNewOrgPoint(100000.0 + 5e-6, 200000.0 - 5e-6);
        QVERIFY(b == a);
        b.SetInlineSpc(b.GetInlineSpc() + 5e-6);
        QVERIFY(b == a);
        b.SetNewOrgPoint(100000.0 + 2e-5, 200000.0);
        QVERIFY(!(b == a));
        OvGeometryIndexTool c = a;
        c.SetNXline(c.GetNXline() + 1);
        QVERIFY(!(c == a));

        // Shifted by whole bins: same direction, overlapping regions, bins on the origins.
        OvGeometryIndexTool shifted = a;
        // Three crossline bins of 1250 and one inline bin of 2500, so the bins of both surveys
        // fall on each other.
        shifted.SetNewOrgPoint(100000.0 + 1250.0 * 3, 200000.0 + 2500.0);
        QVERIFY(shifted.IsDirectionSame(a));
        QVERIFY(shifted.hasSameRegion(a));
        QVERIFY(shifted.IsCompatble(a));
        QVERIFY(shifted.Intersects(a));

        // This origin is also whole bins away, 800000 / 1250 = 640 and 700000 / 2500 = 280. The
        // missing overlap alone makes the surveys incompatible.
        const OvGeometryIndexTool far = northGrid(900000.0, 900000.0, 100.0);
        QVERIFY(far.IsDirectionSame(a));
        QVERIFY(!far.hasSameRegion(a));
        QVERIFY(!far.IsCompatble(a));

        OvGeometryIndexTool turned;
        // Same origin and spacings, turned by 10 degrees: the direction alone rules out
        // compatibility.
        QVERIFY(turned.setGeometryByUser(100000.0, 200000.0, 10.0, true, 10, 1, 1, 2500.0, 20, 1, 1, 1250.0));
        QVERIFY(!turned.IsDirectionSame(a));
        QVERIFY(!turned.IsCompatble(a));
    }
};

OV_DATA_TEST_MAIN(TestGeometryIndexTool)
#include "tst_geometryindextool.moc"
