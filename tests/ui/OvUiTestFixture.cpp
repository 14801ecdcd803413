/*
 * Supplies small concrete trees, windows, managers, a message route, an application and a project
 * that drive the program's UI base classes in tests. An update sent through the route leaves one
 * word in a shared delivery log for each of these classes it reaches, so a test can compare the
 * order of delivery. The tree writes its items to an archive and reads them back recursively. The
 * project object needs a data message route to be set in the application before it is built. Free
 * functions at the end change controls, gather menu texts and read or write files.
 */
#include "OvUiTestFixture.h"

#include "OrveArchive.h"
#include "OvColorSelector.h"
#include "OvDataMsgRoute.h"
#include "OvMenuAgencyFactory.h"
#include "OvNumberFieldTesting.h"
#include "OvProject.h"
#include "OvThreadsManager.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

// One list serves the whole process and is made on the first call. Nothing here empties it, so
// entries of an earlier case stay until the caller clears them.
QStringList& ovDeliveryLog()
{
    static QStringList log;
    return log;
}

// ---- trees

OvTestTree::OvTestTree(unsigned int type, bool typeColumn, QWidget* parent)
    : OvTreeView(parent, type), m_bTypeColumn(typeColumn), m_pOperator(std::make_unique<OvTestItemsOperator>(this))
{
    // Column 0 holds the name and column 1 the type text, which is archived only when
    // m_bTypeColumn is set.
    setColumnCount(2);
}

OvTestTree::~OvTestTree() = default;

// The entry is appended before the base class handles the message, so it precedes whatever that
// handling logs. Clearing on unload comes last, after the base has finished with the items.
void OvTestTree::UpdateView(void* sender, EUpdateMessage code, void* data)
{
    ovDeliveryLog().append(QStringLiteral("tree%1").arg(GetTreeType()));
    OvTreeView::UpdateView(sender, code, data);
    if (code == eUnloadProject && m_bClearOnUnload)
        clear();
}

OvTreeViewItem* OvTestTree::CreateTreeViewItem(OvTreeViewItem* parent)
{
    // The item is built without a node and given one straight away, because AddItem, storeItem and
    // loadItems use GetEmbedNode() without a null check.
    auto* item = new OvTestTreeItem(parent, nullptr);
    item->SetEmbedNode(item->CreateObjNode());
    return item;
}

OvTreeViewItem* OvTestTree::CreateRootTreeViewItem()
{
    auto* item = new OvTestTreeItem(this, nullptr);
    item->SetEmbedNode(item->CreateObjNode());
    return item;
}

OvTreeItemsOperator* OvTestTree::GetTreeItemsOperator()
{
    return m_pOperator.get();
}

OvTreeViewItem* OvTestTree::AddItem(OvTreeViewItem* parent, const QString& name, qint64 objectId, qint64 nodeId)
{
    OvTreeViewItem* item = parent ? CreateTreeViewItem(parent) : CreateRootTreeViewItem();
    // A nodeId of 0 means that the node keeps the ID it was created with.
    if (nodeId != 0)
        item->GetEmbedNode()->SetID(nodeId);
    item->GetEmbedNode()->SetEmbedObjectID(objectId);
    item->setText(0, name);
    return item;
}

// Writes one item and then its subtree, depth first: node, version 1, name, type if the tree has
// that column, expanded flag, version 1, child count, children. loadItems reads in exactly this
// order, so a change here needs the same change there.
bool OvTestTree::storeItem(OrveArchive& ar, const OvTreePlaced& placed)
{
    OvTreeViewItem* item = placed.item;
    if (!item->GetEmbedNode()->Serialize(ar))
        return false;
    ar << quint16(1) << item->text(0);
    if (m_bTypeColumn)
        ar << item->text(1);
    ar << placed.expanded << quint16(1) << quint64(placed.children.size());
    for (const OvTreePlaced& child : placed.children) {
        if (!storeItem(ar, child))
            return false;
    }
    return ar.IsOk();
}

