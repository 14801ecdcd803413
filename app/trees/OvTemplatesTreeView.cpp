#include "OvTemplatesTreeView.h"

#include "OvTTreeItemsOperator.h"
#include "OvTemplatesTreeViewItem.h"
#include "OvTemplatesreeNode.h"
#include "OvTreeRecords.h"
#include "OvTreeSerializeLimits.h"
#include "OvViewsManager.h"

namespace {
using TemplatesOperator = OvTTreeItemsOperator<OvTemplatesTreeView, OvTemplatesTreeViewItem, OvTemplatesreeNode>;
constexpr qint64 kMinItemBytes = OvTreeSerializeLimits::kObjNodeRecordBytes + 2 + OvTreeSerializeLimits::kItemTailBytes;
} // namespace

OvTemplatesTreeView::OvTemplatesTreeView(QWidget* parent) : OvTreeView(parent, OvViewsManager::eTemplatesTree)
{
    setEnabled(false);
}

OvTemplatesTreeView::~OvTemplatesTreeView()
{
    clear();
}

OvTreeViewItem* OvTemplatesTreeView::CreateTreeViewItem(OvTreeViewItem* parent)
{
    auto* templatesParent = dynamic_cast<OvTemplatesTreeViewItem*>(parent);
    return templatesParent ? new OvTemplatesTreeViewItem(templatesParent, nullptr) : nullptr;
}

OvTreeViewItem* OvTemplatesTreeView::CreateRootTreeViewItem()
{
    return new OvTemplatesTreeViewItem(this, nullptr);
}

OvTreeItemsOperator* OvTemplatesTreeView::GetTreeItemsOperator()
{
    if (!m_pOperator)
        m_pOperator = std::make_unique<TemplatesOperator>(this);
    return m_pOperator.get();
}

bool OvTemplatesTreeView::Serialize(OrveArchive& ar)
{
    if (!OvTreeView::Serialize(ar))
        return false;
    return OvTreeRecords::Serialize<OvTemplatesreeNode, OvTemplatesTreeViewItem>(
        ar, this, "OvTemplatesTreeView", &OvTemplatesTreeViewItem::GetEmbedNode, kMinItemBytes, false);
}

bool OvTemplatesTreeView::serializeItem(OrveArchive& ar, OvTemplatesTreeViewItem* item)
{
    return OvTreeRecords::StoreItem(ar, item, &OvTemplatesTreeViewItem::GetEmbedNode);
}
