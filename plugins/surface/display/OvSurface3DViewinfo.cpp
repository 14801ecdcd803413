/*
 * Holds the display record that two kinds of surface view info share, and the view info of the
 * regular surface built on it. The view info puts its transform base first in saving, loading and
 * copying, then hands over to the display fields. A failure in the base stops the step before
 * those fields are touched. A new object starts from the data range and can then be changed
 * through the dialog pages.
 */
#include "OvSurface3DViewinfo.h"

#include "OrveArchive.h"
#include "OvConfigProperties.h"
#include "OvPageColormap.h"
#include "OvPagePropertiesSurface.h"

#include <QCoreApplication>

OV_IMPLEMENT_RUNTIME(OvSurface3DViewinfo, OvTransformViewinfo, sizeof(OvSurface3DViewinfo))

bool OvSurfaceDisplayFields::SerializeDisplayFields(OrveArchive& ar)
{
    if (ar.IsStoring()) {
        // The record carries no field names, so the order and width of these values must match the
        // read below. A changed layout needs another version number.
        ar << qint16(1) << m_nZCoordMode << m_dZPlaneCoord << m_nDisplayType << m_nPointSize << m_nLineWidth
           << m_nLineStyle;
        return ar.IsOk();
    }
    qint16 version = 0;
    ar >> version;
    if (!ar.IsOk() || version != 1)
        return false;
    // Locals take the values first, so a record that breaks off halfway leaves the members as they
    // were.
    qint16 mode = 0, type = 0;
    double plane = 0;
    quint16 pointSize = 0, lineWidth = 0, lineStyle = 0;
    ar >> mode >> plane >> type >> pointSize >> lineWidth >> lineStyle;
    if (!ar.IsOk())
        return false;
    m_nZCoordMode = mode;
    m_dZPlaneCoord = plane;
    m_nDisplayType = type;
    m_nPointSize = pointSize;
    m_nLineWidth = lineWidth;
    m_nLineStyle = lineStyle;
    return true;
}

void OvSurfaceDisplayFields::CopyDisplayFields(const OvSurfaceDisplayFields& other)
{
    m_nZCoordMode = other.m_nZCoordMode;
    m_dZPlaneCoord = other.m_dZPlaneCoord;
    m_nDisplayType = other.m_nDisplayType;
    m_nPointSize = other.m_nPointSize;
    m_nLineWidth = other.m_nLineWidth;
    m_nLineStyle = other.m_nLineStyle;
}

OvSurface3DViewinfo::OvSurface3DViewinfo() : OvSurfaceDisplayFields(eFacies)
{
}

OvSurface3DViewinfo::~OvSurface3DViewinfo() = default;

bool OvSurface3DViewinfo::Serialize(OrveArchive& ar)
{
    // When the display record fails to load, the base part has already been read.
    return OvTransformViewinfo::Serialize(ar) && SerializeDisplayFields(ar);
}

bool OvSurface3DViewinfo::InitByDataObject(OvObject* object)
{
    if (!OvTransformViewinfo::InitByDataObject(object))
        return false;
    m_bInitedByObject = true;
    // Halving before adding keeps the sum of two huge bounds finite.
    m_dZPlaneCoord = 0.5 * m_dDataMin + 0.5 * m_dDataMax;
    return true;
}

bool OvSurface3DViewinfo::copy(OvViewInfoBase* other)
{
    if (other == this || !other || !OvTransformViewinfo::copy(other))
        return false;
    auto* source = dynamic_cast<OvSurface3DViewinfo*>(other);
    if (!source)
        return false;
    CopyDisplayFields(*source);
    return true;
}

bool OvSurface3DViewinfo::CreateUIWidgets(QWidget* dialog)
{
    // The cast comes before the pages are created, so a refused dialog leaves no page behind.
    auto* properties = qobject_cast<OvConfigProperties*>(dialog);
    if (!properties)
        return false;
    auto* surfacePage = new OvPagePropertiesSurface;
    auto* colormapPage = new OvPageColormap;
    properties->AddPage(surfacePage, QCoreApplication::translate("OvSurface3DViewinfo", "Surface"),
                        properties->GetGeneralIconName());
    properties->AddPage(colormapPage, QCoreApplication::translate("OvSurface3DViewinfo", "Colormap"),
                        properties->GetColormapIconName());
    surfacePage->RefreshPages();
    colormapPage->RefreshPages();
    return true;
}
