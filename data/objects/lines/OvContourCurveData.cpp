/*
 * Holds the levels of one contour map as owned raw pointers and serializes them as a version, a
 * 64-bit count and the level records in list order. Copy construction goes through assignment,
 * which empties the target before it appends copies.
 */
#include "OvContourCurveData.h"

#include "OrveArchive.h"
#include "OvContourLevel.h"
#include "OvOwnedPointers.h"
#include "OvSerializeHelpers.h"

#include <memory>

OvContourCurveData::OvContourCurveData(const OvContourCurveData& other)
{
    *this = other;
}

OvContourCurveData& OvContourCurveData::operator=(const OvContourCurveData& other)
{
    // Without this test a self-assignment would remove the levels it is about to copy.
    if (this == &other)
        return *this;
    RemoveAllLevels();
    OvAppendCopies(other.m_levels, m_levels);
    return *this;
}

OvContourCurveData::~OvContourCurveData()
{
    RemoveAllLevels();
}

void OvContourCurveData::AddLevel(OvContourLevel* level)
{
    // Null is dropped here because Serialize calls each level without testing the pointer.
    if (level)
        m_levels.push_back(level);
}

void OvContourCurveData::RemoveAllLevels()
{
    OvDeleteAll(m_levels);
}

bool OvContourCurveData::Serialize(OrveArchive& ar)
{
    if (!OvSerializeVersion(ar, "OvContourCurveData"))
        return false;
    if (ar.IsStoring()) {
        ar << static_cast<quint64>(m_levels.size());
        for (OvContourLevel* level : m_levels) {
            if (!level->Serialize(ar))
                return false;
        }
        return ar.IsOk();
    }
    quint64 count = 0;
    if (!ar.ReadCount(count, OvContourLevel::kEmptyRecordBytes))
        return false;
    // Loading appends to the levels already held.
    for (quint64 i = 0; i < count; ++i) {
        auto level = std::make_unique<OvContourLevel>();
        // The unique pointer frees a level that fails to load, but earlier ones stay: if the third
        // of five fails, the list has gained two levels and the result is false.
        if (!level->Serialize(ar))
            return false;
        m_levels.push_back(level.release());
    }
    return true;
}
