/*
 * Turns a delimited text file into one irregular surface data set per value column. Read drives
 * the work: forEachLine hands it each row as a byte range, SplitLine cuts the row by the delimiter
 * rule the constructor worked out, and FieldValue turns fields into numbers. Accepted rows are
 * collected per value column and per line number, and only after the last row are the lines sorted
 * and moved into the result. Preview takes a shorter path, with the same line loop but the simpler
 * cut of SplitNameRow.
 */
#include "OvIrreSurfaceTextReader.h"

#include "OvIrreSurfaceData.h"
#include "OvIrreSurfaceLine.h"
#include "OvPlainFile.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {

// One read asks for 1048576 bytes.
constexpr qint64 kChunkBytes = 1 << 20;
// Line and station numbers beyond this do not fit a 64-bit integer.
constexpr double kLargestNumber = 9.2e18;

// A fixed set of six ASCII characters, whatever the locale. Bytes of 0x80 and above are not blank,
// so a multi-byte UTF-8 character is not cut in the middle.
bool isBlank(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// An empty range counts as blank, because all_of is true when there is nothing to test.
bool isBlankField(const char* begin, const char* end)
{
    return std::all_of(begin, end, [](char c) { return isBlank(static_cast<unsigned char>(c)); });
}

// Text files are UTF-8; text that is not falls back to Latin-1.
QString decoded(const char* begin, const char* end)
{
    // fromUtf8 puts U+FFFD where the bytes are not valid UTF-8, for example a lone 0xE9. Finding
    // it means the text is read again as Latin-1, where every byte maps to a character.
    const QString text = QString::fromUtf8(begin, int(end - begin));
    return text.contains(QChar::ReplacementCharacter) ? QString::fromLatin1(begin, int(end - begin)) : text;
}

// Runs line with every line of the file, its line end removed; a line longer than the
// cap comes empty with overlong set. False when the file cannot be read or line said stop.
bool forEachLine(QFile& file, const std::function<bool(const char*, const char*, bool overlong)>& line)
{
    // Holds the unfinished end of the last chunk followed by the new chunk. The kept part is at
    // most kMaxLineBytes, so 65536 + 1048576 bytes fit the reserve and the buffer does not grow
    // beyond it.
    std::vector<char> buffer;
    buffer.reserve(size_t(2 * kChunkBytes));
    bool overlong = false;
    const auto finish = [&](const char* begin, const char* end) {
        // Windows line ends leave a carriage return before the newline.
        if (end > begin && end[-1] == '\r')
            --end;
        // A line is too long either because an earlier part was already dropped or because it
        // measures so now. The flag is cleared before the callback so that the next line starts
        // fresh.
        const bool tooLong = overlong || end - begin > OvIrreSurfaceTextReader::kMaxLineBytes;
        overlong = false;
        return tooLong ? line(begin, begin, true) : line(begin, end, false);
    };
    for (;;) {
        const size_t kept = buffer.size();
        buffer.resize(kept + size_t(kChunkBytes));
        const qint64 got = file.read(buffer.data() + kept, kChunkBytes);
        if (got < 0)
            return false;
        buffer.resize(kept + size_t(got));
        // These pointers are taken after both resizes, since a resize may move the buffer.
        const char* data = buffer.data();
        const char* end = data + buffer.size();
        const char* start = data;
        for (const char* nl; (nl = static_cast<const char*>(memchr(start, '\n', size_t(end - start))));
             start = nl + 1) {
            if (!finish(start, nl))
                return false;
        }
        // At the end of the file a last line without a newline still counts, also when all of its
        // bytes were dropped as too long. A file that ends in a newline, or an empty one, gives no
        // extra row.
        if (got == 0)
            return !(start < end || overlong) || finish(start, end);
        if (end - start > OvIrreSurfaceTextReader::kMaxLineBytes) {
            // The rest of this line is dropped as it arrives; only its end is looked for.
            overlong = true;
            start = end;
        }
        // Moves the unfinished line to the front, where the next chunk is appended to it.
        buffer.erase(buffer.begin(), buffer.begin() + (start - data));
    }
}

} // namespace

