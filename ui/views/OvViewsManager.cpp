#include "OvViewsManager.h"

#include "OrveArchive.h"
#include "OvColormapFile.h"
#include "OvDataMsgRoute.h"
#include "OvDataObject.h"
#include "OvDataPropertiesMgrBase.h"
#include "OvEventsLog.h"
#include "OvFileWrites.h"
#include "OvMainWindow.h"
#include "OvMdiWinsManager.h"
#include "OvObjNode.h"
#include "OvPlainFile.h"
#include "OvPopupWidgetMgr.h"
#include "OvProject.h"
#include "OvSaveTransaction.h"
#include "OvSerializeHelpers.h"
#include "OvStaticColormap.h"
#include "OvTreeItemNodeAttrMgr.h"
#include "OvTreeItemsOperator.h"
#include "OvTreeView.h"
#include "OvTreeViewItem.h"
#include "OvViewInfoManager.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace {

// The colour maps files are made durable as every other file of a project is.
const bool s_colormapSyncInstalled = [] {
    OvColormapFile::SetDiskSync(&OvFileWrites::SyncToDisk);
    return true;
}();

template <typename T>
T* createOnce(std::unique_ptr<T>& holder)
{
    if (!holder)
        holder.reset(new (std::nothrow) T);
    return holder.get();
}

// The project's side files, named by the project's file prefix and these suffixes.
constexpr const char* kColormapsFile = "colormaps.ovclr";
constexpr const char* kDataTreeFile = "datatree.ovwd";
constexpr const char* kWindowsTreeFile = "wintree.ovwt";
constexpr const char* kWindowRecordsFile = "winmdi.ovmdi";
constexpr const char* kViewInfosFile = "vimgr.ovvim";
constexpr const char* kNodeAttributesFile = "nodeattr.ovnod";

struct SideFile
{
    const char* suffix;
    // False when the object that owns the file does not exist.
    bool present;
    std::function<bool(OrveArchive&)> serialize;
};

void reportSideFileError(const QString& text, const QString& arg, const QString& why = QString())
{
    const QString translated = QCoreApplication::translate("OvViewsManager", text.toUtf8().constData());
    OutputDebugEventsLog(OvEventsLog::eCritical, why.isEmpty() ? translated.arg(arg) : translated.arg(arg, why));
}

} // namespace

OvViewsManager::OvViewsManager() = default;

OvViewsManager::~OvViewsManager()
{
    // The windows go first: while they close they still reach the other managers.
    m_pMdiWindowsManager.reset();
}

OvTreeView* OvViewsManager::GetTree(unsigned int type)
{
    for (OvTreeView* tree : m_trees) {
        if (tree->GetTreeType() == type)
            return tree;
    }
    return nullptr;
}

OvTreeView* OvViewsManager::GetDataTree()
{
    return GetTree(eDataTree);
}

OvTreeView* OvViewsManager::GetTasksTree()
{
    return GetTree(eTasksTree);
}

OvTreeView* OvViewsManager::GetTemplatesTree()
{
    return GetTree(eTemplatesTree);
}

OvTreeView* OvViewsManager::GetWindowsTree()
{
    return GetTree(eWindowsTree);
}

OvTreeItemNodeAttrMgr* OvViewsManager::GetTreeNodeAttrMgr()
{
    return createOnce(m_pNodeAttrMgr);
}

OvViewInfoManager* OvViewsManager::GetViewInfoManager()
{
    return createOnce(m_pViewInfoManager);
}

OvMdiWinsManager* OvViewsManager::GetMdiWindowsManager()
{
    return m_pMdiWindowsManager.get();
}

OvDataPropertiesMgrBase* OvViewsManager::GetPropertiesSheetMgr()
{
    return createOnce(m_pPropertiesMgr);
}

OvPopupWidgetMgr* OvViewsManager::GetPopupWidgetMgr()
{
    return createOnce(m_pPopupWidgetMgr);
}

OvObjNode* OvViewsManager::GetDataObjNode(qint64 id)
{
    OvTreeView* tree = GetDataTree();
    return tree ? tree->FindObjNode(id) : nullptr;
}

OvObjNode* OvViewsManager::GetDataParentItemObjNode(qint64 id)
{
    OvTreeView* tree = GetDataTree();
    return tree ? tree->FindParentObjNode(id) : nullptr;
}

bool OvViewsManager::addTree(OvTreeView* tree)
{
    if (!tree)
        return false;
    if (std::find(m_trees.begin(), m_trees.end(), tree) == m_trees.end())
        m_trees.push_back(tree);
    return true;
}

bool OvViewsManager::removeTree(OvTreeView* tree)
{
    const auto it = std::find(m_trees.begin(), m_trees.end(), tree);
    if (!tree || it == m_trees.end())
        return false;
    m_trees.erase(it);
    return true;
}

