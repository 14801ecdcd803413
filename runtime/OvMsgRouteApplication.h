#pragma once

#include <QApplication>

class OvMessageRoute;

// The application base that holds the message route; the derived application
// creates the route on first request.
class OvMsgRouteApplication : public QApplication
{
    Q_OBJECT

public:
    OvMsgRouteApplication(int& argc, char** argv, int flags = ApplicationFlags);
    ~OvMsgRouteApplication() override;

    virtual OvMessageRoute* GetMsgRoute() = 0;

public slots:
    virtual bool HandleHelper();

protected:
    OvMessageRoute* m_pMessageRoute = nullptr;
};
