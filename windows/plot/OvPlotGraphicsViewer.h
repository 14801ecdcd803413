/*
 * Shows the plot page and tracks its current viewport. The scene owns the items, so the viewport
 * pointer is borrowed: deleteItem and the destructor clear it before the item goes, and
 * GetCurrentViewBridge gives null while it is unset.
 */
#pragma once

#include "OvMessageRoute.h"

#include <QGraphicsView>

#include <memory>

class OvObjNode;
class OvPlotGraphicsItemText;
class OvPlotGraphicsItemViewport;
class OvPlotGraphicsSceneMgr;
class OvViewsBridge;

// The graphics view that fills a plot window and shows its page scene; it owns the scene.
class OvPlotGraphicsViewer : public QGraphicsView
{
public:
    OvPlotGraphicsViewer(QWidget* parent, qint64 windowId);
    ~OvPlotGraphicsViewer() override;

    virtual void UpdateView(void* sender, EUpdateMessage message, void* data);
    virtual void SyncObjectViewInfo(OvObjNode* node);

    OvPlotGraphicsSceneMgr* GetSceneMgr() const;
    OvPlotGraphicsItemViewport* GetCurLayerWidget() const { return m_pCurViewport; }
    void SetCurLayerWidget(OvPlotGraphicsItemViewport* viewport) { m_pCurViewport = viewport; }
    OvViewsBridge* GetCurrentViewBridge() const;
    // Null when no viewport item in the scene holds a bridge with this id.
    OvViewsBridge* GetViewBridge(qint64 bridgeId) const;
    qint64 GetParentWindowID() const { return -1; }

    // Only a viewport item changes the current viewport; a text or null leaves it as it was.
    void itemSelected(QGraphicsItem* item);
    void itemViewportInserted(OvPlotGraphicsItemViewport* item);
    void textInserted(OvPlotGraphicsItemText* item);
    void deleteItem();
    void bringToFront();
    void sendToBack();

private:
    std::unique_ptr<OvPlotGraphicsSceneMgr> m_pScene;
    OvPlotGraphicsItemViewport* m_pCurViewport = nullptr;
};
