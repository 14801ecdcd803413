/*
 * Passes one node value through the ranges in table order; the first match ends the search, so an
 * altered value never meets a later range.
 */
#include "OvTaskGridDataValueAlterationParam.h"

OvTaskGridDataValueAlterationParam::OvTaskGridDataValueAlterationParam()
{
    SetName(QStringLiteral("Alteration"));
}

bool OvTaskGridDataValueAlterationParam::IsParamValid()
{
    return true;
}

void OvTaskGridDataValueAlterationParam::AlterValue(double& value, double invalidValue) const
{
    for (const OvAlterRange& range : ranges) {
        // From 10 to 20 with only the minimum inclusive, 10 matches and 20 does not.
        const bool above = range.minInclusive ? value >= range.minValue : value > range.minValue;
        const bool below = range.maxInclusive ? value <= range.maxValue : value < range.maxValue;
        if (above && below) {
            value = alterationType == AlterClear ? invalidValue : range.alterValue;
            return;
        }
    }
}
