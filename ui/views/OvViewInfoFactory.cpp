/*
 * Decides which settings class serves a data class in a view type and makes instances of it.
 * Static OV_VIEWINFO_CLASSINIT objects feed the one registry through Register; CreateViewInfo
 * later looks up the class of a node's embedded object there. The pair of data class and view type
 * is the key, and the table only grows.
 */
#include "OvViewInfoFactory.h"

#include "Ov3DObject.h"
#include "Ov3DObjectViewinfo.h"
#include "OvObjNode.h"
#include "OvRuntimeClass.h"
#include "OvViewInfoBase.h"
#include "OvViewsBridge.h"

#include <memory>

OvViewInfoFactory::OvViewInfoFactory() = default;

OvViewInfoFactory::~OvViewInfoFactory() = default;

OvViewInfoFactory* OvViewInfoFactory::Instance()
{
    // Made on first use, so registrations from any library's static initialisers find it.
    static OvViewInfoFactory instance;
    return &instance;
}

void OvViewInfoFactory::Register(const OvRuntimeClass* dataClass, const OvRuntimeClass* viewInfoClass,
                                 qint64 viewType)
{
    // A null class or a pair already in the table is dropped silently, so the lookup never meets
    // two entries for one pair.
    if (!dataClass || !viewInfoClass || FindViewInfoClass(dataClass, viewType))
        return;
    m_registrations.push_back({dataClass, viewType, viewInfoClass});
}

const OvRuntimeClass* OvViewInfoFactory::FindViewInfoClass(const OvRuntimeClass* dataClass, qint64 viewType) const
{
    if (!dataClass)
        return nullptr;
    for (const Registration& entry : m_registrations) {
        if (entry.dataClass == dataClass && entry.viewType == viewType)
            return entry.viewInfoClass;
    }
    return nullptr;
}

// The caller owns the result. A null node, a node without an embedded object and an unregistered
// pair all end in null.
OvViewInfoBase* OvViewInfoFactory::CreateViewInfo(OvObjNode* node, qint64 viewType) const
{
    OvObject* object = node ? node->GetEmbedObject() : nullptr;
    const OvRuntimeClass* viewInfoClass = object ? FindViewInfoClass(object->GetRuntimeClass(), viewType) : nullptr;
    if (!viewInfoClass)
        return nullptr;
    // The smart pointer holds the instance until the cast has succeeded, so an object of an
    // unrelated class is deleted and not leaked.
    std::unique_ptr<OvObject> created(viewInfoClass->InstanceObject());
    auto* viewInfo = dynamic_cast<OvViewInfoBase*>(created.get());
    if (!viewInfo)
        return nullptr;
    created.release();
    return viewInfo;
}

void OV_Viewinfo_ClassInit(const OvRuntimeClass* dataClass, const OvRuntimeClass* viewInfoClass, qint64 viewType)
{
    OvViewInfoFactory::Instance()->Register(dataClass, viewInfoClass, viewType);
}

namespace {

// One settings class serves view types 1001, 1002 and 1003, which lets OvViewInfoProxy keep a
// single default entry for all three.
const OV_VIEWINFO_CLASSINIT s_3DObjectIn3DView(Ov3DObject::GetThisClass(), Ov3DObjectViewinfo::GetThisClass(),
                                               OvViewsBridge::e3DView);
const OV_VIEWINFO_CLASSINIT s_3DObjectInFaceView(Ov3DObject::GetThisClass(), Ov3DObjectViewinfo::GetThisClass(),
                                                 OvViewsBridge::eFaceView);
const OV_VIEWINFO_CLASSINIT s_3DObjectInSectionView(Ov3DObject::GetThisClass(), Ov3DObjectViewinfo::GetThisClass(),
                                                    OvViewsBridge::eSectionView);

} // namespace
