/*
 * Adds the row and column counts of an irregular surface to the shared display form and fills the
 * form from the node's object. RefreshPages touches the boxes only when the node, its surface, the
 * info and the view settings are all found. Applying is left to the base class, which asks
 * displayFields for the settings to write.
 */
#include "OvPagePropertiesIrreSurface.h"

#include "OvIrreSurface.h"
#include "OvIrreSurface3DViewinfo.h"
#include "OvIrreSurfaceData.h"
#include "OvIrreSurfaceInfo.h"
#include "OvNumberField.h"

#include <QLineEdit>

OvPagePropertiesIrreSurface::OvPagePropertiesIrreSurface(QWidget* parent)
    : OvPagePropertiesGridDisplay(
          {tr("Use my data coordinate"), tr("Use geometry coordinate"), tr("Display in Z plane")}, parent)
{
    setWindowTitle(tr("Irregular Surface Properties"));
    TxtRows = addFact("TxtRows", tr("Rows Count"), 0, 0);
    TxtCols = addFact("TxtCols", tr("Columns Count"), 0, 1);
}

OvPagePropertiesIrreSurface::~OvPagePropertiesIrreSurface() = default;

OvSurfaceDisplayFields* OvPagePropertiesIrreSurface::displayFields(OvObjNode* node)
{
    // The node must not be null, which both callers make sure of. A view info of another class
    // gives null.
    return dynamic_cast<OvIrreSurface3DViewinfo*>(node->GetViewInfo(GetWindowID(), GetBridgeID()));
}

void OvPagePropertiesIrreSurface::RefreshPages()
{
    OvObjNode* node = GetEmbedNode();
    auto* surface = node ? dynamic_cast<OvIrreSurface*>(node->GetEmbedObject()) : nullptr;
    OvIrreSurfaceInfo* info = surface ? surface->GetSurfaceObjInfo() : nullptr;
    // Each step yields null if the one before did, so the single test below covers the whole
    // chain.
    OvSurfaceDisplayFields* settings = info ? displayFields(node) : nullptr;
    if (!settings)
        return;
    OvNumberField::SetText(TxtCols, QString::number(info->colCount));
    OvNumberField::SetText(TxtRows, QString::number(info->rowCount));
    // The data's own coordinates serve as geometry when at least two of x, y and z are there.
    OvIrreSurfaceData data;
    const bool read = surface->GetIrreSurfaceData(data);
    // The flags are added up as 0 or 1: x and y without z make 2 and enable the choice, z alone
    // makes 1 and does not. A failed read disables it whatever the flags say.
    showSettings(*settings, read && int(data.hasX) + int(data.hasY) + int(data.hasZ) >= 2);
}
