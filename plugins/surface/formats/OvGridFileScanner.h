#pragma once

#include <QFile>
#include <QString>

// A grid file mapped into memory and read from its bytes: lines and blank-separated
// tokens without a string per value. Every message names the file.
class OvGridFileScanner
{
public:
    OvGridFileScanner();
    ~OvGridFileScanner();

    // Maps the file; false with "Cannot open file [..] for reading." or, for an empty
    // file, "Surface file [..] is empty!" in error.
    bool Open(const QString& fileName, QString& error);

    bool AtEnd() const { return m_p >= m_end; }
    qint64 Size() const { return m_end - m_begin; }
    qint64 Pos() const { return m_p - m_begin; }
    qint64 BytesLeft() const { return m_end - m_p; }
    const char* Current() const { return m_p; }
    void Seek(const char* p) { m_p = p; }

    // The next line, without its line end, as [begin, end); false at the end of the file.
    bool NextLine(const char*& begin, const char*& end);
    // The next line as text, at most maxChars of it, white space simplified.
    QString NextLineText(int maxChars = 4096);
    // The next blank-separated token of the file, across lines; false at the end.
    bool NextToken(const char*& begin, const char*& end);

    // The token [begin, end) as a number; a token that is not one gives 0, as text
    // readers take it. Not-a-number and infinity stay as they are.
    static double TokenValue(const char* begin, const char* end);
    // Whether the token [begin, end) is a whole number.
    static bool IsNumber(const char* begin, const char* end);
    // The token [begin, end) as a number in value; false, value untouched, when it is none.
    static bool ReadNumber(const char* begin, const char* end, double& value);
    // The next token of [p, end) within one line; p moves past it.
    static bool TokenIn(const char*& p, const char* end, const char*& begin, const char*& tokenEnd);

private:
    QFile m_file;
    const char* m_begin = nullptr;
    const char* m_p = nullptr;
    const char* m_end = nullptr;
};
