/*
 * Writes a regular grid's side lengths and node spacings into four line edits, measuring from its
 * origin corner.
 */
#include "OvGridSideFields.h"

#include "Ov2DGridRegularObjInfo.h"
#include "OvNumberField.h"

void OvGridSideFields::Show(const Ov2DGridRegularObjInfo& info, QLineEdit* width, QLineEdit* height,
                            QLineEdit* colSpacing, QLineEdit* rowSpacing)
{
    // Two nodes span one interval, so passing 2 gives the whole side, while colCount or rowCount
    // gives one spacing.
    const auto side = [&info](double endX, double endY, qint64 nodes) {
        return OvNumberField::DistanceText(info.originX, info.originY, endX, endY, nodes);
    };
    OvNumberField::SetText(width, side(info.colEndX, info.colEndY, 2));
    OvNumberField::SetText(height, side(info.rowEndX, info.rowEndY, 2));
    OvNumberField::SetText(colSpacing, side(info.colEndX, info.colEndY, info.colCount));
    OvNumberField::SetText(rowSpacing, side(info.rowEndX, info.rowEndY, info.rowCount));
}
