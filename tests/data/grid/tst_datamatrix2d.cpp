/*
 * Checks the matrix of doubles used for grids and the 2D array that several handles share. A
 * matrix keeps its cells row by row and marks empty ones with its own invalidValue, which
 * arithmetic, range scans and sill replacements have to leave alone. Its allocation is limited by
 * a global cell cap, and a refused allocation leaves an empty matrix and a log message. The array
 * counts the handles registered with it: the last one to go frees the cells, and the end of the
 * array clears the handles.
 */
#include "Ov2DArrayData.h"
#include "Ov2DArrayDataRef.h"
#include "Ov3DObjectInfo.h"
#include "OvDataTestFixture.h"
#include "OvTDataMatrix2D.h"

#include <QtTest>

#include <cfloat>
#include <cmath>
#include <vector>

using namespace OvTestGrids;

namespace {

using Matrix = OvTDataMatrix2D<double>;

// The tests look for this text in the log, so it has to match the message written on a refused
// allocation.
const QString kAllocFailure = QStringLiteral("Fail to allocate memory to 2D data matrix.");

// A one-row matrix of the given cells with the given blank marker.
Matrix rowMatrix(const std::vector<double>& cells, double blank)
{
    return makeMatrix(quint32(cells.size()), 1, cells, blank);
}

// Restores the cell cap however a test ends.
struct CellCapGuard
{
    // Setting the cap returns the one before, which the destructor puts back. A failed QVERIFY
    // returns from the test early, and the destructor still runs then, so a small cap cannot leak
    // into later tests.
    explicit CellCapGuard(quint64 cap) : previous(OvSetMatrixCellCap(cap)) {}
    ~CellCapGuard() { OvSetMatrixCellCap(previous); }
    quint64 previous;
};

} // namespace

class TestDataMatrix2D : public QObject
{
    Q_OBJECT

private slots:
    void newMatrixAndCreate()
    {
        Matrix m;
        QCOMPARE(m.invalidValue, 1.7976931348623157e308);
        QVERIFY(!m.data);
        // Without an allocation there is no range to scan, and both calls return the marker.
        QCOMPARE(m.GetMaxValue(), m.invalidValue);
        QCOMPARE(m.GetMinValue(), m.invalidValue);

        QVERIFY(m.Create(3, 2));
        QCOMPARE(m.cols, 3u);
        QCOMPARE(m.rows, 2u);
        // New cells start as blanks: Create fills them with the marker, DBL_MAX by default.
        QCOMPARE(cellsOf(m), std::vector<double>(6, DBL_MAX));
        m.At(2, 1) = 7.0;
        // The column comes first in At, and the index is row * cols + column: 1 * 3 + 2 = 5.
        QCOMPARE(m.data[5], 7.0);

        // No cells but an allocation: the empty range, not the marker.
        QVERIFY(m.Create(0, 5));
        QVERIFY(m.data);
        // The empty range is upside down, with the maximum below the minimum, so any real cell
        // would replace both start values.
        QCOMPARE(m.GetMaxValue(), -DBL_MAX);
        QCOMPARE(m.GetMinValue(), DBL_MAX);

        m.Release();
        QVERIFY(!m.data);
        QCOMPARE(m.cols, 0u);
        QCOMPARE(m.rows, 0u);
    }

    void refusedAllocation()
    {
        OvTestProject fixture;
        Matrix m;
        QVERIFY(m.Create(4, 4));
        // The marker is changed first to show that it outlives a failed Create, although the cells
        // and the counts do not.
        m.invalidValue = -1.0;
        // Far beyond memory: refused before any allocation, with the message.
        QVERIFY(!m.Create(0xFFFFFFFFu, 0xFFFFFFFFu));
        QVERIFY(!m.data);
        QCOMPARE(m.cols, 0u);
        QCOMPARE(m.invalidValue, -1.0);
        QVERIFY(fixture.HasLog(kAllocFailure));

        // The earlier message is cleared, so the next match has to come from the refusal under the
        // cap.
        fixture.ClearLogs();
        {
            CellCapGuard cap(100);
            // The cap itself is allowed: 100 cells pass and 110 do not.
            QVERIFY(m.Create(10, 10));
            QVERIFY(!m.Create(11, 10));
            QVERIFY(fixture.HasLog(kAllocFailure));
            // The copy of a matrix that cannot be allocated is empty.
            OvSetMatrixCellCap(1000);
            Matrix big;
            // The 400 cells need the higher cap. It is lowered again before the copy, so the
            // source exists and just its copy is refused. The guard still restores the cap from
            // before the block.
            QVERIFY(big.Create(20, 20));
            OvSetMatrixCellCap(100);
            Matrix copy(big);
            QVERIFY(!copy.data);
            QCOMPARE(copy.GetCellCount(), size_t(0));
        }
        QVERIFY(m.Create(11, 10));
    }

