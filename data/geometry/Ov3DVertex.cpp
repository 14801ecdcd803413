/*
 * Ranks vertices for Ov3DVertexSet, where two that differ only in z are duplicates.
 */
#include "Ov3DVertex.h"

#include <cmath>

bool Ov3DVertex::operator<(const Ov3DVertex& other) const
{
    if (std::fabs(m_point.x - other.m_point.x) >= 1e-15)
        return m_point.x < other.m_point.x;
    return m_point.y < other.m_point.y;
}
