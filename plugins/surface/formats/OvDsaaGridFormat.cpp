#include "OvDsaaGridFormat.h"

#include "OvFileWrites.h"
#include "OvGridFileHeader.h"
#include "OvPlainFile.h"
#include "OvSurfaceInfo.h"
#include "OvWholeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("OvTextFileLoadThread", text);
}

// A header line longer than this is not a DSAA header.
constexpr qint64 kMaxHeaderLine = 4096;

bool isBlankChar(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The next line of [p, end) without its line end; p moves past the line end.
QByteArray takeLine(const char*& p, const char* end)
{
    const char* start = p;
    while (p < end && *p != '\n')
        ++p;
    const char* stop = p;
    if (p < end)
        ++p;
    if (stop > start && stop[-1] == '\r')
        --stop;
    return QByteArray(start, static_cast<int>(std::min<qint64>(stop - start, kMaxHeaderLine)));
}

// A token as text readers take it: a number, or 0 for anything else. Numbers too
// large for a double read as 0 as well; not-a-number and infinity stay as they are.
double tokenValue(const char* begin, const char* end)
{
    if (begin < end && *begin == '+' && end - begin > 1 && begin[1] != '-')
        ++begin;
    double value = 0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end)
        return 0;
    return value;
}

// The significant digits of value's shortest exact form: 6 for 1429.04, 1 for 1e+30.
int significantDigits(double value)
{
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    int digits = 0;
    for (const char* p = buffer; p < result.ptr && *p != 'e'; ++p)
        digits += *p >= '0' && *p <= '9';
    return digits;
}

// The most significant digits that the values in [low, high] carry, from an even
// sample of them; 0 when none lies there.
int carriedDigits(const double* cells, size_t count, double low, double high)
{
    constexpr size_t kSample = size_t(1) << 16;
    const size_t step = std::max<size_t>(1, count / kSample);
    int digits = 0;
    for (size_t i = 0; i < count && digits < 17; i += step) {
        if (cells[i] >= low && cells[i] <= high && std::isfinite(cells[i]))
            digits = std::max(digits, significantDigits(cells[i]));
    }
    return digits;
}

// Half a unit in the last of the given significant digits of value: how far a number
// written with those digits may lie from the value it stands for.
double halfUnit(double value, int digits)
{
    if (value == 0 || !std::isfinite(value) || digits <= 0)
        return 0;
    const int exponent = int(std::floor(std::log10(std::fabs(value))));
    return 0.5 * std::pow(10.0, exponent - digits + 1);
}

void appendNumber(std::string& out, double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

} // namespace

QString OvDsaaGridFormat::DamagedHeader(const QString& fileName)
{
    return QCoreApplication::translate("OvTextFileLoadThread", "The header of the DSAA file [%1] is damaged!").arg(fileName);
}

bool OvDsaaGridFormat::ReadHeader(const QString& fileName, OvDsaaGridHeader& header, QString& error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = tr("Fail to open file for reading!");
        return false;
    }
    if (file.size() == 0) {
        error = tr("Surface file [%1] is empty!").arg(fileName);
        return false;
    }
    QList<QStringList> lines;
    for (int i = 0; i < 5; ++i) {
        const QByteArray line = file.readLine(kMaxHeaderLine);
        if (i == 0 && !line.contains("DSAA")) {
            error = tr("Not DSAA File!");
            return false;
        }
        lines.append(QString::fromLatin1(line).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts));
        if (i > 0 && lines.last().size() < 2) {
            error = OvDsaaGridFormat::DamagedHeader(fileName);
            return false;
        }
    }
    bool colsOk = false, rowsOk = false;
    const uint cols = lines[1][0].toUInt(&colsOk);
    const uint rows = lines[1][1].toUInt(&rowsOk);
    if (!colsOk || !rowsOk || cols == 0 || rows == 0) {
        error = OvDsaaGridFormat::DamagedHeader(fileName);
        return false;
    }
    for (int i = 2; i < 5; ++i) {
        bool firstOk = false, secondOk = false;
        const double first = lines[i][0].toDouble(&firstOk);
        const double second = lines[i][1].toDouble(&secondOk);
        // Lines 3 and 4 are the node extent: "nan" or "inf" there reads, but places no node,
        // and neither does a span past the largest double. The load pages read this header
        // here, to keep its digits, so it is held to the rule every format's header is.
        const bool extent = i < 4;
        if (!firstOk || !secondOk || (extent && !OvGridFileHeader::IsPlaceableExtent(first, second))) {
            error = OvDsaaGridFormat::DamagedHeader(fileName);
            return false;
        }
    }
    header.colCount = lines[1][0];
    header.rowCount = lines[1][1];
    header.xMin = lines[2][0];
    header.xMax = lines[2][1];
    header.yMin = lines[3][0];
    header.yMax = lines[3][1];
    header.zMin = lines[4][0];
    header.zMax = lines[4][1];
    return true;
}

