/*
 * Tests paging through a text file in a preview table, and the line reader beneath it.
 * OvPagedPreview plays the part of a load page: a click on Previous or Next makes the pager emit
 * pageChanged, fill() reads the file again from the pager's first row, and SetShown() reports back
 * what was shown so that the pager can set its buttons. The sample file has 251 lines that each
 * hold their own number, so a cell's text can be checked against its row header.
 */
#include "OvUiTestFixture.h"

#include "OvPreviewRowPager.h"

#include <QBuffer>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// A preview table with its paging controls, filled the way the load pages fill theirs:
// from the pager's first line, as many lines as the display count.
class OvPagedPreview : public QObject
{
public:
    explicit OvPagedPreview(const QString& file) : m_file(file)
    {
        step.setRange(1, 9999);
        step.setValue(100);
        // Sender and receiver live in one thread, so fill() runs inside the click and the tests
        // can read the table straight afterwards.
        connect(&pager, &OvPreviewRowPager::pageChanged, this, [this] { fill(); });
        fill();
    }

    void fill()
    {
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::ReadOnly));
        table.setRowCount(0);
        table.setColumnCount(1);
        pager.SkipToFirstRow(file);
        // Stops at the display count or at the end of the file, whichever comes first; a display
        // count of 300 gives 251 rows.
        for (int row = 0; row < displayRows && !file.atEnd(); ++row) {
            table.insertRow(row);
            table.setItem(row, 0, new QTableWidgetItem(QString::fromUtf8(OvPreviewRowPager::ReadLine(file, 100))));
        }
        // Comes last, since it needs the number of rows really read and whether the file goes on
        // after them. The row headers read by firstLine() are not set in fill(), so they come from
        // the pager through the table passed here.
        pager.SetShown(m_file, table.rowCount(), !file.atEnd(), &table);
    }

    // The file's line number of the first shown row, as its row header says.
    int firstLine() const { return table.verticalHeaderItem(0)->text().toInt(); }

    QPushButton previous;
    QPushButton next;
    QSpinBox step;
    QTableWidget table;
    int displayRows = 100;
    // Declared after the buttons and the spin box whose addresses it takes, so they exist before
    // it and are destroyed after it.
    OvPreviewRowPager pager{&previous, &next, &step, nullptr};

private:
    QString m_file;
};

class TestPreviewPager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // 251 lines, each holding its own line number.
        QByteArray text;
        for (int line = 1; line <= 251; ++line)
            text += QByteArray::number(line) + '\n';
        m_file = m_dir.filePath(QStringLiteral("lines.txt"));
        QVERIFY(ovWriteFile(m_file, text));
    }

    void readsWholeLinesOnly()
    {
        // Five lines: one ending in CR LF, one longer than the limit, a plain one, an empty one,
        // and a last one without a line end.
        const QByteArray text = "short\r\n" + QByteArray(300, 'x') + "\nnext\n\nlast";
        QBuffer buffer;
        buffer.setData(text);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QCOMPARE(OvPreviewRowPager::ReadLine(buffer, 100), QByteArray("short"));
        // A longer line is cut and its rest passed over: the next read is the next line.
        QCOMPARE(OvPreviewRowPager::ReadLine(buffer, 100), QByteArray(100, 'x'));
        QCOMPARE(OvPreviewRowPager::ReadLine(buffer, 100), QByteArray("next"));
        // An empty line gives an empty array although the file goes on, so the end has to be found
        // with atEnd() and not from an empty result.
        QCOMPARE(OvPreviewRowPager::ReadLine(buffer, 100), QByteArray());
        QCOMPARE(OvPreviewRowPager::ReadLine(buffer, 100), QByteArray("last"));
        QVERIFY(buffer.atEnd());
        buffer.seek(0);
        // The 300-byte line counts as one skipped line, whatever its length.
        QCOMPARE(OvPreviewRowPager::SkipLines(buffer, 2), qint64(2));
        QCOMPARE(OvPreviewRowPager::ReadLine(buffer, 100), QByteArray("next"));
        // Only the empty line and "last" remain, so the result is 2 and not the 10 asked for.
        QCOMPARE(OvPreviewRowPager::SkipLines(buffer, 10), qint64(2));
    }

    // Clicks of Previous (P) and Next (N) with a scroll step and a display count: the
    // first shown line, the rows shown and which buttons can still move.
    void pagesThroughTheFile_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("displayRows");
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<int>("firstLine");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("previousOn");
        QTest::addColumn<bool>("nextOn");
        QTest::newRow("opened") << 100 << 100 << "" << 1 << 100 << false << true;
        QTest::newRow("next") << 100 << 100 << "N" << 101 << 100 << true << true;
        QTest::newRow("last full page") << 100 << 100 << "NN" << 152 << 100 << true << false;
        QTest::newRow("next at the end") << 100 << 100 << "NNN" << 152 << 100 << true << false;
        // Previous counts from the held position: 152 - 100 = 52. One more step would go below 1
        // and stops at 1, as the next row expects.
        QTest::newRow("back") << 100 << 100 << "NNP" << 52 << 100 << true << true;
        QTest::newRow("back to the start") << 100 << 100 << "NNPP" << 1 << 100 << false << true;
        QTest::newRow("previous at the start") << 100 << 100 << "P" << 1 << 100 << false << true;
        QTest::newRow("small step") << 30 << 100 << "NNP" << 31 << 100 << true << true;
        QTest::newRow("step past the end") << 9999 << 20 << "N" << 232 << 20 << true << false;
        QTest::newRow("one row") << 1 << 1 << "NNN" << 4 << 1 << true << true;
        QTest::newRow("whole file shown") << 100 << 300 << "N" << 1 << 251 << false << false;
    }

    void pagesThroughTheFile()
    {
        QFETCH(int, step);
        QFETCH(int, displayRows);
        QFETCH(QString, clicks);
        QFETCH(int, firstLine);
        QFETCH(int, rows);
        QFETCH(bool, previousOn);
        QFETCH(bool, nextOn);
        OvPagedPreview preview(m_file);
        preview.step.setValue(step);
        preview.displayRows = displayRows;
        // displayRows is a plain number with no signal, so the table has to be filled again by
        // hand after the change.
        preview.fill();
        // click() does nothing on a disabled button, so the third N of "NNN" and the P at the
        // start also check that the button was switched off.
        for (QChar click : clicks)
            (click == QLatin1Char('N') ? preview.next : preview.previous).click();
        QCOMPARE(preview.firstLine(), firstLine);
        QCOMPARE(preview.table.item(0, 0)->text(), QString::number(firstLine));
        QCOMPARE(preview.table.rowCount(), rows);
        QCOMPARE(preview.table.verticalHeaderItem(rows - 1)->text(), QString::number(firstLine + rows - 1));
        QCOMPARE(preview.previous.isEnabled(), previousOn);
        QCOMPARE(preview.next.isEnabled(), nextOn);
    }

    void resetStartsOver()
    {
        OvPagedPreview preview(m_file);
        preview.next.click();
        QCOMPARE(preview.firstLine(), 101);
        preview.pager.Reset();
        QVERIFY(!preview.previous.isEnabled());
        QVERIFY(!preview.next.isEnabled());
        preview.fill();
        QCOMPARE(preview.firstLine(), 1);
        QVERIFY(preview.next.isEnabled());
    }

private:
    QTemporaryDir m_dir;
    QString m_file;
};

OV_UI_TEST_MAIN(TestPreviewPager)
#include "tst_previewpager.moc"
