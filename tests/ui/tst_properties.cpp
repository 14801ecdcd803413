/*
 * Tests the properties dialog of data objects together with its pages: General, Colormap with its
 * histogram, and pages a view info adds. Most tests build a Scene, which holds a project, a data
 * tree and one object, open a data window if the view matters, and let the properties manager
 * create the dialog for the node. They then act on widgets found by object name and compare the
 * stored view info, the object or an exported file. Window types 1001 and 1002 choose between two
 * view infos, so changing the active window changes the pages. Message boxes are recorded in
 * m_boxes, which init() empties before each test.
 */
#include "OvUiTestFixture.h"

#include "OrveArchive.h"
#include "Ov3DObject.h"
#include "Ov3DObjectInfo.h"
#include "Ov3DObjectViewinfo.h"
#include "OvColormap.h"
#include "OvConfigProperties.h"
#include "OvFileWrites.h"
#include "OvFolderObject.h"
#include "OvMenuAgencyFactory.h"
#include "OvNumberField.h"
#include "OvNumberFieldTesting.h"
#include "OvPageColormap.h"
#include "OvPageGeneral.h"
#include "OvPageHistgram.h"
#include "OvProject.h"
#include "OvUiPrompts.h"
#include "OvStaticColormap.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"
#include "OvViewInfoFactory.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <random>

#include "../runtime/OvFileSizeLimit.h"

// A data class whose face views have a view info of their own, with one page.
class OvTestGridObject : public Ov3DObject
{
    OV_DECLARE_RUNTIME(OvTestGridObject)
};
OV_IMPLEMENT_RUNTIME(OvTestGridObject, Ov3DObject, sizeof(OvTestGridObject))

class OvTestPage : public OvPagePropertiesBase
{
    Q_OBJECT

public:
    // The tests switch valid to play a page with bad input; the dialog asks this before it lets
    // pages store anything.
    bool CheckParameterValid() const override { return valid; }
    void RefreshPages() override
    {
        OvPagePropertiesBase::RefreshPages();
        ++refreshes;
    }
    // It stores nothing, and says so.
    bool GetProperties(OvObjNode*) override
    {
        // Counts how often Apply reached the page. The false result does not make Apply fail:
        // applyStopsAtAnInvalidPage() expects slotApply() to succeed with pages that store
        // nothing.
        ++gathered;
        return false;
    }
    bool valid = true;
    int refreshes = 0;
    int gathered = 0;
};

// As a plug-in's view info does: the colour-map page and a page of its own.
class OvTestGridViewinfo : public Ov3DObjectViewinfo
{
    OV_DECLARE_RUNTIME(OvTestGridViewinfo)

public:
    bool CreateUIWidgets(QWidget* dialog) override
    {
        auto* properties = qobject_cast<OvConfigProperties*>(dialog);
        // Pages can be added only to a properties dialog, so any other widget, or null, is turned
        // down.
        if (!properties)
            return false;
        auto* colormap = new OvPageColormap;
        properties->AddPage(colormap, QStringLiteral("Colormap"), properties->GetColormapIconName());
        auto* page = new OvTestPage;
        properties->AddPage(page, QStringLiteral("Grid"), properties->GetGeneralIconName());
        // Pages are refreshed here after being added. refreshFollowsTheView() expects a count of
        // exactly 1 for the Grid page, so nothing else may refresh it while the pages are built.
        colormap->RefreshPages();
        page->RefreshPages();
        return true;
    }
};
OV_IMPLEMENT_RUNTIME(OvTestGridViewinfo, Ov3DObjectViewinfo, sizeof(OvTestGridViewinfo))

static const OV_VIEWINFO_CLASSINIT s_gridIn3D(OvTestGridObject::GetThisClass(), Ov3DObjectViewinfo::GetThisClass(), 1001);
// The same data class gets a different view info for each view type: 1001 the framework's own,
// which adds no pages, and 1002 the one above. Tests pick the type in openWindow() to decide which
// pages they get.
static const OV_VIEWINFO_CLASSINIT s_gridInFace(OvTestGridObject::GetThisClass(), OvTestGridViewinfo::GetThisClass(),
                                                1002);

namespace {
// Id of the one object in a Scene. The folder test uses the number after it for a second object.
constexpr qint64 kObjectId = 700;

QAction* findAction(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

QStringList pageTitles(const OvConfigPropertiesBase* dialog)
{
    QStringList titles;
    for (int i = 0; i < dialog->GetPageCount(); ++i)
        titles << dialog->GetPageTitle(i);
    return titles;
}

// Searches all levels below the parent for a widget with this object name and type, and returns
// null if either does not match. The names are those given in the pages, so renaming a widget
// there breaks the lookup here.
template <typename T>
T* child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}
// A grid of cols x rows nodes 10 m apart from (500000, 4100000) holding values (row 0 first), its
// value range theirs, filed in the project, which owns it; null when it cannot be.
OvSurface* fileGrid(quint32 cols, quint32 rows, const std::vector<double>& values)
{
    auto grid = std::make_unique<OvSurface>();
    grid->SetID(OvObject::CreateUniqueID());
    OvSurfaceInfo* info = grid->GetSurfaceObjInfo();
    info->objectID = grid->GetID();
    info->colCount = cols;
    info->rowCount = rows;
    info->xMin = info->originX = info->rowEndX = 500000.0;
    info->yMin = info->originY = info->colEndY = 4100000.0;
    // Nodes and not cells are counted, so the extent is one step shorter than the count: 50
    // columns reach 490 m from the first node to the last.
    info->xMax = info->colEndX = 500000.0 + 10.0 * (cols - 1);
    info->yMax = info->rowEndY = 4100000.0 + 10.0 * (rows - 1);
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    info->SetValueRange(*lo, *hi);
    OvTDataMatrix2D<double> matrix;
    // One value per node is required. The product is formed in size_t, so large counts do not wrap
    // around at 32 bits.
    if (values.size() != size_t(cols) * rows || !matrix.Create(cols, rows))
        return nullptr;
    std::copy(values.begin(), values.end(), matrix.data.get());
    // Until the project has accepted the grid, the smart pointer owns it and frees it on each
    // early return.
    if (!grid->SetGridDataArray(matrix) || !GetProject()->AddDataObj(grid.get()))
        return nullptr;
    // The project is the owner from here on; the caller gets a pointer for looking only and must
    // not delete it.
    return grid.release();
}
} // namespace

class TestProperties : public QObject
{
    Q_OBJECT

    QStringList m_boxes;

    // A project with a data tree holding one object with values 0..100 and a 4-bin histogram.
    struct Scene
    {
        Scene()
        {
            object.SetID(kObjectId);
            Ov3DObjectInfo* info = object.Get3DDataObjInfo();
            info->dataMin = 0.0;
            info->dataMax = 100.0;
            info->histogram.SetBuffer(4, new int[4]{1, 5, 3, 2});
            // Must come before node() is used, because that looks the object's id up in the tree.
            item = data.AddItem(nullptr, QStringLiteral("object"), kObjectId, 500);
            node()->SetEmbedObject(&object);
        }
        // Runs before the members are destroyed, so the views are reset while the tree, the object
        // and the project still exist.
        ~Scene() { GetViewsManager()->ResetViews(); }
        OvObjNode* node() { return data.FindObjNode(kObjectId); }
        // Goes the way the menu entry does and returns the dialog the manager lists for the node,
        // not necessarily the one made here: if one is already open, that one is reused and the
        // new one dropped. The result may be null, so callers check it.
        OvConfigProperties* open()
        {
            auto* dialog = new OvConfigProperties(node(), GetViewsManager()->GetPropertiesSheetMgr(), nullptr);
            node()->OnEditProperties(dialog);
            return GetViewsManager()->GetPropertiesSheetMgr()->FindConfigProperties(node());
        }

        // Declared first and therefore destroyed last, after the tree and the main window.
        OvUiTestProject project{99};
        OvTestMainWindow main;
        OvTestTree data{1, true};
        OvTestGridObject object;
        // Belongs to the tree. A test that deletes it sets this back to null.
        OvTreeViewItem* item = nullptr;
    };

    // A data window whose one view has the given type; its bridge id is the window id + 1.
    static OvTestWindow* openWindow(qint64 id, qint64 bridgeType)
    {
        // The window is made as type 1001 in each case; for another type its bridge is then
        // replaced by one of that type with the id the tests count on, such as 8 for window 7.
        // Returns null if no window could be made.
        auto* window = static_cast<OvTestWindow*>(GetMdiWindowsManager()->SlotCreateWindow(1001, id));
        if (window && bridgeType != 1001) {
            window->m_pBridge = std::make_unique<OvTestBridge>(bridgeType, id);
            window->m_pBridge->SetBridgeID(id + 1);
        }
        return window;
    }

private slots:
    void initTestCase()
    {
        // Stays in place for the whole run. Boxes are kept as "title|text" and answered with OK.
        OvUiPrompts::SetMessageBoxHook([this](OvUiPrompts::EBoxKind, QWidget*, const QString& title, const QString& text,
                                              QMessageBox::StandardButtons) {
            m_boxes << title + QLatin1Char('|') + text;
            return QMessageBox::Ok;
        });
    }

    void init()
    {
        // Also runs before each data row, so views or boxes left by an earlier row cannot
        // influence the next.
        GetViewsManager()->ResetViews();
        m_boxes.clear();
    }

