#pragma once

#include <vector>

class OrveArchive;
class OvContourLevel;

// The ordered levels of one contour map. The curve set owns its levels.
class OvContourCurveData
{
public:
    OvContourCurveData() = default;
    // Deep copies: a copy never shares levels with its source.
    OvContourCurveData(const OvContourCurveData& other);
    OvContourCurveData& operator=(const OvContourCurveData& other);
    virtual ~OvContourCurveData();

    virtual bool Serialize(OrveArchive& ar);

    // The level list itself; callers read and may edit it.
    std::vector<OvContourLevel*>* GetLevelsData() { return &m_levels; }
    const std::vector<OvContourLevel*>& GetLevels() const { return m_levels; }
    unsigned int GetLevelsCount() const { return static_cast<unsigned int>(m_levels.size()); }
    // Takes ownership.
    void AddLevel(OvContourLevel* level);
    void RemoveAllLevels();

private:
    std::vector<OvContourLevel*> m_levels;
};
