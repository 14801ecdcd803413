#pragma once

#include "OvTDataMatrix2D.h"

#include <QString>

#include <cfloat>
#include <vector>

class OrveArchive;
class OvIrreSurfaceLine;

// The survey lines of one irregular surface, and their conversion into matrices
// of one row per line (in list order) and one column per distinct station id
// (in ascending order). The data owns its lines.
class OvIrreSurfaceData
{
public:
    OvIrreSurfaceData() = default;
    // Deep copies: a copy never shares lines with its source.
    OvIrreSurfaceData(const OvIrreSurfaceData& other);
    OvIrreSurfaceData& operator=(const OvIrreSurfaceData& other);
    virtual ~OvIrreSurfaceData();

    // Loading replaces the lines only when every line record was read.
    virtual bool Serialize(OrveArchive& ar);

    unsigned int GetLineCount() const { return static_cast<unsigned int>(lines.size()); }
    // Distinct station ids over all lines.
    unsigned int GetStationCount() const;

    // One matrix each; cells that no station fills hold the fill value.
    bool GetCoordX(OvTDataMatrix2D<double>& matrix) const;
    bool GetCoordY(OvTDataMatrix2D<double>& matrix) const;
    bool GetCoordZ(OvTDataMatrix2D<double>& matrix) const;
    bool GetValues(OvTDataMatrix2D<double>& matrix) const;
    // The four matrices in one pass; a coordinate the data lacks leaves its matrix without cells.
    bool GetGridData(OvTDataMatrix2D<double>& x, OvTDataMatrix2D<double>& y, OvTDataMatrix2D<double>& z,
                     OvTDataMatrix2D<double>& values) const;

    bool OffsetValue(double dx, double dy, double dz, double dv);
    // At least one line, and every line valid.
    bool IsValid() const;
    void RemoveAllLines();

    QString lineAxisTitle;
    QString stationAxisTitle;
    bool hasX = false;
    bool hasY = false;
    bool hasZ = false;
    std::vector<OvIrreSurfaceLine*> lines;
    double fillValue = DBL_MAX;

protected:
    // The distinct station ids of all lines, ascending; false (with a message) when there are none.
    bool getSortedStationID(std::vector<qint64>& ids) const;

private:
    enum EMatrix { eX = 0, eY = 1, eZ = 2, eValues = 3, eMatrixCount = 4 };
    // Fills the targets that are not null; a coordinate the data lacks leaves its target without cells.
    bool convert(OvTDataMatrix2D<double>* const targets[eMatrixCount]) const;
    // One matrix; false with "No row found when get irregular surface data" when
    // there are no lines or the data lacks that coordinate.
    bool convertOne(EMatrix which, OvTDataMatrix2D<double>& matrix) const;
};
