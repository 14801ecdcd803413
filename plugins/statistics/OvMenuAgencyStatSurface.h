#pragma once

#include "OvMenuAgencyBase.h"
#include "OvFilterSurfaceFactory.h"
#include "OvStatSurfaceFactory.h"

class OvStatSurfaceParam;
class OvSurface;

// The statistics commands of a surface's context menu: attribute, curvature and
// filtered surfaces, each filed under its source in the data tree.
class OvMenuAgencyStatSurface : public OvMenuAgencyBase
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvMenuAgencyStatSurface)

public:
    OvMenuAgencyStatSurface();
    ~OvMenuAgencyStatSurface() override;

    void AppendPopupMenu(OvObjNode* node, QMenu* menu) override;
    void CreateStatisticMenu(QMenu* menu);
    void GenAttr_Curvature(OvStatSurfaceFactory::ECurvatureType kind);
    // Files a new surface under its source and opens the source's item; null does nothing.
    void AddSurfaceToTree(OvSurface* surface, OvSurface* source);

public slots:
    virtual void slotProperties();
    virtual void slotShowFiltersDialog();
    virtual void slotGenAttr_Dip();
    virtual void slotGenAttr_DipAzimuth();
    virtual void slotSurfAttStrike();
    virtual void slotGenAttr_LambertianRef();
    virtual void slotGenAttr_LocalVariabliry();
    virtual void slotGenAttr_SecongOrderDeriv();
    virtual void slotGenAttr_ThrowMap();
    virtual void slotGenAttr_MeanCurvature();
    virtual void slotGenAttr_GaussianCurvature();
    virtual void slotGenAttr_MaxCurvature();
    virtual void slotGenAttr_MinCurvature();
    virtual void slotGenAttr_MostPosCurvature();
    virtual void slotGenAttr_MostNegCurvature();
    virtual void slotGenAttr_ShapeCurvature();
    virtual void slotGenAttr_DipCurvature();
    virtual void slotGenAttr_StrikeCurvature();
    virtual void slotGenAttr_ContourCurvature();
    virtual void slotGenAttr_Curvedness();
    virtual void slotGenAttr_MedianFilter();
    virtual void slotGenAttr_MeanFilter();
    virtual void slotGenAttr_MaxFilter();
    virtual void slotGenAttr_MinFilter();
    virtual void slotGenAttr_RobertCrossGraFilterA();
    virtual void slotGenAttr_RobertCrossGraFilterB();
    virtual void slotGenAttr_PrewittEW();
    virtual void slotGenAttr_PrewittNS();
    virtual void slotGenAttr_SobelEW();
    virtual void slotGenAttr_SobelNS();

private:
    // Asks for the window (unless askWindow is false), runs generate under a progress
    // dialog with Cancel and files the result.
    template <class Factory, class Generate>
    void runCommand(const QString& label, bool askWindow, Generate generate);
    void attribute(const QString& label, OvSurface* (OvStatSurfaceFactory::*generator)(OvSurface*,
                                                                                       const OvStatSurfaceParam*),
                   bool askWindow = true);
    void filter(const QString& label,
                OvSurface* (OvFilterSurfaceFactory::*generator)(OvSurface*, const OvStatSurfaceParam*));
};
