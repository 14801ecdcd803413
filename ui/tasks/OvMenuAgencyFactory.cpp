/*
 * Builds context menus from registered pairs of data class and agency class, held in one list for
 * nodes and one for the empty area of a tree. AppendPopupMenu() releases the agencies of the
 * previous menu, creates one for each matching pair, keeps it in a shared list and lets it append
 * its items. The agencies have to outlive that call, because the menu's actions trigger their
 * slots later. KeepWhileOpen() takes an agency off the shared list and ties its life to a dialog
 * instead.
 */
#include "OvMenuAgencyFactory.h"

#include "OvEventsLog.h"
#include "OvMenuAgencyBase.h"
#include "OvMenuAgencyDefault.h"
#include "OvObjNode.h"

#include <QCoreApplication>
#include <QMenu>

namespace {

// Created on first use, so that registrations from any library's static
// initialisers find them whatever the order in which libraries initialise.
std::unique_ptr<std::vector<XOvNodeToMenu>>& nodeToMenu()
{
    static std::unique_ptr<std::vector<XOvNodeToMenu>> list;
    return list;
}

std::unique_ptr<std::vector<XOvNodeToMenu>>& emptyToMenu()
{
    static std::unique_ptr<std::vector<XOvNodeToMenu>> list;
    return list;
}

OvMenuAgencyBase* instanceAgency(const OvRuntimeClass* agencyClass)
{
    // The smart pointer holds the new object while its type is checked: one that is not an agency
    // is deleted on return, a real one is released to the caller.
    std::unique_ptr<OvObject> object(agencyClass ? agencyClass->InstanceObject() : nullptr);
    auto* agency = dynamic_cast<OvMenuAgencyBase*>(object.get());
    if (agency)
        object.release();
    return agency;
}

} // namespace

void OV_ObjToMenu_ClassInit(const OvRuntimeClass* dataClass, const OvRuntimeClass* agencyClass)
{
    if (agencyClass)
        OvMenuAgencyFactory::RegisterMenuAgency(dataClass, agencyClass);
}

std::vector<XOvNodeToMenu>* OvMenuAgencyFactory::InstanceNodeToMenu()
{
    if (!nodeToMenu())
        nodeToMenu() = std::make_unique<std::vector<XOvNodeToMenu>>();
    return nodeToMenu().get();
}

std::vector<XOvNodeToMenu>* OvMenuAgencyFactory::InstanceEmptyToMenu()
{
    if (!emptyToMenu())
        emptyToMenu() = std::make_unique<std::vector<XOvNodeToMenu>>();
    return emptyToMenu().get();
}

bool OvMenuAgencyFactory::registrationsMade()
{
    // Looks at the bare pointers, because the Instance functions create a missing list and would
    // make the answer always true.
    return nodeToMenu() || emptyToMenu();
}

void OvMenuAgencyFactory::RegisterMenuAgency(const OvRuntimeClass* dataClass, const OvRuntimeClass* agencyClass)
{
    // Both lists are created before the agency class is checked, so after any call here
    // registrationsMade() is true.
    std::vector<XOvNodeToMenu>* nodes = InstanceNodeToMenu();
    std::vector<XOvNodeToMenu>* empty = InstanceEmptyToMenu();
    if (!agencyClass)
        return;
    std::vector<XOvNodeToMenu>* list = dataClass ? nodes : empty;
    // The same pair registered twice would put its items in the menu twice. One data class with
    // two different agency classes is kept as two entries, in order of registration.
    for (const XOvNodeToMenu& entry : *list) {
        if (entry.dataClass == dataClass && entry.agencyClass == agencyClass)
            return;
    }
    list->push_back({dataClass, agencyClass});
}

QList<QPointer<OvMenuAgencyBase>>& OvMenuAgencyFactory::menuAgencies()
{
    static QList<QPointer<OvMenuAgencyBase>> agencies;
    return agencies;
}

void OvMenuAgencyFactory::keepAgency(OvMenuAgencyBase* agency)
{
    // The last menu's agencies live until the next menu is built, or until the application ends.
    static const bool cleanupRegistered = [] {
        // The static's initialiser runs once, when the first agency is kept, so the clean-up is
        // registered a single time.
        qAddPostRoutine(&OvMenuAgencyFactory::ClearMenuAgencies);
        return true;
    }();
    Q_UNUSED(cleanupRegistered);
    menuAgencies().append(agency);
}

