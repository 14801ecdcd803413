#pragma once

#include "OvTreeView.h"

#include <memory>

class OvTaskTreeViewItem;

// The tasks tree (Task dock): the "Plug-in" folder with the loaded plug-ins and their
// tasks. Building it loads the plug-ins; a task runs by its class name on a double
// click or from its context menu.
class OvTaskTreeView : public OvTreeView
{
    Q_OBJECT

public:
    explicit OvTaskTreeView(QWidget* parent = nullptr);
    ~OvTaskTreeView() override;

    bool Serialize(OrveArchive& ar) override;
    void UpdateView(void* sender, EUpdateMessage code, void* data) override;
    OvTreeViewItem* CreateTreeViewItem(OvTreeViewItem* parent) override;
    OvTreeViewItem* CreateRootTreeViewItem() override;
    OvTreeItemsOperator* GetTreeItemsOperator() override;

    OvTaskTreeViewItem* GetRootItem() const { return m_pRootItem; }
    // Lists the plug-ins of another folder as well (the plugins folder is loaded at construction).
    int LoadPluginsFrom(const QString& folder);

    // Creates the task class of a task item by name and executes it; false when nothing ran.
    static bool RunTask(OvTaskTreeViewItem* item);

public slots:
    void SlotLoadPlugins();

protected slots:
    void slotDoubleClickedItem(QTreeWidgetItem* item, int column);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    OvTaskTreeViewItem* m_pRootItem = nullptr;
    std::unique_ptr<OvTreeItemsOperator> m_pOperator;
};
