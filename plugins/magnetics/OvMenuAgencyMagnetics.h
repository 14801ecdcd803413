#pragma once

#include "OvMenuAgencyBase.h"

class OvMagneticProspectVolume;
class OvMagneticSection;

// The magnetics plug-in's context-menu items: loading magnetic data and electric
// sections into a folder or at the top level; for a magnetic volume its continuation
// and new line, station and horizontal-slice sections.
class OvMenuAgencyMagnetics : public OvMenuAgencyBase
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvMenuAgencyMagnetics)

public:
    OvMenuAgencyMagnetics();
    ~OvMenuAgencyMagnetics() override;

    void AppendPopupMenu(OvObjNode* node, QMenu* menu) override;

    // Continues slice 0 of the volume and appends the result as a new slice written to
    // a new data file. Nothing changes, after a message, when the volume's values cannot
    // be read, do not match its counts or cannot be saved.
    static bool ContinueVolume(OvMagneticProspectVolume* volume, bool upward, int level);
    // A new section of the volume (orientation 1 line, 2 station, 3 slice) at the middle index.
    static OvMagneticSection* CreateSection(OvMagneticProspectVolume* volume, int orientation);

protected slots:
    virtual void slotLoadMagneticData();
    virtual void slotLoadElectricSection();
    virtual void slotContinuation();
    virtual void slotNewMagSlice();
    virtual void slotNewMagLine();
    virtual void slotNewMagSection();

private:
    OvMagneticProspectVolume* currentVolume() const;
    void newSection(int orientation);
};
