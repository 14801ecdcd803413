#pragma once

#include "OvTreeView.h"

#include <memory>

class OvDataTreeViewItem;
struct OvTreePlaced;

// The tree of the project's data objects (Data dock). Right click: the node's context
// menu; double click: its properties; Delete: remove the object; the check box shows
// or hides the object in the active view. Kept in the side file "_datatree.ovwd".
class OvDataTreeView : public OvTreeView
{
public:
    explicit OvDataTreeView(QWidget* parent = nullptr);
    ~OvDataTreeView() override;

    bool Serialize(OrveArchive& ar) override;
    void UpdateView(void* sender, EUpdateMessage code, void* data) override;
    OvTreeViewItem* CreateTreeViewItem(OvTreeViewItem* parent) override;
    OvTreeViewItem* CreateRootTreeViewItem() override;
    OvTreeItemsOperator* GetTreeItemsOperator() override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    bool serialize_V1(OrveArchive& ar);
    bool serializeItem_V1(OrveArchive& ar, const OvTreePlaced& placed);
    void setAllItemsCheckState(OvTreeViewItem* item, qint64 bridgeId);

private:
    void setupHeader();
    // Stores the item's check state for the active view and shows or hides its object there.
    void applyCheckState(OvDataTreeViewItem* item, bool waitCursor);
    bool loadItems(OrveArchive& ar, OvDataTreeViewItem* parent, int depth);

    std::unique_ptr<OvTreeItemsOperator> m_pOperator;
};
