/*
 * Follows the loading of irregular surfaces from text files through its stages: the reader that
 * parses rows, the thread that turns the result into surfaces in the project tree, the parameter's
 * own validity check, the page that fills the parameter, and the folder menu that opens the task.
 * The tests write small files into one temporary directory and most start from the parameter of
 * sixColumns(). The loader thread hands its result over through the event queue and deletes
 * itself, so a test has to run events until its QPointer turns null before it looks at the tree.
 * Message boxes are answered by a hook, so none can halt the run.
 */
#include "OvUiTestFixture.h"
#include "OvNumberFieldTesting.h"

#include "OvFolderObject.h"
#include "OvIrreSurface.h"
#include "OvIrreSurfaceData.h"
#include "OvIrreSurfaceInfo.h"
#include "OvIrreSurfaceLine.h"
#include "OvIrreSurfaceTextReader.h"
#include "OvDataObjectsManager.h"
#include "OvMenuAgencyFactory.h"
#include "OvPageIrreSurfaceLoader.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvSurfaceTestSupport.h"
#include "OvTaskIrreSurfaceLoader.h"
#include "OvTaskIrreSurfaceLoaderParam.h"
#include "OvThreadIrregularSurfaceLoader.h"
#include "OvUiPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Line, station, x, y, z and one value column, the first row naming them.
OvTaskIrreSurfaceLoaderParam sixColumns(const QString& file)
{
    OvTaskIrreSurfaceLoaderParam param;
    param.m_strFileName = file;
    // Counted from 1, and 0 means that the file has no row of names.
    param.m_nColumnNameRow = 1;
    // The number of rows to pass over, so 1 starts at the second row, right after the names.
    param.m_nStartRow = 1;
    // The other delimiters keep the parameter's defaults, under which tabs and runs of spaces both
    // separate fields.
    param.m_bDelimOther = false;
    // Columns count from 0 here, while the page's combo boxes count from 1.
    param.m_nColumnLine = 0;
    param.m_nColumnStation = 1;
    param.m_nColumnX = 2;
    param.m_nColumnY = 3;
    param.m_nColumnZ = 4;
    param.m_vecDataColumns = {5};
    // A stand-by name, used when the file names no columns; a name row replaces it, here with
    // "Amp".
    param.m_listDataNames = QStringList{QStringLiteral("Col1")};
    return param;
}

template <class T>
T* child(QObject* parent, const char* name)
{
    // Null if there is no child of that type and object name.
    return parent->findChild<T*>(QLatin1String(name));
}

} // namespace

class TestIrreSurfaceLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_project = std::make_unique<OvUiTestProject>();
        // Without the hook a modal box would wait for a click. Title and text are kept in m_boxes,
        // which init() empties before each test.
        OvUiPrompts::SetMessageBoxHook([this](OvUiPrompts::EBoxKind, QWidget*, const QString& title,
                                              const QString& text, QMessageBox::StandardButtons) {
            m_boxes << title + QLatin1Char('|') + text;
            return QMessageBox::Ok;
        });
    }

    void cleanupTestCase()
    {
        // The hook captures this object, so it must not stay installed beyond the tests.
        OvUiPrompts::SetMessageBoxHook({});
        m_project.reset();
    }

    void init() { m_boxes.clear(); }

    void readsTheFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<qint64>("lines");
        // Counts different station numbers over all lines, not rows and not the longest line: the
        // first row below has three rows but stations 10 and 11, so 2; the truncating row has one
        // station on each of two lines, -3 and 7, so 2 as well.
        QTest::addColumn<qint64>("stations");
        QTest::addColumn<qint64>("skipped");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("firstLine");

        const QByteArray header = "Line\tStation\tX\tY\tZ\tAmp\n";
        // firstLine: line id, then station:value pairs of the lowest line.
        QTest::newRow("tab, name row") << header + "2\t10\t100\t210\t6\t0.7\n1\t11\t110\t200\t5\t0.6\n"
                                                   "1\t10\t100\t200\t5\t0.5\n"
                                       << "" << qint64(2) << qint64(2) << qint64(0) << "Amp" << "1 11:0.6 10:0.5";
        // Carriage returns must not cling to the last field, or 0.5 would not parse. With no name
        // row the value column keeps its name "Col1".
        QTest::newRow("comma only, no name row")
            << QByteArray("1,10,100,200,5,0.5\r\n1,11,110,200,5,0.25\r\n") << "comma" << qint64(1) << qint64(2)
            << qint64(0) << "Col1" << "1 10:0.5 11:0.25";
        // A spreadsheet's "CSV UTF-8": its byte order mark is no part of the first row.
        QTest::newRow("a byte order mark, no name row")
            << QByteArray("\xEF\xBB\xBF" "1,10,100,200,5,0.5\r\n1,11,110,200,5,0.25\r\n") << "comma" << qint64(1)
            << qint64(2) << qint64(0) << "Col1" << "1 10:0.5 11:0.25";
        QTest::newRow("start row past the header")
            << header + "9\t1\t1\t1\t1\t1\n3\t4\t1\t1\t1\t2\n" << "start3" << qint64(1) << qint64(1) << qint64(0)
            << "Amp" << "3 4:2";
        // Three rows are skipped: one with three fields, one whose line is "x" and one whose x is
        // "1e". The empty row at the end is not counted.
        QTest::newRow("short and unparsable rows are counted")
            << header + "1\t10\t100\n1\t10\t100\t200\t5\t0.5\nx\t11\t110\t200\t5\t0.6\n1\t12\t1e\t200\t5\t1\n\n"
            << "" << qint64(1) << qint64(1) << qint64(3) << "Amp" << "1 10:0.5";
        // Truncation goes towards zero: 12.9 becomes 12, -3.5 becomes -3 and not -4, and 7.99
        // becomes 7. Line -3 is then the lowest.
        QTest::newRow("line and station numbers truncate")
            << header + "12.9\t-3.5\t0\t0\t0\t1\n-3.5\t7.99\t0\t0\t0\t2\n" << "" << qint64(2) << qint64(2)
            << qint64(0) << "Amp" << "-3 7:2";
        // Leading and trailing spaces make no empty fields and a run of spaces separates once, so
        // the data row has exactly six fields.
        QTest::newRow("spaces collapse, trimmed")
            << QByteArray("  Line   Station X Y Z Amp\n 5    1  0 0 0   4  \n") << "" << qint64(1) << qint64(1)
            << qint64(0) << "Amp" << "5 1:4";
        // A row that has line, station and coordinates but no value is kept, with the invalid
        // value in its place; it does not count as skipped.
        QTest::newRow("value column beyond the row") << header + "1\t10\t100\t200\t5\n" << "" << qint64(1)
                                                      << qint64(1) << qint64(0) << "Amp" << "1 10:1.70141e+38";
        // Reading an empty file succeeds. The result still holds one data set for the value
        // column, without lines, so the expected text is empty.
        QTest::newRow("empty file") << QByteArray() << "" << qint64(0) << qint64(0) << qint64(0) << "Col1" << "";
        // Neither a row of 100,000 characters nor one with control bytes ends the reading; the row
        // after them is still found. The length of 7 is given because the bytes contain a zero, at
        // which a plain literal would be cut off.
        QTest::newRow("overlong and binary rows")
            << header + QByteArray(100000, 'a') + "\n" + QByteArray("\x01\x02\xff\0\t\x7f\n", 7) +
                   "1\t10\t0\t0\t0\t3\n"
            << "" << qint64(1) << qint64(1) << qint64(2) << "Amp" << "1 10:3";
    }

    void readsTheFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, setup);
        QFETCH(qint64, lines);
        QFETCH(qint64, stations);
        QFETCH(qint64, skipped);
        QFETCH(QString, name);
        QFETCH(QString, firstLine);
        const QString file = m_dir.filePath(QStringLiteral("survey.txt"));
        QVERIFY(ovWriteFile(file, bytes));
        OvTaskIrreSurfaceLoaderParam param = sixColumns(file);
        if (setup == QLatin1String("comma")) {
            // Comma is the delimiter left on, and both row settings go to 0 so that the first row
            // is already data.
            param.m_bDelimTab = param.m_bDelimSemicolon = param.m_bDelimSpace = false;
            param.m_nColumnNameRow = 0;
            param.m_nStartRow = 0;
        } else if (setup == QLatin1String("start3")) {
            param.m_nStartRow = 2;
        }
        OvIrreSurfaceTextReader reader(param);
        OvIrreSurfaceTextReader::Result result;
        QString error;
        QVERIFY(reader.Read(result, error));
        QCOMPARE(result.lineCount, lines);
        QCOMPARE(result.stationCount, stations);
        QCOMPARE(result.skipped, skipped);
        QCOMPARE(result.valueNames, QStringList{name});
        // One data set for each value column, and sixColumns() asks for one.
        QCOMPARE(int(result.data.size()), 1);
        QString first;
        // The empty file has no first line to take.
        if (!result.data[0]->lines.empty()) {
            const OvIrreSurfaceLine& line = *result.data[0]->lines.front();
            QVERIFY(line.IsValid());
            first = QString::number(line.lineID);
            for (size_t k = 0; k < line.stationIDs.size(); ++k)
                first += QStringLiteral(" %1:%2").arg(line.stationIDs[k]).arg(line.values[k]);
        }
        QCOMPARE(first, firstLine);
    }

    void missingFileIsNamed()
    {
        const QString file = m_dir.filePath(QStringLiteral("absent.txt"));
        OvIrreSurfaceTextReader reader(sixColumns(file));
        OvIrreSurfaceTextReader::Result result;
        QString error;
        // A file that cannot be opened is a failure with a message, unlike an empty one, which
        // reads as no lines.
        QVERIFY(!reader.Read(result, error));
        QCOMPARE(error, QStringLiteral("Cannot open file [%1] for reading.").arg(file));
    }

    // 400 rows of two lines: one surface "Amp" in a new folder, with its axes, counts and
    // extent, and the progress message at row 400.
    void threadMakesOneSurfacePerColumn()
    {
        OvTestTree tree(1, true);
        QByteArray bytes = "Line\tStation\tX\tY\tZ\tAmp\tEmpty\n";
        for (int row = 0; row < 400; ++row) {
            const int line = row / 200, station = row % 200;
            bytes += QByteArray::number(line) + '\t' + QByteArray::number(station) + '\t' +
                     QByteArray::number(1000 + station * 10) + '\t' + QByteArray::number(5000 + line * 50) +
                     "\t-20\t" + QByteArray::number(row % 7) + "\t1.70141e38\n";
        }
        // One field instead of seven: the single row the warning at the end counts.
        bytes += "damaged\n";
        const QString file = m_dir.filePath(QStringLiteral("lines.txt"));
        QVERIFY(ovWriteFile(file, bytes));
        OvTaskIrreSurfaceLoaderParam param = sixColumns(file);
        param.SetName(QStringLiteral("Survey"));
        // Column 6 holds nothing but the invalid value, so two columns are asked for and one
        // surface is expected.
        param.m_vecDataColumns = {5, 6};
        param.m_listDataNames = QStringList{QStringLiteral("Col1"), QStringLiteral("Col2")};
        // Must exist before the thread starts, as must the spy below, or early messages would be
        // missed.
        OvLogRecorder warnings(OvEventsLog::eWarning);
        // The thread deletes itself when it is done, so a QPointer is needed to notice it and no
        // one here may delete it.
        QPointer<OvThreadIrregularSurfaceLoader> thread = new OvThreadIrregularSurfaceLoader;
        QSignalSpy messages(thread.data(), &OvThread::sigProcessMessage);
        QVERIFY(thread->StartWithParameter(&param));
        // The wait runs the event loop, which also delivers the result that builds the folder in
        // this thread.
        QTRY_VERIFY(thread.isNull());
        QCOMPARE(tree.topLevelItemCount(), 1);
        QTreeWidgetItem* folder = tree.topLevelItem(0);
        QCOMPARE(folder->text(0), QStringLiteral("Survey"));
        QCOMPARE(folder->text(1), QStringLiteral("OvFolderObject"));
        // The column whose every value is the invalid value makes no surface.
        QCOMPARE(folder->childCount(), 1);
        auto* surface = dynamic_cast<OvIrreSurface*>(
            static_cast<OvTreeViewItem*>(folder->child(0))->GetEmbedNode()->GetEmbedObject());
        QVERIFY(surface);
        QCOMPARE(surface->GetName(), QStringLiteral("Amp"));
        // The surface must belong to the main thread and not to the loader, whose thread has ended
        // by now.
        QCOMPARE(surface->thread(), QThread::currentThread());
        OvIrreSurfaceInfo* info = surface->GetSurfaceObjInfo();
        QCOMPARE(info->rowCount, 2u);
        // Stations 0 to 199 on both lines, 200 different numbers from 400 rows.
        QCOMPARE(info->colCount, 200u);
        QCOMPARE(info->lineAxisTitle, QStringLiteral("Line"));
        QCOMPARE(info->colAxisName, QStringLiteral("Station"));
        QCOMPARE(info->axisNameY, QStringLiteral("Y"));
        QCOMPARE(info->dataMax, 6.0);
        // The last station lies at 1000 + 199 * 10 = 2990.
        QCOMPARE(info->limit.GetMaxX(), 1000.0 + 199 * 10);
        QCOMPARE(info->limit.GetMinZ(), -20.0);
        OvIrreSurfaceData data;
        QVERIFY(surface->GetIrreSurfaceData(data));
        QCOMPARE(data.GetLineCount(), 2u);
        QCOMPARE(data.lines[1]->values[3], double(203 % 7));
        QStringList texts;
        for (const QList<QVariant>& message : messages)
            texts << message.at(0).toString();
        // Searched for among all messages, so other progress texts may come before or after it.
        QVERIFY(texts.contains(QStringLiteral("Reading File...,400 rows read.")));
        QCOMPARE(warnings.texts,
                 QStringList{QStringLiteral("1 rows of file [%1] were skipped: too few fields, a field that is no "
                                            "number, or too long.")
                                 .arg(file)});
    }

    // A load whose result still waits in the queue when its project closes makes no folder in the
    // project opened since and leaves it unchanged.
    void resultOfAClosedProjectIsDropped()
    {
        OvTestTree tree(1, true);
        const QString file = m_dir.filePath(QStringLiteral("closed.txt"));
        QVERIFY(ovWriteFile(file, "Line\tStation\tX\tY\tZ\tAmp\n1\t1\t10\t20\t0\t5\n1\t2\t20\t20\t0\t6\n"));
        OvTaskIrreSurfaceLoaderParam param = sixColumns(file);
        param.SetName(QStringLiteral("Survey"));
        param.m_vecDataColumns = {5};
        param.m_listDataNames = QStringList{QStringLiteral("Col1")};
        QPointer<OvThreadIrregularSurfaceLoader> thread = new OvThreadIrregularSurfaceLoader;
        QVERIFY(thread->StartWithParameter(&param));
        // wait() blocks without running the event loop, so the result cannot be delivered before
        // the project has been exchanged.
        QVERIFY(thread->wait(30000)); // its surface waits in the queue
        m_project.reset();
        // The replacement stays in m_project, so the tests that follow run in it.
        m_project = std::make_unique<OvUiTestProject>(7);
        auto* route = dynamic_cast<OvDataMsgRoute*>(GetMessageRoute());
        // Cleared right before the late result is delivered, so a set flag at the end could come
        // from nothing earlier.
        route->SetModifiedFlag(false);
        QTRY_VERIFY(thread.isNull());
        // One more pass, so that events still queued when the thread object went are handled
        // before the tree is checked.
        QCoreApplication::processEvents();
        QCOMPARE(tree.topLevelItemCount(), 0);
        // An empty tree alone would not show a surface that was registered in the project without
        // an item.
        QCOMPARE(GetProject()->GetDataObjectManager()->GetIDs().size(), size_t(0));
        QVERIFY(!route->IsModified());
    }

    void threadReportsWhatItCannotRead_data()
    {
        QTest::addColumn<bool>("exists");
        // The expected texts hold %1 for the file's path; an empty text means that no message of
        // that kind may appear.
        QTest::addColumn<QString>("critical");
        QTest::addColumn<QString>("warning");
        QTest::newRow("missing file") << false << "Cannot open file [%1] for reading." << "";
        QTest::newRow("empty file") << true << "" << "No data found, please check file [%1].";
    }

    void threadReportsWhatItCannotRead()
    {
        QFETCH(bool, exists);
        QFETCH(QString, critical);
        QFETCH(QString, warning);
        OvTestTree tree(1, true);
        const QString file = m_dir.filePath(exists ? QStringLiteral("empty.txt") : QStringLiteral("gone.txt"));
        if (exists)
            QVERIFY(ovWriteFile(file, QByteArray()));
        QStringList criticals, warnings;
        const QMetaObject::Connection log = QObject::connect(
            GetProject()->GetEventsLogManager(), &OvEventsLogManager::SigEventsLog, [&](const OvEventsLog* entry) {
                if (entry->GetEventsLogType() == OvEventsLog::eCritical)
                    criticals << entry->GetEventsDetail();
                else if (entry->GetEventsLogType() == OvEventsLog::eWarning)
                    warnings << entry->GetEventsDetail();
                // The entry arrives as a plain pointer and this receiver has to free it, once its
                // text has been copied.
                delete entry;
            });
        OvTaskIrreSurfaceLoaderParam param = sixColumns(file);
        QPointer<OvThreadIrregularSurfaceLoader> thread = new OvThreadIrregularSurfaceLoader;
        QVERIFY(thread->StartWithParameter(&param));
        QTRY_VERIFY(thread.isNull());
        QCOMPARE(tree.topLevelItemCount(), 0);
        // The lambda refers to the two local lists, so the connection must end before they do.
        QObject::disconnect(log);
        // Whole lists are compared: a second message, or one of the wrong kind, fails as well. The
        // missing file must give one critical entry and no warning.
        QCOMPARE(criticals, critical.isEmpty() ? QStringList() : QStringList{critical.arg(file)});
        QCOMPARE(warnings, warning.isEmpty() ? QStringList() : QStringList{warning.arg(file)});
    }

    void parameterValidity()
    {
        OvTaskIrreSurfaceLoaderParam param = sixColumns(QStringLiteral("a.txt"));
        QVERIFY(param.IsParamValid());
        // An empty "other" delimiter is ignored, not refused.
        param.m_bDelimOther = true;
        param.m_strDelimOther.clear();
        QVERIFY(param.IsParamValid());
        // -1 means no column. z may do without one, while y may not, as the next step shows.
        param.m_nColumnZ = -1;
        QVERIFY(param.IsParamValid());
        param.m_nColumnY = -1;
        QVERIFY(!param.IsParamValid());
        // Starts afresh, so that the missing y cannot be the reason for the refusal below.
        param = sixColumns(QStringLiteral("a.txt"));
        param.m_vecDataColumns.clear();
        QVERIFY(!param.IsParamValid());
    }

    // A seven-column file proposes line 1, station 2, x 3, y 4 and no z; value columns
    // propose 5, then 6; a three-column file afterwards pulls every combo back to column 3.
    void pageMapsTheColumns()
    {
        OvTaskIrreSurfaceLoaderParam param;
        OvSheetTaskBaseDialog sheet(&param, nullptr);
        // The sheet is the page's parent and deletes it.
        auto* page = new OvPageIrreSurfaceLoader(&sheet);
        sheet.AddPage(page, QStringLiteral("General"));
        const QString seven = m_dir.filePath(QStringLiteral("seven.csv"));
        QVERIFY(ovWriteFile(seven, "L,S,X,Y,Z,A,B\n1,2,3,4,5,6,7\n"));
        page->PreviewFile(seven);
        QCOMPARE(page->GetColumnCount(), 7);
        // The object's name is proposed from the file's name without its extension.
        QCOMPARE(child<QLineEdit>(page, "TxtObjName")->text(), QStringLiteral("seven"));
        QCOMPARE(child<QTableWidget>(page, "tableWidget")->rowCount(), 2);
        const char* const combos[] = {"CboLine", "CboStation", "CboXColumn", "CboYColumn", "CboZColumn"};
        // Entry 0 of a combo box means no column and entry n means column n counted from 1.
        const int proposed[] = {1, 2, 3, 4, 0};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(child<QComboBox>(page, combos[i])->currentIndex(), proposed[i]);
        // The columns are mapped, but no value column has been added yet.
        QVERIFY(!page->IsParameterOK());
        // Called by name through the meta-object, as the button's signal would do it; a slot that
        // was renamed would make the call fail here.
        QVERIFY(QMetaObject::invokeMethod(page, "slotAddColumn"));
        QVERIFY(QMetaObject::invokeMethod(page, "slotAddColumn"));
        auto* columns = child<QTableWidget>(page, "tableDataColumn");
        QCOMPARE(columns->item(1, 0)->text(), QStringLiteral("Col2"));
        QCOMPARE(qobject_cast<QComboBox*>(columns->cellWidget(0, 1))->currentIndex(), 5);
        QCOMPARE(qobject_cast<QComboBox*>(columns->cellWidget(1, 1))->currentIndex(), 6);
        QVERIFY(page->IsParameterOK());
        QVERIFY(page->GetPageParameters(&param));
        QCOMPARE(param.GetName(), QStringLiteral("seven"));
        // The page found the names in the first row, so reading starts after one row.
        QCOMPARE(param.m_nStartRow, qint64(1));
        // The parameter counts from 0, one less than the combo box: no z, entry 0, becomes -1, and
        // the value columns 5 and 6 become 4 and 5.
        QCOMPARE(param.m_nColumnZ, -1);
        QCOMPARE(param.m_vecDataColumns, (std::vector<int>{4, 5}));
        QCOMPARE(param.m_listDataNames, (QStringList{QStringLiteral("Col1"), QStringLiteral("Col2")}));

        // The same file in another letter case changes nothing.
        page->PreviewFile(seven.toUpper());
        // The path in capitals counts as the file already shown, so the preview keeps its two rows
        // even where such a path does not exist.
        QCOMPARE(child<QTableWidget>(page, "tableWidget")->rowCount(), 2);
        const QString three = m_dir.filePath(QStringLiteral("three.txt"));
        QVERIFY(ovWriteFile(three, "1 2 3\n"));
        page->PreviewFile(three);
        QCOMPARE(page->GetColumnCount(), 3);
        // Entry 4 no longer exists among three columns, so y falls back to the last one.
        QCOMPARE(child<QComboBox>(page, "CboYColumn")->currentIndex(), 3);
        // Value columns already added survive a change of file; their choice alone is pulled back,
        // here from 6 to 3.
        QCOMPARE(columns->rowCount(), 2);
        QCOMPARE(qobject_cast<QComboBox*>(columns->cellWidget(1, 1))->currentIndex(), 3);
    }

    // The page reads its spin boxes by the number fields' rule in every locale, and gives
    // the name and start rows read.
    void spinBoxesInEveryLocale_data() { ovAddSpinRows(); }
    void spinBoxesInEveryLocale()
    {
        const OvSpinRow row = ovSpinRow();
        OvTaskIrreSurfaceLoaderParam param;
        OvSheetTaskBaseDialog sheet(&param, nullptr);
        OvPageIrreSurfaceLoader* page = nullptr;
        {
            // The row's locale is the default while the page and its spin boxes are built; the
            // rest of the test runs after this scope has ended.
            OvDefaultLocale scope(row.locale);
            page = new OvPageIrreSurfaceLoader(&sheet);
        }
        const QString seven = m_dir.filePath(QStringLiteral("seven.csv"));
        QVERIFY(ovWriteFile(seven, "L,S,X,Y,Z,A,B\n1,2,3,4,5,6,7\n"));
        page->PreviewFile(seven);
        QVERIFY(QMetaObject::invokeMethod(page, "slotAddColumn"));
        // Called with a spin box and the number read from it; the parameter is taken from the page
        // anew each time and must show the same number.
        const int taken = ovCheckSpinBoxes(page, row, [&](QAbstractSpinBox* box, double read) {
            QVERIFY(page->GetPageParameters(&param));
            if (box->objectName() == QLatin1String("SpinColumnName"))
                QCOMPARE(param.m_nColumnNameRow, int(read));
            else if (box->objectName() == QLatin1String("spStartRow"))
                QCOMPARE(param.m_nStartRow, qint64(read) - 1);
        });
        QCOMPARE(taken, row.IntegersTaken(4));
    }

    void pageRefusesClashingColumns()
    {
        OvTaskIrreSurfaceLoaderParam param;
        OvSheetTaskBaseDialog sheet(&param, nullptr);
        auto* page = new OvPageIrreSurfaceLoader(&sheet);
        sheet.AddPage(page, QStringLiteral("General"));
        const QString file = m_dir.filePath(QStringLiteral("six.txt"));
        QVERIFY(ovWriteFile(file, "1 2 3 4 5 6\n"));
        page->PreviewFile(file);
        auto* tabs = child<QTabWidget>(page, "tabWidget");
        OvLogRecorder warnings(OvEventsLog::eWarning);
        // Put on the first tab on purpose, so that the jump to the second one can be seen to come
        // from the refusal.
        tabs->setCurrentIndex(0);
        QVERIFY(!page->IsParameterOK());
        QCOMPARE(warnings.texts, QStringList{QStringLiteral("Invalid parameter, No data column had been set.")});
        QCOMPARE(tabs->currentIndex(), 1);
        QVERIFY(QMetaObject::invokeMethod(page, "slotAddColumn"));
        QVERIFY(page->IsParameterOK());
        tabs->setCurrentIndex(0);
        // Station now shares column 1 with line, which is refused.
        child<QComboBox>(page, "CboStation")->setCurrentIndex(1);
        QVERIFY(!page->IsParameterOK());
        QCOMPARE(tabs->currentIndex(), 1);
        // Station goes back to its own column first, so that z on column 3, the one of x, is the
        // single clash left.
        child<QComboBox>(page, "CboStation")->setCurrentIndex(2);
        child<QComboBox>(page, "CboZColumn")->setCurrentIndex(3);
        QVERIFY(!page->IsParameterOK());
        // z may share its column with a value: 5 is what the page proposes for the first value
        // column, and the choice is accepted.
        child<QComboBox>(page, "CboZColumn")->setCurrentIndex(5);
        QVERIFY(page->IsParameterOK());
        // "Other" enables its text box.
        auto* other = child<QCheckBox>(page, "ChkDelimOther");
        auto* otherText = child<QLineEdit>(page, "TxtOtherDelim");
        QVERIFY(!otherText->isEnabled());
        other->setChecked(true);
        QVERIFY(otherText->isEnabled());
    }

    // Right-click a folder, Load Surface, Load Irregular Surface: the task's page targets the folder.
    void loadEntryOfTheFolderMenu()
    {
        OvTestMainWindow main;
        OvTestTree tree(1, true);
        auto* folder = new OvFolderObject;
        // The task refers to its target by this number, so the folder needs one before it enters
        // the tree.
        folder->SetID(OvObject::CreateUniqueID());
        folder->SetName(QStringLiteral("Surveys"));
        GetViewsManager()->slotAddDataObj(folder);
        OvObjNode* node = static_cast<OvTreeViewItem*>(tree.topLevelItem(0))->GetEmbedNode();
        QMenu menu;
        OvMenuAgencyFactory::AppendPopupMenu(node, &menu);
        QAction* entry = nullptr;
        // The entry sits one menu deeper and is found by its texts, so both texts are part of what
        // is checked.
        for (QAction* action : menu.actions()) {
            if (action->menu() && action->text() == QStringLiteral("Load Surface")) {
                for (QAction* inner : action->menu()->actions()) {
                    if (inner->text() == QStringLiteral("Load Irregular Surface"))
                        entry = inner;
                }
            }
        }
        QVERIFY(entry);
        entry->trigger();
        OvSheetTaskBaseDialog* sheet = nullptr;
        // trigger() returns while the dialog stays open and hands out no pointer to it, so it is
        // looked up among the top-level windows.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* candidate = qobject_cast<OvSheetTaskBaseDialog*>(widget))
                sheet = candidate;
        }
        QVERIFY(sheet);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Load Irregular Surface file"));
        // A QPointer, because the task must disappear together with its dialog.
        QPointer<OvTaskIrreSurfaceLoader> task = sheet->findChild<OvTaskIrreSurfaceLoader*>();
        QVERIFY(task);
        QCOMPARE(task->m_nParentID, folder->GetID());
        // Cancelling has to end the task as well; its deletion may come through the event queue,
        // hence the wait.
        sheet->reject();
        QTRY_VERIFY(task.isNull());
    }

private:
    // Removed with all its files when the test object goes. Tests may reuse a name such as
    // seven.csv, since each writes its file before reading it.
    QTemporaryDir m_dir;
    std::unique_ptr<OvUiTestProject> m_project;
    QStringList m_boxes;
};

OV_UI_TEST_MAIN(TestIrreSurfaceLoad)
#include "tst_irresurfaceload.moc"
