#pragma once

#include "OvTask.h"

class OvPolylineObj;
class OvSurface;

// Drapes a polyline over a surface: its dialog names the polyline and takes the surface
// chosen in the data tree; on OK a new polyline with the surface's z is filed under the
// source polyline, which stays as it was. The task belongs to its dialog.
class OvTaskAttchToSurface : public OvTask
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvTaskAttchToSurface)

public:
    OvTaskAttchToSurface();
    ~OvTaskAttchToSurface() override;

    // The polyline to drape (the menu's node).
    qint64 m_nTargetObjID = 0;

    // The draped copy of the polyline (fresh id, not in the project, owned by the caller),
    // or null with an events-log entry when the surface's values cannot be read.
    static OvPolylineObj* CreateAttached(OvPolylineObj& polyline, OvSurface& surface);

public slots:
    void Execute() override;
    bool slotAttach();
};
