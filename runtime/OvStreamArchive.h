#pragma once

#include "OvArchive.h"

#include <fstream>

// A memory archive that copies its chain to and from a standard file stream.
// The stream holds the total, the section count and, per section, its length,
// each as decimal text ended by a newline, with the raw section bytes after its length.
class OvStreamArchive : public OvArchive
{
public:
    OvStreamArchive(unsigned int mode, unsigned int autoIncreaseSize, quint64 maxSize);

    virtual bool BeginStoring();
    virtual bool EndStoring(std::fstream& stream);
    virtual bool BeginLoading(std::fstream& stream);
    virtual bool EndLoading();
};
