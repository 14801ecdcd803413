#pragma once

#include "OvViewsManager.h"

// The application's views manager: it makes the application's MDI windows manager
// and switches the trees on and off with the project.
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
};
