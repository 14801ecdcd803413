#pragma once

class Ov2DGridRegularObjInfo;
class QLineEdit;

// Shows the sides of a regular grid, which need not lie along the axes, and its spacings along
// them, without the noise of the subtraction of the corners' coordinates: along the axes they
// read as the General page's extent.
class OvGridSideFields
{
public:
    static void Show(const Ov2DGridRegularObjInfo& info, QLineEdit* width, QLineEdit* height, QLineEdit* colSpacing,
                     QLineEdit* rowSpacing);
};
