#pragma once

#include "OvWholeFile.h"

#include <QString>

#include <string>

// Writes a grid file through a memory buffer of about a megabyte: numbers are
// formatted into it without a string per value, and the file replaces the old one
// only when everything was written.
class OvGridFileWriter
{
public:
    explicit OvGridFileWriter(const QString& fileName);
    ~OvGridFileWriter();

    // False with "Cannot open file [..] for writing." in error.
    bool Open(QString& error);

    void Append(const char* text) { m_buffer += text; flushIfFull(); }
    void Append(const std::string& text) { m_buffer += text; flushIfFull(); }
    void Append(const QString& text);
    void AppendBytes(const void* bytes, size_t size);
    void AppendInt(long long value);
    // The shortest digits that read back as the same double.
    void AppendExact(double value);
    // Six decimals as C's "%f" writes them when they read back the same, else AppendExact.
    void AppendFixed(double value);
    // A number as C's "%<width>.<precision>E" writes it, for fixed-width fields.
    void AppendScientificField(double value, int precision, int width);
    // printf formatting of one number, for the few header fields that need it.
    void AppendFormatted(const char* format, double value);

    // Writes what is left and replaces the file; false with "Fail to write file [..]: <the system's
    // reason>." in error, the earlier file kept.
    bool Commit(QString& error);

    // AppendExact's and AppendFixed's texts.
    static std::string ExactText(double value);
    static std::string FixedOrExactText(double value);

private:
    void flushIfFull();

    OvWholeFile m_file;
    QString m_fileName;
    std::string m_buffer;
    bool m_failed = false;
};
