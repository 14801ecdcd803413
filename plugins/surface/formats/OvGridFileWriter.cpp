/*
 * Collects a grid file's content in m_buffer and hands it to m_file in blocks of about a megabyte.
 * Open comes first, then the appends, then Commit, which writes the remainder and completes the
 * file. The appends return nothing: a failed block write is remembered in m_failed and reported by
 * Commit, so its result must be checked.
 */
#include "OvGridFileWriter.h"

#include "OvFileWrites.h"

#include <QCoreApplication>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("OvTextFileLoadThread", text);
}

constexpr size_t kFlushSize = 1 << 20;

// Plain digits where C's "%g" would write them (coordinates such as 500000 stay as
// they are), an exponent for the very small and the very large.
std::chars_format exactFormat(double value)
{
    const double magnitude = std::fabs(value);
    // Zero is tested by itself, since it lies below 1e-4 and would otherwise be written as
    // "0e+00".
    return magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e15) ? std::chars_format::fixed
                                                                      : std::chars_format::scientific;
}

// Room for any double in fixed notation.
constexpr size_t kTextSize = 400;

// Six decimals when they read back the same, else the shortest exact digits; the end of the text.
char* fixedOrExact(char (&text)[kTextSize], double value)
{
    const auto fixed = std::to_chars(text, text + kTextSize, value, std::chars_format::fixed, 6);
    double back = 0;
    // 0.5 gives "0.500000", which reads back equal and is kept; 0.1234567 gives "0.123457", which
    // does not, so the shortest exact text overwrites it.
    if (fixed.ec == std::errc() && std::from_chars(text, fixed.ptr, back).ec == std::errc() && back == value)
        return fixed.ptr;
    return std::to_chars(text, text + kTextSize, value, exactFormat(value)).ptr;
}

} // namespace

OvGridFileWriter::OvGridFileWriter(const QString& fileName) : m_file(fileName), m_fileName(fileName)
{
    // The extra 4096 bytes let the append that crosses kFlushSize fit without growing the buffer,
    // unless it is a long one.
    m_buffer.reserve(kFlushSize + 4096);
}

OvGridFileWriter::~OvGridFileWriter() = default;

bool OvGridFileWriter::Open(QString& error)
{
    if (!m_file.Open()) {
        error = tr("Cannot open file [%1] for writing.").arg(m_fileName);
        return false;
    }
    return true;
}

void OvGridFileWriter::Append(const QString& text)
{
    m_buffer += text.toLatin1().toStdString();
    flushIfFull();
}

void OvGridFileWriter::AppendBytes(const void* bytes, size_t size)
{
    m_buffer.append(static_cast<const char*>(bytes), size);
    flushIfFull();
}

void OvGridFileWriter::AppendInt(long long value)
{
    // The longest 64-bit value takes 20 characters with its sign. No flush is tried here; the next
    // append of another kind, or Commit, sees to it.
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    m_buffer.append(text, result.ptr);
}

void OvGridFileWriter::AppendExact(double value)
{
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, exactFormat(value));
    m_buffer.append(text, result.ptr);
    flushIfFull();
}

void OvGridFileWriter::AppendFixed(double value)
{
    char text[kTextSize];
    m_buffer.append(text, fixedOrExact(text, value));
    flushIfFull();
}

std::string OvGridFileWriter::FixedOrExactText(double value)
{
    char text[kTextSize];
    return std::string(text, fixedOrExact(text, value));
}

void OvGridFileWriter::AppendScientificField(double value, int precision, int width)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, precision);
    const int length = int(result.ptr - text);
    // Pads on the left, so 1500 with precision 2 and width 10 becomes two spaces and "1.50E+03". A
    // number longer than width is written whole, which widens the field.
    if (length < width)
        m_buffer.append(size_t(width - length), ' ');
    for (const char* p = text; p < result.ptr; ++p)
        m_buffer += *p == 'e' ? 'E' : *p;
    flushIfFull();
}

void OvGridFileWriter::AppendFormatted(const char* format, double value)
{
    char text[64];
    const int length = std::snprintf(text, sizeof text, format, value);
    // snprintf returns the length the full text would need, which can exceed the array, so the
    // count is held to the 63 characters it can store.
    if (length > 0)
        m_buffer.append(text, size_t(std::min<int>(length, int(sizeof text) - 1)));
    flushIfFull();
}

std::string OvGridFileWriter::ExactText(double value)
{
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, exactFormat(value));
    return std::string(text, result.ptr);
}

void OvGridFileWriter::flushIfFull()
{
    if (m_buffer.size() < kFlushSize)
        return;
    // After one failed write no further block is tried, but the buffer is still emptied below so
    // that it cannot grow with the rest of the grid.
    if (!m_failed)
        m_failed = !m_file.WriteAll(m_buffer.data(), qint64(m_buffer.size()));
    m_buffer.clear();
}

bool OvGridFileWriter::Commit(QString& error)
{
    if (!m_failed && !m_buffer.empty())
        m_failed = !m_file.WriteAll(m_buffer.data(), qint64(m_buffer.size()));
    m_buffer.clear();
    // The order matters: once a write has failed, m_file.Commit is not called, so an incomplete
    // file never takes the place of the earlier one.
    if (m_failed || !m_file.Commit()) {
        error = OvFileWrites::FailedText(m_fileName, m_file.Why());
        return false;
    }
    return true;
}