void OvMenuAgencyFactory::ClearMenuAgencies()
{
    QList<QPointer<OvMenuAgencyBase>>& agencies = menuAgencies();
    // An entry whose agency has already gone yields null, which delete ignores. Each entry leaves
    // the list before its agency is destroyed.
    while (!agencies.isEmpty())
        delete agencies.takeFirst().data();
}

void OvMenuAgencyFactory::KeepWhileOpen(OvMenuAgencyBase* agency, QObject* dialog)
{
    // Only the factory's own agencies are kept here; another's owner keeps it.
    if (!agency || !dialog || menuAgencies().removeAll(agency) == 0)
        return;
    // The agency is off the shared list by now, so the end of the dialog is what frees it.
    QObject::connect(dialog, &QObject::destroyed, agency, &QObject::deleteLater);
}

int OvMenuAgencyFactory::GetMenuAgencyCount()
{
    int alive = 0;
    for (const QPointer<OvMenuAgencyBase>& agency : menuAgencies()) {
        if (agency)
            ++alive;
    }
    return alive;
}

void OvMenuAgencyFactory::AppendPopupMenu(OvObjNode* node, QMenu* menu)
{
    if (!menu)
        return;
    // Stays null only for the empty area. A node without an object or run-time class gets no items
    // at all, not even the default ones.
    OvRuntimeClass* dataClass = nullptr;
    if (node) {
        OvObject* object = node->GetEmbedObject();
        dataClass = object ? object->GetRuntimeClass() : nullptr;
        if (!dataClass)
            return;
    }
    if (!registrationsMade()) {
        OutputEventsLog(OvEventsLog::eInformation,
                        QCoreApplication::translate("OvMenuAgencyFactory", "Maybe you need to install plugin!"));
        return;
    }

    // The agencies of earlier menus are released here, once those menus have closed;
    // deferred, in case this menu is built from one of their own slots.
    QList<QPointer<OvMenuAgencyBase>>& agencies = menuAgencies();
    while (!agencies.isEmpty()) {
        if (OvMenuAgencyBase* old = agencies.takeFirst().data())
            old->deleteLater();
    }

    if (!node) {
        for (const XOvNodeToMenu& entry : *InstanceEmptyToMenu()) {
            if (OvMenuAgencyBase* agency = instanceAgency(entry.agencyClass)) {
                keepAgency(agency);
                agency->AppendPopupMenu(nullptr, menu);
            }
        }
        // The empty area ends here without the default agency, whose items act on a node.
        return;
    }
    for (const XOvNodeToMenu& entry : *InstanceNodeToMenu()) {
        if (entry.dataClass != dataClass)
            continue;
        if (OvMenuAgencyBase* agency = instanceAgency(entry.agencyClass)) {
            // Kept before it appends, so that KeepWhileOpen() can already find it on the list.
            keepAgency(agency);
            agency->AppendPopupMenu(node, menu);
        }
    }
    auto* fallback = new OvMenuAgencyDefault;
    keepAgency(fallback);
    fallback->AppendPopupMenu(node, menu);
}

std::vector<std::unique_ptr<OvMenuAgencyBase>> OvMenuAgencyFactory::CreateRelateAgency(OvObjNode* node)
{
    std::vector<std::unique_ptr<OvMenuAgencyBase>> agencies;
    OvObject* object = node ? node->GetEmbedObject() : nullptr;
    const OvRuntimeClass* dataClass = object ? object->GetRuntimeClass() : nullptr;
    if (!dataClass)
        return agencies;
    // These agencies stay off the shared list, so building the next menu does not release them and
    // KeepWhileOpen() leaves them alone.
    for (const XOvNodeToMenu& entry : *InstanceNodeToMenu()) {
        if (entry.dataClass != dataClass)
            continue;
        if (OvMenuAgencyBase* agency = instanceAgency(entry.agencyClass))
            agencies.emplace_back(agency);
    }
    agencies.emplace_back(new OvMenuAgencyDefault);
    return agencies;
}
