#pragma once

#include <Qt>

class OvGlSceneObjectsMgr;
class OvGlSceneViewer;
class OvObjNode;
class QPoint;
class QWheelEvent;
class QWidget;

// The camera steps and picks the mouse digitizers of the 3D, face and section views
// share; each digitizer keeps its own rules for when a left drag turns or picks.
class OvGlDigitizeSteps
{
public:
    // One drag step from last to pos on the viewer's scene: a left drag turns it when
    // turn is set, a right drag zooms by 1.075 and a middle drag pans. False when the step
    // waits (no turn yet, or a zoom or pan along one axis only): last must stay as it is.
    static bool MoveCamera(OvGlSceneViewer* viewer, Qt::MouseButtons buttons, const QPoint& last, const QPoint& pos,
                           bool turn);
    // Zooms by 1.075 for each wheel notch.
    static void WheelZoom(OvGlSceneViewer* viewer, const QWheelEvent* event);
    // The node drawn at pos; false, with node null, when there is none.
    static bool HitTest(OvGlSceneObjectsMgr* scene, OvObjNode*& node, const QPoint& pos);
    // Shows the node's popup menu, when it has commands, at globalPos.
    static void ExecNodeMenu(OvObjNode* node, QWidget* parent, const QPoint& globalPos);

    OvGlDigitizeSteps() = delete;
};
