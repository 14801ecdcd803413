/*
 * Shows a live 3D view inside a frame of grid lines and map coordinates. DrawLayer creates a child
 * widget holding a 3D view bridge when there is none, then paints the frame around it. The widget
 * is inset by the same thirtieth of the rectangle that DrawAxes leaves as margin, and it follows
 * the layer through MoveTo. FreeMe can give the widget up early; otherwise the destructor does.
 */
#include "OvPlotLayerViewerBridge.h"

#include "OvGl3DViewBridge.h"
#include "OvPlotLayerWidget.h"
#include "OvPlotLayersManager.h"
#include "OvPlotScrollArea.h"

#include <QPainter>

#include <algorithm>

OV_IMPLEMENT_RUNTIME(OvPlotLayerViewerBridge, OvPlotLayerViewerBase, sizeof(OvPlotLayerViewerBridge))

OvPlotLayerViewerBridge::OvPlotLayerViewerBridge()
{
    m_eLayerType = eLayerViewport;
}

OvPlotLayerViewerBridge::OvPlotLayerViewerBridge(OvPlotScrollArea* view, const QRect& rect)
    : OvPlotLayerViewerBase(rect), m_pView(view)
{
    m_eLayerType = eLayerViewport;
}

OvPlotLayerViewerBridge::~OvPlotLayerViewerBridge()
{
    delete m_pWidget.data();
}

void OvPlotLayerViewerBridge::SetMapRange(double xmin, double ymin, double xmax, double ymax)
{
    // Set the range before the widget exists: CreateLayerWidget turns it into the viewer's scale
    // once, whereas the grid labels read it at each draw.
    m_xMin = xmin;
    m_yMin = ymin;
    m_xMax = xmax;
    m_yMax = ymax;
}

QRect OvPlotLayerViewerBridge::GetWidgetRect() const
{
    const QRect r = GetRect();
    // For a rectangle 300 by 150 the margins are 10 and 5, leaving 280 by 140 for the widget.
    const int dx = r.width() / 30, dy = r.height() / 30;
    return QRect(QPoint(r.left() + dx, r.top() + dy), QPoint(r.right() - dx, r.bottom() - dy));
}

OvPlotLayerWidget* OvPlotLayerViewerBridge::CreateLayerWidget()
{
    if (!m_pView)
        return nullptr;
    if (m_pWidget)
        return m_pWidget;
    auto* widget = new OvPlotLayerWidget(m_pView, this);
    m_pWidget = widget;
    widget->setFocusProxy(m_pView->viewport());
    const QRect wr = GetWidgetRect();
    const double xs = m_xMax - m_xMin;
    const int dpi = m_pView->logicalDpiX();
    // The first value is the widget's width in metres over the map range, the second is map units
    // per pixel. At 960 pixels, 96 dpi and a range of 1000 they are 0.254 / 1000 = 0.000254 and
    // about 1.04.
    if (wr.width() > 0 && xs != 0 && dpi > 0)
        m_pView->SetViewerPara(float((wr.width() * 2.54 / dpi / 100) / xs), float(xs / wr.width()));
    widget->setGeometry(wr);
    widget->show();
    m_pView->SetCurLayerWidget(widget);
    widget->SetViewBridge(new OvGl3DViewBridge(m_pView->GetParentWindowID()));
    return widget;
}

OvPlotLayerWidget* OvPlotLayerViewerBridge::EnsureWidget()
{
    return m_pWidget ? m_pWidget.data() : CreateLayerWidget();
}

void OvPlotLayerViewerBridge::UpdateWidgetGeometry()
{
    if (m_pWidget)
        m_pWidget->setGeometry(GetWidgetRect());
}

void OvPlotLayerViewerBridge::MoveTo(const QRect& position, OvPlotScrollArea* view, bool keepUnzoomed)
{
    // The rectangle has to change first, as the widget's geometry is computed from it.
    OvPlotLayer::MoveTo(position, view, keepUnzoomed);
    UpdateWidgetGeometry();
}

void OvPlotLayerViewerBridge::NotifySeletedMe()
{
    m_bSelected = true;
    if (m_pView)
        m_pView->SetCurLayerWidget(m_pWidget);
}

