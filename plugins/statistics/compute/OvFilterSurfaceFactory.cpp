#include "OvFilterSurfaceFactory.h"

#include "Ov3DObjectInfo.h"
#include "OvStatSurfaceParam.h"
#include "OvEventsLog.h"
#include "OvStatisticUtility.h"
#include "OvSurface.h"

#include <QtAlgorithms>

#include <algorithm>
#include <atomic>
#include <functional>
#include <cmath>
#include <array>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr double kBlank = OV_DEFAULT_INVALID_VALUE;
using Matrix = OvTDataMatrix2D<double>;

inline const double* rowOf(const Matrix& m, int r)
{
    return m.data.get() + static_cast<size_t>(r) * m.cols;
}
inline double* rowOf(Matrix& m, int r)
{
    return m.data.get() + static_cast<size_t>(r) * m.cols;
}

void copyBands(Matrix& m, int hr, int hc)
{
    const int rows = static_cast<int>(m.rows);
    const int cols = static_cast<int>(m.cols);
    for (int r = hr; r <= rows - hr - 1; ++r) {
        double* row = rowOf(m, r);
        std::fill(row, row + hc, row[hc]);
        std::fill(row + cols - hc, row + cols, row[cols - hc - 1]);
    }
    for (int r = 0; r < hr; ++r)
        std::copy(rowOf(m, hr), rowOf(m, hr) + cols, rowOf(m, r));
    for (int r = rows - hr; r < rows; ++r)
        std::copy(rowOf(m, rows - hr - 1), rowOf(m, rows - hr - 1) + cols, rowOf(m, r));
}

// Sums of every window of span values along a line (in[i .. i + span - 1] into out[i]),
// in three additions per value whatever the span. The line is cut into blocks of span
// values; a window that starts inside a block is the tail of that block plus the head
// of the next, each summed within its block alone, so a window's sum is made of its
// own values only: an extreme value outside it can never leave its rounding behind.
// forward and backward are scratch of the input's length.
void runningSum(const double* in, int count, int stride, int span, double* out, std::vector<double>& forward,
                std::vector<double>& backward)
{
    for (int i = 0; i < count; ++i) {
        const double v = in[static_cast<size_t>(i) * stride];
        forward[i] = (i % span == 0) ? v : forward[i - 1] + v;
    }
    for (int i = count - 1; i >= 0; --i) {
        const double v = in[static_cast<size_t>(i) * stride];
        backward[i] = (i % span == span - 1 || i == count - 1) ? v : backward[i + 1] + v;
    }
    for (int i = 0; i + span - 1 < count; ++i)
        out[i] = (i % span == 0) ? backward[i] : backward[i] + forward[i + span - 1];
}

