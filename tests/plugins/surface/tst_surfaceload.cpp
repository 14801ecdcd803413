/*
 * Tests the loading of a surface grid from a text file, from recognising the format to the
 * finished object in the project tree. The format dialog and the load page are driven first, by
 * their child widgets and slots; then the reader thread runs with a prepared parameter; the last
 * tests go through the menu, dialogs, task and thread together. Message boxes are caught by a hook
 * and log messages by a recorder, so refusals are compared as text. A started thread or task is
 * held in a QPointer, and the test waits for that to become null before it looks at the tree.
 */
#include "OvUiTestFixture.h"

#include "OvDlgSurfaceFormatSelect.h"
#include "OvFileWrites.h"
#include "OvFolderObject.h"
#include "OvMenuAgencyFactory.h"
#include "OvPageSurfaceLoadParam.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvSurfaceTestSupport.h"
#include "OvTaskSurfaceLoader.h"
#include "OvTaskSurfaceLoaderParam.h"
#include "OvTextFileLoadThread.h"
#include "OvUiPrompts.h"

#include "../../runtime/OvFileSizeLimit.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {

// A reader whose run is asked to stop as it begins, as the threads panel's cancel does.
class OvCancelledLoadThread : public OvTextFileLoadThread
{
protected:
    // The request has to be made inside the run: QThread ignores requestInterruption() while the
    // thread is not running, so asking before the start would be lost.
    void run() override
    {
        requestInterruption();
        OvTextFileLoadThread::run();
    }
};

// Three columns by two rows. The steps the tests expect follow from it: (403600 - 403500) / (3 -
// 1) = 50 in x and (4788750 - 4788700) / (2 - 1) = 50 in y. The third value, 1.70141e+38, is the
// one the loaded surface reports as its invalid value.
const QByteArray kGrid = "DSAA\n3 2\n403500 403600\n4788700 4788750\n1.5 6\n1.5 2 1.70141e+38\n4 5 6\n";

// Finds a visible T that is either a top-level widget itself or a child of one. Hidden widgets are
// passed over, so a dialog that was closed but not yet deleted is not returned. Of each window's
// children only the first T is looked at. Gives null when nothing matches, which callers must
// check.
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

// Gives null for an unknown object name, and the callers use the result unchecked, so renaming an
// edit in the form crashes these tests instead of failing a comparison.
QLineEdit* box(QWidget* page, const char* name)
{
    return page->findChild<QLineEdit*>(QLatin1String(name));
}

// A load of the 3 x 2 grid of the file, as its load page hands it over.
void takeThreeByTwo(OvTaskSurfaceLoaderParam& param, const QString& fileName)
{
    param.m_strFileName = fileName;
    param.m_nColCount = 3;
    param.m_nRowCount = 2;
}

} // namespace

