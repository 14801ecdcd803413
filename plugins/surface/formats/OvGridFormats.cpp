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
};

template <class Format>
constexpr FormatEntry entryOf()
{
    return {&Format::ReadHeader, &Format::Read, &Format::Write};
}

// In the order of the format numbers.
const FormatEntry kFormats[] = {
    {&readDsaaHeader, &readDsaa, &writeDsaa},
    entryOf<OvDsbbGridFormat>(),
    entryOf<OvDsrbGridFormat>(),
    entryOf<OvCps3GridFormat>(),
    entryOf<OvZmapGridFormat>(),
    entryOf<OvIrapClassicGridFormat>(),
    entryOf<OvIrapRmsGridFormat>(),
    entryOf<OvEarthVisionGridFormat>(),
};

} // namespace

bool OvGridFormats::IsGridFormat(int format)
{
    return format >= 0 && format < int(sizeof kFormats / sizeof kFormats[0]);
}

bool OvGridFormats::IsBinary(int format)
{
    return format == 1 || format == 2;
}

bool OvGridFormats::ReadHeader(int format, const QString& fileName, OvGridFileHeader& header, QString& error)
{
    return IsGridFormat(format) && kFormats[format].readHeader(fileName, header, error);
}

bool OvGridFormats::Read(int format, const QString& fileName, OvGridFileHeader& header,
                         OvTDataMatrix2D<double>& values, QString& error, const OvGridProgress& progress)
{
    return IsGridFormat(format) && kFormats[format].read(fileName, header, values, error, progress);
}

bool OvGridFormats::Write(int format, const QString& fileName, const OvTDataMatrix2D<double>& values,
                          const OvSurfaceInfo& info, const QString& name, QString& error)
{
    return IsGridFormat(format) && kFormats[format].write(fileName, values, info, name, error);
}
