/*
 * Keeps one node's display settings in memory and in the node's own file. The getters load the
 * file first; a view without settings of its own then gets a copy of its type's default, which is
 * made from the data object when there is none yet. Specific settings and defaults stay
 * independent until OverWriteDefaultViewInfo copies one back. Two flags steer saving: m_bLoaded
 * must be set before anything is written, and m_bLoadFailed, once set, blocks writing for the life
 * of the proxy.
 */
#include "OvViewInfoProxy.h"

#include "OrveArchive.h"
#include "OvEventsLog.h"
#include "OvMdiWinsManager.h"
#include "OvObjNode.h"
#include "OvProject.h"
#include "OvSaveTransaction.h"
#include "OvViewInfoBase.h"
#include "OvViewInfoFactory.h"
#include "OvViewInfoManager.h"
#include "OvViewsManager.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace {

// Smallest stored forms, used to bound counts read from a file: an entry is its
// version, its type count, one type and the view-info flag; a window its id and
// bridge count; a view its id and presence flag.
constexpr qint64 kMinEntryBytes = 2 + 8 + 8 + 1;
// These sums follow the field order of _saveVersion1 and saveEntry and must change with it. An
// entry takes at least 19 bytes, a window 16 and a view 9, the last being one that is marked as
// not present.
constexpr qint64 kMinWindowBytes = 8 + 8;
constexpr qint64 kMinBridgeBytes = 8 + 1;

QString tr(const char* text)
{
    return QCoreApplication::translate("OvViewInfoProxy", text);
}

// Without a window manager the type is -1, which is none of the EBridgeType values.
qint64 bridgeTypeOf(qint64 windowId, qint64 bridgeId)
{
    OvMdiWinsManager* windows = GetMdiWindowsManager();
    return windows ? windows->GetBridgeType(windowId, bridgeId) : -1;
}

} // namespace

bool OvViewInfoEntry::HasViewType(qint64 type) const
{
    return std::find(viewTypes.begin(), viewTypes.end(), type) != viewTypes.end();
}

// Order matters as well as uniqueness: loadEntry picks the settings class by the first type in the
// list, so new types go to the end.
void OvViewInfoEntry::AddViewType(qint64 type)
{
    if (!HasViewType(type))
        viewTypes.push_back(type);
}

QString GetViewInfoFileName(qint64 objectId)
{
    OvProject* project = GetProject();
    if (!project)
        return QString();
    // The arg call binds to the literal alone, so a percent sign in the project path is never
    // taken for a placeholder. Object 42 gives a name ending in 42.ovvi.
    return project->GetProjectPath() + OvProject::FilePrefix(project->GetID()) + QStringLiteral("%1.ovvi").arg(objectId);
}

OvViewInfoProxy::OvViewInfoProxy(OvObjNode* node) : m_pNode(node) {}

OvViewInfoProxy::~OvViewInfoProxy() = default;

// OvViewInfoManager asks this before saving to tell a real failure from a refusal. After a failed
// load it is false, so keeping the unreadable file does not fail the project save.
bool OvViewInfoProxy::NeedsSave() const
{
    return m_bLoaded && !m_bLoadFailed && m_pNode && m_pNode->GetEmbedObjectID() != 0;
}

// The first entry that lists the type wins.
OvViewInfoEntry* OvViewInfoProxy::findDefault(qint64 type) const
{
    for (const auto& entry : m_defaults) {
        if (entry->HasViewType(type))
            return entry.get();
    }
    return nullptr;
}

OvViewInfoEntry* OvViewInfoProxy::findSpecific(qint64 windowId, qint64 bridgeId) const
{
    const auto window = m_specifics.find(windowId);
    if (window == m_specifics.end())
        return nullptr;
    const auto bridge = window->second.find(bridgeId);
    return bridge == window->second.end() ? nullptr : bridge->second.get();
}

// The window's map goes with its last view, so no empty window is left to be written. Unknown ids
// change nothing.
void OvViewInfoProxy::eraseSpecific(qint64 windowId, qint64 bridgeId)
{
    const auto window = m_specifics.find(windowId);
    if (window == m_specifics.end())
        return;
    window->second.erase(bridgeId);
    if (window->second.empty())
        m_specifics.erase(window);
}

std::unique_ptr<OvViewInfoBase> OvViewInfoProxy::createViewInfo(qint64 type) const
{
    return std::unique_ptr<OvViewInfoBase>(OvViewInfoFactory::Instance()->CreateViewInfo(m_pNode, type));
}