void OvViewsManager::ResetViews()
{
    forgetUnreadColormaps();
    m_pMdiWindowsManager.reset();
    m_pPropertiesMgr.reset();
    m_pPopupWidgetMgr.reset();
    m_pNodeAttrMgr.reset();
    m_pViewInfoManager.reset();
    if (OvTreeView* tree = GetDataTree())
        tree->Reset();
}

void OvViewsManager::UpdateAllView(void* sender, EUpdateMessage code, void* data)
{
    if (OvDataPropertiesMgrBase* properties = GetPropertiesSheetMgr())
        properties->UpdateView(sender, code, data);
    if (OvMdiWinsManager* windows = GetMdiWindowsManager())
        windows->UpdateAllView(sender, code, data);
    if (OvTreeView* tree = GetTemplatesTree())
        tree->UpdateView(sender, code, data);
    if (OvTreeView* tree = GetTasksTree())
        tree->UpdateView(sender, code, data);
    if (OvTreeView* tree = GetWindowsTree())
        tree->UpdateView(sender, code, data);
    if (OvTreeView* tree = GetDataTree())
        tree->UpdateView(sender, code, data);
    if (OvMainWindow* main = GetMainWindow())
        main->UpdateView(sender, code, data);
}

OvTreeViewItem* OvViewsManager::slotAddDataObj(OvObject* pObj)
{
    return slotAddSubDataObj(pObj, nullptr);
}

OvTreeViewItem* OvViewsManager::slotAddSubDataObj(OvObject* pObj, OvObject* pParentObj)
{
    if (!pObj)
        return nullptr;
    OvTreeView* tree = GetDataTree();
    OvTreeItemsOperator* items = tree ? tree->GetTreeItemsOperator() : nullptr;
    if (!items)
        return nullptr;
    if (OvProject* project = GetProject()) {
        auto* node = dynamic_cast<OvObjNode*>(pObj);
        OvObject* object = node ? node->GetEmbedObject() : pObj;
        // An object a worker made marks the project here, where it joins it.
        if (auto* dataObject = dynamic_cast<OvDataObject*>(object)) {
            project->AddDataObj(dataObject);
            ::SetModifiedFlag(true);
        }
    }
    OvTreeViewItem* item = pParentObj ? items->AddObjectUnder(pObj, pParentObj) : items->AddRootObject(pObj);
    if (!item)
        return nullptr;
    if (const OvRuntimeClass* runtimeClass = pObj->GetRuntimeClass())
        item->setText(1, QStringLiteral("%1").arg(QString::fromLatin1(runtimeClass->m_lpszClassName)));
    return item;
}

QString OvViewsManager::GetSideFileName(const QString& suffix)
{
    OvProject* project = GetProject();
    if (!project)
        return QString();
    return project->GetProjectPath() + OvProject::FilePrefix(project->GetID()) + suffix;
}

QStringList OvViewsManager::SideFileSuffixes()
{
    QStringList suffixes;
    for (const char* suffix : {kColormapsFile, kDataTreeFile, kWindowsTreeFile, kWindowRecordsFile, kViewInfosFile,
                               kNodeAttributesFile})
        suffixes << QString::fromLatin1(suffix);
    return suffixes;
}

QString OvViewsManager::WindowRecordsSuffix()
{
    return QString::fromLatin1(kWindowRecordsFile);
}

