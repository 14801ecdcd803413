#include "OvEarthVisionGridFormat.h"

#include "OvGridFileScanner.h"
#include "OvGridFileWriter.h"
#include "OvSurfaceInfo.h"

#include <QCoreApplication>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("OvTextFileLoadThread", text);
}

// The blank of the format, as single precision holds it; blank nodes are left out when written.
constexpr double kEvBlank = double(-9999.99f);

// A column or row number: an integer, or a number with a zero fraction.
bool integerOf(const char* begin, const char* end, long long& value)
{
    const auto result = std::from_chars(begin, end, value);
    if (result.ec == std::errc() && result.ptr == end)
        return true;
    const double number = OvGridFileScanner::TokenValue(begin, end);
    if (number != std::floor(number) || std::fabs(number) > 4e9)
        return false;
    value = static_cast<long long>(number);
    return true;
}

// The "#" lines; the scanner then stands at the first data line.
bool readHeader(OvGridFileScanner& scanner, const QString& fileName, OvGridFileHeader& header, QString& error)
{
    // An extent no line gives stays not a number, and the header is refused for it.
    double cols = 0, rows = 0;
    for (;;) {
        const char* lineStart = scanner.Current();
        if (scanner.AtEnd())
            break;
        const QString line = scanner.NextLineText(9998);
        if (!line.contains(QLatin1Char('#'))) {
            scanner.Seek(lineStart);
            break;
        }
        const QString text = line.section(QLatin1Char(':'), 1, 1);
        if (line.contains(QLatin1String("Grid_size"))) {
            const QStringList parts = text.split(QLatin1Char('x'));
            if (parts.size() >= 2) {
                cols = parts[0].trimmed().toDouble();
                rows = parts[1].trimmed().toDouble();
            }
        }
        if (line.contains(QLatin1String("Grid_space"))) {
            const QStringList parts = text.split(QLatin1Char(','));
            if (parts.size() >= 4) {
                header.xMin = OvGridFileHeader::ExtentOf(parts[0]);
                header.xMax = OvGridFileHeader::ExtentOf(parts[1]);
                header.yMin = OvGridFileHeader::ExtentOf(parts[2]);
                header.yMax = OvGridFileHeader::ExtentOf(parts[3]);
            }
        }
        for (int axis = 0; axis < 2; ++axis) {
            if (!line.contains(QLatin1String(axis == 0 ? "Grid_X_range" : "Grid_Y_range")))
                continue;
            const QStringList parts = text.split(QLatin1String("to"));
            if (parts.size() >= 2) {
                (axis == 0 ? header.xMin : header.yMin) = OvGridFileHeader::ExtentOf(parts[0]);
                (axis == 0 ? header.xMax : header.yMax) = OvGridFileHeader::ExtentOf(parts[1]);
            }
        }
    }
    if (rows < 1 || cols < 1 || rows > 4e9 || cols > 4e9 || rows != std::floor(rows) ||
        cols != std::floor(cols)) {
        error = OvEarthVisionGridFormat::DamagedHeader(fileName);
        return false;
    }
    header.rows = quint32(rows);
    header.cols = quint32(cols);
    header.blank = kEvBlank;
    return true;
}

// A grid whose nodes are mostly blank is ordinary, but not one with hundreds of blank
// nodes for every node line, unless the whole grid is small.
constexpr quint64 kNodesPerLine = 256;
constexpr quint64 kBlankNodesAlwaysAllowed = quint64(1) << 20;

// The node lines from the scanner's place on (up to the first empty line), counted no
// further than enough; the scanner is left where it was.
quint64 countNodeLines(OvGridFileScanner& scanner, quint64 enough)
{
    const char* start = scanner.Current();
    quint64 count = 0;
    const char *begin = nullptr, *end = nullptr;
    while (count < enough && scanner.NextLine(begin, end)) {
        const char *tokenBegin = nullptr, *tokenEnd = nullptr;
        if (!OvGridFileScanner::TokenIn(begin, end, tokenBegin, tokenEnd))
            break;
        ++count;
    }
    scanner.Seek(start);
    return count;
}

} // namespace

QString OvEarthVisionGridFormat::DamagedHeader(const QString& fileName)
{
    return QCoreApplication::translate("OvTextFileLoadThread", "The header of the EarthVision grid [%1] is damaged!").arg(fileName);
}

bool OvEarthVisionGridFormat::ReadHeader(const QString& fileName, OvGridFileHeader& header, QString& error)
{
    OvGridFileScanner scanner;
    return scanner.Open(fileName, error) && readHeader(scanner, fileName, header, error);
}