void OvPlotLayerViewerBridge::FreeMe()
{
    // The view must let go of the widget before it is deleted, or it would keep a dead pointer.
    if (m_pView && m_pWidget && m_pView->GetCurLayerWidget() == m_pWidget)
        m_pView->SetCurLayerWidget(nullptr);
    if (m_pWidget) {
        m_pWidget->setGeometry(QRect());
        // Deleting clears the QPointer, so the destructor finds nothing left to delete and a later
        // EnsureWidget can build a new widget.
        delete m_pWidget.data();
    }
}

void OvPlotLayerViewerBridge::DrawLayer(QPainter* painter, QRect, OvPlotScrollArea* view, enumExportMode mode)
{
    if (!painter)
        return;
    // Has to precede EnsureWidget, which makes nothing without a view; layers created by the map
    // group start with none.
    m_pView = view;
    EnsureWidget();
    const QRect r = beginDraw(painter, view, mode);
    if (painter->isActive())
        DrawAxes(painter, r);
    endDraw(painter, mode);
}

void OvPlotLayerViewerBridge::DrawAxes(QPainter* painter, QRect r)
{
    const int L = r.left(), T = r.top(), R = r.right(), B = r.bottom();
    const int W = R - L + 1, H = B - T + 1;
    const int mx = W / 30, my = H / 30;
    // Tick length and label size follow the narrower margin, the label size only up to 16. A frame
    // 600 by 900 has margins 20 and 30, so both are 10.
    const int h = int(std::min(mx, my) * 0.5);
    const int fs = std::min(h, 16);
    painter->setPen(QColor(10, 10, 20));
    painter->setBrush(Qt::NoBrush);
    const int pw = W - 2 * mx + 2, ph = H - 2 * my + 2;
    painter->drawRect(L + mx - 1, T + my - 1, pw, ph);
    // A zero point size is not a font; the labels of so small a frame are left out.
    const bool labels = fs > 0;
    if (labels)
        painter->setFont(QFont(QStringLiteral("Helvetica"), fs, 50, false));
    auto textWidth = [fs](const QString& text) { return int(text.length() * 0.5 * fs); };

    for (int i = 0; i <= pw / 10; ++i) {
        const int x = L + mx + 10 * i;
        if (i % 10 == 2) {
            painter->drawLine(x, T + my - h / 2, x, B - my + h / 2);
            if (labels && pw != 0) {
                const QString text = QString::asprintf("%.0f", m_xMin + (m_xMax - m_xMin) * 10 * i / double(pw));
                const int tw = textWidth(text);
                painter->drawText(QPoint(x - tw, int(T + 1.5 * h)), text);
                painter->drawText(QPoint(x - tw, int(B - 0.2 * h)), text);
            }
        } else {
            painter->drawLine(x, T + my - h / 4, x, B - my + h / 4);
        }
    }
    const int rows = (H - 2 * my) / 10;
    for (int j = 0; j <= rows; ++j) {
        // Rows are counted from the bottom, so the values grow upwards.
        const int y = B - my - 10 * j;
        if (j % 10 == 2)
            painter->drawLine(L + mx - h / 2, y, int(R - mx + h / 1.8), y);
        else
            painter->drawLine(L + mx - h / 4, y, int(R - mx + h / 3.6), y);
    }
    if (!labels || ph == 0)
        return;
    const QTransform before = painter->transform();
    for (int side = 0; side < 2; ++side) {
        // The text runs up the left side and down the right; either way the offset by tw makes it
        // end near its grid line.
        painter->setTransform(QTransform(before).rotate(side == 0 ? -90 : 90));
        for (int j = 2; j <= rows; j += 10) {
            const int y = B - my - 10 * j;
            const QString text = QString::asprintf("%.0f", m_yMin + (m_yMax - m_yMin) * 10 * j / double(ph));
            const int tw = textWidth(text);
            // Rotated by -90 degrees, (x, y) is drawn at (-y, x); by 90 degrees at (y, -x).
            if (side == 0)
                painter->drawText(QPoint(-(y + tw), L + mx - h), text);
            else
                painter->drawText(QPoint(y - tw, -(R - mx + int(1.2 * h))), text);
        }
        painter->setTransform(before);
    }
}

OvPlotLayer* OvPlotLayerViewerBridge::CloneMe(OvPlotLayersManager* manager)
{
    auto* clone = new OvPlotLayerViewerBridge(m_pView, GetRect());
    if (manager)
        manager->AddMapLayer(clone);
    return clone;
}
