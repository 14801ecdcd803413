#pragma once

#include <QtGlobal>

#include <vector>

class OrveArchive;

// One survey line of an irregular surface: stations with an id, optional x, y, z
// and one value each, in the order they were appended.
class OvIrreSurfaceLine
{
public:
    OvIrreSurfaceLine() = default;
    OvIrreSurfaceLine(const OvIrreSurfaceLine& other) = default;
    OvIrreSurfaceLine& operator=(const OvIrreSurfaceLine& other) = default;
    OvIrreSurfaceLine(OvIrreSurfaceLine&& other) = default;
    OvIrreSurfaceLine& operator=(OvIrreSurfaceLine&& other) = default;
    virtual ~OvIrreSurfaceLine() = default;

    // Ids and values have one entry per station, and so has each coordinate whose flag is set.
    bool IsValid() const;
    // Moves the coordinates that the line carries and every value.
    bool OffsetValue(double dx, double dy, double dz, double dv);

    // Loading replaces the line only when the whole record was read.
    virtual bool Serialize(OrveArchive& ar);

    // Bytes of a stored line without stations.
    static constexpr qint64 kEmptyRecordBytes = 2 + 8 + 3 + 5 * 8;

    qint64 lineID = 0;
    bool hasX = false;
    bool hasY = false;
    bool hasZ = false;
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> z;
    std::vector<qint64> stationIDs;
    std::vector<double> values;
};
