/*
 * Defines the defaulted constructor and destructor of a class without state.
 */
#include "orvelib.h"

orvelib::orvelib() = default;

orvelib::~orvelib() = default;
