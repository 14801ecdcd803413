#pragma once

#include "OvObject.h"

#include <memory>

class OvConfigProperties;
class OvViewInfoBase;
class OvViewInfoProxy;

// A tree node: what menus, dialogs, builders and views receive. It embeds a data
// object by id (and by pointer while the object is at hand).
class OvObjNode : public OvObject
{
    OV_DECLARE_RUNTIME(OvObjNode)

public:
    OvObjNode();
    ~OvObjNode() override;
    // Copies the name and all node fields; the copies share one view-info proxy.
    OvObjNode& operator=(const OvObjNode& other);

    bool Serialize(OrveArchive& ar) override;
    // Renames the embedded object too.
    void SetName(const QString& name) override;

    virtual bool SaveViewInfo();
    virtual void SetRenameAble(bool on);
    virtual bool IsRenameAble() const;
    virtual bool SetEmbedObject(OvObject* object);
    virtual OvObject* GetEmbedObject();
    virtual void SetEmbedObjectID(qint64 id);
    virtual qint64 GetEmbedObjectID();
    // The node's view infos: the proxy is made on first use and reads the node's view-info file.
    virtual OvViewInfoBase* GetViewInfo(qint64 windowId, qint64 bridgeId);
    virtual void DeleteViewInfo(qint64 windowId, qint64 bridgeId);
    virtual void OverWriteDefaultViewInfo();
    // Shows the node's properties dialog for the active view (the given dialog, or the one already open).
    virtual void OnEditProperties(OvConfigProperties* dialog);
    virtual void OnEditProperties(qint64 windowId, qint64 bridgeId, OvConfigProperties* dialog);

    // The proxy when one exists; never makes one.
    OvViewInfoProxy* GetViewInfoProxy() const { return m_pViewInfoProxy.get(); }

protected:
    // Null only when it cannot be allocated.
    OvViewInfoProxy* viewInfoProxy();

    qint64 m_nEmbedObjectID = 0;
    OvObject* m_pEmbedObject = nullptr;
    std::shared_ptr<OvViewInfoProxy> m_pViewInfoProxy;
    bool m_bRenameAble = true;
};
