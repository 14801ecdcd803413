/*
 * Prepares blank result surfaces on a source's geometry, stores computed nodes in them together
 * with their range, and counts blank nodes in rectangles. CreateOutputSurface gives a surface
 * whose nodes are still blank; UpdateValueRange later replaces them and derives the range from the
 * same pass. These static functions share no state, whereas OvBlankCounts keeps its table between
 * calls, so Build must succeed before Count is asked.
 */
#include "OvStatisticUtility.h"

#include "OvEventsLog.h"
#include "OvStatSurfaceParam.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"

#include <QCoreApplication>

#include <algorithm>
#include <cfloat>
#include <cmath>

OvStatisticUtility::~OvStatisticUtility() = default;

OvSurface* OvStatisticUtility::CreateOutputSurface(OvSurface* source, const OvStatSurfaceParam* param)
{
    if (!source || !param)
        return nullptr;
    OvSurfaceInfo* sourceInfo = source->GetSurfaceObjInfo();
    if (!sourceInfo || !sourceInfo->IsValid())
        return nullptr;
    // Held by a smart pointer until the end, so that each early return below destroys the
    // unfinished surface.
    auto result = std::make_unique<OvSurface>();
    result->SetID(OvObject::CreateUniqueID());
    result->SetName(param->GetOutputName(source->GetName()));
    OvSurfaceInfo* info = result->GetSurfaceObjInfo();
    if (!info || !info->Copy(sourceInfo))
        return nullptr;
    // Set after the copy, so that the copy from the source cannot overwrite them.
    info->objectID = result->GetID();
    info->histogram.Clear();
    result->SetGeometrySurface(source);
    result->SetInvalidValue(OV_DEFAULT_INVALID_VALUE);
    info->invalidValue = OV_DEFAULT_INVALID_VALUE;
    OvTDataMatrix2D<double> blank;
    blank.invalidValue = OV_DEFAULT_INVALID_VALUE;
    if (!blank.Create(info->colCount, info->rowCount))
        return nullptr;
    if (!result->SetGridDataArray(blank)) {
        OutputValuesNotStored(param->name, result->GetName());
        return nullptr;
    }
    return result.release();
}

bool OvStatisticUtility::UpdateValueRange(OvSurface* surface)
{
    OvTDataMatrix2D<double> values;
    if (!surface || !surface->GetSurfaceObjInfo() || !ReadValues(surface, values))
        return false;
    return UpdateValueRange(surface, values);
}

