#pragma once

#include "OvTask.h"
#include "OvTaskParameter.h"

// The parameter of the data gridding task: nothing of its own, always valid.
class OvTaskDataGridingParam : public OvTaskParameter
{
public:
    OvTaskDataGridingParam();
    ~OvTaskDataGridingParam() override;

    bool IsParamValid() override;
};

// The task framework's entry of gridding, made by its class name: an empty sheet
// "Data Gridding" that grids nothing. The methods themselves are on the data tree's menu.
class OvTaskDataGriding : public OvTask
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvTaskDataGriding)

public:
    OvTaskDataGriding();
    ~OvTaskDataGriding() override;

public slots:
    void Execute() override;

protected slots:
    bool slotLoadData();
};
