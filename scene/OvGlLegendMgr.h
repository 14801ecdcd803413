#pragma once

#include "OvObject.h"

class OvGlLegendDrawer;
class OvViewsBridge;
class QMouseEvent;

// The legends of one view by data object id. No view shows legends yet, so the
// register stays empty and answers as such.
class OvGlLegendMgr : public OvObject
{
public:
    OvGlLegendMgr();
    ~OvGlLegendMgr() override;

    void AddLegend(qint64 id);
    void RemoveLegend(qint64 id);
    OvGlLegendDrawer* FindLegendByID(qint64 id) const;
    bool HitTest(double x, double y) const;
    virtual void mouseMoveEvent(OvViewsBridge* bridge, QMouseEvent* event);
};
