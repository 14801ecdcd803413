/*
 * Keeps a tree of template items and stores it in an archive or restores it from one. Serialize
 * lets the base class handle its part first, then writes or checks a version and goes through the
 * items depth first. serializeItem and loadItems mirror each other field by field, so a change to
 * one needs the same change in the other and a new version number.
 */
#include "OvTemplatesTreeView.h"

#include "OrveArchive.h"
#include "OvEventsLog.h"
#include "OvTTreeItemsOperator.h"
#include "OvTemplatesTreeViewItem.h"
#include "OvTemplatesreeNode.h"
#include "OvTreeSerializeLimits.h"
#include "OvViewsManager.h"

namespace {
using TemplatesOperator = OvTTreeItemsOperator<OvTemplatesTreeView, OvTemplatesTreeViewItem, OvTemplatesreeNode>;
// Handed to ReadCount with each item count; it has to follow the layout that serializeItem writes.
constexpr qint64 kMinItemBytes = OvTreeSerializeLimits::kObjNodeRecordBytes + 2 + OvTreeSerializeLimits::kItemTailBytes;
} // namespace

OvTemplatesTreeView::OvTemplatesTreeView(QWidget* parent) : OvTreeView(parent, OvViewsManager::eTemplatesTree)
{
    setEnabled(false);
}

OvTemplatesTreeView::~OvTemplatesTreeView()
{
    // Removes the items while this object is still an OvTemplatesTreeView; in the base destructor,
    // virtual calls would no longer reach this class.
    clear();
}

OvTreeViewItem* OvTemplatesTreeView::CreateTreeViewItem(OvTreeViewItem* parent)
{
    auto* templatesParent = dynamic_cast<OvTemplatesTreeViewItem*>(parent);
    // A null parent, or one of another item class, gives nullptr instead of an item.
    return templatesParent ? new OvTemplatesTreeViewItem(templatesParent, nullptr) : nullptr;
}

OvTreeViewItem* OvTemplatesTreeView::CreateRootTreeViewItem()
{
    return new OvTemplatesTreeViewItem(this, nullptr);
}

OvTreeItemsOperator* OvTemplatesTreeView::GetTreeItemsOperator()
{
    // Created on first use and owned by the view, so callers must not delete the pointer they get.
    if (!m_pOperator)
        m_pOperator = std::make_unique<TemplatesOperator>(this);
    return m_pOperator.get();
}

bool OvTemplatesTreeView::Serialize(OrveArchive& ar)
{
    if (!OvTreeView::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        // The version and count before the top-level items have the same form as those before an
        // item's children, which lets loadItems serve both.
        ar << quint16(1) << quint64(topLevelItemCount());
        for (int i = 0; i < topLevelItemCount(); ++i) {
            if (!serializeItem(ar, static_cast<OvTemplatesTreeViewItem*>(topLevelItem(i))))
                return false;
        }
        return ar.IsOk();
    }
    quint16 version = 0;
    ar >> version;
    if (!ar.IsOk() || version != 1) {
        OutputDebugEventsLog(OvEventsLog::eCritical, tr("%1::Serialize error!").arg(QStringLiteral("OvTemplatesTreeView")));
        return false;
    }
    return loadItems(ar, nullptr, 0);
}

bool OvTemplatesTreeView::serializeItem(OrveArchive& ar, OvTemplatesTreeViewItem* item)
{
    OvObjNode* node = item ? item->GetEmbedNode() : nullptr;
    // An item without a node fails the whole save, since loading expects a node record for each
    // item.
    if (!node || !node->Serialize(ar))
        return false;
    ar << item->text(0) << item->isExpanded() << quint16(1) << quint64(item->childCount());
    for (int i = 0; i < item->childCount(); ++i) {
        if (!serializeItem(ar, static_cast<OvTemplatesTreeViewItem*>(item->child(i))))
            return false;
    }
    return ar.IsOk();
}

bool OvTemplatesTreeView::loadItems(OrveArchive& ar, OvTemplatesTreeViewItem* parent, int depth)
{
    quint64 count = 0;
    // Bounds the recursion: the top level is depth 0, and a level beyond kMaxDepth fails the load
    // before its count is read.
    if (depth > OvTreeSerializeLimits::kMaxDepth || !ar.ReadCount(count, kMinItemBytes))
        return false;
    for (quint64 i = 0; i < count; ++i) {
        auto node = std::make_unique<OvTemplatesreeNode>();
        QString name;
        bool expanded = false;
        quint16 childVersion = 0;
        if (!node->Serialize(ar))
            return false;
        ar >> name >> expanded >> childVersion;
        if (!ar.IsOk() || childVersion != 1)
            return false;
        // Until release() hands the node to the item, the unique_ptr frees it on the early returns
        // above.
        auto* item = parent ? new OvTemplatesTreeViewItem(parent, node.release())
                            : new OvTemplatesTreeViewItem(this, node.release());
        item->setText(0, name);
        item->UpdateCheckBox();
        // The user cannot toggle the check box, whatever state it shows.
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        if (!loadItems(ar, item, depth + 1))
            return false;
        if (item->treeWidget() == this)
            item->setExpanded(expanded);
    }
    return true;
}