// Constructor and destructor are defined here because the header only forward declares
// OvIrreSurfaceData, and destroying the unique_ptr elements needs the complete type.
OvIrreSurfaceTextReader::Result::Result() = default;

OvIrreSurfaceTextReader::Result::~Result() = default;

OvIrreSurfaceTextReader::OvIrreSurfaceTextReader(const OvTaskIrreSurfaceLoaderParam& param) : m_param(param)
{
    // Fields a row must have: the highest set column plus one. Columns 0, 1, 2, 3 and an unset Z
    // of -1 give 4. Value columns are left out, since a row too short for them only has missing
    // values.
    m_nNeeded = std::max({0, param.m_nColumnLine + 1, param.m_nColumnStation + 1, param.m_nColumnX + 1,
                          param.m_nColumnY + 1, param.m_nColumnZ + 1});
    // The delimiters in the order they are replaced; the last one enabled separates.
    std::vector<std::string> delimiters;
    if (param.m_bDelimComma)
        delimiters.emplace_back(",");
    if (param.m_bDelimSemicolon)
        delimiters.emplace_back(";");
    if (param.m_bDelimTab)
        delimiters.emplace_back("\t");
    if (param.m_bDelimOther && !param.m_strDelimOther.isEmpty())
        delimiters.push_back(param.m_strDelimOther.toStdString());
    if (param.m_bDelimSpace)
        delimiters.emplace_back(" ");
    // With comma and tab enabled the separator is the tab; with space enabled it is the space.
    // With none enabled, rows are cut at spaces.
    m_sep = delimiters.empty() ? std::string(" ") : delimiters.back();
    m_bCollapse = param.m_bDelimSpace;
    // One delimiter that is not exactly one byte switches the whole reader to the text replacement
    // rule. A single non-ASCII character does this too, being several bytes in UTF-8.
    m_bGeneric = std::any_of(delimiters.begin(), delimiters.end(), [](const std::string& d) { return d.size() != 1; });
    if (m_bGeneric) {
        for (const std::string& d : delimiters) {
            if (d != m_sep)
                m_replaced.push_back(d);
        }
        return;
    }
    // The separator is not empty here, as in this branch each delimiter is one byte and the
    // default is a space.
    m_sepChar = m_sep[0];
    m_separator[static_cast<unsigned char>(m_sepChar)] = true;
    for (const std::string& d : delimiters)
        m_separator[static_cast<unsigned char>(d[0])] = true;
    // When runs collapse, every blank separates, even a tab whose own box is off.
    if (m_bCollapse) {
        for (int c = 0; c < 256; ++c) {
            if (isBlank(static_cast<unsigned char>(c)))
                m_separator[c] = true;
        }
    }
}

