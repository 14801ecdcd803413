/*
 * Holds survey lines, each with its own stations, and lays them out as matrices for callers that
 * need a regular grid. The distinct station ids of all lines, in ascending order, become the
 * columns, and the lines in their stored order become the rows. The single-matrix getters and
 * GetGridData() all go through convert(), which checks the total size before allocating. The
 * object owns its lines through raw pointers, so copying is deep and every replacement deletes the
 * old lines first.
 */
#include "OvIrreSurfaceData.h"

#include "OrveArchive.h"
#include "OvEventsLog.h"
#include "OvIrreSurfaceLine.h"
#include "OvOwnedPointers.h"
#include "OvSerializeHelpers.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("OvIrreSurfaceData", text);
}

void reportNoRow()
{
    OutputEventsLog(OvEventsLog::eCritical, translated("No row found when get irregular surface data"));
}

// Whether count matrices of rows x cols doubles may be allocated together.
bool matricesFit(quint64 rows, quint64 cols, quint64 count)
{
    // With both sides at most 2^32 - 1, their product below cannot overflow 64 bits. The next test
    // guards the multiplication by count. For 3 lines, 4 stations and 4 matrices, the last call
    // asks about 48 doubles.
    if (rows > std::numeric_limits<quint32>::max() || cols > std::numeric_limits<quint32>::max())
        return false;
    const quint64 cells = rows * cols;
    if (count > 0 && cells > std::numeric_limits<quint64>::max() / count)
        return false;
    return OvMatrixAllocationAllowed(cells * count, sizeof(double));
}

// The distinct station ids of all lines, ascending.
std::vector<qint64> distinctStationIDs(const std::vector<OvIrreSurfaceLine*>& lines)
{
    // Counting first lets the list be reserved once. Lines that convert() will later skip count as
    // well, so their stations also get columns.
    size_t total = 0;
    for (const OvIrreSurfaceLine* line : lines)
        total += line->stationIDs.size();
    std::vector<qint64> ids;
    ids.reserve(total);
    for (const OvIrreSurfaceLine* line : lines)
        ids.insert(ids.end(), line->stationIDs.begin(), line->stationIDs.end());
    std::sort(ids.begin(), ids.end());
    // unique() drops only neighbouring repeats, so it depends on the sort before it.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

} // namespace

OvIrreSurfaceData::OvIrreSurfaceData(const OvIrreSurfaceData& other)
{
    *this = other;
}

OvIrreSurfaceData& OvIrreSurfaceData::operator=(const OvIrreSurfaceData& other)
{
    if (this == &other)
        return *this;
    // The old lines are deleted before the copies are appended, since OvAppendCopies() adds to
    // whatever the list holds.
    RemoveAllLines();
    lineAxisTitle = other.lineAxisTitle;
    stationAxisTitle = other.stationAxisTitle;
    hasX = other.hasX;
    hasY = other.hasY;
    hasZ = other.hasZ;
    fillValue = other.fillValue;
    OvAppendCopies(other.lines, lines);
    return *this;
}

OvIrreSurfaceData::~OvIrreSurfaceData()
{
    RemoveAllLines();
}

void OvIrreSurfaceData::RemoveAllLines()
{
    OvDeleteAll(lines);
}

bool OvIrreSurfaceData::getSortedStationID(std::vector<qint64>& ids) const
{
    const std::vector<qint64> distinct = distinctStationIDs(lines);
    if (distinct.empty()) {
        OutputEventsLog(OvEventsLog::eCritical, translated("No column found when get irregular surface data"));
        return false;
    }
    // Ids are appended to the caller's list and the whole is sorted again; convert() passes an
    // empty list, so it gets exactly the distinct ids.
    ids.insert(ids.end(), distinct.begin(), distinct.end());
    std::sort(ids.begin(), ids.end());
    return true;
}

unsigned int OvIrreSurfaceData::GetStationCount() const
{
    // The full id list is built and sorted on each call, so keep the result rather than calling
    // this in a loop. Lines with stations {1, 3} and {2, 3} give 3.
    return static_cast<unsigned int>(distinctStationIDs(lines).size());
}

