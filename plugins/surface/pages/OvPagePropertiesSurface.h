#pragma once

#include "OvPagePropertiesBase.h"

class OvLinePatternBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// The "Surface" property page: the grid's facts, and how the node shows in the
// dialog's view (points, frame lines or facies; where its z comes from).
class OvPagePropertiesSurface : public OvPagePropertiesBase
{
    Q_OBJECT

public:
    explicit OvPagePropertiesSurface(QWidget* parent = nullptr);
    ~OvPagePropertiesSurface() override;

    bool CheckParameterValid() const override;
    void RefreshPages() override;
    bool GetProperties(OvObjNode* node) override;

protected slots:
    void slotGlDisplayType(bool checked);
    void slotGlZCoord(bool checked);

private:
    QLineEdit* TxtRows;
    QLineEdit* TxtDy;
    QLineEdit* TxtHeight;
    QLineEdit* TxtCols;
    QLineEdit* TxtDx;
    QLineEdit* TxtWidth;
    QRadioButton* RadioDisplayGlPoint;
    QRadioButton* RadioDisplayGlFrameLine;
    QRadioButton* RadioDisplayGlFacies;
    QSpinBox* SpinGlPointSize;
    QSpinBox* SpinGlFrameLineWidth;
    OvLinePatternBox* CboGlLinePattern;
    QRadioButton* RadioUseMyGeometry;
    QRadioButton* RadioUseParentGeometry;
    QRadioButton* RadioUseZPlane;
    QLineEdit* TxtZPlaneCoord;
};
