#pragma once

#include "OvTaskParameter.h"

#include <QString>

#include <vector>

// One range of a value alteration: its bounds, open or closed, and the value given to
// the nodes in it when replacing.
struct OvAlterRange
{
    bool minInclusive = false;
    bool maxInclusive = false;
    double minValue = 0.0;
    double maxValue = 0.0;
    double alterValue = 0.0;
};

// What a value alteration does: the source object, the new surface's name, clear or
// replace, and the ranges in table order.
class OvTaskGridDataValueAlterationParam : public OvTaskParameter
{
public:
    enum EAlterationType { AlterClear = 1, AlterReplace = 2 };

    OvTaskGridDataValueAlterationParam();
    bool IsParamValid() override;
    // Applies the first range that holds value: blank when clearing, else its alter
    // value. A value in no range, or not a number, stays.
    void AlterValue(double& value, double invalidValue) const;

    QString newName;
    int alterationType = AlterClear;
    qint64 objectID = 0;
    std::vector<OvAlterRange> ranges;
};
