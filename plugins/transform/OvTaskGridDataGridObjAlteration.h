#pragma once

#include "OvTask.h"
#include "OvTaskParameter.h"

#include <QString>

// The parameter of the grid object alteration: a name, a kind and an object.
class OvTaskGridDataGridObjAlterationParam : public OvTaskParameter
{
public:
    OvTaskGridDataGridObjAlterationParam();
    bool IsParamValid() override;

    QString newName;
    int alterationType = 1;
    qint64 objectID = 0;
};

// A task that the plug-in lists and that alters nothing yet: it only makes sure of its
// parameter.
class OvTaskGridDataGridObjAlteration : public OvTask
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvTaskGridDataGridObjAlteration)

public:
    OvTaskGridDataGridObjAlteration();
    ~OvTaskGridDataGridObjAlteration() override;

public slots:
    void Execute() override;
};
