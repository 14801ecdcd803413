#pragma once

#include "Ov2DGridIrregularObjInfo.h"

#include <QString>

// Metadata of an irregular surface: the titles of its two grid axes, its
// coordinate flags, and a value histogram computed from its side file.
class OvIrreSurfaceInfo : public Ov2DGridIrregularObjInfo
{
    OV_DECLARE_RUNTIME(OvIrreSurfaceInfo)

public:
    OvIrreSurfaceInfo() = default;
    ~OvIrreSurfaceInfo() override = default;
    OvIrreSurfaceInfo& operator=(const OvIrreSurfaceInfo& other);

    bool Copy(OvDataObjectInfo* source) override;
    bool Serialize(OrveArchive& ar) override;
    // Computed once, on the first call with a usable value range, from the owner's values.
    OvHistgram& GetHistgram() override;
    bool IsValid() const override;

    QString lineAxisTitle = QStringLiteral("InLine");
    QString stationAxisTitle = QStringLiteral("XLine");
    bool hasX = false;
    bool hasY = false;
    bool hasZ = false;

private:
    void copyOwnFields(const OvIrreSurfaceInfo& source);
};
