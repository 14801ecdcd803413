/*
 * Saves, loads and copies the view settings of a texture surface, which adds no fields to its
 * transform base. Its part of the archive is a lone version word after the base record.
 */
#include "OvTextureSurface3DViewinfo.h"

#include "OrveArchive.h"
#include "OvConfigProperties.h"
#include "OvPageTextureSurface.h"

#include <QCoreApplication>

OV_IMPLEMENT_RUNTIME(OvTextureSurface3DViewinfo, OvTransformViewinfo, sizeof(OvTextureSurface3DViewinfo))

OvTextureSurface3DViewinfo::OvTextureSurface3DViewinfo() = default;

OvTextureSurface3DViewinfo::~OvTextureSurface3DViewinfo() = default;

bool OvTextureSurface3DViewinfo::Serialize(OrveArchive& ar)
{
    if (!OvTransformViewinfo::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        ar << qint16(1);
        return ar.IsOk();
    }
    qint16 version = 0;
    ar >> version;
    // Loading must consume the word even though no fields follow it, or the next reader would
    // start two bytes early.
    return ar.IsOk() && version == 1;
}

bool OvTextureSurface3DViewinfo::copy(OvViewInfoBase* other)
{
    if (other == this || !other || !OvTransformViewinfo::copy(other))
        return false;
    // Nothing is left to copy after the base; the cast only reports whether the source was of this
    // class.
    return dynamic_cast<OvTextureSurface3DViewinfo*>(other) != nullptr;
}

bool OvTextureSurface3DViewinfo::CreateUIWidgets(QWidget* dialog)
{
    auto* properties = qobject_cast<OvConfigProperties*>(dialog);
    if (!properties)
        return false;
    auto* page = new OvPageTextureSurface;
    properties->AddPage(page, QCoreApplication::translate("OvTextureSurface3DViewinfo", "Texture"),
                        properties->GetGeneralIconName());
    page->RefreshPages();
    return true;
}