    // A tall dialog widens to a height/width ratio of 0.9 at its first resize only.
    void firstResize()
    {
        OvConfigPropertiesBase dialog;
        // Without a minimum size the layout cannot force the dialog wider, and the sizes below
        // come from the resize rule alone.
        dialog.setMinimumSize(0, 0);
        dialog.resize(400, 500);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The ratio 500 / 400 = 1.25 is above 0.9, so the width becomes 500 / 0.9 = 555.6, cut to
        // 555, and the height stays.
        QCOMPARE(dialog.size(), QSize(555, 500));
        dialog.resize(400, 500);
        QCoreApplication::processEvents();
        QCOMPARE(dialog.size(), QSize(400, 500));
    }

    void pagesAndButtons()
    {
        OvConfigPropertiesBase dialog;
        QWidget first;
        QWidget second;
        // A null page is ignored, so the title "none" must not appear in the list.
        dialog.AddPage(nullptr, QStringLiteral("none"), QString());
        dialog.AddPage(&first, QStringLiteral("First"), dialog.GetGeneralIconName());
        dialog.AddPage(&second, QStringLiteral("Second"), dialog.GetColormapIconName());
        QCOMPARE(pageTitles(&dialog), (QStringList{"First", "Second"}));
        QCOMPARE(dialog.GetGeneralIconName(), QStringLiteral("orve_general"));
        QCOMPARE(dialog.GetColormapIconName(), QStringLiteral("orve_colormap"));
        QVERIFY(!dialog.RemovePage(nullptr));
        QWidget stranger;
        // Only pages that were added can be removed; a strange widget is refused just like null.
        QVERIFY(!dialog.RemovePage(&stranger));
        QVERIFY(dialog.RemovePage(&first));
        QCOMPARE(pageTitles(&dialog), QStringList{"Second"});
        // Removing a page takes it out of the list but does not delete it or take it from the
        // dialog.
        QVERIFY(dialog.isAncestorOf(&first));
        // Moving the list's current row shows that page.
        child<QListWidget>(&dialog, "PageList")->setCurrentRow(0);
        QCOMPARE(dialog.GetCurrentPageWidget(), &second);
        dialog.RemovePage(&second);
        first.setParent(nullptr);
        second.setParent(nullptr);
    }

    // The first "Properties..." lists the dialog; a second one reuses it and drops the new dialog.
    void menuOpensOneDialogPerNode()
    {
        Scene scene;
        // Window 7 with bridge 8 is the active view; the dialog must pick up both ids and the
        // type, which the checks below read back.
        QVERIFY(openWindow(7, 1001));
        QMenu menu;
        OvMenuAgencyFactory::AppendPopupMenu(scene.node(), &menu);
        findAction(&menu, QStringLiteral("Properties..."))->trigger();
        OvDataPropertiesMgrBase* manager = GetViewsManager()->GetPropertiesSheetMgr();
        QCOMPARE(manager->GetConfigProperties().size(), 1);
        QPointer<OvConfigProperties> dialog = manager->GetConfigProperties().first();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("object"));
        QCOMPARE(dialog->GetWindowID(), qint64(7));
        QCOMPARE(dialog->GetBridgeID(), qint64(8));
        QCOMPARE(dialog->GetBridgeType(), qint64(1001));
        // The framework's own view info brings no pages.
        QCOMPARE(pageTitles(dialog), QStringList{"General"});

        // Passed to the manager for a node that already has a dialog. The manager reports success
        // but deletes the newcomer at once, with no events sent in between, and its list keeps the
        // first dialog.
        QPointer<OvConfigProperties> second = new OvConfigProperties(scene.node(), manager, nullptr);
        QVERIFY(manager->OnEditProperties(scene.node(), 7, 8, second));
        QVERIFY(!second);
        QCOMPARE(manager->GetConfigProperties(), QList<OvConfigProperties*>{dialog.data()});

