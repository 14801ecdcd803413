#pragma once

#include "OvWindowBase.h"

#include <memory>

class OvGlBmViewBridge;

// The face window (type 3001): a plan view of project data in one GL scene, drawn
// orthographically with a scale bar; it zooms and pans but never turns.
class OvFaceWindow : public OvWindowBase
{
public:
    OvFaceWindow(qint64 windowId, QWidget* parent);
    ~OvFaceWindow() override;

    bool Serialize(OrveArchive& ar) override;
    OvViewsBridge* GetCurrentViewBridge() override;
    OvViewsBridge* GetViewBridge(qint64 bridgeId) override;

    OvGlBmViewBridge* GetGlBmViewBridge() const { return m_pBridge.get(); }

private:
    std::unique_ptr<OvGlBmViewBridge> m_pBridge;
};
