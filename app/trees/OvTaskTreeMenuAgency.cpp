/*
 * Fills a context menu according to the task type of the clicked item's node. AppendItemMenu
 * remembers the item, and slotExecute uses it later when the action fires, so this object and the
 * item must both outlive the menu's run.
 */
#include "OvTaskTreeMenuAgency.h"

#include "OvImageResource.h"
#include "OvPluginObject.h"
#include "OvTaskTreeView.h"
#include "OvTaskTreeViewItem.h"

#include <QAction>
#include <QMenu>

OvTaskTreeMenuAgency::OvTaskTreeMenuAgency() = default;

OvTaskTreeMenuAgency::~OvTaskTreeMenuAgency() = default;

void OvTaskTreeMenuAgency::AppendItemMenu(OvTreeViewItem* item, QMenu* menu)
{
    // An item of another class becomes null here, which also clears the one remembered before;
    // addItemMenu then adds nothing.
    m_pCurItem = dynamic_cast<OvTaskTreeViewItem*>(item);
    addItemMenu(m_pCurItem, menu);
}

bool OvTaskTreeMenuAgency::addItemMenu(OvTaskTreeViewItem* item, QMenu* menu)
{
    auto* node = item ? dynamic_cast<OvTaskTreeNode*>(item->GetEmbedNode()) : nullptr;
    if (!node || !menu)
        return false;
    const QIcon ok = GetPngIcon(QStringLiteral("orve_ok"));
    if (node->GetTaskType() == OvTaskTreeNode::ePluginTask) {
        QAction* execute = menu->addAction(ok, tr("&Execute"));
        execute->setShortcut(QKeySequence(Qt::Key_E));
        connect(execute, &QAction::triggered, this, &OvTaskTreeMenuAgency::slotExecute);
    } else if (node->GetTaskType() == OvTaskTreeNode::ePlugin) {
        // The plug-in object is needed because About is connected straight to it. Checking before
        // the first action is added leaves the menu empty when the object is missing.
        auto* plugin = dynamic_cast<OvPluginObject*>(node->GetEmbedObject());
        if (!plugin)
            return false;
        QAction* about = menu->addAction(ok, tr("&About"));
        about->setShortcut(QKeySequence(Qt::Key_A));
        connect(about, &QAction::triggered, plugin, &OvPluginObject::About);
        QAction* buildTime = menu->addAction(ok, tr("&Build Time"));
        buildTime->setShortcut(QKeySequence(Qt::Key_B));
        connect(buildTime, &QAction::triggered, this, &OvTaskTreeMenuAgency::slotBuildTime);
        QAction* version = menu->addAction(ok, tr("&Version"));
        version->setShortcut(QKeySequence(Qt::Key_V));
        connect(version, &QAction::triggered, this, &OvTaskTreeMenuAgency::slotVersion);
    }
    return false;
}

void OvTaskTreeMenuAgency::slotExecute()
{
    // RunTask accepts null and checks the node type again, so no test is needed here.
    OvTaskTreeView::RunTask(m_pCurItem);
}

void OvTaskTreeMenuAgency::slotBuildTime()
{
}

void OvTaskTreeMenuAgency::slotVersion()
{
}
