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

private slots:
    // As the event loop ends: every task still running is asked to stop and waited for, so that
    // none is in the code of a library while the libraries unload.
    void waitForTasks();

private:
    void installTranslator(const QString& name);
};
