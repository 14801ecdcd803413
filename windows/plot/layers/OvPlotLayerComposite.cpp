/*
 * Groups layers so that they move, draw and are cloned as one. m_rect is the union of the
 * children's rectangles, recomputed when a child is added or removed; MoveTo goes the other way
 * and scales the children into a new rectangle. A nested composite also has a parent pointer, kept
 * apart from the parent's child list, so linking one takes SetParentComposite and then AddChild.
 * FreeMe releases the children through DeleteMe; the destructor does not.
 */
#include "OvPlotLayerComposite.h"

#include "OvPlotLayersManager.h"
#include "OvPlotScrollArea.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

OV_IMPLEMENT_RUNTIME(OvPlotLayerComposite, OvPlotLayer, sizeof(OvPlotLayerComposite))

OvPlotLayerComposite::OvPlotLayerComposite() = default;

OvPlotLayerComposite::~OvPlotLayerComposite() = default;

// Rounds to the nearest whole number, but sends fractions between 0.4 and 0.6 to the even
// neighbour: 4.4 gives 4, 4.6 gives 5, 2.55 gives 2 and 3.45 gives 4. Negative values mirror this,
// so -2.7 gives -3.
double OvPlotLayerComposite::BandedRound(double v)
{
    const double n = std::trunc(v);
    const double f = std::fabs(v - n);
    const double away = v > 0 ? n + 1 : n - 1;
    // The bands are decimal: 4.6 is stored as 4.5999..., so the fraction is compared within
    // the spacing of doubles at v (at least that of 0.6) rather than exactly.
    const double slack = 2 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(v));
    if (f >= 0.6 - slack)
        return away;
    if (f <= 0.4 + slack)
        return n;
    return std::fmod(n, 2.0) == 0.0 ? n : away;
}

bool OvPlotLayerComposite::AddChild(OvPlotLayer* child)
{
    if (!child)
        return false;
    m_children.push_back(child);
    return RecalcRect();
}

bool OvPlotLayerComposite::RecalcRect()
{
    QRect united;
    bool first = true;
    for (OvPlotLayer* child : m_children) {
        united = first ? child->GetRect() : (united | child->GetRect());
        first = false;
    }
    m_rect = first ? QRect() : united;
    // False means the composite is now empty, so DeleteChild returns false after deleting the last
    // child, with the caller's pointer already null.
    return !m_children.empty();
}

OvPlotLayer* OvPlotLayerComposite::RemoveChild(OvPlotLayer* child)
{
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    if (!child || it == m_children.end())
        return nullptr;
    // The parent is cleared directly, because SetParentComposite would call RemoveChild on this
    // composite again.
    if (auto* composite = dynamic_cast<OvPlotLayerComposite*>(child))
        composite->m_pParent = nullptr;
    m_children.erase(it);
    RecalcRect();
    return child;
}

void OvPlotLayerComposite::SetParentComposite(OvPlotLayerComposite* parent)
{
    if (m_pParent)
        m_pParent->RemoveChild(this);
    m_pParent = parent;
}

bool OvPlotLayerComposite::DeleteChild(OvPlotLayer*& child)
{
    // Only a child of this composite is destroyed here; another layer belongs to someone else.
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    if (!child || it == m_children.end())
        return false;
    m_children.erase(it);
    delete child;
    child = nullptr;
    return RecalcRect();
}

int OvPlotLayerComposite::GetDepth() const
{
    int depth = 1;
    for (OvPlotLayer* child : m_children) {
        const auto* composite = dynamic_cast<const OvPlotLayerComposite*>(child);
        // A plain child adds no level: a composite of plain layers has depth 1, and one holding
        // that composite has depth 2.
        depth = std::max(depth, composite ? composite->GetDepth() + 1 : 1);
    }
    return depth;
}

QRegion OvPlotLayerComposite::GetRegion() const
{
    QRegion region;
    for (OvPlotLayer* child : m_children) {
        const auto* composite = dynamic_cast<const OvPlotLayerComposite*>(child);
        // Gaps between children stay out of the region, unlike GetRect(), which spans them.
        region = region.united(composite ? composite->GetRegion() : QRegion(child->GetRect()));
    }
    return region;
}

void OvPlotLayerComposite::FreeMe()
{
    for (OvPlotLayer* child : m_children)
        child->DeleteMe();
    m_children.clear();
}

void OvPlotLayerComposite::DrawLayer(QPainter* painter, QRect rect, OvPlotScrollArea* view, enumExportMode mode)
{
    if (!painter)
        return;
    for (OvPlotLayer* child : m_children)
        child->DrawLayer(painter, rect, view, mode);
    // Only the outermost composite frames the group. Its beginDraw comes after the children
    // because a child's endDraw closes the painter in view mode.
    if (m_pParent)
        return;
    const QRect r = beginDraw(painter, view, mode);
    if (painter->isActive()) {
        painter->setPen(QColor(0, 200, 0));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r);
    }
    endDraw(painter, mode);
}

void OvPlotLayerComposite::MoveTo(const QRect& position, OvPlotScrollArea* view, bool keepUnzoomed)
{
    if (position == m_rect)
        return;
    // Without a view the composite moves as a plain layer would, children in proportion.
    const QRect u = view ? unzoomed(position, view) : position;
    if (view)
        view->InvalidLayer(this);
    const QRect old = m_rect;
    // An old rectangle without width or height gives no scale, so the children stay put and only
    // the composite's own rectangle changes.
    if (old.width() != 0 && old.height() != 0) {
        const double sx = double(position.width()) / old.width();
        const double sy = double(position.height()) / old.height();
        // The children list is copied: a child's move never changes it, but stays safe if it did.
        const std::vector<OvPlotLayer*> children = m_children;
        for (OvPlotLayer* child : children) {
            const QRect c = child->GetRect();
            const int dx = c.left() - old.left(), dy = c.top() - old.top();
            // From (10, 10, 100, 50) to (20, 20, 200, 100) both scales are 2, so a child at (30,
            // 20, 40, 10) goes to (60, 40, 80, 20).
            const QRect target(int(BandedRound(dx * sx) + position.left()), int(BandedRound(dy * sy) + position.top()),
                               int(BandedRound(c.width() * sx)), int(BandedRound(c.height() * sy)));
            child->MoveTo(target, view, keepUnzoomed);
        }
    }
    if (!keepUnzoomed)
        m_rectUnzoomed = u;
    m_rect = position;
    if (view)
        view->InvalidLayer(this);
    if (m_pManager)
        m_pManager->SetModifiedFlag(true);
}

OvPlotLayerComposite* OvPlotLayerComposite::newEmpty() const
{
    return new OvPlotLayerComposite;
}

OvPlotLayer* OvPlotLayerComposite::CloneMe(OvPlotLayersManager* manager)
{
    OvPlotLayerComposite* clone = newEmpty();
    if (manager)
        manager->AddMapLayer(clone);
    for (OvPlotLayer* child : m_children) {
        // Copied without a manager, so that only the outer clone is added to it; a child that
        // gives no copy is absent from the clone.
        OvPlotLayer* copy = child->CloneMe(nullptr);
        if (!copy)
            continue;
        if (auto* composite = dynamic_cast<OvPlotLayerComposite*>(copy))
            composite->SetParentComposite(clone);
        clone->AddChild(copy);
    }
    return clone;
}