// The fields are pointers, not copies. In the single-byte rule they point into the caller's row,
// in the generic rule into m_buffer, so they hold only until the next call. At least one field
// comes back, an empty one for an empty row.
void OvIrreSurfaceTextReader::SplitLine(const char* begin, const char* end, std::vector<Field>& fields)
{
    fields.clear();
    if (m_bGeneric) {
        m_buffer.assign(begin, end);
        for (const std::string& d : m_replaced) {
            // The search goes on after the inserted separator. If the separator contains the
            // replaced text, as ",," contains ",", searching from the same place would never end.
            for (size_t at = m_buffer.find(d); at != std::string::npos; at = m_buffer.find(d, at + m_sep.size()))
                m_buffer.replace(at, d.size(), m_sep);
        }
        begin = m_buffer.data();
        end = begin + m_buffer.size();
        if (m_param.m_bTrimRow || m_bCollapse) {
            while (begin < end && isBlank(static_cast<unsigned char>(*begin)))
                ++begin;
            while (end > begin && isBlank(static_cast<unsigned char>(end[-1])))
                --end;
        }
        // The separator is a space here and the ends are already trimmed, so the first field
        // starts on a character that is not blank.
        if (m_bCollapse) {
            for (const char* p = begin; p < end;) {
                const char* start = p;
                while (p < end && !isBlank(static_cast<unsigned char>(*p)))
                    ++p;
                fields.emplace_back(start, p);
                while (p < end && isBlank(static_cast<unsigned char>(*p)))
                    ++p;
            }
        } else {
            const std::string_view line(begin, size_t(end - begin));
            size_t from = 0;
            for (size_t at = line.find(m_sep); at != std::string_view::npos; at = line.find(m_sep, from)) {
                fields.emplace_back(begin + from, begin + at);
                from = at + m_sep.size();
            }
            fields.emplace_back(begin + from, end);
        }
        if (fields.empty())
            fields.emplace_back(begin, begin);
        return;
    }
    // Separators at the ends and in runs make no empty fields: "1, 2,,3" gives 1, 2 and 3.
    if (m_bCollapse) {
        for (const char* p = begin; p < end;) {
            while (p < end && m_separator[static_cast<unsigned char>(*p)])
                ++p;
            if (p == end)
                break;
            const char* start = p;
            while (p < end && !m_separator[static_cast<unsigned char>(*p)])
                ++p;
            fields.emplace_back(start, p);
        }
        if (fields.empty())
            fields.emplace_back(begin, begin);
        return;
    }
    // With tab and an other delimiter "|" enabled the separator is "|", so a leading tab counts as
    // "|" and stays. With comma and tab the separator is the tab, so a leading comma is trimmed as
    // a blank.
    if (m_param.m_bTrimRow) {
        // A delimiter has already become the separator when the row is trimmed.
        auto blankAfterReplace = [this](char c) {
            return isBlank(static_cast<unsigned char>(m_separator[static_cast<unsigned char>(c)] ? m_sepChar : c));
        };
        while (begin < end && blankAfterReplace(*begin))
            ++begin;
        while (end > begin && blankAfterReplace(end[-1]))
            --end;
    }
    // Every separator ends a field here, so "1,,2" gives three fields with the middle one empty,
    // and a trailing separator gives an empty last field.
    const char* start = begin;
    for (const char* p = begin; p < end; ++p) {
        if (m_separator[static_cast<unsigned char>(*p)]) {
            fields.emplace_back(start, p);
            start = p + 1;
        }
    }
    fields.emplace_back(start, end);
}

QStringList OvIrreSurfaceTextReader::SplitNameRow(const QString& row)
{
    QString text = row;
    text.replace(QLatin1Char(','), QLatin1Char(' '))
        .replace(QLatin1Char('\t'), QLatin1Char(' '))
        .replace(QLatin1Char(';'), QLatin1Char(' '));
    // A blank row gives a list with one empty string, not an empty list.
    return text.simplified().split(QLatin1Char(' '));
}

