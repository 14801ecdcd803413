/*
 * Connects the templates tree to the shared item operator and record code. Item creation goes
 * through TemplatesOperator, while Serialize handles the base tree's part first and then the item
 * records, storing or loading by the archive's direction.
 */
#include "OvTemplatesTreeView.h"

#include "OvTTreeItemsOperator.h"
#include "OvTemplatesTreeViewItem.h"
#include "OvTemplatesreeNode.h"
#include "OvTreeRecords.h"
#include "OvTreeSerializeLimits.h"
#include "OvViewsManager.h"

namespace {
using TemplatesOperator = OvTTreeItemsOperator<OvTemplatesTreeView, OvTemplatesTreeViewItem, OvTemplatesreeNode>;
// 29 + 2 + 19 = 50 bytes: the base node record, the version that OvTemplatesreeNode adds, and the
// item's tail.
constexpr qint64 kMinItemBytes = OvTreeSerializeLimits::kObjNodeRecordBytes + 2 + OvTreeSerializeLimits::kItemTailBytes;
} // namespace

OvTemplatesTreeView::OvTemplatesTreeView(QWidget* parent) : OvTreeView(parent, OvViewsManager::eTemplatesTree)
{
    setEnabled(false);
}

OvTemplatesTreeView::~OvTemplatesTreeView()
{
    // The items are deleted here, before m_pOperator and the base tree are destroyed.
    clear();
}

OvTreeViewItem* OvTemplatesTreeView::CreateTreeViewItem(OvTreeViewItem* parent)
{
    return TemplatesOperator::NewChildItem(parent);
}

OvTreeViewItem* OvTemplatesTreeView::CreateRootTreeViewItem()
{
    return TemplatesOperator::NewRootItem(this);
}

OvTreeItemsOperator* OvTemplatesTreeView::GetTreeItemsOperator()
{
    return TemplatesOperator::Once(m_pOperator, this);
}

bool OvTemplatesTreeView::Serialize(OrveArchive& ar)
{
    if (!OvTreeView::Serialize(ar))
        return false;
    // The closing false makes loaded items lose their user-checkable flag.
    return OvTreeRecords::Serialize<OvTemplatesreeNode, OvTemplatesTreeViewItem>(
        ar, this, "OvTemplatesTreeView", &OvTemplatesTreeViewItem::GetEmbedNode, kMinItemBytes, false);
}

bool OvTemplatesTreeView::serializeItem(OrveArchive& ar, OvTemplatesTreeViewItem* item)
{
    return OvTreeRecords::StoreItem(ar, item, &OvTemplatesTreeViewItem::GetEmbedNode);
}