// Puts the object's id on the list that OvViewInfoManager walks during a project save; without it
// the node's file would not be written from there. The list is a set, so repeated calls add
// nothing.
void OvViewInfoProxy::markExisting() const
{
    OvViewsManager* views = GetViewsManager();
    OvViewInfoManager* manager = views ? views->GetViewInfoManager() : nullptr;
    const qint64 id = m_pNode ? m_pNode->GetEmbedObjectID() : 0;
    if (manager && id != 0)
        manager->SetExist(id);
}

OvViewInfoBase* OvViewInfoProxy::GetDefaultViewInfo(qint64 bridgeType)
{
    if (!m_bLoaded)
        Load();
    if (OvViewInfoEntry* entry = findDefault(bridgeType)) {
        // An entry can be stored without settings. They are made here on demand and filled from
        // the data object, as for a new entry.
        if (!entry->viewInfo) {
            entry->viewInfo = createViewInfo(bridgeType);
            if (entry->viewInfo && m_pNode)
                entry->viewInfo->InitByDataObject(m_pNode->GetEmbedObject());
        }
        return entry->viewInfo.get();
    }

    OvViewInfoBase* result = nullptr;
    // The instance is made before the search because its runtime class is what tells whether an
    // existing entry can serve this type too.
    std::unique_ptr<OvViewInfoBase> created = createViewInfo(bridgeType);
    if (!created) {
        OutputDebugEventsLog(OvEventsLog::eCritical, tr("Fail to create default viewinfo for BridgeType %1").arg(bridgeType));
    } else {
        OvViewInfoEntry* shared = nullptr;
        for (const auto& entry : m_defaults) {
            if (entry->viewInfo && entry->viewInfo->GetRuntimeClass() == created->GetRuntimeClass()) {
                shared = entry.get();
                break;
            }
        }
        // Suppose the entry for type 1001 exists and 1002 is asked for with the same settings
        // class: its list becomes 1001, 1002, both types get the same pointer, and the instance
        // just made is discarded. A change to one type's default is then a change to the other's.
        if (shared) {
            shared->AddViewType(bridgeType);
            result = shared->viewInfo.get();
        } else {
            created->InitByDataObject(m_pNode ? m_pNode->GetEmbedObject() : nullptr);
            auto entry = std::make_unique<OvViewInfoEntry>();
            entry->viewTypes.push_back(bridgeType);
            entry->node = m_pNode;
            entry->viewInfo = std::move(created);
            result = entry->viewInfo.get();
            m_defaults.push_back(std::move(entry));
        }
    }
    markExisting();
    // Load leaves the flag false when there is no file. Setting it here stops further attempts and
    // lets the new settings be saved.
    m_bLoaded = true;
    return result;
}

OvViewInfoBase* OvViewInfoProxy::GetDefaultViewInfo(qint64 windowId, qint64 bridgeId)
{
    return GetDefaultViewInfo(bridgeTypeOf(windowId, bridgeId));
}

// The proxy keeps ownership of the returned settings; the pointer ends with the entry, for example
// on DeleteViewInfo for the same view.
OvViewInfoBase* OvViewInfoProxy::GetViewInfo(qint64 windowId, qint64 bridgeId)
{
    if (!m_pNode)
        return nullptr;
    if (!m_bLoaded)
        Load();
    // Set even when no file was found, so that the specific settings made below count as something
    // to save.
    m_bLoaded = true;

    if (OvViewInfoEntry* entry = findSpecific(windowId, bridgeId)) {
        if (entry->viewInfo)
            return entry->viewInfo.get();
        // An entry without settings is of no use to a view, so it is removed and built anew below.
        eraseSpecific(windowId, bridgeId);
    }

    const qint64 bridgeType = bridgeTypeOf(windowId, bridgeId);
    std::unique_ptr<OvViewInfoBase> created = createViewInfo(bridgeType);
    if (!created) {
        OutputDebugEventsLog(OvEventsLog::eCritical, tr("Fail to create default viewinfo for BridgeType %1").arg(bridgeType));
        return nullptr;
    }
    // A copy, not a shared pointer: later changes in this view leave the default alone. Without a
    // default the new object keeps its constructed values.
    if (OvViewInfoBase* defaults = GetDefaultViewInfo(bridgeType))
        created->copy(defaults);

    auto entry = std::make_unique<OvViewInfoEntry>();
    entry->viewTypes.push_back(bridgeType);
    entry->node = m_pNode;
    entry->viewInfo = std::move(created);
    OvViewInfoBase* result = entry->viewInfo.get();
    m_specifics[windowId][bridgeId] = std::move(entry);
    return result;
}

