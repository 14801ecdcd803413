#pragma once

#include "OvWindowBase.h"

#include <memory>

class OvGl3DViewBridge;

// The 3D window (type 1001): an MDI window showing project data in one GL scene
// that the user turns, zooms, pans and picks with the mouse.
class Ov3DWindow : public OvWindowBase
{
    Q_OBJECT

public:
    Ov3DWindow(qint64 windowId, QWidget* parent);
    ~Ov3DWindow() override;

    bool Serialize(OrveArchive& ar) override;
    OvViewsBridge* GetCurrentViewBridge() override;
    OvViewsBridge* GetViewBridge(qint64 bridgeId) override;

    OvGl3DViewBridge* GetGl3DViewBridge() const { return m_pBridge.get(); }

private:
    std::unique_ptr<OvGl3DViewBridge> m_pBridge;
};
