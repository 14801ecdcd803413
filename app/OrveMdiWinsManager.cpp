/*
 * Supplies the concrete window classes to the base MDI manager, gives new windows their names and
 * tells the views when a window appears or is about to go. SlotNewWindow lets the base class make
 * the window, then names it, records it and announces it, in that order. The records in m_records
 * are the shared state: they keep a window's name for later and decide which numbers are free.
 */
#include "OrveMdiWinsManager.h"

#include "Ov3DWindow.h"
#include "OrveArchive.h"
#include "OvFaceWindow.h"
#include "OvMdiArea.h"
#include "OvPlotWindow.h"
#include "OvSectionWindow.h"
#include "OvSerializeHelpers.h"
#include "OvWindowBase.h"

OrveMdiWinsManager::OrveMdiWinsManager() = default;

OrveMdiWinsManager::~OrveMdiWinsManager() = default;

bool OrveMdiWinsManager::Serialize(OrveArchive& ar)
{
    // The base class's data comes first and the version follows only if that succeeded. Saving and
    // loading share this order, so changing it changes the archive's layout.
    if (!OvMdiWinsManager::Serialize(ar))
        return false;
    return OvSerializeVersion(ar, this, "OrveMdiWinsManager");
}

bool OrveMdiWinsManager::addWindow(OvWindowBase* window)
{
    return OvMdiWinsManager::addWindow(window);
}

bool OrveMdiWinsManager::removeWindow(OvWindowBase* window)
{
    return OvMdiWinsManager::removeWindow(window);
}

bool OrveMdiWinsManager::eraseWindow(OvWindowBase* window)
{
    // Announced before the base class erases the window, so receivers get the pointer while the
    // manager has not yet acted on it.
    if (OvMessageRoute* route = GetMessageRoute())
        route->UpdateAllView(this, eWindowErased, window);
    return OvMdiWinsManager::eraseWindow(window);
}

OvWindowBase* OrveMdiWinsManager::createX3dWindow(qint64 id, OvMdiArea* area)
{
    return new Ov3DWindow(id, area);
}

OvWindowBase* OrveMdiWinsManager::createSectionWindow(qint64 id, OvMdiArea* area)
{
    return new OvSectionWindow(id, area);
}

OvWindowBase* OrveMdiWinsManager::createFaceWindow(qint64 id, OvMdiArea* area)
{
    return new OvFaceWindow(id, area);
}

OvWindowBase* OrveMdiWinsManager::createPlotWindow(qint64 id, OvMdiArea* area)
{
    return new OvPlotWindow(id, area);
}

QString OrveMdiWinsManager::createWindowName(qint64 type, qint64 id) const
{
    QString prefix;
    switch (type) {
    case OvWindowBase::e3DWindow:
        prefix = QStringLiteral("3D Window");
        break;
    case OvWindowBase::eSectionWindow:
        prefix = QStringLiteral("Section Window");
        break;
    case OvWindowBase::eFaceWindow:
        prefix = QStringLiteral("Face Window");
        break;
    case OvWindowBase::ePlotWindow:
        prefix = QStringLiteral("Plot Window");
        break;
    default:
        prefix = QStringLiteral("Window");
        break;
    }
    // An id already recorded with a name keeps that name, so a window made again under its old id
    // is not renumbered.
    for (const OvMdiWindowRecord& record : m_records) {
        if (record.id == id && !record.name.isEmpty())
            return record.name;
    }
    // Takes the lowest free number, so gaps are filled: with "3D Window1" and "3D Window3"
    // recorded, the result is "3D Window2". The name is not reserved until SlotNewWindow records
    // it.
    for (int n = 1; n <= 9999; ++n) {
        const QString candidate = prefix + QString::number(n);
        bool taken = false;
        for (const OvMdiWindowRecord& record : m_records) {
            if (record.name.compare(candidate, Qt::CaseInsensitive) == 0) {
                taken = true;
                break;
            }
        }
        if (!taken)
            return candidate;
    }
    // Reached only when all 9999 numbers are taken; the name then repeats one in use.
    return prefix + QStringLiteral("9999");
}

OvWindowBase* OrveMdiWinsManager::SlotNewWindow(qint64 type, qint64 id)
{
    OvWindowBase* window = OvMdiWinsManager::SlotNewWindow(type, id);
    if (!window)
        return nullptr;
    const QString name = createWindowName(type, id);
    window->SetWindowName(name);
    window->setWindowTitle(name);
    bool recorded = false;
    // A record with the same id and type is updated in place, so the window does not get a second
    // one.
    for (OvMdiWindowRecord& record : m_records) {
        if (record.id == id && record.type == type) {
            record.name = name;
            recorded = true;
            break;
        }
    }
    if (!recorded)
        m_records.append({id, type, name});
    // Sent last, so that receivers find the window with its name, title and record in place.
    if (OvMessageRoute* route = GetMessageRoute())
        route->UpdateAllView(this, eWindowCreated, window);
    return window;
}
