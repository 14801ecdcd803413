/*
 * Reads and writes CPS-3 text grids, whose header ends at an arrow line and whose values run
 * column by column. Reading splits each header line into key and value, collects extent, size and
 * blank, then moves the values into a matrix stored row by row. The same scanner serves header and
 * values, so the header must be consumed first. Writing produces the records and comment lines
 * that the reader understands, then the nodes in the same column order.
 */
#include "OvCps3GridFormat.h"

#include "OvGridFileScanner.h"
#include "OvGridFileWriter.h"
#include "OvSurfaceInfo.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("OvTextFileLoadThread", text);
}

// The blank of a file without an FSASCI record, as single precision holds it.
constexpr double kDefaultBlank = double(1.7e38f);

// A header line as key and value: records split at the first blank, "!" comments at
// the first colon; a line with "->" within its first three characters ends the header.
void splitLine(QString line, QString& key, QString& value)
{
    // Both results are cleared first, so an empty line or one without a separator comes back with
    // an empty key, which the caller skips. "!VOI Box XMIN: 12.5 m" gives the key "VOI Box XMIN"
    // and a value from which numbersOf takes 12.5.
    key.clear();
    value.clear();
    line = line.simplified();
    if (line.isEmpty())
        return;
    const int arrow = line.indexOf(QLatin1String("->"));
    if (arrow >= 0 && arrow <= 2) {
        key = QStringLiteral("->");
        return;
    }
    QChar separator = QLatin1Char(' ');
    if (line.startsWith(QLatin1Char('!'))) {
        line = line.mid(1).simplified();
        separator = QLatin1Char(':');
    }
    const int at = line.indexOf(separator);
    if (at > 0) {
        key = line.left(at);
        value = line.mid(at + 1);
    }
}

// The leading numbers of text. One too large for a double is kept as the infinity it
// reads as, so that an extent holding it is refused rather than left at 0.
QList<double> numbersOf(const QString& text)
{
    QList<double> numbers;
    for (const QString& part : text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double v = part.toDouble(&ok);
        // A word such as the unit "m" ends the list, keeping the numbers before it.
        if (!ok && !std::isinf(v))
            break;
        numbers.append(v);
    }
    return numbers;
}

bool readHeader(OvGridFileScanner& scanner, const QString& fileName, OvGridFileHeader& header, QString& error)
{
    // Counts are held as doubles until checked, so a negative, fractional or huge count is seen as
    // written instead of being wrapped by a cast. Lines apply in file order, and a later one
    // replaces what an earlier one set.
    double rows = 0, cols = 0;
    header.blank = kDefaultBlank;
    bool closed = false;
    QString key, value;
    while (!scanner.AtEnd()) {
        splitLine(scanner.NextLineText(32767), key, value);
        if (key == QLatin1String("->")) {
            closed = true;
            break;
        }
        if (key.isEmpty() || value.isEmpty())
            continue;
        const QList<double> numbers = numbersOf(value);
        if (key.contains(QLatin1String("FSASCI"), Qt::CaseInsensitive)) {
            // The blank is the fifth field. It is taken from the split text because numbersOf
            // would stop at the quoted word: in 0 1 "Computed" 0 1.701410e+38 0, index 4 is
            // 1.701410e+38. A missing or unreadable field keeps the default.
            const QStringList fields = value.simplified().split(QLatin1Char(' '));
            bool ok = false;
            const double blank = fields.size() > 4 ? fields[4].toDouble(&ok) : 0;
            if (ok)
                header.blank = blank;
        } else if (key == QLatin1String("FSATTR")) {
            continue;
        } else if (key == QLatin1String("FSLIMI")) {
            // The first four numbers are the x and y extent; the two z limits that Write puts
            // after them are not used. A shorter record is ignored whole.
            if (numbers.size() >= 4) {
                header.xMin = numbers[0];
                header.xMax = numbers[1];
                header.yMin = numbers[2];
                header.yMax = numbers[3];
            }
        } else if (key == QLatin1String("FSNROW")) {
            // Rows come before columns in this record.
            if (numbers.size() >= 2) {
                rows = numbers[0];
                cols = numbers[1];
            }
        } else if (key == QLatin1String("FSXINC") || numbers.isEmpty()) {
            // The empty check must stay ahead of the branches below, which take numbers[0] without
            // looking.
            continue;
        } else if (key.contains(QLatin1String("XMIN"))) {
            header.xMin = numbers[0];
        } else if (key.contains(QLatin1String("XMAX"))) {
            header.xMax = numbers[0];
        } else if (key.contains(QLatin1String("YMIN"))) {
            header.yMin = numbers[0];
        } else if (key.contains(QLatin1String("YMAX"))) {
            header.yMax = numbers[0];
        } else if (key.contains(QLatin1String("NCOL"))) {
            cols = numbers[0];
        } else if (key.contains(QLatin1String("NROW"))) {
            rows = numbers[0];
        }
    }
    // NaN passes the range tests but differs from its own floor, so it is refused too. The 4e9
    // bound lies below 4294967296, which keeps the casts to quint32 defined.
    if (!closed || rows < 1 || cols < 1 || rows > 4e9 || cols > 4e9 || rows != std::floor(rows) ||
        cols != std::floor(cols)) {
        error = OvCps3GridFormat::DamagedHeader(fileName);
        return false;
    }
    header.rows = quint32(rows);
    header.cols = quint32(cols);
    return true;
}

