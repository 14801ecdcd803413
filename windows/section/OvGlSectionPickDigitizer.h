#pragma once

#include "OvGlSectionDigitizer.h"

#include <QStringList>

// The digitizer a section view starts with: it zooms and pans, a left drag never turns
// the view (one that began on an object picks), a right click
// that did not zoom opens the context menu of the object under the mouse, and every
// move shows the mouse position, and the scene point under it, in the status bar.
class OvGlSectionPickDigitizer : public OvGlSectionDigitizer
{
    OV_DECLARE_RUNTIME(OvGlSectionPickDigitizer)

public:
    OvGlSectionPickDigitizer();
    ~OvGlSectionPickDigitizer() override;

    void mousePressEvent(OvViewsBridge* bridge, QMouseEvent* event) override;
    void mouseReleaseEvent(OvViewsBridge* bridge, QMouseEvent* event) override;
    void mouseMoveEvent(OvViewsBridge* bridge, QMouseEvent* event) override;
    // The nearest builder's node under pos, by GL selection in the view's own context.
    bool HitTest(OvObjNode*& node, OvViewsBridge* bridge, QPoint pos) override;

    // The three status texts for the mouse at pos: empty, the pixel, and the scene point
    // drawn there (empty over the background).
    static QStringList CoordinateTexts(OvViewsBridge* bridge, const QPoint& pos);
};
