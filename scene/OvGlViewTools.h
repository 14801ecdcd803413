#pragma once

#include "OvObject.h"

class OvViewsBridge;
class QMouseEvent;
class QPainter;
class QRect;

// One button of a view's tools frame. The frame places it; the button paints itself
// into the rectangle it is given and acts on a press.
class OvGlViewTools : public OvObject
{
public:
    OvGlViewTools();
    ~OvGlViewTools() override;

    // Both at least 1; the first is the number of frame columns the button needs.
    void SetCellNum(int a, int b);
    void GetCellNum(int& a, int& b) const;

    // The outline of r, in the painter's current pen.
    virtual void Draw(QPainter* painter, const QRect& r);
    virtual QString GetToolTip();
    virtual void mousePressEvent(OvViewsBridge* bridge, QMouseEvent* event);
    virtual void mouseReleaseEvent(OvViewsBridge* bridge, QMouseEvent* event);

private:
    int m_nCellA = 1;
    int m_nCellB = 1;
};
