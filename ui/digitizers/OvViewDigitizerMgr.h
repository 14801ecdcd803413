/*
 * Declares the entry point for a view's input, with the same nine handlers and signatures as
 * OvViewDigitizer, so an override can hand its two arguments on unchanged. It derives from
 * OvObject, not OvViewObject, and so cannot itself become the focus tracker.
 */
#pragma once

#include "OvObject.h"

class OvViewsBridge;
class QCloseEvent;
class QKeyEvent;
class QMouseEvent;
class QResizeEvent;
class QWheelEvent;

// Receives a view's input; the scene library's manager passes it to the digitizer in charge.
class OvViewDigitizerMgr : public OvObject
{
public:
    OvViewDigitizerMgr();
    ~OvViewDigitizerMgr() override;

    virtual void mousePressEvent(OvViewsBridge* bridge, QMouseEvent* event);
    virtual void mouseReleaseEvent(OvViewsBridge* bridge, QMouseEvent* event);
    virtual void mouseDoubleClickEvent(OvViewsBridge* bridge, QMouseEvent* event);
    virtual void mouseMoveEvent(OvViewsBridge* bridge, QMouseEvent* event);
    virtual void wheelEvent(OvViewsBridge* bridge, QWheelEvent* event);
    virtual void keyPressEvent(OvViewsBridge* bridge, QKeyEvent* event);
    virtual void keyReleaseEvent(OvViewsBridge* bridge, QKeyEvent* event);
    virtual void resizeEvent(OvViewsBridge* bridge, QResizeEvent* event);
    virtual void closeEvent(OvViewsBridge* bridge, QCloseEvent* event);
};
