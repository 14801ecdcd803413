#pragma once

#include "OvViewsBridge.h"

class OvGlSceneObjectsMgr;

// The base of the GL windows' view bridges; code that knows only a bridge reaches its
// GL scene through it.
class OvGlViewsBridge : public OvViewsBridge
{
    OV_DECLARE_RUNTIME(OvGlViewsBridge)

public:
    OvGlViewsBridge();
    OvGlViewsBridge(qint64 bridgeType, qint64 windowId);
    ~OvGlViewsBridge() override;

    bool Serialize(OrveArchive& ar) override;
    // Null here; each window kind returns its viewer's scene.
    virtual OvGlSceneObjectsMgr* GetGlSceneObjectsMgr();
};
