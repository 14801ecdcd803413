/*
 * Fills a tree with plug-ins at construction and runs the task behind an item. The root folder is
 * created first, since both loading methods hand it to a plug-ins agency as the place to add to. A
 * double click and the menu's execute action both end in RunTask, which goes from item to node to
 * entry to class name and creates the task from that.
 */
#include "OvTaskTreeView.h"

#include "OrveArchive.h"
#include "OvEventsLog.h"
#include "OvPluginTaskObject.h"
#include "OvPluginsAgency.h"
#include "OvTTreeItemsOperator.h"
#include "OvTask.h"
#include "OvTaskTreeMenuAgency.h"
#include "OvTaskTreeViewItem.h"
#include "OvUiPrompts.h"
#include "OvViewsManager.h"

#include <QMenu>
#include <QMouseEvent>

#include <memory>

namespace {
using TaskOperator = OvTTreeItemsOperator<OvTaskTreeView, OvTaskTreeViewItem, OvTaskTreeNode>;
}

OvTaskTreeView::OvTaskTreeView(QWidget* parent) : OvTreeView(parent, OvViewsManager::eTasksTree)
{
    // Virtual calls made during construction reach this class's own factories, so an override in a
    // derived class would not take part in building the root.
    m_pRootItem = dynamic_cast<OvTaskTreeViewItem*>(GetTreeItemsOperator()->AddRootFolder(QStringLiteral("Plug-in")));
    if (m_pRootItem)
        m_pRootItem->SetTaskType(OvTaskTreeNode::ePluginFolder);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &OvTaskTreeView::slotDoubleClickedItem);
    SlotLoadPlugins();
    setEnabled(false);
}

OvTaskTreeView::~OvTaskTreeView()
{
    // Deletes the items while this class's members still exist; left to the base class, that would
    // happen after the operator is gone.
    clear();
}

void OvTaskTreeView::SlotLoadPlugins()
{
    OvPluginsAgency agency;
    agency.LoadPlugins(m_pRootItem);
}

int OvTaskTreeView::LoadPluginsFrom(const QString& folder)
{
    OvPluginsAgency agency;
    return agency.LoadPlugins(m_pRootItem, folder);
}

bool OvTaskTreeView::RunTask(OvTaskTreeViewItem* item)
{
    auto* node = item ? dynamic_cast<OvTaskTreeNode*>(item->GetEmbedNode()) : nullptr;
    if (!node || node->GetTaskType() != OvTaskTreeNode::ePluginTask)
        return false;
    auto* entry = dynamic_cast<OvPluginTaskObject*>(node->GetEmbedObject());
    if (!entry || !entry->GetTaskClassName())
        return false;
    // The entry holds only a class name, so the class must be registered under it at run time; an
    // unknown name yields false.
    const OvRuntimeClass* taskClass = OvRuntimeClass::FromName(entry->GetTaskClassName());
    if (!taskClass)
        return false;
    // The smart pointer deletes the new object if it turns out not to be a task.
    std::unique_ptr<OvObject> object(taskClass->InstanceObject());
    auto* task = dynamic_cast<OvTask*>(object.get());
    if (!task)
        return false;
    // From here the task runs its dialogs and threads and looks after itself.
    object.release();
    task->Execute();
    return true;
}

void OvTaskTreeView::slotDoubleClickedItem(QTreeWidgetItem* item, int)
{
    RunTask(dynamic_cast<OvTaskTreeViewItem*>(item));
}

void OvTaskTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    OvTreeView::mouseReleaseEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    QMenu menu(this);
    // The menu's execute action calls a slot of this agency, so it has to stay alive until
    // ExecMenu returns.
    OvTaskTreeMenuAgency agency;
    agency.AppendItemMenu(dynamic_cast<OvTreeViewItem*>(itemAt(event->pos())), &menu);
    if (!menu.isEmpty())
        OvUiPrompts::ExecMenu(&menu, event->globalPos());
}

bool OvTaskTreeView::Serialize(OrveArchive& ar)
{
    if (!OvTreeView::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        // Only a version follows the base class's data; the plug-in items are not written here, as
        // the constructor loads them anew.
        ar << quint16(1);
        return ar.IsOk();
    }
    quint16 version = 0;
    ar >> version;
    if (ar.IsOk() && version == 1)
        return true;
    OutputDebugEventsLog(OvEventsLog::eCritical, tr("%1::Serialize error!").arg(QStringLiteral("OvTaskTreeView")));
    return false;
}

void OvTaskTreeView::UpdateView(void* sender, EUpdateMessage code, void* data)
{
    OvTreeView::UpdateView(sender, code, data);
}

OvTreeViewItem* OvTaskTreeView::CreateTreeViewItem(OvTreeViewItem* parent)
{
    return TaskOperator::NewChildItem(parent);
}

OvTreeViewItem* OvTaskTreeView::CreateRootTreeViewItem()
{
    return TaskOperator::NewRootItem(this);
}

OvTreeItemsOperator* OvTaskTreeView::GetTreeItemsOperator()
{
    return TaskOperator::Once(m_pOperator, this);
}