bool OvIrreSurfaceData::convert(OvTDataMatrix2D<double>* const targets[eMatrixCount]) const
{
    std::vector<qint64> ids;
    if (!getSortedStationID(ids))
        return false;

    // The slots stand for X, Y, Z and values, in the order of the EMatrix constants; targets,
    // created and sources below use the same order.
    const bool flags[eMatrixCount] = {hasX, hasY, hasZ, true};
    OvTDataMatrix2D<double>* created[eMatrixCount] = {};
    quint64 count = 0;
    for (int m = 0; m < eMatrixCount; ++m) {
        if (!targets[m])
            continue;
        // A requested matrix is released even if its axis is absent or the size is refused below,
        // so its old contents do not survive.
        targets[m]->Release();
        targets[m]->invalidValue = fillValue;
        if (flags[m]) {
            created[m] = targets[m];
            ++count;
        }
    }
    // Stations that differ between lines multiply the cells; refuse before allocating.
    if (!matricesFit(lines.size(), ids.size(), count)) {
        OutputEventsLog(OvEventsLog::eCritical,
                        translated("Irregular surface data of %1 lines and %2 stations is too large to convert to grids.")
                            .arg(lines.size())
                            .arg(ids.size()));
        return false;
    }
    // The casts lose nothing, because matricesFit() has held both numbers within quint32.
    const auto cols = static_cast<quint32>(ids.size());
    const auto rows = static_cast<quint32>(lines.size());
    for (int m = 0; m < eMatrixCount; ++m) {
        // If one allocation fails, all the matrices are released, so the caller is not left with a
        // partial set.
        if (created[m] && !created[m]->Create(cols, rows)) {
            for (OvTDataMatrix2D<double>* matrix : created) {
                if (matrix)
                    matrix->Release();
            }
            return false;
        }
    }

    quint64 skipped = 0;
    for (quint32 r = 0; r < rows; ++r) {
        const OvIrreSurfaceLine& line = *lines[r];
        // A line whose sequences disagree with its stations cannot be placed.
        if (!line.IsValid()) {
            ++skipped;
            continue;
        }
        // A line may lack an axis that the surface as a whole has; its null source then leaves
        // that row of the matrix unwritten.
        const std::vector<double>* sources[eMatrixCount] = {line.hasX ? &line.x : nullptr, line.hasY ? &line.y : nullptr,
                                                             line.hasZ ? &line.z : nullptr, &line.values};
        for (size_t k = 0; k < line.stationIDs.size(); ++k) {
            // The search finds the exact id, as ids is sorted and holds every station. With ids
            // {1, 2, 3}, a line with stations {1, 3} fills columns 0 and 2, and nothing is written
            // to column 1. If a line repeats a station, the later value wins.
            const auto c = static_cast<quint32>(std::lower_bound(ids.begin(), ids.end(), line.stationIDs[k]) - ids.begin());
            for (int m = 0; m < eMatrixCount; ++m) {
                if (created[m] && sources[m])
                    created[m]->At(c, r) = (*sources[m])[k];
            }
        }
    }
    // Skipped lines bring a warning only; the conversion still succeeds.
    if (skipped > 0) {
        OutputEventsLog(OvEventsLog::eWarning,
                        translated("%1 lines of the irregular surface data have fewer coordinates or values than stations; "
                                   "their rows are left blank.")
                            .arg(skipped));
    }
    return true;
}

bool OvIrreSurfaceData::convertOne(EMatrix which, OvTDataMatrix2D<double>& matrix) const
{
    const bool present[eMatrixCount] = {hasX, hasY, hasZ, true};
    // Asking for an absent axis fails here, whereas GetGridData() succeeds and leaves that matrix
    // released.
    if (lines.empty() || !present[which]) {
        reportNoRow();
        return false;
    }
    OvTDataMatrix2D<double>* targets[eMatrixCount] = {};
    // The other slots stay null, so convert() allocates just this one matrix.
    targets[which] = &matrix;
    return convert(targets);
}

bool OvIrreSurfaceData::GetCoordX(OvTDataMatrix2D<double>& matrix) const
{
    return convertOne(eX, matrix);
}

bool OvIrreSurfaceData::GetCoordY(OvTDataMatrix2D<double>& matrix) const
{
    return convertOne(eY, matrix);
}

bool OvIrreSurfaceData::GetCoordZ(OvTDataMatrix2D<double>& matrix) const
{
    return convertOne(eZ, matrix);
}

bool OvIrreSurfaceData::GetValues(OvTDataMatrix2D<double>& matrix) const
{
    return convertOne(eValues, matrix);
}

bool OvIrreSurfaceData::GetGridData(OvTDataMatrix2D<double>& x, OvTDataMatrix2D<double>& y, OvTDataMatrix2D<double>& z,
                                    OvTDataMatrix2D<double>& values) const
{
    if (lines.empty()) {
        reportNoRow();
        return false;
    }
    OvTDataMatrix2D<double>* const targets[eMatrixCount] = {&x, &y, &z, &values};
    return convert(targets);
}

bool OvIrreSurfaceData::OffsetValue(double dx, double dy, double dz, double dv)
{
    // The stored lines are changed in place, so a caller that needs the old numbers must copy the
    // data first.
    for (OvIrreSurfaceLine* line : lines)
        line->OffsetValue(dx, dy, dz, dv);
    return true;
}

bool OvIrreSurfaceData::IsValid() const
{
    return !lines.empty() &&
           std::all_of(lines.begin(), lines.end(), [](const OvIrreSurfaceLine* line) { return line->IsValid(); });
}

bool OvIrreSurfaceData::Serialize(OrveArchive& ar)
{
    if (!OvSerializeVersion(ar, "OvIrreSurfaceData"))
        return false;
    if (ar.IsStoring()) {
        // The reading half takes these fields in the same order, with the line count last before
        // the lines.
        ar << lineAxisTitle << stationAxisTitle << hasX << hasY << hasZ << fillValue
           << static_cast<quint64>(lines.size());
        for (OvIrreSurfaceLine* line : lines) {
            if (!line->Serialize(ar))
                return false;
        }
        return ar.IsOk();
    }
    // An empty stored title leaves the target as it was, so read into empty ones.
    QString lineTitle;
    QString stationTitle;
    bool x = false;
    bool y = false;
    bool z = false;
    double fill = 0.0;
    quint64 count = 0;
    ar >> lineTitle >> stationTitle >> x >> y >> z >> fill;
    if (!ar.IsOk() || !ar.ReadCount(count, OvIrreSurfaceLine::kEmptyRecordBytes))
        return false;
    // The lines are read into a separate list of owning pointers, so a failure part way frees them
    // and leaves the current lines, titles and flags as they were.
    std::vector<std::unique_ptr<OvIrreSurfaceLine>> read;
    read.reserve(static_cast<size_t>(count));
    for (quint64 i = 0; i < count; ++i) {
        auto line = std::make_unique<OvIrreSurfaceLine>();
        if (!line->Serialize(ar))
            return false;
        read.push_back(std::move(line));
    }
    // Everything has been read by now, so the old contents can go and the new ones take their
    // place.
    RemoveAllLines();
    lineAxisTitle = lineTitle;
    stationAxisTitle = stationTitle;
    hasX = x;
    hasY = y;
    hasZ = z;
    fillValue = fill;
    OvAppendReleased(read, lines);
    return true;
}
