#pragma once

#include "OvGlDigitizer.h"
#include "OvViewDigitizerMgr.h"

#include <QList>

#include <memory>

class OvGlDigitizerCreator;
class OvSceneObjectsMgr;

// Passes a GL view's input to its current digitizer: the newest of at most six, or a
// plain digitizer that ignores everything when none is set.
class OvGlDigitizerMgr : public OvViewDigitizerMgr
{
public:
    static constexpr int kMaxDigitizers = 6;

    OvGlDigitizerMgr();
    ~OvGlDigitizerMgr() override;

    OvGlDigitizerMgr(const OvGlDigitizerMgr&) = delete;
    OvGlDigitizerMgr& operator=(const OvGlDigitizerMgr&) = delete;

    void mousePressEvent(OvViewsBridge* bridge, QMouseEvent* event) override;
    void mouseReleaseEvent(OvViewsBridge* bridge, QMouseEvent* event) override;
    void mouseDoubleClickEvent(OvViewsBridge* bridge, QMouseEvent* event) override;
    void mouseMoveEvent(OvViewsBridge* bridge, QMouseEvent* event) override;
    void wheelEvent(OvViewsBridge* bridge, QWheelEvent* event) override;
    void keyPressEvent(OvViewsBridge* bridge, QKeyEvent* event) override;
    void keyReleaseEvent(OvViewsBridge* bridge, QKeyEvent* event) override;
    void resizeEvent(OvViewsBridge* bridge, QResizeEvent* event) override;
    void closeEvent(OvViewsBridge* bridge, QCloseEvent* event) override;

    // Takes ownership of the digitizer and makes it current. Exclusive drops every other
    // digitizer; a digitizer already listed is moved to the front, never deleted.
    virtual bool SetDigitizer(OvGlDigitizer* digitizer, bool exclusive);
    // Made by the creator; false without a creator.
    virtual bool SetDigitizer(quint64 id, bool exclusive);
    // Takes ownership; the previous creator is deleted.
    virtual void SetDigitizerCreator(OvGlDigitizerCreator* creator);

    void SetGlSceneMgr(OvSceneObjectsMgr* scene) { m_pScene = scene; }
    OvSceneObjectsMgr* GetGlSceneMgr() const { return m_pScene; }
    bool IsViewFocusTrack();
    // The listed digitizers, current first.
    const QList<OvGlDigitizer*>& GetDigitizers() const { return m_digitizers; }

protected:
    OvGlDigitizer* getCurDigitizer();

private:
    void _clearDigitizer();

    OvSceneObjectsMgr* m_pScene = nullptr;
    std::unique_ptr<OvGlDigitizerCreator> m_pCreator;
    QList<OvGlDigitizer*> m_digitizers;
    OvGlDigitizer m_defaultDigitizer;
};