// Qt Test runs init() and cleanup() around each test method, and around each row of those that
// have a _data() partner. The temporary folder and the grid file outlive them all, so a test must
// not write to m_grid.
class TestSurfaceLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The hook answers Ok at once, so no modal box halts the run, and keeps each box as
        // "title|text", the form in which the tests compare them.
        OvUiPrompts::SetMessageBoxHook([this](OvUiPrompts::EBoxKind, QWidget*, const QString& title,
                                              const QString& text, QMessageBox::StandardButtons) {
            m_boxes << title + QLatin1Char('|') + text;
            return QMessageBox::Ok;
        });
        m_grid = m_dir.filePath(QStringLiteral("Top Tarbert.grd"));
        QVERIFY(ovWriteFile(m_grid, kGrid));
    }

    void init()
    {
        m_boxes.clear();
        m_project = std::make_unique<OvUiTestProject>();
    }

    // Runs once the test method has returned, so the trees and dialogs on its stack are gone
    // before the project is. A failed check leaves the method by a return, so this is reached then
    // too.
    void cleanup() { m_project.reset(); }

    // The number is the format code given to IsFileInFormat(). The rows show that the DSAA tag is
    // case sensitive and may be followed by a blank.
    void formatTags_data()
    {
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("passes");
        QTest::newRow("DSAA") << "DSAA" << 0 << true;
        QTest::newRow("DSAA with a blank") << "DSAA " << 0 << true;
        QTest::newRow("dsaa") << "dsaa" << 0 << false;
        QTest::newRow("DSBB as DSAA") << "DSBB" << 0 << false;
        QTest::newRow("binary DSBB") << QString::fromLatin1("DSBB\x05\x01") << 1 << true;
        QTest::newRow("CPS-3 by NCOL") << "! NCOL 443" << 3 << true;
        // The mark stands in the middle of the line here, so a check of the line's start alone
        // would fail this row.
        QTest::newRow("ZMAP anywhere !") << "grid ! name" << 4 << true;
        QTest::newRow("IRAP classic") << "-996 235 50 50" << 5 << true;
        QTest::newRow("IRAP RMS") << "Begin GEOMATIC file header " << 6 << true;
        QTest::newRow("EarthVision") << "# Type: scattered data" << 7 << true;
        QTest::newRow("XYZ") << "2 1.70141E+038" << 8 << true;
        QTest::newRow("Photon") << "# Photon Systems ASCII Format v1.0" << 9 << true;
        // The line is a good DSAA tag, so a pass would mean that a code outside the known ones
        // falls back to format 0.
        QTest::newRow("no format") << "DSAA" << 10 << false;
    }

    void formatTags()
    {
        QFETCH(QString, firstLine);
        QFETCH(int, format);
        QFETCH(bool, passes);
        QCOMPARE(OvDlgSurfaceFormatSelect::IsFileInFormat(firstLine, format), passes);
    }

    void formatDialogChecksTheTag()
    {
        OvDlgSurfaceFormatSelect dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Surface File and Format "));
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("LstFormats"));
        // With eight rows, the format codes 8 and 9 that formatTags() uses cannot be row numbers
        // of this list.
        QCOMPARE(list->count(), 8);
        QCOMPARE(list->item(0)->text(), QStringLiteral("GS ASCII(DSAA)"));
        QCOMPARE(dialog.GetFormat(), 0);
        QVERIFY(dialog.findChild<QTextEdit*>(QStringLiteral("TxtSample"))->toPlainText().startsWith("DSAA\n$ 443 235"));
        QSignalSpy formats(&dialog, &OvDlgSurfaceFormatSelect::formatSelected);
        QSignalSpy files(&dialog, &OvDlgSurfaceFormatSelect::fileSelected);
        // No file has been named yet: OK then neither complains nor emits anything.
        dialog.slotOK();
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(formats.size(), 0);

        const QString other = m_dir.filePath(QStringLiteral("other.txt"));
        QVERIFY(ovWriteFile(other, "DSBB binary\n"));
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("TxtFileName"));
        name->setText(other);
        // The slot is called directly after each setText(), so the test does not depend on which
        // signal of the edit is connected to it.
        dialog.slotFileChanged();
        dialog.slotOK();
        // Format 0 is still selected while the file begins with DSBB. The refusal must also keep
        // formatSelected from being emitted, as whoever listens would go on with the wrong reader.
        QCOMPARE(m_boxes, QStringList{QStringLiteral("Error!|File is not in the selected format!")});
        QCOMPARE(formats.size(), 0);

        name->setText(m_grid);
        dialog.slotFileChanged();
        QVERIFY(dialog.findChild<QTextEdit*>(QStringLiteral("TxtPreview"))->toPlainText().startsWith("DSAA\n3 2\n"));
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        dialog.slotOK();
        QCOMPARE(formats.size(), 1);
        QCOMPARE(formats[0][0].toInt(), 0);
        QCOMPARE(files[0][0].toString(), m_grid);
        QCOMPARE(accepted.size(), 1);
    }

    // Checks the limits on the preview separately: many short lines stop at the line count, a few
    // very long ones at the line length and the total of characters.
    void previewIsBounded()
    {
        QByteArray text;
        for (int i = 0; i < 100; ++i)
            text += "line " + QByteArray::number(i) + '\n';
        const QString many = m_dir.filePath(QStringLiteral("many.txt"));
        QVERIFY(ovWriteFile(many, text));
        const QString wide = m_dir.filePath(QStringLiteral("wide.txt"));
        QVERIFY(ovWriteFile(wide, QByteArray(20000, 'x') + "\n" + QByteArray(20000, 'y') + "\nend\n"));
        OvDlgSurfaceFormatSelect dialog;
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("TxtFileName"));
        auto* preview = dialog.findChild<QTextEdit*>(QStringLiteral("TxtPreview"));
        name->setText(many);
        dialog.slotFileChanged();
        // All 100 lines together are far below the character limit, so only the line limit of 60
        // can have cut them.
        QCOMPARE(preview->toPlainText().split('\n').size(), 60);
        name->setText(wide);
        dialog.slotFileChanged();
        // Lines are cut at 2000 characters (the line end after ten pieces reads as an
        // empty line); the piece that reaches 32767 characters is the last.
        const QStringList lines = preview->toPlainText().split('\n');
        // The 20000 x make ten pieces of 2000, then comes the empty line, then pieces of y. After
        // six of those the total is 32000, still below 32767; the seventh brings it to 34000 and
        // ends the preview. That is 10 + 1 + 7 = 18 lines, and "end" is not reached.
        QCOMPARE(lines.size(), 18);
        QCOMPARE(lines[0].size(), 2000);
        QVERIFY(lines[10].isEmpty());
        QCOMPARE(lines[17], QString(2000, 'y'));
    }

    void loadPageReadsTheHeader()
    {
        OvTaskSurfaceLoaderParam param;
        OvSheetTaskBaseDialog sheet(&param);
        auto* page = new OvPageSurfaceLoadParam(&sheet);
        sheet.AddPage(page, QStringLiteral("General"));
        page->SetFileName(m_grid);
        // The object name is proposed from the file name without its extension.
        QCOMPARE(box(page, "TxtObjName")->text(), QStringLiteral("Top Tarbert"));
        QCOMPARE(box(page, "TxtCellX")->text(), QStringLiteral("3"));
        QCOMPARE(box(page, "TxtCellY")->text(), QStringLiteral("2"));
        QCOMPARE(box(page, "TxtIncreaseX")->text(), QStringLiteral("50"));
        QCOMPARE(box(page, "TxtIncreaseY")->text(), QStringLiteral("50"));
        QCOMPARE(box(page, "TxtMaxY")->text(), QStringLiteral("4788750"));
        QVERIFY(page->findChild<QTextEdit*>(QStringLiteral("TxtDataPreview"))->toPlainText().startsWith("DSAA"));
        QVERIFY(page->GetPageParameters(&param));
        QCOMPARE(param.GetName(), QStringLiteral("Top Tarbert"));
        QCOMPARE(param.m_strFileName, m_grid);
        // The counts are unsigned, and QCOMPARE wants both sides of one type, hence the suffix.
        QCOMPARE(param.m_nColCount, 3u);
        QCOMPARE(param.m_nRowCount, 2u);
        QCOMPARE(param.m_dXMin, 403500.0);
        QCOMPARE(param.m_dYMax, 4788750.0);
        QCOMPARE(param.m_dZMax, 6.0);
        // An emptied object name loads as "Surface".
        box(page, "TxtObjName")->clear();
        QVERIFY(page->GetPageParameters(&param));
        QCOMPARE(param.GetName(), QStringLiteral("Surface"));
    }

    // The second column is the expected box as the hook records it. A %1 in it stands for the file
    // path, which the test fills in.
    void loadPageRefusesWithoutAHeader_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("box");
        QTest::newRow("not DSAA") << QByteArray("DSBB\n") << QStringLiteral("Error!|Not DSAA File!");
        QTest::newRow("damaged header") << QByteArray("DSAA\n3\n") << QStringLiteral(
                                               "Error!|The header of the DSAA file [%1] is damaged!");
    }

    void loadPageRefusesWithoutAHeader()
    {
        QFETCH(QByteArray, text);
        // This local hides the helper box() for the rest of the method.
        QFETCH(QString, box);
        const QString path = m_dir.filePath(QStringLiteral("bad.grd"));
        QVERIFY(ovWriteFile(path, text));
        OvTaskSurfaceLoaderParam param;
        OvSheetTaskBaseDialog sheet(&param);
        auto* page = new OvPageSurfaceLoadParam(&sheet);
        sheet.AddPage(page, QStringLiteral("General"));
        page->SetFileName(path);
        QCOMPARE(m_boxes, QStringList{box.contains(QLatin1String("%1")) ? box.arg(path) : box});
        // The form's sample geometry must never reach a load.
        QVERIFY(!page->IsParameterOK());
        QVERIFY(!page->GetPageParameters(&param));
        // Starts as true so that the check below fails if the call leaves it untouched. OnApply is
        // called by name through the meta-object, which also returns its result.
        bool applied = true;
        QVERIFY(QMetaObject::invokeMethod(&sheet, "OnApply", Q_RETURN_ARG(bool, applied)));
        QVERIFY(!applied);
        // Only the last box is compared, since the one from SetFileName() is already in the list.
        QCOMPARE(m_boxes.last(), QStringLiteral("OvExplorer2009.12|Getting parameter error!"));
    }

    // The lower bound stays at the 403500 read from the grid file; each row changes the x count
    // and the upper bound. The step is (maximum - 403500) / (cells - 1), for example 100 / 3 in
    // the last row, shown with 15 significant digits.
    void incrementSlots_data()
    {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("increment");
        QTest::addColumn<bool>("accepted");
        // A single node has no step, and the division would be by zero; 0 is shown and the page
        // still accepts it.
        QTest::newRow("one node") << "1" << "403600" << "0" << true;
        QTest::newRow("no node") << "0" << "403600" << "0" << false;
        QTest::newRow("equal bounds") << "3" << "403500" << "0" << true;
        // The plain formula would give (403000 - 403500) / 2 = -250. The page shows 0 instead and
        // refuses the parameters.
        QTest::newRow("reversed") << "3" << "403000" << "0" << false;
        QTest::newRow("a third, to every digit shown") << "4" << "403600" << "33.3333333333333" << true;
    }

    void incrementSlots()
    {
        QFETCH(QString, cells);
        QFETCH(QString, maximum);
        QFETCH(QString, increment);
        QFETCH(bool, accepted);
        OvTaskSurfaceLoaderParam param;
        OvSheetTaskBaseDialog sheet(&param);
        auto* page = new OvPageSurfaceLoadParam(&sheet);
        page->SetFileName(m_grid);
        box(page, "TxtCellX")->setText(cells);
        box(page, "TxtMaxX")->setText(maximum);
        // setText() does not emit editingFinished, so it is emitted by hand to have the increment
        // worked out again.
        emit box(page, "TxtMaxX")->editingFinished();
        QCOMPARE(box(page, "TxtIncreaseX")->text(), increment);
        QCOMPARE(page->IsParameterOK(), accepted);
    }

    // Follows a good load to its end: the surface must hang under the folder whose ID the thread
    // was given, with the geometry of the parameter and the values of the file.
    void threadHandsTheSurfaceOver()
    {
        OvTestTree tree(1, true);
        auto* folder = new OvFolderObject;
        folder->SetID(OvObject::CreateUniqueID());
        folder->SetName(QStringLiteral("Grids"));
        GetViewsManager()->slotAddDataObj(folder);
        OvTaskSurfaceLoaderParam param;
        param.SetName(QStringLiteral("Horizon"));
        takeThreeByTwo(param, m_grid);
        param.m_dXMin = 403500;
        param.m_dXMax = 403600;
        param.m_dYMin = 4788700;
        param.m_dYMax = 4788750;
        param.m_dZMin = 1.5;
        param.m_dZMax = 6;
        QPointer<OvTextFileLoadThread> thread = new OvTextFileLoadThread;
        QSignalSpy percents(thread.data(), &OvThread::sigProcessPercent);
        thread->m_nParentID = folder->GetID();
        QVERIFY(thread->StartWithParameter(&param));
        // The thread works on its own copy.
        param.m_strFileName.clear();
        // The test never deletes the thread, so a null pointer means it has finished and been
        // removed. QTRY_VERIFY keeps the event loop turning meanwhile, which queued calls to this
        // thread and deferred deletion need.
        QTRY_VERIFY(thread.isNull());
        QCOMPARE(tree.topLevelItem(0)->childCount(), 1);
        QTreeWidgetItem* item = tree.topLevelItem(0)->child(0);
        QCOMPARE(item->text(0), QStringLiteral("Horizon"));
        QCOMPARE(item->text(1), QStringLiteral("OvSurface"));
        auto* node = static_cast<OvTreeViewItem*>(item)->GetEmbedNode();
        auto* surface = dynamic_cast<OvSurface*>(node->GetEmbedObject());
        QVERIFY(surface);
        // The reader made the surface in its own thread. It must belong to this one by now,
        // because a QObject gets its events in the thread it lives in, and the reader's has ended.
        QCOMPARE(surface->thread(), QThread::currentThread());
        OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
        QCOMPARE(info->colCount, 3u);
        QCOMPARE(info->xMax, 403600.0);
        QCOMPARE(info->GetRowSpace(), 50.0);
        QCOMPARE(info->invalidValue, 1.70141e38);
        QCOMPARE(info->dataMin, 1.5);
        // The values keep the order of the file, row after row, and the invalid one stays in its
        // place rather than being dropped.
        QCOMPARE(ovValuesOf(*surface), (std::vector<double>{1.5, 2, 1.70141e38, 4, 5, 6}));
        QCOMPARE(percents.first()[1].toString(), QStringLiteral("Started reading file"));
    }

    void failedReadLeavesNoSurface()
    {
        OvTestTree tree(1, true);
        OvLogRecorder log;
        const QString path = m_dir.filePath(QStringLiteral("short.grd"));
        // The header promises 3 x 2 = 6 values and only three follow.
        QVERIFY(ovWriteFile(path, "DSAA\n3 2\n0 1\n0 1\n0 1\n1 2 3"));
        OvTaskSurfaceLoaderParam param;
        takeThreeByTwo(param, path);
        QPointer<OvTextFileLoadThread> thread = new OvTextFileLoadThread;
        QVERIFY(thread->StartWithParameter(&param));
        QTRY_VERIFY(thread.isNull());
        QCOMPARE(tree.topLevelItemCount(), 0);
        QCOMPARE(log.texts, QStringList{QStringLiteral("File length is not enough, check the file [%1] please.").arg(path)});
    }

    void fullDiskLoadsNoSurface_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("content");
        // Whether the disk refuses at the sync of the values file (as a network share reports a
        // failed write back), not at the write.
        QTest::addColumn<bool>("syncFails");
        // The header agrees with itself: 390 / 10 + 1 = 40 columns, 290 / 10 + 1 = 30 rows, and
        // the 1200 values below run from 1 to 1200, five to a line.
        QByteArray cps = "FSASCI 0 1 \"C\" 0 1e30 0\nFSATTR 0 0\nFSLIMI 500000 500390 4100000 4100290 1 1200\n"
                         "FSNROW 30 40\nFSXINC 10 10\n->G\n";
        for (int i = 0; i < 40 * 30; ++i)
            cps += QByteArray::number(1 + i) + (i % 5 == 4 ? "\n" : " ");
        QTest::newRow("Surfer ASCII") << int(OvDlgSurfaceFormatSelect::GS_ASCII_DSAA) << kGrid << false;
        QTest::newRow("CPS-3") << int(OvDlgSurfaceFormatSelect::CPS_3_Grid_ASCII) << cps << false;
        QTest::newRow("Surfer ASCII, the sync fails") << int(OvDlgSurfaceFormatSelect::GS_ASCII_DSAA) << kGrid << true;
        QTest::newRow("CPS-3, the sync fails") << int(OvDlgSurfaceFormatSelect::CPS_3_Grid_ASCII) << cps << true;
    }

    // A load whose values the disk cannot hold adds no surface, and says why, whichever reader
    // made the values and whichever step of the write the disk refused.
    void fullDiskLoadsNoSurface()
    {
        QFETCH(int, format);
        QFETCH(QByteArray, content);
        QFETCH(bool, syncFails);
        const QString file = m_dir.filePath(QStringLiteral("full disk %1.grd").arg(format));
        // Written before the size limit is set, as the limit would apply to this file too. Rows of
        // the same format share the name and overwrite it.
        QVERIFY(ovWriteFile(file, content));
        OvTestTree tree(1, true);
        OvLogRecorder log;
        OvTaskSurfaceLoaderParam param;
        takeThreeByTwo(param, file);
        QPointer<OvTextFileLoadThread> thread = new OvTextFileLoadThread;
        thread->m_nFormat = format;
        {
            // The limit and the hook must cover the whole run of the thread, so the wait is inside
            // this block. Rows without a sync failure rely on the limit alone, as the hook then
            // returns 0 for every step; the others lift the limit and return EIO at the sync.
            const FileSizeLimit limit(syncFails ? RLIM_INFINITY : 64);
            OvFileWrites::SetFaultHook([syncFails](OvFileWrites::EStep step, const QString&) {
                return syncFails && step == OvFileWrites::eSync ? EIO : 0;
            });
            // A failed check returns from the method at once; the guard removes the hook even
            // then, so that later tests do not inherit the fault.
            const auto noFault = qScopeGuard([] { OvFileWrites::SetFaultHook(nullptr); });
            QVERIFY(thread->StartWithParameter(&param));
            QTRY_VERIFY(thread.isNull());
        }
        QCOMPARE(tree.topLevelItemCount(), 0);
        // Two messages are expected, in this order: the cause, naming the file that could not be
        // written, then the surface file whose load failed for it.
        QCOMPARE(log.texts.size(), 2);
        // The pattern accepts one file name directly in the project folder, since the name of the
        // values file is not known here. Folder and system text are escaped because their dots or
        // brackets would act as pattern signs, and both go into one arg() call so that a "%2" in
        // the path is not replaced.
        if (syncFails)
            QVERIFY2(QRegularExpression(QStringLiteral("^Fail to write file \\[%1/[^\\]/]+\\]: %2\\.$")
                                            .arg(QRegularExpression::escape(m_project->folder()),
                                                 QRegularExpression::escape(qt_error_string(EIO))))
                         .match(log.texts[0])
                         .hasMatch(),
                     qPrintable(log.texts[0]));
        else
            QVERIFY2(ovToldFileTooLarge(log.texts[0], m_project->folder()), qPrintable(log.texts[0]));
        QCOMPARE(log.texts[1], QStringLiteral("Fail to store the values of surface file [%1].").arg(file));
    }

    void cancelledRunHandsOverNothing()
    {
        OvTestTree tree(1, true);
        OvLogRecorder log;
        OvTaskSurfaceLoaderParam param;
        takeThreeByTwo(param, m_grid);
        QPointer<OvTextFileLoadThread> thread = new OvCancelledLoadThread;
        QVERIFY(thread->StartWithParameter(&param));
        QTRY_VERIFY(thread.isNull());
        QCOMPARE(tree.topLevelItemCount(), 0);
        // A cancel is no error: the run ends without a message as well as without a surface.
        QVERIFY(log.texts.isEmpty());
    }

    void refusesAnotherParameter()
    {
        // Can live on the stack only because both starts are refused. A thread that has started is
        // deleted once it ends, as the other tests rely on.
        OvTextFileLoadThread thread;
        OvTaskParameter other;
        QVERIFY(!thread.StartWithParameter(&other));
        QVERIFY(!thread.StartWithParameter(nullptr));
        QVERIFY(!thread.isRunning());
    }

    // Right-click a folder, Load Surface, pick the file, accept the page: the surface
    // appears under the folder.
    void loadThroughTheFolderMenu()
    {
        OvTestMainWindow main;
        OvTestTree tree(1, true);
        auto* folder = new OvFolderObject;
        folder->SetID(OvObject::CreateUniqueID());
        folder->SetName(QStringLiteral("Grids"));
        GetViewsManager()->slotAddDataObj(folder);
        OvObjNode* node = static_cast<OvTreeViewItem*>(tree.topLevelItem(0))->GetEmbedNode();
        QMenu menu;
        OvMenuAgencyFactory::AppendPopupMenu(node, &menu);
        QMenu* load = nullptr;
        for (QAction* action : menu.actions()) {
            if (action->menu() && action->text() == QStringLiteral("Load Surface"))
                load = action->menu();
        }
        QVERIFY(load);
        QCOMPARE(load->actions().first()->text(), QStringLiteral("File Format Preview Dialog..."));
        // Triggering the action returns with the dialog still open, so it is looked up among the
        // visible widgets and driven from here.
        load->actions().first()->trigger();

        auto* dialog = topLevel<OvDlgSurfaceFormatSelect>();
        QVERIFY(dialog);
        // The task is a child of the dialog at this point, which is how the test gets hold of it.
        QPointer<OvTaskSurfaceLoader> task = dialog->findChild<OvTaskSurfaceLoader*>();
        QVERIFY(task);
        QCOMPARE(task->m_nParentID, folder->GetID());
        dialog->findChild<QLineEdit*>(QStringLiteral("TxtFileName"))->setText(m_grid);
        dialog->slotFileChanged();
        // Accepting the format makes the task open the load page for the same file; its sheet is
        // the next visible window.
        dialog->slotOK();
        auto* sheet = topLevel<OvSheetTaskBaseDialog>();
        QVERIFY(sheet);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Load Surface file"));
        QVERIFY(QMetaObject::invokeMethod(sheet, "accept"));
        // Accepting the sheet starts the reader in the background, so the new item has to be
        // waited for.
        QTRY_COMPARE(tree.topLevelItem(0)->childCount(), 1);
        QCOMPARE(tree.topLevelItem(0)->child(0)->text(0), QStringLiteral("Top Tarbert"));
        // The task went with its last dialog.
        QTRY_VERIFY(task.isNull());
        QVERIFY(m_boxes.isEmpty());
    }

    void cancellingTheFormatDialogEndsTheTask()
    {
        OvTestMainWindow main;
        QPointer<OvTaskSurfaceLoader> task = new OvTaskSurfaceLoader;
        task->Execute();
        OvTaskParameter* first = task->GetParameter();
        QVERIFY(dynamic_cast<OvTaskSurfaceLoaderParam*>(first));
        // A second Execute() must keep the parameter of the first, not make another one.
        task->Execute();
        QCOMPARE(task->GetParameter(), first);
        auto* dialog = qobject_cast<OvDlgSurfaceFormatSelect*>(task->parent());
        QVERIFY(dialog);
        // The dialog is the parent of the task, and rejecting it must end the task too. This may
        // happen only when the event loop runs, hence the wait.
        dialog->reject();
        QTRY_VERIFY(task.isNull());
    }

private:
    // Shared by all tests, so each file written here needs a name of its own. The folder is
    // removed along with the test object.
    QTemporaryDir m_dir;
    QString m_grid;
    QStringList m_boxes;
    std::unique_ptr<OvUiTestProject> m_project;
};

// The moc file included next is needed because the Q_OBJECT class is defined in a .cpp; Qt Test
// finds the test slots through the meta-object in it.
OV_UI_TEST_MAIN(TestSurfaceLoad)
#include "tst_surfaceload.moc"
