/*
 * Supplies the widgets of a table's cells: a button in kStateColumn, a progress bar in
 * kProcessingColumn, and QItemDelegate's own editors elsewhere. Model values reach the bar through
 * setEditorData, and neither special widget writes back. A released button leads to
 * slotCancelThreadClicked, which finds the thread id on the sender and passes it on in
 * sigCancelThread.
 */
#include "OvItemProgressDelegate.h"

#include "OvProgressBar.h"

#include <QPushButton>

namespace {
const char* const kThreadIdProperty = "ovThreadID";
}

OvItemProgressDelegate::OvItemProgressDelegate(QObject* parent) : QItemDelegate(parent)
{
}

QWidget* OvItemProgressDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const
{
    if (index.column() == kStateColumn) {
        auto* button = new QPushButton(QStringLiteral("..."), parent);
        // The id is copied once, when the button is made; setEditorData does not refresh it, so a
        // row that changes its thread needs a new editor.
        button->setProperty(kThreadIdProperty, index.data(Qt::UserRole));
        connect(button, &QPushButton::released, this, &OvItemProgressDelegate::slotCancelThreadClicked);
        return button;
    }
    if (index.column() == kProcessingColumn) {
        auto* bar = new OvProgressBar(parent);
        bar->setRange(0, 100);
        bar->setValue(0);
        return bar;
    }
    return QItemDelegate::createEditor(parent, option, index);
}

void OvItemProgressDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (index.column() == kProcessingColumn) {
        // Data that is not a number converts to 0, which puts the bar at its start.
        if (auto* bar = qobject_cast<OvProgressBar*>(editor))
            bar->setValue(index.data(Qt::DisplayRole).toInt());
        return;
    }
    if (index.column() == kStateColumn)
        return;
    QItemDelegate::setEditorData(editor, index);
}

void OvItemProgressDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // The button and the bar only show; they write nothing back.
    if (index.column() == kStateColumn || index.column() == kProcessingColumn)
        return;
    QItemDelegate::setModelData(editor, model, index);
}

void OvItemProgressDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                  const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

void OvItemProgressDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QItemDelegate::paint(painter, option, index);
}

void OvItemProgressDelegate::slotCancelThreadClicked()
{
    // sender() is null when the slot is called directly and not through a signal; there is no id
    // to report then.
    QObject* button = sender();
    if (!button)
        return;
    emit sigCancelThread(button->property(kThreadIdProperty).toLongLong());
}
