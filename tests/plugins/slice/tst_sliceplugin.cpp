/*
 * Drives the slice plugin through its plugin instance, the context menu of a tree node, the
 * conversion page and the load task. Modal prompts would stop an unattended run, so hooks answer
 * them: the message box hook stays for the whole run and records the texts in m_boxes, while the
 * dialog hook is set by one test and removed after it. init() gives each test a fresh project and
 * cleanup() drops it.
 */
#include "OvUiTestFixture.h"

#include "Ov2DGridRegularObj.h"
#include "OvFolderObject.h"
#include "OvMenuAgencyFactory.h"
#include "OvPageConvertSurfaceToRegularSlice.h"
#include "OvPluginTaskObject.h"
#include "OvRegularSlice.h"
#include "OvRegularSliceInfo.h"
#include "OvSheetDialogBase.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvSliceBasePlugin.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"
#include "OvTaskParameter.h"
#include "OvTaskSliceLoader.h"
#include "OvUiPrompts.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QtTest>

#include <memory>

// Qt generates this entry point from the plugin's metadata and no header declares it. The C
// linkage must match for the name to resolve.
extern "C" QObject* qt_plugin_instance();

namespace {

// A 3 x 2 surface over x 1234.56789012345..1254.56789012345, y 10..15, one blank node.
OvSurface* makeSurface()
{
    auto* surface = new OvSurface;
    surface->SetID(OvObject::CreateUniqueID());
    surface->SetName(QStringLiteral("Top Ness"));
    OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
    info->colCount = 3;
    info->rowCount = 2;
    // The origin is the lower left corner. The column axis ends at xMax and the row axis at yMax,
    // so three columns lie 10 apart in x and two rows 5 apart in y.
    info->xMin = info->originX = info->rowEndX = 1234.56789012345;
    info->yMin = info->originY = info->colEndY = 10;
    info->xMax = info->colEndX = 1254.56789012345;
    info->yMax = info->rowEndY = 15;
    info->invalidValue = 1.70141e38;
    info->dataMin = 1;
    // The maximum is 5 because the sixth cell is blank; the blank's 1.70141e38 must not enter the
    // data range or the z limits.
    info->dataMax = 5;
    info->limit.SetLimit(info->xMin, 10, 1, info->xMax, 15, 5);
    surface->SetInvalidValue(1.70141e38);
    OvTDataMatrix2D<double> matrix;
    // The same blank value is set in the info, the surface and the matrix, so that they agree on
    // which cell is blank.
    matrix.invalidValue = 1.70141e38;
    // Create takes columns, then rows. It must come before the copy, which writes six cells
    // straight into the matrix's buffer.
    matrix.Create(3, 2);
    const double cells[] = {1, 2, 3, 4, 5, 1.70141e38};
    std::copy(std::begin(cells), std::end(cells), matrix.data.get());
    surface->SetGridDataArray(matrix);
    return surface;
}

// The name must be the object name of a QLineEdit inside the page, since the search result is used
// unchecked.
QString field(QWidget* page, const char* name)
{
    return page->findChild<QLineEdit*>(QLatin1String(name))->text();
}

} // namespace

class TestSlicePlugin : public QObject
{
    Q_OBJECT

private slots:
    // Message boxes are answered with OK and kept as "title|text", so a test can check that none
    // came up.
    void initTestCase()
    {
        OvUiPrompts::SetMessageBoxHook([this](OvUiPrompts::EBoxKind, QWidget*, const QString& title,
                                              const QString& text, QMessageBox::StandardButtons) {
            m_boxes << title + QLatin1Char('|') + text;
            return QMessageBox::Ok;
        });
    }

    void init()
    {
        m_boxes.clear();
        m_project = std::make_unique<OvUiTestProject>();
    }

    // The dialog hook of convertThroughTheMenu captures a local variable by reference, so it has
    // to go before another test can open a dialog. Qt Test calls cleanup() also after a failed
    // check, when the test function has returned early.
    void cleanup()
    {
        OvUiPrompts::SetDialogHook({});
        m_project.reset();
    }

