#pragma once

#include "OvPagePropertiesGridDisplay.h"

// The "Surface" property page: the grid's node counts, spacings and lengths, and
// how the surface shows in the dialog's view.
class OvPagePropertiesSurface : public OvPagePropertiesGridDisplay
{
    Q_OBJECT

public:
    explicit OvPagePropertiesSurface(QWidget* parent = nullptr);
    ~OvPagePropertiesSurface() override;

    void RefreshPages() override;

protected:
    OvSurfaceDisplayFields* displayFields(OvObjNode* node) override;

private:
    QLineEdit* TxtRows;
    QLineEdit* TxtDy;
    QLineEdit* TxtHeight;
    QLineEdit* TxtCols;
    QLineEdit* TxtDx;
    QLineEdit* TxtWidth;
};
