#pragma once

#include "OvTreeView.h"

#include <memory>

class OvTemplatesTreeViewItem;

// The templates tree: a project tree that nothing fills yet; its record is versioned like the others.
class OvTemplatesTreeView : public OvTreeView
{
public:
    explicit OvTemplatesTreeView(QWidget* parent = nullptr);
    ~OvTemplatesTreeView() override;

    bool Serialize(OrveArchive& ar) override;
    OvTreeViewItem* CreateTreeViewItem(OvTreeViewItem* parent) override;
    OvTreeViewItem* CreateRootTreeViewItem() override;
    OvTreeItemsOperator* GetTreeItemsOperator() override;

protected:
    bool serializeItem(OrveArchive& ar, OvTemplatesTreeViewItem* item);

private:
    std::unique_ptr<OvTreeItemsOperator> m_pOperator;
};
