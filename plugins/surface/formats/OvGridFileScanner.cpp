/*
 * Maps a whole grid file into memory and hands out lines and tokens as pointer pairs into that
 * mapping; only NextLineText builds a string. Open must succeed first, since it sets the cursor
 * m_p that NextLine, NextLineText and NextToken move on. TokenIn walks a pointer of the caller's
 * instead, so splitting a line leaves the cursor alone.
 */
#include "OvGridFileScanner.h"

#include <QCoreApplication>

#include <charconv>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("OvTextFileLoadThread", text);
}

bool isBlankChar(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

OvGridFileScanner::OvGridFileScanner() = default;

OvGridFileScanner::~OvGridFileScanner() = default;

bool OvGridFileScanner::Open(const QString& fileName, QString& error)
{
    m_file.setFileName(fileName);
    if (!m_file.open(QIODevice::ReadOnly)) {
        error = tr("Cannot open file [%1] for reading.").arg(fileName);
        return false;
    }
    const qint64 size = m_file.size();
    if (size == 0) {
        error = tr("Surface file [%1] is empty!").arg(fileName);
        return false;
    }
    const uchar* mapped = m_file.map(0, size);
    if (!mapped) {
        error = tr("Cannot open file [%1] for reading.").arg(fileName);
        return false;
    }
    m_begin = m_p = reinterpret_cast<const char*>(mapped);
    m_end = m_begin + size;
    return true;
}

bool OvGridFileScanner::NextLine(const char*& begin, const char*& end)
{
    if (m_p >= m_end)
        return false;
    begin = m_p;
    // A last line without a newline ends at m_end and still counts as a line.
    while (m_p < m_end && *m_p != '\n')
        ++m_p;
    end = m_p;
    if (m_p < m_end)
        ++m_p;
    // Drops the carriage return of a "\r\n" line end, so "1 2\r\n" gives "1 2".
    if (end > begin && end[-1] == '\r')
        --end;
    return true;
}

QString OvGridFileScanner::NextLineText(int maxChars)
{
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!NextLine(begin, end))
        return QString();
    // The cut limits only the text: NextLine has already moved the cursor past the whole line.
    return QString::fromLatin1(begin, int(std::min<qint64>(end - begin, maxChars))).simplified();
}

bool OvGridFileScanner::NextToken(const char*& begin, const char*& end)
{
    while (m_p < m_end && isBlankChar(*m_p))
        ++m_p;
    if (m_p >= m_end)
        return false;
    begin = m_p;
    while (m_p < m_end && !isBlankChar(*m_p))
        ++m_p;
    end = m_p;
    return true;
}

double OvGridFileScanner::TokenValue(const char* begin, const char* end)
{
    double value = 0;
    // The result is ignored because a failed read leaves value at 0.
    ReadNumber(begin, end, value);
    return value;
}

bool OvGridFileScanner::IsNumber(const char* begin, const char* end)
{
    double value = 0;
    return ReadNumber(begin, end, value);
}

bool OvGridFileScanner::ReadNumber(const char* begin, const char* end, double& value)
{
    // from_chars takes no leading plus, so "+5" is read as "5"; "+-5" keeps its plus and is
    // refused.
    if (begin < end && *begin == '+' && end - begin > 1 && begin[1] != '-')
        ++begin;
    double read = 0;
    const auto result = std::from_chars(begin, end, read);
    // The number must fill the token: "12abc" stops at the "a" and is refused, as is "1e999" for
    // being out of range.
    if (result.ec != std::errc() || result.ptr != end)
        return false;
    value = read;
    return true;
}

bool OvGridFileScanner::TokenIn(const char*& p, const char* end, const char*& begin, const char*& tokenEnd)
{
    while (p < end && isBlankChar(*p))
        ++p;
    if (p >= end)
        return false;
    begin = p;
    while (p < end && !isBlankChar(*p))
        ++p;
    tokenEnd = p;
    return true;
}