        // Closing deletes the dialog and its listing.
        dialog->close();
        // Closing only schedules the deletion. Without an event loop it has to be carried out here
        // before the pointer and the list can be checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog);
        QVERIFY(manager->GetConfigProperties().isEmpty());
    }

    void folderGetsOnlyGeneral()
    {
        Scene scene;
        OvFolderObject folder;
        folder.SetID(kObjectId + 1);
        folder.SetName(QStringLiteral("folder"));
        scene.data.AddItem(nullptr, QStringLiteral("folder"), kObjectId + 1)->GetEmbedNode()->SetEmbedObject(&folder);
        OvObjNode* node = scene.data.FindObjNode(kObjectId + 1);
        QMenu menu;
        OvMenuAgencyFactory::AppendPopupMenu(node, &menu);
        findAction(&menu, QStringLiteral("Properties..."))->trigger();
        // Looked up by node, since the menu entry returns nothing that would lead to the dialog.
        OvConfigProperties* dialog = GetViewsManager()->GetPropertiesSheetMgr()->FindConfigProperties(node);
        QVERIFY(dialog);
        QCOMPARE(pageTitles(dialog), QStringList{"General"});
    }

    void refreshFollowsTheView()
    {
        Scene scene;
        QVERIFY(openWindow(7, 1001));
        OvConfigProperties* dialog = scene.open();
        QVERIFY(dialog);
        QCOMPARE(pageTitles(dialog), QStringList{"General"});
        // A guarded pointer, so the test can tell a kept page from a rebuilt one and later see the
        // old page deleted.
        QPointer<QWidget> general = dialog->GetPageWidget(0);

        // The same view: nothing happens.
        scene.node()->SetName(QStringLiteral("renamed"));
        // The rename is there to expose an unwanted refresh: the ids are those the dialog already
        // has, so it returns false and the title keeps the old name.
        QVERIFY(!dialog->RefreshPages(7, 8));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("object"));

        // Another view with a view info of the same class keeps the pages.
        QVERIFY(openWindow(9, 1001));
        // Window 9 has bridge 10. The ids differ but the view info class does not, so the same
        // page object stays and is merely refreshed, which brings the new name into the title.
        QVERIFY(dialog->RefreshPages(9, 10));
        QCOMPARE(dialog->GetPageWidget(0), general.data());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("renamed"));

        // A view whose view info has another class rebuilds them from "General" on.
        QVERIFY(openWindow(11, 1002));
        // Sent as the message for a changed active view, so this goes through the manager instead
        // of calling the dialog directly.
        GetViewsManager()->UpdateAllView(this, eActiveViewChanged, nullptr);
        QCOMPARE(dialog->GetWindowID(), qint64(11));
        QCOMPARE(pageTitles(dialog), (QStringList{"General", "Colormap", "Grid"}));
        QVERIFY(dialog->GetPageWidget(0) != general.data());
        // The replaced pages may be deleted late, so pending deletions are sent before the old
        // General page must be gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!general);
        auto* grid = qobject_cast<OvTestPage*>(dialog->GetPageWidget(2));
        QVERIFY(grid);
        // Exactly one refresh, the one made when the view info created the page.
        QCOMPARE(grid->refreshes, 1);

        // No active view at all: ids (0, 0) and no view info, so the default Colormap page for the histogram.
        GetMdiWindowsManager()->SlotCloseAllWindow();
        GetViewsManager()->UpdateAllView(this, eActiveViewChanged, nullptr);
        QCOMPARE(dialog->GetWindowID(), qint64(0));
        QCOMPARE(dialog->GetBridgeID(), qint64(0));
        QCOMPARE(pageTitles(dialog), (QStringList{"General", "Colormap"}));
    }

    void emptyHistogramGetsNoColormap()
    {
        Scene scene;
        // With the histogram the same Scene shows a Colormap page even without a window; clearing
        // it must take that page away and leave General.
        scene.object.Get3DDataObjInfo()->histogram.Clear();
        OvConfigProperties* dialog = scene.open();
        QVERIFY(dialog);
        QCOMPARE(pageTitles(dialog), QStringList{"General"});
    }

    void removedObjectClosesItsDialog()
    {
        Scene scene;
        QPointer<OvConfigProperties> dialog = scene.open();
        QVERIFY(dialog);
        qint64 unknown = 12345;
        // An id no dialog belongs to must leave the open one alone. The message carries a pointer
        // to the id, hence the local variables.
        GetViewsManager()->GetPropertiesSheetMgr()->UpdateView(this, eRemoveDataObject, &unknown);
        QVERIFY(dialog);
        qint64 id = kObjectId;
        GetViewsManager()->GetPropertiesSheetMgr()->UpdateView(this, eRemoveDataObject, &id);
        // Gone without deferred deletions being sent, so the dialog is deleted during the message
        // itself and not later.
        QVERIFY(!dialog);
    }

    // The tree may delete a node while its dialog is open: the dialog and its pages let go of it.
    void nodeDeletedUnderAnOpenDialog()
    {
        Scene scene;
        QPointer<OvConfigProperties> dialog = scene.open();
        QVERIFY(dialog);
        auto* general = qobject_cast<OvPageGeneral*>(dialog->GetPageWidget(0));
        QVERIFY(general && general->GetEmbedNode() == scene.node());
        // Deleting the tree item takes its node with it while the dialog still shows it.
        delete scene.item;
        scene.item = nullptr;
        QVERIFY(!dialog->GetEmbedNode());
        QVERIFY(!general->GetEmbedNode());
        // Apply without a node reports failure but opens no box, as there is nothing left to
        // correct.
        QVERIFY(!dialog->slotApply());
        QVERIFY(m_boxes.isEmpty());
        // A refresh for a new view must also cope without a node; the pages shrink to General
        // alone.
        dialog->RefreshPages(3, 4);
        QCOMPARE(pageTitles(dialog), QStringList{"General"});
    }

    // An invalid second page: it comes to the front with the box, and no page writes anything.
    void applyStopsAtAnInvalidPage()
    {
        Scene scene;
        OvConfigProperties dialog(scene.node(), GetViewsManager()->GetPropertiesSheetMgr(), nullptr);
        // The dialog lives on the stack, so closing it must not delete it.
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        auto* first = new OvTestPage;
        auto* second = new OvTestPage;
        second->valid = false;
        dialog.AddPage(first, QStringLiteral("First"), QString());
        dialog.AddPage(second, QStringLiteral("Second"), QString());
        dialog.show();
        QVERIFY(!dialog.slotApply());
        QCOMPARE(m_boxes, QStringList{"OvExplorer2009.12|Parameter Error!"});
        QCOMPARE(dialog.GetCurrentPageWidget(), second);
        // The first page is valid and comes earlier, yet it stored nothing: all pages are checked
        // before the first one is asked to write.
        QCOMPARE(first->gathered, 0);

        // OK leaves the dialog open with OK and Apply usable again.
        child<QPushButton>(&dialog, "BtnOK")->click();
        QVERIFY(dialog.isVisible());
        QVERIFY(child<QPushButton>(&dialog, "BtnOK")->isEnabled());
        QVERIFY(child<QPushButton>(&dialog, "BtnApply")->isEnabled());

        second->valid = true;
        // With both pages valid, one Apply asks each of them exactly once.
        QVERIFY(dialog.slotApply());
        QCOMPARE(first->gathered, 1);
        QCOMPARE(second->gathered, 1);
        child<QPushButton>(&dialog, "BtnOK")->click();
        // OK applies again and, as nothing is refused, closes the dialog.
        QVERIFY(!dialog.isVisible());
    }

    // The Apply button itself stops on a refused number, with the reason, and no page
    // writes anything; mended, the same click applies. Enter in the field is Apply, though
    // the field had the focus when the dialog opened and a button of its page (a "Restore"
    // beside it) comes next.
    void applyButtonStopsOnARefusedNumber_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        for (const QString& locale : ovFieldLocales()) {
            // Both texts can be read in two ways, "2,000" as 2 or as 2000, so the field refuses
            // them instead of choosing. Each is tried with the mouse and with Enter in each
            // locale.
            for (const char* typed : {"2,000", "1.234,5"}) {
                QTest::addRow("%s %s", qPrintable(locale), typed) << locale << typed << false;
                QTest::addRow("%s %s enter", qPrintable(locale), typed) << locale << typed << true;
            }
        }
    }
    void applyButtonStopsOnARefusedNumber()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        // Set before the widgets are made, because a widget takes over the default locale when it
        // is created.
        OvDefaultLocale scope(locale);
        Scene scene;
        OvConfigProperties dialog(scene.node(), GetViewsManager()->GetPropertiesSheetMgr(), nullptr);
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        // This page reports itself valid throughout, so a stop can only come from the number field
        // on it.
        auto* page = new OvTestPage;
        auto* field = new QLineEdit(page);
        OvNumberField::SetDoubleValidator(field);
        auto* restore = new QPushButton(QStringLiteral("..."), page);
        int restored = 0;
        // Counts presses of the page's own button. In a dialog, Enter can set off a nearby push
        // button, and the count must still be 0 at the end.
        connect(restore, &QPushButton::clicked, this, [&restored] { ++restored; });
        dialog.AddPage(new OvTestPage, QStringLiteral("First"), QString());
        dialog.AddPage(page, QStringLiteral("Second"), QString());
        field->setFocus();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The characters may be typed although the number will be refused; the refusal comes only
        // when the value is to be used.
        QCOMPARE(ovTypeInto(field, typed), typed);
        auto* apply = child<QPushButton>(&dialog, "BtnApply");
        QVERIFY(apply->isVisible());
        // With the mouse, the click is made while the first page is shown, so a refusal also has
        // to bring the second page forward. With Enter, the field's page is in front and the key
        // goes to the field itself.
        const auto press = [&] {
            if (enter) {
                dialog.findChild<QListWidget*>(QStringLiteral("PageList"))->setCurrentRow(1);
                field->setFocus();
                QTest::keyClick(field, Qt::Key_Return);
            } else {
                dialog.findChild<QListWidget*>(QStringLiteral("PageList"))->setCurrentRow(0);
                QTest::mouseClick(apply, Qt::LeftButton);
            }
        };
        press();
        // Nothing stored and no box: the reason appears as the field's tool tip, with the field
        // focused so that typing can go on.
        QCOMPARE(page->gathered, 0);
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(dialog.GetCurrentPageWidget(), page);
        QCOMPARE(dialog.focusWidget(), field);
        QCOMPARE(field->toolTip(), OvNumberField::Read(typed).refusal);
        QVERIFY(dialog.isVisible());

        // A single comma with two digits after it has one reading, 22.5, so the same press now
        // goes through.
        QCOMPARE(ovTypeInto(field, QStringLiteral("22,5")), QStringLiteral("22,5"));
        press();
        QCOMPARE(page->gathered, 1);
        // Apply, unlike OK, leaves the dialog open; this also catches Enter being taken for OK.
        QVERIFY(dialog.isVisible());
        QCOMPARE(restored, 0);
    }

    void generalPageExtent()
    {
        Scene scene;
        // The three minima come first, then the three maxima.
        scene.object.GetDataObjInfo()->limit.SetLimit(-10, 0, -3, 1000000, 2.5, 0);
        scene.object.GetDataObjInfo()->comment = QStringLiteral("a comment");
        scene.object.GetDataObjInfo()->description = QStringLiteral("a description");
        OvPageGeneral page;
        page.SetEmbedNode(scene.node());
        page.RefreshPages();
        const QStringList names{"TxtXMin", "TxtYMin", "TxtZMin", "TxtXMax", "TxtYMax",
                                "TxtZMax", "TxtWidth", "TxtHeight", "TxtDepth"};
        // In the same order as the names. The last three are maximum minus minimum: 1000000 -
        // (-10) = 1000010, 2.5 - 0 = 2.5 and 0 - (-3) = 3.
        const QStringList expected{"-10", "0", "-3", "1000000", "2.5", "0", "1000010", "2.5", "3"};
        for (int i = 0; i < names.size(); ++i) {
            auto* field = page.findChild<QLineEdit*>(names[i]);
            QCOMPARE(field->text(), expected[i]);
            // The page is never shown in this test, so isVisible() would be false in any case;
            // isHidden() tells whether the field was hidden on purpose.
            QVERIFY(!field->isHidden());
        }
        QCOMPARE(child<QLineEdit>(&page, "TxtObjName")->text(), QStringLiteral("object"));
        QCOMPARE(child<QLineEdit>(&page, "TxtObjID")->text(), QString::number(kObjectId));
        QCOMPARE(child<QTextEdit>(&page, "TxtComment")->toPlainText(), QStringLiteral("a comment"));
        QCOMPARE(child<QTextEdit>(&page, "TxtDescription")->toPlainText(), QStringLiteral("a description"));
        auto* history = child<QTableWidget>(&page, "tableWidgetHistory");
        QCOMPARE(history->rowCount(), scene.object.GetDataObjInfo()->GetHistory().size());
        // Column 3 of the table shows the operation, and the first row is the first history entry.
        QCOMPARE(history->item(0, 3)->text(), scene.object.GetDataObjInfo()->GetHistory().first().GetOpertaion());

        // An invalid extent hides the whole group.
        scene.object.GetDataObjInfo()->limit.SetLimitToIvalid();
        page.RefreshPages();
        QVERIFY(child<QLineEdit>(&page, "TxtWidth")->isHidden());
        QVERIFY(child<QLabel>(&page, "LabDataLimit")->isHidden());
    }

    // Every number of the extent is seen whole in its field, with its 15 significant digits:
    // a float grid's value, a value scaled by 1e12, a coordinate at map scale, and the
    // longest the general format writes, a sign and a three-digit exponent with its sign.
    void generalPageShowsNumbersWhole_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("shown");
        for (const char* text : {"8.80000006873161e-05", "1500000000000", "-4100000.123456", "-8.88888888888888e+288",
                                 "8.88888888888888e-288", "-8.88888888888888e-288"})
            QTest::newRow(text) << QByteArray(text).toDouble() << QString::fromLatin1(text);
    }
    void generalPageShowsNumbersWhole()
    {
        QFETCH(double, number);
        QFETCH(QString, shown);
        Scene scene;
        // The maximum is twice the absolute value, which keeps it above the minimum for negative
        // numbers too. The largest span is then three times the number, about 2.7e289, still
        // within a double.
        scene.object.GetDataObjInfo()->limit.SetLimit(number, number, number, 2 * std::fabs(number),
                                                       2 * std::fabs(number), 2 * std::fabs(number));
        QPointer<OvConfigProperties> dialog = scene.open();
        QVERIFY(dialog);
        dialog->show();
        // Field widths are settled only once the dialog is laid out on screen, so the page cannot
        // be measured before.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
        QWidget* page = dialog->GetPageWidget(0);
        QVERIFY(qobject_cast<OvPageGeneral*>(page));
        QCOMPARE(child<QLineEdit>(page, "TxtXMin")->text(), shown);
        for (const char* name : {"TxtXMin", "TxtYMin", "TxtZMin", "TxtXMax", "TxtYMax", "TxtZMax", "TxtWidth",
                                 "TxtHeight", "TxtDepth"}) {
            auto* field = child<QLineEdit>(page, name);
            QVERIFY2(ovShowsWhole(field), qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(name), field->text())));
        }
        // No field is hidden under its neighbour's label: each row keeps its order.
        const auto right = [page](const char* name) {
            const QWidget* w = page->findChild<QWidget*>(QLatin1String(name));
            return w->mapTo(page, QPoint(w->width(), 0)).x();
        };
        const auto left = [page](const char* name) {
            return page->findChild<QWidget*>(QLatin1String(name))->mapTo(page, QPoint(0, 0)).x();
        };
        // The X field must end before the Y label starts, the Y field before the Z label, and the
        // Z field inside the page.
        QVERIFY(right("TxtXMin") <= left("LabYMin"));
        QVERIFY(right("TxtYMin") <= left("LabZMin"));
        QVERIFY(right("TxtZMin") <= page->width());
        dialog->close();
    }

    // A width, height or depth is the difference of two stored numbers to the digits they
    // are shown with, without the noise of the subtraction below the larger one's last digit;
    // the stored numbers themselves are shown with their 15 significant digits.
    void generalPageShowsSpans_data()
    {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<QString>("lowShown");
        QTest::addColumn<QString>("highShown");
        QTest::addColumn<QString>("span");
        // 502971.12 - 500000.123 = 2970.997, with three decimals because the finer end has three.
        QTest::newRow("map x") << 500000.123 << 502971.12 << "500000.123" << "502971.12" << "2970.997";
        QTest::newRow("map y") << 4100000.456 << 4103750.789 << "4100000.456" << "4103750.789" << "3750.333";
        // Doubles near 500000 lie about 6e-11 apart, so the plain difference is not quite 0.2.
        // Rounding to the decimals the ends are good for removes the remainder.
        QTest::newRow("map x, a span under a metre") << 500000.1 << 500000.3 << "500000.1" << "500000.3" << "0.2";
        // The low end has 16 digits and is shown with 15, which leaves 8 decimals after its 7
        // leading digits. The span is given to those 8 decimals as well.
        QTest::newRow("map y, more digits than shown")
            << 4101234.987654321 << 4109999.25 << "4101234.98765432" << "4109999.25" << "8764.26234568";
        QTest::newRow("degrees of latitude") << -33.8688 << -33.7 << "-33.8688" << "-33.7" << "0.1688";
        QTest::newRow("degrees of longitude") << 116.391234 << 117.5 << "116.391234" << "117.5" << "1.108766";
        // Ends of opposite sign add up: 8200000.246912 + 4100000.123456. The span is larger than
        // either end but keeps all six decimals.
        QTest::newRow("a span wider than its ends") << -4100000.123456 << 8200000.246912 << "-4100000.123456"
                                                    << "8200000.246912" << "12300000.370368";
        QTest::newRow("no span") << 4100000.456 << 4100000.456 << "4100000.456" << "4100000.456" << "0";
    }
    void generalPageShowsSpans()
    {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(QString, lowShown);
        QFETCH(QString, highShown);
        QFETCH(QString, span);
        Scene scene;
        // All three axes get the same ends, so one expected text serves for three fields and none
        // may treat its axis differently.
        scene.object.GetDataObjInfo()->limit.SetLimit(low, low, low, high, high, high);
        OvPageGeneral page;
        page.SetEmbedNode(scene.node());
        page.RefreshPages();
        for (const char* name : {"TxtXMin", "TxtYMin", "TxtZMin"})
            QCOMPARE(child<QLineEdit>(&page, name)->text(), lowShown);
        for (const char* name : {"TxtXMax", "TxtYMax", "TxtZMax"})
            QCOMPARE(child<QLineEdit>(&page, name)->text(), highShown);
        for (const char* name : {"TxtWidth", "TxtHeight", "TxtDepth"})
            QCOMPARE(child<QLineEdit>(&page, name)->text(), span);
    }

    void generalPageWithoutId()
    {
        // A node with a name but neither object nor id. The id row is hidden instead of showing an
        // empty or zero id.
        OvObjNode node;
        node.SetName(QStringLiteral("loose"));
        OvPageGeneral page;
        page.SetEmbedNode(&node);
        page.RefreshPages();
        QVERIFY(child<QLabel>(&page, "LabID")->isHidden());
        QVERIFY(child<QLineEdit>(&page, "TxtObjID")->isHidden());
    }

    void generalPageWritesNameAndComment()
    {
        Scene scene;
        OvPageGeneral page;
        page.SetEmbedNode(scene.node());
        page.RefreshPages();
        child<QLineEdit>(&page, "TxtObjName")->setText(QString());
        // The empty name is refused by the check itself, with a box, before anything is written.
        QVERIFY(!page.CheckParameterValid());
        QCOMPARE(m_boxes, QStringList{"Parameter Error!|Please Check Object Name!"});

        child<QLineEdit>(&page, "TxtObjName")->setText(QStringLiteral("new name"));
        child<QTextEdit>(&page, "TxtComment")->setPlainText(QStringLiteral("noted"));
        QVERIFY(page.CheckParameterValid());
        // Writes to two places: the name goes to the node and its tree item, the comment to the
        // data object.
        QVERIFY(page.GetProperties(scene.node()));
        QCOMPARE(scene.item->text(0), QStringLiteral("new name"));
        QCOMPARE(scene.object.GetDataObjInfo()->comment, QStringLiteral("noted"));
        // A second apply after the rename updates the item again.
        scene.item->QTreeWidgetItem::setText(0, QStringLiteral("stale"));
        QVERIFY(page.GetProperties(scene.node()));
        QCOMPARE(scene.item->text(0), QStringLiteral("new name"));
    }

    // The display range keeps its order: a minimum above the maximum becomes the maximum.
    void colormapDisplayRange_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::newRow("min above max") << "TxtDisplayMin" << "50" << "10" << "10";
        // The mirror case: starting from 0 to 10, a maximum of -5 lies below the minimum 0 and
        // becomes 0.
        QTest::newRow("max below min") << "TxtDisplayMax" << "-5" << "0" << "0";
        QTest::newRow("in order") << "TxtDisplayMin" << "5" << "5" << "10";
    }

    void colormapDisplayRange()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, min);
        QFETCH(QString, max);
        Scene scene;
        QVERIFY(openWindow(7, 1002));
        auto* info = dynamic_cast<Ov3DObjectViewinfo*>(scene.node()->GetViewInfo(7, 8));
        QVERIFY(info);
        // The maximum is the first argument, so the range is 0 to 10. It is set before the dialog
        // opens because the page reads it while being filled.
        info->SetDisplayMaxMin(10, 0);
        OvConfigProperties* dialog = scene.open();
        // Page 0 is General; the view info for type 1002 puts Colormap next.
        auto* page = qobject_cast<OvPageColormap*>(dialog->GetPageWidget(1));
        QVERIFY(page);
        // With real-time display on, each change would be stored at once, and the later check that
        // Apply does the storing would prove nothing.
        child<QCheckBox>(page, "ChkRealTime")->setChecked(false);
        auto* edit = page->findChild<QLineEdit*>(field);
        edit->setText(typed);
        // setText() does not raise this signal, so it is sent by hand to make the page take the
        // value over.
        emit edit->editingFinished();
        QCOMPARE(child<QLineEdit>(page, "TxtDisplayMin")->text(), min);
        QCOMPARE(child<QLineEdit>(page, "TxtDisplayMax")->text(), max);
        // The histogram follows the corrected range at once, even while nothing is stored.
        QCOMPARE(page->GetHistgramWidget()->GetDisplayMin(), min.toDouble());
        QCOMPARE(page->GetHistgramWidget()->GetDisplayMax(), max.toDouble());
        // Without real-time display nothing was stored yet; Apply stores it.
        QCOMPARE(info->GetDisplayMax(), 10.0);
        QCOMPARE(info->GetDisplayMin(), 0.0);
        QVERIFY(dialog->slotApply());
        QCOMPARE(info->GetDisplayMin(), min.toDouble());
        QCOMPARE(info->GetDisplayMax(), max.toDouble());
    }

    void colormapRestoreAndSingleColor()
    {
        Scene scene;
        QVERIFY(openWindow(7, 1002));
        OvConfigProperties* dialog = scene.open();
        auto* page = qobject_cast<OvPageColormap*>(dialog->GetPageWidget(1));
        QVERIFY(page);
        auto* info = dynamic_cast<Ov3DObjectViewinfo*>(scene.node()->GetViewInfo(7, 8));
        // The refresh checked "Real Time Display": changes are stored at once.
        QVERIFY(child<QCheckBox>(page, "ChkRealTime")->isChecked());
        child<QLineEdit>(page, "TxtDisplayMin")->setText(QStringLiteral("40"));
        // The button acts on released, which is sent directly. The typed 40 is dropped for the
        // data minimum 0 and, with real-time display on, stored.
        child<QPushButton>(page, "BtnRestoreDisplayMin")->released();
        QCOMPARE(child<QLineEdit>(page, "TxtDisplayMin")->text(), QStringLiteral("0"));
        QCOMPARE(info->GetDisplayMin(), 0.0);

        auto* single = child<QCheckBox>(page, "ChkUseSingleColor");
        single->setChecked(true);
        // A single colour and a colour map exclude each other, so one set of controls is switched
        // off when the other is in use.
        QVERIFY(child<QPushButton>(page, "BtnColorSelector")->isEnabled());
        QVERIFY(!child<QComboBox>(page, "CboColormapIndex")->isEnabled());
        QVERIFY(!child<QCheckBox>(page, "ChkReverse")->isEnabled());
        QVERIFY(info->IsUseSingleColor());
        single->setChecked(false);
        QVERIFY(!child<QPushButton>(page, "BtnColorSelector")->isEnabled());
        QVERIFY(child<QComboBox>(page, "CboColormapIndex")->isEnabled());

        // A refresh emits nothing and stores nothing.
        QSignalSpy changed(page, &OvPageColormap::SigColormapChanged);
        QSignalSpy reversed(page, &OvPageColormap::SigReversed);
        info->SetColorIndex(5);
        info->SetReverseColormap(true);
        page->RefreshPages();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(reversed.count(), 0);
        QCOMPARE(page->GetCurColormapIndex(), 5);
        QVERIFY(page->IsColormapReversed());
        QCOMPARE(page->GetHistgramWidget()->GetColormapIndex(), 5);
        // Goes the way of a user's choice, so in contrast to the refresh it emits once and is
        // stored.
        page->SetCurColormapIndex(7);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(info->GetColorIndex(), 7u);
    }

    // The fields show six digits; applying without touching them keeps every digit of the range.
    void colormapKeepsExactRanges()
    {
        Scene scene;
        scene.object.Get3DDataObjInfo()->dataMin = 4231000.25;
        scene.object.Get3DDataObjInfo()->dataMax = 4237000.75;
        QVERIFY(openWindow(7, 1002));
        auto* info = dynamic_cast<Ov3DObjectViewinfo*>(scene.node()->GetViewInfo(7, 8));
        QVERIFY(info);
        // Eighths have an exact binary form, so any change to the stored range comes from the page
        // and not from the test's numbers.
        info->SetDisplayMaxMin(4236999.875, 4231000.125);
        OvConfigProperties* dialog = scene.open();
        auto* page = qobject_cast<OvPageColormap*>(dialog->GetPageWidget(1));
        QVERIFY(page);
        // Six digits turn 4236999.875 into 4.237e+06. Reading the text back would give 4237000, so
        // the page must keep the number itself as long as the text is untouched.
        QCOMPARE(child<QLineEdit>(page, "TxtDisplayMax")->text(), QStringLiteral("4.237e+06"));
        QVERIFY(dialog->slotApply());
        QCOMPARE(info->GetDisplayMax(), 4236999.875);
        QCOMPARE(info->GetDisplayMin(), 4231000.125);
        // Leaving a field unchanged, and the restore buttons, keep the exact values too.
        emit child<QLineEdit>(page, "TxtDisplayMin")->editingFinished();
        emit child<QPushButton>(page, "BtnRestoreDisplayMax")->released();
        QCOMPARE(info->GetDisplayMin(), 4231000.125);
        // Restored from the object's data maximum, with the .75 that the field's text does not
        // show.
        QCOMPARE(info->GetDisplayMax(), 4237000.75);
        QCOMPARE(page->GetHistgramWidget()->GetDisplayMax(), 4237000.75);
        // A typed value is taken as typed.
        child<QLineEdit>(page, "TxtDisplayMin")->setText(QStringLiteral("4232000.5"));
        emit child<QLineEdit>(page, "TxtDisplayMin")->editingFinished();
        // All eight digits count although a freshly filled field would show only six.
        QCOMPARE(info->GetDisplayMin(), 4232000.5);
    }

    // The display range fields accept and read one form in every locale: a typed value and Enter
    // move the range to the value the field shows.
    void colormapFieldsInEveryLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("min");
        for (const char* locale : {"C", "de_DE"}) {
            QTest::addRow("%s point", locale) << locale << "1.5" << "1.5" << 1.5;
            // After Enter the field is rewritten with a decimal point, so a comma and a point end
            // up as the same text.
            QTest::addRow("%s comma", locale) << locale << "1,5" << "1.5" << 1.5;
            QTest::addRow("%s exponent", locale) << locale << "2.5e0" << "2.5e0" << 2.5;
            // 1234.5 or 1.2345: refused, the range kept.
            QTest::addRow("%s grouped", locale) << locale << "1.234,5" << "1.234,5" << qQNaN();
        }
    }
    void colormapFieldsInEveryLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, min);
        const QLocale saved;
        // The page's widgets are made while this locale is the default and keep it. The old
        // default comes back as soon as the dialog exists, so later tests are not affected.
        QLocale::setDefault(QLocale(locale));
        Scene scene;
        QVERIFY(openWindow(7, 1002));
        auto* info = dynamic_cast<Ov3DObjectViewinfo*>(scene.node()->GetViewInfo(7, 8));
        QVERIFY(info);
        info->SetDisplayMaxMin(10, 0);
        OvConfigProperties* dialog = scene.open();
        auto* page = qobject_cast<OvPageColormap*>(dialog->GetPageWidget(1));
        QLocale::setDefault(saved);
        QVERIFY(page);
        auto* field = child<QLineEdit>(page, "TxtDisplayMin");
        field->clear();
        // Typed key by key, since setText() would pass by the validator that this test is about.
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), shown);
        if (qIsNaN(min)) {
            QCOMPARE(page->GetHistgramWidget()->GetDisplayMin(), 0.0);
            // Called by name through the meta-object. A refused number must keep OK from
            // accepting, so the result stays Rejected and the focus goes to the field.
            QVERIFY(QMetaObject::invokeMethod(dialog, "slotOK"));
            QCOMPARE(dialog->result(), int(QDialog::Rejected));
            QCOMPARE(dialog->focusWidget(), field);
            QCOMPARE(info->GetDisplayMin(), 0.0);
            return;
        }
        // Enter alone moves the histogram; Apply then puts the same value into the view info and
        // leaves the maximum at 10.
        QCOMPARE(page->GetHistgramWidget()->GetDisplayMin(), min);
        QVERIFY(dialog->slotApply());
        QCOMPARE(info->GetDisplayMin(), min);
        QCOMPARE(info->GetDisplayMax(), 10.0);
    }

    // Long numbers show their leading digits once the page is filled.
    void generalPageShowsTheStartOfNumbers()
    {
        Scene scene;
        // The coordinates have more digits than a short field can show, so the cursor position
        // decides which end of the number is seen.
        scene.object.GetDataObjInfo()->limit.SetLimit(512345.123456789, 4101234.987654321, 1141.5150847652,
                                                      512999.5, 4109999.25, 1500.125);
        OvPageGeneral page;
        page.SetEmbedNode(scene.node());
        page.RefreshPages();
        auto* zMin = child<QLineEdit>(&page, "TxtZMin");
        QCOMPARE(zMin->text(), QStringLiteral("1141.5150847652"));
        for (QLineEdit* field : page.findChildren<QLineEdit*>()) {
            // A cursor at position 0 makes a line edit show its text from the left. The name field
            // is left out, as it holds text to be edited and not a number.
            if (field->objectName() != QLatin1String("TxtObjName"))
                QVERIFY2(field->cursorPosition() == 0, qPrintable(field->objectName()));
        }
    }

    void colormapWithoutViewInfo()
    {
        Scene scene;
        // The data range is turned round as well, with its minimum above its maximum, so neither
        // the data fields nor the display fields have anything to show.
        scene.object.Get3DDataObjInfo()->dataMin = 5;
        scene.object.Get3DDataObjInfo()->dataMax = 1;
        OvPageColormap page;
        page.SetEmbedNode(scene.node());
        page.RefreshPages();
        QVERIFY(child<QLineEdit>(&page, "TxtDataMin")->isHidden());
        QVERIFY(child<QLineEdit>(&page, "TxtDisplayMin")->isHidden());
        // There is no view info to write to, so the page reports that it stored nothing.
        QVERIFY(!page.GetProperties(scene.node()));
    }

    // The colours belong to a window's view. With no window open the Colormap page says so,
    // takes no choice and OK leaves the project as it was unless the name changed, also for
    // a node the data tree does not show; with a window, OK with nothing changed leaves the
    // project as it was, and a choice is applied, marks the project modified and is there
    // again after a save and a reload.
    void colormapPageFollowsTheWindow_data()
    {
        QTest::addColumn<bool>("windowOpen");
        QTest::addColumn<bool>("mapChosen");
        QTest::addColumn<bool>("renamed");
        // False takes the item out of the tree before OK is pressed, while the dialog keeps its
        // node.
        QTest::addColumn<bool>("treeItem");
        QTest::addColumn<bool>("commented");
        QTest::newRow("no window open") << false << false << false << true << false;
        QTest::newRow("no window open, the name changed") << false << false << true << true << false;
        QTest::newRow("no window open, a comment typed") << false << false << false << true << true;
        QTest::newRow("no window open, the name changed, no tree item") << false << false << true << false << false;
        QTest::newRow("no window open, the name changed and a comment typed, no tree item")
            << false << false << true << false << true;
        QTest::newRow("a window open, nothing changed") << true << false << false << true << false;
        QTest::newRow("a window open, a map chosen") << true << true << false << true << false;
    }

    void colormapPageFollowsTheWindow()
    {
        QFETCH(bool, windowOpen);
        QFETCH(bool, mapChosen);
        QFETCH(bool, renamed);
        QFETCH(bool, treeItem);
        QFETCH(bool, commented);
        Scene scene;
        OvTestTree windows{3, false};
        if (windowOpen)
            QVERIFY(openWindow(7, 1002));
        auto* route = dynamic_cast<OvDataMsgRoute*>(GetMessageRoute());
        // Cleared before the dialog opens, so the check after OK also catches opening or closing
        // that marks the project by itself.
        route->SetModifiedFlag(false);
        QPointer<OvConfigProperties> dialog = scene.open();
        QVERIFY(dialog);
        auto* page = qobject_cast<OvPageColormap*>(dialog->GetPageWidget(1));
        QVERIFY(page);
        auto* line = child<QLabel>(page, "LabNoView");
        // The notice appears exactly when no window is open. isVisibleTo() answers for the page as
        // if it were shown, and a missing label counts as not visible.
        QCOMPARE(line && line->isVisibleTo(page), !windowOpen);
        // The controls must be usable exactly when a window is open, and the name in the message
        // tells which one is not.
        for (const char* name : {"ChkShowLegend", "ChkUseSingleColor", "ChkReverse", "CboColormapIndex",
                                 "RadColorInDataRange", "RadColorInDisplayRange"})
            QVERIFY2(child<QWidget>(page, name)->isEnabled() == windowOpen, name);
        if (mapChosen) {
            // Without real-time display the choice is stored by OK, which is the path under test.
            child<QCheckBox>(page, "ChkRealTime")->setChecked(false);
            page->SetCurColormapIndex(12);
        }
        if (renamed)
            child<QLineEdit>(dialog->GetPageWidget(0), "TxtObjName")->setText(QStringLiteral("renamed"));
        const QString comment = commented ? QStringLiteral("surveyed again in 2026") : QString();
        // The text is set in each row, with an empty one where no comment was typed. Setting what
        // is already there must not count as a change.
        child<QTextEdit>(dialog->GetPageWidget(0), "TxtComment")->setPlainText(comment);
        // The dialog's node stays; only its item leaves the tree.
        std::unique_ptr<QTreeWidgetItem> taken(
            treeItem ? nullptr : scene.data.takeTopLevelItem(scene.data.indexOfTopLevelItem(scene.item)));
        QCOMPARE(GetViewsManager()->GetDataTree()->FindTreeItem(scene.item->GetEmbedNode()->GetID()) != nullptr,
                 treeItem);
        child<QPushButton>(dialog, "BtnOK")->click();
        // OK closes the dialog, and the pending deletion is carried out here so that the pointer
        // can be checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog);
        QVERIFY(m_boxes.isEmpty());
        // Any one of the three changes must mark the project, and without one it must stay
        // unmarked.
        QCOMPARE(route->IsModified(), mapChosen || renamed || commented);
        QCOMPARE(scene.object.GetDataObjInfo()->comment, comment);
        if (taken) {
            // The rename reached the node although the tree could not find its item. The item then
            // goes back to the tree, which owns it again.
            QCOMPARE(scene.item->GetEmbedNode()->GetName(), QStringLiteral("renamed"));
            scene.data.addTopLevelItem(taken.release());
        }
        if (!mapChosen)
            return;

        // Only the row with a chosen map goes on to the save and reload.
        OrveArchive store(scene.project.folder() + QStringLiteral("/part.bin"), OrveArchive::eStore);
        QVERIFY(GetViewsManager()->Serialize(store));
        QVERIFY(store.Commit());
        // Windows, views and the window tree are emptied first, so a colour map found after
        // loading can only come from the file.
        GetMdiWindowsManager()->SlotCloseAllWindow();
        GetViewsManager()->ResetViews();
        windows.clear();
        OrveArchive load(scene.project.folder() + QStringLiteral("/part.bin"), OrveArchive::eLoad);
        QVERIFY(GetViewsManager()->Serialize(load));
        // Links the object to the node in the tree again, as the Scene's constructor did, before a
        // dialog is opened for it.
        scene.node()->SetEmbedObject(&scene.object);
        // The same window and bridge ids as before the save, so that the view finds the settings
        // stored for it.
        QVERIFY(openWindow(7, 1002));
        dialog = scene.open();
        QVERIFY(dialog);
        page = qobject_cast<OvPageColormap*>(dialog->GetPageWidget(1));
        QVERIFY(page);
        QCOMPARE(page->GetCurColormapIndex(), 12);
        QCOMPARE(child<QComboBox>(page, "CboColormapIndex")->currentText(), QStringLiteral("Gray scale"));
    }

    // Each setting the Colormap page stores, changed alone and applied, marks the project
    // modified; applied again, it changes nothing more.
    void colormapPageStoresEachSetting_data()
    {
        // The control's object name. A text to type is given only for the two line edits; the
        // others are clicked, checked or chosen from.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::newRow("single colour") << "BtnColorSelector" << QString();
        QTest::newRow("use single colour") << "ChkUseSingleColor" << QString();
        QTest::newRow("legend") << "ChkShowLegend" << QString();
        QTest::newRow("colour map") << "CboColormapIndex" << QString();
        QTest::newRow("reverse") << "ChkReverse" << QString();
        QTest::newRow("display minimum") << "TxtDisplayMin" << "4232000.5";
        QTest::newRow("display maximum") << "TxtDisplayMax" << "4236000.25";
        QTest::newRow("transparent smaller") << "ChkTransparentSmall" << QString();
        QTest::newRow("transparent larger") << "ChkTransparentLarge" << QString();
        QTest::newRow("colour in the display range") << "RadColorInDisplayRange" << QString();
        QTest::newRow("colour in the data range") << "RadColorInDataRange" << QString();
    }
    void colormapPageStoresEachSetting()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        Scene scene;
        // Values with more digits than the fields show: if Apply read the rounded texts back, the
        // untouched page would already mark the project.
        scene.object.Get3DDataObjInfo()->dataMin = 4231000.25;
        scene.object.Get3DDataObjInfo()->dataMax = 4237000.75;
        QVERIFY(openWindow(7, 1002));
        auto* info = dynamic_cast<Ov3DObjectViewinfo*>(scene.node()->GetViewInfo(7, 8));
        QVERIFY(info);
        info->SetDisplayMaxMin(4236999.875, 4231000.125);
        // The radio button a row checks is the one not checked at first; the colour selector
        // is there to use with a single colour.
        info->SetColorInDataRange(control != QLatin1String("RadColorInDataRange"));
        info->SetUseSingleColor(control == QLatin1String("BtnColorSelector"));
        OvConfigProperties* dialog = scene.open();
        auto* page = qobject_cast<OvPageColormap*>(dialog->GetPageWidget(1));
        QVERIFY(page);
        child<QCheckBox>(page, "ChkRealTime")->setChecked(false);
        // Applying an untouched page must change nothing. Without this check the next one could
        // pass for a page that marks the project on each Apply.
        QVERIFY(!ovMarksModified([&] { QVERIFY(dialog->slotApply()); }));
        QVERIFY(ovChangeAlone(page->findChild<QWidget*>(control), typed));
        QVERIFY(ovMarksModified([&] { QVERIFY(dialog->slotApply()); }));
        // The same values a second time: the page has to compare with what is stored before it
        // reports a change.
        QVERIFY(!ovMarksModified([&] { QVERIFY(dialog->slotApply()); }));
    }

    void histogramGeometry()
    {
        OvPageHistgram histogram;
        histogram.resize(400, 200);
        // The rectangles are given by their corner pixels, both included: columns 30 to 369 make
        // 340, the number the painting and tool tip tests divide by.
        QCOMPARE(histogram.GetColormapRect(), QRect(QPoint(30, 169), QPoint(369, 178)));
        QCOMPARE(histogram.GetHistgramRect(), QRect(QPoint(30, 10), QPoint(369, 158)));
        QCOMPARE(histogram.GetFlagsRect(), QRect(QPoint(30, 179), QPoint(369, 198)));
        QCOMPARE(histogram.GetStaticRect(), QRect(QPoint(30, 0), QPoint(369, 199)));
        QCOMPARE(histogram.GetLeftAxisRect(), QRect(QPoint(0, 10), QPoint(29, 158)));
        // The right axis starts in column 369, which is also the last column of the histogram.
        QCOMPARE(histogram.GetRightAxisRect(), QRect(QPoint(369, 10), QPoint(398, 158)));
    }

    // Data 0..100, display 20..80, colours over the display range.
    void histogramPainting()
    {
        OvPageHistgram histogram;
        histogram.resize(400, 200);
        // 256 bins with the same count, so each column reaches full height and only the colours
        // differ.
        OvHistgram bins(new int[256], 256);
        for (int i = 0; i < 256; ++i)
            bins[quint16(i)] = 10;
        histogram.SetHistgram(bins);
        histogram.SetDataMaxMin(100, 0);
        histogram.SetDisplayMaxMin(80, 20);
        // Spreads the colours over the display range: values below 20 take the first colour and
        // those above 80 the last, as the two bar pixels check.
        histogram.SetFullDataRange(false);
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        histogram.render(&image);
        unsigned char* r = nullptr;
        unsigned char* g = nullptr;
        unsigned char* b = nullptr;
        // Sets the three pointers to the red, green and blue values of map 0, not reversed.
        // Entries 0 and 255 are its two ends.
        QVERIFY(OvStaticColormap::Instance()->GetNormalColormap(0u, false, r, g, b));
        const QColor first(r[0], g[0], b[0]);
        const QColor last(r[255], g[255], b[255]);
        // Columns of the bar: 340 wide, 20 at column 68, 80 at 272.
        QCOMPARE(image.pixelColor(30 + 10, 175), first);
        QCOMPARE(image.pixelColor(30 + 300, 175), last);
        // Markers above the bar: blue at the display limits, red at the data limits.
        QCOMPARE(image.pixelColor(30 + 68, 5), QColor(0, 0, 255));
        QCOMPARE(image.pixelColor(30 + 272, 5), QColor(0, 0, 255));
        QCOMPARE(image.pixelColor(30, 5), QColor(255, 0, 0));
        QCOMPARE(image.pixelColor(369, 5), QColor(255, 0, 0));
        // Every column has a full-height histogram line down to the histogram's bottom.
        QCOMPARE(image.pixelColor(30 + 10, 158), first);
        QCOMPARE(image.pixelColor(30 + 10, 20), first);
    }

    void constantGridShowsOneBar_data()
    {
        QTest::addColumn<double>("displayMin");
        QTest::addColumn<double>("displayMax");
        // The pixel column (from the bar's left) where the one bar stands.
        QTest::addColumn<int>("column");
        // The range has no width here, so no position can be worked out from it; the bar is
        // expected in the middle, 340 / 2 = 170.
        QTest::newRow("the display range is the value") << -1250.5 << -1250.5 << 170;
        // The value lies halfway, and 50 / 100 * 340 is again 170.
        QTest::newRow("the display range around it") << -1300.5 << -1200.5 << 170;
        QTest::newRow("the display range from it up") << -1250.5 << -1150.5 << 0;
        // At the axis's right end the bar stands in its last columns, inside it.
        QTest::newRow("the display range up to it") << -1350.5 << -1250.5 << 337;
    }

    // A grid of one value has all its nodes in one bin of its own histogram: one bar stands at
    // that value.
    void constantGridShowsOneBar()
    {
        QFETCH(double, displayMin);
        QFETCH(double, displayMax);
        QFETCH(int, column);
        OvUiTestProject project(99);
        // 50 * 30 nodes with one value: all 1500 are counted in bin 0, and the other bins stay
        // empty.
        OvSurface* held = fileGrid(50, 30, std::vector<double>(50 * 30, -1250.5));
        QVERIFY(held);
        const OvHistgram& bins = held->GetSurfaceObjInfo()->GetHistgram();
        QVERIFY(bins.IsAvailable());
        QCOMPARE(bins.GetValue(0), 1500);
        OvPageHistgram histogram;
        histogram.resize(400, 200);
        histogram.SetHistgram(bins);
        // Minimum and maximum are equal, so both the bin width and the data range are zero when
        // the bar is placed.
        histogram.SetDataMaxMin(-1250.5, -1250.5);
        histogram.SetDisplayMaxMin(displayMax, displayMin);
        histogram.SetFullDataRange(false);
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        histogram.render(&image);
        // The bar runs from the histogram's bottom to its top, in the colour of its value; the
        // markers above the colour bar are blue and red.
        const QColor bar = image.pixelColor(30 + column + 1, 20);
        // Compares with a column 100 further on, wrapped at 340 so that it stays inside the
        // histogram: for column 337 it is 97.
        QVERIFY(bar != image.pixelColor(30 + (column + 100) % 340, 20));
        QCOMPARE(image.pixelColor(30 + column + 1, 157), bar);
        int drawn = 0;
        for (int x = 30; x < 370; ++x) {
            // Marker columns are known by their colour above the histogram and are left out, so
            // only columns of the bar itself are counted.
            const bool marker = image.pixelColor(x, 5) == QColor(255, 0, 0) || image.pixelColor(x, 5) == QColor(0, 0, 255);
            drawn += !marker && image.pixelColor(x, 20) == bar;
        }
        // One to three columns allow for the width of the drawn line, but not for a second bar or
        // a filled area.
        QVERIFY2(drawn >= 1 && drawn <= 3, qPrintable(QString::number(drawn)));
    }

    void histogramToolTip()
    {
        OvPageHistgram histogram;
        histogram.resize(400, 200);
        histogram.SetHistgram(OvHistgram(new int[4]{1, 2, 3, 4}, 4));
        histogram.SetDataMaxMin(8, 0);
        histogram.SetDisplayMaxMin(8, 0);
        // 340 columns over 0..8: the count is that of the bin the painting puts the value in.
        QCOMPARE(histogram.ToolTipAt(QPoint(30, 50)), QStringLiteral("0,    1"));
        // Column 85 of 340 over 0 to 8 is the value 2. Bins are centred 8 / 3 apart, and 2 / 2.667
        // = 0.75 rounds to bin 1, which holds 2. In the same way 4 gives 1.5 and goes up to bin 2.
        QCOMPARE(histogram.ToolTipAt(QPoint(115, 50)), QStringLiteral("2,    2"));
        QCOMPARE(histogram.ToolTipAt(QPoint(200, 50)), QStringLiteral("4,    3"));
        // Over the colour bar the hint about exporting is added to the value; left of the axis, at
        // x = 10, the hint stands alone.
        QCOMPARE(histogram.ToolTipAt(QPoint(200, 175)), QStringLiteral("4,    3;   Right Click to Export."));
        QCOMPARE(histogram.ToolTipAt(QPoint(10, 50)), QStringLiteral("Right Click to Export."));
        // The data maximum itself counts in the last bin; beyond it nothing is counted.
        histogram.SetDisplayMaxMin(16, 0);
        // With the display range doubled, column 170 stands for 8, the data maximum. It belongs to
        // the last bin and not to one past the end.
        QCOMPARE(histogram.ToolTipAt(QPoint(200, 50)), QStringLiteral("8,    4"));
        // 270 / 340 * 16 = 12.7059 lies beyond the data, so the count is 0.
        QCOMPARE(histogram.ToolTipAt(QPoint(300, 50)), QStringLiteral("12.7059,    0"));
        // An empty display range shows no tip.
        histogram.SetDisplayMaxMin(0, 16);
        QCOMPARE(histogram.ToolTipAt(QPoint(200, 50)), QString());
    }

    void histogramExport()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("histogram.txt"));
        // Stands in for the file dialog and answers with this path, which it holds as a copy.
        OvUiPrompts::SetFileDialogHook([file](bool, QWidget*, const QString&, const QString&, const QString&) {
            return file;
        });
        OvPageHistgram histogram;
        // No histogram has been set yet, so the export has to end with a box.
        histogram.slotExportHistgram();
        QCOMPARE(m_boxes, QStringList{"Error|Histgram is not available!"});
        histogram.SetHistgram(OvHistgram(new int[4]{3, 0, 7, 1}, 4));
        histogram.SetDataMaxMin(8, 0);
        histogram.slotExportHistgram();
        // Bin i of 4 over 0 .. 8 holds the values nearest i * 8 / 3, the end bins half as wide.
        QCOMPARE(ovReadFile(file), QByteArray("count = 4 \nmin = 0, max = 8, Interval = 2.6666666666666665 \n"
                                              "0\t0\t3 \n1\t2.6666666666666665\t0 \n2\t5.333333333333333\t7 \n"
                                              "3\t8\t1 \n"));
        // A folder in place of the file: the box names the file.
        m_boxes.clear();
        // Here the hook refers to the local folder object, so it is taken out again before the
        // test ends.
        OvUiPrompts::SetFileDialogHook([&dir](bool, QWidget*, const QString&, const QString&, const QString&) {
            return dir.path();
        });
        histogram.slotExportHistgram();
        QCOMPARE(m_boxes, QStringList{QStringLiteral("Error|Cannot open file \n[%1]\n for writing.").arg(dir.path())});
        OvUiPrompts::SetFileDialogHook({});
    }

    void histogramExportKeepsTheEarlierFile_data()
    {
        QTest::addColumn<bool>("syncFails");
        QTest::newRow("the disk is full") << false;
        QTest::newRow("the sync fails") << true;
    }

    // An export the disk cannot hold whole, or that it does not hold once asked to, says why with
    // the system's reason and leaves the file there before as it was, with nothing beside it.
    void histogramExportKeepsTheEarlierFile()
    {
        QFETCH(bool, syncFails);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("histogram.txt"));
        // Stands for an export made earlier. It is short and easily told from a new one, so any
        // overwriting shows.
        const QByteArray before("count = 4 \nearlier export\n");
        {
            QFile earlier(file);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            QCOMPARE(earlier.write(before), qint64(before.size()));
        }
        OvUiPrompts::SetFileDialogHook([file](bool, QWidget*, const QString&, const QString&, const QString&) {
            return file;
        });
        OvPageHistgram histogram;
        int* counts = new int[256];
        std::fill(counts, counts + 256, 12345);
        histogram.SetHistgram(OvHistgram(counts, 256));
        // Map-scale limits with fractions give long numbers in each line, which helps the file to
        // grow past the 1 KB limit.
        histogram.SetDataMaxMin(4100300.5, 4100000.25);
        m_boxes.clear();
        {
            // The export's 256 lines are some 7 KB: a limit of 1 KB cuts it short.
            const FileSizeLimit limit(syncFails ? RLIM_INFINITY : 1024);
            // Gives an error number for a step of the write, or 0 to let it go on. In the second
            // row the data is written in full and only the sync reports a fault.
            OvFileWrites::SetFaultHook([syncFails](OvFileWrites::EStep step, const QString&) {
                return syncFails && step == OvFileWrites::eSync ? EIO : 0;
            });
            histogram.slotExportHistgram();
            // Hook and limit are both gone after this block, so the checks below read the folder
            // under normal conditions.
            OvFileWrites::SetFaultHook(nullptr);
        }
        OvUiPrompts::SetFileDialogHook({});
        const QString reason = qt_error_string(syncFails ? EIO : EFBIG);
        QCOMPARE(m_boxes, QStringList{QStringLiteral("Error|Fail to write file [%1]: %2.").arg(file, reason)});
        QCOMPARE(ovReadFile(file), before);
        // Hidden files are listed too, so a temporary file left beside the export would be found.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("histogram.txt")});
    }

    // The export of a grid's own histogram states each bin where the grid counted it: every row's
    // label and interval hold exactly the values of the grid counted in it, at map-coordinate values.
    void histogramExportLabelsBinsAsCounted()
    {
        OvUiTestProject project(98);
        // The fixed seed gives the same grid in each run, so a failure can be repeated.
        std::mt19937_64 gen(17);
        std::normal_distribution<double> noise(0.0, 40.0);
        // 124 * 101 = 12524 values around 4100000: a wave of 120 with noise on top, so that the
        // counts differ from bin to bin.
        std::vector<double> known(124 * 101);
        for (size_t i = 0; i < known.size(); ++i)
            known[i] = 4100000.0 + 120.0 * std::sin(double(i % 124) / 20.0) + noise(gen);
        const auto [lo, hi] = std::minmax_element(known.begin(), known.end());
        const double min = *lo, max = *hi;
        OvSurface* held = fileGrid(124, 101, known);
        // The grid goes into the project, which counts the histogram used below; the test keeps
        // its own copy of the values to count again.
        QVERIFY(held);

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("histogram.txt"));
        OvUiPrompts::SetFileDialogHook([file](bool, QWidget*, const QString&, const QString&, const QString&) {
            return file;
        });
        OvPageHistgram histogram;
        histogram.SetHistgram(held->GetSurfaceObjInfo()->GetHistgram());
        histogram.SetDataMaxMin(max, min);
        histogram.slotExportHistgram();
        OvUiPrompts::SetFileDialogHook({});
        const QStringList lines = QString::fromLatin1(ovReadFile(file)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Two heading lines and one line for each of the 256 bins.
        QCOMPARE(lines.size(), 2 + 256);
        QCOMPARE(lines[0], QStringLiteral("count = 256 "));
        // The numbers read back are the ones written.
        const QRegularExpression head(QStringLiteral("^min = (\\S+), max = (\\S+), Interval = (\\S+) $"));
        const QRegularExpressionMatch range = head.match(lines[1]);
        QVERIFY2(range.hasMatch(), qPrintable(lines[1]));
        QCOMPARE(range.captured(1).toDouble(), min);
        QCOMPARE(range.captured(2).toDouble(), max);
        // 256 labels from minimum to maximum leave 255 steps between them, so the first and last
        // bins are centred on the extremes.
        const double interval = (max - min) / 255;
        QCOMPARE(range.captured(3).toDouble(), interval);
        size_t counted = 0;
        for (int i = 0; i < 256; ++i) {
            const QStringList row = lines[2 + i].split(QLatin1Char('\t'));
            QCOMPARE(row.size(), 3);
            QCOMPARE(row[0].toInt(), i);
            const double centre = row[1].toDouble();
            QCOMPARE(centre, min + i * interval);
            // The values within half an interval of the label.
            const auto inBin = [&](double v) { return v >= centre - interval / 2 && v < centre + interval / 2; };
            // The interval takes its lower end and leaves out its upper one, so a value on a
            // border is counted once, in the higher bin.
            const int expected = int(std::count_if(known.begin(), known.end(), inBin));
            QVERIFY2(row[2].trimmed().toInt() == expected,
                     qPrintable(QStringLiteral("bin %1 at %2: %3 in the file, %4 in the grid")
                                    .arg(i).arg(row[1], row[2]).arg(expected)));
            counted += size_t(expected);
        }
        // Every value is in one bin, the extremes too.
        QCOMPARE(counted, known.size());
    }

    void colormapPageLoadAndSaveTellFailures_data()
    {
        QTest::addColumn<bool>("save");
        // What the file dialog answers: a file of the temporary folder, or the folder itself.
        QTest::addColumn<QString>("name");
        // Written there before the button is pressed; empty: nothing.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("maps");
        // The box's title and text up to the reason; %F: the file. Empty: no box.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("reason");
        const QByteArray whole = "OV_KELVARI_MIRS_COLOR_MAP_FLAG_V1\nVERSION 1\nALL_COLORMAPS_BEGIN\nCOLORMAPBEGIN\n"
                                 "Loaded\n{\n0 1 2 3\n}\nCOLORMAPEND\nALL_COLORMAPS_END\n";
        QTest::newRow("load, a whole file") << false << "maps.ovclr" << whole << QStringList{"Loaded"} << QString()
                                           << QString();
        // The first two lines take 34 + 10 = 44 bytes, so mid(44) cuts them off and the same first
        // line with another version goes in front of the rest.
        QTest::newRow("load, a damaged file")
            << false << "maps.ovclr" << QByteArray("OV_KELVARI_MIRS_COLOR_MAP_FLAG_V1\nVERSION 2\n") + whole.mid(44)
            << QStringList{"Held"} << "Load Colormap|Cannot read the colour maps file [%F]: "
            << "reading stopped at line 2: its version is not 1. The custom colour maps are left as they were.";
        QTest::newRow("load, a missing file") << false << "missing.ovclr" << QByteArray() << QStringList{"Held"}
                                              << "Load Colormap|Cannot read the colour maps file [%F]: "
                                              << qt_error_string(ENOENT) + ". The custom colour maps are left as they were.";
        QTest::newRow("save, to a file") << true << "saved.ovclr" << QByteArray() << QStringList{"Held"} << QString()
                                         << QString();
        // The name "." becomes the folder itself, which cannot be written as a file. The empty
        // reason tells the test to ask only that some reason is given.
        QTest::newRow("save, to a folder") << true << "." << QByteArray() << QStringList{"Held"}
                                           << "Save Colormap|Cannot write the colour maps file [%F]: " << QString();
    }

    // The Colormap page's Load and Save buttons: a load that cannot read the whole file keeps
    // the custom maps held, and neither failure looks done: the box says why.
    void colormapPageLoadAndSaveTellFailures()
    {
        QFETCH(bool, save);
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, maps);
        QFETCH(QString, box);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // Brings the "." of the last row into the form the box shows, the folder's path without a
        // trailing dot.
        const QString file = QDir::cleanPath(dir.filePath(name));
        if (!content.isEmpty())
            QVERIFY(ovWriteFile(file, content));
        OvStaticColormap* catalogue = OvStaticColormap::Instance();
        // The catalogue is one shared object, so the custom maps are cleared on each way out, also
        // when a check fails midway.
        const auto clear = qScopeGuard([catalogue] { catalogue->ClearCustomColormap(); });
        catalogue->ClearCustomColormap();
        // The map held before the button is pressed. It must survive a failed load, while a good
        // load replaces it.
        auto* held = new OvColormap(QStringLiteral("Held"), 1);
        held->m_pRed[0] = 9;
        catalogue->AddCustomColormap(held);
        OvUiPrompts::SetFileDialogHook([file](bool, QWidget*, const QString&, const QString&, const QString&) {
            return file;
        });
        const auto restore = qScopeGuard([] { OvUiPrompts::SetFileDialogHook({}); });

        OvPageColormap page;
        QTest::mouseClick(child<QPushButton>(&page, save ? "BtnSave" : "BtnLoad"), Qt::LeftButton);
        QStringList names;
        // Custom maps come after the built-in ones, so counting from the number of default maps
        // lists just the custom ones.
        for (unsigned int i = catalogue->GetDefaultColormapCount(); i < catalogue->GetColormapCount(); ++i)
            names << catalogue->IndexToName(i);
        QCOMPARE(names, maps);
        if (box.isEmpty()) {
            QCOMPARE(m_boxes, QStringList());
        } else {
            QCOMPARE(m_boxes.size(), 1);
            const QString told = box.replace(QStringLiteral("%F"), file);
            // Compared only at its start, since the text after it is the reason, which is checked
            // on its own below.
            QVERIFY2(m_boxes[0].startsWith(told), qPrintable(m_boxes[0]));
            // The system's reason for a folder varies with the platform; there is one.
            if (reason.isEmpty())
                QVERIFY2(m_boxes[0].size() > told.size() + 1, qPrintable(m_boxes[0]));
            else
                QCOMPARE(m_boxes[0].mid(told.size()), reason);
        }
        // A save without a box must really have written the map, so its name is looked for in the
        // file.
        if (save && box.isEmpty())
            QVERIFY(ovReadFile(file).contains("\tHeld\r\n"));
    }

    void histogramExportMenu()
    {
        OvPageHistgram histogram;
        histogram.resize(400, 200);
        QStringList offered;
        // Takes the place of opening the menu: it notes the entries and returns null, as if the
        // menu had been closed without a choice.
        OvUiPrompts::SetMenuHook([&offered](QMenu* menu) -> QAction* {
            for (QAction* action : menu->actions())
                offered << action->text();
            return nullptr;
        });
        // A right click offers the menu and a left click does not; were both to do so, the entry
        // would be in the list twice.
        QTest::mouseClick(&histogram, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseClick(&histogram, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(offered, QStringList{"Export..."});
        // The hook refers to the local list, so it must be gone before the test returns.
        OvUiPrompts::SetMenuHook({});
    }
};

OV_UI_TEST_MAIN(TestProperties)
#include "tst_properties.moc"
