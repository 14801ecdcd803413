#pragma once

#include "OrveArchive.h"

// The version word after the base part of this plug-in's own records: written as 1;
// read back, anything else refuses the record without a report.
inline bool OvScatteredVersion(OrveArchive& ar)
{
    if (ar.IsStoring()) {
        ar << quint16(1);
        return ar.IsOk();
    }
    quint16 version = 0;
    ar >> version;
    return ar.IsOk() && version == 1;
}
