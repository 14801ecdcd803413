#pragma once

#include "OvMenuAgencyBase.h"

// The scattered plug-in's context-menu items: loading points into a folder or at the
// top level; editing, exporting and triangulating point sets.
class OvMenuAgencyScattteredPoints : public OvMenuAgencyBase
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvMenuAgencyScattteredPoints)

public:
    OvMenuAgencyScattteredPoints();
    ~OvMenuAgencyScattteredPoints() override;

    void AppendPopupMenu(OvObjNode* node, QMenu* menu) override;

public slots:
    void slotLoadScatteredData();
    void slotLoadScatteredAttrData();
    bool slotEditScatterdPoints();
    bool slotExportScatteredToFile();
    bool slotScatteredDelaunayXY();
    bool slotScatteredAttrDelaunayXY();
    bool slotScatteredTriangulationXY();
};
