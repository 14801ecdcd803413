/*
 * Registers the digitizer's runtime class, with OvViewDigitizer as its base.
 */
#include "OvGlDigitizer.h"

OV_IMPLEMENT_RUNTIME(OvGlDigitizer, OvViewDigitizer, sizeof(OvGlDigitizer))

OvGlDigitizer::OvGlDigitizer() = default;

OvGlDigitizer::~OvGlDigitizer() = default;
