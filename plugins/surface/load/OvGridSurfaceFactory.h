#pragma once

#include "OvGridFileHeader.h"

#include <QStringList>

#include <memory>

class OvSurface;

// Turns grid files into surfaces and surfaces into grid files, for the reader threads
// and the export commands alike.
class OvGridSurfaceFactory
{
public:
    // A new surface (fresh id, the name given) over the header's geometry, value range
    // and blank, holding the values; null when the values could not be stored.
    static std::unique_ptr<OvSurface> Create(const QString& name, const OvGridFileHeader& header,
                                             const OvTDataMatrix2D<double>& values);

    // Reads a grid file of the format into a new surface; null on failure. The texts to
    // post as Critical events-log entries are appended to messages (none when the
    // progress callback stopped the read).
    static std::unique_ptr<OvSurface> Read(int format, const QString& fileName, const QString& name,
                                           const OvGridProgress& progress, QStringList& messages);

    // Writes the surface in a grid format at full resolution; failures become Critical
    // events-log entries that name the file.
    static bool Export(OvSurface* surface, const QString& fileName, int format);
};
