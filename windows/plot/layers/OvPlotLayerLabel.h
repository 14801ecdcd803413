#pragma once

#include "OvPlotLayer.h"

#include <QColor>

// A text on the page, optionally framed and filled; its font grows with its rectangle.
class OvPlotLayerLabel : public OvPlotLayer
{
    OV_DECLARE_RUNTIME(OvPlotLayerLabel)

public:
    OvPlotLayerLabel();
    explicit OvPlotLayerLabel(const QRect& rect);
    ~OvPlotLayerLabel() override;

    void DrawLayer(QPainter* painter, QRect rect, OvPlotScrollArea* view, enumExportMode mode) override;
    OvPlotLayer* CloneMe(OvPlotLayersManager* manager) override;

    // The point size and the baseline start of the text in the rectangle r.
    static int FontSize(const QRect& r, int textLength);
    static QPoint TextOrigin(const QRect& r, int textLength);

    QString m_strLabel = QStringLiteral("<Label>");
    bool m_bFillBackground = false;
    bool m_bBold = false;
    bool m_bItalic = false;
    bool m_bUnderline = false;
    bool m_bFrame = true;
    int m_nFrameWidth = 1;
    int m_nFramePenStyle = Qt::SolidLine;
    QColor m_textColor = QColor(0, 0, 0, 255);
    QColor m_frameColor = QColor(0, 0, 0, 255);
    QColor m_backColor = QColor(255, 255, 255, 255);

private:
    void init();
};
