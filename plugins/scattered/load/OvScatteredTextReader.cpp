/*
 * Reads delimited text in large blocks, cuts it into lines and fields, and converts the chosen
 * fields to points. The constructor reduces the delimiter settings to one of two rules: a table of
 * separator bytes, or text replacement when a delimiter is longer than one byte. ReadFile drives
 * ForEachLine, whose callback runs SplitLine and then ReadPoint, while ReadFiles repeats such a
 * read over a list and logs the outcome. Fields are bare pointers into the line or into m_buffer,
 * so they must be used before the next line is split. Counts gathers the reasons for which rows
 * were left out.
 */
#include "OvScatteredTextReader.h"

#include "OvEventsLog.h"
#include "OvPlainFile.h"
#include "OvThread.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

bool isBlank(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

constexpr qint64 kChunkBytes = 1 << 20;

} // namespace

OvScatteredTextReader::OvScatteredTextReader(const OvTaskScatteredLoaderParam& param) : m_param(param)
{
    // The highest chosen column plus one, as columns count from 0: columns 2, 0, 5 need 6 fields.
    // Negative columns add nothing.
    m_nNeeded = std::max({0, param.m_nColumnX + 1, param.m_nColumnY + 1, param.m_nColumnZ + 1});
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
    // With comma and tab enabled the separator is the tab, and commas are treated as if they were
    // tabs. With nothing enabled a single space separates, without collapsing runs.
    m_sep = delimiters.empty() ? std::string(" ") : delimiters.back();
    m_bCollapse = param.m_bDelimSpace;
    // The length is in UTF-8 bytes, so even one non-ASCII character as the other delimiter selects
    // the replacement rule.
    m_bGeneric = std::any_of(delimiters.begin(), delimiters.end(), [](const std::string& d) { return d.size() != 1; });
    if (m_bGeneric) {
        for (const std::string& d : delimiters) {
            if (d != m_sep)
                m_replaced.push_back(d);
        }
        return;
    }
    m_sepChar = m_sep[0];
    m_separator[static_cast<unsigned char>(m_sepChar)] = true;
    for (const std::string& d : delimiters)
        m_separator[static_cast<unsigned char>(d[0])] = true;
    // Enabling the space delimiter makes every blank byte a separator, tabs and carriage returns
    // included.
    if (m_bCollapse) {
        for (int c = 0; c < 256; ++c) {
            if (isBlank(static_cast<unsigned char>(c)))
                m_separator[c] = true;
        }
    }
}

