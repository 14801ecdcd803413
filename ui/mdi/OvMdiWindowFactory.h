#pragma once

#include "OvObject.h"

class OvWindowBase;

// A window factory interface; the MDI windows manager's creation hooks are what the system uses.
class OvMdiWindowFactory : public OvObject
{
public:
    OvMdiWindowFactory();
    ~OvMdiWindowFactory() override;

    virtual OvWindowBase* CreateMdiWindow(qint64 type, qint64 id);
};
