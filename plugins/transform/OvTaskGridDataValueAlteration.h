#pragma once

#include "OvTask.h"

class OvSurface;
class OvTaskGridDataValueAlterationParam;

// Clears or replaces the values of a surface that fall into ranges, into a new surface:
// a dialog with the range page, then the alteration on OK.
class OvTaskGridDataValueAlteration : public OvTask
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvTaskGridDataValueAlteration)

public:
    OvTaskGridDataValueAlteration();
    ~OvTaskGridDataValueAlteration() override;

    void SetParameter(OvTaskGridDataValueAlterationParam* parameter);
    void AlterDataValues();
    // Files the altered copy of source as a new top-level surface.
    static bool AlterSurface(OvSurface* source, OvTaskGridDataValueAlterationParam* param);

public slots:
    void Execute() override;
    virtual void slotAlterDataValues();
};
