#pragma once

#include "OvObjNode.h"

// A node of the tasks tree, typed by what its item stands for.
class OvTaskTreeNode : public OvObjNode
{
    OV_DECLARE_RUNTIME(OvTaskTreeNode)

public:
    enum ETaskType { eUntyped = 0, ePluginTask = 3, ePluginFolder = 4, ePlugin = 5 };

    OvTaskTreeNode();
    explicit OvTaskTreeNode(ETaskType type);
    ~OvTaskTreeNode() override;
    OvTaskTreeNode& operator=(const OvTaskTreeNode& other);

    ETaskType GetTaskType() const { return m_eTaskType; }
    void SetTaskType(ETaskType type) { m_eTaskType = type; }

private:
    ETaskType m_eTaskType = eUntyped;
};