// Reads a count and that many items, calling itself for the children of each. The version before
// the count is read by the caller: Serialize for the roots, the loop below for children. Roots are
// read at depth 0 and even a childless item makes one deeper call, so 64 nested levels load and a
// 65th fails.
bool OvTestTree::loadItems(OrveArchive& ar, OvTreeViewItem* parent, int depth)
{
    // A node record with an empty name takes at least 2 + 8 + 8 + 2 + 8 + 1 bytes.
    quint64 count = 0;
    if (depth > 64 || !ar.ReadCount(count, 29))
        return false;
    for (quint64 i = 0; i < count; ++i) {
        OvTreeViewItem* item = parent ? CreateTreeViewItem(parent) : CreateRootTreeViewItem();
        quint16 version = 0;
        QString name, type;
        bool expanded = false;
        if (!item->GetEmbedNode()->Serialize(ar))
            return false;
        ar >> version >> name;
        if (m_bTypeColumn)
            ar >> type;
        ar >> expanded;
        quint16 childVersion = 0;
        ar >> childVersion;
        // Checked before the name and type are used, so a short or foreign record is refused
        // before its values reach the item.
        if (!ar.IsOk() || version != 1 || childVersion != 1)
            return false;
        // The qualified call goes straight to Qt's setText, past a setText that the item's own
        // classes may declare.
        item->QTreeWidgetItem::setText(0, name);
        item->QTreeWidgetItem::setText(1, type);
        item->setExpanded(expanded);
        if (!loadItems(ar, item, depth + 1))
            return false;
    }
    return true;
}

// The base class's part comes first in both directions. The root list then has the same shape as a
// child list, a version and a count, which is why loadItems can read both. Loading clears the tree
// first, so old items don't mix with those read.
bool OvTestTree::Serialize(OrveArchive& ar)
{
    if (!OvTreeView::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        const std::vector<OvTreePlaced> items = StoredItems();
        ar << quint16(1) << quint64(items.size());
        for (const OvTreePlaced& item : items) {
            if (!storeItem(ar, item))
                return false;
        }
        return ar.IsOk();
    }
    clear();
    quint16 version = 0;
    ar >> version;
    return ar.IsOk() && version == 1 && loadItems(ar, nullptr, 0);
}

// An object that is itself a node is copied into the item, so the caller's node and the tree's are
// separate objects. Any other object is embedded in the node the item already has. The object must
// not be null, as its name is read.
OvTreeViewItem* OvTestItemsOperator::AddObjectItem(OvObject* object, OvTreeViewItem* parentItem)
{
    auto* tree = static_cast<OvTestTree*>(m_pTree);
    OvTreeViewItem* item = parentItem ? tree->CreateTreeViewItem(parentItem) : tree->CreateRootTreeViewItem();
    if (auto* node = dynamic_cast<OvObjNode*>(object)) {
        auto* copy = new OvObjNode;
        *copy = *node;
        // Set after the assignment, so the copy answers to the same ID as the original whatever
        // the assignment does with IDs.
        copy->SetID(node->GetID());
        item->SetEmbedNode(copy);
    } else {
        item->GetEmbedNode()->SetEmbedObject(object);
    }
    item->QTreeWidgetItem::setText(0, object->GetName());
    if (parentItem)
        parentItem->setExpanded(true);
    return item;
}

OvTreeViewItem* OvTestItemsOperator::AddObjectUnder(OvObject* object, OvObject* parentObject)
{
    // With no parent object, or one the tree has no item for, the new item becomes a root.
    OvTreeViewItem* parent = parentObject ? m_pTree->FindTreeItem(parentObject->GetID()) : nullptr;
    return AddObjectItem(object, parent);
}

OvTreeViewItem* OvTestItemsOperator::AddRootObject(OvObject* object)
{
    return AddObjectItem(object, nullptr);
}

OvTreeViewItem* OvTestItemsOperator::AddRootFolder(const QString& name)
{
    OvTreeViewItem* item = m_pTree->CreateRootTreeViewItem();
    item->setText(0, name);
    return item;
}

// ---- views and windows

void OvTestBridge::SetObjectVisible(OvObjNode* node, bool visible)
{
    // Showing a node that embeds object 7 records "7:1", hiding it "7:0".
    shown.append(QStringLiteral("%1:%2").arg(node->GetEmbedObjectID()).arg(visible ? 1 : 0));
}

OvTestWindow::OvTestWindow(qint64 type, qint64 id, QWidget* parent)
    : OvWindowBase(type, id, parent), m_pBridge(std::make_unique<OvTestBridge>(1001, id))
{
    // The bridge's ID follows from the window's: window 500 has bridge 501, and GetViewBridge(501)
    // finds it while other IDs give null.
    m_pBridge->SetBridgeID(id + 1);
}

OvTestWindow::~OvTestWindow() = default;

bool OvTestWindow::Serialize(OrveArchive& ar)
{
    if (!OvWindowBase::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        ar << quint16(1) << note;
        return ar.IsOk();
    }
    // Counts attempts to load that got past the base class, including one whose version or data is
    // then refused.
    ++loads;
    quint16 version = 0;
    ar >> version >> note;
    return ar.IsOk() && version == 1;
}

