#pragma once

#include "OvObject.h"

#include <memory>

class OvObjBuildersMgr;
class OvObjNode;

// The scene of one view: the builders of the nodes it shows, tied to its window and view by ids.
class OvSceneObjectsMgr : public OvObject
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvSceneObjectsMgr)

public:
    OvSceneObjectsMgr();
    ~OvSceneObjectsMgr() override;

    bool Serialize(OrveArchive& ar) override;

    virtual void SetWindowBridgeID(qint64 windowId, qint64 bridgeId);
    virtual void GetWindowBridgeID(qint64& windowId, qint64& bridgeId);
    virtual void SetObjectVisible(OvObjNode* node, bool visible);
    virtual void UpdateProperties(OvObjNode* node);
    virtual void UpdateDataInfo(OvObjNode* node);
    virtual void UpdateViewInfo(OvObjNode* node);
    virtual void SetBoundaryVisible(bool on);
    virtual bool IsBoundaryVisible();
    virtual void SetAxesVisible(bool on);
    virtual bool IsAxesVisible();

    qint64 GetWindowID() const { return m_nWindowID; }
    qint64 GetBridgeID() const { return m_nBridgeID; }
    qint64 GetWindowType() const;
    qint64 GetBridgeType() const;

    // Takes ownership; the previous manager is deleted.
    void SetObjBuilderMgr(OvObjBuildersMgr* manager);
    OvObjBuildersMgr* GetObjBuilderMgr() const { return m_pBuildersMgr.get(); }

private:
    qint64 m_nWindowID = 0;
    qint64 m_nBridgeID = 0;
    std::unique_ptr<OvObjBuildersMgr> m_pBuildersMgr;
    bool m_bBoundaryVisible = true;
    bool m_bAxesVisible = true;
};
