#pragma once

#include "OvColormapFile.h"
#include "OvMessageRoute.h"
#include "OvObject.h"
#include "OvUiMessageRoute.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class OrveArchive;
class OvDataPropertiesMgrBase;
class OvMainWindow;
class OvMdiWinsManager;
class OvObjNode;
class OvPopupWidgetMgr;
class OvTreeItemNodeAttrMgr;
class OvTreeView;
class OvTreeViewItem;
class OvViewInfoManager;

// The registry of the UI singletons: the trees, the main window and the managers
// of the open project. It fans change messages out to them in a fixed order and
// keeps the state of the views in the project's side files.
class OvViewsManager : public OvObject
{
    Q_OBJECT

public:
    enum ETreeType : unsigned int { eDataTree = 1, eTasksTree = 2, eWindowsTree = 3, eTemplatesTree = 4 };

    OvViewsManager();
    ~OvViewsManager() override;

    OvViewsManager(const OvViewsManager&) = delete;
    OvViewsManager& operator=(const OvViewsManager&) = delete;

    bool Serialize(OrveArchive& ar) override;

    virtual void UpdateAllView(void* sender, EUpdateMessage code, void* data);
    virtual OvTreeView* GetTree(unsigned int type);
    virtual OvTreeView* GetDataTree();
    virtual OvTreeView* GetTasksTree();
    virtual OvTreeView* GetTemplatesTree();
    virtual OvTreeView* GetWindowsTree();
    virtual OvTreeItemNodeAttrMgr* GetTreeNodeAttrMgr();
    virtual OvViewInfoManager* GetViewInfoManager();
    virtual OvMdiWinsManager* GetMdiWindowsManager();
    virtual OvDataPropertiesMgrBase* GetPropertiesSheetMgr();
    virtual OvPopupWidgetMgr* GetPopupWidgetMgr();
    virtual OvObjNode* GetDataObjNode(qint64 id);
    virtual OvObjNode* GetDataParentItemObjNode(qint64 id);

    OvMainWindow* GetMainWindow() const { return m_pMainWindow; }
    const std::vector<OvTreeView*>& GetTrees() const { return m_trees; }

    // Deletes every manager of the open project and empties the data tree.
    void ResetViews();

    // Name of a side file of the current project: its file prefix and suffix ("datatree.ovwd" and the
    // like); empty without a project.
    static QString GetSideFileName(const QString& suffix);
    // The suffixes of every side file a save writes beside the project file.
    static QStringList SideFileSuffixes();
    // The side file holding the window records.
    static QString WindowRecordsSuffix();
    // The side file that made the last Serialize fail; empty after a success.
    QString GetLastFailedFile() const { return m_strFailedFile; }

public slots:
    virtual OvTreeViewItem* slotAddDataObj(OvObject* pObj);
    virtual OvTreeViewItem* slotAddSubDataObj(OvObject* pObj, OvObject* pParentObj);

protected:
    friend class OvMainWindow;
    friend class OvTreeView;

    bool addTree(OvTreeView* tree);
    bool removeTree(OvTreeView* tree);
    void setMainWindow(OvMainWindow* window) { m_pMainWindow = window; }

    OvMainWindow* m_pMainWindow = nullptr;
    std::unique_ptr<OvMdiWinsManager> m_pMdiWindowsManager;
    std::vector<OvTreeView*> m_trees;
    std::unique_ptr<OvDataPropertiesMgrBase> m_pPropertiesMgr;
    std::unique_ptr<OvPopupWidgetMgr> m_pPopupWidgetMgr;
    std::unique_ptr<OvViewInfoManager> m_pViewInfoManager;
    std::unique_ptr<OvTreeItemNodeAttrMgr> m_pNodeAttrMgr;

private:
    bool storeSideFiles();
    bool loadSideFiles();
    void loadColormaps(const QString& name);
    void forgetUnreadColormaps();

    QString m_strFailedFile;
    // The project's colour maps file, a plain file its opening could not read whole, and the
    // custom maps the opening left: while they are still the catalogue's, a save leaves that
    // file as it is, so that nothing it holds is lost unasked.
    QString m_strUnreadColormaps;
    std::vector<OvColormapFile::Block> m_unreadColormapsLeft;
    // That file was read whole, but lines followed its end line: they are kept the same way.
    bool m_bColormapsFollowed = false;
};

OvTreeView* GetDataTree();
OvTreeView* GetTasksTree();
OvTreeView* GetWindowsTree();
OvTreeView* GetTemplatesTree();
