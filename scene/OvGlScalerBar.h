#pragma once

#include <QRect>
#include <QString>

class QPainter;

// The scale bar a map view paints over its scene: seven labelled ticks over six
// alternating segments, the ratio above and "Scale" below.
class OvGlScalerBar
{
public:
    OvGlScalerBar();
    virtual ~OvGlScalerBar();

    void SetViewRect(const QRect& rect) { m_viewRect = rect; }
    QRect GetViewRect() const { return m_viewRect; }

    // unitsPerPixel: the scene length of one screen pixel; ratio: the number shown after "1:".
    void Draw(QPainter* painter, double unitsPerPixel, double ratio) const;

    // A segment is an eighth of the rectangle's width; the bar is six segments long.
    int GetSegmentLength() const { return m_viewRect.width() / 8; }
    // The label of tick k (0 to 6): its distance from the bar's left end in scene units.
    QString GetLabel(int k, double unitsPerPixel) const;

private:
    QRect m_viewRect;
};
