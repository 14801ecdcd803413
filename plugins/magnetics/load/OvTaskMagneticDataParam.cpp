/*
 * Holds the settings of a magnetic load and cuts text rows into fields. Both splitters turn the
 * enabled delimiters into the one separator that Separator picks, trim the row and cut it there.
 * SplitRow takes delimiter text of any length, while SplitRowBytes compares single bytes, so
 * CanSplitBytes has to be asked first. A change to the rules of one splitter belongs in the other
 * too.
 */
#include "OvTaskMagneticDataParam.h"


OvTaskMagneticDataParam::OvTaskMagneticDataParam()
{
    SetName(QStringLiteral("Magnetic Data Loader"));
}

OvTaskMagneticDataParam::~OvTaskMagneticDataParam() = default;

OvTaskMagneticDataParam::OvTaskMagneticDataParam(const OvTaskMagneticDataParam& other) : OvTaskParameter()
{
    *this = other;
}

// The copy constructor also goes through here, so a new field must be added to this list or copies
// will hold its default.
OvTaskMagneticDataParam& OvTaskMagneticDataParam::operator=(const OvTaskMagneticDataParam& other)
{
    if (this == &other)
        return *this;
    OvTaskParameter::operator=(other);
    m_bTab = other.m_bTab;
    m_bSemicolon = other.m_bSemicolon;
    m_bComma = other.m_bComma;
    m_bSpace = other.m_bSpace;
    m_bOther = other.m_bOther;
    m_strOther = other.m_strOther;
    m_bTrim = other.m_bTrim;
    m_nLineColumn = other.m_nLineColumn;
    m_nStationColumn = other.m_nStationColumn;
    m_nXColumn = other.m_nXColumn;
    m_nYColumn = other.m_nYColumn;
    m_strFileName = other.m_strFileName;
    m_valueColumns = other.m_valueColumns;
    m_valueNames = other.m_valueNames;
    m_fInvalidValue = other.m_fInvalidValue;
    m_nDataStartRow = other.m_nDataStartRow;
    m_nColumnNameRow = other.m_nColumnNameRow;
    return *this;
}

bool OvTaskMagneticDataParam::IsParamValid()
{
    return !m_strFileName.isEmpty() && !m_valueColumns.empty() && m_nLineColumn >= 0 && m_nStationColumn >= 0 &&
           m_nXColumn >= 0 && m_nYColumn >= 0 && !(m_bOther && m_strOther.isEmpty());
}

QString OvTaskMagneticDataParam::Separator() const
{
    // Later tests override earlier ones: comma and tab together give a tab. With no delimiter
    // enabled the space stays, so rows are still cut at spaces.
    QString separator = QStringLiteral(" ");
    if (m_bComma)
        separator = QStringLiteral(",");
    if (m_bSemicolon)
        separator = QStringLiteral(";");
    if (m_bTab)
        separator = QStringLiteral("\t");
    if (m_bOther && !m_strOther.isEmpty())
        separator = m_strOther;
    if (m_bSpace)
        separator = QStringLiteral(" ");
    return separator;
}

QStringList OvTaskMagneticDataParam::SplitRow(QString row) const
{
    const QString separator = Separator();
    if (m_bComma)
        row.replace(QLatin1Char(','), separator);
    if (m_bSemicolon)
        row.replace(QLatin1Char(';'), separator);
    if (m_bTab)
        row.replace(QLatin1Char('\t'), separator);
    if (m_bOther && !m_strOther.isEmpty())
        row.replace(m_strOther, separator);
    if (m_bSpace)
        row.replace(QLatin1Char(' '), separator);
    if (m_bTrim)
        row = row.trimmed();
    // Runs of white space collapse, so with space enabled "1,,3" becomes "1 3" and gives two
    // fields; without it the empty field stays and there are three.
    if (m_bSpace)
        row = row.simplified();
    return row.split(separator);
}

namespace {

bool isSpaceByte(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

bool OvTaskMagneticDataParam::CanSplitBytes() const
{
    // A character above 0x7F may take several bytes, which a byte comparison cannot match. An
    // empty other text passes because the splitters ignore it.
    return !(m_bOther && (m_strOther.size() > 1 || (m_strOther.size() == 1 && m_strOther[0].unicode() > 0x7F)));
}

void OvTaskMagneticDataParam::SplitRowBytes(std::string& row, std::vector<std::pair<size_t, size_t>>& fields) const
{
    const QString separator = Separator();
    const char sep = char(separator[0].unicode());
    const char other = m_bOther && !m_strOther.isEmpty() ? char(m_strOther[0].unicode()) : '\0';
    for (char& c : row) {
        if ((m_bComma && c == ',') || (m_bSemicolon && c == ';') || (m_bTab && c == '\t') ||
            (other != '\0' && c == other) || (m_bSpace && c == ' '))
            c = sep;
    }
    size_t begin = 0, end = row.size();
    // Space alone also trims the ends, as simplified does in SplitRow.
    if (m_bTrim || m_bSpace) {
        while (begin < end && isSpaceByte(row[begin]))
            ++begin;
        while (end > begin && isSpaceByte(row[end - 1]))
            --end;
    }
    if (m_bSpace) {
        // Runs of white space become one space, which is the separator.
        size_t out = 0;
        // The write position never passes the read position, so no unread byte is overwritten.
        // With comma and space enabled, " 7  12,,3 " becomes "7 12 3" and gives the fields (0, 1),
        // (2, 2) and (5, 1).
        bool inSpace = false;
        for (size_t i = begin; i < end; ++i) {
            if (isSpaceByte(row[i])) {
                if (!inSpace)
                    row[out++] = ' ';
                inSpace = true;
            } else {
                row[out++] = row[i];
                inSpace = false;
            }
        }
        // The compacted text starts at 0; row keeps its old length, and the bytes from out onward
        // are leftovers.
        begin = 0;
        end = out;
    }
    fields.clear();
    size_t start = begin;
    for (size_t i = begin; i < end; ++i) {
        if (row[i] == sep) {
            fields.emplace_back(start, i - start);
            start = i + 1;
        }
    }
    // The last field has no separator after it, so a blank row still gives one field of length 0.
    fields.emplace_back(start, end - start);
}
