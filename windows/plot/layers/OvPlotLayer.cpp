/*
 * Draws, hit-tests and resizes a rectangle on a zoomable page. A handle number found by HitTest
 * can be given to MoveHandleTo, which shifts one or two edges and goes through MoveTo; that step
 * updates the zoomed and unzoomed rectangles, asks for repainting and marks the manager modified.
 * Drawing runs between beginDraw and endDraw, which choose the rectangle and open and close the
 * painter. A drag across the opposite edge leaves m_rect reversed, so GetRect normalizes it.
 */
#include "OvPlotLayer.h"

#include "OvPlotLayersManager.h"
#include "OvPlotScrollArea.h"

#include <QPainter>

#include <cmath>

OV_IMPLEMENT_RUNTIME(OvPlotLayer, OvObject, sizeof(OvPlotLayer))

OvPlotLayer::OvPlotLayer() : m_rect(0, 0, -1, -1), m_rectUnzoomed(0, 0, -1, -1)
{
}

OvPlotLayer::OvPlotLayer(const QRect& rect) : m_rect(rect), m_rectUnzoomed(rect)
{
}

OvPlotLayer::~OvPlotLayer() = default;

OvPlotLayer& OvPlotLayer::operator=(const OvPlotLayer& other)
{
    if (this == &other)
        return *this;
    OvObject::operator=(other);
    // Group and manager are copied as pointers, so both layers refer to the same ones.
    m_pGroup = other.m_pGroup;
    m_pManager = other.m_pManager;
    m_bVisible = other.m_bVisible;
    m_bSelected = other.m_bSelected;
    m_eLayerType = other.m_eLayerType;
    m_rect = other.m_rect;
    m_rectUnzoomed = other.m_rectUnzoomed;
    m_strText = other.m_strText;
    return *this;
}

QRect OvPlotLayer::GetRect() const
{
    return m_rect.normalized();
}

QRect OvPlotLayer::GetSize() const
{
    return m_rectUnzoomed.normalized();
}

void OvPlotLayer::FreeMe()
{
}

int OvPlotLayer::GetHandleCount() const
{
    return 8;
}

QPoint OvPlotLayer::GetHandle(int handle) const
{
    // Taken from the raw rectangle, not from GetRect(), so a handle keeps its number while its
    // edge is dragged past the opposite one.
    const int l = m_rect.left(), t = m_rect.top(), r = m_rect.right(), b = m_rect.bottom();
    const int xc = l + (r - l + 1) / 2, yc = t + (b - t + 1) / 2;
    switch (handle) {
    case 1:
        return QPoint(l, t);
    case 2:
        return QPoint(xc, t);
    case 3:
        return QPoint(r, t);
    case 4:
        return QPoint(r, yc);
    case 5:
        return QPoint(r, b);
    case 6:
        return QPoint(xc, b);
    case 7:
        return QPoint(l, b);
    case 8:
        return QPoint(l, yc);
    default:
        return QPoint(xc, yc);
    }
}