// Mean over the valid nodes of the window clipped at the grid edge; blanks and values that
// are not finite count as no node. Past the grid's edges the lines are padded with empty
// nodes, so that every node has a whole window.
void meanBand(const Matrix& source, double blank, int hr, int hc, Matrix& result, int firstRow, int endRow)
{
    const int rows = static_cast<int>(source.rows);
    const int cols = static_cast<int>(source.cols);
    const int spanRows = 2 * hr + 1;
    const int spanCols = 2 * hc + 1;
    const int lineRows = endRow - firstRow + 2 * hr;
    const int lineCols = cols + 2 * hc;
    const int bandRows = endRow - firstRow;
    auto valid = [blank](double v) { return v != blank && std::isfinite(v); };
    // Column sums of the window's rows for every row of the band, columns padded by hc.
    std::vector<double> sums(static_cast<size_t>(bandRows) * lineCols, 0.0), sumCounts(sums.size(), 0.0);
    std::vector<double> forward(std::max(lineRows, lineCols)), backward(forward.size());
    // Columns are summed in tiles of a few adjacent columns, so that each source row is
    // read a cache line at a time.
    constexpr int kTile = 16;
    std::vector<double> tile(static_cast<size_t>(lineRows) * kTile), tileCounts(tile.size()), column(bandRows);
    for (int c0 = 0; c0 < cols; c0 += kTile) {
        const int width = std::min(kTile, cols - c0);
        for (int i = 0; i < lineRows; ++i) {
            const int r = firstRow - hr + i;
            const double* row = (r >= 0 && r < rows) ? rowOf(source, r) + c0 : nullptr;
            double* to = tile.data() + static_cast<size_t>(i) * kTile;
            double* count = tileCounts.data() + static_cast<size_t>(i) * kTile;
            for (int j = 0; j < width; ++j) {
                const bool counted = row && valid(row[j]);
                to[j] = counted ? row[j] : 0.0;
                count[j] = counted ? 1.0 : 0.0;
            }
        }
        for (int j = 0; j < width; ++j) {
            const size_t at = static_cast<size_t>(hc + c0 + j);
            runningSum(tile.data() + j, lineRows, kTile, spanRows, column.data(), forward, backward);
            for (int i = 0; i < bandRows; ++i)
                sums[static_cast<size_t>(i) * lineCols + at] = column[i];
            runningSum(tileCounts.data() + j, lineRows, kTile, spanRows, column.data(), forward, backward);
            for (int i = 0; i < bandRows; ++i)
                sumCounts[static_cast<size_t>(i) * lineCols + at] = column[i];
        }
    }
    std::vector<double> sum(cols), count(cols);
    for (int r = firstRow; r < endRow; ++r) {
        const size_t at = static_cast<size_t>(r - firstRow) * lineCols;
        runningSum(sums.data() + at, lineCols, 1, spanCols, sum.data(), forward, backward);
        runningSum(sumCounts.data() + at, lineCols, 1, spanCols, count.data(), forward, backward);
        const double* centre = rowOf(source, r);
        double* out = rowOf(result, r);
        for (int c = 0; c < cols; ++c)
            out[c] = (!valid(centre[c]) || count[c] < 0.5) ? kBlank : sum[c] / count[c];
    }
}

// Values in ascending order, not-a-number last, so that sorting never meets an
// inconsistent order.
inline bool ascending(double a, double b)
{
    return a < b || (std::isnan(b) && !std::isnan(a));
}

// Median of the valid nodes of the window clipped at the grid edge; an even count takes
// the mean of the two middle values. Small windows are gathered and partly sorted.
void medianGathered(const Matrix& source, double blank, int hr, int hc, Matrix& result, int firstRow, int endRow)
{
    const int rows = static_cast<int>(source.rows);
    const int cols = static_cast<int>(source.cols);
    std::vector<double> values;
    values.reserve(static_cast<size_t>(2 * hr + 1) * (2 * hc + 1));
    for (int r = firstRow; r < endRow; ++r) {
        const double* centre = rowOf(source, r);
        double* out = rowOf(result, r);
        for (int c = 0; c < cols; ++c) {
            if (centre[c] == blank) {
                out[c] = kBlank;
                continue;
            }
            values.clear();
            for (int i = std::max(0, r - hr); i <= std::min(rows - 1, r + hr); ++i) {
                const double* row = rowOf(source, i);
                for (int j = std::max(0, c - hc); j <= std::min(cols - 1, c + hc); ++j) {
                    if (row[j] != blank)
                        values.push_back(row[j]);
                }
            }
            const size_t k = values.size();
            auto middle = values.begin() + static_cast<std::ptrdiff_t>(k / 2);
            std::nth_element(values.begin(), middle, values.end(), ascending);
            if (k % 2 == 1) {
                out[c] = *middle;
            } else {
                const double upper = *middle;
                const double lower = *std::max_element(values.begin(), middle, ascending);
                out[c] = (lower + upper) / 2;
            }
        }
    }
}