void OvTestWindow::UpdateView(void* sender, EUpdateMessage code, void* data)
{
    ovDeliveryLog().append(QStringLiteral("window"));
    OvWindowBase::UpdateView(sender, code, data);
}

OvViewsBridge* OvTestWindow::GetViewBridge(qint64 bridgeId)
{
    return m_pBridge && m_pBridge->GetBridgeID() == bridgeId ? m_pBridge.get() : nullptr;
}

void OvTestUiMdiWinsManager::UpdateAllView(void* sender, EUpdateMessage code, void* data)
{
    ovDeliveryLog().append(QStringLiteral("mdi"));
    OvMdiWinsManager::UpdateAllView(sender, code, data);
}

void OvTestPropertiesMgr::UpdateView(void* sender, EUpdateMessage code, void* data)
{
    ovDeliveryLog().append(QStringLiteral("properties"));
    OvDataPropertiesMgr::UpdateView(sender, code, data);
}

bool OvTestPropertiesMgr::OnEditProperties(OvObjNode* node, qint64 windowId, qint64 bridgeId,
                                           OvConfigProperties* dialog)
{
    // Recorded before the base class runs, so a request it turns down is listed too.
    edited.append(node);
    return OvDataPropertiesMgr::OnEditProperties(node, windowId, bridgeId, dialog);
}

OvMdiWinsManager* OvTestViewsManager::GetMdiWindowsManager()
{
    // Made on the first request and kept, so later callers get the same manager and the views
    // manager remains its owner.
    if (!m_pMdiWindowsManager)
        m_pMdiWindowsManager = std::make_unique<OvTestUiMdiWinsManager>();
    return m_pMdiWindowsManager.get();
}

OvDataPropertiesMgrBase* OvTestViewsManager::GetPropertiesSheetMgr()
{
    if (!m_pPropertiesMgr)
        m_pPropertiesMgr = std::make_unique<OvTestPropertiesMgr>();
    return m_pPropertiesMgr.get();
}

OvTestMainWindow::OvTestMainWindow()
{
    m_pMdiArea = new OvMdiArea(this);
    setCentralWidget(m_pMdiArea);
}

void OvTestMainWindow::UpdateView(void*, EUpdateMessage, void*)
{
    ovDeliveryLog().append(QStringLiteral("main"));
}

OvThreadsManager* OvTestUiRoute::GetThreadsManager()
{
    return threadsManager();
}

OvViewsManager* OvTestUiRoute::GetViewsManager()
{
    if (!m_pViewsManager)
        m_pViewsManager = std::make_unique<OvTestViewsManager>();
    return m_pViewsManager.get();
}

void OvTestUiRoute::UpdateAllView(void* sender, EUpdateMessage code, void* data)
{
    OvUiMessageRoute::UpdateAllView(sender, code, data);
    // Appended once the base class has returned, so entries before it were delivered during the
    // broadcast and entries after it came later.
    ovDeliveryLog().append(QStringLiteral("route-done"));
}

// ---- application and project

OvUiTestApplication::OvUiTestApplication(int& argc, char** argv) : OvMsgRouteApplication(argc, argv)
{
    // Static, so the folder outlasts this constructor and is removed at process exit. Settings
    // opened later by user scope go there instead of to the user's own.
    static QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
}

OvUiTestApplication::~OvUiTestApplication()
{
    delete m_pMessageRoute;
    m_pMessageRoute = nullptr;
}

OvMessageRoute* OvUiTestApplication::GetMsgRoute()
{
    return m_pMessageRoute;
}

void OvUiTestApplication::SetRoute(OvMessageRoute* route)
{
    // The application owns its route: the former one is deleted here and the last in the
    // destructor. Null is accepted, but the route already set must not be passed again.
    delete m_pMessageRoute;
    m_pMessageRoute = route;
}

OvUiTestProject::OvUiTestProject(qint64 projectId)
{
    // Opening for writing creates the file, or empties an old one, so the path exists before the
    // project is given it.
    QFile file(projectFile());
    file.open(QIODevice::WriteOnly);
    file.close();
    auto* project = new OvProject(projectFile());
    project->SetID(projectId);
    // The cast is used unchecked: a data message route must already be set.
    dynamic_cast<OvDataMsgRoute*>(GetMessageRoute())->SetProject(project);
    m_previous = SetDebugEventsLogHandler([this](OvEventsLog::EEventsLogType, const QString& text) { debugLogs.append(text); });
}

