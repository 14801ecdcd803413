/*
 * Paints a colour map as an upright bar with value labels, and tells whether a point lies on it.
 * Drawing, hit testing and the tool tip share one rectangle, which has to be set before any of
 * them is used. The object id serves the tool tip alone, and the object is looked up again at each
 * mouse move.
 */
#include "OvGlLegendDrawer.h"

#include "OvDataObject.h"
#include "OvProject.h"
#include "OvViewsBridge.h"
#include "OvWindowBase.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

OvGlLegendDrawer::OvGlLegendDrawer() = default;

OvGlLegendDrawer::~OvGlLegendDrawer() = default;

bool OvGlLegendDrawer::HitTest(double x, double y) const
{
    // Positions far outside any screen are outside; the conversion to int stays defined.
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e9 || std::fabs(y) > 1e9)
        return false;
    // The conversion cuts towards zero, so -0.5 counts as pixel 0.
    return m_viewRect.contains(int(x), int(y));
}

void OvGlLegendDrawer::Draw(QPainter* painter, const unsigned char* colours, double min, double max) const
{
    if (!painter || !colours)
        return;
    painter->save();
    const int left = m_viewRect.left();
    const int top = m_viewRect.top();
    const int right = m_viewRect.right();
    const int bottom = m_viewRect.bottom();
    painter->setPen(QColor(255, 255, 255, 1));
    painter->drawLine(left, top, right, top);
    painter->drawLine(right, top, right, bottom);
    painter->drawLine(right, bottom, left, bottom);
    painter->drawLine(left, bottom, left, top);

    // The bar grows upwards from here at one pixel per entry, whatever the rectangle's height:
    // entry 255 lies at bottom - 275.
    const int x0 = left + 20;
    const int y0 = bottom - 20;
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->setFont(QFont(QStringLiteral("Arial"), 6, 6));
    const QFontMetrics metrics = painter->fontMetrics();
    const int flags = Qt::AlignBottom | Qt::TextWordWrap;
    for (int i = 0; i < 256; ++i) {
        const QColor colour(colours[3 * i], colours[3 * i + 1], colours[3 * i + 2]);
        painter->setPen(QPen(colour, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawLine(x0, y0 - i, x0 + 30, y0 - i);
        // 255 is 15 times 17, so both ends of the range get a label: with min 0 and max 30, entry
        // 17 reads 2 and entry 255 reads 30.
        if (i % 17 != 0)
            continue;
        const QString label = QString::number(min + i / 255.0 * (max - min), 'g', 6);
        const QSize size = metrics.boundingRect(QRect(0, 0, 6 * label.size(), 6), flags, label).size();
        painter->drawText(QRect(QPoint(x0 + 33, y0 - i - 3), size), flags, label);
    }
    painter->restore();
}

void OvGlLegendDrawer::mouseMoveEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    if (!bridge || !event || !m_viewRect.contains(event->pos()))
        return;
    // An id that no longer finds an object gives no tip.
    OvProject* project = GetProject();
    OvDataObject* object = project ? project->FindDataObj(m_nDataObjectID) : nullptr;
    OvWindowBase* window = bridge->GetMdiWindow();
    if (!object || !window)
        return;
    QToolTip::showText(window->mapToGlobal(event->pos()), QStringLiteral("Legend of ") + object->GetName());
}
