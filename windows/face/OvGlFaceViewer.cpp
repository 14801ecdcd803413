/*
 * Sets up a plan view of a face scene and paints a scale bar over it. The constructor creates the
 * scene, lends it to the base class through m_pSceneObjectsMgr and then starts the digitizers. The
 * overlay reads the camera's ortho range at each paint, so the bar follows the zoom.
 */
#include "OvGlFaceViewer.h"

#include "OvGlBmDigitizerCreator.h"
#include "OvGlBmSceneObjectsMgr.h"
#include "OvGlBmViewBridge.h"
#include "OvGlCamera.h"
#include "OvGlScalerBar.h"
#include "OvGlToolGeneralButtons.h"
#include "OvGlViewToolsFrame.h"

#include <QPainter>

#include <cmath>

namespace {

// The buttons of a face view, in frame order: no turning, no perspective, no Z scale.
const OvGlToolGeneralButtons::EGeneralType kFaceButtons[] = {
    OvGlToolGeneralButtons::eSceneSetting,  OvGlToolGeneralButtons::ePrint,
    OvGlToolGeneralButtons::eViewAll,       OvGlToolGeneralButtons::eViewTarget,
    OvGlToolGeneralButtons::eHome,          OvGlToolGeneralButtons::eSetHome,
    OvGlToolGeneralButtons::eZoomIn,        OvGlToolGeneralButtons::eZoomOut,
    OvGlToolGeneralButtons::eViewFromLeft,  OvGlToolGeneralButtons::eViewFromTop,
    OvGlToolGeneralButtons::eViewFromRight, OvGlToolGeneralButtons::eViewFromBottom,
    OvGlToolGeneralButtons::eViewFromFront, OvGlToolGeneralButtons::eViewFromBack,
    OvGlToolGeneralButtons::eMoveLeft,      OvGlToolGeneralButtons::eMoveUp,
    OvGlToolGeneralButtons::eMoveRight,     OvGlToolGeneralButtons::eMoveDown,
    OvGlToolGeneralButtons::eShowAxes,      OvGlToolGeneralButtons::eShowBoundary,
};

} // namespace

OvGlFaceViewer::OvGlFaceViewer(QWidget* parent, OvGlBmViewBridge* bridge)
    : OvGlWindowViewer(parent, bridge, true), m_pScene(std::make_unique<OvGlBmSceneObjectsMgr>())
{
    // The base gets a borrowed pointer while m_pScene stays the owner; it is set before
    // StartDigitizers so that the scene is in place by then.
    m_pSceneObjectsMgr = m_pScene.get();
    if (bridge)
        m_pScene->SetWindowBridgeID(bridge->GetMdiWindowID(), bridge->GetBridgeID());
    StartDigitizers(new OvGlBmDigitizerCreator);
}

OvGlFaceViewer::~OvGlFaceViewer()
{
    // The builders free their display lists in this view's context.
    makeCurrent();
    // Cleared first, since the base destructor runs after this body and would otherwise hold a
    // pointer to a freed scene.
    m_pSceneObjectsMgr = nullptr;
    m_pScene.reset();
}

void OvGlFaceViewer::InsertTools(OvGlViewToolsFrame& frame)
{
    for (OvGlToolGeneralButtons::EGeneralType type : kFaceButtons)
        frame.InsertTool(new OvGlToolGeneralButtons(type), -1);
}

void OvGlFaceViewer::PaintOverlay(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    OvGlWindowViewer::PaintOverlay(painter);
    double left = 0, right = 0, bottom = 0, top = 0, zNear = 0, zFar = 0;
    m_pSceneObjectsMgr->GetCamera()->GetOrthoRange(left, right, bottom, top, zNear, zFar);
    const double dpi = logicalDpiY();
    // Scene units per pixel: a range 500 units high in a view of 250 pixels gives 2. A view with
    // no height gives 0 instead of dividing by zero.
    const double perPixel = height() > 0 ? std::fabs(bottom - top) / height() : 0.0;
    // A pixel is 2.54 / dpi centimetres, so at 96 dpi 2 units per pixel become about 75.6 units
    // per centimetre.
    const double perCentimetre = perPixel / (2.54 / dpi);
    OvGlScalerBar bar;
    bar.SetViewRect(ScaleBarRect(size()));
    bar.Draw(&painter, perPixel, perCentimetre);
}

QRect OvGlFaceViewer::ScaleBarRect(const QSize& view)
{
    return QRect(view.width() - 310, view.height() - 170, 300, 160);
}
