/*
 * Supplies the runtime class entry and the defaulted constructor and destructor.
 */
#include "OvViewInfoUIFactory.h"

OV_IMPLEMENT_RUNTIME(OvViewInfoUIFactory, OvObject, sizeof(OvViewInfoUIFactory))

OvViewInfoUIFactory::OvViewInfoUIFactory() = default;

OvViewInfoUIFactory::~OvViewInfoUIFactory() = default;
