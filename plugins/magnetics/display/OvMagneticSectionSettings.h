#pragma once

#include "OrveArchive.h"
#include "OvConfigProperties.h"
#include "OvMagneticSection.h"
#include "OvMagneticViewinfoHelpers.h"
#include "OvPageColormap.h"

#include <QCoreApplication>

// The section view infos of the 3D and the section windows keep the same three settings
// (wave display, amplitude scale, slice spacing) and differ only in their defaults and pages.

// The settings after the base part: version 1, then the three fields; a failed load changes nothing.
template <class Info>
bool OvSerializeSectionSettings(Info& info, OrveArchive& ar)
{
    if (ar.IsStoring()) {
        ar << qint16(1) << info.m_bWaveDisplay << info.m_dAmplitudeScale << info.m_dSliceSpacing;
        return ar.IsOk();
    }
    qint16 version = 0;
    ar >> version;
    if (!ar.IsOk() || version != 1)
        return false;
    bool wave = false;
    double scale = 0, spacing = 0;
    ar >> wave >> scale >> spacing;
    if (!ar.IsOk())
        return false;
    info.m_bWaveDisplay = wave;
    info.m_dAmplitudeScale = scale;
    info.m_dSliceSpacing = spacing;
    return true;
}

// Defaults from a section after the base part was initialised: the slice spacing of its
// volume, the given display kind and a unit scale; false when the volume is gone.
template <class Info>
bool OvInitSectionSettings(Info& info, OvObject* object, bool wave)
{
    auto* section = dynamic_cast<OvMagneticSection*>(object);
    double spacing = 1;
    if (!section || !OvMagneticSliceSpacing(section->GetMagneticVolume(), spacing))
        return false;
    info.m_dSliceSpacing = spacing;
    info.m_bWaveDisplay = wave;
    info.m_dAmplitudeScale = 1;
    return true;
}

// Takes the settings of another view info of the same kind.
template <class Info>
bool OvCopySectionSettings(Info& info, OvViewInfoBase* other)
{
    auto* source = dynamic_cast<Info*>(other);
    if (!source)
        return false;
    info.m_bWaveDisplay = source->m_bWaveDisplay;
    info.m_dAmplitudeScale = source->m_dAmplitudeScale;
    info.m_dSliceSpacing = source->m_dSliceSpacing;
    return true;
}

// The "Section" and "Colormap" pages of a properties dialog.
template <class SectionPage>
bool OvAddSectionPages(QWidget* dialog, const char* context)
{
    auto* properties = qobject_cast<OvConfigProperties*>(dialog);
    if (!properties)
        return false;
    auto* sectionPage = new SectionPage;
    auto* colormapPage = new OvPageColormap;
    properties->AddPage(sectionPage, QCoreApplication::translate(context, "Section"), properties->GetGeneralIconName());
    properties->AddPage(colormapPage, QCoreApplication::translate(context, "Colormap"),
                        properties->GetColormapIconName());
    sectionPage->RefreshPages();
    colormapPage->RefreshPages();
    return true;
}
