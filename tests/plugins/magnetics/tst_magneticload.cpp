/*
 * Runs the magnetic load dialog against small CSV surveys and checks what its page previews,
 * refuses and gathers. A survey is written into the project's folder, handed to the page with
 * SetFileName, and then read back from the preview's widgets or from a gathered parameter. The
 * tests share one project and one main window. Message boxes go to a hook that stores them in
 * m_boxes, emptied before each test, so a test can compare exactly the boxes it caused.
 */
#include "OvUiTestFixture.h"

#include "OvMagneticsTestSupport.h"
#include "OvPageTaskMagneticDataLoad.h"
#include "OvSheetTaskMagneticDataLoad.h"
#include "OvTaskMagneticDataLoader.h"
#include "OvTaskMagneticDataParam.h"
#include "OvUiPrompts.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

// The magnetic load dialog and the preview of its page.
class TestMagneticLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_project = std::make_unique<OvUiTestProject>();
        m_main = std::make_unique<OvTestMainWindow>();
        // Answering Ok here keeps a modal box from blocking the run. Title and text are joined by
        // a bar, so one string comparison checks both.
        OvUiPrompts::SetMessageBoxHook([this](OvUiPrompts::EBoxKind, QWidget*, const QString& title,
                                              const QString& text, QMessageBox::StandardButtons) {
            m_boxes << title + QLatin1Char('|') + text;
            return QMessageBox::Ok;
        });
    }

    void cleanupTestCase()
    {
        // The hook captures this, so it is taken out before the members are torn down.
        OvUiPrompts::SetMessageBoxHook({});
        m_main.reset();
        m_project.reset();
    }

    void init() { m_boxes.clear(); }

    // The task opens its own dialog with the one page "General"; a page that refuses
    // keeps the dialog open under the application's warning, and the dialog gathers
    // only through its page.
    void dialogGathersThroughItsPage()
    {
        // Nothing here deletes the task. The QPointer turns null once the task is destroyed, which
        // the end of the test waits for.
        QPointer<OvTaskMagneticDataLoader> task = new OvTaskMagneticDataLoader;
        task->Execute();
        auto* dialog = qobject_cast<OvSheetTaskMagneticDataLoad*>(task->parent());
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Magnetic Data Load"));
        QCOMPARE(dialog->findChild<QTabWidget*>()->tabText(0), QStringLiteral("General"));
        QCOMPARE(dialog->GetTaskParameter(), task->GetParameter());
        OvPageTaskMagneticDataLoad* page = dialog->GetPage();
        QVERIFY(page);

        // Starts as true, so the check for false below proves that the slot's return value
        // arrived.
        bool applied = true;
        QVERIFY(QMetaObject::invokeMethod(dialog, "OnApply", Q_RETURN_ARG(bool, applied)));
        QVERIFY(!applied);
        QCOMPARE(m_boxes, QStringList{QStringLiteral("Orve|Getting parameter error!")});
        QVERIFY(dialog->isVisible());

        OvTaskMagneticDataParam other;
        // A null parameter is refused at both indexes. With a real one, index 1 is accepted
        // although the page sits at 0, while index 0 asks the page, which still has no file or
        // value column.
        QVERIFY(!dialog->GatherPageParameter(nullptr, 0));
        QVERIFY(!dialog->GatherPageParameter(nullptr, 1));
        QVERIFY(dialog->GatherPageParameter(&other, 1));
        QVERIFY(!dialog->GatherPageParameter(&other, 0));
        const QString path = write(QByteArrayLiteral("Line,Station,X,Y,Mag\n1,1,500000,4100000,52.5\n"));
        page->SetFileName(path);
        page->slotAddColumn();
        QVERIFY(dialog->GatherPageParameter(&other, 0));
        QCOMPARE(other.m_strFileName, path);
        // Columns count from 0: Line, Station, X and Y are 0 to 3, so the first value row takes 4,
        // Mag.
        QCOMPARE(other.m_valueColumns, std::vector<int>{4});

        m_boxes.clear();
        QVERIFY(QMetaObject::invokeMethod(dialog, "OnApply", Q_RETURN_ARG(bool, applied)));
        QVERIFY(applied);
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(static_cast<OvTaskMagneticDataParam*>(task->GetParameter())->m_strFileName, path);
        dialog->close();
        // The task may go only in a later turn of the event loop, so this retries instead of
        // checking once.
        QTRY_VERIFY(task.isNull());
    }

    // Previous and Next page through the file by the scroll step; the column choosers
    // and value rows keep what the file's first lines showed, and another file starts
    // at its first line.
    void previewPagesThroughTheFile()
    {
        // A header, then 249 stations of five fields and 50 of seven; each line starts
        // with its line number.
        QByteArray text = "Line,Station,X,Y,Mag\n";
        for (int line = 2; line <= 300; ++line)
            text += QByteArray::number(line) + ",1,500000.5,4100000.5,52" + (line > 250 ? ",8,9" : "") + '\n';
        OvTaskMagneticDataParam param;
        OvSheetTaskMagneticDataLoad dialog(&param);
        OvPageTaskMagneticDataLoad* page = dialog.GetPage();
        QTableWidget* table = page->tableWidget;
        QCOMPARE(page->BtnPrevRows->text(), QStringLiteral("Previous"));
        QCOMPARE(page->BtnNextRows->text(), QStringLiteral("Next"));
        QCOMPARE(page->spinBoxScrollRow->minimum(), 1);
        QCOMPARE(page->spinBoxScrollRow->maximum(), 9999);
        QCOMPARE(page->spinBoxScrollRow->singleStep(), 100);
        QCOMPARE(page->spinBoxScrollRow->value(), 100);
        QVERIFY(!page->BtnPrevRows->isEnabled());
        QVERIFY(!page->BtnNextRows->isEnabled());

        page->SetFileName(write(text));
        const auto firstLine = [table] { return table->verticalHeaderItem(0)->text(); };
        QCOMPARE(firstLine(), QStringLiteral("1"));
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Line"));
        QCOMPARE(table->rowCount(), 100);
        QCOMPARE(page->GetColumnCount(), 5);
        QVERIFY(!page->BtnPrevRows->isEnabled());
        QVERIFY(page->BtnNextRows->isEnabled());
        // Chooser entries run one ahead of the columns: index 2 is gathered below as m_nXColumn 1,
        // and five columns make six entries.
        page->CboXColumn->setCurrentIndex(2);
        page->CboStation->setCurrentIndex(3);
        page->slotAddColumn();

        page->BtnNextRows->click();
        QCOMPARE(firstLine(), QStringLiteral("101"));
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("101"));
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("4100000.5"));
        QVERIFY(page->BtnPrevRows->isEnabled());
        page->BtnNextRows->click();
        // The last page: the file has 300 lines.
        QCOMPARE(firstLine(), QStringLiteral("201"));
        QCOMPARE(table->rowCount(), 100);
        // The preview table widens to the seven fields on this page, but the column count behind
        // the choosers stays at the five found first.
        QCOMPARE(table->columnCount(), 7);
        QVERIFY(!page->BtnNextRows->isEnabled());
        QCOMPARE(page->GetColumnCount(), 5);
        QCOMPARE(page->CboLine->count(), 6);
        QCOMPARE(page->CboXColumn->currentIndex(), 2);
        QCOMPARE(page->CboStation->currentIndex(), 3);
        QCOMPARE(page->tableDataColumn->rowCount(), 1);
        page->spinBoxScrollRow->setValue(150);
        page->BtnPrevRows->click();
        QCOMPARE(firstLine(), QStringLiteral("51"));
        page->BtnPrevRows->click();
        QCOMPARE(firstLine(), QStringLiteral("1"));
        QVERIFY(!page->BtnPrevRows->isEnabled());
        page->BtnNextRows->click();
        QCOMPARE(firstLine(), QStringLiteral("151"));
        QVERIFY(dialog.GatherPageParameter(&param, 0));
        QCOMPARE(param.m_nXColumn, 1);
        QCOMPARE(param.m_valueColumns, std::vector<int>{4});

        // Two lines fit in one step, so neither button has anywhere to go. Without a header, the
        // first row is data.
        page->SetFileName(write(QByteArrayLiteral("1,1,0,0,5\n2,1,0,0,6\n")));
        QCOMPARE(firstLine(), QStringLiteral("1"));
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(1, 4)->text(), QStringLiteral("6"));
        QVERIFY(!page->BtnPrevRows->isEnabled());
        QVERIFY(!page->BtnNextRows->isEnabled());
        QVERIFY(m_boxes.isEmpty());
    }

private:
    // The counter gives each call a new file name, so a later survey does not overwrite an earlier
    // one.
    QString write(const QByteArray& bytes)
    {
        const QString path = m_project->folder() + QStringLiteral("/survey%1.csv").arg(++m_nFiles);
        ovMagWrite(path, bytes);
        return path;
    }

    std::unique_ptr<OvUiTestProject> m_project;
    std::unique_ptr<OvTestMainWindow> m_main;
    QStringList m_boxes;
    int m_nFiles = 0;
};

OV_UI_TEST_MAIN(TestMagneticLoad)
#include "tst_magneticload.moc"
