#pragma once

#include "OvTaskParameter.h"

#include <QPointer>

#include <vector>

class OvObjNode;

// The levels and the source node of one contour trace, from the tracer page to the
// thread. The node is watched: a node deleted while the dialog is open reads as none.
class OvTaskTraceContourParam : public OvTaskParameter
{
public:
    OvTaskTraceContourParam();
    ~OvTaskTraceContourParam() override;

    // Levels given and a source node.
    bool IsParamValid() override;

    OvObjNode* GetSourceNode() const;
    void SetSourceNode(OvObjNode* node);

    // Ascending, without repeats, as the page writes them.
    std::vector<double> m_levels;

private:
    QPointer<OvObjNode> m_sourceNode;
};
