#pragma once

#include "Ov3DLimit.h"
#include "OvObject.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class OvObjNode;
class OvRendObject;
class OvSceneObjectsMgr;

// Draws one data node in one scene; the root of a tree of child builders that live
// and die with it.
class OvDataObjBuilder : public OvObject
{
    OV_DECLARE_RUNTIME(OvDataObjBuilder)

public:
    OvDataObjBuilder();
    ~OvDataObjBuilder() override;

    OvDataObjBuilder(const OvDataObjBuilder&) = delete;
    OvDataObjBuilder& operator=(const OvDataObjBuilder&) = delete;

    // Records the node; derived builders make their drawing here.
    virtual bool Build(OvObjNode* node);
    virtual bool BuildMini(OvObjNode* node);
    // Takes ownership of a child that is not in the tree yet; anything else is ignored
    // and stays the caller's.
    virtual void AddBuilder(OvDataObjBuilder* child);
    // Deletes the builder of the node below this one.
    virtual bool RemoveBuilder(OvObjNode* node);
    // Deletes the child wherever it sits below this one and clears the reference.
    virtual bool RemoveBuilder(OvDataObjBuilder*& child);
    virtual bool UpdateRender(OvObjNode* node, bool show);
    // What the builder shows at a picked point.
    virtual QString GetDescription(double x, double y, double z);
    // Derived builders compute their box here and call SetLimit.
    virtual void FindLimit();
    virtual void Draw();

    OvRendObject* GetRendObj() const { return m_pRendObject.get(); }
    OvSceneObjectsMgr* GetSceneObjectManager() const { return m_pScene; }
    void SetSceneObjectManager(OvSceneObjectsMgr* scene) { m_pScene = scene; }
    OvObjNode* GetEmbedNode() const { return m_pEmbedNode; }

    const Ov3DLimit& GetLimit();
    void SetLimit(const Ov3DLimit& limit);
    bool IsLimitValid() const { return m_bLimitValid; }

    // This builder or the first one below it, depth first, that draws the node.
    OvDataObjBuilder* FindBuilder(OvObjNode* node);
    int GetChildrenSize() const { return static_cast<int>(m_children.size()); }
    OvDataObjBuilder* GetChild(int index) const;
    QList<OvDataObjBuilder*> GetChildren() const;

    qint64 GetWindowID() const;
    qint64 GetBridgeID() const;
    qint64 GetWindowType() const;
    qint64 GetBridgeType() const;

protected:
    void setRendObject(std::unique_ptr<OvRendObject> object);
    void setLimitInvalid() { m_bLimitValid = false; }

    OvSceneObjectsMgr* m_pScene = nullptr;
    OvObjNode* m_pEmbedNode = nullptr;

private:
    std::unique_ptr<OvRendObject> m_pRendObject;
    Ov3DLimit m_limit;
    bool m_bLimitValid = false;
    // Declared last so the children go before the render object.
    std::vector<std::unique_ptr<OvDataObjBuilder>> m_children;
};
