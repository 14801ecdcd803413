#pragma once

#include "OvPagePropertiesBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The "Scatter" property page of a Delaunay triangulation: frame lines or facies,
// flattening to one z, the vertices as points, and the hiding of long edges.
class OvPageDelaunayPage : public OvPagePropertiesBase
{
    Q_OBJECT

public:
    explicit OvPageDelaunayPage(QWidget* parent = nullptr);
    ~OvPageDelaunayPage() override;

    bool CheckParameterValid() const override;
    void RefreshPages() override;
    bool GetProperties(OvObjNode* node) override;

    QCheckBox* ChkDisplayInPlane;
    QLineEdit* TxtZPlaneCoord;
    QCheckBox* ChkDisplayTrianglePoint;
    QSpinBox* SpinPointSize;
    QComboBox* ComboPointShape;
    QRadioButton* RadioDisplayGlFrameLine;
    QRadioButton* RadioDisplayGlFacies;
    QLabel* LabGlFramelineWidth;
    QSpinBox* SpinGlFramelineWidth;
    QLabel* LabGlFramelineStyle;
    QPushButton* BtnGlFramelineStyle;
    QCheckBox* ChkLengthLimit;
    QLineEdit* TxtLengthLimits;
    QCheckBox* ChkUseXYZLen;
    QLabel* LabEdgeLenFunc;

protected slots:
    void slotDisplayInPlane(int state);
    void slotDisplayPoint(int state);
    void slotGlDisplayType(bool checked);
    void slotLimitChecked(int state);
    void slotUseXYZLen(int state);
};
