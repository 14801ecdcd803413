/*
 * Carries the levels and the watched source node; validity is worked out at each call, so deleting
 * the node turns a valid parameter invalid.
 */
#include "OvTaskTraceContourParam.h"

#include "OvObjNode.h"

OvTaskTraceContourParam::OvTaskTraceContourParam()
{
    SetName(QStringLiteral("Contour Tracer"));
}

OvTaskTraceContourParam::~OvTaskTraceContourParam() = default;

bool OvTaskTraceContourParam::IsParamValid()
{
    return !m_levels.empty() && m_sourceNode;
}

OvObjNode* OvTaskTraceContourParam::GetSourceNode() const
{
    return m_sourceNode.data();
}

void OvTaskTraceContourParam::SetSourceNode(OvObjNode* node)
{
    m_sourceNode = node;
}