void OvViewInfoProxy::DeleteViewInfo(qint64 windowId, qint64 bridgeId)
{
    // The file has to be read first. Otherwise the view's stored settings would still be unread
    // now and would come back with the next load.
    if (!m_bLoaded)
        Load();
    eraseSpecific(windowId, bridgeId);
}

// Values are copied into the existing default object, so pointers handed out earlier stay valid.
// If the default serves several view types, all of them take the new values. Nothing is created
// here: when either side is missing, the call has no effect.
void OvViewInfoProxy::OverWriteDefaultViewInfo()
{
    OvMdiWinsManager* windows = GetMdiWindowsManager();
    if (!windows)
        return;
    const qint64 windowId = windows->GetLastestWindowID();
    const qint64 bridgeId = windows->GetLastestBridgeID();
    OvViewInfoEntry* specific = findSpecific(windowId, bridgeId);
    OvViewInfoEntry* defaults = findDefault(windows->GetBridgeType(windowId, bridgeId));
    if (specific && specific->viewInfo && defaults && defaults->viewInfo)
        defaults->viewInfo->copy(specific->viewInfo.get());
}

// Drops whatever was held. The getters can still build fresh settings for the session, but the
// flag set here keeps SaveViewInfo from replacing the file with them.
void OvViewInfoProxy::reportLoadFailure(const QString& fileName)
{
    m_defaults.clear();
    m_specifics.clear();
    m_bLoadFailed = true;
    OutputEventsLog(OvEventsLog::eCritical, tr("Failed to read the view info file %1.").arg(fileName));
}

bool OvViewInfoProxy::Load()
{
    if (m_bLoaded)
        return true;
    const qint64 id = m_pNode ? m_pNode->GetEmbedObjectID() : 0;
    const QString fileName = id != 0 ? GetViewInfoFileName(id) : QString();
    // No file yet (or an empty one, which holds nothing to keep): the proxy starts empty.
    const QFileInfo info(fileName);
    // A folder under that name passes this test, since it exists and is not a plain file, and goes
    // on to the archive.
    if (fileName.isEmpty() || !info.exists() || (info.isFile() && info.size() == 0))
        return false;

    OrveArchive ar(fileName, OrveArchive::eLoad);
    // Set before the outcome is known, so a file that fails is tried and reported once, not at
    // every request.
    m_bLoaded = true;
    if (!ar.IsValid()) {
        reportLoadFailure(fileName);
        return false;
    }
    quint16 version = 0;
    ar >> version;
    // Another version is kept as it is: a later save must not replace it by what this build knows.
    if (!ar.IsOk() || version != 1 || !_loadVersion1(ar)) {
        reportLoadFailure(fileName);
        return false;
    }
    return true;
}

bool OvViewInfoProxy::SaveViewInfo()
{
    if (!m_bLoaded || !m_pNode || m_pNode->GetEmbedObjectID() == 0)
        return false;
    const QString fileName = GetViewInfoFileName(m_pNode->GetEmbedObjectID());
    if (fileName.isEmpty())
        return false;
    if (m_bLoadFailed) {
        OutputEventsLog(OvEventsLog::eWarning,
                        tr("The view info file %1 could not be read and is kept unchanged.").arg(fileName));
        return false;
    }
    // Inside a project save the archive joins the running transaction; otherwise Current gives
    // null.
    OrveArchive ar(fileName, OrveArchive::eStore, OvSaveTransaction::Current());
    if (ar.IsValid()) {
        ar << static_cast<quint16>(1);
        // Commit comes last in the chain, so it runs only when every entry was written and the
        // archive is still in order. Any earlier failure leads to Discard.
        if (_saveVersion1(ar) && ar.IsOk() && ar.Commit())
            return true;
        ar.Discard();
    }
    OutputEventsLog(OvEventsLog::eCritical, tr("Failed to write the view info file %1.").arg(fileName));
    return false;
}

// The order is version, type count, types, settings flag, settings. loadEntry reads the same
// order, so the two must change together.
bool OvViewInfoProxy::saveEntry(OrveArchive& ar, const OvViewInfoEntry& entry) const
{
    ar << static_cast<quint16>(1) << static_cast<quint64>(entry.viewTypes.size());
    for (qint64 type : entry.viewTypes)
        ar << type;
    ar << (entry.viewInfo != nullptr);
    if (entry.viewInfo && !entry.viewInfo->Serialize(ar))
        return false;
    return ar.IsOk();
}