// The same median for large windows: the band's source rows are ranked once, and a
// histogram of ranks in three levels slides along each row, so that a step costs the
// nodes entering and leaving the window and a look-up a few hundred counts.
void medianRanked(const Matrix& source, double blank, int hr, int hc, Matrix& result, int firstRow, int endRow)
{
    const int rows = static_cast<int>(source.rows);
    const int cols = static_cast<int>(source.cols);
    const int low = std::max(0, firstRow - hr);
    const int high = std::min(rows - 1, endRow - 1 + hr);
    const int blockRows = high - low + 1;
    const size_t cells = static_cast<size_t>(blockRows) * cols;
    const double* block = rowOf(source, low);
    constexpr quint32 kNone = std::numeric_limits<quint32>::max();
    // Ranks by column, so that a column entering or leaving the window is read in one run.
    std::vector<quint32> rank(cells, kNone);
    std::vector<double> sorted;
    {
        std::vector<std::pair<double, quint32>> order;
        order.reserve(cells);
        for (int i = 0; i < blockRows; ++i) {
            for (int c = 0; c < cols; ++c) {
                const double v = block[static_cast<size_t>(i) * cols + c];
                if (v != blank)
                    order.emplace_back(v, static_cast<quint32>(static_cast<size_t>(c) * blockRows + i));
            }
        }
        std::sort(order.begin(), order.end(),
                  [](const std::pair<double, quint32>& a, const std::pair<double, quint32>& b) {
                      return ascending(a.first, b.first) || (!ascending(b.first, a.first) && a.second < b.second);
                  });
        sorted.resize(order.size());
        for (size_t k = 0; k < order.size(); ++k) {
            sorted[k] = order[k].first;
            rank[order[k].second] = static_cast<quint32>(k);
        }
    }
    // Each rank belongs to one node, so the finest level is one bit per rank; above it,
    // counts per 256 and per 65536 ranks.
    const size_t n = sorted.size();
    std::vector<quint64> bits((n + 63) / 64 + 4, 0);
    std::vector<qint32> middle((n >> 8) + 1, 0), coarse((n >> 16) + 1, 0);
    qint64 count = 0;
    auto addColumn = [&](int r0, int r1, int c, int delta) {
        const quint32* column = rank.data() + static_cast<size_t>(c) * blockRows;
        for (int i = r0 - low; i <= r1 - low; ++i) {
            const quint32 k = column[i];
            if (k == kNone)
                continue;
            if (delta > 0)
                bits[k >> 6] |= quint64(1) << (k & 63);
            else
                bits[k >> 6] &= ~(quint64(1) << (k & 63));
            middle[k >> 8] += delta;
            coarse[k >> 16] += delta;
            count += delta;
        }
    };
    // The value of the t-th smallest counted rank, from 0.
    auto select = [&](qint64 t) {
        size_t i = 0;
        while (coarse[i] <= t)
            t -= coarse[i++];
        size_t j = i << 8;
        while (middle[j] <= t)
            t -= middle[j++];
        size_t w = j << 2;
        while (true) {
            const qint64 inWord = qPopulationCount(bits[w]);
            if (t < inWord)
                break;
            t -= inWord;
            ++w;
        }
        quint64 word = bits[w];
        for (; t > 0; --t)
            word &= word - 1;
        return sorted[(w << 6) + static_cast<size_t>(qCountTrailingZeroBits(word))];
    };
    for (int r = firstRow; r < endRow; ++r) {
        const int r0 = std::max(0, r - hr);
        const int r1 = std::min(rows - 1, r + hr);
        for (int c = 0; c < std::min(cols, hc); ++c)
            addColumn(r0, r1, c, 1);
        const double* centre = rowOf(source, r);
        double* out = rowOf(result, r);
        for (int c = 0; c < cols; ++c) {
            if (c + hc < cols)
                addColumn(r0, r1, c + hc, 1);
            if (c - hc - 1 >= 0)
                addColumn(r0, r1, c - hc - 1, -1);
            if (centre[c] == blank || count == 0) {
                out[c] = kBlank;
                continue;
            }
            out[c] = count % 2 ? select(count / 2) : (select(count / 2 - 1) + select(count / 2)) / 2;
        }
        for (int c = std::max(0, cols - 1 - hc); c < cols; ++c)
            addColumn(r0, r1, c, -1);
    }
}