OvUiTestProject::~OvUiTestProject()
{
    // The handler captures this object, so it is put back before the members go. Messages logged
    // while the project is being unset therefore reach the previous handler, not debugLogs.
    SetDebugEventsLogHandler(m_previous);
    if (auto* route = dynamic_cast<OvDataMsgRoute*>(GetMessageRoute()))
        route->SetProject(nullptr);
}

// Writes the number of UTF-16 units, then each unit, with no terminator: "ab" gives 2, 97, 98. A
// character outside the basic plane counts as two.
OvBytes& OvBytes::str(const QString& s)
{
    i64(s.size());
    for (QChar c : s)
        u16(c.unicode());
    return *this;
}

OvBytes& OvBytes::raw(const void* p, int n)
{
    bytes.append(static_cast<const char*>(p), n);
    return *this;
}

bool ovMarksModified(const std::function<void()>& change)
{
    auto* route = dynamic_cast<OvDataMsgRoute*>(GetMessageRoute());
    if (!route)
        return false;
    // Cleared first, so that a modification made earlier can't pass for the work of change. The
    // flag is left as change set it.
    route->SetModifiedFlag(false);
    change();
    return route->IsModified();
}

bool ovChangeAlone(QWidget* control, const QString& typed)
{
    if (!control || !control->isEnabled())
        return false;
    if (auto* selector = qobject_cast<OvColorSelector*>(control)) {
        const QColor shown = selector->GetColor();
        // The inverse always differs from the colour shown, since no whole number equals 255 minus
        // itself: red 255,0,0 becomes 0,255,255.
        const QColor other(255 - shown.red(), 255 - shown.green(), 255 - shown.blue());
        // As a pick in its palette: the colour and its signal.
        return QMetaObject::invokeMethod(selector, "slotSetColor", Q_ARG(QColor, other)) && selector->GetColor() == other;
    }
    if (auto* radio = qobject_cast<QRadioButton*>(control)) {
        if (radio->isChecked())
            return false;
        radio->click();
        return radio->isChecked();
    }
    if (auto* check = qobject_cast<QCheckBox*>(control)) {
        const bool before = check->isChecked();
        check->click();
        return check->isChecked() != before;
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        button->click();
        return true;
    }
    if (auto* box = qobject_cast<QAbstractSpinBox*>(control)) {
        const QString before = box->text();
        box->stepBy(1);
        // At the top of its range a box may not move up, so it is stepped down instead: 5 in a
        // range of 0 to 5 becomes 4.
        if (box->text() == before)
            box->stepBy(-1);
        return box->text() != before;
    }
    if (auto* slider = qobject_cast<QAbstractSlider*>(control)) {
        const int before = slider->value();
        slider->setValue(before < slider->maximum() ? before + 1 : before - 1);
        return slider->value() != before;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->count() < 2)
            return false;
        // Wraps round: after index 2 of three items comes 0. With no current item, -1 also leads
        // to 0.
        combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
        return true;
    }
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
        // Key by key, as the field's validator lets them in, then left as a number it accepts
        // (Return would press the dialog's default button as well).
        if (field->text() == typed || ovTypeInto(field, typed) != typed || !field->hasAcceptableInput())
            return false;
        // Typed keys alone don't send this signal, so slots that wait for the end of an edit run
        // only because of this line.
        emit field->editingFinished();
        return true;
    }
    return false;
}

QStringList ovMenuTexts(OvObject* object)
{
    // The caller's object is given a new ID and keeps it afterwards.
    if (object)
        object->SetID(OvObject::CreateUniqueID());
    OvObjNode node;
    node.SetEmbedObject(object);
    QMenu menu;
    // Without an object the factory gets a null node, which asks for the menu of an empty spot.
    OvMenuAgencyFactory::AppendPopupMenu(object ? &node : nullptr, &menu);
    QStringList texts;
    for (QAction* action : menu.actions())
        texts << action->text();
    return texts;
}

std::unique_ptr<OvConfigProperties> ovPropertiesIn(const QString& locale, OvObjNode* node, qint64 windowId,
                                                   qint64 bridgeId)
{
    // The locale holds while the dialog is built and its pages are filled, and the former one
    // returns when the function ends, also on the null result.
    OvDefaultLocale scope(locale);
    auto dialog = std::make_unique<OvConfigProperties>(node, GetViewsManager()->GetPropertiesSheetMgr(), nullptr);
    if (!dialog->RefreshPages(windowId, bridgeId))
        return nullptr;
    return dialog;
}

QByteArray ovReadFile(const QString& path)
{
    QFile file(path);
    // A file that can't be opened and an empty file both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool ovWriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Former content is replaced. A failed open or a write of fewer bytes than given yields false.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
