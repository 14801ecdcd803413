/*
 * Sends header probes, reads and writes to the format chosen by number, through a table of
 * function pointers. Most rows are filled by entryOf, while DSAA goes through adapters that turn
 * its text header into the common OvGridFileHeader. The public calls check the number before they
 * index the table. Header probe and reader both end in placesItsNodes, so an extent that cannot
 * place the nodes fails with the chosen format's own message.
 */
#include "OvGridFormats.h"

#include "OvCps3GridFormat.h"
#include "OvDsaaGridFormat.h"
#include "OvDsbbGridFormat.h"
#include "OvDsrbGridFormat.h"
#include "OvEarthVisionGridFormat.h"
#include "OvIrapClassicGridFormat.h"
#include "OvIrapRmsGridFormat.h"
#include "OvZmapGridFormat.h"

namespace {

// The blank set here is provisional: readDsaa replaces it once the values are known, while a plain
// header probe keeps it.
bool readDsaaHeader(const QString& fileName, OvGridFileHeader& header, QString& error)
{
    OvDsaaGridHeader text;
    if (!OvDsaaGridFormat::ReadHeader(fileName, text, error))
        return false;
    header.cols = text.colCount.toUInt();
    header.rows = text.rowCount.toUInt();
    header.xMin = text.xMin.toDouble();
    header.xMax = text.xMax.toDouble();
    header.yMin = text.yMin.toDouble();
    header.yMax = text.yMax.toDouble();
    header.zMin = text.zMin.toDouble();
    header.zMax = text.zMax.toDouble();
    header.blank = OvDsaaGridFormat::kSurferBlank;
    return true;
}

bool readDsaa(const QString& fileName, OvGridFileHeader& header, OvTDataMatrix2D<double>& values, QString& error,
              const OvGridProgress& progress)
{
    if (!readDsaaHeader(fileName, header, error) ||
        !OvDsaaGridFormat::ReadValues(fileName, header.cols, header.rows, values, error, progress))
        return false;
    // The blank is settled from the values and the header's z range, so this has to follow both
    // reads and come before SettleValues.
    header.blank = OvDsaaGridFormat::SettleBlankValue(values, header.zMin, header.zMax);
    header.SettleValues(values);
    return true;
}

bool writeDsaa(const QString& fileName, const OvTDataMatrix2D<double>& values, const OvSurfaceInfo& info,
               const QString&, QString& error)
{
    return OvDsaaGridFormat::Write(fileName, values, info, error);
}

struct FormatEntry
{
    bool (*readHeader)(const QString&, OvGridFileHeader&, QString&);
    bool (*read)(const QString&, OvGridFileHeader&, OvTDataMatrix2D<double>&, QString&, const OvGridProgress&);
    bool (*write)(const QString&, const OvTDataMatrix2D<double>&, const OvSurfaceInfo&, const QString&, QString&);
    QString (*damaged)(const QString&);
};

// Format must offer these four static functions with exactly the signatures in FormatEntry,
// otherwise the table does not compile.
template <class Format>
constexpr FormatEntry entryOf()
{
    return {&Format::ReadHeader, &Format::Read, &Format::Write, &Format::DamagedHeader};
}

// In the order of the format numbers.
const FormatEntry kFormats[] = {
    {&readDsaaHeader, &readDsaa, &writeDsaa, &OvDsaaGridFormat::DamagedHeader},
    entryOf<OvDsbbGridFormat>(),
    entryOf<OvDsrbGridFormat>(),
    entryOf<OvCps3GridFormat>(),
    entryOf<OvZmapGridFormat>(),
    entryOf<OvIrapClassicGridFormat>(),
    entryOf<OvIrapRmsGridFormat>(),
    entryOf<OvEarthVisionGridFormat>(),
};

// Every format's header passes here, for the probe and the reader alike: one whose extent
// the format's reader could not read, or that places no node, is damaged.
bool placesItsNodes(int format, const QString& fileName, const OvGridFileHeader& header, QString& error)
{
    if (header.HasPlaceableExtent())
        return true;
    error = kFormats[format].damaged(fileName);
    return false;
}

} // namespace

bool OvGridFormats::IsGridFormat(int format)
{
    // The limit follows the table: its eight rows admit 0 to 7, and a row added at the end extends
    // the range.
    return format >= 0 && format < int(sizeof kFormats / sizeof kFormats[0]);
}

bool OvGridFormats::IsBinary(int format)
{
    // These are the DSBB and DSRB positions in kFormats, so they must change if the rows are
    // reordered.
    return format == 1 || format == 2;
}

bool OvGridFormats::ReadHeader(int format, const QString& fileName, OvGridFileHeader& header, QString& error)
{
    // An unknown number returns false and leaves error and header as they were.
    if (!IsGridFormat(format))
        return false;
    // A fresh header keeps fields of an earlier call from passing for this file's.
    header = OvGridFileHeader();
    return kFormats[format].readHeader(fileName, header, error) && placesItsNodes(format, fileName, header, error);
}

bool OvGridFormats::Read(int format, const QString& fileName, OvGridFileHeader& header,
                         OvTDataMatrix2D<double>& values, QString& error, const OvGridProgress& progress)
{
    // The header is checked before anything is allocated for the values, and the header the
    // values came with once more.
    if (!ReadHeader(format, fileName, header, error))
        return false;
    // The reader parses the header again by itself, so what the probe filled in is dropped first.
    header = OvGridFileHeader();
    if (!kFormats[format].read(fileName, header, values, error, progress))
        return false;
    if (placesItsNodes(format, fileName, header, error))
        return true;
    // The reader has already filled the matrix, and a failed read must not hand those values on.
    values.Release();
    return false;
}

bool OvGridFormats::Write(int format, const QString& fileName, const OvTDataMatrix2D<double>& values,
                          const OvSurfaceInfo& info, const QString& name, QString& error)
{
    return IsGridFormat(format) && kFormats[format].write(fileName, values, info, name, error);
}
