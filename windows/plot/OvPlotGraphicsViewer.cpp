#include "OvPlotGraphicsViewer.h"

#include "OvPlotGraphicsItemText.h"
#include "OvPlotGraphicsItemViewport.h"
#include "OvPlotGraphicsSceneMgr.h"
#include "OvViewsBridge.h"

#include <QGraphicsTextItem>

OvPlotGraphicsViewer::OvPlotGraphicsViewer(QWidget* parent, qint64 windowId)
    : QGraphicsView(parent), m_pScene(std::make_unique<OvPlotGraphicsSceneMgr>(windowId, viewport()))
{
    // The viewport's GL widget is placed in scene coordinates: the page's origin must be the
    // viewport's, not centred in a larger view.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pScene->setSceneRect(0, 0, 800, 600);
    setScene(m_pScene.get());
}

OvPlotGraphicsViewer::~OvPlotGraphicsViewer()
{
    // The scene's viewport item holds a bridge whose GL widget is a child of this view.
    setScene(nullptr);
    m_pCurViewport = nullptr;
    m_pScene.reset();
}

void OvPlotGraphicsViewer::UpdateView(void*, EUpdateMessage, void*)
{
}

void OvPlotGraphicsViewer::SyncObjectViewInfo(OvObjNode*)
{
}

OvPlotGraphicsSceneMgr* OvPlotGraphicsViewer::GetSceneMgr() const
{
    return dynamic_cast<OvPlotGraphicsSceneMgr*>(scene());
}

OvViewsBridge* OvPlotGraphicsViewer::GetCurrentViewBridge() const
{
    return m_pCurViewport ? m_pCurViewport->GetViewBridge() : nullptr;
}

OvViewsBridge* OvPlotGraphicsViewer::GetViewBridge(qint64 bridgeId) const
{
    if (!scene())
        return nullptr;
    for (QGraphicsItem* item : items()) {
        if (item->type() != OvPlotGraphicsItemViewport::Type)
            continue;
        OvViewsBridge* bridge = static_cast<OvPlotGraphicsItemViewport*>(item)->GetViewBridge();
        if (bridge && bridge->GetBridgeID() == bridgeId)
            return bridge;
    }
    return nullptr;
}

void OvPlotGraphicsViewer::itemSelected(QGraphicsItem* item)
{
    if (item && item->type() == OvPlotGraphicsItemViewport::Type)
        m_pCurViewport = static_cast<OvPlotGraphicsItemViewport*>(item);
}

void OvPlotGraphicsViewer::itemViewportInserted(OvPlotGraphicsItemViewport* item)
{
    m_pCurViewport = item;
}

void OvPlotGraphicsViewer::textInserted(OvPlotGraphicsItemText*)
{
}

void OvPlotGraphicsViewer::deleteItem()
{
    if (!scene())
        return;
    // Taken out and destroyed: a removed item that nobody owns would leak, and the current
    // viewport must not point at it.
    for (QGraphicsItem* item : scene()->selectedItems()) {
        if (item == m_pCurViewport)
            m_pCurViewport = nullptr;
        scene()->removeItem(item);
        delete item;
    }
}

void OvPlotGraphicsViewer::bringToFront()
{
    if (!scene() || scene()->selectedItems().isEmpty())
        return;
    QGraphicsItem* selected = scene()->selectedItems().first();
    qreal z = 0;
    for (QGraphicsItem* item : selected->collidingItems()) {
        if (item->zValue() >= z && item->type() != QGraphicsTextItem::Type)
            z = item->zValue() + 0.1;
    }
    selected->setZValue(z);
}

void OvPlotGraphicsViewer::sendToBack()
{
    if (!scene() || scene()->selectedItems().isEmpty())
        return;
    QGraphicsItem* selected = scene()->selectedItems().first();
    qreal z = 0;
    for (QGraphicsItem* item : selected->collidingItems()) {
        if (item->zValue() <= z && item->type() == QGraphicsTextItem::Type)
            z = item->zValue() - 0.1;
    }
    selected->setZValue(z);
}
