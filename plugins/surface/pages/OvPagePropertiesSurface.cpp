/*
 * Shows a regular grid's counts, spacings and side lengths above the shared display form. The
 * constructor creates the fact boxes, and RefreshPages fills them and then passes the view
 * settings to showSettings. Writing the settings back is done by the base class, which reaches the
 * right view info through displayFields.
 */
#include "OvPagePropertiesSurface.h"

#include "OvGridSideFields.h"
#include "OvNumberField.h"
#include "OvSurface.h"
#include "OvSurface3DViewinfo.h"
#include "OvSurfaceInfo.h"

#include <QLineEdit>

OvPagePropertiesSurface::OvPagePropertiesSurface(QWidget* parent)
    : OvPagePropertiesGridDisplay(
          {tr("Use my Z coordinate"), tr("Use parent surface Z coordinate"), tr("Display in Z plane")}, parent)
{
    setWindowTitle(QStringLiteral("OvPagePropertiesSurface"));
    TxtRows = addFact("TxtRows", tr("row"), 0, 0);
    TxtDy = addFact("TxtDy", tr("Y Increasement"), 0, 1);
    TxtHeight = addFact("TxtHeight", tr("Height"), 0, 2);
    TxtCols = addFact("TxtCols", tr("Column"), 1, 0);
    TxtDx = addFact("TxtDx", tr("X Increasement"), 1, 1);
    TxtWidth = addFact("TxtWidth", tr("Width"), 1, 2);
    // Only the boxes for spacings and lengths are sized for long numbers. The loop has to follow
    // the addFact calls that create them.
    for (QLineEdit* box : {TxtDy, TxtHeight, TxtDx, TxtWidth})
        OvNumberField::FitNumberWidth(box, OvNumberField::kExtentDigits);
}

OvPagePropertiesSurface::~OvPagePropertiesSurface() = default;

OvSurfaceDisplayFields* OvPagePropertiesSurface::displayFields(OvObjNode* node)
{
    // Looked up by window and bridge ID, so the page edits the settings of one view.
    return dynamic_cast<OvSurface3DViewinfo*>(node->GetViewInfo(GetWindowID(), GetBridgeID()));
}

void OvPagePropertiesSurface::RefreshPages()
{
    OvObjNode* node = GetEmbedNode();
    auto* surface = node ? dynamic_cast<OvSurface*>(node->GetEmbedObject()) : nullptr;
    OvSurfaceInfo* info = surface ? surface->GetSurfaceObjInfo() : nullptr;
    // A non-null info implies a node and a surface, so displayFields is never called here with a
    // null node.
    OvSurfaceDisplayFields* settings = info ? displayFields(node) : nullptr;
    if (!settings)
        return;
    OvNumberField::SetText(TxtCols, QString::number(info->colCount));
    OvNumberField::SetText(TxtRows, QString::number(info->rowCount));
    // The four boxes have the same type, so swapping two of them would still compile: width and
    // height come first, then the x and y spacing.
    OvGridSideFields::Show(*info, TxtWidth, TxtHeight, TxtDx, TxtDy);
    // The parent surface's z can be chosen only while a geometry surface is set.
    showSettings(*settings, surface->GetGeometrySurface() != nullptr);
}
