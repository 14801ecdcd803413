#pragma once

#include "OvSurface3DViewinfo.h"

// How an irregular surface node shows in one view; frame lines at first. Its
// geometry z is the data's own z column.
class OvIrreSurface3DViewinfo : public OvTransformViewinfo, public OvSurfaceDisplayFields
{
    OV_DECLARE_RUNTIME(OvIrreSurface3DViewinfo)

public:
    OvIrreSurface3DViewinfo();
    ~OvIrreSurface3DViewinfo() override;

    bool Serialize(OrveArchive& ar) override;
    // The plane z starts in the middle of the data range.
    bool InitByDataObject(OvObject* object) override;
    bool copy(OvViewInfoBase* other) override;
    // The "Irregular" and "Colormap" pages of a properties dialog.
    bool CreateUIWidgets(QWidget* dialog) override;
};
