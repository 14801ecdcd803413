#pragma once

#include "Ov3DLimit.h"
#include "Ov3DPolyline.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class OvTaskPolylineLoaderParam;

// Reads a polyline from delimited text, one point a line, and cuts lines into fields
// for the load page's preview by the same rule. The file is read as bytes a line at a
// time with a cap on the line length, so no file makes it hold more than one line.
class OvPolylineTextReader
{
public:
    // Which characters separate fields; an empty other text separates nothing.
    struct Delimiters
    {
        bool tab = true;
        bool semicolon = true;
        bool comma = true;
        bool space = true;
        bool other = false;
        QString otherText;
        bool trim = true;
    };

    struct Result
    {
        Ov3DPolyline points;
        // Of the points read; invalid when there are none.
        Ov3DLimit limit;
        // Every line of the file, and those past the start row that gave no point
        // (too few fields, a field that is no number, too long); blank lines are not counted.
        qint64 lines = 0;
        qint64 skipped = 0;
    };

    // Bytes of the longest line taken; longer lines are skipped.
    static constexpr qint64 kMaxLineBytes = 64 * 1024;
    // Lines between two progress reports.
    static constexpr qint64 kProgressLines = 200;

    static Delimiters FromParam(const OvTaskPolylineLoaderParam& param);
    // The separator all delimiters become: the last one on in the order comma, semicolon,
    // tab, other, space; a space when none is on.
    static QString Separator(const Delimiters& delimiters);
    // The fields of one line, empty ones kept.
    static QStringList SplitLine(QString line, const Delimiters& delimiters);

    // Reads the points of the file. progress gets the line count every kProgressLines
    // lines past the start row; keepGoing is asked once a line and stops the read when it
    // says false. False with a message naming the file when it cannot be opened, or
    // false when stopped.
    static bool Read(const OvTaskPolylineLoaderParam& param, Result& result, QString& error,
                     const std::function<void(qint64)>& progress = {},
                     const std::function<bool()>& keepGoing = {});
    // The first maxRows lines of the file cut into fields; a line past the cap shows its
    // beginning. False with a message naming the file when it cannot be opened.
    static bool Preview(const QString& fileName, const Delimiters& delimiters, int maxRows,
                        QList<QStringList>& rows, QString& error);
};
