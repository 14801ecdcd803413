/*
 * Keeps a bridge's view widget laid over a scene rectangle: SetViewBridge and itemChange both go
 * through placeWidget, which does nothing without a bridge or a view widget.
 */
#include "OvPlotGraphicsItemViewport.h"

#include "OvViewsBridge.h"

OvPlotGraphicsItemViewport::OvPlotGraphicsItemViewport(const QRectF& rect, QWidget* host)
    : QGraphicsRectItem(rect), m_pHost(host)
{
    setFlag(QGraphicsItem::ItemIsMovable);
    setFlag(QGraphicsItem::ItemIsSelectable);
    setFlag(QGraphicsItem::ItemIsFocusable);
    // Without this flag Qt sends no ItemPositionChange, and itemChange would not run placeWidget.
    setFlag(QGraphicsItem::ItemSendsGeometryChanges);
}

OvPlotGraphicsItemViewport::~OvPlotGraphicsItemViewport() = default;

QRect OvPlotGraphicsItemViewport::WidgetRect(const QRectF& r)
{
    // A scene rectangle (50, 60, 600, 500) gives (54, 64, 592, 492); fractions are cut off, not
    // rounded.
    return QRect(int(r.x() + 4), int(r.y() + 4), int(r.width() - 8), int(r.height() - 8));
}

void OvPlotGraphicsItemViewport::SetViewBridge(OvViewsBridge* bridge)
{
    // Resetting to the bridge already held would delete it and leave the pointer dangling.
    if (bridge == m_pBridge.get())
        return;
    m_pBridge.reset(bridge);
    if (!bridge)
        return;
    bridge->SetParentWidget(m_pHost);
    placeWidget();
}

void OvPlotGraphicsItemViewport::placeWidget()
{
    if (!m_pBridge)
        return;
    // Scene coordinates are used as host widget coordinates, so the two origins must coincide.
    if (QWidget* view = m_pBridge->GetViewWidget())
        view->setGeometry(WidgetRect(mapRectToScene(rect())));
}

QVariant OvPlotGraphicsItemViewport::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Announced before the move: the widget goes where the item is now.
    if (change == QGraphicsItem::ItemPositionChange)
        placeWidget();
    return value;
}
