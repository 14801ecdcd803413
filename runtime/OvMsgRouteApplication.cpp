/*
 * Hands the arguments on to QApplication; HandleHelper does nothing here but answer true.
 */
#include "OvMsgRouteApplication.h"

OvMsgRouteApplication::OvMsgRouteApplication(int& argc, char** argv, int flags) : QApplication(argc, argv, flags)
{
}

OvMsgRouteApplication::~OvMsgRouteApplication() = default;

bool OvMsgRouteApplication::HandleHelper()
{
    return true;
}
