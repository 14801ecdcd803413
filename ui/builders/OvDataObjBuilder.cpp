/*
 * Keeps a tree of builders, each recording one node, and owns the children through unique_ptr.
 * Build records the node and drops the cached box; GetLimit then calls FindLimit until SetLimit
 * has stored a valid one. Searches and removals recurse through the tree, matching on the node or
 * on the builder's address. Window and view ids come from the scene pointer, which is not owned
 * and may be null.
 */
#include "OvDataObjBuilder.h"

#include "OvMdiWinsManager.h"
#include "OvObjNode.h"
#include "OvRendObject.h"
#include "OvSceneObjectsMgr.h"

OV_IMPLEMENT_RUNTIME(OvDataObjBuilder, OvObject, sizeof(OvDataObjBuilder))

OvDataObjBuilder::OvDataObjBuilder() = default;

OvDataObjBuilder::~OvDataObjBuilder()
{
    m_children.clear();
    m_pRendObject.reset();
}

bool OvDataObjBuilder::Build(OvObjNode* node)
{
    // A null node is recorded too, which detaches the builder and makes the call fail.
    m_pEmbedNode = node;
    m_bLimitValid = false;
    return node != nullptr;
}

bool OvDataObjBuilder::BuildMini(OvObjNode* node)
{
    m_pEmbedNode = node;
    return false;
}

void OvDataObjBuilder::AddBuilder(OvDataObjBuilder* child)
{
    // Build the child first: without a recorded node it is refused.
    if (!child || child == this || !child->GetEmbedNode())
        return;
    // A pointer already held must not be stored twice, or two unique_ptrs would delete it; a node
    // already drawn by a child's tree is refused as well.
    for (const auto& own : m_children) {
        if (own.get() == child || own->FindBuilder(child->GetEmbedNode()))
            return;
    }
    m_children.emplace_back(child);
}

bool OvDataObjBuilder::RemoveBuilder(OvObjNode* node)
{
    // A builder cannot delete itself; that is left to its owner.
    if (!node || node == m_pEmbedNode)
        return false;
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if ((*it)->GetEmbedNode() == node) {
            // Return at once, since erase invalidates the iterator.
            m_children.erase(it);
            return true;
        }
    }
    for (const auto& own : m_children) {
        if (own->RemoveBuilder(node))
            return true;
    }
    return false;
}

bool OvDataObjBuilder::RemoveBuilder(OvDataObjBuilder*& child)
{
    if (!child || child == this || !child->GetEmbedNode())
        return false;
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if (it->get() == child) {
            m_children.erase(it);
            // The recursive calls below pass on the same reference, so the outermost caller sees
            // null too.
            child = nullptr;
            return true;
        }
    }
    for (const auto& own : m_children) {
        if (own->RemoveBuilder(child))
            return true;
    }
    return false;
}

bool OvDataObjBuilder::UpdateRender(OvObjNode* node, bool show)
{
    // Hiding only returns false; OvObjBuildersMgr deletes the builder instead.
    return show ? Build(node) : false;
}

QString OvDataObjBuilder::GetDescription(double, double, double)
{
    return QString();
}

void OvDataObjBuilder::FindLimit()
{
    // Without an override the box stays invalid and GetLimit returns whatever was last stored, so
    // callers must check IsLimitValid.
    m_bLimitValid = false;
}

void OvDataObjBuilder::Draw()
{
}

const Ov3DLimit& OvDataObjBuilder::GetLimit()
{
    if (!m_bLimitValid)
        FindLimit();
    return m_limit;
}

void OvDataObjBuilder::SetLimit(const Ov3DLimit& limit)
{
    m_limit = limit;
    // An invalid box is stored but does not count as cached, so the next GetLimit computes again.
    m_bLimitValid = m_limit.IsLimitValid();
}

OvDataObjBuilder* OvDataObjBuilder::FindBuilder(OvObjNode* node)
{
    // A null node matches a builder that has none recorded.
    if (m_pEmbedNode == node)
        return this;
    for (const auto& own : m_children) {
        if (OvDataObjBuilder* found = own->FindBuilder(node))
            return found;
    }
    return nullptr;
}

OvDataObjBuilder* OvDataObjBuilder::GetChild(int index) const
{
    return index >= 0 && index < GetChildrenSize() ? m_children[static_cast<size_t>(index)].get() : nullptr;
}

QList<OvDataObjBuilder*> OvDataObjBuilder::GetChildren() const
{
    QList<OvDataObjBuilder*> list;
    for (const auto& own : m_children)
        list.append(own.get());
    return list;
}

qint64 OvDataObjBuilder::GetWindowID() const
{
    return m_pScene ? m_pScene->GetWindowID() : 0;
}

qint64 OvDataObjBuilder::GetBridgeID() const
{
    return m_pScene ? m_pScene->GetBridgeID() : 0;
}

qint64 OvDataObjBuilder::GetWindowType() const
{
    OvMdiWinsManager* manager = GetMdiWindowsManager();
    // The result is -1 without a windows manager, whereas the ids fall back to 0 without a scene.
    return manager ? manager->GetWindowType(GetWindowID()) : -1;
}

qint64 OvDataObjBuilder::GetBridgeType() const
{
    OvMdiWinsManager* manager = GetMdiWindowsManager();
    return manager ? manager->GetBridgeType(GetWindowID(), GetBridgeID()) : -1;
}

void OvDataObjBuilder::setRendObject(std::unique_ptr<OvRendObject> object)
{
    m_pRendObject = std::move(object);
}