bool OvViewInfoProxy::_saveVersion1(OrveArchive& ar)
{
    if (!ar.IsValid() || !ar.IsStoring()) {
        OutputDebugEventsLog(OvEventsLog::eCritical, tr("OvViewInfoProxy::_saveVersion1, archive state Error."));
        return false;
    }
    ar << static_cast<quint64>(m_defaults.size());
    for (const auto& entry : m_defaults) {
        if (!saveEntry(ar, *entry))
            return false;
    }
    ar << static_cast<quint64>(m_specifics.size());
    for (const auto& window : m_specifics) {
        ar << window.first << static_cast<quint64>(window.second.size());
        for (const auto& bridge : window.second) {
            // The presence flag is always written as true here; the loader also accepts false and
            // then expects no entry after the id.
            ar << bridge.first << true;
            if (!saveEntry(ar, *bridge.second))
                return false;
        }
    }
    return ar.IsOk();
}

// Null means the entry cannot be used, and _loadVersion1 then gives up the whole file, because the
// start of the next entry is unknown.
std::unique_ptr<OvViewInfoEntry> OvViewInfoProxy::loadEntry(OrveArchive& ar) const
{
    quint16 version = 0;
    ar >> version;
    quint64 typeCount = 0;
    // A count of zero is refused because the first type is needed below to choose the settings
    // class.
    if (!ar.IsOk() || version != 1 || !ar.ReadCount(typeCount, 8) || typeCount == 0)
        return nullptr;
    auto entry = std::make_unique<OvViewInfoEntry>();
    entry->node = m_pNode;
    for (quint64 i = 0; i < typeCount; ++i) {
        qint64 type = 0;
        ar >> type;
        // A type stored twice is kept once, so the list can end up shorter than the stored count.
        entry->AddViewType(type);
    }
    bool hasViewInfo = false;
    ar >> hasViewInfo;
    if (!ar.IsOk())
        return nullptr;
    if (hasViewInfo) {
        // The settings come from the file; a class nobody registers any more cannot be read.
        entry->viewInfo = createViewInfo(entry->viewTypes.front());
        if (!entry->viewInfo || !entry->viewInfo->Serialize(ar) || !ar.IsOk())
            return nullptr;
    }
    return entry;
}

bool OvViewInfoProxy::_loadVersion1(OrveArchive& ar)
{
    if (!ar.IsValid() || !ar.IsLoading()) {
        OutputDebugEventsLog(OvEventsLog::eCritical, tr("OvViewInfoProxy::_loadVersion1, archive state Error."));
        return false;
    }
    // Everything is collected in locals and moved into the members at the very end, so a file
    // broken halfway never leaves a partial set behind.
    std::vector<std::unique_ptr<OvViewInfoEntry>> defaults;
    WindowEntries specifics;
    const auto fail = [this] {
        m_defaults.clear();
        m_specifics.clear();
        return false;
    };

    quint64 defaultCount = 0;
    // The smallest entry size goes with the count: 10 entries, for instance, stand for at least
    // 190 bytes.
    if (!ar.ReadCount(defaultCount, kMinEntryBytes))
        return fail();
    for (quint64 i = 0; i < defaultCount; ++i) {
        std::unique_ptr<OvViewInfoEntry> entry = loadEntry(ar);
        if (!entry)
            return fail();
        defaults.push_back(std::move(entry));
    }

    quint64 windowCount = 0;
    if (!ar.ReadCount(windowCount, kMinWindowBytes))
        return fail();
    for (quint64 w = 0; w < windowCount; ++w) {
        qint64 windowId = 0;
        quint64 bridgeCount = 0;
        ar >> windowId;
        if (!ar.IsOk() || !ar.ReadCount(bridgeCount, kMinBridgeBytes))
            return fail();
        BridgeEntries bridges;
        for (quint64 b = 0; b < bridgeCount; ++b) {
            qint64 bridgeId = 0;
            bool present = false;
            ar >> bridgeId >> present;
            if (!ar.IsOk())
                return fail();
            if (!present)
                continue;
            std::unique_ptr<OvViewInfoEntry> entry = loadEntry(ar);
            if (!entry)
                return fail();
            bridges[bridgeId] = std::move(entry);
        }
        // A window read twice keeps its last map.
        specifics[windowId] = std::move(bridges);
        // A window whose views were all marked as not present is dropped, which keeps the rule of
        // eraseSpecific that no window map is empty.
        if (specifics[windowId].empty())
            specifics.erase(windowId);
    }
    m_defaults = std::move(defaults);
    m_specifics = std::move(specifics);
    return true;
}
