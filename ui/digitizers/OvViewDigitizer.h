/*
 * Declares the interface through which a view's input reaches one input mode. Each handler gets
 * the bridge along with the Qt event, so a mode needs no stored pointer to the view it serves. A
 * derived class overrides the handlers it needs and can set the digitize type that callers read
 * back.
 */
#pragma once

#include "OvViewObject.h"

class OvViewsBridge;
class QCloseEvent;
class QKeyEvent;
class QMouseEvent;
class QResizeEvent;
class QWheelEvent;

// One mode of a view's mouse and keyboard input; the base ignores every event.
class OvViewDigitizer : public OvViewObject
{
    OV_DECLARE_RUNTIME(OvViewDigitizer)

public:
    OvViewDigitizer();
    ~OvViewDigitizer() override;
    OvViewDigitizer& operator=(const OvViewDigitizer& other);

    virtual void mousePressEvent(OvViewsBridge* bridge, QMouseEvent* event);
    virtual void mouseReleaseEvent(OvViewsBridge* bridge, QMouseEvent* event);
    virtual void mouseDoubleClickEvent(OvViewsBridge* bridge, QMouseEvent* event);
    virtual void mouseMoveEvent(OvViewsBridge* bridge, QMouseEvent* event);
    virtual void wheelEvent(OvViewsBridge* bridge, QWheelEvent* event);
    virtual void keyPressEvent(OvViewsBridge* bridge, QKeyEvent* event);
    virtual void keyReleaseEvent(OvViewsBridge* bridge, QKeyEvent* event);
    virtual void resizeEvent(OvViewsBridge* bridge, QResizeEvent* event);
    virtual void closeEvent(OvViewsBridge* bridge, QCloseEvent* event);

    quint64 GetDigitizeType() const { return m_nDigitizeType; }

protected:
    // Zero until a derived class sets it; there is no public setter, but assignment copies it from
    // the other digitizer.
    quint64 m_nDigitizeType = 0;
};
