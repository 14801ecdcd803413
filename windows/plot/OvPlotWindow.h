#pragma once

#include "OvWindowBase.h"

class OvPlotGraphicsViewer;

// The plot window (type 4001): a page with a title and a viewport carrying a 3D view. The
// viewport's bridge is found by its id but is never the window's current bridge.
class OvPlotWindow : public OvWindowBase
{
public:
    OvPlotWindow(qint64 windowId, QWidget* parent);
    ~OvPlotWindow() override;

    bool Serialize(OrveArchive& ar) override;
    OvViewsBridge* GetCurrentViewBridge() override;
    OvViewsBridge* GetViewBridge(qint64 bridgeId) override;

    OvPlotGraphicsViewer* GetViewer() const { return m_pViewer; }

private:
    OvPlotGraphicsViewer* m_pViewer = nullptr;
};