    // The whole-file read's allocation: the same counts and checks as Create, the
    // cells left for the caller to write.
    void createForOverwrite()
    {
        OvTestProject fixture;
        Matrix m = rowMatrix({1, 2}, -9);
        QVERIFY(m.CreateForOverwrite(4, 3));
        QVERIFY(m.data);
        QCOMPARE(m.cols, 4u);
        QCOMPARE(m.rows, 3u);
        QCOMPARE(m.invalidValue, -9.0);

        // The cap of 10 is below the 12 cells asked for. The failed call also gives up the cells
        // the matrix already had and keeps its marker.
        CellCapGuard cap(10);
        QVERIFY(!m.CreateForOverwrite(4, 3));
        QVERIFY(!m.data);
        QCOMPARE(m.GetCellCount(), size_t(0));
        QCOMPARE(m.invalidValue, -9.0);
        QVERIFY(fixture.HasLog(kAllocFailure));
    }

    void moveAssignmentTakesTheCells()
    {
        Matrix a = rowMatrix({1, 2, 3}, -9);
        const double* cells = a.data.get();
        Matrix b = rowMatrix({7}, 0);
        b = std::move(a);
        // Comparing the address shows that the buffer itself changed hands; equal cells alone
        // would also pass for a copy.
        QCOMPARE(b.data.get(), cells);
        QCOMPARE(b.invalidValue, -9.0);
        QCOMPARE(cellsOf(b), std::vector<double>({1, 2, 3}));
        QVERIFY(!a.data);
        QCOMPARE(a.GetCellCount(), size_t(0));
    }

    void copyAndMove()
    {
        Matrix a = rowMatrix({1, 2, 3}, -9);
        Matrix b(a);
        QVERIFY(b.data != a.data);
        QCOMPARE(cellsOf(b), cellsOf(a));
        QCOMPARE(b.invalidValue, -9.0);
        b.data[0] = 100;
        QCOMPARE(a.data[0], 1.0);

        Matrix c;
        c = a;
        QVERIFY(c.data != a.data);
        QCOMPARE(cellsOf(c), cellsOf(a));
        // Self-assignment must not free the cells before reading them.
        c = c;
        QCOMPARE(cellsOf(c), cellsOf(a));

        Matrix d(std::move(c));
        QVERIFY(!c.data);
        QCOMPARE(cellsOf(d), cellsOf(a));
    }

    void setInvalidValue()
    {
        Matrix m;
        m.SetInvalidValue(-9999);
        // With no cells the call changes nothing, not even the marker.
        QCOMPARE(m.invalidValue, DBL_MAX);

        QVERIFY(m.Create(2, 2));
        m.data[0] = 5;
        m.data[1] = -9999; // a valid cell that becomes a blank under the new marker
        m.SetInvalidValue(-9999);
        QCOMPARE(m.invalidValue, -9999.0);
        // Cells 2 and 3 were blanks from Create, holding DBL_MAX, and are rewritten to the new
        // marker. Cell 0 is valid and keeps its 5.
        QCOMPARE(cellsOf(m), (std::vector<double>{5, -9999, -9999, -9999}));
    }

    void scalarOperations_data()
    {
        QTest::addColumn<std::vector<double>>("cells");
        QTest::addColumn<bool>("multiply");
        QTest::addColumn<double>("value");
        QTest::addColumn<std::vector<double>>("expected");
        const double b = -1.0; // the blank marker of these rows
        QTest::newRow("add") << std::vector<double>{1, b, 3} << false << 2.0 << std::vector<double>{3, b, 5};
        // A blank operand leaves no cell with a known result, so the whole row becomes blank.
        QTest::newRow("add blank") << std::vector<double>{1, b, 3} << false << b << std::vector<double>{b, b, b};
        QTest::newRow("multiply") << std::vector<double>{1, b, 3} << true << 4.0 << std::vector<double>{4, b, 12};
        QTest::newRow("multiply blank") << std::vector<double>{1, 2} << true << b << std::vector<double>{b, b};
        // A product past the largest double is no number: it becomes a blank, not an infinity.
        QTest::newRow("multiply overflow") << std::vector<double>{1e300, b, -2e300, 3} << true << 1e10
                                           << std::vector<double>{b, b, b, 3e10};
        // The sum 3.4e308 is past the largest double, about 1.8e308, and becomes a blank.
        QTest::newRow("add overflow") << std::vector<double>{1.7e308, 1} << false << 1.7e308
                                      << std::vector<double>{b, 1.7e308 + 1};
    }