void medianBand(const Matrix& source, double blank, int hr, int hc, Matrix& result, int firstRow, int endRow)
{
    const qint64 window = static_cast<qint64>(2 * hr + 1) * (2 * hc + 1);
    const qint64 blockCells = static_cast<qint64>(endRow - firstRow + 2 * hr) * source.cols;
    // Ranking pays from a few dozen nodes on; a band block past the cap is gathered instead.
    if (window > 48 && blockCells <= (qint64(1) << 24))
        medianRanked(source, blank, hr, hc, result, firstRow, endRow);
    else
        medianGathered(source, blank, hr, hc, result, firstRow, endRow);
}

// Running minima (or maxima) of every window of span values along a line, in three
// comparisons per value whatever the span (van Herk / Gil-Werman): out[i] covers
// in[i .. i + span - 1]. forward and backward are scratch of the input's length.
template <class Better>
void runningExtreme(const double* in, int count, int stride, int span, double* out, std::vector<double>& forward,
                    std::vector<double>& backward, Better better)
{
    for (int i = 0; i < count; ++i) {
        const double v = in[static_cast<size_t>(i) * stride];
        forward[i] = (i % span == 0) ? v : better(forward[i - 1], v);
    }
    for (int i = count - 1; i >= 0; --i) {
        const double v = in[static_cast<size_t>(i) * stride];
        backward[i] = (i % span == span - 1 || i == count - 1) ? v : better(backward[i + 1], v);
    }
    for (int i = 0; i + span - 1 < count; ++i)
        out[i] = better(backward[i], forward[i + span - 1]);
}

// Minimum or maximum of the valid window nodes at interior nodes; blanks never win.
template <class Better>
void extremeBand(const Matrix& source, double blank, int hr, int hc, Matrix& result, int firstRow, int endRow,
                 double neutral, Better better)
{
    const int cols = static_cast<int>(source.cols);
    const int spanRows = 2 * hr + 1;
    const int spanCols = 2 * hc + 1;
    const int lineRows = endRow - firstRow + 2 * hr;
    // The band's source rows with blanks made neutral, then their column extremes.
    std::vector<double> block(static_cast<size_t>(lineRows) * cols);
    for (int i = 0; i < lineRows; ++i) {
        const double* row = rowOf(source, firstRow - hr + i);
        double* to = block.data() + static_cast<size_t>(i) * cols;
        for (int c = 0; c < cols; ++c)
            to[c] = row[c] == blank ? neutral : row[c];
    }
    std::vector<double> vertical(static_cast<size_t>(endRow - firstRow) * cols);
    std::vector<double> forward(std::max(lineRows, cols)), backward(std::max(lineRows, cols));
    std::vector<double> column(lineRows);
    for (int c = 0; c < cols; ++c) {
        runningExtreme(block.data() + c, lineRows, cols, spanRows, column.data(), forward, backward, better);
        for (int i = 0; i < endRow - firstRow; ++i)
            vertical[static_cast<size_t>(i) * cols + c] = column[i];
    }
    std::vector<double> line(cols);
    for (int r = firstRow; r < endRow; ++r) {
        runningExtreme(vertical.data() + static_cast<size_t>(r - firstRow) * cols, cols, 1, spanCols, line.data(),
                       forward, backward, better);
        const double* centre = rowOf(source, r);
        double* out = rowOf(result, r);
        for (int c = hc; c <= cols - hc - 1; ++c)
            out[c] = centre[c] == blank ? kBlank : line[c - hc];
    }
}

// The nine weights of a 3 x 3 kernel, previous row first, applied as laid out.
using Kernel = std::array<double, 9>;

