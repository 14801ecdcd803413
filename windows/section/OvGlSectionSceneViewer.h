#pragma once

#include "OvGlWindowViewer.h"

#include <memory>

class OvGlSectionSceneObjectsMgr;
class OvGlSectionViewBridge;

// The GL widget of a section view. It owns the section scene, the digitizers that turn
// mouse input into zooms, pans and picks, and the tools frame painted over the scene;
// mouse events over the frame go to the frame unless a drag begun in the scene goes on.
// Mouse events stay with the view: they do not travel on to the window around it.
class OvGlSectionSceneViewer : public OvGlWindowViewer
{
    Q_OBJECT

public:
    OvGlSectionSceneViewer(QWidget* parent, OvGlSectionViewBridge* bridge);
    ~OvGlSectionSceneViewer() override;

protected:
    void InsertTools(OvGlViewToolsFrame& frame) override;

private:
    std::unique_ptr<OvGlSectionSceneObjectsMgr> m_pScene;
};
