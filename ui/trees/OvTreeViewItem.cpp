/*
 * Ties a tree item to the node it owns and to the widgets opened for it. Text set on column 0 goes
 * to the node as well, and destruction deletes the registered widgets first, while the node still
 * exists.
 */
#include "OvTreeViewItem.h"

#include "OvObjNode.h"
#include "OvTreeView.h"

#include <QWidget>

OvTreeViewItem::OvTreeViewItem(OvTreeView* tree, OvObjNode* node) : QTreeWidgetItem(tree), m_pNode(node)
{
}

OvTreeViewItem::OvTreeViewItem(OvTreeViewItem* parent, OvObjNode* node) : QTreeWidgetItem(parent), m_pNode(node)
{
}

// The body runs before the members are destroyed, so widgets may still use the node while closing.
// A derived override of removeItemPopWidgets is not reached from here.
OvTreeViewItem::~OvTreeViewItem()
{
    removeItemPopWidgets();
}

// QTreeWidgetItem::setText is not virtual, so a call through a QTreeWidgetItem pointer changes the
// text without renaming the node.
void OvTreeViewItem::setText(int column, const QString& text)
{
    if (column == 0 && m_pNode)
        m_pNode->SetName(text);
    QTreeWidgetItem::setText(column, text);
}

OvObjNode* OvTreeViewItem::CreateObjNode(OvTreeViewItem*)
{
    return nullptr;
}

void OvTreeViewItem::SetEmbedNode(OvObjNode* node)
{
    // Resetting to the pointer already held would delete the node and keep a dangling pointer.
    if (node != m_pNode.get())
        m_pNode.reset(node);
}

OvObjNode* OvTreeViewItem::GetEmbedNode() const
{
    return m_pNode.get();
}

void OvTreeViewItem::UpdateCheckBox()
{
}

qint64 OvTreeViewItem::GetDataObjID() const
{
    return m_pNode ? m_pNode->GetEmbedObjectID() : 0;
}

void OvTreeViewItem::RegisterItemPopWidget(QWidget* widget)
{
    // Each widget is listed once, so a single removeOne fully unregisters it.
    if (widget && !m_popWidgets.contains(widget))
        m_popWidgets.append(widget);
}

void OvTreeViewItem::UnregisterItemPopWidget(QWidget* widget)
{
    if (widget)
        m_popWidgets.removeOne(widget);
}

void OvTreeViewItem::removeItemPopWidgets()
{
    // The first entry is fetched anew each round because a widget's destructor may unregister it,
    // or others, and change the list.
    while (!m_popWidgets.isEmpty()) {
        QWidget* widget = m_popWidgets.first();
        const int before = m_popWidgets.size();
        delete widget;
        // A widget that did not unregister itself is taken out here.
        if (m_popWidgets.size() == before && !m_popWidgets.isEmpty() && m_popWidgets.first() == widget)
            m_popWidgets.removeFirst();
    }
}