bool OvStatisticUtility::UpdateValueRange(OvSurface* surface, OvTDataMatrix2D<double>& values)
{
    OvSurfaceInfo* info = surface ? surface->GetSurfaceObjInfo() : nullptr;
    if (!info || !values.data || values.cols == 0 || values.rows == 0)
        return false;
    const double blank = surface->GetInvalidValue();
    // The range starts inverted, so low stays above high exactly when no node is valid, which the
    // test after the loop relies on.
    double low = DBL_MAX;
    double high = -DBL_MAX;
    const size_t n = values.GetCellCount();
    for (size_t i = 0; i < n; ++i) {
        double& v = values.data[i];
        // A value past the doubles (the slope of a cliff between nodes of 1e300) is no value:
        // blank, as a node without a source value is.
        if (!std::isfinite(v))
            v = blank;
        if (!(std::fabs(v - blank) <= 1e-20)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    info->SetValueRange(low, high);
    if (low > high)
        OutputEventsLog(OvEventsLog::eWarning,
                        QCoreApplication::translate("OvStatisticUtility", "The new surface %1 has no valid node.")
                            .arg(surface->GetName()));
    return surface->SetGridDataArray(values);
}

bool OvStatisticUtility::ReadValues(OvSurface* surface, OvTDataMatrix2D<double>& values)
{
    return surface && surface->GetGridDataArray(values) && values.GetCellCount() > 0;
}

double** OvStatisticUtility::Alloc2DArray(int rowLo, int rowHi, int colLo, int colHi)
{
    if (rowLo < 0 || colLo < 0 || rowHi < rowLo || colHi < colLo)
        return nullptr;
    // Counted in 64 bits so that a bound near the int limit cannot overflow. Rows 2..4 and columns
    // 1..3 give 3 rows of width 4: table entries 0 and 1 are null, and rows 2, 3 and 4 start at
    // offsets 0, 4 and 8.
    const quint64 rows = quint64(rowHi) - rowLo + 1;
    const quint64 width = quint64(colHi) + 1;
    // The table has an entry for every index up to rowHi, each row room for every index
    // up to colHi, so that no pointer is formed outside its block.
    std::unique_ptr<double*[]> table = OvAllocateMatrixCells<double*>(quint64(rowHi) + 1);
    std::unique_ptr<double[]> block = table ? OvAllocateMatrixCells<double>(rows * width) : nullptr;
    if (!block) {
        OvReportMatrixAllocationFailure();
        return nullptr;
    }
    for (int r = 0; r <= rowHi; ++r)
        table[r] = r < rowLo ? nullptr : block.get() + static_cast<size_t>(r - rowLo) * width;
    block.release();
    return table.release();
}

// Only rowLo matters here, but it must be the one used for allocation, since that row's pointer is
// the start of the block.
void OvStatisticUtility::Free2DArray(double** array, int rowLo, int rowHi, int colLo, int colHi)
{
    Q_UNUSED(rowHi);
    Q_UNUSED(colLo);
    Q_UNUSED(colHi);
    if (!array)
        return;
    // Taken back by the owners Alloc2DArray released them from.
    std::unique_ptr<double[]> block(array[rowLo]);
    std::unique_ptr<double*[]> table(array);
}

void OvStatisticUtility::ShiftRowsUp(double** rows, int count, int cols)
{
    if (!rows || cols <= 0)
        return;
    // Going upwards reads each row before it is overwritten; the last row keeps its old values for
    // the caller to replace. Values are copied rather than pointers swapped, so the first row
    // still points to the block Free2DArray releases.
    for (int i = 0; i + 1 < count; ++i)
        std::copy(rows[i + 1], rows[i + 1] + cols, rows[i]);
}

bool OvBlankCounts::Build(const double* values, int rows, int cols, double blank, double tolerance)
{
    // Dropped first, so a rebuild never leaves old counts. After a failure HasBlanks is false too,
    // so only the return value tells it from a grid without blanks.
    m_table.reset();
    m_rows = rows;
    m_cols = cols;
    auto isBlank = [blank, tolerance](double v) {
        // With tolerance 0 no distance could be below it, hence the separate equality test.
        return tolerance > 0 ? std::fabs(v - blank) < tolerance : v == blank;
    };
    const size_t n = static_cast<size_t>(rows) * cols;
    if (std::none_of(values, values + n, isBlank))
        return true;
    m_table = OvAllocateMatrixCells<qint32>(static_cast<quint64>(rows + 1) * (cols + 1));
    if (!m_table) {
        OvReportMatrixAllocationFailure();
        return false;
    }
    const size_t stride = static_cast<size_t>(cols) + 1;
    std::fill(m_table.get(), m_table.get() + stride, 0);
    for (int r = 0; r < rows; ++r) {
        qint32* above = m_table.get() + static_cast<size_t>(r) * stride;
        qint32* row = above + stride;
        row[0] = 0;
        qint32 inRow = 0;
        for (int c = 0; c < cols; ++c) {
            inRow += isBlank(values[static_cast<size_t>(r) * cols + c]) ? 1 : 0;
            // Entry (r + 1, c + 1) holds the blanks in rows 0..r and columns 0..c. The zero first
            // row and column spare Count any special case at the grid's edges.
            row[c + 1] = above[c + 1] + inRow;
        }
    }
    return true;
}

qint64 OvBlankCounts::Count(int r0, int r1, int c0, int c1) const
{
    if (!m_table)
        return 0;
    r0 = std::max(r0, 0);
    c0 = std::max(c0, 0);
    r1 = std::min(r1, m_rows - 1);
    c1 = std::min(c1, m_cols - 1);
    if (r0 > r1 || c0 > c1)
        return 0;
    const size_t stride = static_cast<size_t>(m_cols) + 1;
    auto at = [&](int r, int c) { return static_cast<qint64>(m_table[static_cast<size_t>(r) * stride + c]); };
    // The strips above and to the left are subtracted, and their shared corner, removed twice, is
    // added back. With blanks at (0,0) and (1,1) of a 2 by 2 grid, Count(1, 1, 1, 1) is 2 - 1 - 1
    // + 1 = 1.
    return at(r1 + 1, c1 + 1) - at(r0, c1 + 1) - at(r1 + 1, c0) + at(r0, c0);
}
