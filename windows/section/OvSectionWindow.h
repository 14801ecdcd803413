#pragma once

#include "OvWindowBase.h"

#include <memory>

class OvGlSectionViewBridge;

// The section window (type 2001): a section view of project data in one GL scene,
// drawn orthographically without lighting, with plain X and Y axis lines.
class OvSectionWindow : public OvWindowBase
{
    Q_OBJECT

public:
    OvSectionWindow(qint64 windowId, QWidget* parent);
    ~OvSectionWindow() override;

    bool Serialize(OrveArchive& ar) override;
    OvViewsBridge* GetCurrentViewBridge() override;
    OvViewsBridge* GetViewBridge(qint64 bridgeId) override;

    OvGlSectionViewBridge* GetGlSectionViewBridge() const { return m_pBridge.get(); }

private:
    std::unique_ptr<OvGlSectionViewBridge> m_pBridge;
};
