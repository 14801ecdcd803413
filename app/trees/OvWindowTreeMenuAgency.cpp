/*
 * Fills a context menu according to the kind of node the given item holds. Creation entries are
 * connected to this object's slots, which pass a window type to NewMdiWindow. Delete entries go to
 * the tree's SlotDeleteCurItem, which works on the tree's current item and not on the item given
 * here. The agency has to live for as long as the menu is open, because its connections end with
 * it.
 */
#include "OvWindowTreeMenuAgency.h"

#include "OvImageResource.h"
#include "OvMdiWinsManager.h"
#include "OvObject.h"
#include "OvViewsManager.h"
#include "OvWindowBase.h"
#include "OvWindowsTreeNode.h"
#include "OvWindowsTreeView.h"
#include "OvWindowsTreeViewItem.h"

#include <QAction>
#include <QMenu>

OvWindowTreeMenuAgency::OvWindowTreeMenuAgency() = default;

OvWindowTreeMenuAgency::~OvWindowTreeMenuAgency() = default;

void OvWindowTreeMenuAgency::AppendItemMenu(OvTreeViewItem* item, QMenu* menu)
{
    m_pCurItem = dynamic_cast<OvWindowsTreeViewItem*>(item);
    addItemMenu(m_pCurItem, menu);
}

bool OvWindowTreeMenuAgency::addItemMenu(OvWindowsTreeViewItem* item, QMenu* menu)
{
    OvWindowsTreeNode* node = item ? item->GetWindowsNode() : nullptr;
    // A click on empty space arrives here as a null item; the menu then stays empty and the tree
    // does not show it.
    if (!node || !menu)
        return false;
    auto* tree = dynamic_cast<OvWindowsTreeView*>(GetWindowsTree());
    const auto addDelete = [&](const QString& text) {
        QAction* action = menu->addAction(GetPngIcon(QStringLiteral("orve_delete")), text);
        action->setShortcut(QKeySequence(Qt::Key_D));
        if (tree)
            connect(action, &QAction::triggered, tree, &OvWindowsTreeView::SlotDeleteCurItem);
    };
    const auto addNew = [&](const QString& text, bool (OvWindowTreeMenuAgency::*slot)()) {
        QAction* action = menu->addAction(GetPngIcon(QStringLiteral("orve_add")), text);
        action->setShortcut(QKeySequence(Qt::Key_N));
        connect(action, &QAction::triggered, this, slot);
    };
    // Folder kinds and window types share this switch, so their values must not overlap. Kinds 2
    // and 4, the section and plot folders, have no case of their own and get no entries.
    switch (node->GetKind()) {
    case 1:
        addNew(QStringLiteral("&New 3D Window"), &OvWindowTreeMenuAgency::slotNewX3dWindow);
        menu->addSeparator();
        addDelete(QStringLiteral("&Delete Contents"));
        break;
    case 3:
        addNew(QStringLiteral("&New Face Window"), &OvWindowTreeMenuAgency::slotNewFace);
        menu->addSeparator();
        addDelete(QStringLiteral("&Delete Contents"));
        break;
    case OvWindowBase::e3DWindow:
    case OvWindowBase::eFaceWindow:
        addDelete(QStringLiteral("&Delete"));
        break;
    default:
        break;
    }
    return false;
}

bool OvWindowTreeMenuAgency::slotNewX3dWindow()
{
    return NewMdiWindow(OvWindowBase::e3DWindow);
}

bool OvWindowTreeMenuAgency::slotNewSection()
{
    return NewMdiWindow(OvWindowBase::eSectionWindow);
}

bool OvWindowTreeMenuAgency::slotNewFace()
{
    return NewMdiWindow(OvWindowBase::eFaceWindow);
}

bool OvWindowTreeMenuAgency::slotNewPlotWindow()
{
    return NewMdiWindow(OvWindowBase::ePlotWindow);
}