Kernel kernelOf(OvFilterSurfaceFactory::EFilter filter)
{
    switch (filter) {
    case OvFilterSurfaceFactory::RobertsA:
        return {1, 0, 0, 0, -1, 0, 0, 0, 0};
    case OvFilterSurfaceFactory::RobertsB:
        return {0, 1, 0, -1, 0, 0, 0, 0, 0};
    case OvFilterSurfaceFactory::PrewittEWKernel:
        return {-1, -1, -1, 0, 0, 0, 1, 1, 1};
    case OvFilterSurfaceFactory::PrewittNSKernel:
        return {-1, 0, 1, -1, 0, 1, -1, 0, 1};
    case OvFilterSurfaceFactory::SobelEWKernel:
        return {-1, -2, -1, 0, 0, 0, 1, 2, 1};
    default:
        return {-1, 0, 1, -2, 0, 2, -1, 0, 1};
    }
}

bool kernelBand(const Matrix& source, double blank, const Kernel& kernel, Matrix& result, int firstRow, int endRow)
{
    const int cols = static_cast<int>(source.cols);
    // A window of the three rows around the node's row, moved down one row at a time.
    double** window = OvStatisticUtility::Alloc2DArray(0, 2, 0, cols - 1);
    if (!window)
        return false;
    const std::unique_ptr<double*, std::function<void(double**)>> owner(
        window, [cols](double** rows) { OvStatisticUtility::Free2DArray(rows, 0, 2, 0, cols - 1); });
    for (int i = 0; i < 3; ++i)
        std::copy(rowOf(source, firstRow - 1 + i), rowOf(source, firstRow - 1 + i) + cols, window[i]);
    for (int r = firstRow; r < endRow; ++r) {
        if (r > firstRow) {
            OvStatisticUtility::ShiftRowsUp(window, 3, cols);
            std::copy(rowOf(source, r + 1), rowOf(source, r + 1) + cols, window[2]);
        }
        double* out = rowOf(result, r);
        for (int c = 1; c <= cols - 2; ++c) {
            double sum = 0;
            bool any = false;
            for (int i = 0; i < 3 && !any; ++i) {
                for (int j = 0; j < 3; ++j) {
                    const double v = window[i][c - 1 + j];
                    if (v == blank) {
                        any = true;
                        break;
                    }
                    sum += kernel[i * 3 + j] * v;
                }
            }
            out[c] = any ? kBlank : sum;
        }
    }
    return true;
}

} // namespace

OvFilterSurfaceFactory::OvFilterSurfaceFactory() = default;

OvFilterSurfaceFactory::~OvFilterSurfaceFactory() = default;

bool OvFilterSurfaceFactory::Compute(EFilter filter, const Matrix& source, double sourceBlank,
                                     const OvStatSurfaceParam& param, Matrix& result,
                                     const OvRowBands::Progress& progress)
{
    if (!source.data)
        return false;
    result.invalidValue = kBlank;
    if (!result.Create(source.cols, source.rows))
        return false;
    const int rows = static_cast<int>(source.rows);
    const int cols = static_cast<int>(source.cols);
    int hr = std::max(1, param.height / 2);
    int hc = std::max(1, param.width / 2);
    OvRowBands::Work work;
    std::atomic<bool> outOfMemory{false};
    int bandRows = OvRowBands::kBandRows;
    int firstRow = 0;
    int endRow = rows;
    bool interior = true;
    switch (filter) {
    case Mean:
        interior = false;
        // Each band sums the window's reach beyond its rows again: taller bands share it.
        bandRows = std::clamp(2 * hr, OvRowBands::kBandRows, 256);
        work = [&](int r0, int r1) { meanBand(source, sourceBlank, hr, hc, result, r0, r1); };
        break;
    case Median:
        interior = false;
        // Each band ranks its rows and the window's reach beyond them: taller bands share
        // that reach among more rows.
        bandRows = std::clamp(2 * hr, OvRowBands::kBandRows, 256);
        work = [&](int r0, int r1) { medianBand(source, sourceBlank, hr, hc, result, r0, r1); };
        break;
    case Min:
    case Max:
        // A window larger than the grid shrinks to it.
        hr = std::min(hr, (rows - 1) / 2);
        hc = std::min(hc, (cols - 1) / 2);
        if (filter == Min)
            work = [&](int r0, int r1) {
                extremeBand(source, sourceBlank, hr, hc, result, r0, r1, std::numeric_limits<double>::infinity(),
                            [](double a, double b) { return b < a ? b : a; });
            };
        else
            work = [&](int r0, int r1) {
                extremeBand(source, sourceBlank, hr, hc, result, r0, r1, -std::numeric_limits<double>::infinity(),
                            [](double a, double b) { return a < b ? b : a; });
            };
        break;
    default: {
        hr = hc = 1;
        if (rows < 3 || cols < 3)
            return !progress || progress(0, 0);
        const Kernel kernel = kernelOf(filter);
        work = [&, kernel](int r0, int r1) {
            if (!kernelBand(source, sourceBlank, kernel, result, r0, r1))
                outOfMemory = true;
        };
        break;
    }
    }
    if (interior) {
        firstRow = hr;
        endRow = rows - hr;
    }
    if (!OvRowBands::Run(firstRow, endRow, work, progress, bandRows) || outOfMemory)
        return false;
    if (interior)
        copyBands(result, hr, hc);
    return true;
}

