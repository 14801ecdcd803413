#include "OvObjectManager.h"

OV_IMPLEMENT_RUNTIME(OvObjectManager, OvObject, 40)
