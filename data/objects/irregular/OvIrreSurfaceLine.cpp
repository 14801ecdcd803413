/*
 * Checks, shifts and serializes one survey line kept as parallel arrays, where the same index
 * means the same station. A stored record is the version, the line id, three flags and five
 * sequences, each a 64-bit count followed by the raw elements. Storing and loading must keep the
 * same sequence order, because nothing in the record names the arrays.
 */
#include "OvIrreSurfaceLine.h"

#include "OrveArchive.h"
#include "OvSerializeHelpers.h"

#include <new>

namespace {

template <class T>
void storeSequence(OrveArchive& ar, const std::vector<T>& values)
{
    ar << static_cast<quint64>(values.size());
    ar.WriteToFile(values.data(), static_cast<quint64>(values.size()) * sizeof(T));
}

template <class T>
bool loadSequence(OrveArchive& ar, std::vector<T>& values)
{
    quint64 count = 0;
    if (!ar.ReadCount(count, sizeof(T)))
        return false;
    try {
        values.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc&) {
        // A count can be accepted and still need more memory than is available. Marking the
        // archive as failed turns that into an ordinary load error, so no exception passes through
        // the callers.
        ar.SetError();
        return false;
    }
    return ar.ReadFromFile(values.data(), count * sizeof(T)).IsOk();
}

void offset(std::vector<double>& values, double delta)
{
    for (double& v : values)
        v += delta;
}

} // namespace

bool OvIrreSurfaceLine::IsValid() const
{
    const size_t n = stationIDs.size();
    // The number of station ids is the reference. With 4 ids, 4 values and only hasX set, x needs
    // 4 entries, while y and z may have any size because their flags are clear.
    return values.size() == n && (!hasX || x.size() == n) && (!hasY || y.size() == n) && (!hasZ || z.size() == n);
}

bool OvIrreSurfaceLine::OffsetValue(double dx, double dy, double dz, double dv)
{
    if (hasX)
        offset(x, dx);
    if (hasY)
        offset(y, dy);
    if (hasZ)
        offset(z, dz);
    offset(values, dv);
    return true;
}

bool OvIrreSurfaceLine::Serialize(OrveArchive& ar)
{
    if (!OvSerializeVersion(ar, "OvIrreSurfaceLine"))
        return false;
    if (ar.IsStoring()) {
        ar << lineID << hasX << hasY << hasZ;
        // Coordinates are stored even when their flag is clear, so all five counts are present in
        // every record. They are the 5 * 8 bytes in kEmptyRecordBytes, which adds up to 53.
        storeSequence(ar, x);
        storeSequence(ar, y);
        storeSequence(ar, z);
        storeSequence(ar, stationIDs);
        storeSequence(ar, values);
        return ar.IsOk();
    }
    OvIrreSurfaceLine read;
    ar >> read.lineID >> read.hasX >> read.hasY >> read.hasZ;
    if (!ar.IsOk() || !loadSequence(ar, read.x) || !loadSequence(ar, read.y) || !loadSequence(ar, read.z) ||
        !loadSequence(ar, read.stationIDs) || !loadSequence(ar, read.values))
        return false;
    *this = std::move(read);
    return true;
}
