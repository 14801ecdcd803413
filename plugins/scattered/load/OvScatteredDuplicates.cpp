/*
 * Hashes coordinate keys and assigns coordinates to grid cells for the duplicate removal template.
 */
#include "OvScatteredDuplicates.h"

namespace OvScatteredDuplicatesDetail {

// Hashes the raw bits, so keys must pass through canonical first: -0.0 equals 0.0 but has
// different bits.
size_t KeyHash::operator()(const Key& k) const
{
    quint64 bits[3];
    std::memcpy(&bits[0], &k.x, 8);
    std::memcpy(&bits[1], &k.y, 8);
    std::memcpy(&bits[2], &k.z, 8);
    quint64 h = 0x9E3779B97F4A7C15ull;
    for (quint64 b : bits) {
        h ^= b + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xFF51AFD7ED558CCDull;
    }
    return size_t(h ^ (h >> 33));
}

int cellOf(double v, double minimum, double span)
{
    if (!(span <= -1e-20 || span >= 1e-20) || !std::isfinite(span))
        return 0;
    // Scaling by 49 puts only the top end in cell 49: with minimum 0 and span 10, 5 gives 24.5,
    // hence cell 24.
    const double cell = (v - minimum) / span * 49;
    if (!(cell >= 0))
        return 0;
    return cell >= 49 ? 49 : int(cell);
}

} // namespace OvScatteredDuplicatesDetail
