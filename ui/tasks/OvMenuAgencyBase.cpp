/*
 * Remembers the node a menu is built for and counts the agencies alive, from constructor to
 * destructor.
 */
#include "OvMenuAgencyBase.h"

#include <atomic>

OV_IMPLEMENT_RUNTIME(OvMenuAgencyBase, OvObject, sizeof(OvMenuAgencyBase))

namespace {
std::atomic<int> s_live{0};
}

OvMenuAgencyBase::OvMenuAgencyBase()
{
    ++s_live;
}

OvMenuAgencyBase::~OvMenuAgencyBase()
{
    --s_live;
}

int OvMenuAgencyBase::LiveCount()
{
    return s_live.load();
}

// Adds no items; an override has to record the node too.
void OvMenuAgencyBase::AppendPopupMenu(OvObjNode* node, QMenu*)
{
    m_pCurNode = node;
}

void OvMenuAgencyBase::SetCurEmbedNode(OvObjNode* node)
{
    m_pCurNode = node;
}