bool OvIrreSurfaceTextReader::FieldValue(const char* begin, const char* end, double& value)
{
    while (begin < end && isBlank(static_cast<unsigned char>(*begin)))
        ++begin;
    while (end > begin && isBlank(static_cast<unsigned char>(end[-1])))
        --end;
    if (begin == end)
        return false;
    // from_chars does not accept a leading plus, so it is stepped over. "+5" reads as 5, while
    // "+-5" and a lone "+" keep theirs and fail.
    if (*begin == '+' && end - begin > 1 && begin[1] != '-' && begin[1] != '+')
        ++begin;
    const auto result = std::from_chars(begin, end, value);
    // The whole field must be used, so "12abc" fails. from_chars also reads "inf" and "nan", which
    // the finite test turns down.
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// Expects a new Result: the data sets, names, skipped count and axis ranges add to what it already
// holds. The line and station columns must be 0 or above, since they index the fields directly.
bool OvIrreSurfaceTextReader::Read(Result& result, QString& error, const Progress& progress)
{
    const QString fileName = m_param.m_strFileName;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = tr("Cannot open file [%1] for reading.").arg(fileName);
        return false;
    }
    // The rows are read as bytes: a byte order mark before the first is passed over here.
    OvPlainFile::SkipByteOrderMark(file);
    const size_t columns = m_param.m_vecDataColumns.size();
    const int axisColumn[3] = {m_param.m_nColumnX, m_param.m_nColumnY, m_param.m_nColumnZ};
    const bool has[3] = {axisColumn[0] >= 0, axisColumn[1] >= 0, axisColumn[2] >= 0};
    const double invalid = m_param.m_dInvalidValue;
    // The lines of every value column, in the order their numbers first appear.
    std::vector<std::vector<OvIrreSurfaceLine>> lines(columns);
    std::unordered_map<qint64, size_t> lineIndex;
    std::vector<qint64> lineIDs;
    std::vector<qint64> stations;
    size_t lastIndex = 0;
    qint64 lastLine = 0;
    bool anyLine = false;
    // Start values from which the first valid number takes over both ends of the range.
    result.valueMin.assign(columns, 1.7e308);
    result.valueMax.assign(columns, -1.7e308);
    QString nameRow;
    std::vector<Field> fields;
    std::vector<double> values(columns);
    qint64 row = 0;
    bool stopped = false;

    const auto number = [](const Field& field, double& value) {
        return FieldValue(field.first, field.second, value);
    };
    const auto readRow = [&](const char* begin, const char* end, bool overlong) {
        ++row;
        // Each row up to the name row replaces the one before, so the name row itself remains.
        // This is apart from the start row test below, so names can come from a row that is not
        // read as data.
        if (row <= m_param.m_nColumnNameRow && !overlong)
            nameRow = decoded(begin, end);
        if (row <= m_param.m_nStartRow)
            return true;
        // The row at which progress says stop is still handled, but forEachLine then ends and Read
        // fails. The stopped flag lets the error message tell this from a failed read.
        const bool keepGoing = row < 200 || row % 200 != 0 || !progress || progress(row);
        stopped = !keepGoing;
        if (overlong) {
            ++result.skipped;
            return keepGoing;
        }
        SplitLine(begin, end, fields);
        // A blank row is passed over without being counted as skipped.
        if (qint64(fields.size()) < m_nNeeded) {
            if (!isBlankField(begin, end))
                ++result.skipped;
            return keepGoing;
        }
        double lineNumber = 0, station = 0, xyz[3] = {0, 0, 0};
        // The size limit is tested before the casts below, because casting a double that does not
        // fit a 64-bit integer is undefined.
        bool ok = number(fields[size_t(m_param.m_nColumnLine)], lineNumber) &&
                  number(fields[size_t(m_param.m_nColumnStation)], station) &&
                  std::fabs(lineNumber) < kLargestNumber && std::fabs(station) < kLargestNumber;
        for (int axis = 0; ok && axis < 3; ++axis)
            ok = !has[axis] || number(fields[size_t(axisColumn[axis])], xyz[axis]);
        for (size_t j = 0; ok && j < columns; ++j) {
            const int column = m_param.m_vecDataColumns[j];
            // No column, or none in this row: the value is missing.
            values[j] = invalid;
            // A blank value field keeps the invalid value, but text in it fails the row for all
            // value columns.
            if (column >= 0 && size_t(column) < fields.size() &&
                !isBlankField(fields[size_t(column)].first, fields[size_t(column)].second))
                ok = number(fields[size_t(column)], values[j]);
        }
        // Nothing has been stored up to here, so a rejected row leaves the station, coordinate and
        // value arrays of a line equally long.
        if (!ok) {
            ++result.skipped;
            return keepGoing;
        }
        const auto lineID = static_cast<qint64>(lineNumber);
        const auto stationID = static_cast<qint64>(station);
        // Rows of one line mostly follow each other, so the map is asked only when the number
        // changes. A line that comes back later continues where it was: 10, 20, 10 use the indexes
        // 0, 1, 0.
        if (!anyLine || lineID != lastLine) {
            const auto [at, added] = lineIndex.emplace(lineID, lineIDs.size());
            if (added) {
                lineIDs.push_back(lineID);
                // The line is added to every value column at once, so one index serves them all.
                for (std::vector<OvIrreSurfaceLine>& column : lines) {
                    OvIrreSurfaceLine& line = column.emplace_back();
                    line.lineID = lineID;
                    line.hasX = has[0];
                    line.hasY = has[1];
                    line.hasZ = has[2];
                }
            }
            lastIndex = at->second;
            lastLine = lineID;
            anyLine = true;
        }
        for (size_t j = 0; j < columns; ++j) {
            OvIrreSurfaceLine& line = lines[j][lastIndex];
            line.stationIDs.push_back(stationID);
            if (has[0])
                line.x.push_back(xyz[0]);
            if (has[1])
                line.y.push_back(xyz[1]);
            if (has[2])
                line.z.push_back(xyz[2]);
            line.values.push_back(values[j]);
            // Missing values, and file values equal to the invalid value, stay out of the range.
            if (values[j] != invalid) {
                result.valueMin[j] = std::min(result.valueMin[j], values[j]);
                result.valueMax[j] = std::max(result.valueMax[j], values[j]);
            }
        }
        for (int axis = 0; axis < 3; ++axis) {
            if (has[axis]) {
                result.low[axis] = std::min(result.low[axis], xyz[axis]);
                result.high[axis] = std::max(result.high[axis], xyz[axis]);
            }
        }
        stations.push_back(stationID);
        return keepGoing;
    };
    if (!forEachLine(file, readRow)) {
        error = stopped ? tr("Reading file [%1] was stopped.").arg(fileName)
                        : tr("Fail to read file [%1].").arg(fileName);
        return false;
    }
    // Counts all rows of the file, including those before the start row and the skipped ones.
    result.rows = row;

    // Names from the name row, else those the page gave.
    const QStringList& given = m_param.m_listDataNames;
    const QStringList parts = m_param.m_nColumnNameRow > 0 ? SplitNameRow(nameRow) : QStringList();
    // Leaves the name as it was when the column is unset or the name row is too short, so the
    // defaults survive.
    const auto part = [&parts](int column, QString& name) {
        if (column >= 0 && column < parts.size())
            name = parts[column];
    };
    part(m_param.m_nColumnLine, result.lineName);
    part(m_param.m_nColumnStation, result.stationName);
    for (int axis = 0; axis < 3; ++axis)
        part(axisColumn[axis], result.axisNames[axis]);
    for (size_t j = 0; j < columns; ++j) {
        QString name = given.value(int(j), QStringLiteral("Col%1").arg(j + 1));
        part(m_param.m_vecDataColumns[j], name);
        result.valueNames.append(name);
    }

    std::sort(stations.begin(), stations.end());
    // Counts distinct stations over all lines: 1, 1, 2, 3, 3 gives 3.
    result.stationCount = std::unique(stations.begin(), stations.end()) - stations.begin();
    result.lineCount = qint64(lineIDs.size());
    std::vector<size_t> order(lineIDs.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&lineIDs](size_t a, size_t b) { return lineIDs[a] < lineIDs[b]; });
    for (size_t j = 0; j < columns; ++j) {
        auto data = std::make_unique<OvIrreSurfaceData>();
        data->lineAxisTitle = result.lineName;
        data->stationAxisTitle = result.stationName;
        data->hasX = has[0];
        data->hasY = has[1];
        data->hasZ = has[2];
        // Cells of stations a line lacks are blank, not the largest double.
        data->fillValue = invalid;
        data->lines.reserve(order.size());
        // The points are moved, not copied. After release() no smart pointer holds the line, only
        // the raw pointer in the data set.
        for (size_t i : order)
            data->lines.push_back(std::make_unique<OvIrreSurfaceLine>(std::move(lines[j][i])).release());
        // Frees the emptied line objects of this column before the next one is built.
        std::vector<OvIrreSurfaceLine>().swap(lines[j]);
        result.data.push_back(std::move(data));
    }
    return true;
}

bool OvIrreSurfaceTextReader::Preview(const QString& fileName, int maxRows, QList<QStringList>& rows, QString& error)
{
    rows.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = tr("Cannot open file [%1] for reading.").arg(fileName);
        return false;
    }
    if (maxRows <= 0)
        return true;
    // Returning false only ends the loop once enough rows are there, so the result of forEachLine
    // does not tell success from failure here.
    forEachLine(file, [&](const char* begin, const char* end, bool) {
        rows.append(SplitNameRow(decoded(begin, end)));
        return rows.size() < maxRows;
    });
    return true;
}