void appendCommentNumber(OvGridFileWriter& out, const char* label, double value, const char* unit)
{
    out.Append(label);
    out.AppendFixed(value);
    out.Append(unit);
}

} // namespace

QString OvCps3GridFormat::DamagedHeader(const QString& fileName)
{
    return QCoreApplication::translate("OvTextFileLoadThread", "The header of the CPS-3 grid [%1] is damaged!").arg(fileName);
}

bool OvCps3GridFormat::ReadHeader(const QString& fileName, OvGridFileHeader& header, QString& error)
{
    OvGridFileScanner scanner;
    return scanner.Open(fileName, error) && readHeader(scanner, fileName, header, error);
}

bool OvCps3GridFormat::Read(const QString& fileName, OvGridFileHeader& header, OvTDataMatrix2D<double>& values,
                            QString& error, const OvGridProgress& progress)
{
    OvGridFileScanner scanner;
    // On success the scanner stands just past the arrow line, at the first value.
    if (!scanner.Open(fileName, error) || !readHeader(scanner, fileName, header, error))
        return false;
    const quint64 cells = quint64(header.cols) * header.rows;
    // Each value needs at least one character and a separator, except the last: 5 bytes hold at
    // most 3 values, as in "1 2 3". Testing this before the matrix is created keeps a false header
    // from asking for huge memory. The product cannot wrap, since 4e9 x 4e9 is 1.6e19, below the
    // quint64 limit of about 1.84e19.
    if (cells > quint64(scanner.BytesLeft() + 1) / 2) {
        error = tr("File length is not enough, check the file [%1] please.").arg(fileName);
        return false;
    }
    values.Release();
    values.invalidValue = DBL_MAX;
    if (!values.Create(header.cols, header.rows)) {
        // The error is left empty here and on cancelling, unlike the failures above, which name
        // the file.
        error.clear();
        return false;
    }
    double* out = values.data.get();
    const double blank = header.blank;
    const float blankFloat = float(blank);
    // The tolerance is relative, so a blank printed with fewer digits still matches: for 1.7e38 it
    // is 1.7e32, and 1.70000001e38, off by 1e30, counts as blank.
    const double tolerance = std::fabs(blank) * 1e-6;
    quint64 read = 0;
    const char *token = nullptr, *end = nullptr;
    // The outer test ends the read once a column came up short, since read then lags behind c x
    // rows.
    for (quint32 c = 0; c < header.cols && read == quint64(c) * header.rows; ++c) {
        for (quint32 r = 0; r < header.rows && scanner.NextToken(token, end); ++r, ++read) {
            const double v = OvGridFileScanner::TokenValue(token, end);
            // The second test accepts values equal to the blank in single precision; its FLT_MAX
            // guard keeps the conversion to float in range.
            const bool isBlank = std::fabs(v - blank) <= tolerance || (std::isfinite(v) && std::fabs(v) <= FLT_MAX &&
                                                                        float(v) == blankFloat);
            // File order is turned into row order: with 3 columns and 2 rows, the second value (c
            // 0, r 1) goes to index 3 and the third (c 1, r 0) to index 1. Matches are stored as
            // the exact blank.
            out[size_t(r) * header.cols + c] = isBlank ? blank : v;
        }
        // Progress is reported once per column, as 33, 66 and 100 for three columns; a callback
        // returning false cancels the read.
        if (progress && !progress(int(quint64(c + 1) * 100 / header.cols))) {
            error.clear();
            return false;
        }
    }
    // A short file is still a success, with a notice for the user.
    if (read < cells)
        header.notice = tr("Surface file [%1] holds %2 of its %3 values; the other nodes are blank.")
                            .arg(fileName, QString::number(read), QString::number(cells));
    header.SettleValues(values);
    return true;
}

