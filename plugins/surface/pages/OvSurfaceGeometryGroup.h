#pragma once

#include <QGroupBox>

class OvTaskSurfaceLoaderParam;
class QLineEdit;

// The "Geometry" group of the surface load pages: read-only minimum, maximum, increment
// and cell-count boxes of X and Y and the value range of Z, filled from a file's header.
// The boxes stay empty until a header has been read, so nothing on the page looks like
// the geometry of a file it is not. The boxes take numbers only (cell counts from 1);
// the increments are never edited.
class OvSurfaceGeometryGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit OvSurfaceGeometryGroup(QWidget* parent);
    ~OvSurfaceGeometryGroup() override;

    // Empties every box.
    void Clear();
    // Puts a number's text into a box and shows it from its first digit.
    static void SetBoxText(QLineEdit* box, const QString& text);
    // The increment of one axis from its boxes as they stand: (max - min)/(n - 1) without the
    // noise of the subtraction, or "0" for fewer than two nodes, a bound that is no finite
    // number, a span past the largest double or a maximum below the minimum.
    static void UpdateIncrement(QLineEdit* cells, QLineEdit* minimum, QLineEdit* maximum, QLineEdit* increment);
    void UpdateIncrementX();
    void UpdateIncrementY();
    // The increments as a file's header gives them, once its probe filled the boxes: as
    // UpdateIncrement has them, but the span for an axis of one node.
    void ShowHeaderIncrements();
    // Whether the boxes describe a grid: cell counts from 1, every extent box a finite
    // number, spans that are finite too, maxima not below minima.
    bool HoldsGrid() const;
    // Writes the cell counts and the extent into param.
    void GetGrid(OvTaskSurfaceLoaderParam* param) const;

    QLineEdit* TxtMinX;
    QLineEdit* TxtMaxX;
    QLineEdit* TxtIncreaseX;
    QLineEdit* TxtCellX;
    QLineEdit* TxtMinY;
    QLineEdit* TxtMaxY;
    QLineEdit* TxtIncreaseY;
    QLineEdit* TxtCellY;
    QLineEdit* TxtMinZ;
    QLineEdit* TxtMaxZ;
};
