#pragma once

#include "OvDlgSurfaceFormatSelect.h"
#include "OvMenuAgencyBase.h"

class OvSurface;

// The surface plug-in's context-menu items: loading a surface or irregular surfaces into
// a folder or at the top level of the data tree; for a surface its conversions (scattered
// points, a Delaunay triangulation, a texture surface), its data sheet and its export to
// every grid format and to ASCII XYZ points; for an irregular surface its data sheet.
class OvMenuAgencySurface : public OvMenuAgencyBase
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvMenuAgencySurface)

public:
    OvMenuAgencySurface();
    ~OvMenuAgencySurface() override;

    void AppendPopupMenu(OvObjNode* node, QMenu* menu) override;

    // Writes the nodes whose value lies in the info's value range as "x y z \r\n" lines;
    // an unopenable file is posted as a Critical events-log entry naming file and surface.
    bool ExportToXYZFile(OvSurface* surface, const QString& fileName);
    // Writes the surface in a format of the format dialog's list (0 to 8), in this thread.
    bool ExportSurface(OvSurface* surface, const QString& fileName, int format);

protected slots:
    virtual void slotLoadAnySurface();
    virtual void slotLoadIrregularSurface();
    // Shows the surface's values in a grid data table beside the main window.
    virtual bool slotViewSurfaceDataSheet();
    // The same table for an irregular surface: one row per line, one column per station.
    virtual bool slotViewIrreSurfaceDataSheet();
    virtual bool slotConvertToScattered();
    virtual bool slotSurfaceDelaunayXY();
    virtual bool slotNewTextureSurface();
    // One save dialog listing every format; the filter left chosen decides the format.
    virtual bool slotExport();
    virtual bool slotExport(OvObjNode* pEmbedNode, OvDlgSurfaceFormatSelect::enum_SURF_FORMAT eType,
                            QString strFilter);
    virtual void slotExport_GS_ASCII_DSAA();
    virtual void slotExport_GS_Binary_DSBB();
    virtual void slotExport_Surfer7_Binary_DSRB();
    virtual void slotExport_CPS_3_Grid_ASCII();
    virtual void slotExport_Zmap_Grid_ASCII();
    virtual void slotExport_Irap_Classic_ASCII();
    virtual void slotExport_Irap_Rms_ASCII();
    virtual void slotExport_EarthVison_Grid_ASCII();
    virtual void slotExport_Scattered_Points_ASCII_XYZ();

private:
    OvSurface* currentSurface() const;
    // Asks for a file with the format's filter and writes the current surface to it.
    bool exportCurrent(OvObjNode* node, int format, const QString& filter);
};
