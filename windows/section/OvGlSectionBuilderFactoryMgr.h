#pragma once

#include "OvGlBuilderFactoryMgr.h"

// The builder factory of a section scene: the builders registered for section views (1003).
class OvGlSectionBuilderFactoryMgr : public OvGlBuilderFactoryMgr
{
public:
    explicit OvGlSectionBuilderFactoryMgr(OvSceneObjectsMgr* owner);
    ~OvGlSectionBuilderFactoryMgr() override;

    // The section view's builder of the node's data class; null for a node without data object.
    virtual OvGlBuilder* CreateSectionGlBuilder(OvObjNode* node);
};
