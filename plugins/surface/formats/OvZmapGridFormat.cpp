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
// fieldWidth, when given, takes the width of a value's field (0 where it cannot be read).
bool readHeader(OvGridFileScanner& scanner, const QString& fileName, OvGridFileHeader& header, QString& error,
                int* fieldWidth = nullptr)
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
    if (fieldWidth) {
        bool widthOk = false;
        const int width = nulls[0].trimmed().toInt(&widthOk);
        *fieldWidth = widthOk && width > 0 ? width : 0;
    }
    return true;
}

// Drops the blanks that end the line [begin, end).
void trimEnd(const char* begin, const char*& end)
{
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r'))
        --end;
}

// The values of [begin, end) when it is a whole number of fields of width, each holding one
// number, at most kMaxFields of them; -1 for any other line. Writers right-justify a value in
// its field, so one that fills it touches the one before ("    100.0000000-123456.1234567"):
// such a line is read field by field. A line written free-form is not one, or has a field that
// cuts a number or holds two.
constexpr int kMaxFields = 64;
int fieldValues(const char* begin, const char* end, int width, double* values)
{
    if (width <= 0 || end == begin || (end - begin) % width != 0 || (end - begin) / width > kMaxFields)
        return -1;
    int count = 0;
    for (const char* field = begin; field < end; field += width) {
        const char* p = field;
        const char *token = nullptr, *tokenEnd = nullptr;
        if (!OvGridFileScanner::TokenIn(p, field + width, token, tokenEnd) ||
            !OvGridFileScanner::ReadNumber(token, tokenEnd, values[count]) ||
            OvGridFileScanner::TokenIn(p, field + width, token, tokenEnd))
            return -1;
        ++count;
    }
    return count;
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
    int width = 0;
    if (!scanner.Open(fileName, error) || !readHeader(scanner, fileName, header, error, &width))
        return false;
    // Lines before the first value line ("+ Grid data starts after this line") are skipped.
    for (;;) {
        const char* lineStart = scanner.Current();
        const char *begin = nullptr, *end = nullptr;
        if (!scanner.NextLine(begin, end))
            break;
        trimEnd(begin, end);
        const char *token = nullptr, *tokenEnd = nullptr;
        const char* p = begin;
        double fields[kMaxFields];
        if (OvGridFileScanner::TokenIn(p, end, token, tokenEnd) && !OvGridFileScanner::IsNumber(token, tokenEnd) &&
            fieldValues(begin, end, width, fields) < 0)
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
    bool stopped = false;
    // Column by column, each from its top row down.
    quint32 c = 0, r = header.rows;
    const auto put = [&](double v) {
        out[size_t(--r) * header.cols + c] = std::fabs(v - null) <= tolerance ? null : v;
        ++read;
        if (r == 0) {
            r = header.rows;
            ++c;
            if (progress && !progress(int(quint64(c) * 100 / header.cols)))
                stopped = true;
        }
    };
    const char *begin = nullptr, *end = nullptr;
    while (read < cells && !stopped && scanner.NextLine(begin, end)) {
        trimEnd(begin, end);
        double fields[kMaxFields];
        const int count = fieldValues(begin, end, width, fields);
        for (int i = 0; i < count && read < cells && !stopped; ++i)
            put(fields[i]);
        const char *token = nullptr, *tokenEnd = nullptr;
        while (count < 0 && read < cells && !stopped && OvGridFileScanner::TokenIn(begin, end, token, tokenEnd))
            put(OvGridFileScanner::TokenValue(token, tokenEnd));
    }
    if (stopped) {
        error.clear();
        return false;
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
