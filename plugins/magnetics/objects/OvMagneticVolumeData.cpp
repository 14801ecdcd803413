/*
 * Reads and writes the lines of a magnetic volume, and ties each data handle to the volume whose
 * lines it uses. A line's record starts with a version and is otherwise made of counted arrays, so
 * loading must follow the exact order of storing. A handle with a volume passes line requests on
 * to it, and one without a volume works on its own list.
 */
#include "OvMagneticVolumeData.h"

#include "OrveArchive.h"
#include "OvMagneticProspectVolume.h"

namespace {

// A u64 count and as many doubles; the count must fit in the rest of the file.
bool readDoubles(OrveArchive& ar, std::vector<double>& out)
{
    quint64 count = 0;
    if (!ar.ReadCount(count, 8))
        return false;
    out.assign(size_t(count), 0.0);
    if (count)
        ar.ReadFromFile(out.data(), count * 8);
    return ar.IsOk();
}

// Writes the layout readDoubles expects: three values give a count of 3 and then 24 bytes.
void writeDoubles(OrveArchive& ar, const std::vector<double>& values)
{
    ar << quint64(values.size());
    if (!values.empty())
        ar.WriteToFile(values.data(), quint64(values.size()) * 8);
}

} // namespace

// Returning false can leave the line partly filled, since members are overwritten as they are
// read.
bool OvMagneticLineNo::Serialize(OrveArchive& ar)
{
    if (ar.IsStoring()) {
        ar << qint16(1) << lineNumber << blankValue;
        writeDoubles(ar, stationNumbers);
        writeDoubles(ar, x);
        writeDoubles(ar, y);
        ar << quint64(values.size());
        // Every station carries its own slice count, so stations of one line may differ in length.
        for (const std::vector<float>& station : values) {
            ar << quint64(station.size());
            if (!station.empty())
                ar.WriteToFile(station.data(), quint64(station.size()) * 4);
        }
        return ar.IsOk();
    }
    qint16 version = 0;
    ar >> version;
    if (!ar.IsOk() || version != 1)
        return false;
    ar >> lineNumber >> blankValue;
    if (!readDoubles(ar, stationNumbers) || !readDoubles(ar, x) || !readDoubles(ar, y))
        return false;
    quint64 stations = 0;
    // Each station holds at least its 8-byte slice count.
    if (!ar.ReadCount(stations, 8))
        return false;
    values.assign(size_t(stations), {});
    for (std::vector<float>& station : values) {
        quint64 slices = 0;
        if (!ar.ReadCount(slices, 4))
            return false;
        station.assign(size_t(slices), 0.0f);
        if (slices)
            ar.ReadFromFile(station.data(), slices * 4);
        if (!ar.IsOk())
            return false;
    }
    // Every station has its number and position, or the record is damaged.
    return ar.IsOk() && stationNumbers.size() == values.size() && x.size() == values.size() &&
           y.size() == values.size();
}

OvMagneticVolumeData::OvMagneticVolumeData(OvMagneticProspectVolume* volume) : m_pVolume(volume)
{
    if (m_pVolume)
        m_pVolume->AttachVolumeData(this);
}

OvMagneticVolumeData::~OvMagneticVolumeData()
{
    if (m_pVolume)
        m_pVolume->DetachVolumeData(this);
}

// The returned list stays owned by the volume or the handle. After Detach this gives m_ownLines,
// which is null until SetLines fills it.
OvMagneticLineList* OvMagneticVolumeData::GetLines()
{
    if (!m_pVolume)
        return m_ownLines.get();
    if (!m_pVolume->GetSharedLines() && !m_pVolume->LoadVolumeData(this))
        return nullptr;
    return m_pVolume->GetSharedLines();
}

void OvMagneticVolumeData::SetLines(std::unique_ptr<OvMagneticLineList> lines)
{
    if (m_pVolume)
        m_pVolume->SetSharedLines(std::move(lines));
    else
        m_ownLines = std::move(lines);
}
