/*
 * Owns the top-level builders of one scene and caches the union of their boxes. UpdateBuilder
 * looks a node up through the builder trees, then redraws or deletes the builder found, or asks
 * the factory for a new one and keeps it only if Build succeeds. Updates and removals clear
 * m_bLimitValid, so the next GetLimit recomputes the union. A scene and a factory must both be set
 * before a node can be shown for the first time.
 */
#include "OvObjBuildersMgr.h"

#include "OvBuilderFactoryMgr.h"
#include "OvDataObjBuilder.h"
#include "OvObjNode.h"
#include "OvSceneObjectsMgr.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

OvObjBuildersMgr::OvObjBuildersMgr(OvSceneObjectsMgr* scene) : m_pScene(scene)
{
}

OvObjBuildersMgr::~OvObjBuildersMgr()
{
    m_pFactory.reset();
    m_builders.clear();
}

void OvObjBuildersMgr::SetBuilderFactoryMgr(OvBuilderFactoryMgr* factory)
{
    // Resetting to the pointer already held would delete the factory still in use.
    if (factory != m_pFactory.get())
        m_pFactory.reset(factory);
}

OvDataObjBuilder* OvObjBuildersMgr::FindBuilder(OvObjNode* node) const
{
    // Needed because a builder with no recorded node would match null.
    if (!node)
        return nullptr;
    for (const auto& builder : m_builders) {
        if (OvDataObjBuilder* found = builder->FindBuilder(node))
            return found;
    }
    return nullptr;
}

QList<OvDataObjBuilder*> OvObjBuildersMgr::GetBuilders() const
{
    QList<OvDataObjBuilder*> list;
    for (const auto& builder : m_builders)
        list.append(builder.get());
    return list;
}

OvDataObjBuilder* OvObjBuildersMgr::GetBuilder(int index) const
{
    return index >= 0 && index < GetBuildersSize() ? m_builders[static_cast<size_t>(index)].get() : nullptr;
}

bool OvObjBuildersMgr::UpdateBuilder(OvObjNode* node, bool show)
{
    // A node without an embedded object is refused even for hiding; RemoveBuilder has no such
    // condition.
    if (!node || !node->GetEmbedObject())
        return false;
    if (OvDataObjBuilder* builder = FindBuilder(node)) {
        if (show)
            builder->UpdateRender(node, true);
        else
            RemoveBuilder(builder);
    } else {
        // Hiding a node that has no builder changes nothing, hence false.
        if (!show || !m_pScene || !m_pFactory)
            return false;
        // Held by unique_ptr so that a builder whose Build fails is deleted on return.
        std::unique_ptr<OvDataObjBuilder> made(m_pFactory->CreateDataObjBuilder(m_pScene->GetBridgeType(), node));
        if (!made || !made->Build(node))
            return false;
        m_builders.push_back(std::move(made));
    }
    m_bLimitValid = false;
    return true;
}

bool OvObjBuildersMgr::RemoveBuilder(OvDataObjBuilder* builder)
{
    if (!builder)
        return false;
    // Top-level builders are matched by address here; deeper ones are left to each tree's own
    // RemoveBuilder.
    for (auto it = m_builders.begin(); it != m_builders.end(); ++it) {
        if (it->get() == builder) {
            m_builders.erase(it);
            m_bLimitValid = false;
            return true;
        }
    }
    for (const auto& own : m_builders) {
        // A local copy, since the call takes a reference and nulls it on success.
        OvDataObjBuilder* child = builder;
        if (own->RemoveBuilder(child)) {
            m_bLimitValid = false;
            return true;
        }
    }
    return false;
}

bool OvObjBuildersMgr::RemoveBuilder(OvObjNode* node)
{
    // A null node ends here too, as FindBuilder returns null for it.
    OvDataObjBuilder* builder = FindBuilder(node);
    return builder ? RemoveBuilder(builder) : false;
}

void OvObjBuildersMgr::FindLimit()
{
    // Axis by axis: a bound past what the picture holds in single precision, or no number at all
    // (an object holding values of 1e300, or past the doubles), takes no part, so it neither
    // stretches the scene beyond drawing nor hides the other objects.
    double low[3] = {DBL_MAX, DBL_MAX, DBL_MAX}, high[3] = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
    // The starting bounds are inverted, so the first usable bound replaces them and an axis
    // without one keeps its low above its high.
    for (const auto& builder : m_builders) {
        const Ov3DLimit& limit = builder->GetLimit();
        // Tested after GetLimit, which may only just have computed the box.
        if (!builder->IsLimitValid())
            continue;
        const double lows[3] = {limit.GetMinX(), limit.GetMinY(), limit.GetMinZ()};
        const double highs[3] = {limit.GetMaxX(), limit.GetMaxY(), limit.GetMaxZ()};
        for (int axis = 0; axis < 3; ++axis) {
            // Written as a negated <= because comparisons with NaN are false, so NaN is skipped as
            // well. For a box with x from 0 to 5 and y from 0 to 1e39, x widens the union and y
            // does not.
            if (!(std::fabs(lows[axis]) <= FLT_MAX && std::fabs(highs[axis]) <= FLT_MAX))
                continue;
            // Boxes spanning 0 to 5 and -2 to 3 on an axis give -2 to 5.
            low[axis] = std::min(low[axis], lows[axis]);
            high[axis] = std::max(high[axis], highs[axis]);
        }
    }
    const Ov3DLimit all(low[0], low[1], low[2], high[0], high[1], high[2]);
    if (all.IsLimitValid()) {
        m_limit.SetLimit(all);
        m_bLimitValid = true;
    } else {
        // The flag stays false, so each later GetLimit tries again until some box is usable.
        m_limit.SetLimitToIvalid();
        m_bLimitValid = false;
    }
}

Ov3DLimit OvObjBuildersMgr::GetLimit()
{
    if (!m_bLimitValid)
        FindLimit();
    return m_limit;
}
