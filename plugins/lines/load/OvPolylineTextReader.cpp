/*
 * Turns a delimited text file into the points of a polyline and cuts its first lines for a
 * preview. Read and Preview both take lines from LineSource and cut them with SplitLine, so a
 * column has the same number in both. Read goes on to convert the bound columns, count the lines
 * it could not use and collect the limits of the points.
 */
#include "OvPolylineTextReader.h"

#include "OvTaskPolylineLoaderParam.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

// The lines of a file, each at most kMaxLineBytes long, without their line ends.
class LineSource
{
public:
    explicit LineSource(const QString& fileName) : m_file(fileName) {}

    bool open() { return m_file.open(QIODevice::ReadOnly); }

    // The next line; tooLong when it was cut at the cap (the rest of it is passed over).
    bool next(QByteArray& line, bool& tooLong)
    {
        line.resize(int(OvPolylineTextReader::kMaxLineBytes + 1));
        // QFile::readLine keeps one byte of the given size for a closing zero, so the extra byte
        // lets a full kMaxLineBytes through.
        const qint64 n = m_file.readLine(line.data(), OvPolylineTextReader::kMaxLineBytes + 1);
        if (n <= 0) {
            line.clear();
            return false;
        }
        line.resize(int(n));
        // A last line without a line end is complete, hence the test for the end of the file. The
        // line end itself counts towards the cap.
        tooLong = !line.endsWith('\n') && !m_file.atEnd();
        if (tooLong)
            skipRest();
        // The file is not opened in text mode, so the "\r" of a "\r\n" ending arrives here and is
        // removed too.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        return true;
    }

private:
    // Reads on to the line end in small pieces, so the next call starts on a fresh line and the
    // memory used stays small however long the line is.
    void skipRest()
    {
        char chunk[4096];
        for (;;) {
            const qint64 n = m_file.readLine(chunk, sizeof chunk);
            if (n <= 0 || chunk[n - 1] == '\n')
                return;
        }
    }

    QFile m_file;
};

QString cannotOpen(const QString& fileName)
{
    return QCoreApplication::translate("OvPolylineTextReader", "Cannot open file [%1] for reading.").arg(fileName);
}

// The field as a finite number.
bool readNumber(const QStringList& fields, int column, double& value)
{
    // A negative column is unbound and reads as 0, which puts a polyline without a z column at z
    // 0.
    if (column < 0) {
        value = 0.0;
        return true;
    }
    bool ok = false;
    value = fields.at(column).trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

} // namespace

OvPolylineTextReader::Delimiters OvPolylineTextReader::FromParam(const OvTaskPolylineLoaderParam& param)
{
    Delimiters d;
    d.tab = param.m_bTab;
    d.semicolon = param.m_bSemicolon;
    d.comma = param.m_bComma;
    d.space = param.m_bSpace;
    d.other = param.m_bOther;
    d.otherText = param.m_strOther;
    d.trim = param.m_bTrim;
    return d;
}

// Picks the one character or text that the other ticked delimiters are turned into. Later tests
// override earlier ones, so space beats the other text, then tab, semicolon and comma: comma with
// tab gives a tab.
QString OvPolylineTextReader::Separator(const Delimiters& d)
{
    QString separator = QStringLiteral(" ");
    if (d.comma)
        separator = QStringLiteral(",");
    if (d.semicolon)
        separator = QStringLiteral(";");
    if (d.tab)
        separator = QStringLiteral("\t");
    if (d.other && !d.otherText.isEmpty())
        separator = d.otherText;
    if (d.space)
        separator = QStringLiteral(" ");
    return separator;
}

