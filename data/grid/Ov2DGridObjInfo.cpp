/*
 * Keeps a grid's node counts, axis names and value range, and carries them through copying and the
 * archive. The range and the no-valid-node mark change together in SetValueRange and
 * SetNoValidNode, which also keep the extent's z equal to the range. Serialize translates between
 * the finite range held in memory and the empty range held in files.
 */
#include "Ov2DGridObjInfo.h"

#include "OrveArchive.h"
#include "OvSerializeHelpers.h"

Ov2DGridObjInfo::Ov2DGridObjInfo() = default;

Ov2DGridObjInfo::~Ov2DGridObjInfo() = default;

// Shared by operator= and Copy, so a new member of this class is added here once for both. The
// mark travels too, or a copied 0 .. 0 would read as a real range.
void Ov2DGridObjInfo::copyOwnFields(const Ov2DGridObjInfo& source)
{
    colCount = source.colCount;
    rowCount = source.rowCount;
    colAxisName = source.colAxisName;
    rowAxisName = source.rowAxisName;
    m_noValidNode = source.m_noValidNode;
}

void Ov2DGridObjInfo::SetNoValidNode()
{
    m_noValidNode = true;
    dataMin = dataMax = 0.0;
    limit.SetMinZ(0.0);
    limit.SetMaxZ(0.0);
}

void Ov2DGridObjInfo::SetValueRange(double minimum, double maximum)
{
    // A scan that starts at DBL_MAX and -DBL_MAX and meets no value ends up here; a constant grid
    // such as 5 .. 5 is a real range and goes on.
    if (minimum > maximum) {
        SetNoValidNode();
        return;
    }
    m_noValidNode = false;
    dataMin = minimum;
    dataMax = maximum;
    limit.SetMinZ(minimum);
    limit.SetMaxZ(maximum);
}

Ov2DGridObjInfo& Ov2DGridObjInfo::operator=(const Ov2DGridObjInfo& other)
{
    if (this != &other) {
        Ov3DObjectInfo::operator=(other);
        copyOwnFields(other);
    }
    return *this;
}

bool Ov2DGridObjInfo::Copy(OvDataObjectInfo* source)
{
    auto* info = dynamic_cast<Ov2DGridObjInfo*>(source);
    if (!info || !Ov3DObjectInfo::Copy(source))
        return false;
    copyOwnFields(*info);
    return true;
}

bool Ov2DGridObjInfo::Serialize(OrveArchive& ar)
{
    if (ar.IsStoring() && m_noValidNode) {
        // Stored as the empty range, as files have always held a grid without a value.
        const double minimum = dataMin, maximum = dataMax;
        dataMin = DBL_MAX;
        dataMax = -DBL_MAX;
        const bool stored = Ov3DObjectInfo::Serialize(ar);
        // The members are put back before the result is tested, so a failed store still leaves the
        // info as it was.
        dataMin = minimum;
        dataMax = maximum;
        if (!stored)
            return false;
    } else {
        if (!Ov3DObjectInfo::Serialize(ar))
            return false;
        if (!ar.IsStoring() && dataMin > dataMax)
            SetNoValidNode();
    }
    if (!OvSerializeVersion(ar, this, "Ov2DGridObjInfo"))
        return false;
    if (ar.IsStoring()) {
        // The counts are 64-bit in the archive though 32-bit in memory, so loading must read them
        // as quint64 to stay in step.
        ar << static_cast<quint64>(colCount) << static_cast<quint64>(rowCount) << colAxisName << rowAxisName;
        return ar.IsOk();
    }
    quint64 cols = 0;
    quint64 rows = 0;
    ar >> cols >> rows >> colAxisName >> rowAxisName;
    if (!ar.IsOk())
        return false;
    colCount = static_cast<quint32>(cols);
    rowCount = static_cast<quint32>(rows);
    return true;
}

OvHistgram& Ov2DGridObjInfo::GetHistgram()
{
    return histogram;
}

bool Ov2DGridObjInfo::IsValid() const
{
    // A grid marked as having no valid node can pass, since 0 .. 0 meets the range test;
    // HasValidNode tells the two apart.
    return dataMin <= dataMax && colCount > 0 && rowCount > 0;
}

bool Ov2DGridObjInfo::CoordToIndex(double, double, double&, double&)
{
    return true;
}

bool Ov2DGridObjInfo::IndexToCoord(double, double, double&, double&)
{
    return false;
}

bool Ov2DGridObjInfo::BatchCoordToIndex(const std::vector<double>&, const std::vector<double>&,
                                        std::vector<double>& out1, std::vector<double>& out2)
{
    // Cleared so that results of an earlier call cannot be taken for this one's.
    out1.clear();
    out2.clear();
    return false;
}

bool Ov2DGridObjInfo::BatchIndexToCoord(const std::vector<double>&, const std::vector<double>&,
                                        std::vector<double>& out1, std::vector<double>& out2)
{
    out1.clear();
    out2.clear();
    return false;
}
