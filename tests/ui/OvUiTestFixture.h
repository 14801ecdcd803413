#pragma once

#include "OvConfigProperties.h"
#include "OvDataPropertiesMgr.h"
#include "OvEventsLog.h"
#include "OvMainWindow.h"
#include "OvMdiArea.h"
#include "OvMdiWinsManager.h"
#include "OvMsgRouteApplication.h"
#include "OvObjNode.h"
#include "OvTreeItemsOperator.h"
#include "OvTreeLeftOut.h"
#include "OvTreeView.h"
#include "OvTreeViewItem.h"
#include "OvUiMessageRoute.h"
#include "OvViewsBridge.h"
#include "OvViewsManager.h"
#include "OvWindowBase.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// Who received a message, in order: the fan-out tests read it.
QStringList& ovDeliveryLog();

// A tree as the application's trees are: items with plain nodes, written as
// "head, version, count, items" where an item is its node, version, name,
// [type,] expanded flag and a versioned block of children.
class OvTestTree : public OvTreeView
{
    Q_OBJECT

public:
    OvTestTree(unsigned int type, bool typeColumn, QWidget* parent = nullptr);
    ~OvTestTree() override;

    bool Serialize(OrveArchive& ar) override;
    void UpdateView(void* sender, EUpdateMessage code, void* data) override;
    OvTreeViewItem* CreateTreeViewItem(OvTreeViewItem* parent) override;
    OvTreeViewItem* CreateRootTreeViewItem() override;
    OvTreeItemsOperator* GetTreeItemsOperator() override;

    // Adds an item whose node embeds the object (or has no object).
    OvTreeViewItem* AddItem(OvTreeViewItem* parent, const QString& name, qint64 objectId, qint64 nodeId = 0);

    bool m_bClearOnUnload = false;

private:
    bool storeItem(OrveArchive& ar, const OvTreePlaced& placed);
    bool loadItems(OrveArchive& ar, OvTreeViewItem* parent, int depth);

    bool m_bTypeColumn;
    std::unique_ptr<OvTreeItemsOperator> m_pOperator;
};

class OvTestTreeItem : public OvTreeViewItem
{
public:
    using OvTreeViewItem::OvTreeViewItem;
    OvObjNode* CreateObjNode() override { return new OvObjNode; }
};

class OvTestItemsOperator : public OvTreeItemsOperator
{
public:
    explicit OvTestItemsOperator(OvTreeView* tree) : OvTreeItemsOperator(tree) {}
    OvTreeViewItem* AddObjectUnder(OvObject* object, OvObject* parentObject) override;
    OvTreeViewItem* AddObjectItem(OvObject* object, OvTreeViewItem* parentItem) override;
    OvTreeViewItem* AddRootObject(OvObject* object) override;
    OvTreeViewItem* AddRootFolder(const QString& name) override;
};

// A view that records what it was told to show and hide.
class OvTestBridge : public OvViewsBridge
{
public:
    OvTestBridge(qint64 type, qint64 windowId) : OvViewsBridge(type, windowId) {}
    void SetObjectVisible(OvObjNode* node, bool visible) override;
    QStringList shown;
};

// A window kind made for the tests: one view, and a note kept in its window file.
class OvTestWindow : public OvWindowBase
{
    Q_OBJECT

public:
    OvTestWindow(qint64 type, qint64 id, QWidget* parent);
    ~OvTestWindow() override;

    bool Serialize(OrveArchive& ar) override;
    void UpdateView(void* sender, EUpdateMessage code, void* data) override;
    OvViewsBridge* GetCurrentViewBridge() override { return m_pBridge.get(); }
    OvViewsBridge* GetViewBridge(qint64 bridgeId) override;

    QString note;
    int loads = 0;
    std::unique_ptr<OvTestBridge> m_pBridge;
};

// Makes test windows of the 3D and face kinds; the other kinds fail.
class OvTestUiMdiWinsManager : public OvMdiWinsManager
{
public:
    OvWindowBase* createX3dWindow(qint64 id, OvMdiArea* area) override { return new OvTestWindow(1001, id, area); }
    OvWindowBase* createSectionWindow(qint64, OvMdiArea*) override { return nullptr; }
    OvWindowBase* createFaceWindow(qint64 id, OvMdiArea* area) override { return new OvTestWindow(3001, id, area); }
    OvWindowBase* createPlotWindow(qint64, OvMdiArea*) override { return nullptr; }
    void UpdateAllView(void* sender, EUpdateMessage code, void* data) override;
};

