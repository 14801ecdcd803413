#pragma once

#include <QtGlobal>

#include <vector>

class OvObjNode;
class OvRuntimeClass;
class OvViewInfoBase;

// Which view-info class a node gets, per data class and view type. Libraries and
// plug-ins register from static initialisers; the first registration of a pair wins.
class OvViewInfoFactory
{
public:
    struct Registration
    {
        const OvRuntimeClass* dataClass;
        qint64 viewType;
        const OvRuntimeClass* viewInfoClass;
    };

    virtual ~OvViewInfoFactory();

    // The process-wide registry, made on first use (also from static initialisers).
    static OvViewInfoFactory* Instance();

    void Register(const OvRuntimeClass* dataClass, const OvRuntimeClass* viewInfoClass, qint64 viewType);
    // Exactly this data class: base classes are not searched. Null when nothing is registered.
    const OvRuntimeClass* FindViewInfoClass(const OvRuntimeClass* dataClass, qint64 viewType) const;
    // A new view info for the node's embedded object in that view type; null when there is none.
    OvViewInfoBase* CreateViewInfo(OvObjNode* node, qint64 viewType) const;

    const std::vector<Registration>& GetRegistrations() const { return m_registrations; }

private:
    OvViewInfoFactory();

    std::vector<Registration> m_registrations;
};

void OV_Viewinfo_ClassInit(const OvRuntimeClass* dataClass, const OvRuntimeClass* viewInfoClass, qint64 viewType);

// One registration made by a static initialiser.
struct OV_VIEWINFO_CLASSINIT
{
    OV_VIEWINFO_CLASSINIT(const OvRuntimeClass* dataClass, const OvRuntimeClass* viewInfoClass, qint64 viewType)
    {
        OV_Viewinfo_ClassInit(dataClass, viewInfoClass, viewType);
    }
};
