#pragma once

#include "OvGl3DDigitizer.h"

// The digitizer a 3D view starts with: every left drag turns the scene, a right click
// that did not zoom opens the context menu of the object under the mouse, and every
// move shows the mouse position, and the scene point under it, in the status bar.
class OvGl3DPickDigitizer : public OvGl3DDigitizer
{
    OV_DECLARE_RUNTIME(OvGl3DPickDigitizer)

public:
    OvGl3DPickDigitizer();
    ~OvGl3DPickDigitizer() override;

    void mouseReleaseEvent(OvViewsBridge* bridge, QMouseEvent* event) override;
    void mouseMoveEvent(OvViewsBridge* bridge, QMouseEvent* event) override;
    // The nearest builder's node under pos, by GL selection in the view's own context.
    bool HitTest(OvObjNode*& node, OvViewsBridge* bridge, QPoint pos) override;

    // The three status texts for the mouse at pos: empty, the pixel, and the scene point
    // drawn there (empty over the background).
    static QStringList CoordinateTexts(OvViewsBridge* bridge, const QPoint& pos);
};
