#pragma once

#include "OvObject.h"

// Owns the layer tools of the library: made when the library loads, it puts the
// selection tool in the tools list and makes it current.
class OvPlotLayerToolsMgr : public OvObject
{
    OV_DECLARE_RUNTIME(OvPlotLayerToolsMgr)

public:
    OvPlotLayerToolsMgr();
    ~OvPlotLayerToolsMgr() override;

    static OvPlotLayerToolsMgr* Instance();

private:
    static OvPlotLayerToolsMgr* s_pInstance;
};
