#pragma once

#include "OvTaskIrreSurfaceLoaderParam.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class OvIrreSurfaceData;

// Reads survey lines from a delimited text file, one station a row, into one irregular
// surface data set per value column. The file is read as bytes in chunks with a cap on
// the line length, and rows are split in place. A row that has too few fields, a line,
// station or coordinate field that is no number, or that is too long is skipped and
// counted, never read as 0.
class OvIrreSurfaceTextReader
{
    Q_DECLARE_TR_FUNCTIONS(OvIrreSurfaceTextReader)

public:
    using Field = std::pair<const char*, const char*>;
    // Called with the row number at every 200th row past the start row; false stops.
    using Progress = std::function<bool(qint64 row)>;

    // Bytes of the longest row taken; longer rows are skipped.
    static constexpr qint64 kMaxLineBytes = 64 * 1024;

    struct Result
    {
        Result();
        ~Result();

        // One per value column, lines in ascending line number.
        std::vector<std::unique_ptr<OvIrreSurfaceData>> data;
        // Per value column: its name and the range of its valid values (minimum above
        // maximum when it has none).
        QStringList valueNames;
        std::vector<double> valueMin;
        std::vector<double> valueMax;
        QString lineName;
        QString stationName;
        QString axisNames[3] = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
        // Of the x, y and z columns that are set.
        double low[3] = {1.7e308, 1.7e308, 1.7e308};
        double high[3] = {-1.7e308, -1.7e308, -1.7e308};
        qint64 rows = 0;
        qint64 skipped = 0;
        qint64 lineCount = 0;
        qint64 stationCount = 0;
    };

    explicit OvIrreSurfaceTextReader(const OvTaskIrreSurfaceLoaderParam& param);

    // The fields of one row (without its line end) as the delimiter settings cut it.
    void SplitLine(const char* begin, const char* end, std::vector<Field>& fields);
    // Fields of a name or preview row: ",", tab and ";" are blanks, runs of blanks separate.
    static QStringList SplitNameRow(const QString& row);

    // False with a message naming the file when it cannot be read or progress said stop.
    bool Read(Result& result, QString& error, const Progress& progress = Progress());

    // The first maxRows rows of the file cut as name rows are; a row past the cap shows
    // empty. False with a message naming the file when it cannot be opened.
    static bool Preview(const QString& fileName, int maxRows, QList<QStringList>& rows, QString& error);

    // A field as a number: false for an empty field or text.
    static bool FieldValue(const char* begin, const char* end, double& value);

private:
    OvTaskIrreSurfaceLoaderParam m_param;
    int m_nNeeded = 0;
    bool m_bGeneric = false;
    // Single-byte rule: which bytes separate fields, and whether runs collapse.
    bool m_separator[256] = {};
    bool m_bCollapse = false;
    char m_sepChar = ' ';
    // Multi-byte rule: the texts replaced by the separator, in order.
    std::vector<std::string> m_replaced;
    std::string m_sep;
    std::string m_buffer;
};
