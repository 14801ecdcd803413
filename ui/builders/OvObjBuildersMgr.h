#pragma once

#include "Ov3DLimit.h"
#include "OvObject.h"

#include <QList>

#include <memory>
#include <vector>

class OvBuilderFactoryMgr;
class OvDataObjBuilder;
class OvObjNode;
class OvSceneObjectsMgr;

// The builders of the nodes shown in one scene, made through the scene's factory.
class OvObjBuildersMgr : public OvObject
{
public:
    explicit OvObjBuildersMgr(OvSceneObjectsMgr* scene);
    ~OvObjBuildersMgr() override;

    OvObjBuildersMgr(const OvObjBuildersMgr&) = delete;
    OvObjBuildersMgr& operator=(const OvObjBuildersMgr&) = delete;

    // Shows the node (makes or rebuilds its builder) or hides it (deletes the builder).
    virtual bool UpdateBuilder(OvObjNode* node, bool show);
    virtual bool RemoveBuilder(OvObjNode* node);
    virtual bool RemoveBuilder(OvDataObjBuilder* builder);

    // Takes ownership; the previous factory is deleted.
    void SetBuilderFactoryMgr(OvBuilderFactoryMgr* factory);
    OvBuilderFactoryMgr* GetBuilderFactoryMgr() const { return m_pFactory.get(); }
    OvSceneObjectsMgr* GetSceneObjectsMgr() const { return m_pScene; }

    OvDataObjBuilder* FindBuilder(OvObjNode* node) const;
    QList<OvDataObjBuilder*> GetBuilders() const;
    int GetBuildersSize() const { return static_cast<int>(m_builders.size()); }
    OvDataObjBuilder* GetBuilder(int index) const;

    // The union of the builders' boxes; recomputed after every change.
    void FindLimit();
    Ov3DLimit GetLimit();
    bool IsLimitValid() const { return m_bLimitValid; }

private:
    bool m_bLimitValid = false;
    Ov3DLimit m_limit;
    std::vector<std::unique_ptr<OvDataObjBuilder>> m_builders;
    OvSceneObjectsMgr* m_pScene;
    std::unique_ptr<OvBuilderFactoryMgr> m_pFactory;
};
