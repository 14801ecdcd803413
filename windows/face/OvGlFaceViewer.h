#pragma once

#include "OvGlWindowViewer.h"

#include <memory>

class OvGlBmSceneObjectsMgr;
class OvGlBmViewBridge;

// The GL widget of a face view. It owns the plan-view scene, the digitizers that turn
// mouse input into zooms, pans and picks, and the tools frame painted over the scene
// with the scale bar; mouse events over the frame go to the frame unless a drag begun
// in the scene goes on.
class OvGlFaceViewer : public OvGlWindowViewer
{
    Q_OBJECT

public:
    OvGlFaceViewer(QWidget* parent, OvGlBmViewBridge* bridge);
    ~OvGlFaceViewer() override;

    // Where the scale bar stands in a view of this size: 300 x 160, 10 pixels in from the bottom-right corner.
    static QRect ScaleBarRect(const QSize& view);

protected:
    void InsertTools(OvGlViewToolsFrame& frame) override;
    // The tools frame, antialiased, and the scale bar.
    void PaintOverlay(QPainter& painter) override;

private:
    std::unique_ptr<OvGlBmSceneObjectsMgr> m_pScene;
};
