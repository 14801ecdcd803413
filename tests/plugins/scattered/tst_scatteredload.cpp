/*
 * Loads scattered points from text files through the two reader threads, and drives the dialog
 * pages that gather the readers' parameters. A thread test writes its input into m_dir, fills a
 * parameter, starts the thread and waits for a QPointer to it to turn null. It then looks at the
 * object tree for what was added and at the recorded log for what was said. A page test feeds
 * files to a page, checks the preview and choosers, and compares the parameter gathered from them.
 * Message boxes are caught by a hook and kept in m_boxes, so none waits for a click.
 */
#include "OvUiTestFixture.h"
#include "OvNumberFieldTesting.h"

#include "OvFolderObject.h"
#include "OvLogRecorder.h"
#include "OvPageTaskScatterdPoint.h"
#include "OvPageTaskScatteredDataLoad.h"
#include "OvScatteredAttrPoints.h"
#include "OvScatteredAttrPointsInfo.h"
#include "OvScatteredPoints.h"
#include "OvScatteredPointsInfo.h"
#include "OvScatteredPointsLayers.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvSheetTaskScatteredDataLoad.h"
#include "OvTaskScatteredAttrLoaderParam.h"
#include "OvTaskScatteredLoaderParam.h"
#include "OvThreadScatteredDataReader.h"
#include "OvThreadScatteredPointsLoader.h"
#include "OvUiPrompts.h"

#include "../../runtime/OvFileSizeLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

#include <cmath>

namespace {

// The cast is unchecked, so the item must be an OvTreeViewItem. Callers test the object's real
// type with dynamic_cast.
OvObject* objectOf(QTreeWidgetItem* item)
{
    return static_cast<OvTreeViewItem*>(item)->GetEmbedNode()->GetEmbedObject();
}

// The files of a load, x, y and z in their first three columns.
template <class Param>
void takeXyz(Param& param, const QStringList& files)
{
    // Works on either loader's parameter by field name. Columns count from 0, so the first
    // attribute column after x, y and z is 3.
    param.m_listFiles = files;
    param.m_nColumnX = 0;
    param.m_nColumnY = 1;
    param.m_nColumnZ = 2;
}

} // namespace

class TestScatteredLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Installed once for the run. Without it a modal box would stop the test until someone
        // clicked. Answering Ok lets the calling code go on, and title and text are kept as
        // "title|text" for comparison.
        OvUiPrompts::SetMessageBoxHook([this](OvUiPrompts::EBoxKind, QWidget*, const QString& title,
                                              const QString& text, QMessageBox::StandardButtons) {
            m_boxes << title + QLatin1Char('|') + text;
            return QMessageBox::Ok;
        });
    }

    void init()
    {
        // Tests compare the whole list, so boxes from an earlier test must not remain.
        m_boxes.clear();
        m_project = std::make_unique<OvUiTestProject>();
    }

    void cleanup() { m_project.reset(); }

    // Two files, a header and a duplicate: one point set under the folder, with the
    // header counted once in a warning and the last duplicate kept.
    void pointsLoadUnderTheFolder()
    {
        OvTestTree tree(1, true);
        // The folder is handed to the views manager and then serves, by its ID, as the parent of
        // the loaded points.
        auto* folder = new OvFolderObject;
        folder->SetID(OvObject::CreateUniqueID());
        folder->SetName(QStringLiteral("Wells"));
        GetViewsManager()->slotAddDataObj(folder);
        const QString a = m_dir.filePath(QStringLiteral("a.csv"));
        const QString b = m_dir.filePath(QStringLiteral("b.csv"));
        QVERIFY(ovWriteFile(a, "X,Y,Z\n1,2,3\n4,5,6\n"));
        // The two files hold five rows of numbers. (1,2,3) occurs twice and counts once, and the
        // row with z -9999.99 is dropped as invalid, which leaves (1,2,3), (4,5,6) and (0,-1,10).
        QVERIFY(ovWriteFile(b, "1,2,3\n7,8,-9999.99\n0,-1,10\n"));
        OvLogRecorder warnings(OvEventsLog::eWarning);
        OvTaskScatteredLoaderParam param;
        param.SetName(QStringLiteral("Tops"));
        takeXyz(param, QStringList{a, b});
        // The thread object deletes itself when it has finished, so it lives on the heap and is
        // watched through a QPointer, which turns null at that moment.
        QPointer<OvThreadScatteredPointsLoader> thread = new OvThreadScatteredPointsLoader;
        // Connected before the start so that no message is missed; the spy keeps what it recorded
        // after the thread object is gone.
        QSignalSpy messages(thread.data(), &OvThread::sigProcessMessage);
        thread->m_nParentID = folder->GetID();
        QVERIFY(thread->StartWithParameter(&param));
        // Emptying the list right after the start shows that the thread works from its own copy of
        // the parameter.
        param.m_listFiles.clear();
        // The macro runs the event loop while it waits, which the queued hand-over to the tree and
        // the deferred deletion both need. A plain wait on the thread would block them.
        QTRY_VERIFY(thread.isNull());
        QCOMPARE(tree.topLevelItem(0)->childCount(), 1);
        QTreeWidgetItem* item = tree.topLevelItem(0)->child(0);
        QCOMPARE(item->text(0), QStringLiteral("Tops"));
        QCOMPARE(item->text(1), QStringLiteral("OvScatteredPoints"));
        auto* points = dynamic_cast<OvScatteredPoints*>(objectOf(item));
        QVERIFY(points);
        // The points must end up belonging to the GUI thread, because a QObject left with a
        // finished thread receives no more events.
        QCOMPARE(points->thread(), QThread::currentThread());
        std::vector<Ov3DPoint> xyz;
        QVERIFY(points->GetScatteredPoints(xyz));
        QCOMPARE(xyz.size(), size_t(3));
        auto* info = dynamic_cast<OvScatteredPointsInfo*>(points->GetDataObjInfo());
        // The limits come from the kept points: y -1 and z 10 are from the last row of b. The
        // dropped -9999.99 would otherwise have become the data minimum.
        QCOMPARE(info->limit.GetMinY(), -1.0);
        QCOMPARE(info->limit.GetMaxZ(), 10.0);
        QCOMPARE(info->dataMin, 3.0);
        QCOMPARE(info->dataMax, 10.0);
        // Only the header of a is reported. The duplicate and the invalid row in b are left out
        // without a warning.
        QCOMPARE(warnings.texts,
                 QStringList{QStringLiteral("Skipped 1 row(s) of file [%1] whose chosen columns are not numbers.")
                                 .arg(a)});
        // Only the last message is checked, so progress messages before it may change freely.
        QCOMPARE(messages.last()[0].toString(), QStringLiteral("Finished Reading File."));
    }

    void noRowLostUnsaid_data()
    {
        QTest::addColumn<bool>("attributes");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("warning");
        // The mark is a string of its own because a hex escape takes in all the hex digits that
        // follow it: "\xBF1" in one literal would be read as a single, too large, character.
        const QByteArray mark = "\xEF\xBB\xBF";
        // Two rows are good. The row ending in a comma and the one with nothing between its commas
        // both lack a coordinate and count as short; the empty line and the line of blanks count
        // as nothing.
        const QByteArray shortRows = "1,2,3\n948.649,802.364,\n1,,3\n\n  \n4,5,6\n";
        // The header has enough fields but no numbers and one row is short, so the warning must
        // give a total of 2 and then split it by reason.
        const QByteArray both = "X,Y,Z\n1,2,3\n948.649,802.364,\n4,5,6\n";
        // The same rows run against both readers, which must agree on the points kept and on the
        // wording.
        for (bool attributes : {false, true}) {
            const char* kind = attributes ? "attribute points" : "points";
            QTest::addRow("%s: a byte order mark", kind) << attributes << mark + "1,2,3\n4,5,6\n" << 2 << QString();
            QTest::addRow("%s: short rows", kind)
                << attributes << shortRows << 2 << QStringLiteral("Skipped 2 row(s) of file [%1] with too few fields.");
            QTest::addRow("%s: short rows and a header", kind)
                << attributes << both << 2
                << QStringLiteral("Skipped 2 row(s) of file [%1]: 1 with too few fields, 1 whose chosen columns are "
                                  "not numbers.");
        }
    }

    // A spreadsheet's "CSV UTF-8" starts with a byte order mark: the first point is read all the
    // same. Rows with too few fields (a blank line is none) are counted in the warning.
    void noRowLostUnsaid()
    {
        QFETCH(bool, attributes);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, warning);
        OvTestTree tree(1, true);
        const QString path = m_dir.filePath(QStringLiteral("rows.csv"));
        QVERIFY(ovWriteFile(path, bytes));
        OvLogRecorder warnings(OvEventsLog::eWarning);
        // Typed by the base class so that either reader can be watched in the same way.
        QPointer<OvThread> thread;
        if (attributes) {
            OvTaskScatteredAttrLoaderParam param;
            takeXyz(param, QStringList{path});
            // The file has only three columns, so z serves as the data column as well.
            param.m_vecDataColumns = {2};
            param.m_listDataNames = QStringList{QStringLiteral("z")};
            auto* reader = new OvThreadScatteredDataReader;
            thread = reader;
            QVERIFY(reader->StartWithParameter(&param));
        } else {
            OvTaskScatteredLoaderParam param;
            takeXyz(param, QStringList{path});
            auto* loader = new OvThreadScatteredPointsLoader;
            thread = loader;
            QVERIFY(loader->StartWithParameter(&param));
        }
        QTRY_VERIFY(thread.isNull());
        // No parent ID is set, so the points land at the top level of the tree.
        QCOMPARE(tree.topLevelItemCount(), 1);
        std::vector<Ov3DPoint> xyz;
        // The plain reader gives an OvScatteredPoints. Otherwise the attribute points are fetched
        // and reduced to x, y and z, so that the checks below serve both.
        if (auto* plain = dynamic_cast<OvScatteredPoints*>(objectOf(tree.topLevelItem(0)))) {
            QVERIFY(plain->GetScatteredPoints(xyz));
        } else {
            auto* attributed = dynamic_cast<OvScatteredAttrPoints*>(objectOf(tree.topLevelItem(0)));
            QVERIFY(attributed);
            std::vector<OvNDPoint> points;
            QVERIFY(attributed->GetScatteredPoints(points));
            for (const OvNDPoint& p : points)
                xyz.emplace_back(p.x, p.y, p.z);
        }
        // QTEST fetches the expected count from the "points" column itself, which is why there is
        // no QFETCH for it above.
        QTEST(int(xyz.size()), "points");
        // If the byte order mark were taken as part of the first field, the first row would be
        // lost and the front point would be (4,5,6).
        QCOMPARE(xyz.front().x, 1.0);
        QCOMPARE(xyz.front().z, 3.0);
        // An empty warning column means that nothing at all may be logged at this level.
        QCOMPARE(warnings.texts, warning.isEmpty() ? QStringList() : QStringList{warning.arg(path)});
    }

    void missingFileEndsTheRunWithAMessage()
    {
        OvTestTree tree(1, true);
        OvLogRecorder critical;
        const QString a = m_dir.filePath(QStringLiteral("ok.txt"));
        const QString missing = m_dir.filePath(QStringLiteral("missing.txt"));
        QVERIFY(ovWriteFile(a, "1 2 3\n"));
        OvTaskScatteredLoaderParam param;
        // The readable file stands on both sides of the missing one. The points already read are
        // given up, and the single message shows that the run ended at the gap.
        takeXyz(param, QStringList{a, missing, a});
        QPointer<OvThreadScatteredPointsLoader> thread = new OvThreadScatteredPointsLoader;
        QVERIFY(thread->StartWithParameter(&param));
        QTRY_VERIFY(thread.isNull());
        QCOMPARE(tree.topLevelItemCount(), 0);
        QCOMPARE(critical.texts, QStringList{QStringLiteral("Cannot open file [%1] for reading.").arg(missing)});
    }

    void fullDiskLoadsNoPoints_data()
    {
        QTest::addColumn<bool>("attributes");
        QTest::newRow("points") << false;
        QTest::newRow("attribute points") << true;
    }

    // A load whose points the disk cannot hold adds no points, and says why.
    void fullDiskLoadsNoPoints()
    {
        QFETCH(bool, attributes);
        OvTestTree tree(1, true);
        QByteArray text;
        // x and y change from row to row so that no point is dropped as a duplicate. As three
        // doubles each, 700 points would take 16800 bytes, well over the limit of 4096 set below.
        for (int i = 0; i < 700; ++i)
            text += QByteArray::number(500000.25 + 7.5 * i, 'f', 2) + ' ' + QByteArray::number(4100000.75 + i, 'f', 2) +
                    " -1250.5 0.25 " + QByteArray::number(1e-6 * i) + "\n";
        const QString path = m_dir.filePath(QStringLiteral("full disk.txt"));
        // Written before the limit applies, because this text is itself longer than 4096 bytes.
        QVERIFY(ovWriteFile(path, text));
        OvLogRecorder log;
        OvTaskScatteredLoaderParam plain;
        OvTaskScatteredAttrLoaderParam attributed;
        takeXyz(plain, QStringList{path});
        takeXyz(attributed, QStringList{path});
        attributed.m_vecDataColumns = {3, 4};
        attributed.m_listDataNames = QStringList{"por", "perm"};
        QPointer<OvThread> thread;
        {
            // The limit lasts as long as this block, so the wait for the thread has to be inside
            // it; otherwise the points might be stored after the limit is lifted.
            const FileSizeLimit limit(4096);
            if (attributes) {
                auto* reader = new OvThreadScatteredDataReader;
                thread = reader;
                QVERIFY(reader->StartWithParameter(&attributed));
            } else {
                auto* loader = new OvThreadScatteredPointsLoader;
                thread = loader;
                QVERIFY(loader->StartWithParameter(&plain));
            }
            QTRY_VERIFY(thread.isNull());
        }
        QCOMPARE(tree.topLevelItemCount(), 0);
        // Two messages in order: the reason, naming a file in the project folder, and then the
        // source file whose points were lost.
        QCOMPARE(log.texts.size(), 2);
        QVERIFY2(ovToldFileTooLarge(log.texts[0], m_project->folder()), qPrintable(log.texts[0]));
        QCOMPARE(log.texts[1], QStringLiteral("Fail to store the points read from [%1].").arg(path));
    }

    void stoppedReadHandsNothingOver()
    {
        OvTestTree tree(1, true);
        QByteArray text;
        // The file is long and is listed three times so that the reader is still at work when the
        // request to stop arrives.
        for (int i = 0; i < 300000; ++i)
            text += QByteArray::number(i) + " 1 2\n";
        const QString path = m_dir.filePath(QStringLiteral("big.txt"));
        QVERIFY(ovWriteFile(path, text));
        OvTaskScatteredLoaderParam param;
        takeXyz(param, QStringList{path, path, path});
        QPointer<OvThreadScatteredPointsLoader> thread = new OvThreadScatteredPointsLoader;
        QVERIFY(thread->StartWithParameter(&param));
        // This only sets a flag that the thread has to look at by itself, so the end still has to
        // be waited for.
        thread->requestInterruption();
        QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), 30000);
        // Delivers events that are still queued, so a hand-over sent just before the stop would
        // show up in the count below.
        QCoreApplication::processEvents();
        QCOMPARE(tree.topLevelItemCount(), 0);
    }

    void emptyFileCreatesNothingAndSaysSo()
    {
        OvTestTree tree(1, true);
        OvLogRecorder warnings(OvEventsLog::eWarning);
        const QString empty = m_dir.filePath(QStringLiteral("empty.txt"));
        QVERIFY(ovWriteFile(empty, ""));
        OvTaskScatteredLoaderParam param;
        // Only x and y are chosen here; the z column keeps its default.
        param.m_listFiles = QStringList{empty};
        param.m_nColumnX = 0;
        param.m_nColumnY = 1;
        QPointer<OvThreadScatteredPointsLoader> thread = new OvThreadScatteredPointsLoader;
        QVERIFY(thread->StartWithParameter(&param));
        QTRY_VERIFY(thread.isNull());
        QCOMPARE(tree.topLevelItemCount(), 0);
        QCOMPARE(warnings.texts, QStringList{QStringLiteral("No point was read from file [%1].").arg(empty)});
    }

    void refusesAnInvalidParameter()
    {
        // This loader can live on the stack because it is not meant to start; those that run
        // delete themselves and must come from new.
        OvThreadScatteredPointsLoader thread;
        OvTaskScatteredLoaderParam param;
        param.m_strDelimOther.clear();
        QVERIFY(!thread.StartWithParameter(&param));
        // The parameter of the attribute reader is refused by the points loader as well, and
        // neither call may leave the thread running.
        OvTaskScatteredAttrLoaderParam attr;
        QVERIFY(!thread.StartWithParameter(&attr));
        QVERIFY(!thread.isRunning());
    }

    void attributePointsWithTheirLayers()
    {
        OvTestTree tree(1, true);
        const QString path = m_dir.filePath(QStringLiteral("attr.txt"));
        // The last row has an invalid z and no perm value. A missing attribute, unlike a missing
        // coordinate, does not cost the row its point, so three points are expected below.
        QVERIFY(ovWriteFile(path, "x y z por perm\n0 0 1 0.1 10\n500 200 3 0.3 30\n250 100 -9999.99 0.2\n"));
        OvTaskScatteredAttrLoaderParam param;
        param.SetName(QStringLiteral("Cores"));
        takeXyz(param, QStringList{path});
        param.m_vecDataColumns = {3, 4};
        param.m_listDataNames = QStringList{"por", "perm"};
        QPointer<OvThreadScatteredDataReader> thread = new OvThreadScatteredDataReader;
        QVERIFY(thread->StartWithParameter(&param));
        QTRY_VERIFY(thread.isNull());
        QCOMPARE(tree.topLevelItemCount(), 1);
        auto* points = dynamic_cast<OvScatteredAttrPoints*>(objectOf(tree.topLevelItem(0)));
        QVERIFY(points);
        QCOMPARE(points->GetName(), QStringLiteral("Cores"));
        QCOMPARE(points->GetLayerCount(), 2u);
        QCOMPARE(points->GetInvalidValue(), -9999.99);
        auto* info = dynamic_cast<OvScatteredAttrPointsInfo*>(points->GetDataObjInfo());
        // The invalid z stays with its point but widens nothing.
        QCOMPARE(points->GetScatteredPointsCount(), quint64(3));
        QCOMPARE(info->limit.GetMinZ(), 1.0);
        QCOMPARE(info->limit.GetMaxX(), 500.0);
        QCOMPARE(tree.topLevelItem(0)->childCount(), 1);
        // Reading data columns also creates a child object for the layers, which finds its points
        // through its parent.
        auto* layers = dynamic_cast<OvScatteredPointsLayers*>(objectOf(tree.topLevelItem(0)->child(0)));
        QVERIFY(layers);
        QCOMPARE(layers->GetName(), QStringLiteral("Layers"));
        QCOMPARE(layers->GetAttrPoints(), points);
        // The range spans all layers together: por reaches only 0.3, so the 30 comes from perm.
        QCOMPARE(layers->Get3DDataObjInfo()->dataMax, 30.0);
    }

    // With no data columns chosen, the points are still added but get no layers child.
    void attributePointsWithoutLayers()
    {
        OvTestTree tree(1, true);
        const QString path = m_dir.filePath(QStringLiteral("plain.txt"));
        QVERIFY(ovWriteFile(path, "0 0 1\n1 1 2\n"));
        OvTaskScatteredAttrLoaderParam param;
        takeXyz(param, QStringList{path});
        QPointer<OvThreadScatteredDataReader> thread = new OvThreadScatteredDataReader;
        QVERIFY(thread->StartWithParameter(&param));
        QTRY_VERIFY(thread.isNull());
        QCOMPARE(tree.topLevelItemCount(), 1);
        QCOMPARE(tree.topLevelItem(0)->childCount(), 0);
    }

    void pointsPagePreviewAndGather()
    {
        const QString path = m_dir.filePath(QStringLiteral("Tops.csv"));
        QVERIFY(ovWriteFile(path, "X,Y,Z,Name\n1,2,3,A\n4,5,6,B\n"));
        OvTaskScatteredLoaderParam param;
        OvSheetTaskBaseDialog sheet(&param);
        auto* page = new OvPageTaskScatterdPoint(&sheet);
        sheet.AddPage(page, QStringLiteral("General"));
        // The page is not acceptable until it has a file.
        QVERIFY(!page->IsParameterOK());
        // The repeated path and the file that does not exist are both ignored, so one entry
        // remains.
        page->AddFiles({path, path, m_dir.filePath("none.csv")});
        QCOMPARE(page->ListFiles->count(), 1);
        // The object name is proposed from the file name without its extension.
        QCOMPARE(page->TxtObjName->text(), QStringLiteral("Tops"));
        QCOMPARE(page->GetColumnCount(), 4);
        // The preview shows the header as an ordinary row, so the first point is in table row 1.
        QCOMPARE(page->tableWidget->rowCount(), 3);
        QCOMPARE(page->tableWidget->item(1, 2)->text(), QStringLiteral("3"));
        // The choosers start with x, y and z on the first three columns.
        QCOMPARE(page->CboXColumn->currentText(), QStringLiteral("Column 1"));
        QCOMPARE(page->CboZColumn->currentText(), QStringLiteral("Column 3"));
        // "Other" needs its text, so ticking it opens the box.
        QVERIFY(!page->TxtOtherDelim->isEnabled());
        page->ChkDelimOther->setChecked(true);
        QVERIFY(page->TxtOtherDelim->isEnabled());
        page->ChkDelimOther->setChecked(false);
        // The invalid value takes numbers only.
        page->TxtInvalidValue->clear();
        // Typed as keys because a validator checks typing but not setText(). The letters must
        // leave the box empty.
        QTest::keyClicks(page->TxtInvalidValue, QStringLiteral("abc"));
        QCOMPARE(page->TxtInvalidValue->text(), QString());
        QTest::keyClicks(page->TxtInvalidValue, QStringLiteral("-1e30"));
        // The page counts rows from 1 and the parameter from 0, so 2 is gathered as 1.
        page->SpinStartRow->setValue(2);
        QVERIFY(page->GetPageParameters(&param));
        QCOMPARE(param.GetName(), QStringLiteral("Tops"));
        QCOMPARE(param.m_listFiles, QStringList{path});
        QCOMPARE(param.m_nColumnX, 0);
        QCOMPARE(param.m_nColumnZ, 2);
        QCOMPARE(param.m_nStartRow, qint64(1));
        QCOMPARE(param.m_dInvalidValue, -1e30);
        QVERIFY(!param.m_bDelimOther);
        // The same column twice is refused, with a warning in the log.
        OvLogRecorder warnings(OvEventsLog::eWarning);
        // Entry 0 of a chooser means no column, so index 1 is column 1, the one x already uses.
        page->CboZColumn->setCurrentIndex(1);
        QVERIFY(!page->GetPageParameters(&param));
        QCOMPARE(warnings.texts, QStringList{"x, y or z geometry in the same column."});
        // Going without z is allowed, and the parameter then holds -1, the chooser index less one.
        page->CboZColumn->setCurrentIndex(0);
        QVERIFY(page->GetPageParameters(&param));
        QCOMPARE(param.m_nColumnZ, -1);
        // An emptied invalid-value box drops nothing.
        page->TxtInvalidValue->clear();
        QVERIFY(page->GetPageParameters(&param));
        // NaN equals no number, so a comparison with it cannot drop a point.
        QVERIFY(std::isnan(param.m_dInvalidValue));
    }

    void pointsPageOnAnUnreadableFile()
    {
        OvTaskScatteredLoaderParam param;
        OvSheetTaskBaseDialog sheet(&param);
        auto* page = new OvPageTaskScatterdPoint(&sheet);
        const QString path = m_dir.filePath(QStringLiteral("gone.csv"));
        QVERIFY(ovWriteFile(path, "1 2 3\n"));
        page->AddFiles({path});
        QCOMPARE(page->GetColumnCount(), 3);
        // The file disappears after the page has read it once. Unticking the comma makes the page
        // read it again, and that is the read that fails.
        QFile::remove(path);
        OvLogRecorder critical;
        page->ChkDelimComma->setChecked(false);
        QCOMPARE(m_boxes, QStringList{"Error!|Fail to open file for reading!"});
        QCOMPARE(critical.texts, QStringList{QStringLiteral("Fail to open file [%1] for reading!").arg(path)});
        // The columns found earlier stay after a failed read.
        QCOMPARE(page->GetColumnCount(), 3);
    }

    void attributePageColumnsAndGather()
    {
        const QString path = m_dir.filePath(QStringLiteral("Cores.txt"));
        QVERIFY(ovWriteFile(path, "1 2 3 4 5 6\n"));
        OvTaskScatteredAttrLoaderParam param;
        OvSheetTaskScatteredDataLoad sheet(&param);
        QCOMPARE(sheet.windowTitle(), QStringLiteral("Scattered Data Load"));
        OvPageTaskScatteredDataLoad* page = sheet.GetPage();
        // The default shown here comes back as the number 1.70141e38 when the page is gathered
        // below.
        QCOMPARE(page->TxtInvalidValue->text(), QStringLiteral("1.70141e+38"));
        page->AddFile(path);
        QCOMPARE(page->GetColumnCount(), 6);
        // Emits the button's signal directly, one emission for each data column row.
        for (int i = 0; i < 4; ++i)
            page->BtnAddColumn->pressed();
        QCOMPARE(page->tableDataColumn->rowCount(), 4);
        // The second cell of a row holds a combo box rather than an item, so its text is read
        // through the cell widget.
        auto chooser = [page](int row) {
            return qobject_cast<QComboBox*>(page->tableDataColumn->cellWidget(row, 1))->currentText();
        };
        QCOMPARE(page->tableDataColumn->item(2, 0)->text(), QStringLiteral("Col3"));
        // New rows take the columns after x, y and z in turn: 4, 5 and 6. The file has no seventh
        // column, so the fourth row stays on 6.
        QCOMPARE(chooser(0), QStringLiteral("Column 4"));
        QCOMPARE(chooser(2), QStringLiteral("Column 6"));
        QCOMPARE(chooser(3), QStringLiteral("Column 6"));
        page->TxtSkipLines->setText(QStringLiteral("3"));
        QVERIFY(sheet.GatherPageParameter(&param, 0));
        // The number of lines to skip counts only while its box is ticked; the 3 already typed is
        // ignored here and used after the tick below.
        QCOMPARE(param.m_nSkipRows, qint64(0));
        QCOMPARE(param.m_dInvalidValue, 1.70141e38);
        page->ChkSkipLines->setChecked(true);
        QVERIFY(page->TxtSkipLines->isEnabled());
        page->radioUseInvalid->setChecked(true);
        QVERIFY(sheet.GatherPageParameter(&param, 0));
        QCOMPARE(param.m_nSkipRows, qint64(3));
        // The choice made with radioUseInvalid arrives in the parameter as 2.
        QCOMPARE(param.m_nShortRowMode, 2);
        // The same column may serve twice as data, and the indices are one less than the numbers
        // shown in the choosers. Two coordinates from one column are refused, as the next test
        // shows.
        QCOMPARE(param.m_vecDataColumns, (std::vector<qint32>{3, 4, 5, 5}));
        QCOMPARE(param.m_listDataNames, (QStringList{"Col1", "Col2", "Col3", "Col4"}));
        QVERIFY(param.IsParamValid());
        // A second argument of 3 succeeds just as 0 does, while a null parameter is refused.
        QVERIFY(sheet.GatherPageParameter(&param, 3));
        QVERIFY(!sheet.GatherPageParameter(nullptr, 0));
    }

    void attributePageRefusesTwoColumns()
    {
        const QString path = m_dir.filePath(QStringLiteral("two.txt"));
        QVERIFY(ovWriteFile(path, "1 2\n"));
        OvTaskScatteredAttrLoaderParam param;
        OvSheetTaskScatteredDataLoad sheet(&param);
        OvPageTaskScatteredDataLoad* page = sheet.GetPage();
        page->AddFile(path);
        // Z wished at column 3 lands on column 2, the same as Y.
        QCOMPARE(page->CboZColumn->currentIndex(), 2);
        QVERIFY(!page->IsParameterOK());
        // Starts as true so that only a real answer from the call can make it false.
        bool applied = true;
        // Calling through the meta object reaches the slot by name, whatever its access in the
        // class.
        QVERIFY(QMetaObject::invokeMethod(&sheet, "OnApply", Q_RETURN_ARG(bool, applied)));
        QVERIFY(!applied);
        QCOMPARE(m_boxes, QStringList{"Orve|Getting parameter error!"});
        // Entry 0 means no z, which removes the clash with y.
        page->CboZColumn->setCurrentIndex(0);
        QVERIFY(page->IsParameterOK());
        page->TxtInvalidValue->clear();
        // This page insists on an invalid value, whereas the points page accepts an empty box and
        // turns it into NaN.
        QVERIFY(!page->IsParameterOK());
    }

    // Previous and Next page through the current file by the scroll step; the column
    // choosers keep what the file's first lines showed, and another file starts at its
    // first line.
    // Both load pages read their spin boxes by the number fields' rule in every locale; the
    // points page gives the start row read.
    void spinBoxesInEveryLocale_data() { ovAddSpinRows(); }
    void spinBoxesInEveryLocale()
    {
        const OvSpinRow row = ovSpinRow();
        const QString path = m_dir.filePath(QStringLiteral("Tops.csv"));
        QVERIFY(ovWriteFile(path, "X,Y,Z\n1,2,3\n4,5,6\n"));
        OvTaskScatteredLoaderParam param;
        OvSheetTaskBaseDialog sheet(&param);
        OvPageTaskScatterdPoint* points = nullptr;
        OvPageTaskScatteredDataLoad* attributes = nullptr;
        {
            // A widget takes the default locale when it is constructed, so the scope has to cover
            // only the making of the two pages. The files are added and the values typed with the
            // normal default back in place.
            OvDefaultLocale scope(row.locale);
            points = new OvPageTaskScatterdPoint(&sheet);
            attributes = new OvPageTaskScatteredDataLoad(&sheet);
        }
        points->AddFiles({path});
        attributes->AddFile(path);
        for (QWidget* page : {static_cast<QWidget*>(points), static_cast<QWidget*>(attributes)}) {
            const int taken = ovCheckSpinBoxes(page, row, [&](QAbstractSpinBox* box, double read) {
                // The helper calls back for the spin boxes it tries, but only the start row is
                // compared with the gathered parameter, where it is one less because the parameter
                // counts from 0.
                if (box != points->SpinStartRow)
                    return;
                QVERIFY(points->GetPageParameters(&param));
                QCOMPARE(param.m_nStartRow, qint64(read) - 1);
            });
            QCOMPARE(taken, row.IntegersTaken(page == points ? 3 : 2));
        }
    }

    void previewPagesThroughTheFile_data()
    {
        QTest::addColumn<bool>("attributes");
        QTest::newRow("points") << false;
        QTest::newRow("attribute points") << true;
    }

    // Runs the same walk on either page. The shared widgets are looked up by object name, so both
    // pages have to keep these names.
    void previewPagesThroughTheFile()
    {
        QFETCH(bool, attributes);
        // 250 lines of three fields, then 50 of five; each starts with its line number.
        QByteArray text;
        // The line number in the first field lets the table cells be checked against the header.
        // The five-field lines begin at 251, so they show only on the last page.
        for (int line = 1; line <= 300; ++line)
            text += QByteArray::number(line) + " 4100000.5 " + (line > 250 ? "7 8 9" : "7") + '\n';
        const QString path = m_dir.filePath(QStringLiteral("long.txt"));
        const QString other = m_dir.filePath(QStringLiteral("short.txt"));
        QVERIFY(ovWriteFile(path, text));
        QVERIFY(ovWriteFile(other, "1 2 3\n4 5 6\n"));
        OvTaskScatteredLoaderParam param;
        OvSheetTaskBaseDialog sheet(&param);
        // Just one page is made for each data row and the other pointer stays null, so calls that
        // are not shared have to choose by attributes.
        auto* points = attributes ? nullptr : new OvPageTaskScatterdPoint(&sheet);
        auto* attrs = attributes ? new OvPageTaskScatteredDataLoad(&sheet) : nullptr;
        QWidget* page = attributes ? static_cast<QWidget*>(attrs) : points;
        const auto columns = [&] { return attributes ? attrs->GetColumnCount() : points->GetColumnCount(); };
        auto* previous = page->findChild<QPushButton*>(QStringLiteral("BtnPrevRows"));
        auto* next = page->findChild<QPushButton*>(QStringLiteral("BtnNextRows"));
        auto* step = page->findChild<QSpinBox*>(QStringLiteral("spinBoxScrollRow"));
        auto* table = page->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        auto* files = page->findChild<QListWidget*>(QStringLiteral("ListFiles"));
        QVERIFY(previous && next && step && table);
        QCOMPARE(previous->text(), QStringLiteral("Previous"));
        QCOMPARE(next->text(), QStringLiteral("Next"));
        QCOMPARE(step->value(), 100);
        QCOMPARE(step->maximum(), 9999);
        // Without a file there is nowhere to go, so both buttons start disabled.
        QVERIFY(!previous->isEnabled());
        QVERIFY(!next->isEnabled());
        if (attributes)
            attrs->AddFile(path);
        else
            points->AddFiles({path});
        // The vertical header carries the line number in the file, not the row of the table. It is
        // read anew on each call because paging changes it.
        const auto firstLine = [table] { return table->verticalHeaderItem(0)->text(); };
        QCOMPARE(firstLine(), QStringLiteral("1"));
        QCOMPARE(table->rowCount(), 100);
        QCOMPARE(columns(), 3);
        QVERIFY(!previous->isEnabled());
        QVERIFY(next->isEnabled());

        next->click();
        QCOMPARE(firstLine(), QStringLiteral("101"));
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("101"));
        // The field appears as written in the file and is not rounded or given an exponent.
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("4100000.5"));
        QVERIFY(previous->isEnabled());
        // A step past the end stops at the last full page.
        step->setValue(250);
        next->click();
        // 101 + 250 = 351 is past the end; the last full page of 100 out of 300 lines starts at
        // 300 - 100 + 1 = 201.
        QCOMPARE(firstLine(), QStringLiteral("201"));
        QCOMPARE(table->rowCount(), 100);
        QCOMPARE(table->item(99, 4)->text(), QStringLiteral("9"));
        QVERIFY(!next->isEnabled());
        // The column count and the choosers keep to the first lines of the file: three columns,
        // and four entries with the one for no column.
        QCOMPARE(columns(), 3);
        QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("CboXColumn"))->count(), 4);
        previous->click();
        QCOMPARE(firstLine(), QStringLiteral("1"));
        QVERIFY(!previous->isEnabled());
        next->click();
        // 1 + 250 = 251 is again past the last full page, so the view returns to 201 and not to
        // 251.
        QCOMPARE(firstLine(), QStringLiteral("201"));

        if (attributes)
            attrs->AddFile(other);
        else
            points->AddFiles({other});
        // Adding the second file is not enough; selecting it in the list makes it current. Its two
        // lines fit on one page, so neither button is enabled.
        files->setCurrentRow(1);
        QCOMPARE(firstLine(), QStringLiteral("1"));
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(1, 2)->text(), QStringLiteral("6"));
        QVERIFY(!previous->isEnabled());
        QVERIFY(!next->isEnabled());
        // Nothing in the whole walk may have raised a message box.
        QVERIFY(m_boxes.isEmpty());
    }

private:
    // Shared by the whole run, so a file from an earlier test may still be there; each test writes
    // its own input before using it.
    QTemporaryDir m_dir;
    // Filled by the hook that initTestCase() installs, as "title|text".
    QStringList m_boxes;
    std::unique_ptr<OvUiTestProject> m_project;
};

// The moc output included below needs the complete class, so it has to stay at the end.
OV_UI_TEST_MAIN(TestScatteredLoad)
#include "tst_scatteredload.moc"
