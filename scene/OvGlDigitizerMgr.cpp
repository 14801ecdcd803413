/*
 * Forwards each input event to the digitizer at the front of an owned list, or to a built-in
 * default when the list is empty. Setting a digitizer changes that front, so the next event goes
 * to the new one.
 */
#include "OvGlDigitizerMgr.h"

#include "OvGlDigitizerCreator.h"

OvGlDigitizerMgr::OvGlDigitizerMgr() = default;

OvGlDigitizerMgr::~OvGlDigitizerMgr()
{
    _clearDigitizer();
}

OvGlDigitizer* OvGlDigitizerMgr::getCurDigitizer()
{
    // The default is a member and never enters the list, so clearing the list cannot delete it.
    return m_digitizers.isEmpty() ? &m_defaultDigitizer : m_digitizers.front();
}

void OvGlDigitizerMgr::mousePressEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    getCurDigitizer()->mousePressEvent(bridge, event);
}

void OvGlDigitizerMgr::mouseReleaseEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    getCurDigitizer()->mouseReleaseEvent(bridge, event);
}

void OvGlDigitizerMgr::mouseDoubleClickEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    getCurDigitizer()->mouseDoubleClickEvent(bridge, event);
}

void OvGlDigitizerMgr::mouseMoveEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    getCurDigitizer()->mouseMoveEvent(bridge, event);
}

void OvGlDigitizerMgr::wheelEvent(OvViewsBridge* bridge, QWheelEvent* event)
{
    getCurDigitizer()->wheelEvent(bridge, event);
}

void OvGlDigitizerMgr::keyPressEvent(OvViewsBridge* bridge, QKeyEvent* event)
{
    getCurDigitizer()->keyPressEvent(bridge, event);
}

void OvGlDigitizerMgr::keyReleaseEvent(OvViewsBridge* bridge, QKeyEvent* event)
{
    getCurDigitizer()->keyReleaseEvent(bridge, event);
}

void OvGlDigitizerMgr::resizeEvent(OvViewsBridge* bridge, QResizeEvent* event)
{
    getCurDigitizer()->resizeEvent(bridge, event);
}

void OvGlDigitizerMgr::closeEvent(OvViewsBridge* bridge, QCloseEvent* event)
{
    getCurDigitizer()->closeEvent(bridge, event);
}

bool OvGlDigitizerMgr::IsViewFocusTrack()
{
    return getCurDigitizer()->IsViewFocusTracking();
}

void OvGlDigitizerMgr::SetDigitizerCreator(OvGlDigitizerCreator* creator)
{
    // Resetting to the pointer already held would delete the creator and leave it dangling.
    if (creator != m_pCreator.get())
        m_pCreator.reset(creator);
}

bool OvGlDigitizerMgr::SetDigitizer(OvGlDigitizer* digitizer, bool exclusive)
{
    // Unlinked first, so that clearing the list cannot delete the digitizer being set.
    m_digitizers.removeAll(digitizer);
    // Null empties the list even when not exclusive, which brings the default back.
    if (exclusive || !digitizer)
        _clearDigitizer();
    // Leaves room for one more: a seventh digitizer pushes out the one at the back, the longest
    // since it was set.
    while (m_digitizers.size() >= kMaxDigitizers)
        delete m_digitizers.takeLast();
    if (digitizer)
        m_digitizers.prepend(digitizer);
    return true;
}

bool OvGlDigitizerMgr::SetDigitizer(quint64 id, bool exclusive)
{
    if (!m_pCreator)
        return false;
    std::unique_ptr<OvGlDigitizer> made(m_pCreator->CreateDigitizer(id));
    OvGlDigitizer* digitizer = made.get();
    if (!SetDigitizer(digitizer, exclusive))
        return false;
    // Held until the call succeeds, so an override that returns false does not leak the digitizer.
    made.release();
    return true;
}

void OvGlDigitizerMgr::_clearDigitizer()
{
    qDeleteAll(m_digitizers);
    m_digitizers.clear();
}
