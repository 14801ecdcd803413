#pragma once

#include "OvPagePropertiesGridDisplay.h"

// The "Irregular" property page: the line and station counts, and how the irregular
// surface shows in the dialog's view.
class OvPagePropertiesIrreSurface : public OvPagePropertiesGridDisplay
{
    Q_OBJECT

public:
    explicit OvPagePropertiesIrreSurface(QWidget* parent = nullptr);
    ~OvPagePropertiesIrreSurface() override;

    void RefreshPages() override;

protected:
    OvSurfaceDisplayFields* displayFields(OvObjNode* node) override;

private:
    QLineEdit* TxtRows;
    QLineEdit* TxtCols;
};
