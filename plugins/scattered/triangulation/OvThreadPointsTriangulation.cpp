/*
 * Turns scattered nodes into a network of shared edges and triangles on a worker thread.
 * StartTriangulation takes the containers and the extent from the mesh and starts the thread; run
 * calls TriangulatePoints and reports the outcome by signal. TriangulatePoints copies the
 * coordinates, gets triangles back as node indices, numbers the distinct sides, and then creates
 * the edge and triangle objects. The indices stay parallel: point i is node i, and side e is edge
 * e. Stop requests are polled between the phases and during the last loop.
 */
#include "OvThreadPointsTriangulation.h"

#include "OvDataObjectInfo.h"
#include "OvDelaunayTracer.h"
#include "OvScatteredPointEdge.h"
#include "OvScatteredPointNode.h"
#include "OvScatteredPointTriangle.h"
#include "OvTriangleMesh.h"

#include <QCoreApplication>

#include <new>

OvThreadPointsTriangulation::OvThreadPointsTriangulation(QObject* parent) : OvDataLoadThread(parent)
{
    SetThreadName(QStringLiteral("Triangulation"));
    SetDescription(QStringLiteral("Triangluation scattered data."));
}

OvThreadPointsTriangulation::~OvThreadPointsTriangulation() = default;

void OvThreadPointsTriangulation::StartTriangulation(OvTriangleMesh* mesh)
{
    if (!mesh) {
        slotDeleteMe();
        return;
    }
    m_pMesh = mesh;
    m_pNodes = mesh->GetPointNode();
    m_pTriangles = mesh->GetTriangle();
    m_limit = mesh->GetDataObjInfo()->limit;
    start(QThread::InheritPriority);
}

void OvThreadPointsTriangulation::run()
{
    if (TriangulatePoints()) {
        if (m_pMesh) {
            // The member is cleared before the hand-over, so the thread no longer refers to the
            // mesh afterwards. When a caller set the inputs itself, m_pMesh is null and success is
            // just signalled.
            OvTriangleMesh* mesh = m_pMesh;
            m_pMesh = nullptr;
            if (!HandOverCreatedObject(mesh)) {
                emit sigRunTaskFail();
                return;
            }
        }
        emit sigRunTaskSuccess();
        return;
    }
    delete m_pMesh;
    m_pMesh = nullptr;
    emit sigRunTaskFail();
}

bool OvThreadPointsTriangulation::TriangulatePoints()
{
    emit sigProcessMessage(QStringLiteral("Delaunay, Triangulation Scattered points..."));
    if (!m_limit.IsLimitValid() || !m_pNodes || !m_pTriangles)
        return false;
    const std::vector<OvScatteredPointNode*>& nodes = *m_pNodes;
    // Node indices are kept in 32 bits, and 0xFFFFFFFF is reserved as the end mark of the side
    // lists below.
    if (nodes.size() > 0xFFFFFFFEu)
        return false;
    std::vector<OvIndexTriangle> triangles;
    try {
        std::vector<Ov3DPoint> points;
        points.reserve(nodes.size());
        for (const OvScatteredPointNode* node : nodes)
            points.emplace_back(node->GetX(), node->GetY(), node->GetZ());
        if (isInterruptionRequested() || !OvDelaunayTracer().Triangulate(points, triangles))
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    emit sigProcessPercent(50, QString());
    // Each side is made once and shared by the two triangles on it, in the order the
    // triangles first meet it. A side is listed at its lower node; a node lists few
    // sides, so a short scan finds one. The edges are then made in one block.
    std::vector<quint32> head;
    std::vector<quint32> next;
    std::vector<quint32> ends;
    std::vector<quint32> sides;
    std::vector<OvScatteredPointEdge*> edges;
    try {
        head.assign(nodes.size(), quint32(-1));
        // An estimate that counts shared sides once: two triangles with a common side have 5
        // sides, and 2 * 3 / 2 + 3 reserves 6.
        next.reserve(triangles.size() * 3 / 2 + 3);
        ends.reserve(next.capacity() * 2);
        sides.resize(triangles.size() * 3);
        // Returns the number of the side between two nodes, adding it on first sight. Ordering the
        // ends makes (7, 3) and (3, 7) the same side: both scan the list at head[3] for upper end
        // 7.
        auto sideOf = [&](quint32 a, quint32 b) {
            if (b < a)
                std::swap(a, b);
            for (quint32 e = head[a]; e != quint32(-1); e = next[e]) {
                if (ends[2 * e + 1] == b)
                    return e;
            }
            const quint32 e = quint32(next.size());
            next.push_back(head[a]);
            ends.push_back(a);
            ends.push_back(b);
            head[a] = e;
            return e;
        };
        for (size_t t = 0; t < triangles.size(); ++t) {
            const quint32* v = triangles[t].v;
            sides[3 * t] = sideOf(v[0], v[1]);
            sides[3 * t + 1] = sideOf(v[1], v[2]);
            sides[3 * t + 2] = sideOf(v[2], v[0]);
        }
        // Swapping with an empty vector releases the memory, which clear would not, before the
        // edges are allocated.
        std::vector<quint32>().swap(head);
        std::vector<quint32>().swap(next);
        if (isInterruptionRequested())
            return false;
        edges = OvScatteredPointEdge::InstanceNewEdges(nodes, ends);
    } catch (const std::bad_alloc&) {
        return false;
    }
    emit sigProcessPercent(70, QString());
    int last = 70;
    for (size_t t = 0; t < triangles.size(); ++t) {
        OvScatteredPointTriangle* triangle = OvScatteredPointTriangle::InstanceNewTriangle(
            edges[sides[3 * t]], edges[sides[3 * t + 1]], edges[sides[3 * t + 2]]);
        if (triangle)
            m_pTriangles->emplace_hint(m_pTriangles->end(), triangle->id, triangle);
        if ((t & 0xFFFF) == 0) {
            // The loop covers 70 to 98 percent: with 200000 triangles, t = 65536 gives 70 + 9 =
            // 79.
            const int percent = int(70 + t * 29 / triangles.size());
            if (percent != last) {
                last = percent;
                emit sigProcessPercent(percent, QString());
            }
            if (isInterruptionRequested())
                return false;
        }
    }
    // A stop requested after the last poll still counts as failure, so run does not hand the mesh
    // over.
    return !isInterruptionRequested();
}
