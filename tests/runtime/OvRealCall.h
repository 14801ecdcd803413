#pragma once

#include <dlfcn.h>

// The definition of a C library call that comes after the test program's own: the real call a
// test's stand-in answers with, or forwards to. The program must export its stand-ins.
template <typename Function>
Function RealCall(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}
