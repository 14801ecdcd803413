#pragma once

#include <QtGlobal>

// Which rows and columns of a grid file a reader takes: colCount columns from
// startCol, colStep apart, and the same for rows.
class Ov2DSampleRateParam
{
public:
    // At least three rows and columns and steps of at least one.
    bool IsValid() const { return colStep >= 1 && rowStep >= 1 && colCount >= 3 && rowCount >= 3; }
    // The column one step past the last one taken; it must lie inside the grid.
    // Computed in 64 bits so that large counts cannot wrap into range.
    quint64 GetEndCol() const { return quint64(colStep) * colCount + startCol; }
    quint64 GetEndRow() const { return quint64(rowStep) * rowCount + startRow; }

    quint32 startCol = 0;
    quint32 colCount = 2;
    quint32 startRow = 0;
    quint32 rowCount = 2;
    quint8 colStep = 1;
    quint8 rowStep = 1;
};
