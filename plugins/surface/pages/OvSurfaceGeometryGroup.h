#pragma once

#include <QGroupBox>

class QLineEdit;

// The "Geometry" group of the surface load pages: read-only minimum, maximum, increment
// and cell-count boxes of X and Y and the value range of Z, filled from a file's header.
// The boxes take numbers only (cell counts from 1); the increments are never edited.
class OvSurfaceGeometryGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit OvSurfaceGeometryGroup(QWidget* parent);
    ~OvSurfaceGeometryGroup() override;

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
