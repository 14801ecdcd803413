#pragma once

#include "OvGlDigitizer.h"

#include <QPoint>

class OvGlSectionSceneObjectsMgr;
class OvGlSectionSceneViewer;
class OvGlDigitizeAction;
class OvObjNode;

// The mouse of a section view: a left drag turns the scene (unless it began on an
// object), a right drag zooms, a middle drag pans and the wheel zooms in steps of 1.075.
// The pick digitizer that views use never turns it.
class OvGlSectionDigitizer : public OvGlDigitizer
{
    OV_DECLARE_RUNTIME(OvGlSectionDigitizer)

public:
    OvGlSectionDigitizer();
    ~OvGlSectionDigitizer() override;

    void mousePressEvent(OvViewsBridge* bridge, QMouseEvent* event) override;
    void mouseReleaseEvent(OvViewsBridge* bridge, QMouseEvent* event) override;
    void mouseMoveEvent(OvViewsBridge* bridge, QMouseEvent* event) override;
    void wheelEvent(OvViewsBridge* bridge, QWheelEvent* event) override;

    // Runs an action bound to this digitizer; no action is bound to a view's digitizers,
    // so this does nothing.
    virtual void DigitizeAction(OvGlDigitizeAction* action);
    // The node drawn at pos; false, with node null, when there is none.
    virtual bool HitTest(OvObjNode*& node, OvViewsBridge* bridge, QPoint pos);

    QPoint GetPressPos() const { return m_press; }
    QPoint GetLastPos() const { return m_last; }
    // False while a left drag that began on an object goes on.
    bool IsRotationAllowed() const { return m_bRotation; }

protected:
    // A left drag that began on an object; nothing here.
    virtual void DoPickObjDigitize(const QPoint& pos);
    // The camera steps of a mouse move: zoom and pan; a left drag over an object picks, any
    // other left drag turns the scene when rotate allows it.
    void moveCamera(OvViewsBridge* bridge, QMouseEvent* event, bool rotate);

    static OvGlSectionSceneViewer* GetGlSectionSceneViewer(OvViewsBridge* bridge);
    static OvGlSectionSceneObjectsMgr* GetGlSceneSectionMgr(OvViewsBridge* bridge);

    QPoint m_press{0, 0};
    QPoint m_last{-1, -1};
    bool m_bRotation = true;
};
