/*
 * Carries an irregular surface's settings for one view through saving, loading and copying, and
 * fills a properties dialog with its pages. Saving, loading and copying run the transform base
 * first and go on to the shared display fields only when the base succeeds. The archive therefore
 * holds the base part ahead of the display record.
 */
#include "OvIrreSurface3DViewinfo.h"

#include "OrveArchive.h"
#include "OvConfigProperties.h"
#include "OvPageColormap.h"
#include "OvPagePropertiesIrreSurface.h"

#include <QCoreApplication>

OV_IMPLEMENT_RUNTIME(OvIrreSurface3DViewinfo, OvTransformViewinfo, sizeof(OvIrreSurface3DViewinfo))

OvIrreSurface3DViewinfo::OvIrreSurface3DViewinfo() : OvSurfaceDisplayFields(eFrameLines)
{
}

OvIrreSurface3DViewinfo::~OvIrreSurface3DViewinfo() = default;

bool OvIrreSurface3DViewinfo::Serialize(OrveArchive& ar)
{
    return OvTransformViewinfo::Serialize(ar) && SerializeDisplayFields(ar);
}

bool OvIrreSurface3DViewinfo::InitByDataObject(OvObject* object)
{
    if (!OvTransformViewinfo::InitByDataObject(object))
        return false;
    m_bInitedByObject = true;
    // Each bound is halved before the sum, so two huge bounds cannot overflow: 1000 and 2000 give
    // 500 + 1000 = 1500.
    m_dZPlaneCoord = 0.5 * m_dDataMin + 0.5 * m_dDataMax;
    return true;
}

bool OvIrreSurface3DViewinfo::copy(OvViewInfoBase* other)
{
    if (other == this || !other || !OvTransformViewinfo::copy(other))
        return false;
    // A source of another class is refused here, after the base copy has already run.
    auto* source = dynamic_cast<OvIrreSurface3DViewinfo*>(other);
    if (!source)
        return false;
    CopyDisplayFields(*source);
    return true;
}

bool OvIrreSurface3DViewinfo::CreateUIWidgets(QWidget* dialog)
{
    auto* properties = qobject_cast<OvConfigProperties*>(dialog);
    if (!properties)
        return false;
    auto* irregularPage = new OvPagePropertiesIrreSurface;
    auto* colormapPage = new OvPageColormap;
    properties->AddPage(irregularPage, QCoreApplication::translate("OvIrreSurface3DViewinfo", "Irregular"),
                        properties->GetGeneralIconName());
    properties->AddPage(colormapPage, QCoreApplication::translate("OvIrreSurface3DViewinfo", "Colormap"),
                        properties->GetColormapIconName());
    irregularPage->RefreshPages();
    colormapPage->RefreshPages();
    return true;
}