    void scalarOperations()
    {
        QFETCH(std::vector<double>, cells);
        QFETCH(bool, multiply);
        QFETCH(double, value);
        QFETCH(std::vector<double>, expected);
        Matrix m = rowMatrix(cells, -1.0);
        if (multiply)
            m.MultiplyConstant(value);
        else
            m.AddConstant(value);
        QCOMPARE(cellsOf(m), expected);
    }

    // The operands have different markers, and each is judged by its own. In the last pair of the
    // add row the right cell is -1, a plain number there, so the result is 4 - 1 = 3.
    void matrixOperations_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<std::vector<double>>("left");
        QTest::addColumn<std::vector<double>>("right");
        QTest::addColumn<std::vector<double>>("expected");
        // Left blanks are -1, right blanks are -2; results use the left marker.
        QTest::newRow("add") << 0 << std::vector<double>{1, -1, 3, 4} << std::vector<double>{10, 10, -2, -1}
                             << std::vector<double>{11, -1, -1, 3};
        QTest::newRow("subtract") << 1 << std::vector<double>{1, 2} << std::vector<double>{5, -2}
                                  << std::vector<double>{-4, -1};
        QTest::newRow("multiply") << 2 << std::vector<double>{3, 2} << std::vector<double>{5, 0}
                                  << std::vector<double>{15, 0};
        // Division by zero gives a blank. In the third pair -2 is the right marker and not a
        // divisor, so the result is the left blank -1 and not the quotient -2.
        QTest::newRow("divide") << 3 << std::vector<double>{4, 4, 4} << std::vector<double>{2, 0, -2}
                                << std::vector<double>{2, -1, -1};
        QTest::newRow("multiply overflow") << 2 << std::vector<double>{1e200, 2} << std::vector<double>{1e200, 1e200}
                                           << std::vector<double>{-1, 2e200};
        QTest::newRow("divide overflow") << 3 << std::vector<double>{1e300, 1} << std::vector<double>{1e-300, 4}
                                         << std::vector<double>{-1, 0.25};
    }

    void matrixOperations()
    {
        QFETCH(int, operation);
        QFETCH(std::vector<double>, left);
        QFETCH(std::vector<double>, right);
        QFETCH(std::vector<double>, expected);
        Matrix a = rowMatrix(left, -1.0);
        const Matrix b = rowMatrix(right, -2.0);
        switch (operation) {
        case 0: a.Add(b); break;
        case 1: a.Subtract(b); break;
        case 2: a.Multiply(b); break;
        default: a.Divide(b); break;
        }
        QCOMPARE(cellsOf(a), expected);
        // The right operand must come out unchanged, blanks included.
        QCOMPARE(cellsOf(b), right);
    }

    // Sill replacements change only valid cells beyond the sill; blanks stay, whatever the sill.
    void sillReplacements_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("sill");
        QTest::addColumn<double>("value");
        QTest::addColumn<std::vector<double>>("expected");
        // Cells 0, 20, 60, 100 and a blank (-1) around a sill of 60.
        QTest::newRow("larger") << 0 << 60.0 << 99.0 << std::vector<double>{0, 20, 60, 99, -1};
        // The replacement value is the marker itself, so this call turns the cells 60 and 100 into
        // blanks.
        QTest::newRow("larger equal") << 1 << 60.0 << -1.0 << std::vector<double>{0, 20, -1, -1, -1};
        QTest::newRow("less") << 2 << 60.0 << 60.0 << std::vector<double>{60, 60, 60, 100, -1};
        QTest::newRow("less equal") << 3 << 60.0 << 7.0 << std::vector<double>{7, 7, 7, 100, -1};
        // As a number the blank -1 is below the sill of 0, but it is skipped before the
        // comparison. The cell 0 equals the sill and stays too.
        QTest::newRow("less than the blank's value") << 2 << 0.0 << 5.0 << std::vector<double>{0, 20, 60, 100, -1};
        QTest::newRow("larger equal below all") << 1 << -2.0 << 1.0 << std::vector<double>{1, 1, 1, 1, -1};
    }
    void sillReplacements()
    {
        QFETCH(int, kind);
        QFETCH(double, sill);
        QFETCH(double, value);
        QFETCH(std::vector<double>, expected);
        Matrix m = rowMatrix({0, 20, 60, 100, -1}, -1.0);
        switch (kind) {
        case 0: m.ReplaceLarger(sill, value); break;
        case 1: m.ReplaceLargerEqual(sill, value); break;
        case 2: m.ReplaceLess(sill, value); break;
        default: m.ReplaceLessEqual(sill, value); break;
        }
        QCOMPARE(cellsOf(m), expected);
        Matrix empty;
        empty.ReplaceLarger(0, 1);
        QVERIFY(!empty.data);
    }

    // Both matrices have 6 cells, so comparing the counts would not notice the mismatch; columns
    // and rows have to agree one by one.
    void mismatchedDimensionsChangeNothing()
    {
        Matrix a;
        QVERIFY(a.Create(3, 2));
        std::fill(a.data.get(), a.data.get() + 6, 1.0);
        Matrix b;
        QVERIFY(b.Create(2, 3));
        std::fill(b.data.get(), b.data.get() + 6, 5.0);
        a.Add(b);
        a.Divide(b);
        QCOMPARE(cellsOf(a), std::vector<double>(6, 1.0));
    }

    void maxMinSkipBlanksAndNaN()
    {
        const double nan = std::nan("");
        Matrix m = rowMatrix({nan, 3, -1, 7, nan}, -1);
        QCOMPARE(m.GetMaxValue(), 7.0);
        QCOMPARE(m.GetMinValue(), 3.0);
        // NaN is valid to the range scan; arithmetic makes it a blank, as any result that is no number.
        QCOMPARE(m.AddConstant(1), size_t(2));
        QCOMPARE(m.data[0], -1.0);
        QCOMPARE(m.data[1], 4.0);

        Matrix blanks = rowMatrix({-1, -1}, -1);
        QCOMPARE(blanks.GetMaxValue(), -DBL_MAX);
        QCOMPARE(blanks.GetMinValue(), DBL_MAX);
    }

    void sharedArray()
    {
        Ov2DArrayData array;
        QVERIFY(array.Create(4, 3));
        QCOMPARE(array.GetAt(11), OV_DEFAULT_INVALID_VALUE);
        // Index 9 in rows of 4 is column 1 of row 2, since 2 * 4 + 1 = 9.
        array.SetAt(9, 42.0);
        QCOMPARE(array.GetAt(1, 2), 42.0);

        double* cells = array.GetData();
        // A zero dimension is refused here and the old cells and sizes stay, whereas the matrix
        // accepts it and ends up with no cells.
        QVERIFY(!array.Create(0, 5));
        QCOMPARE(array.GetData(), cells);
        QCOMPARE(array.GetNx(), 4u);

        array.SetAll(2.0);
        std::vector<double> source(12, 3.0);
        // The array takes as many values as it has cells, so the source must hold at least 4 * 3 =
        // 12.
        array.CopyData(source.data());
        QCOMPARE(array.GetAt(5), 3.0);

        auto first = std::make_unique<Ov2DArrayDataRef>(&array);
        auto second = std::make_unique<Ov2DArrayDataRef>(&array);
        QCOMPARE(array.GetRefCount(), 2);
        first.reset();
        QVERIFY(array.GetData());
        second.reset();
        // When the last handle goes, the array frees its cells but keeps its sizes, so sizes above
        // zero do not prove that there are cells.
        QVERIFY(!array.GetData());
        QCOMPARE(array.GetNx(), 4u);
        QCOMPARE(array.GetNy(), 3u);
    }

    void handlesNeverOutliveTheirArray()
    {
        Ov2DArrayDataRef handle;
        Ov2DArrayDataRef copied;
        {
            Ov2DArrayData array;
            QVERIFY(array.Create(2, 2));
            handle.Set2DArray(&array);
            handle.Set2DArray(&array); // registering twice keeps one entry
            QCOMPARE(array.GetRefCount(), 1);
            copied = handle;
            Ov2DArrayDataRef constructed(handle);
            // Assigning and copying a handle both register the new one with the array: handle,
            // copied and constructed make 3.
            QCOMPARE(array.GetRefCount(), 3);
        }
        // The array ended with the block while these two still pointed at it, so its destructor
        // has to reset them, or they would hold a dangling address.
        QVERIFY(!handle.Get2DArray());
        QVERIFY(!copied.Get2DArray());
    }
};

OV_DATA_TEST_MAIN(TestDataMatrix2D)
#include "tst_datamatrix2d.moc"
