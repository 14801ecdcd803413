/*
 * Holds the scene pointer and, as the base factory, makes no builder for any node.
 */
#include "OvBuilderFactoryMgr.h"

OvBuilderFactoryMgr::OvBuilderFactoryMgr(OvSceneObjectsMgr* scene) : m_pScene(scene)
{
}

OvBuilderFactoryMgr::~OvBuilderFactoryMgr() = default;

OvDataObjBuilder* OvBuilderFactoryMgr::CreateDataObjBuilder(qint64, OvObjNode*)
{
    return nullptr;
}
