#include "OvObjectManager.h"

