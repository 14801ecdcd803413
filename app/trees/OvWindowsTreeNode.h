#pragma once

#include "OvObjNode.h"

class OvWindowBase;

// A node of the windows tree. Kind 1 to 4 marks a folder of that window folder type;
// any other kind is a window item with the window's type and id.
class OvWindowsTreeNode : public OvObjNode
{
    OV_DECLARE_RUNTIME(OvWindowsTreeNode)

public:
    OvWindowsTreeNode();
    ~OvWindowsTreeNode() override;

    bool Serialize(OrveArchive& ar) override;

    qint64 GetKind() const { return m_nKind; }
    void SetKind(qint64 kind) { m_nKind = kind; }
    qint64 GetWindowID() const { return m_nWindowID; }
    void SetWindowID(qint64 id) { m_nWindowID = id; }
    bool IsFolder() const { return m_nKind >= 1 && m_nKind <= 4; }
    // Copies the window's type and id; no window gives kind -1 and id 0.
    void FillFromWindow(OvWindowBase* window);

    // A stored node: the node record, then version, kind and window id.
    static constexpr qint64 kRecordTailBytes = 2 + 8 + 8;

private:
    qint64 m_nKind = -1;
    qint64 m_nWindowID = 0;
};
