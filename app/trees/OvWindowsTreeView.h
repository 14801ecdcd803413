#pragma once

#include "OvTreeView.h"

#include <memory>

class OvWindowsTreeViewItem;

// The windows tree (Windows dock): a folder per window kind and an item per window
// of the project. Checking an item opens its window, unchecking closes it (the
// project keeps it), deleting removes it from the project. Kept in "_wintree.ovwt".
class OvWindowsTreeView : public OvTreeView
{
    Q_OBJECT

public:
    explicit OvWindowsTreeView(QWidget* parent = nullptr);
    ~OvWindowsTreeView() override;

    bool Serialize(OrveArchive& ar) override;
    void UpdateView(void* sender, EUpdateMessage code, void* data) override;
    OvTreeViewItem* CreateTreeViewItem(OvTreeViewItem* parent) override;
    OvTreeViewItem* CreateRootTreeViewItem() override;
    OvTreeItemsOperator* GetTreeItemsOperator() override;
    virtual OvWindowsTreeViewItem* CreateWindowItem(OvTreeViewItem* parent);
    virtual OvWindowsTreeViewItem* CreateRootWindowItem();

    OvWindowsTreeViewItem* GetWindowFolderItem(qint64 folderType) const;

public slots:
    void SlotDeleteCurItem();

protected slots:
    bool serializeItem(OrveArchive& ar, OvWindowsTreeViewItem* hRootItem);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    void _resetWindowTreeFolder();

private:
    // Opens or closes the item's window as its check box now says.
    void followCheckState(OvWindowsTreeViewItem* item);

    std::unique_ptr<OvTreeItemsOperator> m_pOperator;
};
