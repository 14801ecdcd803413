#pragma once

#include "OvGlWindowViewer.h"

#include <memory>

class OvGl3DSceneObjectsMgr;
class OvGl3DViewBridge;

// The GL widget of a 3D view. It owns the 3D scene, the digitizers that turn mouse
// input into camera moves and picks, and the tools frame painted over the scene;
// mouse events over the frame go to the frame unless a drag begun in the scene goes on.
class OvGl3DSceneViewer : public OvGlWindowViewer
{
    Q_OBJECT

public:
    OvGl3DSceneViewer(QWidget* parent, OvGl3DViewBridge* bridge);
    ~OvGl3DSceneViewer() override;

protected:
    void InsertTools(OvGlViewToolsFrame& frame) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::unique_ptr<OvGl3DSceneObjectsMgr> m_pScene;
};
