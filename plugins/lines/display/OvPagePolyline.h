#pragma once

#include "OvPagePropertiesBase.h"

class OvColorSelector;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// The "Polyline" property page: line width and colour, the dots at the vertices, and
// the plane the polyline may be drawn in. Every change applies at once.
class OvPagePolyline : public OvPagePropertiesBase
{
    Q_OBJECT

public:
    explicit OvPagePolyline(QWidget* parent = nullptr);
    ~OvPagePolyline() override;

    bool CheckParameterValid() const override;
    void RefreshPages() override;
    bool GetProperties(OvObjNode* node) override;

protected slots:
    void slotLineColorChange(const QColor& color);
    void slotPointColorChange(const QColor& color);
    void slotDisplayPoints(int state);
    void slotDisplayInPlane(int state);

private:
    QSpinBox* SpinGlFramelineWidth;
    OvColorSelector* BtnLineColor;
    QComboBox* CmbLinePattern;
    QCheckBox* ChkDisplayPoints;
    QSpinBox* SpinPointSize;
    OvColorSelector* BtnPointColor;
    QComboBox* ComboPointShape;
    QCheckBox* ChkDisplayInPlane;
    QLineEdit* TxtZPlaneCoord;
};