// The application's properties manager, noting what reaches it.
class OvTestPropertiesMgr : public OvDataPropertiesMgr
{
public:
    void UpdateView(void* sender, EUpdateMessage code, void* data) override;
    bool OnEditProperties(OvObjNode* node, qint64 windowId, qint64 bridgeId, OvConfigProperties* dialog) override;
    // The nodes whose properties were asked for, in order.
    QList<OvObjNode*> edited;
};

class OvTestViewsManager : public OvViewsManager
{
    Q_OBJECT

public:
    OvMdiWinsManager* GetMdiWindowsManager() override;
    OvDataPropertiesMgrBase* GetPropertiesSheetMgr() override;
};

class OvTestMainWindow : public OvMainWindow
{
    Q_OBJECT

public:
    OvTestMainWindow();
    void UpdateView(void* sender, EUpdateMessage code, void* data) override;
};

class OvTestUiRoute : public OvUiMessageRoute
{
public:
    OvThreadsManager* GetThreadsManager() override;
    OvViewsManager* GetViewsManager() override;
    void UpdateAllView(void* sender, EUpdateMessage code, void* data) override;
    void ResetViewsManager() { m_pViewsManager.reset(); }
};

// The application object of UI tests, with settings kept in a temporary folder.
class OvUiTestApplication : public OvMsgRouteApplication
{
public:
    OvUiTestApplication(int& argc, char** argv);
    ~OvUiTestApplication() override;
    OvMessageRoute* GetMsgRoute() override;
    void SetRoute(OvMessageRoute* route);
};

// A project file in a fresh folder, installed as the current project, with the debug log recorded.
class OvUiTestProject
{
public:
    explicit OvUiTestProject(qint64 projectId = 99);
    ~OvUiTestProject();
    QString folder() const { return m_dir.path(); }
    QString projectFile() const { return m_dir.filePath(QStringLiteral("test.orve")); }
    QStringList debugLogs;

private:
    QTemporaryDir m_dir;
    OvDebugEventsLogHandler m_previous;
};

// Little-endian golden bytes, written as the archive writes them.
class OvBytes
{
public:
    OvBytes& u16(quint16 v) { return raw(&v, 2); }
    OvBytes& i32(qint32 v) { return raw(&v, 4); }
    OvBytes& i64(qint64 v) { return raw(&v, 8); }
    OvBytes& u64(quint64 v) { return raw(&v, 8); }
    OvBytes& b(bool v) { bytes.append(char(v ? 1 : 0)); return *this; }
    OvBytes& str(const QString& s);
    // The OvObject part: version, name, id.
    OvBytes& obj(const QString& name, qint64 id) { return u16(1).str(name).i64(id); }
    OvBytes& raw(const void* p, int n);
    QByteArray bytes;
};

// The properties dialog of node's view in the window windowId, its pages made and filled
// with locale as the default locale; null when they cannot be filled.
std::unique_ptr<OvConfigProperties> ovPropertiesIn(const QString& locale, OvObjNode* node, qint64 windowId,
                                                   qint64 bridgeId);

// The dialog's page of the class Page, or null.
template <class Page>
Page* ovPageOf(const OvConfigProperties* dialog)
{
    for (OvPagePropertiesBase* p : dialog->GetPages()) {
        if (auto* page = qobject_cast<Page*>(p))
            return page;
    }
    return nullptr;
}

// Whether the project is modified after change, as the application tells it (the flag its
// Exit asks by), with the flag cleared before.
bool ovMarksModified(const std::function<void()>& change);

// Changes control as its user would, to something other than it shows, and nothing else
// of its page: a colour selector picks another colour, a check box or a push button is
// clicked, a radio button (one not checked) is chosen, a spin box or a slider moves one
// step, a combo box takes its next item, typed is keyed into a line edit, which is left
// with it. False for a disabled control, any other kind, or one that did not take the
// change.
bool ovChangeAlone(QWidget* control, const QString& typed = QString());

// The texts of the context menu the plug-ins' menu agencies build for the object (given
// a fresh id) or, for null, for no node.
QStringList ovMenuTexts(OvObject* object);

QByteArray ovReadFile(const QString& path);
bool ovWriteFile(const QString& path, const QByteArray& bytes);

#define OV_UI_TEST_MAIN(TestClass)                                                                                    \
    int main(int argc, char** argv)                                                                                   \
    {                                                                                                                 \
        OvUiTestApplication app(argc, argv);                                                                          \
        app.SetRoute(new OvTestUiRoute);                                                                              \
        TestClass test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                       \
    }