QCursor OvPlotLayer::GetHandleCursor(int handle) const
{
    switch (handle) {
    case 1:
    case 5:
        return QCursor(Qt::SizeFDiagCursor);
    case 2:
    case 6:
        return QCursor(Qt::SizeVerCursor);
    case 3:
    case 7:
        return QCursor(Qt::SizeBDiagCursor);
    case 4:
    case 8:
        return QCursor(Qt::SizeHorCursor);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

QRect OvPlotLayer::GetHandleRect(int handle, OvPlotScrollArea*) const
{
    const QPoint h = GetHandle(handle);
    // Both corners are inclusive, so a handle at (50, 50) gets the 6 x 6 box from 47 to 52.
    return QRect(QPoint(h.x() - 3, h.y() - 3), QPoint(h.x() + 2, h.y() + 2)).normalized();
}

QRect OvPlotLayer::beginDraw(QPainter* painter, OvPlotScrollArea* view, enumExportMode mode) const
{
    if (mode == eExportImage)
        return GetSize();
    if (view && !painter->isActive())
        painter->begin(view->viewport());
    return view ? view->contentsToViewportRect(GetRect()) : GetRect();
}

void OvPlotLayer::endDraw(QPainter* painter, enumExportMode mode)
{
    // In view mode an active painter is ended even if the caller had opened it, and the next
    // layer's beginDraw opens it again. An image painter stays open for the layers that follow.
    if (mode == eExportView && painter->isActive())
        painter->end();
}

void OvPlotLayer::DrawLayer(QPainter* painter, QRect, OvPlotScrollArea* view, enumExportMode mode)
{
    if (!painter)
        return;
    const QRect r = beginDraw(painter, view, mode);
    if (painter->isActive()) {
        painter->setPen(QColor(0, 200, 0));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r);
    }
    endDraw(painter, mode);
}

void OvPlotLayer::DrawTracker(QPainter* painter, QRect, OvPlotScrollArea* view, TrackerState state)
{
    if (!painter || (state != eTrackerSelected && state != eTrackerActive))
        return;
    beginDraw(painter, view, eExportView);
    if (painter->isActive()) {
        for (int h = 1; h <= GetHandleCount(); ++h) {
            // Handles are in contents coordinates and are mapped to the viewport for drawing;
            // HitTest compares them unmapped, so its point must be in contents coordinates.
            const QRect box = view ? view->contentsToViewportRect(GetHandleRect(h, view)) : GetHandleRect(h, view);
            painter->fillRect(box, QColor(0, 255, 0));
        }
    }
    endDraw(painter, eExportView);
}

void OvPlotLayer::NotifySeletedMe()
{
    m_bSelected = true;
}

void OvPlotLayer::NotifyDeSeletedMe()
{
    m_bSelected = false;
}

void OvPlotLayer::NotifyDeleteMe()
{
}

QRect OvPlotLayer::unzoomed(const QRect& position, OvPlotScrollArea* view)
{
    double zx = view->GetZoomScale(), zy = view->GetZoomScaleY();
    // A zoom close to zero counts as 1, which avoids dividing by it.
    if (std::fabs(zx) < 1e-6)
        zx = 1.0;
    if (std::fabs(zy) < 1e-6)
        zy = 1.0;
    // At zoom 2 in both directions (100, 50, 300, 200) becomes (50, 25, 150, 100); fractions are
    // cut off.
    return QRect(int(position.left() / zx), int(position.top() / zy), int(position.width() / zx),
                 int(position.height() / zy));
}

void OvPlotLayer::MoveTo(const QRect& position, OvPlotScrollArea* view, bool keepUnzoomed)
{
    if (position == m_rect)
        return;
    if (view) {
        const QRect u = unzoomed(position, view);
        // Called once with the old rectangle in place and once with the new, so the view hears of
        // both the area left and the area taken.
        view->InvalidLayer(this);
        if (!keepUnzoomed)
            m_rectUnzoomed = u;
        m_rect = position;
        view->InvalidLayer(this);
    } else {
        Invalidate();
        // Without a view there is no zoom to divide out, so the position serves for both
        // rectangles.
        if (!keepUnzoomed)
            m_rectUnzoomed = position;
        m_rect = position;
        Invalidate();
    }
    if (m_pManager)
        m_pManager->SetModifiedFlag(true);
}

int OvPlotLayer::HitTest(QPoint point, OvPlotScrollArea* view, bool selected)
{
    // An unselected layer answers 1 or 0 for its whole rectangle; a selected one answers the
    // handle number, and 0 for a point in its body away from the handles.
    if (!selected)
        return GetRect().contains(point) ? 1 : 0;
    for (int h = 1; h <= GetHandleCount(); ++h) {
        if (GetHandleRect(h, view).contains(point))
            return h;
    }
    return 0;
}

bool OvPlotLayer::Intersects(const QRect& rect) const
{
    return GetRect().intersects(rect.normalized());
}

void OvPlotLayer::MoveHandleTo(int handle, QPoint point, OvPlotScrollArea* view)
{
    QRect r = m_rect;
    switch (handle) {
    case 1:
        r.setLeft(point.x());
        r.setTop(point.y());
        break;
    case 2:
        r.setTop(point.y());
        break;
    case 3:
        r.setRight(point.x());
        r.setTop(point.y());
        break;
    case 4:
        r.setRight(point.x());
        break;
    case 5:
        r.setRight(point.x());
        r.setBottom(point.y());
        break;
    case 6:
        r.setBottom(point.y());
        break;
    case 7:
        r.setLeft(point.x());
        r.setBottom(point.y());
        break;
    case 8:
        r.setLeft(point.x());
        break;
    // An unknown number, including the 0 that HitTest gives for a miss, changes nothing.
    default:
        return;
    }
    MoveTo(r, view, false);
}

void OvPlotLayer::OnOpenLayerEdit(OvPlotScrollArea* view)
{
    OnEditProperties(view);
}

void OvPlotLayer::OnEditProperties(OvPlotScrollArea*)
{
}

OvPlotLayer* OvPlotLayer::CloneMe(OvPlotLayersManager*)
{
    // The base layer has no copy to give, so callers must accept null, as
    // OvPlotLayerComposite::CloneMe does by skipping it.
    return nullptr;
}

void OvPlotLayer::DeleteMe()
{
    NotifyDeleteMe();
    FreeMe();
    // The layer must come from new, and the caller's pointer is dead after this.
    delete this;
}

void OvPlotLayer::Invalidate()
{
    if (m_pManager)
        m_pManager->UpdateAllMapViews(nullptr, 1, this);
}
