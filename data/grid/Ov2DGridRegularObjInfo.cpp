/*
 * Describes a regular grid by three reference nodes and turns fractional node indices into map
 * coordinates by walking from the origin along the two edges. Lengths and spacings are worked out
 * on each call from the nodes and the counts, and through virtual calls, so a subclass that
 * overrides the lengths changes the index conversion too. The histogram is filled on demand: the
 * info looks up its grid in the project by id and reads the values from there.
 */
#include "Ov2DGridRegularObjInfo.h"

#include "Ov2DGridRegularObj.h"
#include "OvDataMsgRoute.h"
#include "OvProject.h"
#include "OvSerializeHelpers.h"
#include "OvTDataMatrix2D.h"

#include <algorithm>
#include <cmath>

namespace {
// Edges no longer than this count as having no direction, which guards the divisions in
// IndexToCoord.
constexpr double kTinyLength = 1e-20;
} // namespace

Ov2DGridRegularObjInfo::Ov2DGridRegularObjInfo() = default;

Ov2DGridRegularObjInfo::~Ov2DGridRegularObjInfo() = default;

// Shared by operator= and Copy, so a new geometry field has to be added here and in Serialize.
void Ov2DGridRegularObjInfo::copyOwnFields(const Ov2DGridRegularObjInfo& source)
{
    originX = source.originX;
    originY = source.originY;
    colEndX = source.colEndX;
    colEndY = source.colEndY;
    rowEndX = source.rowEndX;
    rowEndY = source.rowEndY;
}

Ov2DGridRegularObjInfo& Ov2DGridRegularObjInfo::operator=(const Ov2DGridRegularObjInfo& other)
{
    if (this != &other) {
        Ov2DGridObjInfo::operator=(other);
        copyOwnFields(other);
    }
    return *this;
}

bool Ov2DGridRegularObjInfo::Copy(OvDataObjectInfo* source)
{
    // The type test comes before the base copy, so a null source or one of another kind leaves
    // this info unchanged.
    auto* info = dynamic_cast<Ov2DGridRegularObjInfo*>(source);
    if (!info || !Ov2DGridObjInfo::Copy(source))
        return false;
    copyOwnFields(*info);
    return true;
}

bool Ov2DGridRegularObjInfo::Serialize(OrveArchive& ar)
{
    if (!Ov2DGridObjInfo::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "Ov2DGridRegularObjInfo"))
        return false;
    return OvSerializeDoubles(ar, {&originX, &originY, &colEndX, &colEndY, &rowEndX, &rowEndY});
}

bool Ov2DGridRegularObjInfo::IsValid() const
{
    return Ov2DGridObjInfo::IsValid() && colCount > 0 && rowCount > 0;
}

double Ov2DGridRegularObjInfo::GetColsLength() const
{
    return std::hypot(colEndX - originX, colEndY - originY);
}

double Ov2DGridRegularObjInfo::GetRowsLength() const
{
    return std::hypot(rowEndX - originX, rowEndY - originY);
}

double Ov2DGridRegularObjInfo::GetColSpace() const
{
    // n nodes span n - 1 intervals: a length of 50 with 11 columns gives 5. A single column would
    // divide by zero.
    return colCount <= 1 ? 0.0 : GetColsLength() / (colCount - 1);
}

double Ov2DGridRegularObjInfo::GetRowSpace() const
{
    return rowCount <= 1 ? 0.0 : GetRowsLength() / (rowCount - 1);
}

// The corner opposite the origin: the end of the last column on the last row.
bool Ov2DGridRegularObjInfo::GetCoordCeRe(double& x, double& y)
{
    x = colEndX + rowEndX - originX;
    y = colEndY + rowEndY - originY;
    return true;
}

bool Ov2DGridRegularObjInfo::IndexToCoord(double col, double row, double& x, double& y)
{
    // dc and dr are distances along the edges. With origin (100, 200), column end (130, 240) and
    // 11 columns, the length is 50 and the spacing 5, so column 2 gives dc = 10 and moves the
    // point by (6, 8) to (106, 208). Indices are not clamped; those outside the grid extrapolate.
    const double dc = col * GetColSpace();
    const double dr = row * GetRowSpace();
    const double colsLength = GetColsLength();
    const double rowsLength = GetRowsLength();
    // Each direction contributes only when its own length is not zero, so a grid
    // of one row or one column gets no 0/0 term.
    x = originX;
    y = originY;
    if (std::fabs(colsLength) > kTinyLength) {
        x += (colEndX - originX) * dc / colsLength;
        y += (colEndY - originY) * dc / colsLength;
    }
    if (std::fabs(rowsLength) > kTinyLength) {
        x += (rowEndX - originX) * dr / rowsLength;
        y += (rowEndY - originY) * dr / rowsLength;
    }
    return true;
}

bool Ov2DGridRegularObjInfo::BatchCoordToIndex(const std::vector<double>&, const std::vector<double>&,
                                               std::vector<double>& out1, std::vector<double>& out2)
{
    out1.clear();
    out2.clear();
    return true;
}

bool Ov2DGridRegularObjInfo::BatchIndexToCoord(const std::vector<double>&, const std::vector<double>&,
                                               std::vector<double>& out1, std::vector<double>& out2)
{
    out1.clear();
    out2.clear();
    return true;
}

OvHistgram& Ov2DGridRegularObjInfo::GetHistgram()
{
    // A grid of one value has its histogram too: every node in the first bin, which the
    // histogram page draws as one bar at that value.
    if (!IsValid() || histogram.IsAvailable() || !HasValidNode())
        return histogram;
    // Each early return hands back the histogram unfilled, and a later call tries again, for
    // instance once the grid has joined the project.
    OvProject* project = GetProject();
    if (!project)
        return histogram;
    auto* grid = dynamic_cast<Ov2DGridRegularObj*>(project->FindDataObj(objectID));
    if (!grid)
        return histogram;
    OvTDataMatrix2D<double> values;
    if (!grid->GetGridDataArray(values) || !values.data || values.GetCellCount() == 0)
        return histogram;
    // The matrix lives only for this call; the callback passes on every cell, blanks included.
    histogram.FillDataBins(dataMin, dataMax, [&](const auto& count) {
        std::for_each(values.data.get(), values.data.get() + values.GetCellCount(), count);
    });
    return histogram;
}
