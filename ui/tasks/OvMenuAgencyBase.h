#pragma once

#include "OvObject.h"

class OvObjNode;
class QMenu;

// A contributor of context-menu items for the nodes of one data class. The agency
// remembers the node it last appended items for; its slots act on that node.
class OvMenuAgencyBase : public OvObject
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvMenuAgencyBase)

public:
    OvMenuAgencyBase();
    ~OvMenuAgencyBase() override;

    virtual void AppendPopupMenu(OvObjNode* node, QMenu* menu);
    virtual void SetCurEmbedNode(OvObjNode* node);
    OvObjNode* GetCurEmbedNode() const { return m_pCurNode; }
    // The agencies alive now: a menu's go when the next menu is built, a dialog's with its
    // dialog; a count that only grows is a leak.
    static int LiveCount();

protected:
    OvObjNode* m_pCurNode = nullptr;
};
