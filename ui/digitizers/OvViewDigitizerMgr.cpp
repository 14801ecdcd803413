/*
 * Supplies empty defaults for a view's input handlers, so a plain manager swallows each event
 * without touching the bridge or the event. Passing events on to a digitizer is left to a derived
 * class that overrides these methods.
 */
#include "OvViewDigitizerMgr.h"

OvViewDigitizerMgr::OvViewDigitizerMgr() = default;

OvViewDigitizerMgr::~OvViewDigitizerMgr() = default;

void OvViewDigitizerMgr::mousePressEvent(OvViewsBridge*, QMouseEvent*)
{
}

void OvViewDigitizerMgr::mouseReleaseEvent(OvViewsBridge*, QMouseEvent*)
{
}

void OvViewDigitizerMgr::mouseDoubleClickEvent(OvViewsBridge*, QMouseEvent*)
{
}

void OvViewDigitizerMgr::mouseMoveEvent(OvViewsBridge*, QMouseEvent*)
{
}

void OvViewDigitizerMgr::wheelEvent(OvViewsBridge*, QWheelEvent*)
{
}

void OvViewDigitizerMgr::keyPressEvent(OvViewsBridge*, QKeyEvent*)
{
}

void OvViewDigitizerMgr::keyReleaseEvent(OvViewsBridge*, QKeyEvent*)
{
}

void OvViewDigitizerMgr::resizeEvent(OvViewsBridge*, QResizeEvent*)
{
}

void OvViewDigitizerMgr::closeEvent(OvViewsBridge*, QCloseEvent*)
{
}
