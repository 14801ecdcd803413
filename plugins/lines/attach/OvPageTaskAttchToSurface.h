#pragma once

#include "OvPageTaskWidgetBase.h"

class OvSurface;
class QLineEdit;
class QPushButton;

// The "General" page of the attach dialog: the polyline, and the surface taken from
// the data tree's current item with "==>", with its extent and grid geometry.
class OvPageTaskAttchToSurface : public OvPageTaskWidgetBase
{
    Q_OBJECT

public:
    explicit OvPageTaskAttchToSurface(OvSheetTaskBaseDialog* dialog);
    ~OvPageTaskAttchToSurface() override;

    // Shows the parameter's polyline and surface, found in the project by id.
    void SetPageParameter(const OvTaskParameter& parameter) override;
    bool GetPageParameters(OvTaskParameter* parameter) override;
    // A polyline and a surface shown.
    bool IsParameterOK() override;
    void RefreshData() override;

    // Shows the surface; false, and the surface fields emptied, when it is null or has no info.
    bool SetSurface(OvSurface* surface);

public slots:
    // Takes the surface of the data tree's current item.
    void slotSelectFromTree();

private:
    qint64 m_nPolylineID = 0;
    qint64 m_nSurfaceID = 0;
    QLineEdit* TxtPolylineName;
    QLineEdit* TxtPolylineID;
    QPushButton* BtnSelectFromTree;
    QLineEdit* TxtSurfaceName;
    QLineEdit* TxtSurfaceID;
    QLineEdit* TxtXMin;
    QLineEdit* TxtYMin;
    QLineEdit* TxtZMin;
    QLineEdit* TxtXMax;
    QLineEdit* TxtYMax;
    QLineEdit* TxtZMax;
    QLineEdit* TxtRows;
    QLineEdit* TxtDy;
    QLineEdit* TxtHeight;
    QLineEdit* TxtCols;
    QLineEdit* TxtDx;
    QLineEdit* TxtWidth;
};
