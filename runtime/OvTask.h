#pragma once

#include "OvObject.h"

#include <memory>

class OvTaskParameter;

// The unit of work behind a command: created by a menu or by class name, run by Execute().
class OvTask : public OvObject
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvTask)

public:
    OvTask();
    ~OvTask() override;

    // A parameter has exactly one owner.
    OvTask(const OvTask&) = delete;
    OvTask& operator=(const OvTask&) = delete;

    OvTaskParameter* GetParameter() const { return m_pParameter.get(); }
    // Takes ownership; the previous parameter is deleted.
    void SetParameter(OvTaskParameter* parameter);

public slots:
    virtual void Execute();

protected slots:
    void deleteMe();

protected:
    std::unique_ptr<OvTaskParameter> m_pParameter;
};