bool OvViewsManager::Serialize(OrveArchive& ar)
{
    m_strFailedFile.clear();
    if (!OvObject::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvObject"))
        return false;
    return ar.IsStoring() ? storeSideFiles() : loadSideFiles();
}

bool OvViewsManager::storeSideFiles()
{
    // Within a project save the side files join its transaction; alone they make their own.
    std::unique_ptr<OvSaveTransaction> own;
    OvSaveTransaction* transaction = OvSaveTransaction::Current();
    if (!transaction) {
        own = std::make_unique<OvSaveTransaction>();
        transaction = own.get();
    }
    const auto fail = [this, transaction](const QString& name, const QString& why = QString()) {
        m_strFailedFile = name;
        transaction->Fail(name, why);
        return false;
    };

    const QString colormaps = GetSideFileName(QString::fromLatin1(kColormapsFile));
    // A plain file the opening could not read whole stays as it is while the custom maps are those
    // the opening left; once they changed, what it held goes with this save, and the log says so
    // once it went.
    const bool unread = !m_strUnreadColormaps.isEmpty() && m_strUnreadColormaps == colormaps;
    const bool unreadFile = unread && QFileInfo(colormaps).isFile();
    if (!unreadFile || OvStaticColormap::Instance()->CustomBlocks() != m_unreadColormapsLeft) {
        std::function<void()> committed;
        if (unread) {
            committed = [this, colormaps, unreadFile, followed = m_bColormapsFollowed] {
                if (unreadFile && followed)
                    OutputEventsLog(OvEventsLog::eWarning,
                                    QCoreApplication::translate("OvViewsManager",
                                                                "The save replaced the colour maps file [%1] with the "
                                                                "custom colour maps held now; the lines that followed "
                                                                "its end line are gone.")
                                        .arg(colormaps));
                else if (unreadFile)
                    OutputEventsLog(OvEventsLog::eWarning,
                                    QCoreApplication::translate("OvViewsManager",
                                                                "The save replaced the colour maps file [%1], which could "
                                                                "not be read whole when the project was opened, with "
                                                                "the custom colour maps held now.")
                                        .arg(colormaps));
                forgetUnreadColormaps();
            };
        }
        const QString stagedColormaps = transaction->Stage(colormaps, std::move(committed));
        // The writer holds the colour maps under a name of its own before they go over the staging file.
        const auto written = [transaction, stagedColormaps] { return transaction->Writing(stagedColormaps); };
        if (stagedColormaps.isEmpty())
            return fail(colormaps);
        QString why;
        if (!OvStaticColormap::Instance()->SaveAllCustom(stagedColormaps, written, &why))
            return fail(colormaps, why);
    }

    OvTreeView* dataTree = GetDataTree();
    OvTreeView* windowsTree = GetWindowsTree();
    OvMdiWinsManager* windows = GetMdiWindowsManager();
    OvViewInfoManager* viewInfos = GetViewInfoManager();
    OvTreeItemNodeAttrMgr* nodeAttrs = GetTreeNodeAttrMgr();
    const SideFile files[] = {
        {kDataTreeFile, dataTree != nullptr, [dataTree](OrveArchive& a) { return dataTree->Serialize(a); }},
        {kWindowsTreeFile, windowsTree != nullptr, [windowsTree](OrveArchive& a) { return windowsTree->Serialize(a); }},
        {kWindowRecordsFile, windows != nullptr, [windows](OrveArchive& a) { return windows->Serialize(a); }},
        {kViewInfosFile, viewInfos != nullptr, [viewInfos](OrveArchive& a) { return viewInfos->Serialize(a); }},
        {kNodeAttributesFile, nodeAttrs != nullptr, [nodeAttrs](OrveArchive& a) { return nodeAttrs->Serialize(a); }},
    };

    // A failure anywhere fails the transaction, so no side file of the set replaces its saved version.
    for (const SideFile& file : files) {
        const QString name = GetSideFileName(QString::fromLatin1(file.suffix));
        if (!file.present || name.isEmpty())
            return fail(name);
        OrveArchive ar(name, OrveArchive::eStore, transaction);
        if (!ar.IsValid()) {
            reportSideFileError(QStringLiteral("Cannot open file [%1] for writting!"), name);
            return fail(name);
        }
        if (!file.serialize(ar) || !ar.IsOk()) {
            reportSideFileError(QStringLiteral("%1::Serialize error!"), QStringLiteral("OvViewsManager"));
            ar.Discard();
            return fail(name);
        }
        if (!ar.Commit())
            return fail(name);
    }
    // The files that the side files' owners wrote on the way (windows, view infos) count too.
    if (transaction->HasFailed())
        return fail(transaction->GetFailedFile());
    if (own && !own->Commit())
        return fail(own->GetFailedFile());
    return true;
}

// Loads the project's custom colour maps in place of those the catalogue held: a project opens
// with its own maps only, so that it neither draws with another project's maps nor saves them as
// its own. Of a damaged file it keeps the maps before the damage. Every save writes the file, even
// with no custom maps in it, except over a plain file that could not be read whole while the
// custom maps are those its opening left; lines after the end line of a whole file are kept the
// same way, unread and untold. One that is there and cannot be read is told, since the project
// then opens without some of the maps it had; a missing one stays silent.
void OvViewsManager::loadColormaps(const QString& name)
{
    forgetUnreadColormaps();
    OvStaticColormap* catalogue = OvStaticColormap::Instance();
    catalogue->ClearCustomColormap();
    QString why;
    bool followed = false;
    if (catalogue->AddCustomFromFile(name, &why, &followed)) {
        if (followed && QFileInfo(name).isFile()) {
            m_strUnreadColormaps = name;
            m_unreadColormapsLeft = catalogue->CustomBlocks();
            m_bColormapsFollowed = true;
        }
        return;
    }
    const QFileInfo file(name);
    if (name.isEmpty() || (!file.exists() && !file.isSymLink()))
        return;
    const unsigned int kept = catalogue->GetColormapCount() - catalogue->GetDefaultColormapCount();
    // The reader says why any file that is there was refused, and where the reading stopped.
    QString text = kept == 0 ? QCoreApplication::translate("OvViewsManager", "Cannot read the colour maps file [%1]: %2.")
                                   .arg(name, why)
                 : kept == 1 ? QCoreApplication::translate("OvViewsManager",
                                                           "Cannot read the colour maps file [%1] whole: %2. The colour "
                                                           "map read before that is kept.")
                                   .arg(name, why)
                             : QCoreApplication::translate("OvViewsManager",
                                                           "Cannot read the colour maps file [%1] whole: %2. The %3 "
                                                           "colour maps read before that are kept.")
                                   .arg(name, why)
                                   .arg(kept);
    // A pipe or a folder there keeps refusing the save, which says why.
    if (file.isFile()) {
        m_strUnreadColormaps = name;
        m_unreadColormapsLeft = catalogue->CustomBlocks();
        text += QLatin1Char(' ')
                + QCoreApplication::translate("OvViewsManager",
                                              "Saving leaves the file as it is until the custom colour maps change.");
    }
    OutputEventsLog(OvEventsLog::eWarning, text);
}

void OvViewsManager::forgetUnreadColormaps()
{
    m_strUnreadColormaps.clear();
    m_unreadColormapsLeft.clear();
    m_bColormapsFollowed = false;
}

bool OvViewsManager::loadSideFiles()
{
    // An open properties dialog lists the custom maps about to go and may point at one of them.
    m_pPropertiesMgr.reset();
    loadColormaps(GetSideFileName(QString::fromLatin1(kColormapsFile)));

    struct LoadStep
    {
        const char* suffix;
        std::function<OvTreeView*()> treeToClear;
        std::function<bool(OrveArchive&)> serialize;
    };
    const LoadStep steps[] = {
        {kDataTreeFile, [this] { return GetDataTree(); },
         [this](OrveArchive& a) {
             OvTreeView* tree = GetDataTree();
             return tree && tree->Serialize(a);
         }},
        {kWindowsTreeFile, [this] { return GetWindowsTree(); },
         [this](OrveArchive& a) {
             OvTreeView* tree = GetWindowsTree();
             return tree && tree->Serialize(a);
         }},
        {kWindowRecordsFile, nullptr,
         [this](OrveArchive& a) {
             OvMdiWinsManager* windows = GetMdiWindowsManager();
             return windows && windows->Serialize(a);
         }},
        {kViewInfosFile, nullptr,
         [this](OrveArchive& a) {
             OvViewInfoManager* viewInfos = GetViewInfoManager();
             return viewInfos && viewInfos->Serialize(a);
         }},
        {kNodeAttributesFile, nullptr,
         [this](OrveArchive& a) {
             OvTreeItemNodeAttrMgr* nodeAttrs = GetTreeNodeAttrMgr();
             return nodeAttrs && nodeAttrs->Serialize(a);
         }},
    };
    for (const LoadStep& step : steps) {
        const QString name = GetSideFileName(QString::fromLatin1(step.suffix));
        if (step.treeToClear) {
            if (OvTreeView* tree = step.treeToClear())
                tree->Reset();
        }
        OrveArchive ar(name, OrveArchive::eLoad);
        if (name.isEmpty() || !ar.IsValid()) {
            // Asked again for the reason: a file that came back meanwhile has none to give.
            const QString why = name.isEmpty() ? QString() : OvPlainFile::Problem(name);
            if (why.isEmpty())
                reportSideFileError(QStringLiteral("Cannot open file [%1] for reading!"), name);
            else
                reportSideFileError(QStringLiteral("Cannot open file [%1] for reading: %2."), name, why);
            m_strFailedFile = name;
            return false;
        }
        if (!step.serialize(ar) || !ar.IsOk()) {
            reportSideFileError(QStringLiteral("%1::Serialize error!"), QStringLiteral("OvViewsManager"));
            m_strFailedFile = name;
            return false;
        }
    }
    return true;
}

OvTreeView* GetDataTree()
{
    OvViewsManager* views = GetViewsManager();
    return views ? views->GetDataTree() : nullptr;
}

OvTreeView* GetTasksTree()
{
    OvViewsManager* views = GetViewsManager();
    return views ? views->GetTasksTree() : nullptr;
}

OvTreeView* GetWindowsTree()
{
    OvViewsManager* views = GetViewsManager();
    return views ? views->GetWindowsTree() : nullptr;
}

OvTreeView* GetTemplatesTree()
{
    OvViewsManager* views = GetViewsManager();
    return views ? views->GetTemplatesTree() : nullptr;
}
