#include "OvDlg2DGridDataTable.h"
#include "OvGridDataTableModel.h"
#include "OvNumberFieldTesting.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QToolTip>
#include <QtTest>

namespace {

OvTDataMatrix2D<double> matrix(quint32 cols, quint32 rows, double blank)
{
    OvTDataMatrix2D<double> m;
    m.invalidValue = blank;
    m.Create(cols, rows);
    return m;
}

QString field(QDialog* dialog, const char* name)
{
    return dialog->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
}

} // namespace

class TestGridDataTable : public QObject
{
    Q_OBJECT

private slots:
    void form()
    {
        auto* dialog = new OvDlg2DGridDataTable;
        QPointer<OvDlg2DGridDataTable> watch = dialog;
        QCOMPARE(dialog->objectName(), QStringLiteral("OvDlg2DGridDataTableClass"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("OvDlg2DGridDataTable"));
        QCOMPARE(dialog->size(), QSize(658, 419));
        QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(dialog->findChild<QProgressBar*>(QStringLiteral("progressBar"))->isHidden());
        QVERIFY(dialog->findChild<QTableView*>(QStringLiteral("tableWidget")));
        for (const char* name : {"TxtCols", "TxtRows", "TxtInvalid"})
            QVERIFY(dialog->findChild<QLineEdit*>(QString::fromLatin1(name))->isReadOnly());
        dialog->show();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("BtnCancel")), Qt::LeftButton);
        QTRY_VERIFY(!watch);
    }

    void rowsColumnsAndBlanks()
    {
        OvTDataMatrix2D<double> m = matrix(3, 2, 1.70141e38);
        for (int i = 0; i < 6; ++i)
            m.data[i] = i + 1;
        m.At(1, 1) = m.invalidValue;
        OvDlg2DGridDataTable dialog;
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.SetData(m);
        QCOMPARE(m.At(2, 1), 6.0); // the caller's matrix is untouched
        QCOMPARE(field(&dialog, "TxtCols"), QStringLiteral("3"));
        QCOMPARE(field(&dialog, "TxtRows"), QStringLiteral("2"));
        QCOMPARE(field(&dialog, "TxtInvalid"), QStringLiteral("1.70141e+38"));
        QAbstractItemModel* model = dialog.GetTable()->model();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->columnCount(), 3);
        const QStringList expected{"1", "2", "3", "4", "1.70141e+38", "6"};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(model->index(i / 3, i % 3).data().toString(), expected[i]);
        QCOMPARE(model->headerData(0, Qt::Vertical).toInt(), 1);
        QCOMPARE(model->headerData(2, Qt::Horizontal).toInt(), 3);
        QCOMPARE(OvGridDataTableModel::FormatValue(0.1 + 0.2), QStringLiteral("0.3"));
        QCOMPARE(OvGridDataTableModel::FormatValue(123456789.123456), QStringLiteral("123456789.123456"));
    }

    void emptyGrid()
    {
        OvDlg2DGridDataTable dialog;
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        OvTDataMatrix2D<double> m = matrix(4, 0, -99);
        dialog.SetData(std::move(m));
        QCOMPARE(dialog.GetTable()->model()->rowCount(), 0);
        QCOMPARE(field(&dialog, "TxtRows"), QStringLiteral("0"));
        QCOMPARE(field(&dialog, "TxtInvalid"), QStringLiteral("-99"));
        QVERIFY(dialog.findChild<QProgressBar*>()->isHidden());
    }

    void editingWritesBack()
    {
        OvDlg2DGridDataTable dialog;
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.SetData(matrix(2, 2, 0));
        QAbstractItemModel* model = dialog.GetTable()->model();
        QVERIFY(model->flags(model->index(1, 0)) & Qt::ItemIsEditable);
        QVERIFY(model->setData(model->index(1, 0), QStringLiteral(" 42.5 ")));
        QCOMPARE(dialog.GetData().At(0, 1), 42.5);
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("42.5"));
        QVERIFY(!model->setData(model->index(1, 0), QStringLiteral("abc")));
        QCOMPARE(dialog.GetData().At(0, 1), 42.5);
    }

    // A cell typed into reads by the number rule in every locale: "22,5" is 22.5; a text
    // the rule refuses leaves the value as it was and says why at the cell, its row named.
    void typedCellsFollowTheRule_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("told");
        for (const QString& locale : ovFieldLocales()) {
            QTest::addRow("%s 22,5", qPrintable(locale)) << locale << "22,5" << 22.5 << QString();
            QTest::addRow("%s 22.5", qPrintable(locale)) << locale << "22.5" << 22.5 << QString();
            QTest::addRow("%s 2,000", qPrintable(locale))
                << locale << "2,000" << 7.0
                << "Column 1, row 2: \"2,000\" cannot be read as one number: its comma may group thousands. "
                   "Write 2000 or 2.0.";
        }
    }
    void typedCellsFollowTheRule()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(double, value);
        QFETCH(QString, told);
        OvDefaultLocale scope(locale);
        OvDlg2DGridDataTable dialog;
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        OvTDataMatrix2D<double> m = matrix(2, 2, -1);
        m.At(0, 1) = 7;
        m.At(1, 0) = -1;
        dialog.SetData(std::move(m));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTableView* table = dialog.GetTable();
        const QModelIndex cell = table->model()->index(1, 0);
        table->edit(cell);
        QPointer<QLineEdit> editor = table->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->clear();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&editor] { return !editor || !editor->isVisible(); }));
        QCOMPARE(dialog.GetData().At(0, 1), value);
        if (!told.isEmpty())
            QTRY_COMPARE(QToolTip::text(), told);
        // The model itself reads by the rule, whoever writes to it.
        QCOMPARE(table->model()->setData(table->model()->index(0, 1), typed), told.isEmpty());
        QCOMPARE(dialog.GetData().At(1, 0), told.isEmpty() ? value : -1.0);
    }

    // A 4000 x 4000 grid: the table reads only the cells it shows.
    void hugeGridStaysLazy()
    {
        OvTDataMatrix2D<double> m = matrix(4000, 4000, -1);
        QVERIFY(m.data);
        m.At(3999, 3999) = 7.25;
        OvDlg2DGridDataTable dialog;
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.SetData(std::move(m));
        dialog.show();
        QTableView* table = dialog.GetTable();
        QCOMPARE(table->model()->rowCount(), 4000);
        QCOMPARE(table->model()->columnCount(), 4000);
        table->scrollToBottom();
        table->scrollTo(table->model()->index(3999, 3999));
        QCOMPARE(table->model()->index(3999, 3999).data().toString(), QStringLiteral("7.25"));
        QVERIFY(table->findChildren<QWidget*>().size() < 50);
        QVERIFY(table->rowAt(table->viewport()->height() - 2) > 3900 || table->viewport()->height() < 2);
    }
};

QTEST_MAIN(TestGridDataTable)
#include "tst_griddatatable.moc"
