#include "OvGlSectionSceneViewer.h"

#include "OvGlSectionDigitizerCreator.h"
#include "OvGlSectionSceneObjectsMgr.h"
#include "OvGlSectionViewBridge.h"
#include "OvGlToolGeneralButtons.h"
#include "OvGlViewToolsFrame.h"

namespace {

// The buttons of a section view, in frame order: no view-from presets, no projection
// and no Z scale buttons, but the Y scale ones.
const OvGlToolGeneralButtons::EGeneralType kSectionButtons[] = {
    OvGlToolGeneralButtons::eSceneSetting, OvGlToolGeneralButtons::ePrint,
    OvGlToolGeneralButtons::eViewAll,      OvGlToolGeneralButtons::eViewTarget,
    OvGlToolGeneralButtons::eHome,         OvGlToolGeneralButtons::eSetHome,
    OvGlToolGeneralButtons::eZoomIn,       OvGlToolGeneralButtons::eZoomOut,
    OvGlToolGeneralButtons::eYScaleUp,     OvGlToolGeneralButtons::eYScaleDown,
    OvGlToolGeneralButtons::eYScaleOriginal, OvGlToolGeneralButtons::eMoveLeft,
    OvGlToolGeneralButtons::eMoveUp,       OvGlToolGeneralButtons::eMoveRight,
    OvGlToolGeneralButtons::eMoveDown,     OvGlToolGeneralButtons::eShowAxes,
    OvGlToolGeneralButtons::eShowBoundary,
};

} // namespace

OvGlSectionSceneViewer::OvGlSectionSceneViewer(QWidget* parent, OvGlSectionViewBridge* bridge)
    : OvGlWindowViewer(parent, bridge, false), m_pScene(std::make_unique<OvGlSectionSceneObjectsMgr>())
{
    m_pSceneObjectsMgr = m_pScene.get();
    if (bridge)
        m_pScene->SetWindowBridgeID(bridge->GetMdiWindowID(), bridge->GetBridgeID());
    StartDigitizers(new OvGlSectionDigitizerCreator);
}

OvGlSectionSceneViewer::~OvGlSectionSceneViewer()
{
    // The builders free their display lists in this view's context.
    makeCurrent();
    m_pSceneObjectsMgr = nullptr;
    m_pScene.reset();
}

void OvGlSectionSceneViewer::InsertTools(OvGlViewToolsFrame& frame)
{
    for (OvGlToolGeneralButtons::EGeneralType type : kSectionButtons)
        frame.InsertTool(new OvGlToolGeneralButtons(type), -1);
}
