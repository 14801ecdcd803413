/*
 * Checks the loading of a polyline from a text file at three levels: the worker thread alone, the
 * parameter page alone, and the whole path from the folder menu to the data tree. The page turns
 * its controls into a parameter object, the thread reads the file by that parameter, and the
 * finished polyline arrives in the tree through the event loop of the main thread. Results are
 * therefore awaited with QTRY macros. Message boxes and log entries are recorded, so that failures
 * can be compared by their text.
 */
#include "OvUiTestFixture.h"
#include "OvNumberFieldTesting.h"

#include "OvFolderObject.h"
#include "OvLinesTestSupport.h"
#include "OvMenuAgencyFactory.h"
#include "OvPageTaskPolylineLoad.h"
#include "OvPolylineObj.h"
#include "OvPolylineObjInfo.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvTaskPolylineLoader.h"
#include "OvTaskPolylineLoaderParam.h"
#include "OvThreadPolylineLoader.h"
#include "OvUiPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Finds a visible widget of the type, either a top-level window itself or a descendant of one.
// Hidden ones are passed over, so a closed dialog awaiting deletion is not taken for the open one.
// Gives null if there is none.
template <class T>
T* topLevel()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(widget); found && found->isVisible())
            return found;
        if (T* child = widget->findChild<T*>(); child && child->isVisible())
            return child;
    }
    return nullptr;
}

// The type defaults to QWidget for callers that need no special interface. The result is null when
// no descendant has both that object name and that type.
template <class T = QWidget>
T* child(QWidget* page, const char* name)
{
    return page->findChild<T*>(QLatin1String(name));
}

// Hands a new folder to the views manager and keeps using the pointer, without deleting it. The id
// is set before the folder is added, because loaders later name their target by it. The callers
// create their tree first, so that the folder has a place to appear.
OvFolderObject* addFolder()
{
    auto* folder = new OvFolderObject;
    folder->SetID(OvObject::CreateUniqueID());
    folder->SetName(QStringLiteral("Wells"));
    GetViewsManager()->slotAddDataObj(folder);
    return folder;
}

} // namespace

class TestPolylineLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Records each box as title|text and answers Ok at once, so that nothing waits for a click
        // and the tests can compare the exact wording.
        OvUiPrompts::SetMessageBoxHook([this](OvUiPrompts::EBoxKind, QWidget*, const QString& title,
                                              const QString& text, QMessageBox::StandardButtons) {
            m_boxes << title + QLatin1Char('|') + text;
            return QMessageBox::Ok;
        });
        // The part before the extension, including its space, is the name the page proposes for
        // the polyline. The file has a header line, three points and a fourth column that is not
        // loaded.
        m_path = m_dir.filePath(QStringLiteral("Well A-12.txt"));
        QVERIFY(ovWriteFile(m_path, "x y z md\n403500.5 4788700.25 -1200 0\n403510 4788710 -1250 10\n"
                                     "403520 4788705 -1300 20\n"));
    }

    void init()
    {
        // The hook is installed once and keeps adding to this list, so boxes from an earlier test
        // must be dropped here.
        m_boxes.clear();
        m_project = std::make_unique<OvUiTestProject>();
    }

    void cleanup() { m_project.reset(); }

    // Runs the thread without page or task and follows the polyline from the file into the
    // folder's branch of the tree.
    void threadHandsThePolylineOver()
    {
        OvTestTree tree(1, true);
        OvFolderObject* folder = addFolder();
        OvLinesLogRecorder log;
        OvTaskPolylineLoaderParam param = spaceParam(m_path);
        // Rows count from 0, so 1 skips the header. Read as data, the header would be reported as
        // a skipped line and break the check for no warnings.
        param.m_nStartRow = 1;
        // The thread deletes itself when it is done. The QPointer then turns null, which serves as
        // the signal that loading has ended.
        QPointer<OvThreadPolylineLoader> thread = new OvThreadPolylineLoader;
        QSignalSpy messages(thread.data(), &OvThread::sigProcessMessage);
        // Set before the start, as it decides where the result goes: with the folder's id the
        // polyline becomes its child.
        thread->m_nTargetObjID = folder->GetID();
        QVERIFY(thread->StartThread(&param));
        // The thread works on its own copy.
        param.m_strFileName.clear();
        // QTRY_VERIFY keeps the event loop running, which delivers the queued hand-over and the
        // deferred deletion. A blocking wait would let neither happen.
        QTRY_VERIFY(thread.isNull());
        QCOMPARE(tree.topLevelItem(0)->childCount(), 1);
        QTreeWidgetItem* item = tree.topLevelItem(0)->child(0);
        QCOMPARE(item->text(0), QStringLiteral("Well A-12"));
        QCOMPARE(item->text(1), QStringLiteral("OvPolylineObj"));
        auto* polyline = dynamic_cast<OvPolylineObj*>(static_cast<OvTreeViewItem*>(item)->GetEmbedNode()->GetEmbedObject());
        QVERIFY(polyline);
        // The polyline has to belong to the main thread by now. An object left with the ended
        // worker would no longer receive queued events.
        QCOMPARE(polyline->thread(), QThread::currentThread());
        QCOMPARE(polyline->GetPointsCount(), 3u);
        QCOMPARE(polyline->GetPolyline()->at(0).x, 403500.5);
        QCOMPARE(polyline->GetPolyline()->at(0).y, 4788700.25);
        auto* info = dynamic_cast<OvPolylineObjInfo*>(polyline->GetDataObjInfo());
        // Heights are negative here, so the maximum is the shallowest point, -1200, and the
        // minimum the deepest, -1300.
        QCOMPARE(info->dataMax, -1200.0);
        QCOMPARE(info->dataMin, -1300.0);
        QCOMPARE(info->limit.GetMaxX(), 403520.0);
        QVERIFY(log.texts(OvEventsLog::eWarning).isEmpty());
        QCOMPARE(messages.last().at(0).toString(), QStringLiteral("Finished Reading File."));
    }

    void badFilesAreReported_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("critical");
        // %1 stands for the file path, which the test function fills in. Two warnings expected
        // from one file are joined by a bar.
        QTest::newRow("empty file") << QByteArray() << true << 0
                                    << QStringLiteral("No polyline point was read from file [%1].") << QString();
        // The blank second line is not counted, so one skipped line is reported, followed by the
        // warning that no point is left.
        QTest::newRow("no line reads") << QByteArray("a b c\n\n") << true << 0
                                       << QStringLiteral("1 lines of file [%1] were skipped: too few fields, a "
                                                         "field that is no number, or too long.|No polyline point "
                                                         "was read from file [%1].")
                                       << QString();
        // "1 x 3" has a field that is no number and "4 5" too few fields, so 2 lines are skipped
        // and 2 points remain. The last line has no line break and is still read.
        QTest::newRow("some lines damaged") << QByteArray("1 2 3\n1 x 3\n4 5\n7 8 9") << true << 2
                                            << QStringLiteral("2 lines of file [%1] were skipped: too few fields, "
                                                              "a field that is no number, or too long.")
                                            << QString();
        // A file that cannot be opened gives one critical entry and no warning about missing
        // points.
        QTest::newRow("missing file") << QByteArray() << false << 0 << QString()
                                      << QStringLiteral("Cannot open file [%1] for reading.");
    }

    void badFilesAreReported()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, exists);
        QFETCH(int, points);
        QFETCH(QString, warning);
        QFETCH(QString, critical);
        OvTestTree tree(1, true);
        OvLinesLogRecorder log;
        const QString path = m_dir.filePath(QStringLiteral("bad.txt"));
        // The rows share this file name, so a file left by the row before would otherwise satisfy
        // the missing file case.
        QFile::remove(path);
        if (exists)
            QVERIFY(ovWriteFile(path, bytes));
        OvTaskPolylineLoaderParam param = spaceParam(path);
        QPointer<OvThreadPolylineLoader> thread = new OvThreadPolylineLoader;
        QVERIFY(thread->StartThread(&param));
        QTRY_VERIFY(thread.isNull());
        // What the thread sent before it ended has come.
        QCoreApplication::sendPostedEvents();
        // No target is set, so a polyline lands at the top level of the tree. Without a point
        // read, no empty object is added.
        QCOMPARE(tree.topLevelItemCount(), points > 0 ? 1 : 0);
        if (points > 0) {
            auto* node = static_cast<OvTreeViewItem*>(tree.topLevelItem(0))->GetEmbedNode();
            QCOMPARE(int(dynamic_cast<OvPolylineObj*>(node->GetEmbedObject())->GetPointsCount()), points);
        }
        // arg() replaces every %1 of the lowest number at once, so one call fills both warnings of
        // a joined text.
        QCOMPARE(log.texts(OvEventsLog::eWarning).join(QLatin1Char('|')), warning.arg(path));
        QCOMPARE(log.texts(OvEventsLog::eCritical).join(QLatin1Char('|')), critical.isEmpty() ? QString() : critical.arg(path));
    }

    void refusesAnotherParameter()
    {
        // Can live on the stack because each start is refused; a thread that really ran would
        // delete itself at the end.
        OvThreadPolylineLoader thread;
        OvTaskParameter other;
        QVERIFY(!thread.StartThread(&other));
        QVERIFY(!thread.StartThread(nullptr));
        // Of the right type but without a file name, which is refused before a thread is started.
        OvTaskPolylineLoaderParam noFile;
        QVERIFY(!thread.StartThread(&noFile));
        QVERIFY(!thread.isRunning());
    }

    // The page reads its spin boxes by the number fields' rule in every locale, and gives
    // the start row read.
    void spinBoxesInEveryLocale_data() { ovAddSpinRows(); }
    void spinBoxesInEveryLocale()
    {
        const OvSpinRow row = ovSpinRow();
        OvSheetTaskBaseDialog dialog(nullptr);
        // Declared after the dialog it refers to, so it is destroyed first.
        std::unique_ptr<OvPageTaskPolylineLoad> page;
        {
            // A widget takes the default locale when it is constructed, so the changed default
            // needs to last only for this line, not for the checks.
            OvDefaultLocale scope(row.locale);
            page = std::make_unique<OvPageTaskPolylineLoad>(&dialog);
        }
        child<QLineEdit>(page.get(), "TxtFileName")->setText(m_path);
        emit child<QLineEdit>(page.get(), "TxtFileName")->editingFinished();
        const int taken = ovCheckSpinBoxes(page.get(), row, [&](QAbstractSpinBox* box, double read) {
            // The other spin boxes are still tested for how they read text; only the start row is
            // followed into the parameter here.
            if (box->objectName() != QLatin1String("SpinStartRow"))
                return;
            OvTaskPolylineLoaderParam param;
            QVERIFY(page->GetPageParameters(&param));
            // The page counts rows from 1 and the parameter from 0, so a 2 in the box gives 1.
            QCOMPARE(param.m_nStartRow, qint64(read) - 1);
        });
        // The page has three integer boxes, and the callback counts towards this total even where
        // it returns early. A box that was missed would change the count.
        QCOMPARE(taken, row.IntegersTaken(3));
    }

    // The first preview of a file of three columns or more binds x, y and z to the first three.
    void pagePreviewsAndFillsTheParameter()
    {
        OvSheetTaskBaseDialog dialog(nullptr);
        OvPageTaskPolylineLoad page(&dialog);
        child<QLineEdit>(&page, "TxtFileName")->setText(m_path);
        // Setting the text by code does not emit editingFinished, on which the page proposes the
        // name and reads the preview.
        emit child<QLineEdit>(&page, "TxtFileName")->editingFinished();
        QCOMPARE(child<QLineEdit>(&page, "TxtObjName")->text(), QStringLiteral("Well A-12"));
        auto* table = child<QTableWidget>(&page, "tableWidget");
        // The preview shows the header as well, so there are 4 rows, and item (1, 1) is the y of
        // the first point.
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(table->columnCount(), 4);
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("4788700.25"));
        QCOMPARE(page.GetColumnCount(), 4);
        // Entry 0 of the combos is "None", so "Column 1" is entry 1, while the parameter counts
        // columns from 0: entry 1 becomes column 0.
        QCOMPARE(child<QComboBox>(&page, "CboXColumn")->currentText(), QStringLiteral("Column 1"));
        QCOMPARE(child<QComboBox>(&page, "CboZColumn")->currentText(), QStringLiteral("Column 3"));
        QCOMPARE(child<QComboBox>(&page, "CboZColumn")->itemText(0), QStringLiteral("None"));
        child<QSpinBox>(&page, "SpinStartRow")->setValue(2);
        OvTaskPolylineLoaderParam param;
        QVERIFY(page.GetPageParameters(&param));
        QCOMPARE(param.GetName(), QStringLiteral("Well A-12"));
        QCOMPARE(param.m_strFileName, m_path);
        QCOMPARE(param.m_nXColumn, 0);
        QCOMPARE(param.m_nYColumn, 1);
        QCOMPARE(param.m_nZColumn, 2);
        // The 2 entered in the box, counted from 0.
        QCOMPARE(param.m_nStartRow, qint64(1));
        QVERIFY(!param.m_bOther);
        // Unticking space leaves each line one field.
        child<QCheckBox>(&page, "ChkDelimSpace")->setChecked(false);
        QCOMPARE(table->columnCount(), 1);
        // With one column left, x and y both fall back to it. IsParameterOK() refuses such a
        // choice, so the user has to pick a delimiter that splits the lines.
        QCOMPARE(child<QComboBox>(&page, "CboXColumn")->currentIndex(), 1);
        QCOMPARE(child<QComboBox>(&page, "CboYColumn")->currentIndex(), 1);
    }

    void sameColumnIsRefused_data()
    {
        // These are combo entries, not column numbers: -1 is no choice, 0 is "None" and 1 is the
        // first column.
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("z");
        QTest::addColumn<bool>("ok");
        QTest::newRow("distinct") << 1 << 2 << 3 << true;
        // Only z may be left out; x and y each need a column of their own.
        QTest::newRow("no z") << 1 << 2 << 0 << true;
        QTest::newRow("x on y") << 2 << 2 << 3 << false;
        QTest::newRow("x none") << 0 << 2 << 3 << false;
        QTest::newRow("z on x") << 1 << 2 << 1 << false;
        // A combo left without a choice binds nothing: x would read 0 on every line.
        QTest::newRow("x not chosen") << -1 << 2 << 3 << false;
        QTest::newRow("z not chosen") << 1 << 2 << -1 << true;
    }

    void sameColumnIsRefused()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, z);
        QFETCH(bool, ok);
        OvLinesLogRecorder log;
        OvSheetTaskBaseDialog dialog(nullptr);
        OvPageTaskPolylineLoad page(&dialog);
        // Before a file has been previewed the page refuses without a warning, so the single
        // warning expected below comes from the second call.
        QVERIFY(!page.IsParameterOK());
        QVERIFY(log.texts(OvEventsLog::eWarning).isEmpty());
        // Fills the combos first; a QComboBox without entries could not take over the indices set
        // next.
        page.UpdateDataPreview(m_path);
        child<QComboBox>(&page, "CboXColumn")->setCurrentIndex(x);
        child<QComboBox>(&page, "CboYColumn")->setCurrentIndex(y);
        child<QComboBox>(&page, "CboZColumn")->setCurrentIndex(z);
        QCOMPARE(page.IsParameterOK(), ok);
        // One text covers a shared column as well as a missing x, and it must appear exactly once.
        QCOMPARE(log.texts(OvEventsLog::eWarning),
                 ok ? QStringList() : QStringList{QStringLiteral("x, y or z geometry in the same column.")});
    }

    // "Other" enables its text box; its text splits the preview; an empty text splits nothing.
    void otherDelimiterCanBeTyped()
    {
        const QString path = m_dir.filePath(QStringLiteral("bars.txt"));
        QVERIFY(ovWriteFile(path, "1|2|3\n4|5|6\n"));
        OvSheetTaskBaseDialog dialog(nullptr);
        OvPageTaskPolylineLoad page(&dialog);
        auto* other = child<QLineEdit>(&page, "TxtOtherDelim");
        QVERIFY(!other->isEnabled());
        child<QLineEdit>(&page, "TxtFileName")->setText(path);
        emit child<QLineEdit>(&page, "TxtFileName")->editingFinished();
        child<QCheckBox>(&page, "ChkDelimOther")->setChecked(true);
        QVERIFY(other->isEnabled());
        // Ticked but still without text, the delimiter splits nothing, and the bars leave each
        // line as one field.
        QCOMPARE(child<QTableWidget>(&page, "tableWidget")->columnCount(), 1);
        other->setText(QStringLiteral("|"));
        // The preview is split again only when editing is finished, which the test has to signal
        // itself after setText().
        emit other->editingFinished();
        QCOMPARE(child<QTableWidget>(&page, "tableWidget")->columnCount(), 3);
        OvTaskPolylineLoaderParam param;
        QVERIFY(page.GetPageParameters(&param));
        QVERIFY(param.m_bOther);
        QCOMPARE(param.m_strOther, QStringLiteral("|"));
    }

    void unreadablePreviewIsReported()
    {
        OvLinesLogRecorder log;
        OvSheetTaskBaseDialog dialog(nullptr);
        OvPageTaskPolylineLoad page(&dialog);
        const QString path = m_dir.filePath(QStringLiteral("absent.txt"));
        // Calls the preview directly with a path that does not exist. The failure must reach both
        // the user and the log, and leave no columns behind.
        page.UpdateDataPreview(path);
        QCOMPARE(m_boxes, QStringList{QStringLiteral("Error!|Fail to open file for reading!")});
        QCOMPARE(log.texts(OvEventsLog::eCritical), QStringList{QStringLiteral("Fail to open file [%1] for reading!").arg(path)});
        QCOMPARE(page.GetColumnCount(), 0);
    }

    void invalidParameterIsRefused()
    {
        OvTestMainWindow main;
        OvTaskPolylineLoader task;
        // A task without a valid parameter reports this in a box and returns false instead of
        // opening its dialog or starting a thread.
        QVERIFY(!task.slotScatterdPoints());
        QCOMPARE(m_boxes, QStringList{QStringLiteral("Reading Scattered Attribute Points|Fail to set parameter.")});
    }

    // Right-click a folder, load the polyline, accept the page: the polyline appears under the folder.
    void loadThroughTheFolderMenu()
    {
        OvTestMainWindow main;
        OvTestTree tree(1, true);
        OvFolderObject* folder = addFolder();
        OvObjNode* node = static_cast<OvTreeViewItem*>(tree.topLevelItem(0))->GetEmbedNode();
        QMenu menu;
        // Fills the menu for this node; the entry is then found by its text, so renaming it has to
        // be repeated here.
        OvMenuAgencyFactory::AppendPopupMenu(node, &menu);
        QAction* load = nullptr;
        for (QAction* action : menu.actions()) {
            if (action->text() == QStringLiteral("Load Scattered as Polyline"))
                load = action;
        }
        QVERIFY(load);
        // trigger() returns while the dialog is still open, which lets the test find and operate
        // it from the same thread.
        load->trigger();
        auto* dialog = topLevel<OvSheetTaskBaseDialog>();
        QVERIFY(dialog);
        // The task is found below the dialog. Watching it with a QPointer shows later that it is
        // deleted once the loading is over.
        QPointer<OvTaskPolylineLoader> task = dialog->findChild<OvTaskPolylineLoader*>();
        QVERIFY(task);
        // The folder that was clicked must have been passed on as the target; otherwise the
        // polyline would not appear under it.
        QCOMPARE(task->m_nTargetObjID, folder->GetID());
        auto* page = dialog->findChild<OvPageTaskPolylineLoad*>();
        QVERIFY(page);
        child<QLineEdit>(page, "TxtFileName")->setText(m_path);
        emit child<QLineEdit>(page, "TxtFileName")->editingFinished();
        child<QSpinBox>(page, "SpinStartRow")->setValue(2);
        // Called by name through the meta-object system, which returns false if the dialog has no
        // such slot.
        QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
        // Accepting only starts the reading, so the tree is polled until the thread has handed
        // over its result.
        QTRY_COMPARE(tree.topLevelItem(0)->childCount(), 1);
        QCOMPARE(tree.topLevelItem(0)->child(0)->text(0), QStringLiteral("Well A-12"));
        QTRY_VERIFY(task.isNull());
        QVERIFY(m_boxes.isEmpty());
    }

private:
    // Columns count from 0, for lines in the order x, y, z. Start row, target and the remaining
    // delimiter flags keep their defaults, under which the tests' space-separated lines split into
    // fields.
    static OvTaskPolylineLoaderParam spaceParam(const QString& path)
    {
        OvTaskPolylineLoaderParam param;
        param.SetName(QStringLiteral("Well A-12"));
        param.m_strFileName = path;
        param.m_nXColumn = 0;
        param.m_nYColumn = 1;
        param.m_nZColumn = 2;
        param.m_bOther = false;
        return param;
    }

    QTemporaryDir m_dir;
    QString m_path;
    // Filled by the message box hook and emptied in init(), so it holds the boxes of the current
    // test.
    QStringList m_boxes;
    std::unique_ptr<OvUiTestProject> m_project;
};

OV_UI_TEST_MAIN(TestPolylineLoad)
#include "tst_polylineload.moc"
