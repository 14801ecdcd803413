/*
 * Makes the layer tools and deletes them again. Initialising s_toolsReady asks for the instance at
 * load time, and the constructor then fills the shared tools list, so FindTool has a tool of type
 * 0 to return.
 */
#include "OvPlotLayerToolsMgr.h"

#include "OvPlotLayerToolSelection.h"

#include <memory>

OV_IMPLEMENT_RUNTIME(OvPlotLayerToolsMgr, OvObject, sizeof(OvPlotLayerToolsMgr))

OvPlotLayerToolsMgr* OvPlotLayerToolsMgr::s_pInstance = nullptr;

namespace {

// The library's manager; it lives until the library unloads.
std::unique_ptr<OvPlotLayerToolsMgr>& holder()
{
    static std::unique_ptr<OvPlotLayerToolsMgr> manager;
    return manager;
}

const bool s_toolsReady = [] { return OvPlotLayerToolsMgr::Instance() != nullptr; }();

} // namespace

OvPlotLayerToolsMgr::OvPlotLayerToolsMgr()
{
    OvPlotLayerTool::Tools().push_back(new OvPlotLayerToolSelection);
    OvPlotLayerTool::SetCurrentToolType(0);
}

OvPlotLayerToolsMgr::~OvPlotLayerToolsMgr()
{
    // Only the manager registered as the instance deletes the tools; another object leaves the
    // shared list alone.
    if (s_pInstance == this) {
        for (OvPlotLayerTool* tool : OvPlotLayerTool::Tools())
            delete tool;
        OvPlotLayerTool::Tools().clear();
        s_pInstance = nullptr;
    }
}

OvPlotLayerToolsMgr* OvPlotLayerToolsMgr::Instance()
{
    if (!s_pInstance) {
        holder() = std::make_unique<OvPlotLayerToolsMgr>();
        s_pInstance = holder().get();
    }
    return s_pInstance;
}