    void pluginObject()
    {
        QObject* first = qt_plugin_instance();
        // Asking twice must give the same object, not a second plugin.
        QCOMPARE(qt_plugin_instance(), first);
        auto* plugin = qobject_cast<OvSliceBasePlugin*>(first);
        QVERIFY(plugin);
        QCOMPARE(plugin->GetName(), QStringLiteral("Slice Base"));
        QVERIFY(plugin->IsEnabled());
        QCOMPARE(plugin->GetVersion(), 1.0);
        QCOMPARE(plugin->GetTasksObj()->size(), std::size_t(1));
        QCOMPARE(QString::fromLatin1(plugin->GetTasksObj()->at(0)->GetTaskClassName()),
                 QStringLiteral("OvTaskSliceLoader"));
        QCOMPARE(plugin->GetTasksObj()->at(0)->GetName(), QStringLiteral("Load Slice"));
        // Both classes must be found by name in the runtime class table, the task class as well as
        // the menu agency.
        QVERIFY(OvRuntimeClass::FromName("OvTaskSliceLoader"));
        QVERIFY(OvRuntimeClass::FromName("OvMenuAgencySliceBase"));
    }

    void contextMenus_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("offered");
        QTest::newRow("empty space") << "none" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("regular grid") << "grid" << false;
        QTest::newRow("surface") << "surface" << true;
    }

    // For "none" no branch applies and the object stays null, which stands for a click on empty
    // space.
    void contextMenus()
    {
        QFETCH(QString, kind);
        QFETCH(bool, offered);
        std::unique_ptr<OvObject> object;
        if (kind == QLatin1String("folder"))
            object = std::make_unique<OvFolderObject>();
        else if (kind == QLatin1String("grid"))
            object = std::make_unique<Ov2DGridRegularObj>();
        else if (kind == QLatin1String("surface"))
            object = std::make_unique<OvSurface>();
        // Comparing the count with 1, not just testing for presence, also catches an entry that is
        // added twice.
        QCOMPARE(ovMenuTexts(object.get()).count(QStringLiteral("&Convert to Regular Slice")), offered ? 1 : 0);
    }

    void pageShowsTheSurface()
    {
        std::unique_ptr<OvSurface> surface(makeSurface());
        OvPageConvertSurfaceToRegularSlice page;
        page.InitBySurface(surface.get());
        QCOMPARE(field(&page, "TxtNewObjName"), QStringLiteral("Top Ness_Slice"));
        QCOMPARE(field(&page, "TxtOriginalObjName"), QStringLiteral("Top Ness"));
        QCOMPARE(field(&page, "TxtObjID"), QString::number(surface->GetID()));
        // All 15 significant digits are shown; a default six-digit format would give 1234.57.
        QCOMPARE(field(&page, "TxtXMin"), QStringLiteral("1234.56789012345"));
        // A long number shows its leading digits.
        QCOMPARE(page.findChild<QLineEdit*>(QStringLiteral("TxtXMin"))->cursorPosition(), 0);
        QCOMPARE(page.findChild<QLineEdit*>(QStringLiteral("TxtObjID"))->cursorPosition(), 0);
        QCOMPARE(field(&page, "TxtYMax"), QStringLiteral("15"));
        QCOMPARE(field(&page, "TxtZMax"), QStringLiteral("5"));
        QCOMPARE(page.GetSurfaceID(), surface->GetID());
        OvFolderObject folder;
        // Initialising the same page again with an object that is not a surface must clear what
        // the surface left in the fields.
        page.InitBySurface(&folder);
        QCOMPARE(field(&page, "TxtNewObjName"), QString());
        QCOMPARE(field(&page, "TxtXMin"), QString());
    }

    // Convert on a surface node: the dialog shows it; OK files a regular slice with the
    // surface's grid and values under it; Cancel makes nothing.
    void convertThroughTheMenu_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("ok") << true;
        QTest::newRow("cancel") << false;
    }

    void convertThroughTheMenu()
    {
        QFETCH(bool, accept);
        OvTestMainWindow main;
        OvTestTree tree(1, true);
        OvSurface* surface = makeSurface();
        // The new surface becomes the tree's first top-level item, whose node the context menu is
        // built for below.
        GetViewsManager()->slotAddDataObj(surface);
        QMenu menu;
        OvMenuAgencyFactory::AppendPopupMenu(static_cast<OvTreeViewItem*>(tree.topLevelItem(0))->GetEmbedNode(),
                                             &menu);
        QAction* convert = nullptr;
        for (QAction* action : menu.actions()) {
            if (action->text() == QStringLiteral("&Convert to Regular Slice"))
                convert = action;
        }
        QVERIFY(convert);
        QString title;
        // The hook stands in for the user: it reads the first tab's title, types a new name and
        // returns the chosen result.
        OvUiPrompts::SetDialogHook([&title, accept](QDialog* dialog) {
            auto* tabs = dialog->findChild<QTabWidget*>();
            title = tabs ? tabs->tabText(0) : QString();
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("TxtNewObjName")))
                name->setText(QStringLiteral("Ness slice"));
            return accept ? QDialog::Accepted : QDialog::Rejected;
        });
        // The dialog is answered within this call, so title and the tree can be checked right
        // after it.
        convert->trigger();
        QCOMPARE(title, QStringLiteral("Conver Surface to Regular Slice"));
        QCOMPARE(tree.topLevelItem(0)->childCount(), accept ? 1 : 0);
        // After Cancel there is no child item to look at, so the checks of the slice would have
        // nothing to work on.
        if (!accept)
            return;
        QTreeWidgetItem* item = tree.topLevelItem(0)->child(0);
        QCOMPARE(item->text(0), QStringLiteral("Ness slice"));
        QCOMPARE(item->text(1), QStringLiteral("OvRegularSlice"));
        auto* slice = dynamic_cast<OvRegularSlice*>(static_cast<OvTreeViewItem*>(item)->GetEmbedNode()->GetEmbedObject());
        QVERIFY(slice);
        // The slice is an object of its own, so it needs its own ID.
        QVERIFY(slice->GetID() != surface->GetID());
        OvRegularSliceInfo* info = slice->GetSliceObjInfo();
        QCOMPARE(info->colCount, 3u);
        QCOMPARE(info->rowCount, 2u);
        QCOMPARE(info->colEndX, 1254.56789012345);
        QCOMPARE(info->rowEndY, 15.0);
        OvTDataMatrix2D<double> values;
        QVERIFY(slice->GetGridDataArray(values));
        // The blank cell comes over unchanged as 1.70141e38, and the slice names that same number
        // as its invalid value.
        QCOMPARE(std::vector<double>(values.data.get(), values.data.get() + 6),
                 (std::vector<double>{1, 2, 3, 4, 5, 1.70141e38}));
        QCOMPARE(values.invalidValue, 1.70141e38);
    }

    // The load task shows a dialog without pages; OK loads nothing and says nothing.
    void loadSliceTask()
    {
        OvTestMainWindow main;
        // A QPointer turns null when the object is deleted, which the last check of this test
        // waits for.
        QPointer<OvTaskSliceLoader> task = new OvTaskSliceLoader;
        QCOMPARE(task->GetName(), QStringLiteral("Slice Loader"));
        task->Execute();
        // Execute makes the dialog the task's parent, and that is how the test gets hold of it.
        auto* dialog = qobject_cast<OvSheetTaskBaseDialog*>(task->parent());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Load Slice File"));
        QCOMPARE(dialog->GetTabWidget()->count(), 0);
        QCOMPARE(dialog->GetTaskParameter()->GetName(), QStringLiteral("Slice"));
        QVERIFY(!task->slotSliceLoad());
        QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
        QVERIFY(m_boxes.isEmpty());
        // The task may go away only once events are processed, so this check runs the event loop
        // until then or a timeout.
        QTRY_VERIFY(task.isNull());
    }

private:
    // Filled by the message box hook and emptied before each test.
    QStringList m_boxes;
    std::unique_ptr<OvUiTestProject> m_project;
};

OV_UI_TEST_MAIN(TestSlicePlugin)
#include "tst_sliceplugin.moc"
