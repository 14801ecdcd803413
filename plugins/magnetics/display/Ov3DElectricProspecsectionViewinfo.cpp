/*
 * Stores, initialises and copies an electric section's 3D view settings by running the base
 * class's step and returning false when that fails, and offers the colour map page for editing
 * them.
 */
#include "Ov3DElectricProspecsectionViewinfo.h"

#include "OrveArchive.h"
#include "OvConfigProperties.h"
#include "OvPageColormap.h"

#include <QCoreApplication>

OV_IMPLEMENT_RUNTIME(Ov3DElectricProspecsectionViewinfo, Ov3DObjectViewinfo,
                     sizeof(Ov3DElectricProspecsectionViewinfo))

Ov3DElectricProspecsectionViewinfo::Ov3DElectricProspecsectionViewinfo() = default;

Ov3DElectricProspecsectionViewinfo::~Ov3DElectricProspecsectionViewinfo() = default;

bool Ov3DElectricProspecsectionViewinfo::Serialize(OrveArchive& ar)
{
    if (!Ov3DObjectViewinfo::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        // The mark follows the base class's data and is a qint16 on both sides; a different width
        // here would shift whatever is read after it.
        ar << qint16(1);
        return ar.IsOk();
    }
    qint16 version = 0;
    ar >> version;
    // Only mark 1 is accepted; a new layout needs its own number and a branch here.
    return ar.IsOk() && version == 1;
}

bool Ov3DElectricProspecsectionViewinfo::InitByDataObject(OvObject* object)
{
    if (!Ov3DObjectViewinfo::InitByDataObject(object))
        return false;
    m_bInitedByObject = true;
    return true;
}

bool Ov3DElectricProspecsectionViewinfo::copy(OvViewInfoBase* other)
{
    return other != this && other && Ov3DObjectViewinfo::copy(other) &&
           dynamic_cast<Ov3DElectricProspecsectionViewinfo*>(other);
}

bool Ov3DElectricProspecsectionViewinfo::CreateUIWidgets(QWidget* dialog)
{
    auto* properties = qobject_cast<OvConfigProperties*>(dialog);
    // A dialog of another class, or null, gets no page, since qobject_cast gives null for both.
    if (!properties)
        return false;
    auto* colormapPage = new OvPageColormap;
    properties->AddPage(colormapPage, QCoreApplication::translate("Ov3DElectricProspecsectionViewinfo", "Colormap"),
                        properties->GetColormapIconName());
    colormapPage->RefreshPages();
    return true;
}