OvSurface* OvFilterSurfaceFactory::filter(EFilter kind, OvSurface* source, const OvStatSurfaceParam* param)
{
    if (!source || !param)
        return nullptr;
    std::unique_ptr<OvSurface> result(OvStatisticUtility::CreateOutputSurface(source, param));
    if (!result)
        return nullptr;
    Matrix values;
    if (!OvStatisticUtility::ReadValues(source, values))
        return nullptr;
    Matrix out;
    if (!Compute(kind, values, source->GetInvalidValue(), *param, out, m_progress))
        return nullptr;
    values.Release();
    if (!OvStatisticUtility::UpdateValueRange(result.get(), out)) {
        OutputValuesNotStored(param->name, result->GetName());
        return nullptr;
    }
    return result.release();
}

OvSurface* OvFilterSurfaceFactory::MeanFilter(OvSurface* source, const OvStatSurfaceParam* param)
{
    return filter(Mean, source, param);
}

OvSurface* OvFilterSurfaceFactory::MedianFilter(OvSurface* source, const OvStatSurfaceParam* param)
{
    return filter(Median, source, param);
}

OvSurface* OvFilterSurfaceFactory::MinFilter(OvSurface* source, const OvStatSurfaceParam* param)
{
    return filter(Min, source, param);
}

OvSurface* OvFilterSurfaceFactory::MaxFilter(OvSurface* source, const OvStatSurfaceParam* param)
{
    return filter(Max, source, param);
}

OvSurface* OvFilterSurfaceFactory::RobertCrossGraFilterA(OvSurface* source, const OvStatSurfaceParam* param)
{
    return filter(RobertsA, source, param);
}

OvSurface* OvFilterSurfaceFactory::RobertCrossGraFilterB(OvSurface* source, const OvStatSurfaceParam* param)
{
    return filter(RobertsB, source, param);
}

OvSurface* OvFilterSurfaceFactory::PrewittEW(OvSurface* source, const OvStatSurfaceParam* param)
{
    return filter(PrewittEWKernel, source, param);
}

OvSurface* OvFilterSurfaceFactory::PrewittNS(OvSurface* source, const OvStatSurfaceParam* param)
{
    return filter(PrewittNSKernel, source, param);
}

OvSurface* OvFilterSurfaceFactory::SobelEW(OvSurface* source, const OvStatSurfaceParam* param)
{
    return filter(SobelEWKernel, source, param);
}

OvSurface* OvFilterSurfaceFactory::SobelNS(OvSurface* source, const OvStatSurfaceParam* param)
{
    return filter(SobelNSKernel, source, param);
}
