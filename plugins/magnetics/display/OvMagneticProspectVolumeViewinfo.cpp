/*
 * Holds the display settings of a magnetic volume and moves them between an archive, a data
 * object, another view info and a properties dialog. The base class handles its own part first in
 * loading, saving, initialising and copying, and a failure there stops the rest. A new setting has
 * to be added to both halves of Serialize and to copy, or it is lost on the way.
 */
#include "OvMagneticProspectVolumeViewinfo.h"

#include "OrveArchive.h"
#include "OvConfigProperties.h"
#include "OvMagneticProspectVolume.h"
#include "OvMagneticViewinfoHelpers.h"
#include "OvPageColormap.h"
#include "OvPageManeticsProperties.h"

#include <QCoreApplication>

OV_IMPLEMENT_RUNTIME(OvMagneticProspectVolumeViewinfo, Ov3DObjectViewinfo, sizeof(OvMagneticProspectVolumeViewinfo))

OvMagneticProspectVolumeViewinfo::OvMagneticProspectVolumeViewinfo() = default;

OvMagneticProspectVolumeViewinfo::~OvMagneticProspectVolumeViewinfo() = default;

bool OvMagneticProspectVolumeViewinfo::Serialize(OrveArchive& ar)
{
    if (!Ov3DObjectViewinfo::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        // The load below reads the fields in this same order and accepts only version 1, so a
        // changed layout needs a new version number and a branch that reads it.
        ar << qint16(1) << m_dSliceSpacing << m_bSliceDisplay << m_bLineDisplay << m_bStationDisplay << m_nSliceIndex
           << m_nLineIndex << m_nStationIndex;
        return ar.IsOk();
    }
    qint16 version = 0;
    ar >> version;
    if (!ar.IsOk() || version != 1)
        return false;
    // Read into locals first, so a truncated archive leaves this class's settings as they were;
    // the base part has been loaded by then.
    double spacing = 0;
    bool slice = false, line = false, station = false;
    qint32 sliceIndex = 0, lineIndex = 0, stationIndex = 0;
    ar >> spacing >> slice >> line >> station >> sliceIndex >> lineIndex >> stationIndex;
    if (!ar.IsOk())
        return false;
    m_dSliceSpacing = spacing;
    m_bSliceDisplay = slice;
    m_bLineDisplay = line;
    m_bStationDisplay = station;
    m_nSliceIndex = sliceIndex;
    m_nLineIndex = lineIndex;
    m_nStationIndex = stationIndex;
    return true;
}

bool OvMagneticProspectVolumeViewinfo::InitByDataObject(OvObject* object)
{
    if (!Ov3DObjectViewinfo::InitByDataObject(object))
        return false;
    // Cleared until the spacing is known, so a wrong object or a volume without info leaves the
    // flag false.
    m_bInitedByObject = false;
    auto* volume = dynamic_cast<OvMagneticProspectVolume*>(object);
    double spacing = 1;
    if (!volume || !OvMagneticSliceSpacing(volume, spacing))
        return false;
    m_dSliceSpacing = spacing;
    // Integer halves: 9 or 8 slices both start at index 4, and a count of 0 or 1 gives index 0.
    m_nSliceIndex = qint32(volume->GetSliceCount() / 2);
    m_nLineIndex = qint32(volume->GetLineCount() / 2);
    m_nStationIndex = qint32(volume->GetStationCount() / 2);
    m_bInitedByObject = true;
    return true;
}

bool OvMagneticProspectVolumeViewinfo::copy(OvViewInfoBase* other)
{
    if (other == this || !other || !Ov3DObjectViewinfo::copy(other))
        return false;
    // The base part has already been copied here, so a source of another type returns false with
    // only these settings unchanged.
    auto* source = dynamic_cast<OvMagneticProspectVolumeViewinfo*>(other);
    if (!source)
        return false;
    m_dSliceSpacing = source->m_dSliceSpacing;
    m_bSliceDisplay = source->m_bSliceDisplay;
    m_bLineDisplay = source->m_bLineDisplay;
    m_bStationDisplay = source->m_bStationDisplay;
    m_nSliceIndex = source->m_nSliceIndex;
    m_nLineIndex = source->m_nLineIndex;
    m_nStationIndex = source->m_nStationIndex;
    return true;
}

bool OvMagneticProspectVolumeViewinfo::CreateUIWidgets(QWidget* dialog)
{
    // Tested before the pages are created, so a dialog of another type leaves nothing allocated.
    auto* properties = qobject_cast<OvConfigProperties*>(dialog);
    if (!properties)
        return false;
    auto* magneticPage = new OvPageManeticsProperties;
    auto* colormapPage = new OvPageColormap;
    properties->AddPage(magneticPage, QCoreApplication::translate("OvMagneticProspectVolumeViewinfo", "Magnetic"),
                        properties->GetGeneralIconName());
    properties->AddPage(colormapPage, QCoreApplication::translate("OvMagneticProspectVolumeViewinfo", "Colormap"),
                        properties->GetColormapIconName());
    // Refreshed only after both pages have been added to the dialog.
    magneticPage->RefreshPages();
    colormapPage->RefreshPages();
    return true;
}
