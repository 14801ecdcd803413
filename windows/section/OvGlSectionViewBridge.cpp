/*
 * Ties the general scene bridge to the section viewer, creating it on request and handing it back
 * under its own type.
 */
#include "OvGlSectionViewBridge.h"

#include "OvGlSectionSceneViewer.h"

OV_IMPLEMENT_RUNTIME(OvGlSectionViewBridge, OvGlViewsBridge, sizeof(OvGlSectionViewBridge))

OvGlSectionViewBridge::OvGlSectionViewBridge() = default;

OvGlSectionViewBridge::OvGlSectionViewBridge(qint64 windowId) : OvGlSceneViewBridge(eSectionView, windowId)
{
}

OvGlSectionViewBridge::OvGlSectionViewBridge(QWidget* parent, qint64 windowId) : OvGlSectionViewBridge(windowId)
{
    // Runs in this class's own constructor, so virtual calls made from it already reach the
    // CreateViewer below.
    SetParentWidget(parent);
}

OvGlSectionViewBridge::~OvGlSectionViewBridge() = default;

OvGlSceneViewer* OvGlSectionViewBridge::CreateViewer(QWidget* parent)
{
    return new OvGlSectionSceneViewer(parent, this);
}

OvGlSectionSceneViewer* OvGlSectionViewBridge::GetGlSectionSceneViewer() const
{
    // The cast is unchecked and relies on the viewer coming from CreateViewer above.
    return static_cast<OvGlSectionSceneViewer*>(GetViewer());
}
