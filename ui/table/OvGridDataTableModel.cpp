/*
 * Serves the values of a matrix to a Qt view as read-only text. SetMatrix() swaps in a matrix; the
 * view then asks for the counts and, through data(), for the cells it needs, each formatted on
 * request.
 */
#include "OvGridDataTableModel.h"

#include <limits>

OvGridDataTableModel::OvGridDataTableModel(QObject* parent) : QAbstractTableModel(parent)
{
}

OvGridDataTableModel::~OvGridDataTableModel() = default;

void OvGridDataTableModel::SetMatrix(OvTDataMatrix2D<double> matrix)
{
    // The reset makes attached views drop their indexes and counts, so none is used against the
    // new matrix's size.
    beginResetModel();
    m_matrix = std::move(matrix);
    endResetModel();
}

QString OvGridDataTableModel::FormatValue(double value)
{
    return QString::number(value, 'g', 15);
}

int OvGridDataTableModel::rowCount(const QModelIndex& parent) const
{
    // A view counts rows and columns in int; larger grids show their first 2^31 - 1.
    if (parent.isValid() || !m_matrix.data)
        return 0;
    // The minimum is taken in 64 bits before the cast, so a larger count cannot turn negative.
    return int(qMin<quint64>(m_matrix.rows, quint64(std::numeric_limits<int>::max())));
}

int OvGridDataTableModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_matrix.data)
        return 0;
    return int(qMin<quint64>(m_matrix.cols, quint64(std::numeric_limits<int>::max())));
}

QVariant OvGridDataTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    // At() takes the column first: table row 2, column 5 reads At(5, 2).
    return FormatValue(m_matrix.At(quint32(index.column()), quint32(index.row())));
}

Qt::ItemFlags OvGridDataTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}
