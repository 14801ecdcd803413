/*
 * Gives a tool button its defaults: a plain outline, a general tooltip and a size in cells, while
 * press and release do nothing unless a subclass overrides them.
 */
#include "OvGlViewTools.h"

#include <QCoreApplication>
#include <QPainter>
#include <QRect>

#include <algorithm>

OvGlViewTools::OvGlViewTools() = default;

OvGlViewTools::~OvGlViewTools() = default;

void OvGlViewTools::SetCellNum(int a, int b)
{
    m_nCellA = std::max(a, 1);
    m_nCellB = std::max(b, 1);
}

void OvGlViewTools::GetCellNum(int& a, int& b) const
{
    a = m_nCellA;
    b = m_nCellB;
}

void OvGlViewTools::Draw(QPainter* painter, const QRect& r)
{
    if (!painter)
        return;
    // Four lines rather than drawRect, which would also fill r with the painter's brush.
    painter->drawLine(r.topLeft(), r.topRight());
    painter->drawLine(r.topLeft(), r.bottomLeft());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->drawLine(r.topRight(), r.bottomRight());
}

QString OvGlViewTools::GetToolTip()
{
    return QCoreApplication::translate("OvGlViewTools", "View Button, Click me.");
}

void OvGlViewTools::mousePressEvent(OvViewsBridge*, QMouseEvent*)
{
}

void OvGlViewTools::mouseReleaseEvent(OvViewsBridge*, QMouseEvent*)
{
}
