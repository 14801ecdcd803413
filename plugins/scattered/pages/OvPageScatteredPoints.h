#pragma once

#include "OvPagePropertiesBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// The "Scatter" property page of point sets: the point size, and the axis plane the
// points are flattened onto. Every change applies at once.
class OvPageScatteredPoints : public OvPagePropertiesBase
{
    Q_OBJECT

public:
    explicit OvPageScatteredPoints(QWidget* parent = nullptr);
    ~OvPageScatteredPoints() override;

    bool CheckParameterValid() const override;
    void RefreshPages() override;
    bool GetProperties(OvObjNode* node) override;

    QSpinBox* SpinPointSizeValue;
    QComboBox* ComboPointShape;
    QCheckBox* ChkProjection;
    QRadioButton* RadioPlaneX;
    QRadioButton* RadioPlaneY;
    QRadioButton* RadioPlaneZ;
    QLineEdit* TxtPlaneValue;

protected slots:
    void slotProjectStateChanged(int state);
};
