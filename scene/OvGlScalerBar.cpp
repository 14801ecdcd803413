/*
 * Paints a scale bar centred in a rectangle, with distances at its ticks and the map ratio above
 * it. The segment length comes from the rectangle's width, and both the bar and its labels are
 * worked out from it, so they agree at any size. The caller supplies the scale at each drawing;
 * nothing but the rectangle is kept.
 */
#include "OvGlScalerBar.h"

#include <QFontMetrics>
#include <QPainter>

OvGlScalerBar::OvGlScalerBar() = default;

OvGlScalerBar::~OvGlScalerBar() = default;

// With a width of 800 a segment is 100 pixels, so at 0.5 units per pixel tick 3 reads 150. Values
// of a million and more turn to exponent form.
QString OvGlScalerBar::GetLabel(int k, double unitsPerPixel) const
{
    return QString::number(k * GetSegmentLength() * unitsPerPixel, 'g', 6);
}

void OvGlScalerBar::Draw(QPainter* painter, double unitsPerPixel, double ratio) const
{
    if (!painter)
        return;
    const int left = m_viewRect.left();
    const int top = m_viewRect.top();
    const int right = m_viewRect.right();
    const int bottom = m_viewRect.bottom();
    const int w = m_viewRect.width();
    const int h = m_viewRect.height();
    const int flags = Qt::AlignBottom | Qt::TextWordWrap;

    painter->save();
    painter->setPen(QColor(255, 255, 255, 1));
    painter->drawLine(left, top, right, top);
    painter->drawLine(right, top, right, bottom);
    painter->drawLine(right, bottom, left, bottom);
    painter->drawLine(left, bottom, left, top);

    const int cy = top + h / 2;
    const int s = GetSegmentLength();
    // The segment length is rounded down, so the bar is centred by its real length: a width of 805
    // gives segments of 100 and a margin of 102.
    const int x0 = left + (w - 6 * s) / 2;
    const QPen barPen(QColor(255, 255, 255, 157));
    painter->setPen(barPen);
    painter->setBrush(QColor(128, 128, 128, 127));
    painter->drawRect(x0, cy - 5, 6 * s, 10);

    painter->setBrush(QColor(228, 228, 228, 80));
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->setFont(QFont(QStringLiteral("Arial"), 6, 6));
    const QFontMetrics small = painter->fontMetrics();
    for (int k = 0; k <= 6; ++k) {
        const int x = x0 + k * s;
        const QString label = GetLabel(k, unitsPerPixel);
        const int chars = label.size();
        const QSize size = small.boundingRect(QRect(0, 0, 6 * chars, 6), flags, label).size();
        // Half of an assumed 6 pixels per character, which roughly centres the label on its tick.
        const int labelLeft = x - 3 * chars;
        // Even ticks carry their label above and darken the segment to their right; tick 6 ends
        // the bar and has no such segment.
        if (k % 2 == 0) {
            if (k < 6)
                painter->fillRect(x, cy - 5, s, 10, QColor(0, 0, 0, 127));
            painter->drawLine(x, cy - 5, x, cy - 11);
            painter->drawText(QRect(QPoint(labelLeft, cy - 14 - size.height() + 1), size), flags, label);
        } else {
            painter->drawLine(x, cy + 5, x, cy + 11);
            painter->drawText(QRect(QPoint(labelLeft, cy + 13), size), flags, label);
        }
    }

    painter->setPen(QColor(255, 255, 255, 70));
    painter->setFont(QFont(QStringLiteral("Arial"), 11, 11));
    const QFontMetrics large = painter->fontMetrics();
    // With bottomAnchored, textTop is where the text ends, so the ratio grows upwards, away from
    // the bar.
    auto centred = [&](const QString& text, int textTop, bool bottomAnchored) {
        const QSize size = large.boundingRect(QRect(0, 0, 11 * text.size(), 11), flags, text).size();
        const int y = bottomAnchored ? textTop - size.height() : textTop;
        painter->drawText(QRect(QPoint(left + (w - size.width()) / 2, y), size), flags, text);
    };
    centred(QStringLiteral("1:") + QString::number(ratio, 'g', 6), top + h / 4, true);
    centred(QStringLiteral("Scale"), bottom - h / 4, false);
    painter->restore();
}
