/*
 * Orders edges by comparing the vertices they point to, not the addresses; neither pointer may be
 * null.
 */
#include "Ov3DEdge.h"

#include "Ov3DVertex.h"

Ov3DEdge Ov3DEdge::Normalized(const Ov3DVertex* p0, const Ov3DVertex* p1)
{
    return *p0 < *p1 ? Ov3DEdge(p0, p1) : Ov3DEdge(p1, p0);
}

bool Ov3DEdge::operator<(const Ov3DEdge& other) const
{
    if (m_pFirst == other.m_pFirst)
        return *m_pSecond < *other.m_pSecond;
    return *m_pFirst < *other.m_pFirst;
}
