/*
 * Holds, stores and copies how the levels of a contour show in one view. InitByDataObject makes a
 * record per level from the traced curves, in the order of the levels, and drawing later pairs the
 * two by position. Serialize and copy let the base class handle its part first, then carry the
 * records and the short-curve settings. CreateUIWidgets adds the page on which they are edited.
 */
#include "OvContourViewInfo.h"

#include "OrveArchive.h"
#include "OvConfigProperties.h"
#include "OvContour.h"
#include "OvContourCurveData.h"
#include "OvContourInfo.h"
#include "OvContourLevel.h"
#include "OvPageContourSetting.h"

#include <QCoreApplication>

OV_IMPLEMENT_RUNTIME(OvContourViewInfo, OvTransformViewinfo, sizeof(OvContourViewInfo))

OvContourViewInfo::OvContourViewInfo() = default;

OvContourViewInfo::~OvContourViewInfo() = default;

OvContourViewInfo::EPlane OvContourViewInfo::PlaneOf(const Ov3DPoint& direction)
{
    // m is a copy of one of the components, so the exact comparisons below are sound. For (1, 1,
    // 0) it is 1, z does not match and y does, which gives ePlaneY.
    const double m = std::max({direction.x, direction.y, direction.z});
    if (direction.z == m)
        return ePlaneZ;
    if (direction.y == m)
        return ePlaneY;
    return ePlaneX;
}

double OvContourViewInfo::GetPlaneValue() const
{
    switch (GetPlane()) {
    case ePlaneX:
        return m_planePoint.x;
    case ePlaneY:
        return m_planePoint.y;
    default:
        return m_planePoint.z;
    }
}

bool OvContourViewInfo::Serialize(OrveArchive& ar)
{
    if (!OvTransformViewinfo::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        // The order and types written here must match the reading below, which accepts only
        // version 1. A change to the level record also affects kLevelRecordBytes.
        ar << qint16(1) << m_bHideShortCurves << m_nMinPointCount << quint64(m_levels.size());
        for (const OvContourLevelSetting& level : m_levels)
            ar << level.value << level.visible << level.width << level.color << level.lineStyle;
        return ar.IsOk();
    }
    qint16 version = 0;
    ar >> version;
    if (!ar.IsOk() || version != 1)
        return false;
    // The values go into locals first and reach the members after the last check, so a short
    // archive leaves this class's settings as they were.
    bool hide = false;
    quint64 minimum = 0;
    ar >> hide >> minimum;
    quint64 count = 0;
    // The count is checked against what the file still holds before anything is allocated.
    if (!ar.IsOk() || !ar.ReadCount(count, kLevelRecordBytes))
        return false;
    std::vector<OvContourLevelSetting> levels(static_cast<size_t>(count));
    for (OvContourLevelSetting& level : levels)
        ar >> level.value >> level.visible >> level.width >> level.color >> level.lineStyle;
    if (!ar.IsOk())
        return false;
    m_bHideShortCurves = hide;
    m_nMinPointCount = minimum;
    m_levels = std::move(levels);
    return true;
}

bool OvContourViewInfo::InitByDataObject(OvObject* object)
{
    if (!OvTransformViewinfo::InitByDataObject(object))
        return false;
    // Cleared now and set again only at the end, so each early return from here on leaves the view
    // info marked as not initialised.
    m_bInitedByObject = false;
    auto* contour = dynamic_cast<OvContour*>(object);
    if (!contour || !dynamic_cast<OvContourInfo*>(contour->GetDataObjInfo()))
        return false;
    OvContourCurveData curves;
    if (!contour->GetContourCurves(curves))
        return false;
    m_levels.clear();
    const auto& levels = curves.GetLevels();
    for (size_t i = 0; i < levels.size(); ++i) {
        OvContourLevelSetting setting;
        setting.value = levels[i]->value;
        // Index 0 is left out although 0 % 5 is 0: with 12 levels, those at index 5 and 10 get
        // width 2.
        setting.width = (i > 0 && i % 5 == 0) ? 2 : 1;
        m_levels.push_back(setting);
    }
    m_bInitedByObject = true;
    return true;
}

bool OvContourViewInfo::copy(OvViewInfoBase* other)
{
    if (other == this || !other || !OvTransformViewinfo::copy(other))
        return false;
    auto* source = dynamic_cast<OvContourViewInfo*>(other);
    if (!source)
        return false;
    m_bHideShortCurves = source->m_bHideShortCurves;
    m_nMinPointCount = source->m_nMinPointCount;
    m_levels = source->m_levels;
    return true;
}

bool OvContourViewInfo::CreateUIWidgets(QWidget* dialog)
{
    auto* properties = qobject_cast<OvConfigProperties*>(dialog);
    if (!properties)
        return false;
    auto* page = new OvPageContourSetting;
    properties->AddPage(page, QCoreApplication::translate("OvContourViewInfo", "Contour"),
                        properties->GetGeneralIconName());
    page->RefreshPages();
    return true;
}
