#pragma once

#include "OvNDPoint.h"
#include "OvScatteredTextReader.h"
#include "OvTaskScatteredAttrLoaderParam.h"

// Reads points with attribute values from delimited text files by an attribute load's
// settings: commas, tabs, semicolons and runs of white space separate fields. A row
// missing an attribute field gets the invalid value there; a short row is dropped or
// filled as the settings say; a row whose fields in use are not numbers is skipped and
// counted, as is a point with an infinite or undefined coordinate.
class OvScatteredAttrTextReader
{
public:
    explicit OvScatteredAttrTextReader(const OvTaskScatteredAttrLoaderParam& param);

    void SplitLine(const char* begin, const char* end, std::vector<OvScatteredTextReader::Field>& fields);
    bool ReadFile(const QString& fileName, std::vector<OvNDPoint>& points, OvScatteredTextReader::Counts& counts,
                  QString& error, const OvScatteredTextReader::Progress& progress = {});
    // The row's point; false for a row that is dropped.
    bool ReadPoint(const std::vector<OvScatteredTextReader::Field>& fields, OvNDPoint& point,
                   OvScatteredTextReader::Counts& counts) const;

    // Whether a value stands for the invalid value (within 1e-10, or no number at all).
    bool IsInvalid(double v) const;

private:
    OvTaskScatteredAttrLoaderParam m_param;
    OvScatteredTextReader m_splitter;
    int m_nNeeded = 0;
    std::vector<OvScatteredTextReader::Field> m_fields;
};
