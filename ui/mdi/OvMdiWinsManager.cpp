/*
 * Creates, finds, closes and saves the project's data windows. SlotNewWindow and SlotOpenWindow
 * both go through SlotCreateWindow, whose hook constructs a window that adds itself to m_windows
 * from its base constructor; the base destructor takes it out again. The records in m_records
 * outlive the open windows: closing keeps a record, while SlotDeleteWindow drops it. Serialize
 * puts the records in the project archive, and on storing it also has each open window write its
 * own file.
 */
#include "OvMdiWinsManager.h"

#include "OrveArchive.h"
#include "OvMainWindow.h"
#include "OvMdiArea.h"
#include "OvProject.h"
#include "OvSerializeHelpers.h"
#include "OvViewsBridge.h"
#include "OvViewsManager.h"
#include "OvWindowBase.h"

#include <QApplication>

OvMdiWinsManager::OvMdiWinsManager() = default;

OvMdiWinsManager::~OvMdiWinsManager()
{
    // Must run while the lists still exist, because each dying window calls back into eraseWindow.
    ResetWindows();
}

OvWindowBase* OvMdiWinsManager::GetMdiWindow(qint64 id) const
{
    for (OvWindowBase* window : m_windows) {
        if (window->GetWindowID() == id)
            return window;
    }
    return nullptr;
}

// Answers for open windows only: a window that has just a record in m_records gives -1.
qint64 OvMdiWinsManager::GetWindowType(qint64 id) const
{
    OvWindowBase* window = GetMdiWindow(id);
    return window ? window->GetWindowType() : -1;
}

qint64 OvMdiWinsManager::GetBridgeType(qint64 windowId, qint64 bridgeId) const
{
    OvWindowBase* window = GetMdiWindow(windowId);
    OvViewsBridge* bridge = window ? window->GetViewBridge(bridgeId) : nullptr;
    return bridge ? bridge->GetBridgeType() : -1;
}

OvWindowBase* OvMdiWinsManager::GetLastestWindow() const
{
    OvMainWindow* main = GetMainWindow();
    OvMdiArea* area = main ? main->GetMdiArea() : nullptr;
    // Qt keeps the current subwindow while the application is inactive, whereas activeSubWindow
    // would then be null. The cast gives null for a subwindow that is not an OvWindowBase.
    return area ? qobject_cast<OvWindowBase*>(area->currentSubWindow()) : nullptr;
}

OvViewsBridge* OvMdiWinsManager::GetLastestViewBridge() const
{
    OvWindowBase* window = GetLastestWindow();
    return window ? window->GetCurrentViewBridge() : nullptr;
}

// No current window gives 0 here, not the -1 of the type lookups.
qint64 OvMdiWinsManager::GetLastestWindowID() const
{
    OvWindowBase* window = GetLastestWindow();
    return window ? window->GetWindowID() : 0;
}

qint64 OvMdiWinsManager::GetLastestBridgeID() const
{
    OvViewsBridge* bridge = GetLastestViewBridge();
    return bridge ? bridge->GetBridgeID() : 0;
}

OvWindowBase* OvMdiWinsManager::SlotCreateWindow(qint64 type, qint64 id)
{
    OvMainWindow* main = GetMainWindow();
    OvMdiArea* area = main ? main->GetMdiArea() : nullptr;
    if (!GetProject() || !area)
        return nullptr;
    if (!OvWindowBase::IsWindowType(type))
        return nullptr;
    OvWindowBase* window = nullptr;
    switch (type) {
    case OvWindowBase::e3DWindow:
        window = createX3dWindow(id, area);
        break;
    case OvWindowBase::eSectionWindow:
        window = createSectionWindow(id, area);
        break;
    case OvWindowBase::eFaceWindow:
        window = createFaceWindow(id, area);
        break;
    case OvWindowBase::ePlotWindow:
        window = createPlotWindow(id, area);
        break;
    default:
        break;
    }
    if (!window)
        return nullptr;
    bool recorded = false;
    // Both id and type must match. A reopened window finds its record and takes its name; a new
    // one falls through and gets a record appended, so each successful creation leaves a matching
    // record.
    for (const OvMdiWindowRecord& record : m_records) {
        if (record.id == id && record.type == type) {
            recorded = true;
            // A window made again keeps its name also when it has no file to load it from;
            // untitled, its tab would show its view's title.
            if (!record.name.isEmpty()) {
                window->SetWindowName(record.name);
                window->setWindowTitle(record.name);
            }
            break;
        }
    }
    if (!recorded)
        m_records.append({id, type, window->GetWindowName()});
    window->resize(600, 380);
    area->addSubWindow(window, Qt::WindowFlags());
    return window;
}

OvWindowBase* OvMdiWinsManager::SlotNewWindow(qint64 type, qint64 id)
{
    OvWindowBase* window = SlotCreateWindow(type, id);
    if (window)
        window->show();
    return window;
}

bool OvMdiWinsManager::SlotOpenWindow(qint64 type, qint64 id)
{
    // The id alone decides whether the window is open; the type is used just for making a new one.
    if (OvWindowBase* open = GetMdiWindow(id)) {
        open->show();
        if (OvMdiArea* area = qobject_cast<OvMdiArea*>(open->mdiArea()))
            area->setActiveSubWindow(open);
        return true;
    }
    OvWindowBase* window = SlotCreateWindow(type, id);
    if (!window)
        return false;
    // Override cursors stack in Qt, so each set here needs its restore. Load runs before show, so
    // the stored name and title are in place when the window appears, and the click is simulated
    // once it is visible. The window opens even when Load fails, with the name from its record.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    window->Load();
    window->show();
    window->SimulateClick();
    QApplication::restoreOverrideCursor();
    return true;
}

