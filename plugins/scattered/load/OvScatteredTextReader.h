#pragma once

#include "Ov3DPoint.h"
#include "OvTaskScatteredLoaderParam.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Reads x-y-z points from delimited text files by a points load's settings. The bytes
// are split in place, without a string per line or field. Rows whose chosen fields are
// not numbers (a header line, text in a value column) and overlong lines are skipped
// and counted, never read as a point at 0; points with infinite or undefined
// coordinates are dropped and counted.
class OvThread;

class OvScatteredTextReader
{
    Q_DECLARE_TR_FUNCTIONS(OvScatteredTextReader)

public:
    using Field = std::pair<const char*, const char*>;
    // Called every 200 lines read past the start row with the file's line count; false stops.
    using Progress = std::function<bool(qint64 lines)>;

    // Lines longer than this are damaged data, not points.
    static constexpr qint64 kMaxLineBytes = 1 << 20;

    struct Counts
    {
        qint64 lines = 0;
        qint64 points = 0;
        qint64 unreadableRows = 0;
        qint64 nonFiniteRows = 0;
        // Rows that are not blank but have fewer fields than the chosen columns need.
        qint64 shortRows = 0;
    };

    explicit OvScatteredTextReader(const OvTaskScatteredLoaderParam& param);

    // The fields of one line (without its line end) as the delimiter settings split it.
    void SplitLine(const char* begin, const char* end, std::vector<Field>& fields);
    // Calls line with every line (without its line end) after the first startRow; lines
    // longer than the limit are counted as unreadable instead. False with a message naming
    // the file when it cannot be read, or when progress asked to stop.
    bool ForEachLine(const QString& fileName, qint64 startRow, Counts& counts, QString& error,
                     const Progress& progress, const std::function<void(const char*, const char*)>& line);
    // Appends the file's points; false as ForEachLine.
    bool ReadFile(const QString& fileName, std::vector<Ov3DPoint>& points, Counts& counts, QString& error,
                  const Progress& progress = Progress());
    // The row's point; false for a short row (silently), a row whose fields are not numbers,
    // a non-finite point or a z equal to the invalid value, each counted as it says.
    bool ReadPoint(const std::vector<Field>& fields, Ov3DPoint& point, Counts& counts) const;
    // A row dropped for too few fields is counted, unless it is blank.
    static void CountShortRow(const std::vector<Field>& fields, Counts& counts);

    // Reads one file for ReadFiles: its ReadFile with the points vector bound.
    using FileRead =
        std::function<bool(const QString& fileName, Counts& counts, QString& error, const Progress& progress)>;
    // Reads the files in turn for a load thread: reports the lines read, logs what each file
    // skipped, and stops at a file that cannot be read (logged) or when the thread is asked
    // to stop. False then, and the points read are not to be used.
    static bool ReadFiles(OvThread& thread, const QStringList& files, const FileRead& read);

    // Converts a field the way a load reads numbers: empty is 0; false for text.
    static bool FieldValue(const char* begin, const char* end, double& value);

private:
    OvTaskScatteredLoaderParam m_param;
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
    std::vector<Field> m_fields;
};
