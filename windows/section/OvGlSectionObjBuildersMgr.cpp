/*
 * Plugs the section builder factory into the base builders manager, giving both the same owner.
 */
#include "OvGlSectionObjBuildersMgr.h"

#include "OvGlSectionBuilderFactoryMgr.h"

OvGlSectionObjBuildersMgr::OvGlSectionObjBuildersMgr(OvSceneObjectsMgr* owner) : OvObjBuildersMgr(owner)
{
    SetBuilderFactoryMgr(new OvGlSectionBuilderFactoryMgr(owner));
}

OvGlSectionObjBuildersMgr::~OvGlSectionObjBuildersMgr() = default;