bool OvEarthVisionGridFormat::Read(const QString& fileName, OvGridFileHeader& header,
                                   OvTDataMatrix2D<double>& values, QString& error, const OvGridProgress& progress)
{
    OvGridFileScanner scanner;
    if (!scanner.Open(fileName, error) || !readHeader(scanner, fileName, header, error))
        return false;
    // Blank nodes have no line, so the file's size does not bound the grid; the matrix's
    // cell cap does, checked here to name the file.
    if (!OvMatrixAllocationAllowed(quint64(header.cols) * header.rows, sizeof(double))) {
        error = tr("The grid of [%1] has %2 x %3 nodes, more than can be loaded.")
                    .arg(fileName, QString::number(header.cols), QString::number(header.rows));
        return false;
    }
    // Nor does the machine's memory bound it well: a few lines may claim a huge grid.
    // A grid of more nodes than its lines can plausibly leave blank is refused before
    // anything is allocated.
    const quint64 nodes = quint64(header.cols) * header.rows;
    const quint64 linesNeeded =
        nodes > kBlankNodesAlwaysAllowed ? (nodes - kBlankNodesAlwaysAllowed + kNodesPerLine - 1) / kNodesPerLine : 0;
    const quint64 nodeLines = countNodeLines(scanner, linesNeeded);
    if (nodeLines < linesNeeded) {
        error = tr("The header of the EarthVision grid [%1] gives %2 x %3 nodes, far more than its %4 node lines "
                   "can describe.")
                    .arg(fileName, QString::number(header.cols), QString::number(header.rows),
                         QString::number(nodeLines));
        return false;
    }
    values.Release();
    values.invalidValue = kEvBlank;
    if (!values.Create(header.cols, header.rows)) {
        error.clear();
        return false;
    }
    double* out = values.data.get();
    const qint64 size = scanner.Size();
    int lastPercent = 0;
    const char *begin = nullptr, *end = nullptr;
    while (scanner.NextLine(begin, end)) {
        // x and y are skipped: a node is placed by its column and row alone.
        const char* tokens[5][2];
        int count = 0;
        const char* p = begin;
        while (count < 5 && OvGridFileScanner::TokenIn(p, end, tokens[count][0], tokens[count][1]))
            ++count;
        if (count == 0)
            break;
        // Columns and rows count from 1; lines without them, or outside the grid, place nothing.
        long long column = 0, row = 0;
        if (count == 5 && integerOf(tokens[3][0], tokens[3][1], column) && integerOf(tokens[4][0], tokens[4][1], row) &&
            column >= 1 && row >= 1 && column <= header.cols && row <= header.rows) {
            const double v = OvGridFileScanner::TokenValue(tokens[2][0], tokens[2][1]);
            out[size_t(row - 1) * header.cols + size_t(column - 1)] = std::fabs(v - kEvBlank) < 1e-3 ? kEvBlank : v;
        }
        const int percent = int(scanner.Pos() * 100 / size);
        if (percent != lastPercent) {
            lastPercent = percent;
            if (progress && !progress(percent)) {
                error.clear();
                return false;
            }
        }
    }
    header.SettleValues(values);
    return true;
}

bool OvEarthVisionGridFormat::Write(const QString& fileName, const OvTDataMatrix2D<double>& values,
                                    const OvSurfaceInfo& info, const QString&, QString& error)
{
    OvGridFileWriter out(fileName);
    if (!out.Open(error))
        return false;
    out.Append("# Type: scattered data\n"
               "# Version: 6\n"
               "# Description: No description\n"
               "# Format: free\n"
               "# Field: 1 x\n"
               "# Field: 2 y\n"
               "# Field: 3 z meters\n"
               "# Field: 4 column\n"
               "# Field: 5 row\n"
               "# Projection: Local Rectangular\n"
               "# Units: meters\n"
               "# End:\n"
               "# Information from grid:\n"
               "# Grid_size: ");
    out.AppendInt(values.cols);
    out.Append(" x ");
    out.AppendInt(values.rows);
    out.Append("\n# Grid_space: ");
    out.AppendFixed(info.xMin);
    out.Append(" ,");
    out.AppendFixed(info.xMax);
    out.Append(", ");
    out.AppendFixed(info.yMin);
    out.Append(", ");
    out.AppendFixed(info.yMax);
    out.Append("\n# Scattered data: Not_available\n"
               "\t\t  # Z_field: z\n"
               "\t\t  # Vertical_faults: Not_available\n"
               "\t\t  # History: No history\n"
               "\t\t  # Z_units: meters\n");
    const double dx = values.cols > 1 ? (info.xMax - info.xMin) / (values.cols - 1) : 0.0;
    const double dy = values.rows > 1 ? (info.yMax - info.yMin) / (values.rows - 1) : 0.0;
    // The y and row texts repeat for every column: they are made once.
    std::vector<std::string> rowTexts(values.rows);
    for (quint32 r = 0; r < values.rows; ++r) {
        const double y = r + 1 == values.rows ? info.yMax : info.yMin + r * dy;
        rowTexts[r] = ' ' + OvGridFileWriter::FixedOrExactText(y) + ' ';
    }
    for (quint32 c = 0; c < values.cols; ++c) {
        const std::string x = OvGridFileWriter::FixedOrExactText(c + 1 == values.cols ? info.xMax : info.xMin + c * dx);
        const std::string column = ' ' + std::to_string(c + 1) + ' ';
        for (quint32 r = 0; r < values.rows; ++r) {
            const double v = values.data[size_t(r) * values.cols + c];
            if (ovIsBlankNode(v, values.invalidValue))
                continue;
            out.Append(x);
            out.Append(rowTexts[r]);
            out.AppendFixed(v);
            out.Append(column);
            out.AppendInt(r + 1);
            out.Append("\n");
        }
    }
    return out.Commit(error);
}
