#pragma once

#include "OvObjBuildersMgr.h"

// The builders of a section scene, made by the section builder factory.
class OvGlSectionObjBuildersMgr : public OvObjBuildersMgr
{
public:
    explicit OvGlSectionObjBuildersMgr(OvSceneObjectsMgr* owner);
    ~OvGlSectionObjBuildersMgr() override;
};
