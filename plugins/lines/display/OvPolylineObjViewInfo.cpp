/*
 * Holds the drawing settings of a polyline for one view and carries them through saving, loading,
 * copying and editing. Serialize, InitByDataObject and copy each run the base class first and give
 * up if it fails. A new setting needs a place in the write, the read and the copy, and a control
 * on the polyline page if users are to edit it.
 */
#include "OvPolylineObjViewInfo.h"

#include "OrveArchive.h"
#include "OvConfigProperties.h"
#include "OvEventsLog.h"
#include "OvPageColormap.h"
#include "OvPagePolyline.h"
#include "OvPolylineObj.h"
#include "OvPolylineObjInfo.h"

#include <QCoreApplication>

OV_IMPLEMENT_RUNTIME(OvPolylineObjViewInfo, OvTransformViewinfo, sizeof(OvPolylineObjViewInfo))

OvPolylineObjViewInfo::OvPolylineObjViewInfo() = default;

OvPolylineObjViewInfo::~OvPolylineObjViewInfo() = default;

// Loading reads the whole record into locals and assigns the members only once the archive is
// still good, so a broken record leaves this class's settings as they were.
bool OvPolylineObjViewInfo::Serialize(OrveArchive& ar)
{
    if (!OvTransformViewinfo::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        // The casts fix the stored width of each integer whatever the size of int. The order must
        // match the read below, and the leading 1 is the version that the read demands.
        ar << qint16(1) << qint32(m_nLineWidth) << qint32(m_nLineStipple) << m_lineColor << m_bShowPoints
           << qint32(m_nPointSize) << m_pointColor << m_bInPlane << m_dPlaneZ;
        return ar.IsOk();
    }
    qint16 version = 0;
    ar >> version;
    // The fields that follow can be read only in the layout of version 1, so any other number is
    // refused before they are touched.
    if (!ar.IsOk() || version != 1) {
        OutputDebugEventsLog(OvEventsLog::eCritical,
                             QCoreApplication::translate("OvPolylineObjViewInfo", "%1 -->> %2::Serialize error!")
                                 .arg(QString::fromLatin1(GetRuntimeClass()->m_lpszClassName),
                                      QStringLiteral("OvPolylineObjViewInfo")));
        return false;
    }
    qint32 lineWidth = 0, stipple = 0, pointSize = 0;
    QColor lineColor, pointColor;
    bool showPoints = false, inPlane = false;
    double planeZ = 0.0;
    ar >> lineWidth >> stipple >> lineColor >> showPoints >> pointSize >> pointColor >> inPlane >> planeZ;
    if (!ar.IsOk())
        return false;
    m_nLineWidth = lineWidth;
    m_nLineStipple = stipple;
    m_lineColor = lineColor;
    m_bShowPoints = showPoints;
    m_nPointSize = pointSize;
    m_pointColor = pointColor;
    m_bInPlane = inPlane;
    m_dPlaneZ = planeZ;
    return true;
}

bool OvPolylineObjViewInfo::InitByDataObject(OvObject* object)
{
    if (!OvTransformViewinfo::InitByDataObject(object))
        return false;
    // Stays false until the plane is set, so an object that is not a polyline with an info leaves
    // the view info marked as not initialised.
    m_bInitedByObject = false;
    auto* polyline = dynamic_cast<OvPolylineObj*>(object);
    auto* info = polyline ? dynamic_cast<OvPolylineObjInfo*>(polyline->GetDataObjInfo()) : nullptr;
    if (!info)
        return false;
    // A range from 10 to 30 puts the plane at 20.
    m_dPlaneZ = (info->dataMax + info->dataMin) / 2;
    m_bInitedByObject = true;
    return true;
}

// Copying from itself or from null returns false, as does a source of another type.
bool OvPolylineObjViewInfo::copy(OvViewInfoBase* other)
{
    if (other == this || !other || !OvTransformViewinfo::copy(other))
        return false;
    auto* source = dynamic_cast<OvPolylineObjViewInfo*>(other);
    if (!source)
        return false;
    m_nLineWidth = source->m_nLineWidth;
    m_nLineStipple = source->m_nLineStipple;
    m_lineColor = source->m_lineColor;
    m_bShowPoints = source->m_bShowPoints;
    m_nPointSize = source->m_nPointSize;
    m_pointColor = source->m_pointColor;
    m_bInPlane = source->m_bInPlane;
    m_dPlaneZ = source->m_dPlaneZ;
    return true;
}

bool OvPolylineObjViewInfo::CreateUIWidgets(QWidget* dialog)
{
    auto* properties = qobject_cast<OvConfigProperties*>(dialog);
    if (!properties)
        return false;
    auto* polylinePage = new OvPagePolyline;
    auto* colormapPage = new OvPageColormap;
    properties->AddPage(polylinePage, QCoreApplication::translate("OvPolylineObjViewInfo", "Polyline"),
                        properties->GetGeneralIconName());
    properties->AddPage(colormapPage, QCoreApplication::translate("OvPolylineObjViewInfo", "Colormap"),
                        properties->GetColormapIconName());
    // Refreshed after being added to the dialog: without a node to read from, the polyline page's
    // RefreshPages would leave its controls at their start values.
    polylinePage->RefreshPages();
    colormapPage->RefreshPages();
    return true;
}
