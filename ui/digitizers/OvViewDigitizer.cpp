/*
 * Gives every input handler of a digitizer an empty body, so a derived mode overrides just the
 * events it reacts to and the others fall through without effect. Assignment carries over the
 * digitize type.
 */
#include "OvViewDigitizer.h"

OV_IMPLEMENT_RUNTIME(OvViewDigitizer, OvViewObject, sizeof(OvViewDigitizer))

OvViewDigitizer::OvViewDigitizer() = default;

OvViewDigitizer::~OvViewDigitizer() = default;

OvViewDigitizer& OvViewDigitizer::operator=(const OvViewDigitizer& other)
{
    if (this != &other) {
        // Calls OvObject's operator directly, as OvViewObject adds just a static pointer. Which
        // object tracks the view focus is therefore unchanged by an assignment.
        OvObject::operator=(other);
        m_nDigitizeType = other.m_nDigitizeType;
    }
    return *this;
}

void OvViewDigitizer::mousePressEvent(OvViewsBridge*, QMouseEvent*)
{
}

void OvViewDigitizer::mouseReleaseEvent(OvViewsBridge*, QMouseEvent*)
{
}

void OvViewDigitizer::mouseDoubleClickEvent(OvViewsBridge*, QMouseEvent*)
{
}

void OvViewDigitizer::mouseMoveEvent(OvViewsBridge*, QMouseEvent*)
{
}

void OvViewDigitizer::wheelEvent(OvViewsBridge*, QWheelEvent*)
{
}

void OvViewDigitizer::keyPressEvent(OvViewsBridge*, QKeyEvent*)
{
}

void OvViewDigitizer::keyReleaseEvent(OvViewsBridge*, QKeyEvent*)
{
}

void OvViewDigitizer::resizeEvent(OvViewsBridge*, QResizeEvent*)
{
}

void OvViewDigitizer::closeEvent(OvViewsBridge*, QCloseEvent*)
{
}
