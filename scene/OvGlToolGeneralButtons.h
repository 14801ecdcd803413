#pragma once

#include "OvGlViewTools.h"

class QPainter;
class QRect;

// The buttons of the GL views' tools frames: one camera or scene command each, with
// its own icon and tooltip. A press acts on the scene of the view's GL bridge.
class OvGlToolGeneralButtons : public OvGlViewTools
{
public:
    enum EGeneralType {
        eSceneSetting = 0,
        ePrint,
        ePick,
        eView,
        eViewAll,
        eViewTarget,
        eHome,
        eSetHome,
        eZoomIn,
        eZoomOut,
        eCameraOrtho,
        eCameraPerspective,
        eYScaleUp,
        eYScaleDown,
        eYScaleOriginal,
        eZScaleUp,
        eZScaleDown,
        eZScaleOriginal,
        eViewFromLeft,
        eViewFromTop,
        eViewFromRight,
        eViewFromBottom,
        eViewFromFront,
        eViewFromBack,
        eMoveLeft,
        eMoveUp,
        eMoveRight,
        eMoveDown,
        eShowAxes,
        eShowBoundary,
        eTypeCount
    };

    explicit OvGlToolGeneralButtons(EGeneralType type);
    ~OvGlToolGeneralButtons() override;

    void SetButtonType(EGeneralType type) { m_eType = type; }
    EGeneralType GetButtonType() const { return m_eType; }

    void Draw(QPainter* painter, const QRect& r) override;
    QString GetToolTip() override;
    void mousePressEvent(OvViewsBridge* bridge, QMouseEvent* event) override;

private:
    EGeneralType m_eType;
};