bool OvDsaaGridFormat::ReadValues(const QString& fileName, quint32 cols, quint32 rows,
                                  OvTDataMatrix2D<double>& values, QString& error, const RowProgress& progress)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = tr("Cannot open file [%1] for reading.").arg(fileName);
        return false;
    }
    const qint64 size = file.size();
    if (size == 0) {
        error = tr("Surface file [%1] is empty!").arg(fileName);
        return false;
    }
    // The whole file as bytes, without a copy: values parse straight from it.
    const uchar* mapped = file.map(0, size);
    if (!mapped) {
        error = tr("Cannot open file [%1] for reading.").arg(fileName);
        return false;
    }
    const char* p = reinterpret_cast<const char*>(mapped);
    const char* const end = p + size;
    p += OvPlainFile::ByteOrderMarkLength(p, size);
    if (takeLine(p, end).toUpper() != "DSAA") {
        error = tr("Surface file [%1] data format error!").arg(fileName);
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        takeLine(p, end);
        if (p >= end) {
            error = tr("Skip to the end of the file\n [%1]").arg(fileName);
            return false;
        }
    }
    // Every value takes a character and a separator but the last, so the counts are
    // checked against the bytes left before anything is allocated.
    const quint64 cells = quint64(cols) * rows;
    const quint64 left = quint64(end - p);
    if (cells == 0 || cells > (left + 1) / 2) {
        error = tr("File length is not enough, check the file [%1] please.").arg(fileName);
        return false;
    }
    values.Release();
    values.invalidValue = DBL_MAX;
    if (!values.CreateForOverwrite(cols, rows)) {
        // The matrix has posted its own message.
        error.clear();
        return false;
    }
    double* out = values.data.get();
    quint64 stored = 0;
    quint32 column = 0, row = 0;
    while (stored < cells) {
        while (p < end && isBlankChar(*p))
            ++p;
        if (p >= end)
            break;
        const char* start = p;
        while (p < end && !isBlankChar(*p))
            ++p;
        const double v = tokenValue(start, p);
        out[stored++] = std::isfinite(v) ? v : DBL_MAX;
        if (++column == cols) {
            column = 0;
            if (progress && !progress(int(quint64(row) * 100 / rows))) {
                error.clear();
                return false;
            }
            ++row;
        }
    }
    if (stored < cells) {
        error = tr("File length is not enough, check the file [%1] please.").arg(fileName);
        return false;
    }
    return true;
}

double OvDsaaGridFormat::SettleBlankValue(OvTDataMatrix2D<double>& values, double& zMin, double& zMax)
{
    const size_t count = values.GetCellCount();
    double* cells = values.data.get();
    const double marker = values.invalidValue;
    // Peers write Surfer's blank with fewer digits or as a float: near it is blank.
    const double surferLow = kSurferBlank * (1 - 1e-6);
    double blank = kSurferBlank;
    bool surferBlank = false;
    for (size_t i = 0; i < count; ++i) {
        if (cells[i] != marker && cells[i] >= surferLow) {
            cells[i] = kSurferBlank;
            surferBlank = true;
        }
    }
    if (!surferBlank && zMin <= zMax) {
        // Another blank marker lies well outside the stated range; a header range a
        // little tighter than the values (rounded digits) must not blank real values.
        const double tolerance = 1e-6 * std::max({std::fabs(zMin), std::fabs(zMax), zMax - zMin});
        // Values written with fewer digits than the header's exact range (six, as
        // Surfer writes them) lie up to half a unit of their last digit outside it.
        int digits = -1;
        for (size_t i = 0; i < count; ++i) {
            const double v = cells[i];
            if (v == marker || !(v < zMin - tolerance || v > zMax + tolerance))
                continue;
            if (digits < 0)
                digits = carriedDigits(cells, count, zMin, zMax);
            const double beyond = v < zMin ? zMin - v : v - zMax;
            if (!(beyond <= halfUnit(v, std::max(digits, significantDigits(v))) * (1 + 1e-9))) {
                blank = v;
                break;
            }
        }
    }
    values.SetInvalidValue(blank);
    for (size_t i = 0; i < count; ++i) {
        const double v = cells[i];
        if (v == blank)
            continue;
        zMin = std::min(zMin, v);
        zMax = std::max(zMax, v);
    }
    return blank;
}

bool OvDsaaGridFormat::Write(const QString& fileName, const OvTDataMatrix2D<double>& values, const OvSurfaceInfo& info,
                             QString& error)
{
    OvWholeFile file(fileName);
    if (!file.Open()) {
        error = tr("Cannot open file [%1] for writing.").arg(fileName);
        return false;
    }
    std::string text;
    text.reserve(1 << 20);
    text += "DSAA\n";
    text += std::to_string(values.cols) + ' ' + std::to_string(values.rows) + '\n';
    const double pairs[3][2] = {{info.xMin, info.xMax}, {info.yMin, info.yMax}, {info.dataMin, info.dataMax}};
    for (const auto& pair : pairs) {
        appendNumber(text, pair[0]);
        text += ' ';
        appendNumber(text, pair[1]);
        text += "\r\n";
    }
    const double low = info.dataMin, high = info.dataMax;
    const size_t count = values.GetCellCount();
    bool written = true;
    for (size_t i = 0; i < count && written; ++i) {
        if (i != 0 && i % 10 == 0)
            text += '\n';
        const double v = values.data[i];
        const bool blank = v == values.invalidValue || !(v >= low && v <= high);
        appendNumber(text, blank ? kSurferBlank : v);
        text += ' ';
        if (text.size() >= (1 << 20)) {
            written = file.WriteAll(text.data(), qint64(text.size()));
            text.clear();
        }
    }
    if (written && !text.empty())
        written = file.WriteAll(text.data(), qint64(text.size()));
    if (!written || !file.Commit()) {
        error = OvFileWrites::FailedText(fileName, file.Why());
        return false;
    }
    return true;
}
