#pragma once

#include "OvGlSceneViewer.h"

#include <QImage>

#include <memory>

class OvGlSceneObjectsMgr;

// A view as the window kinds make one: its scene draws the builders of the given bridge,
// without lighting, into a 200 × 200 back buffer the tests read back. Frames drawn for
// paint events may come in pieces as in the windows; frame() draws a whole one.
class OvGlTestViewer : public OvGlSceneViewer
{
public:
    OvGlTestViewer(qint64 windowId, qint64 bridgeId);
    ~OvGlTestViewer() override;

    OvGlSceneObjectsMgr* scene() const { return m_scene.get(); }
    // Renders a frame; the back buffer keeps it for reading.
    QImage frame();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<OvGlSceneObjectsMgr> m_scene;
};
