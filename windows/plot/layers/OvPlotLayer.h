#pragma once

#include "OvObject.h"

#include <QCursor>
#include <QRect>

class OvPlotLayerGroup;
class OvPlotLayersManager;
class OvPlotScrollArea;
class QPainter;

// A rectangle on the page of a plot scroll area: it draws itself on the view or into the
// page image, has eight handles for resizing, and keeps its place both at the current
// zoom (the rectangle) and at zoom 1 (the unzoomed rectangle).
class OvPlotLayer : public OvObject
{
    OV_DECLARE_RUNTIME(OvPlotLayer)

public:
    enum enumLayerType { eLayerMap = 0, eLayerViewport = 1, eLayerLabel = 2, eLayerLegend = 3, eLayerScale = 4 };
    enum enumExportMode { eExportView = 0, eExportImage = 1 };
    enum TrackerState { eTrackerNone = 0, eTrackerSelected = 1, eTrackerActive = 2 };

    OvPlotLayer();
    explicit OvPlotLayer(const QRect& rect);
    ~OvPlotLayer() override;
    OvPlotLayer& operator=(const OvPlotLayer& other);

    virtual QRect GetRect() const;
    virtual QRect GetSize() const;
    virtual void FreeMe();
    virtual int GetHandleCount() const;
    virtual QPoint GetHandle(int handle) const;
    virtual QCursor GetHandleCursor(int handle) const;
    virtual void DrawLayer(QPainter* painter, QRect rect, OvPlotScrollArea* view, enumExportMode mode);
    virtual void DrawTracker(QPainter* painter, QRect rect, OvPlotScrollArea* view, TrackerState state);
    virtual void NotifySeletedMe();
    virtual void NotifyDeSeletedMe();
    virtual void NotifyDeleteMe();
    virtual void MoveTo(const QRect& position, OvPlotScrollArea* view, bool keepUnzoomed);
    virtual int HitTest(QPoint point, OvPlotScrollArea* view, bool selected);
    virtual bool Intersects(const QRect& rect) const;
    virtual void MoveHandleTo(int handle, QPoint point, OvPlotScrollArea* view);
    virtual void OnOpenLayerEdit(OvPlotScrollArea* view);
    virtual void OnEditProperties(OvPlotScrollArea* view);
    virtual OvPlotLayer* CloneMe(OvPlotLayersManager* manager);

    QRect GetHandleRect(int handle, OvPlotScrollArea* view) const;
    // NotifyDeleteMe, FreeMe, then the object goes.
    void DeleteMe();
    void Invalidate();

    bool IsVisible() const { return m_bVisible; }
    void SetVisible(bool visible) { m_bVisible = visible; }
    bool IsSelceted() const { return m_bSelected; }
    enumLayerType GetLayerType() const { return m_eLayerType; }
    OvPlotLayerGroup* GetLayerGroup() const { return m_pGroup; }
    void SetLayerGroup(OvPlotLayerGroup* group) { m_pGroup = group; }

protected:
    // Opens the painter on the view's viewport in view mode and gives the rectangle to draw
    // there; in image mode the painter is already open and the unzoomed rectangle is drawn.
    QRect beginDraw(QPainter* painter, OvPlotScrollArea* view, enumExportMode mode) const;
    static void endDraw(QPainter* painter, enumExportMode mode);
    // The unzoomed rectangle of a position at the view's zoom.
    static QRect unzoomed(const QRect& position, OvPlotScrollArea* view);

    OvPlotLayerGroup* m_pGroup = nullptr;
    OvPlotLayersManager* m_pManager = nullptr;
    bool m_bVisible = true;
    bool m_bSelected = false;
    enumLayerType m_eLayerType = eLayerMap;
    QRect m_rect;
    QRect m_rectUnzoomed;
    QString m_strText;
};
