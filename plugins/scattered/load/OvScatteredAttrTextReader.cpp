/*
 * Turns each line of a text file into a point with attribute values, leaving the file access and
 * the splitting to an OvScatteredTextReader. ReadFile lets that reader walk the lines, splits each
 * into m_fields and passes them to ReadPoint, which decides whether the row becomes a point.
 * Coordinates are judged more strictly than attributes: a bad coordinate drops the row, while a
 * non-finite attribute is merely replaced.
 */
#include "OvScatteredAttrTextReader.h"

#include <algorithm>
#include <cmath>

namespace {

// Only the delimiter flags of this param matter, because the splitter's own column and start row
// settings are not used by this class.
OvTaskScatteredLoaderParam fixedSeparators()
{
    OvTaskScatteredLoaderParam param;
    param.m_bDelimOther = false;
    return param;
}

} // namespace

OvScatteredAttrTextReader::OvScatteredAttrTextReader(const OvTaskScatteredAttrLoaderParam& param)
    : m_param(param), m_splitter(fixedSeparators())
{
    // Columns count from 0, so x, y, z in 0, 1, 4 need 5 fields, and a negative column needs none.
    // Attribute columns are left out, so a row lacking only those is not short.
    m_nNeeded = std::max({0, param.m_nColumnX + 1, param.m_nColumnY + 1, param.m_nColumnZ + 1});
}

void OvScatteredAttrTextReader::SplitLine(const char* begin, const char* end,
                                          std::vector<OvScatteredTextReader::Field>& fields)
{
    m_splitter.SplitLine(begin, end, fields);
}

bool OvScatteredAttrTextReader::IsInvalid(double v) const
{
    // The test is negated because a comparison with NaN is false, which makes NaN count as
    // invalid.
    return !(std::fabs(v - m_param.m_dInvalidValue) > 1e-10);
}

bool OvScatteredAttrTextReader::ReadPoint(const std::vector<OvScatteredTextReader::Field>& fields, OvNDPoint& point,
                                          OvScatteredTextReader::Counts& counts) const
{
    const qint64 count = qint64(fields.size());
    // Mode 2 lets a short row through. With x, y, z in 0, 1, 2, a row of two fields then gets the
    // invalid value as its z, whereas a missing x or y drops the row further down.
    if (count < m_nNeeded && m_param.m_nShortRowMode != 2) {
        OvScatteredTextReader::CountShortRow(fields, counts);
        return false;
    }
    // A column past the row (or none at all) reads as the invalid value.
    auto valueAt = [&](qint32 column, double& value) {
        if (column < 0 || column >= count) {
            value = m_param.m_dInvalidValue;
            return true;
        }
        const OvScatteredTextReader::Field& field = fields[size_t(column)];
        return OvScatteredTextReader::FieldValue(field.first, field.second, value);
    };
    double xyz[3] = {0, 0, 0};
    const qint32 columns[3] = {m_param.m_nColumnX, m_param.m_nColumnY, m_param.m_nColumnZ};
    for (int a = 0; a < 3; ++a) {
        // An axis with a negative column stays 0; asking valueAt for it would give the invalid
        // value instead.
        if (columns[a] >= 0 && !valueAt(columns[a], xyz[a])) {
            ++counts.unreadableRows;
            return false;
        }
    }
    std::vector<double> values(m_param.m_vecDataColumns.size());
    for (size_t i = 0; i < values.size(); ++i) {
        if (!valueAt(m_param.m_vecDataColumns[i], values[i])) {
            ++counts.unreadableRows;
            return false;
        }
        if (!std::isfinite(values[i]))
            values[i] = m_param.m_dInvalidValue;
    }
    // This runs before the finite check, so a row marked invalid in x or y is dropped without
    // being counted. An infinite x or y goes on to the count below.
    if (IsInvalid(xyz[0]) || IsInvalid(xyz[1]))
        return false;
    if (!std::isfinite(xyz[0]) || !std::isfinite(xyz[1]) || !std::isfinite(xyz[2])) {
        ++counts.nonFiniteRows;
        return false;
    }
    point = OvNDPoint(xyz[0], xyz[1], xyz[2], values);
    return true;
}

bool OvScatteredAttrTextReader::ReadFile(const QString& fileName, std::vector<OvNDPoint>& points,
                                         OvScatteredTextReader::Counts& counts, QString& error,
                                         const OvScatteredTextReader::Progress& progress)
{
    OvNDPoint point;
    return m_splitter.ForEachLine(fileName, m_param.m_nSkipRows, counts, error, progress,
                                  [&](const char* begin, const char* end) {
                                      // The fields point into the line being read and are good
                                      // only until this callback returns.
                                      m_splitter.SplitLine(begin, end, m_fields);
                                      if (ReadPoint(m_fields, point, counts)) {
                                          points.push_back(point);
                                          ++counts.points;
                                      }
                                  });
}
