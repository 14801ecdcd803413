/*
 * Reads and writes grids whose header is nineteen bare numbers followed by the values as free-form
 * tokens. ReadHeader and Read share one header parser, which leaves the scanner at the first
 * value, so Read goes straight on with the same scanner. Before allocating, Read checks the cell
 * count against the bytes left; a file that still ends early is accepted with a notice. Write puts
 * out the same layout, with the spacings worked out from the extents.
 */
#include "OvIrapClassicGridFormat.h"

#include "OvGridFileScanner.h"
#include "OvGridFileWriter.h"
#include "OvSurfaceInfo.h"

#include <QCoreApplication>

#include <cmath>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("OvTextFileLoadThread", text);
}

constexpr double kIrapBlank = 9999900.0;
constexpr int kHeaderNumbers = 19;

// The nineteen header numbers, read free-form as peers write them; the scanner then
// stands at the first value.
bool readHeader(OvGridFileScanner& scanner, const QString& fileName, OvGridFileHeader& header, QString& error)
{
    // By index: 0 is the -996 mark, 1 the rows, 4 to 7 the extents, 8 the columns and 9 the
    // rotation. The others must be numbers too, but their values are not used.
    double numbers[kHeaderNumbers];
    const char *token = nullptr, *end = nullptr;
    for (double& number : numbers) {
        if (!scanner.NextToken(token, end) || !OvGridFileScanner::IsNumber(token, end)) {
            error = OvIrapClassicGridFormat::DamagedHeader(fileName);
            return false;
        }
        number = OvGridFileScanner::TokenValue(token, end);
    }
    const double rows = numbers[1], cols = numbers[8];
    // The 4e9 limit keeps both counts within quint32, whose largest value is 4294967295. A count
    // that is not a number fails the floor comparison, since it is unequal even to itself.
    if (numbers[0] != -996 || rows < 1 || cols < 1 || rows > 4e9 || cols > 4e9 || rows != std::floor(rows) ||
        cols != std::floor(cols)) {
        error = OvIrapClassicGridFormat::DamagedHeader(fileName);
        return false;
    }
    if (numbers[9] != 0) {
        error = tr("The IRAP classic grid [%1] is rotated by %2 degrees; only grids along the axes are read.")
                    .arg(fileName, QString::number(numbers[9]));
        return false;
    }
    header.rows = quint32(rows);
    header.cols = quint32(cols);
    header.xMin = numbers[4];
    header.xMax = numbers[5];
    header.yMin = numbers[6];
    header.yMax = numbers[7];
    header.blank = kIrapBlank;
    return true;
}

} // namespace

QString OvIrapClassicGridFormat::DamagedHeader(const QString& fileName)
{
    return QCoreApplication::translate("OvTextFileLoadThread", "The header of the IRAP classic grid [%1] is damaged!").arg(fileName);
}

bool OvIrapClassicGridFormat::ReadHeader(const QString& fileName, OvGridFileHeader& header, QString& error)
{
    OvGridFileScanner scanner;
    return scanner.Open(fileName, error) && readHeader(scanner, fileName, header, error);
}

bool OvIrapClassicGridFormat::Read(const QString& fileName, OvGridFileHeader& header,
                                   OvTDataMatrix2D<double>& values, QString& error, const OvGridProgress& progress)
{
    OvGridFileScanner scanner;
    if (!scanner.Open(fileName, error) || !readHeader(scanner, fileName, header, error))
        return false;
    // Widened before the multiplication: 70000 by 70000 is 4.9e9 cells, more than 32 bits hold.
    const quint64 cells = quint64(header.cols) * header.rows;
    // A value takes at least a character and a separator, so 100 bytes left admit at most 50
    // cells. A header with huge counts is thus refused before the matrix is allocated.
    if (cells > quint64(scanner.BytesLeft()) / 2) {
        error = tr("File length is not enough, check the file [%1] please.").arg(fileName);
        return false;
    }
    values.Release();
    values.invalidValue = DBL_MAX;
    if (!values.Create(header.cols, header.rows)) {
        error.clear();
        return false;
    }
    double* out = values.data.get();
    quint64 read = 0;
    const char *token = nullptr, *end = nullptr;
    // The loop stops after the first incomplete row. With 4 columns and 6 values in the file, row
    // 1 ends at read = 6, and row 2 would need 8.
    for (quint32 r = 0; r < header.rows && read == quint64(r) * header.cols; ++r) {
        for (quint32 c = 0; c < header.cols && scanner.NextToken(token, end); ++c, ++read) {
            const double v = OvGridFileScanner::TokenValue(token, end);
            // Values within 0.001 of the blank become exactly the blank, so later comparisons with
            // header.blank can be exact.
            out[read] = std::fabs(v - kIrapBlank) < 1e-3 ? kIrapBlank : v;
        }
        // Percent of rows done, in 64 bits so that the product with 100 cannot overflow: row 3 of
        // 8 gives 37.
        if (progress && !progress(int(quint64(r + 1) * 100 / header.rows))) {
            error.clear();
            return false;
        }
    }
    if (read < cells)
        header.notice = tr("Surface file [%1] holds %2 of its %3 values; the other nodes are blank.")
                            .arg(fileName, QString::number(read), QString::number(cells));
    header.SettleValues(values);
    return true;
}

bool OvIrapClassicGridFormat::Write(const QString& fileName, const OvTDataMatrix2D<double>& values,
                                    const OvSurfaceInfo& info, const QString&, QString& error)
{
    OvGridFileWriter out(fileName);
    if (!out.Open(error))
        return false;
    // There is one interval fewer than columns: 0 to 100 over 5 columns gives 25. A single column
    // has no interval and gets 0 instead of a division by zero.
    const double dx = values.cols > 1 ? (info.xMax - info.xMin) / (values.cols - 1) : 0.0;
    const double dy = values.rows > 1 ? (info.yMax - info.yMin) / (values.rows - 1) : 0.0;
    out.Append("-996 ");
    out.AppendInt(values.rows);
    out.Append(" ");
    out.AppendFixed(dx);
    out.Append(" ");
    out.AppendFixed(dy);
    out.Append("\n");
    out.AppendFixed(info.xMin);
    out.Append(" ");
    out.AppendFixed(info.xMax);
    out.Append(" ");
    out.AppendFixed(info.yMin);
    out.Append(" ");
    out.AppendFixed(info.yMax);
    out.Append("\n");
    out.AppendInt(values.cols);
    out.Append(" 0.000000 ");
    out.AppendFixed(info.xMin);
    out.Append(" ");
    out.AppendFixed(info.yMin);
    out.Append("\n0 0 0 0 0 0 0 \n");
    const size_t count = values.GetCellCount();
    for (size_t i = 0; i < count; ++i) {
        const double v = values.data[i];
        out.AppendFixed(ovIsBlankNode(v, values.invalidValue) ? kIrapBlank : v);
        // Six values to a line, and the last value ends its line too: 8 values break after the 6th
        // and the 8th.
        out.Append((i + 1) % 6 == 0 || i + 1 == count ? "\n" : " ");
    }
    return out.Commit(error);
}
