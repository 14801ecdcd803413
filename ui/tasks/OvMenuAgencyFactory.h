#pragma once

#include "OvObject.h"

#include <QList>
#include <QPointer>

#include <memory>
#include <vector>

class OvMenuAgencyBase;
class OvObjNode;
class QMenu;

// Which agency class serves which data class; a null data class stands for the empty area of a tree.
struct XOvNodeToMenu
{
    const OvRuntimeClass* dataClass = nullptr;
    const OvRuntimeClass* agencyClass = nullptr;
};

// Assembles context menus: the agencies registered for exactly the run-time class of
// the node's data object append their items in registration order, then the default
// agency appends "&Delete" and "Properties...".
class OvMenuAgencyFactory : public OvObject
{
public:
    static void RegisterMenuAgency(const OvRuntimeClass* dataClass, const OvRuntimeClass* agencyClass);
    static std::vector<XOvNodeToMenu>* InstanceNodeToMenu();
    static std::vector<XOvNodeToMenu>* InstanceEmptyToMenu();

    static void AppendPopupMenu(OvObjNode* node, QMenu* menu);
    // New agencies for the node, owned by the caller; nothing has been appended by them.
    static std::vector<std::unique_ptr<OvMenuAgencyBase>> CreateRelateAgency(OvObjNode* node);
    static void ClearMenuAgencies();
    // An agency of the factory whose dialog outlives its menu: taken off the agencies the next menu
    // releases, it lives until the dialog is gone, so that the dialog's OK still reaches it.
    static void KeepWhileOpen(OvMenuAgencyBase* agency, QObject* dialog);
    // The agencies of the menus built so far that are still alive.
    static int GetMenuAgencyCount();

private:
    static bool registrationsMade();
    static void keepAgency(OvMenuAgencyBase* agency);
    static QList<QPointer<OvMenuAgencyBase>>& menuAgencies();
};

// The registration function plug-ins call from their static initialisers.
void OV_ObjToMenu_ClassInit(const OvRuntimeClass* dataClass, const OvRuntimeClass* agencyClass);
