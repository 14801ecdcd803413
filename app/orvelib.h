#pragma once

// The library's own marker class; the application object and the main window are what launchers use.
class orvelib
{
public:
    orvelib();
    ~orvelib();
};
