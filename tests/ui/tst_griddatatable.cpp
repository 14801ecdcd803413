/*
 * Drives the grid data dialog from a matrix to the text in its cells: SetData() hands the matrix
 * over, the model formats cells on request and the line edits show its size and blank value. The
 * cases cover closing, number formatting, an empty grid, refused edits and a grid too large to
 * fill in advance. Dialogs on the heap delete themselves on closing, while those on the stack must
 * have that switched off first.
 */
#include "OvDlg2DGridDataTable.h"
#include "OvGridDataTableModel.h"
#include "OvNumberFieldTesting.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// Takes columns before rows, like At(). The blank value is set before Create() so that it is in
// place while the cells are made; the values are left to the caller.
OvTDataMatrix2D<double> matrix(quint32 cols, quint32 rows, double blank)
{
    OvTDataMatrix2D<double> m;
    m.invalidValue = blank;
    m.Create(cols, rows);
    return m;
}

// The lookup result is used unchecked, so the name must belong to a line edit in the dialog.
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
        // Turns null when the dialog is destroyed, which is how the end of this case sees the
        // deletion.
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
        // Deletion on close is deferred, so the event loop has to run before the pointer clears.
        QTRY_VERIFY(!watch);
    }

    void rowsColumnsAndBlanks()
    {
        OvTDataMatrix2D<double> m = matrix(3, 2, 1.70141e38);
        for (int i = 0; i < 6; ++i)
            m.data[i] = i + 1;
        // Column 1 of row 1 is data[1 * 3 + 1], the cell that held 5.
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
        // Index 4 maps to row 4 / 3 = 1 and column 4 % 3 = 1, where the blank value appears as
        // plain text rather than as an empty cell.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(model->index(i / 3, i % 3).data().toString(), expected[i]);
        // Headers count from 1 while sections count from 0, so section 2 reads 3.
        QCOMPARE(model->headerData(0, Qt::Vertical).toInt(), 1);
        QCOMPARE(model->headerData(2, Qt::Horizontal).toInt(), 3);
        // The sum is 0.30000000000000004 as a double. The format has to drop that tail and still
        // keep all 15 digits of the next value.
        QCOMPARE(OvGridDataTableModel::FormatValue(0.1 + 0.2), QStringLiteral("0.3"));
        QCOMPARE(OvGridDataTableModel::FormatValue(123456789.123456), QStringLiteral("123456789.123456"));
    }

    void emptyGrid()
    {
        OvDlg2DGridDataTable dialog;
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        // Four columns with no rows: there are no cells to show, but the size and blank value must
        // still reach the fields.
        OvTDataMatrix2D<double> m = matrix(4, 0, -99);
        dialog.SetData(std::move(m));
        QCOMPARE(dialog.GetTable()->model()->rowCount(), 0);
        QCOMPARE(field(&dialog, "TxtRows"), QStringLiteral("0"));
        QCOMPARE(field(&dialog, "TxtInvalid"), QStringLiteral("-99"));
        QVERIFY(dialog.findChild<QProgressBar*>()->isHidden());
    }

    // The table shows the grid and keeps nothing typed, so no cell takes an edit: not by
    // its flags, nor by the model, nor by a double click, F2 or typing; OK closes it.
    void cellsAreReadOnly_data()
    {
        QTest::addColumn<QString>("locale");
        for (const QString& locale : ovFieldLocales())
            QTest::newRow(qPrintable(locale)) << locale;
    }
    void cellsAreReadOnly()
    {
        QFETCH(QString, locale);
        OvDefaultLocale scope(locale);
        auto* dialog = new OvDlg2DGridDataTable;
        QPointer<OvDlg2DGridDataTable> watch = dialog;
        OvTDataMatrix2D<double> m = matrix(3, 2, -1);
        // Cells run from 0.5 to 5.5, so column 0 of row 1, the one edited below, holds 3.5.
        for (int i = 0; i < 6; ++i)
            m.data[i] = i + 0.5;
        dialog->SetData(std::move(m));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTableView* table = dialog->GetTable();
        QAbstractItemModel* model = table->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex cell = model->index(row, column);
                QVERIFY(!(model->flags(cell) & Qt::ItemIsEditable));
                // The text is a number only where the comma is the decimal sign, so a refusal must
                // not depend on the locale.
                QVERIFY(!model->setData(cell, QStringLiteral("22,5")));
            }
        }
        const QModelIndex cell = model->index(1, 0);
        table->setFocus();
        table->setCurrentIndex(cell);
        // Asks the view for an editor directly, before the user's own ways of starting one are
        // tried.
        table->edit(cell);
        const QPoint at = table->visualRect(cell).center();
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::keyClick(table, Qt::Key_F2);
        QTest::keyClicks(table, QStringLiteral("22,5"));
        QTest::keyClick(table, Qt::Key_Return);
        // An open cell editor would be a child of the viewport.
        QVERIFY(!table->viewport()->findChild<QLineEdit*>());
        QVERIFY(!table->isPersistentEditorOpen(cell));
        QCOMPARE(dialog->GetData().At(0, 1), 3.5);
        QCOMPARE(cell.data().toString(), QStringLiteral("3.5"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("BtnOK")), Qt::LeftButton);
        // The dialog can still be read after the click, because its deletion waits for the event
        // loop.
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QTRY_VERIFY(!watch);
    }

    // A 4000 x 4000 grid: the table reads only the cells it shows.
    void hugeGridStaysLazy()
    {
        // 16 million doubles take 128 MB, so the allocation is checked before use and the matrix
        // is then moved into the dialog, not copied.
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
        // A widget for each cell would run into millions; the limit leaves room for the view's own
        // parts.
        QVERIFY(table->findChildren<QWidget*>().size() < 50);
        // Asks for the row two pixels above the lower edge; a viewport less than two pixels high
        // has no such point and passes.
        QVERIFY(table->rowAt(table->viewport()->height() - 2) > 3900 || table->viewport()->height() < 2);
    }
};

QTEST_MAIN(TestGridDataTable)
#include "tst_griddatatable.moc"