bool OvMdiWinsManager::SlotCloseWindow(qint64, qint64 id)
{
    // Deleting a window that is not open is a harmless delete of null. The destructor unregisters
    // the window; closeEvent does not run on this path, so the window's file is not written here.
    delete GetMdiWindow(id);
    return true;
}

bool OvMdiWinsManager::SlotDeleteWindow(qint64 type, qint64 id)
{
    // The record goes first, then the window if it is open; a missing record does not stop the
    // close.
    for (int i = 0; i < m_records.size(); ++i) {
        if (m_records[i].id == id && m_records[i].type == type) {
            m_records.removeAt(i);
            break;
        }
    }
    return SlotCloseWindow(type, id);
}

bool OvMdiWinsManager::SlotCloseAllWindow()
{
    // Each window's destructor takes it out of the list.
    while (!m_windows.isEmpty()) {
        OvWindowBase* window = m_windows.first();
        delete window;
        // Compares the pointer without following it, as the window is gone. Should an overridden
        // eraseWindow leave the entry in place, this still shortens the list and lets the loop
        // end.
        if (!m_windows.isEmpty() && m_windows.first() == window)
            m_windows.removeFirst();
    }
    return true;
}

void OvMdiWinsManager::ResetWindows()
{
    while (!m_windows.isEmpty()) {
        OvWindowBase* window = m_windows.first();
        // Takes the window off the list and deletes it; the records stay.
        removeWindow(window);
        if (!m_windows.isEmpty() && m_windows.first() == window)
            m_windows.removeFirst();
    }
    m_windows.clear();
}

void OvMdiWinsManager::UpdateAllView(void* sender, EUpdateMessage code, void* data)
{
    // A window may close others while it handles the message.
    for (int i = 0; i < m_windows.size(); ++i)
        m_windows[i]->UpdateView(sender, code, data);
}

// Called from the window's base constructor, so an override must not rely on the derived part of
// the window. A duplicate is not added twice but still returns true.
bool OvMdiWinsManager::addWindow(OvWindowBase* window)
{
    if (!window)
        return false;
    if (!m_windows.contains(window))
        m_windows.append(window);
    return true;
}

// Owns the deletion: the entry is removed before the delete, so the eraseWindow call from the
// destructor finds nothing and returns false. A window not on the list is left alone.
bool OvMdiWinsManager::removeWindow(OvWindowBase* window)
{
    if (!window || !m_windows.removeOne(window))
        return false;
    delete window;
    return true;
}

bool OvMdiWinsManager::removeWindow(qint64 id)
{
    OvWindowBase* window = GetMdiWindow(id);
    return window ? removeWindow(window) : false;
}

// Forgets the window without deleting it, as its destructor needs.
bool OvMdiWinsManager::eraseWindow(OvWindowBase* window)
{
    return window && m_windows.removeOne(window);
}

bool OvMdiWinsManager::eraseWindow(qint64 id)
{
    OvWindowBase* window = GetMdiWindow(id);
    return window ? eraseWindow(window) : false;
}

// Keeps a plain pointer once, without taking ownership; whoever registers a widget has to erase it
// before it dies.
void OvMdiWinsManager::RegisterMdiSubWidget(QWidget* widget)
{
    if (!m_subWidgets.contains(widget))
        m_subWidgets.append(widget);
}

void OvMdiWinsManager::EraseMdiSubWidget(QWidget* widget)
{
    m_subWidgets.removeOne(widget);
}

bool OvMdiWinsManager::Serialize(OrveArchive& ar)
{
    if (!OvObject::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvObject"))
        return false;
    if (ar.IsStoring()) {
        ar << static_cast<quint64>(m_records.size());
        for (const OvMdiWindowRecord& record : m_records)
            ar << record.id << record.type << record.name;
        // Window files are not touched once writing the records has failed.
        if (!ar.IsOk())
            return false;
        // Every open window writes its own file; one that fails fails the save.
        bool saved = true;
        for (int i = 0; i < m_windows.size(); ++i)
            saved = m_windows[i]->Save() && saved;
        return saved;
    }
    quint64 count = 0;
    // With kRecordBytes at 24, three records take at least 72 bytes after the count. A change to
    // the fields written above needs a matching change to that constant.
    if (!ar.ReadCount(count, kRecordBytes))
        return false;
    // Read into a local list first, so an archive that breaks off halfway leaves m_records as it
    // was.
    QList<OvMdiWindowRecord> records;
    for (quint64 i = 0; i < count; ++i) {
        OvMdiWindowRecord record;
        ar >> record.id >> record.type >> record.name;
        if (!ar.IsOk())
            return false;
        records.append(record);
    }
    m_records = records;
    return true;
}

OvMdiWinsManager* GetMdiWindowsManager()
{
    OvViewsManager* views = GetViewsManager();
    return views ? views->GetMdiWindowsManager() : nullptr;
}

bool NewMdiWindow(qint64 type)
{
    OvMdiWinsManager* manager = GetMdiWindowsManager();
    // True means the window was made and shown; the fresh id keeps it from matching an existing
    // record.
    return manager && manager->SlotNewWindow(type, OvObject::CreateUniqueID()) != nullptr;
}
