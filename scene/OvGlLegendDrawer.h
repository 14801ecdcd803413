#pragma once

#include "OvViewObject.h"

#include <QRect>

class OvViewsBridge;
class QMouseEvent;
class QPainter;

// The colour legend of one data object: its colour map as a 256-pixel bar with
// sixteen value labels beside it.
class OvGlLegendDrawer : public OvViewObject
{
public:
    OvGlLegendDrawer();
    ~OvGlLegendDrawer() override;

    void SetViewRect(const QRect& rect) { m_viewRect = rect; }
    QRect GetViewRect() const { return m_viewRect; }
    void SetDataObjectID(qint64 id) { m_nDataObjectID = id; }
    qint64 GetDataObjectID() const { return m_nDataObjectID; }

    bool HitTest(double x, double y) const;
    // colours: 256 entries of red, green and blue bytes, lowest value first.
    void Draw(QPainter* painter, const unsigned char* colours, double min, double max) const;
    // Names the object in a tool tip while the mouse is over the legend.
    virtual void mouseMoveEvent(OvViewsBridge* bridge, QMouseEvent* event);

private:
    qint64 m_nDataObjectID = 0;
    QRect m_viewRect;
};
