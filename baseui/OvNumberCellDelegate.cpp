/*
 * Checks numbers typed into table cells and marks the ones that cannot be read. When an editor
 * closes, its text goes to the model first, and the mark is then set from what the model holds.
 * FirstRefused() repeats that check over a whole view, so texts that never passed through an
 * editor are marked too. Both paths meet in CellRefusal() for the verdict and mark() for the
 * display.
 */
#include "OvNumberCellDelegate.h"

#include "OvNumberField.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QLineEdit>
#include <QTimer>
#include <QVector>

namespace {

QBrush refusedBrush()
{
    return QBrush(QColor(255, 190, 190));
}

bool servedBy(const QAbstractItemView* view, int column)
{
    QAbstractItemDelegate* delegate = view->itemDelegateForColumn(column);
    // A delegate set on the column takes precedence over the view's general one, as it does in Qt.
    return qobject_cast<OvNumberCellDelegate*>(delegate ? delegate : view->itemDelegate()) != nullptr;
}

} // namespace

OvNumberCellDelegate::OvNumberCellDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
}

void OvNumberCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const OvNumberField::Reading reading = OvNumberField::Read(edit->text());
    // " 22,5 " is stored as "22.5"; "2,000" is refused by Read() for its ambiguous comma and goes
    // in unchanged.
    const QString text = reading.ok ? edit->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')) : edit->text();
    if (model->setData(index, text, Qt::EditRole)) {
        mark(model, index, CellRefusal(index));
    } else if (!reading.ok) {
        // Told once the editor has closed: the focus going back to the table would hide it.
        QWidget* table = edit->parentWidget();
        // Message and rectangle are taken now, since the editor may be gone when the timer fires.
        // With table as the timer's context, the call is dropped if the table is destroyed first.
        const QString message = RowRefusal(index, reading.refusal);
        const QRect rect = edit->geometry();
        QTimer::singleShot(0, table, [table, message, rect] { OvNumberField::ShowRefusal(table, message, rect); });
    }
}

QString OvNumberCellDelegate::CellRefusal(const QModelIndex& cell)
{
    const OvNumberField::Reading reading = OvNumberField::Read(cell.data(Qt::EditRole).toString());
    return reading.ok ? QString() : RowRefusal(cell, reading.refusal);
}

QString OvNumberCellDelegate::RowRefusal(const QModelIndex& cell, const QString& reason)
{
    // simplified() joins a heading of several lines into one, so it fits within the sentence.
    const QString heading = cell.model()->headerData(cell.column(), Qt::Horizontal).toString().simplified();
    // A table without headings numbers its columns.
    if (heading.isEmpty() || heading == QString::number(cell.column() + 1))
        return tr("Column %1, row %2: %3").arg(cell.column() + 1).arg(cell.row() + 1).arg(reason);
    return tr("%1, row %2: %3").arg(heading).arg(cell.row() + 1).arg(reason);
}

QModelIndex OvNumberCellDelegate::FirstRefused(QAbstractItemView* view)
{
    QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model)
        return QModelIndex();
    QVector<int> columns;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (servedBy(view, column))
            columns.append(column);
    }
    QModelIndex first;
    // The scan goes on after the first refusal, because later cells still need their marks set or
    // cleared.
    for (int row = 0; !columns.isEmpty() && row < model->rowCount(); ++row) {
        for (int column : columns) {
            const QModelIndex cell = model->index(row, column);
            const QString refusal = CellRefusal(cell);
            mark(model, cell, refusal);
            if (!refusal.isEmpty() && !first.isValid())
                first = cell;
        }
    }
    return first;
}

void OvNumberCellDelegate::mark(QAbstractItemModel* model, const QModelIndex& cell, const QString& refusal)
{
    // The brush itself records that a cell is marked, so a background or tool tip the model gave
    // an accepted cell is left alone.
    const bool marked = cell.data(Qt::BackgroundRole).value<QBrush>() == refusedBrush();
    if (!refusal.isEmpty()) {
        model->setData(cell, refusedBrush(), Qt::BackgroundRole);
        model->setData(cell, refusal, Qt::ToolTipRole);
    } else if (marked) {
        model->setData(cell, QVariant(), Qt::BackgroundRole);
        model->setData(cell, QVariant(), Qt::ToolTipRole);
    }
}