// Turns every ticked delimiter into one separator and splits there. With comma, semicolon and
// space ticked, "1, 2;3" becomes "1  2 3", then "1 2 3", which is three fields. With only the
// comma ticked, "1,,3" keeps its empty middle field.
QStringList OvPolylineTextReader::SplitLine(QString line, const Delimiters& d)
{
    const QString separator = Separator(d);
    if (d.comma)
        line.replace(QLatin1Char(','), separator);
    if (d.semicolon)
        line.replace(QLatin1Char(';'), separator);
    if (d.tab)
        line.replace(QLatin1Char('\t'), separator);
    // An empty text would put the separator between every two characters.
    if (d.other && !d.otherText.isEmpty())
        line.replace(d.otherText, separator);
    if (d.space)
        line.replace(QLatin1Char(' '), separator);
    if (d.trim)
        line = line.trimmed();
    if (d.space)
        line = line.simplified();
    return line.split(separator, Qt::KeepEmptyParts);
}

// Returns false with an error text when the file cannot be opened, and false with the text
// untouched when keepGoing stops it. Both callbacks may be empty.
bool OvPolylineTextReader::Read(const OvTaskPolylineLoaderParam& param, Result& result, QString& error,
                                const std::function<void(qint64)>& progress, const std::function<bool()>& keepGoing)
{
    result = Result();
    LineSource source(param.m_strFileName);
    if (!source.open()) {
        error = cannotOpen(param.m_strFileName);
        return false;
    }
    const Delimiters delimiters = FromParam(param);
    // The fields a line must have to reach its last bound column: x 0, y 1 and z -1 need two.
    const int needed = std::max({0, param.m_nXColumn + 1, param.m_nYColumn + 1, param.m_nZColumn + 1});
    // Low starts high and high starts low, so the limits close around the points; starting at 0
    // would draw the origin in.
    double low[3] = {1.7e308, 1.7e308, 1.7e308};
    double high[3] = {-1.7e308, -1.7e308, -1.7e308};
    QByteArray bytes;
    bool tooLong = false;
    while (source.next(bytes, tooLong)) {
        if (keepGoing && !keepGoing())
            return false;
        // Counts every line, including those before the start row, blank ones and skipped ones.
        ++result.lines;
        if (result.lines <= param.m_nStartRow)
            continue;
        if (progress && result.lines % kProgressLines == 0)
            progress(result.lines);
        // A cut line could end in the middle of a number, so it is counted as skipped instead of
        // parsed.
        if (tooLong) {
            ++result.skipped;
            continue;
        }
        const QString text = QString::fromUtf8(bytes.constData(), bytes.size());
        if (text.trimmed().isEmpty())
            continue;
        const QStringList fields = SplitLine(text, delimiters);
        double xyz[3] = {0.0, 0.0, 0.0};
        // The field count is tested first because readNumber indexes the list without checking.
        if (fields.size() < needed || !readNumber(fields, param.m_nXColumn, xyz[0]) ||
            !readNumber(fields, param.m_nYColumn, xyz[1]) || !readNumber(fields, param.m_nZColumn, xyz[2])) {
            ++result.skipped;
            continue;
        }
        result.points.push_back(Ov3DPoint(xyz[0], xyz[1], xyz[2]));
        for (int i = 0; i < 3; ++i) {
            low[i] = std::min(low[i], xyz[i]);
            high[i] = std::max(high[i], xyz[i]);
        }
    }
    // Without points the limit stays as Result set it, not at the reversed start values. The call
    // still succeeds, so the caller has to look at the points.
    if (!result.points.empty())
        result.limit.SetLimit(low[0], low[1], low[2], high[0], high[1], high[2]);
    return true;
}

bool OvPolylineTextReader::Preview(const QString& fileName, const Delimiters& delimiters, int maxRows,
                                   QList<QStringList>& rows, QString& error)
{
    rows.clear();
    LineSource source(fileName);
    if (!source.open()) {
        error = cannotOpen(fileName);
        return false;
    }
    QByteArray bytes;
    bool tooLong = false;
    // The row count is tested first, so no line is read beyond the last one shown. Blank and
    // overlong lines get a row too, the latter cut at the cap.
    while (rows.size() < maxRows && source.next(bytes, tooLong))
        rows.append(SplitLine(QString::fromUtf8(bytes.constData(), bytes.size()), delimiters));
    return true;
}
