/*
 * Declares the menu commands in three families: arithmetic with a value or a surface on Z,
 * arithmetic on XYZ, and picks that clear or replace values by sill or range. The slots take no
 * arguments, so each one stands for a fixed choice, while the private helpers take such choices as
 * parameters.
 */
#pragma once

#include "OvMenuAgencyBase.h"

class OvSurface;

// The transform commands of a surface's context menu: arithmetic with a value, a
// surface or an offset, sills and value ranges. Each result is a new top-level surface.
class OvMenuAgencyDataObjValueSubstitution : public OvMenuAgencyBase
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvMenuAgencyDataObjValueSubstitution)

public:
    OvMenuAgencyDataObjValueSubstitution();
    ~OvMenuAgencyDataObjValueSubstitution() override;

    void AppendPopupMenu(OvObjNode* node, QMenu* menu) override;
    // The two flags span the same four choices as the Larger slots: clear or replace, with or
    // without the sill itself.
    bool PickValueLarger(bool clear, bool orEqual);
    bool PickValueLess(bool clear, bool orEqual);

public slots:
    virtual bool slotZAddValue();
    virtual bool slotZAddSurface();
    virtual bool slotZSubValue();
    virtual bool slotZSubSurface();
    virtual bool slotZMulValue();
    virtual bool slotZMulSurface();
    virtual bool slotZDivValue();
    virtual bool slotZDivSurface();
    virtual bool slotXYZAddValue();
    virtual bool slotXYZSubValue();
    virtual bool slotXYZMulValue();
    virtual bool slotXYZDivValue();
    virtual bool slotPickClearValueLarger();
    virtual bool slotPickClearValueLargerEqual();
    virtual bool slotPickClearValueLess();
    virtual bool slotPickClearValueLessEqual();
    virtual bool slotPickClearValueRange();
    virtual bool slotPickReplaceValueLarger();
    virtual bool slotPickReplaceValueLargerEqual();
    virtual bool slotPickReplaceValueLess();
    virtual bool slotPickReplaceValueLessEqual();
    virtual bool slotPickReplaceValueRange();

private:
    void AddCalculatedSurfaceActions(QMenu* menu);
    void AddAlterValuesActions(QMenu* menu);
    OvSurface* currentSurface() const;
    // A scoped enum does not convert to int, so a ValueOp cannot slip into surfaceCommand, whose
    // operation is a plain int.
    enum class ValueOp { Add, Subtract, Multiply, Divide };
    bool valueCommand(ValueOp op);
    bool offsetCommand(ValueOp op);
    bool surfaceCommand(int operation, const QString& title);
    // Three adjacent bools compile in any order; here larger comes before the clear and orEqual
    // pair.
    bool pickSill(bool larger, bool clear, bool orEqual);
    bool rangeCommand(int alterationType);
};
