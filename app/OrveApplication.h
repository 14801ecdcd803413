#pragma once

#include "OvMsgRouteApplication.h"

// The process-wide application: it owns the one message route, created on first use.
class OrveApplication : public OvMsgRouteApplication
{
    Q_OBJECT

public:
    OrveApplication(int& argc, char** argv, int flags = ApplicationFlags);
    ~OrveApplication() override;

    OvMessageRoute* GetMsgRoute() override;

private:
    void installTranslator(const QString& name);
};
