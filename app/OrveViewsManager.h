#pragma once

#include "OvViewsManager.h"

#include <QPointer>

class OvStartPage;

// The application's views manager: it makes the application's MDI windows manager,
// switches the trees on and off with the project and owns the start page.
class OrveViewsManager : public OvViewsManager
{
    Q_OBJECT

public:
    OrveViewsManager();
    ~OrveViewsManager() override;

    bool Serialize(OrveArchive& ar) override;
    void UpdateAllView(void* sender, EUpdateMessage code, void* data) override;

public slots:
    OvMdiWinsManager* GetMdiWindowsManager() override;
    OvDataPropertiesMgrBase* GetPropertiesSheetMgr() override;
    // Shows or hides the start page, making it in the main window's MDI area the first time.
    bool SlotSwitchStartPage();
    // A different page replaces (and deletes) the current one; null only forgets it.
    void SetStartPage(OvStartPage* pPage);
    OvStartPage* GetStartPage() const;

signals:
    // A new start page, before it is shown: its owner above connects its commands and fills it.
    void StartPageCreated(OvStartPage* page);

private:
    QPointer<OvStartPage> m_pStartPage;
};
