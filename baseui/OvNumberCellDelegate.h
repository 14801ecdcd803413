#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

// Table cells that take a number, set on their columns (setItemDelegateForColumn) or on
// a whole table: a cell reads by the number inputs' rule (OvNumberField). A text the
// rule refuses is kept as typed where the model holds text, marked with a red background
// and the reason as its tool tip, and found by OvNumberField::FocusRefused, which stops
// OK or Apply on it; a model that holds only numbers keeps its number and the reason is
// shown at once. Nothing is taken as 0.
class OvNumberCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit OvNumberCellDelegate(QObject* parent = nullptr);

    // A number typed is shown in the form it is read ("22,5" as 22.5).
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // Why the rule refuses the text of cell, naming its row; empty when it reads it.
    static QString CellRefusal(const QModelIndex& cell);
    // reason, a refusal of the text in cell or of an input set into it, with its row named.
    static QString RowRefusal(const QModelIndex& cell, const QString& reason);
    // The first cell of view, row by row, in a column served by this delegate, whose text
    // the rule refuses; invalid when there is none. Every such cell is marked on the way,
    // and the mark of a mended one cleared.
    static QModelIndex FirstRefused(QAbstractItemView* view);

private:
    // Sets or clears the mark of cell to match refusal.
    static void mark(QAbstractItemModel* model, const QModelIndex& cell, const QString& refusal);
};
