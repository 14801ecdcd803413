#include "OvZmapGridFormat.h"

#include "OvGridFileScanner.h"
#include "OvGridFileWriter.h"
#include "OvSurfaceInfo.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("OvTextFileLoadThread", text);
}

constexpr double kNull = 1.70141e38;
// The usual ZMAP null, for a file whose null field does not read as a number.
constexpr double kUnreadableNull = 1e30;
constexpr int kValuesPerLine = 5;

// Reads the header up to the closing "@" line; the scanner then stands at the line after it.
bool readHeader(OvGridFileScanner& scanner, const QString& fileName, OvGridFileHeader& header, QString& error)
{
    QString line;
    do {
        if (scanner.AtEnd()) {
            error = OvZmapGridFormat::DamagedHeader(fileName);
            return false;
        }
        line = scanner.NextLineText();
    } while (!line.startsWith(QLatin1Char('@')));
    const QStringList nulls = scanner.NextLineText().split(QLatin1Char(','));
    const QStringList counts = scanner.NextLineText().split(QLatin1Char(','));
    bool ok = nulls.size() >= 2;
    double numbers[6] = {};
    for (int i = 0; ok && i < 6; ++i) {
        ok = counts.size() >= 6;
        if (ok)
            numbers[i] = counts[i].trimmed().toDouble(&ok);
    }
    // Some writers leave the null field unreadable; such a file has no null nodes to mark.
    bool nullOk = false;
    const double null = nulls.size() >= 2 ? nulls[1].trimmed().toDouble(&nullOk) : 0;
    if (!ok || numbers[0] < 1 || numbers[1] < 1 || numbers[0] > 4e9 || numbers[1] > 4e9 ||
        numbers[0] != std::floor(numbers[0]) || numbers[1] != std::floor(numbers[1])) {
        error = OvZmapGridFormat::DamagedHeader(fileName);
        return false;
    }
    do {
        if (scanner.AtEnd()) {
            error = OvZmapGridFormat::DamagedHeader(fileName);
            return false;
        }
        line = scanner.NextLineText();
    } while (!line.startsWith(QLatin1Char('@')));
    header.rows = quint32(numbers[0]);
    header.cols = quint32(numbers[1]);
    header.xMin = numbers[2];
    header.xMax = numbers[3];
    header.yMin = numbers[4];
    header.yMax = numbers[5];
    header.blank = nullOk ? null : kUnreadableNull;
    return true;
}

} // namespace

QString OvZmapGridFormat::DamagedHeader(const QString& fileName)
{
    return QCoreApplication::translate("OvTextFileLoadThread", "The header of the ZMAP file [%1] is damaged!").arg(fileName);
}

bool OvZmapGridFormat::ReadHeader(const QString& fileName, OvGridFileHeader& header, QString& error)
{
    OvGridFileScanner scanner;
    return scanner.Open(fileName, error) && readHeader(scanner, fileName, header, error);
}

bool OvZmapGridFormat::Read(const QString& fileName, OvGridFileHeader& header, OvTDataMatrix2D<double>& values,
                            QString& error, const OvGridProgress& progress)
{
    OvGridFileScanner scanner;
    if (!scanner.Open(fileName, error) || !readHeader(scanner, fileName, header, error))
        return false;
    // Lines before the first value line ("+ Grid data starts after this line") are skipped.
    for (;;) {
        const char* lineStart = scanner.Current();
        const char *begin = nullptr, *end = nullptr;
        if (!scanner.NextLine(begin, end))
            break;
        const char *token = nullptr, *tokenEnd = nullptr;
        if (OvGridFileScanner::TokenIn(begin, end, token, tokenEnd) && !OvGridFileScanner::IsNumber(token, tokenEnd))
            continue;
        scanner.Seek(lineStart);
        break;
    }
    // Every value takes a character and a separator but the last.
    const quint64 cells = quint64(header.cols) * header.rows;
    if (cells > quint64(scanner.BytesLeft() + 1) / 2) {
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
    const double null = header.blank;
    const double tolerance = std::fabs(null) * 1e-6;
    quint64 read = 0;
    const char *token = nullptr, *tokenEnd = nullptr;
    for (quint32 c = 0; c < header.cols && read < cells; ++c) {
        for (quint32 r = header.rows; r-- > 0;) {
            if (!scanner.NextToken(token, tokenEnd))
                break;
            const double v = OvGridFileScanner::TokenValue(token, tokenEnd);
            out[size_t(r) * header.cols + c] = std::fabs(v - null) <= tolerance ? null : v;
            ++read;
        }
        if (progress && !progress(int(quint64(c + 1) * 100 / header.cols))) {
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

bool OvZmapGridFormat::Write(const QString& fileName, const OvTDataMatrix2D<double>& values,
                             const OvSurfaceInfo& info, const QString& name, QString& error)
{
    OvGridFileWriter out(fileName);
    if (!out.Open(error))
        return false;
    // A comma in the name would split the header line that peers count fields on.
    QString title = name;
    title.replace(QLatin1Char(','), QLatin1Char(' '));
    out.Append("!\n!  ORVE Exports File\n!   FILE NAME : ");
    out.Append(title);
    out.Append("\n!\n@");
    out.Append(title);
    out.Append(" HEADER             ,   GRID,  5 \n    15,  ");
    out.AppendFormatted("%e", kNull);
    out.Append(",   ,7,   1\n     ");
    out.AppendInt(values.rows);
    out.Append(",   ");
    out.AppendInt(values.cols);
    for (double v : {info.xMin, info.xMax, info.yMin, info.yMax}) {
        out.Append(",   ");
        out.AppendExact(v);
    }
    out.Append("\n0.0, 0.0, 0.0\n@\n");
    // Fixed-width fields, five to a line, every column on new lines from its top row down.
    for (quint32 c = 0; c < values.cols; ++c) {
        int onLine = 0;
        for (quint32 r = values.rows; r-- > 0;) {
            double v = values.data[size_t(r) * values.cols + c];
            if (ovIsBlankNode(v, values.invalidValue))
                v = kNull;
            const double magnitude = std::fabs(v);
            // A three-digit exponent takes a digit of the mantissa, so the field stays 15 wide.
            out.AppendScientificField(v, magnitude != 0 && (magnitude >= 1e100 || magnitude < 1e-99) ? 6 : 7, 15);
            if (++onLine == kValuesPerLine) {
                out.Append("\n");
                onLine = 0;
            }
        }
        if (onLine != 0)
            out.Append("\n");
    }
    return out.Commit(error);
}
