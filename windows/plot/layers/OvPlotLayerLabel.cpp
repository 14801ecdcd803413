/*
 * Draws a text centred in the layer's rectangle, over an optional fill and frame. Font size and
 * starting point come from the rectangle and the character count, not from font metrics, so the
 * centring is approximate.
 */
#include "OvPlotLayerLabel.h"

#include "OvPlotLayersManager.h"

#include <QPainter>

#include <algorithm>

OV_IMPLEMENT_RUNTIME(OvPlotLayerLabel, OvPlotLayer, sizeof(OvPlotLayerLabel))

OvPlotLayerLabel::OvPlotLayerLabel()
{
    init();
}

OvPlotLayerLabel::OvPlotLayerLabel(const QRect& rect) : OvPlotLayer(rect)
{
    init();
}

OvPlotLayerLabel::~OvPlotLayerLabel() = default;

void OvPlotLayerLabel::init()
{
    m_eLayerType = eLayerLabel;
}

int OvPlotLayerLabel::FontSize(const QRect& r, int textLength)
{
    // Limited by two thirds of the height and by an equal share of the width per character: 300 by
    // 60 with 10 characters gives min(40, 30) = 30. Empty text counts as one character to avoid
    // dividing by zero.
    return std::min(2 * r.height() / 3, r.width() / std::max(textLength, 1));
}

QPoint OvPlotLayerLabel::TextOrigin(const QRect& r, int textLength)
{
    const int s = FontSize(r, textLength);
    // A character is taken as 0.8 of the font size wide, so half the text is 2/5 of length times
    // size. For 300 by 60 at the origin and 10 characters, the start is (150 - 120, 30 + 15) =
    // (30, 45).
    return QPoint(r.left() + r.width() / 2 - (2 * textLength * s) / 5, r.top() + r.height() / 2 + s / 2);
}

void OvPlotLayerLabel::DrawLayer(QPainter* painter, QRect, OvPlotScrollArea* view, enumExportMode mode)
{
    if (!painter)
        return;
    const QRect r = beginDraw(painter, view, mode);
    if (painter->isActive()) {
        if (m_bFillBackground)
            painter->fillRect(r, QBrush(m_backColor, Qt::SolidPattern));
        if (m_bFrame) {
            painter->setBrush(Qt::NoBrush);
            painter->setPen(QPen(QBrush(m_frameColor, Qt::SolidPattern), qreal(m_nFrameWidth),
                                 Qt::PenStyle(m_nFramePenStyle), Qt::SquareCap, Qt::BevelJoin));
            painter->drawRect(r);
        }
        const int length = m_strLabel.length();
        const int s = FontSize(r, length);
        // A rectangle too small for its text gives size 0, which no font can have; the fill and
        // frame are still drawn.
        if (s > 0) {
            QFont font(QStringLiteral("Helvetica"), s, m_bBold ? 75 : 50, m_bItalic);
            font.setUnderline(m_bUnderline);
            painter->setFont(font);
            painter->setPen(m_textColor);
            painter->drawText(TextOrigin(r, length), m_strLabel);
        }
    }
    endDraw(painter, mode);
}

OvPlotLayer* OvPlotLayerLabel::CloneMe(OvPlotLayersManager* manager)
{
    auto* clone = new OvPlotLayerLabel(GetRect());
    // Without a manager the clone joins no group and is left to the caller.
    if (manager)
        manager->AddMapLayer(clone);
    clone->m_strLabel = m_strLabel;
    clone->m_bFillBackground = m_bFillBackground;
    clone->m_bBold = m_bBold;
    clone->m_bItalic = m_bItalic;
    clone->m_bUnderline = m_bUnderline;
    clone->m_nFrameWidth = m_nFrameWidth;
    clone->m_nFramePenStyle = m_nFramePenStyle;
    clone->m_textColor = m_textColor;
    clone->m_frameColor = m_frameColor;
    clone->m_backColor = m_backColor;
    clone->m_bFrame = m_bFrame;
    return clone;
}
