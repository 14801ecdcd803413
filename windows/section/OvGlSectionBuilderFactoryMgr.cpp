/*
 * Gets builders for section scenes by passing the fixed section view type to the base factory,
 * after turning away nodes without a data object.
 */
#include "OvGlSectionBuilderFactoryMgr.h"

#include "OvObjNode.h"
#include "OvViewsBridge.h"

OvGlSectionBuilderFactoryMgr::OvGlSectionBuilderFactoryMgr(OvSceneObjectsMgr* owner) : OvGlBuilderFactoryMgr(owner)
{
}

OvGlSectionBuilderFactoryMgr::~OvGlSectionBuilderFactoryMgr() = default;

OvGlBuilder* OvGlSectionBuilderFactoryMgr::CreateSectionGlBuilder(OvObjNode* node)
{
    if (!node || !node->GetEmbedObject())
        return nullptr;
    return CreateGlBuilder(OvViewsBridge::eSectionView, node);
}
