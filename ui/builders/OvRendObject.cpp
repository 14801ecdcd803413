/*
 * Defines the constructors and destructors of two render-object classes that add no state.
 */
#include "OvRendObject.h"

OvRendObject::OvRendObject() = default;

OvRendObject::~OvRendObject() = default;

OvOpenInventorRendObject::OvOpenInventorRendObject() = default;

OvOpenInventorRendObject::~OvOpenInventorRendObject() = default;