bool OvCps3GridFormat::Write(const QString& fileName, const OvTDataMatrix2D<double>& values,
                             const OvSurfaceInfo& info, const QString& name, QString& error)
{
    // One blank is written for header and nodes alike, in the same format, whatever value marks
    // blanks in the matrix.
    const double blank = 1.70141e38;
    double low = DBL_MAX, high = -DBL_MAX;
    const size_t count = values.GetCellCount();
    for (size_t i = 0; i < count; ++i) {
        const double v = values.data[i];
        if (!ovIsBlankNode(v, values.invalidValue)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    // Without a single valued node the limits are still crossed, so both become 0.
    if (low > high)
        low = high = 0;
    // Nodes span one gap fewer than their count: 5 columns from 0 to 100 lie 25 apart. A single
    // column gets 0 instead of a division by zero.
    const double dx = values.cols > 1 ? (info.xMax - info.xMin) / (values.cols - 1) : 0.0;
    const double dy = values.rows > 1 ? (info.yMax - info.yMin) / (values.rows - 1) : 0.0;
    OvGridFileWriter out(fileName);
    if (!out.Open(error))
        return false;
    out.Append("FSASCI 0 1 \"Computed\" 0 ");
    out.AppendFormatted("%e", blank);
    out.Append(" 0\nFSATTR 0 0\nFSLIMI ");
    const double limits[6] = {info.xMin, info.xMax, info.yMin, info.yMax, low, high};
    for (int i = 0; i < 6; ++i) {
        out.AppendExact(limits[i]);
        out.Append(i == 5 ? "\n" : " ");
    }
    out.Append("FSNROW ");
    out.AppendInt(values.rows);
    out.Append(" ");
    out.AppendInt(values.cols);
    out.Append("\nFSXINC ");
    out.AppendExact(dx);
    out.Append(" ");
    out.AppendExact(dy);
    // Of the comment lines from here on, ReadHeader uses just the XMIN, XMAX, YMIN, YMAX, NCOL and
    // NROW ones.
    out.Append("\n!Grid Lattice: Generic Binset\n");
    appendCommentNumber(out, "!VOI Box           XMIN: ", info.xMin, " m\n");
    appendCommentNumber(out, "!                  XMAX: ", info.xMax, " m\n");
    appendCommentNumber(out, "!                  YMIN: ", info.yMin, " m\n");
    appendCommentNumber(out, "!                  YMAX: ", info.yMax, " m\n");
    appendCommentNumber(out, "!Lattice           XINC: ", dx, " m\n");
    appendCommentNumber(out, "!                  YINC: ", dy, " m\n");
    out.Append("!                  NCOL: ");
    out.AppendInt(values.cols);
    out.Append("\n!                  NROW: ");
    out.AppendInt(values.rows);
    out.Append("\n!Generic Binset        :\n");
    appendCommentNumber(out, "!              X Origin: ", info.xMin, " m\n");
    appendCommentNumber(out, "!              Y Origin: ", info.yMin, " m\n");
    appendCommentNumber(out, "!            X Interval: ", dx, " m\n");
    appendCommentNumber(out, "!            Y Interval: ", dy, " m\n");
    out.Append("!        Rotation Angle: 0.000000\n"
               "!X Axis Extent         :\n"
               "!         Begin Element: 0\n"
               "!         Count Element: ");
    out.AppendInt(values.cols);
    out.Append("\n!   Increment Numerator: 1\n"
               "! Increment Denominator: 1\n"
               "!Y Axis Extent         :\n"
               "!         Begin Element: 0\n"
               "!         Count Element: ");
    out.AppendInt(values.rows);
    out.Append("\n!   Increment Numerator: 1\n"
               "! Increment Denominator: 1\n"
               "!Coordinate System:\n"
               "!       Local System ID: 0      Initialized  Quick: 0\n"
               "!  Projection System ID: 0\n"
               "!  Secondary Horizontal: Units: m  Per/Meter: 1.000000\n"
               "!        Geodetic Datum:   Ellipsoid: \n"
               "!     Projection Method: \n"
               "!      Central Meridian: 0.000000\n"
               "!         Base Parallel: 0.000000\n"
               "!          Scale Factor: 1.000000\n"
               "!         False Easting: 0.000000 m\n"
               "!        False Northing: 0.000000 m\n"
               "!       User Horizontal: Units: m  Per/Meter: 1.000000\n"
               "!                 Local: Pivot X: 0.000000  Pivot Y: 0.000000\n"
               "!                        Rotation Angle: 0.000000\n"
               "!                        Binset Scales X: 0.000000  Y: 0.000000\n"
               "->");
    // The name shares the arrow's line, and splitLine drops whatever follows the arrow.
    out.Append(name);
    out.Append("\n");
    for (quint32 c = 0; c < values.cols; ++c) {
        int onLine = 0;
        for (quint32 r = 0; r < values.rows; ++r) {
            const double v = values.data[size_t(r) * values.cols + c];
            if (ovIsBlankNode(v, values.invalidValue))
                out.AppendFormatted("%e", blank);
            else
                out.AppendExact(v);
            // Ten values fill a line and each column starts a new one: 12 rows give lines of 10
            // and 2. With 20 rows the counter is back at 0, so the check after the loop adds no
            // empty line.
            if (++onLine == 10) {
                out.Append("\n");
                onLine = 0;
            } else if (r + 1 < values.rows) {
                out.Append("     ");
            }
        }
        if (onLine != 0)
            out.Append("\n");
    }
    // The append calls are not checked one by one; the result is the one Commit gives.
    return out.Commit(error);
}
