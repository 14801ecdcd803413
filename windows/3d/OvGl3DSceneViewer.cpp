/*
 * Builds the GL widget of a 3D view around a scene that it owns, while the base class works on
 * that scene through a plain pointer. Construction creates the scene, publishes it to the base,
 * gives it the bridge's ids and then starts the digitizers. Destruction takes the pointer back
 * before the scene goes.
 */
#include "OvGl3DSceneViewer.h"

#include "OvGl3DDigitizerCreator.h"
#include "OvGl3DSceneObjectsMgr.h"
#include "OvGl3DViewBridge.h"
#include "OvGlToolGeneralButtons.h"
#include "OvGlViewToolsFrame.h"

namespace {

// The buttons of a 3D view, in frame order.
const OvGlToolGeneralButtons::EGeneralType k3DButtons[] = {
    OvGlToolGeneralButtons::eSceneSetting,    OvGlToolGeneralButtons::ePrint,
    OvGlToolGeneralButtons::eViewAll,         OvGlToolGeneralButtons::eHome,
    OvGlToolGeneralButtons::eSetHome,         OvGlToolGeneralButtons::eZoomIn,
    OvGlToolGeneralButtons::eZoomOut,         OvGlToolGeneralButtons::eCameraOrtho,
    OvGlToolGeneralButtons::eCameraPerspective, OvGlToolGeneralButtons::eZScaleUp,
    OvGlToolGeneralButtons::eZScaleDown,      OvGlToolGeneralButtons::eZScaleOriginal,
    OvGlToolGeneralButtons::eViewFromLeft,    OvGlToolGeneralButtons::eViewFromTop,
    OvGlToolGeneralButtons::eViewFromRight,   OvGlToolGeneralButtons::eViewFromBottom,
    OvGlToolGeneralButtons::eViewFromFront,   OvGlToolGeneralButtons::eViewFromBack,
    OvGlToolGeneralButtons::eMoveLeft,        OvGlToolGeneralButtons::eMoveUp,
    OvGlToolGeneralButtons::eMoveRight,       OvGlToolGeneralButtons::eMoveDown,
    OvGlToolGeneralButtons::eShowAxes,        OvGlToolGeneralButtons::eShowBoundary,
};

} // namespace

OvGl3DSceneViewer::OvGl3DSceneViewer(QWidget* parent, OvGl3DViewBridge* bridge)
    : OvGlWindowViewer(parent, bridge, true), m_pScene(std::make_unique<OvGl3DSceneObjectsMgr>())
{
    // The base gets a borrowed pointer; m_pScene stays the owner. It is set before the digitizers
    // start, since they reach the scene through the viewer.
    m_pSceneObjectsMgr = m_pScene.get();
    if (bridge)
        m_pScene->SetWindowBridgeID(bridge->GetMdiWindowID(), bridge->GetBridgeID());
    StartDigitizers(new OvGl3DDigitizerCreator);
}

OvGl3DSceneViewer::~OvGl3DSceneViewer()
{
    // The builders free their display lists in this view's context.
    makeCurrent();
    // Cleared first, so that nothing run while the scene is being destroyed finds a half-dead
    // scene through the base.
    m_pSceneObjectsMgr = nullptr;
    m_pScene.reset();
}

void OvGl3DSceneViewer::InsertTools(OvGlViewToolsFrame& frame)
{
    for (OvGlToolGeneralButtons::EGeneralType type : k3DButtons)
        frame.InsertTool(new OvGlToolGeneralButtons(type), -1);
}

// Left empty on purpose of order: the event stays accepted and does not travel on to the parent
// widget, and the node menu comes from the pick digitizer's right-button release instead.
void OvGl3DSceneViewer::contextMenuEvent(QContextMenuEvent*)
{
}
