#include "Ov3DMagneticSectionViewinfo.h"

#include "OrveArchive.h"
#include "OvConfigProperties.h"
#include "OvMagneticSection.h"
#include "OvMagneticViewinfoHelpers.h"
#include "OvPageColormap.h"
#include "OvPage3DMagSectionProperties.h"

#include <QCoreApplication>

OV_IMPLEMENT_RUNTIME(Ov3DMagneticSectionViewinfo, Ov3DObjectViewinfo, sizeof(Ov3DMagneticSectionViewinfo))

Ov3DMagneticSectionViewinfo::Ov3DMagneticSectionViewinfo()
{
    m_bColorInDataRange = false;
}

Ov3DMagneticSectionViewinfo::~Ov3DMagneticSectionViewinfo() = default;

bool Ov3DMagneticSectionViewinfo::Serialize(OrveArchive& ar)
{
    if (!Ov3DObjectViewinfo::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        ar << qint16(1) << m_bWaveDisplay << m_dAmplitudeScale << m_dSliceSpacing;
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
    m_bWaveDisplay = wave;
    m_dAmplitudeScale = scale;
    m_dSliceSpacing = spacing;
    return true;
}

bool Ov3DMagneticSectionViewinfo::InitByDataObject(OvObject* object)
{
    if (!Ov3DObjectViewinfo::InitByDataObject(object))
        return false;
    m_bInitedByObject = false;
    auto* section = dynamic_cast<OvMagneticSection*>(object);
    double spacing = 1;
    if (!section || !OvMagneticSliceSpacing(section->GetMagneticVolume(), spacing))
        return false;
    m_dSliceSpacing = spacing;
    m_bWaveDisplay = false;
    m_dAmplitudeScale = 1;
    m_bInitedByObject = true;
    return true;
}

bool Ov3DMagneticSectionViewinfo::copy(OvViewInfoBase* other)
{
    if (other == this || !other || !Ov3DObjectViewinfo::copy(other))
        return false;
    auto* source = dynamic_cast<Ov3DMagneticSectionViewinfo*>(other);
    if (!source)
        return false;
    m_bWaveDisplay = source->m_bWaveDisplay;
    m_dAmplitudeScale = source->m_dAmplitudeScale;
    m_dSliceSpacing = source->m_dSliceSpacing;
    return true;
}

bool Ov3DMagneticSectionViewinfo::CreateUIWidgets(QWidget* dialog)
{
    auto* properties = qobject_cast<OvConfigProperties*>(dialog);
    if (!properties)
        return false;
    auto* sectionPage = new OvPage3DMagSectionProperties;
    auto* colormapPage = new OvPageColormap;
    properties->AddPage(sectionPage, QCoreApplication::translate("Ov3DMagneticSectionViewinfo", "Section"),
                        properties->GetGeneralIconName());
    properties->AddPage(colormapPage, QCoreApplication::translate("Ov3DMagneticSectionViewinfo", "Colormap"),
                        properties->GetColormapIconName());
    sectionPage->RefreshPages();
    colormapPage->RefreshPages();
    return true;
}
