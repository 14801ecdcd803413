#include "OvMenuAgencyBase.h"

OV_IMPLEMENT_RUNTIME(OvMenuAgencyBase, OvObject, sizeof(OvMenuAgencyBase))

OvMenuAgencyBase::OvMenuAgencyBase() = default;

OvMenuAgencyBase::~OvMenuAgencyBase() = default;

void OvMenuAgencyBase::AppendPopupMenu(OvObjNode* node, QMenu*)
{
    m_pCurNode = node;
}

void OvMenuAgencyBase::SetCurEmbedNode(OvObjNode* node)
{
    m_pCurNode = node;
}
