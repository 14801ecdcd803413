#pragma once

#include "OvBuilderFactoryMgr.h"

#include <vector>

class OvGlBuilder;
class OvRuntimeClass;

// The builder factory of a GL scene, and the process-wide registry of GL builder
// classes per (view type, data class) that libraries fill while they load.
class OvGlBuilderFactoryMgr : public OvBuilderFactoryMgr
{
public:
    struct XOvObjNodeToBuilder
    {
        qint64 bridgeType;
        const OvRuntimeClass* dataClass;
        const OvRuntimeClass* builderClass;
    };

    explicit OvGlBuilderFactoryMgr(OvSceneObjectsMgr* owner);
    ~OvGlBuilderFactoryMgr() override;

    OvDataObjBuilder* CreateDataObjBuilder(qint64 bridgeType, OvObjNode* node) override;
    // A new builder drawing into the owner scene, or null.
    virtual OvGlBuilder* CreateGlBuilder(qint64 bridgeType, OvObjNode* node);

    // Exactly the class of the node's object: a subclass does not match its base's entry.
    static OvGlBuilder* CreateRegisterGlBuilder(qint64 bridgeType, OvObjNode* node);
    // The registry in registration order, made on first use.
    static std::vector<XOvObjNodeToBuilder>& InstanceNodeToBuilder();
    static void RegisterBuilder(qint64 bridgeType, const OvRuntimeClass* dataClass,
                                const OvRuntimeClass* builderClass);
};

// Registers a GL builder class for a data class in one view type; null classes are ignored.
void OV_GlBuilder_ClassInit(qint64 bridgeType, const OvRuntimeClass* dataClass, const OvRuntimeClass* builderClass);
