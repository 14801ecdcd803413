#pragma once

#include <QtGlobal>

class OvDataObjBuilder;
class OvObjNode;
class OvSceneObjectsMgr;

// Makes the builder of a node for one view type; the scene libraries derive the
// factories that look up their registries.
class OvBuilderFactoryMgr
{
public:
    explicit OvBuilderFactoryMgr(OvSceneObjectsMgr* scene);
    virtual ~OvBuilderFactoryMgr();

    OvBuilderFactoryMgr(const OvBuilderFactoryMgr&) = delete;
    OvBuilderFactoryMgr& operator=(const OvBuilderFactoryMgr&) = delete;

    // A new builder owned by the caller, or null.
    virtual OvDataObjBuilder* CreateDataObjBuilder(qint64 bridgeType, OvObjNode* node);

    OvSceneObjectsMgr* GetSceneObjectsMgr() const { return m_pScene; }

protected:
    OvSceneObjectsMgr* m_pScene;
};