void OvScatteredTextReader::SplitLine(const char* begin, const char* end, std::vector<Field>& fields)
{
    fields.clear();
    if (m_bGeneric) {
        // The line is copied because the replacements change it; the fields then point into
        // m_buffer, which the next call overwrites.
        m_buffer.assign(begin, end);
        for (const std::string& d : m_replaced) {
            // The search resumes behind the inserted separator. If "," is replaced by ",,",
            // resuming at the same place would find the new comma and never end.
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
        // Space is added last to the delimiters, so it is the separator here and the replaced
        // texts have become blanks. With "::" as the other delimiter, "a::b  c" becomes "a b  c"
        // and gives a, b, c.
        if (m_bCollapse) {
            const char* p = begin;
            while (p < end) {
                const char* start = p;
                while (p < end && !isBlank(static_cast<unsigned char>(*p)))
                    ++p;
                fields.emplace_back(start, p);
                while (p < end && isBlank(static_cast<unsigned char>(*p)))
                    ++p;
            }
        } else {
            // Without collapsing, neighbouring separators enclose an empty field: with "::" the
            // line "a::::b" gives a, an empty field and b.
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
    // Any run of separators counts as one and leading ones are skipped, so "1,,2" gives two
    // fields. An empty column therefore shifts the ones after it to the left.
    if (m_bCollapse) {
        const char* p = begin;
        while (p < end) {
            while (p < end && m_separator[static_cast<unsigned char>(*p)])
                ++p;
            if (p == end)
                break;
            const char* start = p;
            while (p < end && !m_separator[static_cast<unsigned char>(*p)])
                ++p;
            fields.emplace_back(start, p);
        }
        // A line with nothing in it still yields one empty field, so fields is never empty after a
        // split.
        if (fields.empty())
            fields.emplace_back(begin, begin);
        return;
    }
    if (m_param.m_bTrimRow) {
        // A delimiter has already become the separator when the row is trimmed.
        auto blankAfterReplace = [this](char c) {
            // With comma and tab enabled, a comma stands for a tab and is trimmed from the ends,
            // so ",1,2" starts at 1. With comma alone it is not blank, and the empty first field
            // stays.
            return isBlank(static_cast<unsigned char>(m_separator[static_cast<unsigned char>(c)] ? m_sepChar : c));
        };
        while (begin < end && blankAfterReplace(*begin))
            ++begin;
        while (end > begin && blankAfterReplace(end[-1]))
            --end;
    }
    const char* start = begin;
    for (const char* p = begin; p < end; ++p) {
        if (m_separator[static_cast<unsigned char>(*p)]) {
            fields.emplace_back(start, p);
            start = p + 1;
        }
    }
    // The last field has no separator after it and is added here; "1,2," thus ends with an empty
    // third field.
    fields.emplace_back(start, end);
}

bool OvScatteredTextReader::FieldValue(const char* begin, const char* end, double& value)
{
    while (begin < end && isBlank(static_cast<unsigned char>(*begin)))
        ++begin;
    while (end > begin && isBlank(static_cast<unsigned char>(end[-1])))
        --end;
    // A blank field returns true with 0, so an empty cell in a chosen column reads as the
    // coordinate 0.
    value = 0;
    if (begin == end)
        return true;
    // from_chars accepts no leading plus, so it is stepped over, except before another sign: "+5"
    // is 5 while "+-5" remains text.
    if (*begin == '+' && end - begin > 1 && begin[1] != '-' && begin[1] != '+')
        ++begin;
    const auto result = std::from_chars(begin, end, value);
    // 1e400 becomes infinity, which the callers' finite checks then handle, and 1e-400 becomes
    // zero or close to it.
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range still names a number: keep its sign and size as an infinity or zero.
        value = std::strtod(std::string(begin, end).c_str(), nullptr);
        return true;
    }
    // The number must fill the whole field: "12abc" stops at the a and is rejected, although value
    // already holds 12. Callers must ignore value on false.
    return result.ec == std::errc() && result.ptr == end;
}

bool OvScatteredTextReader::ReadPoint(const std::vector<Field>& fields, Ov3DPoint& point, Counts& counts) const
{
    // This check makes the unchecked indexing of fields below valid for every chosen column.
    if (qint64(fields.size()) < m_nNeeded) {
        CountShortRow(fields, counts);
        return false;
    }
    double xyz[3] = {0, 0, 0};
    const qint32 columns[3] = {m_param.m_nColumnX, m_param.m_nColumnY, m_param.m_nColumnZ};
    for (int axis = 0; axis < 3; ++axis) {
        // An axis without a column keeps 0, so a file with only x and y gives points in the plane
        // z = 0.
        if (columns[axis] < 0)
            continue;
        const Field& field = fields[size_t(columns[axis])];
        if (!FieldValue(field.first, field.second, xyz[axis])) {
            ++counts.unreadableRows;
            return false;
        }
    }
    // The text "nan" or "inf" converts successfully, so such coordinates have to be caught here.
    if (!std::isfinite(xyz[0]) || !std::isfinite(xyz[1]) || !std::isfinite(xyz[2])) {
        ++counts.nonFiniteRows;
        return false;
    }
    // The tolerance is so small that for an invalid value such as -9999 only an exact match drops
    // the point. Such a row adds to none of the counts.
    if (std::fabs(xyz[2] - m_param.m_dInvalidValue) < 1e-20)
        return false;
    point = Ov3DPoint(xyz[0], xyz[1], xyz[2]);
    return true;
}

void OvScatteredTextReader::CountShortRow(const std::vector<Field>& fields, Counts& counts)
{
    // A blank line is no row at all.
    for (const Field& field : fields) {
        for (const char* c = field.first; c < field.second; ++c) {
            // One byte that is not blank is enough, and the return keeps a row from being counted
            // twice. A row such as ",," split at commas has only empty fields and is not counted.
            if (!isBlank(static_cast<unsigned char>(*c))) {
                ++counts.shortRows;
                return;
            }
        }
    }
}

bool OvScatteredTextReader::ReadFile(const QString& fileName, std::vector<Ov3DPoint>& points, Counts& counts,
                                     QString& error, const Progress& progress)
{
    Ov3DPoint point;
    return ForEachLine(fileName, m_param.m_nStartRow, counts, error, progress,
                       [&](const char* begin, const char* end) {
                           // m_fields is a member so that its storage is reused from line to line.
                           SplitLine(begin, end, m_fields);
                           if (ReadPoint(m_fields, point, counts)) {
                               points.push_back(point);
                               ++counts.points;
                           }
                       });
}

bool OvScatteredTextReader::ReadFiles(OvThread& thread, const QStringList& files, const FileRead& read)
{
    for (const QString& fileName : files) {
        // Each file starts with fresh counts, so the messages below describe that file alone.
        Counts counts;
        QString error;
        const bool done = read(fileName, counts, error, [&thread](qint64 lines) {
            emit thread.sigProcessMessage(QStringLiteral("Reading File...,%1 lines read.").arg(lines));
            return !thread.isInterruptionRequested();
        });
        // Tested before done, because a read stopped on request also returns false and must not be
        // logged as an error. It also catches a request made after the last progress call.
        if (thread.isInterruptionRequested())
            return false;
        if (!done) {
            OutputEventsLog(OvEventsLog::eCritical, error);
            return false;
        }
        if (counts.unreadableRows > 0 && counts.shortRows > 0)
            OutputEventsLog(OvEventsLog::eWarning,
                            tr("Skipped %1 row(s) of file [%2]: %3 with too few fields, %4 whose chosen columns are "
                               "not numbers.")
                                .arg(counts.unreadableRows + counts.shortRows)
                                .arg(fileName)
                                .arg(counts.shortRows)
                                .arg(counts.unreadableRows));
        else if (counts.unreadableRows > 0)
            OutputEventsLog(OvEventsLog::eWarning,
                            tr("Skipped %1 row(s) of file [%2] whose chosen columns are not numbers.")
                                .arg(counts.unreadableRows)
                                .arg(fileName));
        else if (counts.shortRows > 0)
            OutputEventsLog(OvEventsLog::eWarning, tr("Skipped %1 row(s) of file [%2] with too few fields.")
                                                       .arg(counts.shortRows)
                                                       .arg(fileName));
        if (counts.nonFiniteRows > 0)
            OutputEventsLog(OvEventsLog::eWarning,
                            tr("Dropped %1 point(s) of file [%2] with infinite or undefined coordinates.")
                                .arg(counts.nonFiniteRows)
                                .arg(fileName));
        // A file without points only earns a warning, and the loop goes on to the next file.
        if (counts.points == 0)
            OutputEventsLog(OvEventsLog::eWarning, tr("No point was read from file [%1].").arg(fileName));
    }
    return true;
}

bool OvScatteredTextReader::ForEachLine(const QString& fileName, qint64 startRow, Counts& counts, QString& error,
                                        const Progress& progress,
                                        const std::function<void(const char*, const char*)>& lineRead)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = tr("Cannot open file [%1] for reading.").arg(fileName);
        return false;
    }
    OvPlainFile::SkipByteOrderMark(file);
    std::vector<char> buffer;
    // At most kMaxLineBytes of an unfinished line are carried over and one chunk is added, so two
    // chunks of 1 MiB hold everything without reallocation.
    buffer.reserve(size_t(2 * kChunkBytes));
    bool overlong = false;
    qint64 line = 0;
    // One line ends: counted, skipped before the start row, else read unless it was too long.
    auto finishLine = [&](const char* begin, const char* end) {
        ++line;
        if (line <= startRow) {
            overlong = false;
            return true;
        }
        if (overlong) {
            ++counts.unreadableRows;
        } else {
            // Lines are cut at the newline, so files with CR LF endings still carry the carriage
            // return.
            if (end > begin && end[-1] == '\r')
                --end;
            lineRead(begin, end);
        }
        overlong = false;
        // False stops the read. Progress is asked when the line number is a multiple of 200, so
        // after 300 skipped lines the first call comes at 400.
        return line % 200 != 0 || !progress || progress(line);
    };
    for (;;) {
        // The buffer begins with the unfinished line of the previous round, and the new chunk is
        // appended to complete it.
        const size_t kept = buffer.size();
        buffer.resize(kept + size_t(kChunkBytes));
        const qint64 got = file.read(buffer.data() + kept, kChunkBytes);
        if (got < 0) {
            error = tr("Fail to read file [%1].").arg(fileName);
            return false;
        }
        buffer.resize(kept + size_t(got));
        const char* data = buffer.data();
        const char* end = data + buffer.size();
        const char* start = data;
        for (const char* nl; (nl = static_cast<const char*>(memchr(start, '\n', size_t(end - start))));
             start = nl + 1) {
            if (!finishLine(start, nl)) {
                error = tr("Reading file [%1] was stopped.").arg(fileName);
                return false;
            }
        }
        // At the end of the file a last line without a newline is still pending. An overlong one
        // may have no bytes left in the buffer, so the flag is tested as well.
        if (got == 0) {
            if ((start < end || overlong) && !finishLine(start, end)) {
                error = tr("Reading file [%1] was stopped.").arg(fileName);
                return false;
            }
            break;
        }
        if (end - start > kMaxLineBytes) {
            // The rest of this line is dropped as it arrives; only its end is looked for.
            overlong = true;
            start = end;
        }
        // Moves the unfinished line to the front; pointers into the buffer, fields included, are
        // invalid from here on.
        buffer.erase(buffer.begin(), buffer.begin() + (start - data));
    }
    // Skipped lines are included in this total, which is added only when the whole file was read.
    counts.lines += line;
    return true;
}
