#pragma once

#include <QtGlobal>

#include <cmath>
#include <memory>
#include <vector>

class OrveArchive;
class OvMagneticProspectVolume;

// One survey line of a magnetic volume: per station its number, position and one
// float per slice (slice 0 first).
class OvMagneticLineNo
{
public:
    virtual ~OvMagneticLineNo() = default;
    // The line's record of the volume data file; loading checks every count against
    // the bytes left before it allocates.
    virtual bool Serialize(OrveArchive& ar);

    qint64 lineNumber = 0;
    float blankValue = 1.70141e38f;
    std::vector<double> stationNumbers;
    std::vector<double> x;
    std::vector<double> y;
    std::vector<std::vector<float>> values;

    size_t GetStationCount() const { return values.size(); }
    // The value of station i in slice k; false when the line has no such value, or holds it blank (a
    // station the survey lacks): drawings leave a gap there.
    bool Value(size_t i, size_t k, double& v) const
    {
        if (i >= values.size() || k >= values[i].size())
            return false;
        const float value = values[i][k];
        if (value == blankValue || !std::isfinite(value))
            return false;
        v = double(value);
        return true;
    }
};

using OvMagneticLineList = std::vector<std::unique_ptr<OvMagneticLineNo>>;

// A user's hold on a volume's lines. Attached handles share the volume's list, which is
// read on first use and released with the last handle; a detached handle (no volume, or
// one whose volume went) owns a list of its own.
class OvMagneticVolumeData
{
public:
    explicit OvMagneticVolumeData(OvMagneticProspectVolume* volume = nullptr);
    virtual ~OvMagneticVolumeData();

    OvMagneticVolumeData(const OvMagneticVolumeData&) = delete;
    OvMagneticVolumeData& operator=(const OvMagneticVolumeData&) = delete;

    // The lines, read on demand for an attached handle; null when they cannot be read.
    OvMagneticLineList* GetLines();
    // Takes ownership of lines (for an attached handle they become the volume's list).
    void SetLines(std::unique_ptr<OvMagneticLineList> lines);

    OvMagneticProspectVolume* GetVolume() const { return m_pVolume; }
    // Called by a volume that goes while the handle still lives.
    void Detach() { m_pVolume = nullptr; }

private:
    OvMagneticProspectVolume* m_pVolume = nullptr;
    std::unique_ptr<OvMagneticLineList> m_ownLines;
};
