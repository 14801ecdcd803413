#pragma once

#include <QItemDelegate>

// Draws the threads table's cancel buttons (column 0) and progress bars (column 3).
// A cancel button carries the id of its row's thread (the cell's Qt::UserRole data).
class OvItemProgressDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit OvItemProgressDelegate(QObject* parent = nullptr);

    static constexpr int kStateColumn = 0;
    static constexpr int kProcessingColumn = 3;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    void sigCancelThread(qint64 nThreadID);

public slots:
    void slotCancelThreadClicked();
};
