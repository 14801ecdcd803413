/*
 * Ties an MDI subwindow to the windows manager and to a file of its own. The constructor registers
 * the window and the destructor unregisters it, so the manager's list follows its lifetime. Save
 * and Load open the file named after project, type and id and pass the archive to the virtual
 * Serialize, which derived windows can extend. View updates and simulated clicks go to the current
 * bridge, which the base does not have.
 */
#include "OvWindowBase.h"

#include "OrveArchive.h"
#include "OvEventsLog.h"
#include "OvMainWindow.h"
#include "OvMdiArea.h"
#include "OvMdiWinsManager.h"
#include "OvSaveTransaction.h"
#include "OvSerializeHelpers.h"
#include "OvProject.h"
#include "OvViewsBridge.h"

#include <QCloseEvent>
#include <QCoreApplication>

OvWindowBase::OvWindowBase(qint64 type, qint64 id, QWidget* parent, Qt::WindowFlags flags)
    : QMdiSubWindow(parent, flags), m_nWindowType(type), m_nWindowID(id)
{
    _initWindow();
}

OvWindowBase::~OvWindowBase()
{
    // The manager is null when none existed at construction. The pointer is kept from then on, so
    // the manager must outlive its windows or delete them itself.
    if (m_pManager)
        m_pManager->eraseWindow(this);
}

void OvWindowBase::_initWindow()
{
    // Closing deletes the window, and with that the destructor takes it off the manager's list.
    setAttribute(Qt::WA_DeleteOnClose);
    m_pManager = GetMdiWindowsManager();
    if (m_pManager)
        m_pManager->addWindow(this);
}

bool OvWindowBase::IsWindowType(qint64 type)
{
    return type == e3DWindow || type == eSectionWindow || type == eFaceWindow || type == ePlotWindow;
}

bool OvWindowBase::IsWindowFolderType(qint64 folderType)
{
    return folderType >= 1 && folderType <= 4;
}

// Maps a window type to its folder number: eSectionWindow gives 2, which IsWindowFolderType
// accepts, while an unknown type gives -1, which it rejects.
qint64 OvWindowBase::GetWindowFolderType(qint64 type)
{
    switch (type) {
    case e3DWindow:
        return 1;
    case eSectionWindow:
        return 2;
    case eFaceWindow:
        return 3;
    case ePlotWindow:
        return 4;
    default:
        return -1;
    }
}

QString OvWindowBase::GetWindowFileName() const
{
    OvProject* project = GetProject();
    if (!project)
        return QString();
    // No separator is added between path and file name, so the project path has to end with one.
    return project->GetProjectPath() + WindowFileName(project->GetID(), m_nWindowType, m_nWindowID);
}

QString OvWindowBase::WindowFileName(qint64 projectId, qint64 type, qint64 id)
{
    // Type 3 with id 15 gives win_3_15.ovwin after the project's prefix. Changing the pattern cuts
    // existing projects off from their window files.
    return OvProject::FilePrefix(projectId) + QStringLiteral("win_%1_%2.ovwin").arg(type).arg(id);
}

bool OvWindowBase::Serialize(OrveArchive& ar)
{
    if (ar.IsStoring()) {
        // The number ahead of the name sits where loading calls OvSerializeVersion, so the two
        // branches must keep the same order.
        ar << static_cast<quint16>(1) << m_strName;
        return ar.IsOk();
    }
    if (!OvSerializeVersion(ar, "OvWindowBase"))
        return false;
    // Read into a local first, so a failed read leaves both the name and the title unchanged.
    QString name;
    ar >> name;
    if (!ar.IsOk())
        return false;
    m_strName = name;
    setWindowTitle(name);
    return true;
}

bool OvWindowBase::Save()
{
    if (!GetProject())
        return false;
    // Within a project save the file is replaced together with the rest of the save.
    OrveArchive ar(GetWindowFileName(), OrveArchive::eStore, OvSaveTransaction::Current());
    if (!ar.IsValid()) {
        OutputDebugEventsLog(OvEventsLog::eCritical,
                             QCoreApplication::translate("OvWindowBase", "%1::Save error, can not Open file for writting!")
                                 .arg(QStringLiteral("OvWindowBase")));
        return false;
    }
    // The file changes only when the whole window was written.
    if (!Serialize(ar)) {
        ar.Discard();
        return false;
    }
    return ar.Commit();
}

bool OvWindowBase::Load()
{
    if (!GetProject())
        return false;
    OrveArchive ar(GetWindowFileName(), OrveArchive::eLoad);
    if (!ar.IsValid()) {
        OutputDebugEventsLog(OvEventsLog::eCritical,
                             QCoreApplication::translate("OvWindowBase", "%1::Load error, can not Open file for reading")
                                 .arg(QStringLiteral("OvWindowBase")));
        return false;
    }
    return Serialize(ar);
}

void OvWindowBase::UpdateView(void* sender, EUpdateMessage code, void* data)
{
    if (OvViewsBridge* bridge = GetCurrentViewBridge())
        bridge->UpdateView(sender, code, data);
}

void OvWindowBase::SimulateClick()
{
    if (OvViewsBridge* bridge = GetCurrentViewBridge())
        bridge->SimulateClick();
}

// Derived windows return their bridge here; with null, UpdateView and SimulateClick do nothing.
OvViewsBridge* OvWindowBase::GetCurrentViewBridge()
{
    return nullptr;
}

bool OvWindowBase::HandleHelper()
{
    return false;
}

void OvWindowBase::closeEvent(QCloseEvent* event)
{
    // Saved here while the derived object is still whole; from the base destructor, Serialize
    // would no longer reach its override.
    Save();
    QMdiSubWindow::closeEvent(event);
}

// True just for the current subwindow of the main window's area; without a main window or an area
// it is false.
bool OvWindowBase::isUpdateMe() const
{
    OvMainWindow* main = GetMainWindow();
    OvMdiArea* area = main ? main->GetMdiArea() : nullptr;
    return area && area->currentSubWindow() == this;
}
