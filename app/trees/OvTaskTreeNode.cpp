/*
 * Carries the task type along when a node is assigned, and leaves a new node untyped unless a type
 * is given.
 */
#include "OvTaskTreeNode.h"

OV_IMPLEMENT_RUNTIME(OvTaskTreeNode, OvObjNode, sizeof(OvTaskTreeNode))

OvTaskTreeNode::OvTaskTreeNode() = default;

OvTaskTreeNode::OvTaskTreeNode(ETaskType type) : m_eTaskType(type)
{
}

OvTaskTreeNode::~OvTaskTreeNode() = default;

OvTaskTreeNode& OvTaskTreeNode::operator=(const OvTaskTreeNode& other)
{
    OvObjNode::operator=(other);
    m_eTaskType = other.m_eTaskType;
    return *this;
}
