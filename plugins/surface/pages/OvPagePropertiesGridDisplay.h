#pragma once

#include "OvPagePropertiesBase.h"

class OvLinePatternBox;
class OvSurfaceDisplayFields;
class QGridLayout;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// The form the surface and irregular surface pages share: a "Surface Information"
// group that each page fills with its facts, the display type with point size, line
// width and line style, and the z source with the plane z.
class OvPagePropertiesGridDisplay : public OvPagePropertiesBase
{
    Q_OBJECT

public:
    ~OvPagePropertiesGridDisplay() override;

    bool CheckParameterValid() const override;
    bool GetProperties(OvObjNode* node) override;

protected slots:
    void slotGlDisplayType(bool checked);
    void slotGlZCoord(bool checked);

protected:
    // The labels of the three z sources: own values, geometry, plane.
    OvPagePropertiesGridDisplay(const QStringList& zSourceLabels, QWidget* parent);

    // The settings of the node's view info for the dialog's view; null when it is of another class.
    virtual OvSurfaceDisplayFields* displayFields(OvObjNode* node) = 0;
    // A read-only box with its label in the facts group, at the given place.
    QLineEdit* addFact(const char* name, const QString& label, int row, int column);
    void showSettings(const OvSurfaceDisplayFields& settings, bool geometryAvailable);

    QLineEdit* TxtZPlaneCoord;
    QRadioButton* RadioUseParentGeometry;

private:
    QGridLayout* m_pFacts;
    QRadioButton* RadioDisplayGlPoint;
    QRadioButton* RadioDisplayGlFrameLine;
    QRadioButton* RadioDisplayGlFacies;
    QSpinBox* SpinGlPointSize;
    QSpinBox* SpinGlFrameLineWidth;
    OvLinePatternBox* CboGlLinePattern;
    QRadioButton* RadioUseMyGeometry;
    QRadioButton* RadioUseZPlane;
};
