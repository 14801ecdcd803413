#pragma once

#include <set>

class Ov3DVertex;

// A side of a Delaunay triangle: two borrowed vertex pointers.
class Ov3DEdge
{
public:
    Ov3DEdge(const Ov3DVertex* first, const Ov3DVertex* second) : m_pFirst(first), m_pSecond(second) {}

    const Ov3DVertex* GetFirst() const { return m_pFirst; }
    const Ov3DVertex* GetSecond() const { return m_pSecond; }

    // The edge with the smaller vertex first (the second argument when neither is
    // smaller), so that both orientations of a side are one set element.
    static Ov3DEdge Normalized(const Ov3DVertex* p0, const Ov3DVertex* p1);

    // By the second vertices when both start at the same vertex object, else by the first.
    bool operator<(const Ov3DEdge& other) const;

private:
    const Ov3DVertex* m_pFirst;
    const Ov3DVertex* m_pSecond;
};

// Distinct edges of a triangulation.
using Ov3DEdgeSet = std::set<Ov3DEdge>;
