#pragma once

#include "OvTDataMatrix2D.h"

#include <QAbstractTableModel>

// A grid's values as a table: row i, column j is the matrix cell (j, i). Cells are read
// when the view asks for them, so a grid of millions of nodes opens at once. The table
// only shows the grid: no cell can be edited, as nothing typed would be kept.
class OvGridDataTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit OvGridDataTableModel(QObject* parent = nullptr);
    ~OvGridDataTableModel() override;

    void SetMatrix(OvTDataMatrix2D<double> matrix);
    const OvTDataMatrix2D<double>& GetMatrix() const { return m_matrix; }

    // A value as the table shows it: the general format with 15 significant digits.
    static QString FormatValue(double value);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    OvTDataMatrix2D<double> m_matrix;
};
