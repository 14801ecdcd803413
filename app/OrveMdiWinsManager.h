#pragma once

#include "OvMdiWinsManager.h"

// The application's MDI windows manager: it names new windows and announces
// windows that appear and go.
class OrveMdiWinsManager : public OvMdiWinsManager
{
public:
    OrveMdiWinsManager();
    ~OrveMdiWinsManager() override;

    bool Serialize(OrveArchive& ar) override;
    OvWindowBase* SlotNewWindow(qint64 type, qint64 id) override;

    // The 3D window; the section, face and plot window libraries are not part of
    // this build yet, so their factories make nothing.
    OvWindowBase* createX3dWindow(qint64 id, OvMdiArea* area) override;
    OvWindowBase* createSectionWindow(qint64 id, OvMdiArea* area) override;
    OvWindowBase* createFaceWindow(qint64 id, OvMdiArea* area) override;
    OvWindowBase* createPlotWindow(qint64 id, OvMdiArea* area) override;

    // "3D Window1", "Section Window2" and so on: the first number no record holds (in any case).
    QString createWindowName(qint64 type, qint64 id) const;

protected:
    bool addWindow(OvWindowBase* window) override;
    bool removeWindow(OvWindowBase* window) override;
    bool eraseWindow(OvWindowBase* window) override;
};
