/*
 * Finds the builder class registered for a view type and the class of a node's data object,
 * creates an instance and ties it to the scene. The registry is one static list shared by all
 * factories; the lookup walks it in order and the first match wins.
 */
#include "OvGlBuilderFactoryMgr.h"

#include "OvGlBuilder.h"
#include "OvObjNode.h"

#include <memory>

OvGlBuilderFactoryMgr::OvGlBuilderFactoryMgr(OvSceneObjectsMgr* owner) : OvBuilderFactoryMgr(owner)
{
}

OvGlBuilderFactoryMgr::~OvGlBuilderFactoryMgr() = default;

OvDataObjBuilder* OvGlBuilderFactoryMgr::CreateDataObjBuilder(qint64 bridgeType, OvObjNode* node)
{
    return CreateGlBuilder(bridgeType, node);
}

// The caller receives a builder already attached to the scene, so it can be used for drawing at
// once.
OvGlBuilder* OvGlBuilderFactoryMgr::CreateGlBuilder(qint64 bridgeType, OvObjNode* node)
{
    if (!node)
        return nullptr;
    OvGlBuilder* builder = CreateRegisterGlBuilder(bridgeType, node);
    if (builder)
        builder->SetSceneObjectManager(m_pScene);
    return builder;
}

OvGlBuilder* OvGlBuilderFactoryMgr::CreateRegisterGlBuilder(qint64 bridgeType, OvObjNode* node)
{
    OvObject* object = node ? node->GetEmbedObject() : nullptr;
    const OvRuntimeClass* dataClass = object ? object->GetRuntimeClass() : nullptr;
    if (!dataClass)
        return nullptr;
    for (const XOvObjNodeToBuilder& entry : InstanceNodeToBuilder()) {
        if (entry.dataClass != dataClass || entry.bridgeType != bridgeType)
            continue;
        // The instance is held until the cast proves it is a GL builder; one of another class is
        // deleted here and null is returned.
        std::unique_ptr<OvObject> made(entry.builderClass->InstanceObject());
        auto* builder = dynamic_cast<OvGlBuilder*>(made.get());
        if (builder)
            made.release();
        return builder;
    }
    return nullptr;
}

// A function-local static is built on the first call, so registrations made during static
// initialisation find it whatever the order.
std::vector<OvGlBuilderFactoryMgr::XOvObjNodeToBuilder>& OvGlBuilderFactoryMgr::InstanceNodeToBuilder()
{
    static std::vector<XOvObjNodeToBuilder> registry;
    return registry;
}

// Repeating the same triple changes nothing. A second builder class for the same pair is added,
// but the lookup stops at the earlier one.
void OvGlBuilderFactoryMgr::RegisterBuilder(qint64 bridgeType, const OvRuntimeClass* dataClass,
                                            const OvRuntimeClass* builderClass)
{
    std::vector<XOvObjNodeToBuilder>& registry = InstanceNodeToBuilder();
    for (const XOvObjNodeToBuilder& entry : registry) {
        if (entry.bridgeType == bridgeType && entry.dataClass == dataClass && entry.builderClass == builderClass)
            return;
    }
    registry.push_back({bridgeType, dataClass, builderClass});
}

void OV_GlBuilder_ClassInit(qint64 bridgeType, const OvRuntimeClass* dataClass, const OvRuntimeClass* builderClass)
{
    if (dataClass && builderClass)
        OvGlBuilderFactoryMgr::RegisterBuilder(bridgeType, dataClass, builderClass);
}
