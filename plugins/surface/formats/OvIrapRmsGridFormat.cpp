/*
 * Reads and writes grids with a "key = value" header, an optional parameter block and then one
 * value a line. The shared header parser finds its keys in whatever order they come and leaves the
 * scanner at the first value line, where Read continues. Read takes lines rather than tokens, so
 * an empty line still counts as a node and those after it keep their places. Write first scans the
 * values for their range, because the header that holds it precedes them in the file.
 */
#include "OvIrapRmsGridFormat.h"

#include "OvGridFileScanner.h"
#include "OvGridFileWriter.h"
#include "OvSurfaceInfo.h"

#include <QCoreApplication>

#include <cmath>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("OvTextFileLoadThread", text);
}

// Read snaps values close to this to exactly this, and Write puts it out for blank nodes.
constexpr double kRmsBlank = 1e28;

// The keyed header and the parameter block; the scanner then stands at the first value line.
bool readHeader(OvGridFileScanner& scanner, const QString& fileName, OvGridFileHeader& header, QString& error)
{
    QString line;
    // The line starts out empty, so at least one line is read. Text before the mark is skipped,
    // and a file without the mark runs to its end and is reported as damaged.
    while (!line.contains(QLatin1String("Begin GEOMATIC file header"))) {
        if (scanner.AtEnd()) {
            error = OvIrapRmsGridFormat::DamagedHeader(fileName);
            return false;
        }
        line = scanner.NextLineText(9998);
    }
    // Zero stands for "not given": a file without a rows or columns line fails the range check
    // further down.
    double rows = 0, cols = 0;
    // An extent line missing leaves that extent not a number; one whose number does not
    // read makes it so.
    const struct
    {
        const char* key;
        double* target;
        // Chooses how the number is parsed: extents go through ExtentOf, while a count that does
        // not read leaves its target unchanged.
        bool extent;
    } keys[] = {{"rows", &rows, false},        {"columns", &cols, false},     {"xmin", &header.xMin, true},
                {"ymin", &header.yMin, true},  {"xmax", &header.xMax, true},  {"ymax", &header.yMax, true}};
    for (;;) {
        if (scanner.AtEnd()) {
            error = OvIrapRmsGridFormat::DamagedHeader(fileName);
            return false;
        }
        line = scanner.NextLineText(9998);
        if (line.contains(QLatin1String("End GEOMATIC file header")))
            break;
        for (const auto& key : keys) {
            // The key must open the line, in this case and without leading blanks. This keeps
            // "unrotatedxmin" from being taken for "xmin". When a key is repeated, the later
            // readable line wins.
            if (!line.startsWith(QLatin1String(key.key)))
                continue;
            // Takes the first word after the equals sign: "rows = 120 " gives "120". Without an
            // equals sign indexOf returns -1, so mid starts at 0 and the word is the key itself,
            // which does not read as a number.
            const int equals = line.indexOf(QLatin1Char('='));
            const QString number = line.mid(equals + 1).simplified().section(QLatin1Char(' '), 0, 0);
            if (key.extent) {
                *key.target = OvGridFileHeader::ExtentOf(number);
            } else {
                bool ok = false;
                const double v = number.toDouble(&ok);
                if (ok)
                    *key.target = v;
            }
            break;
        }
    }
    // The parameter block, when there is one, ends at its "End parameter" line.
    const char* afterHeader = scanner.Current();
    // This line is read only to see whether a parameter block follows.
    line = scanner.NextLineText(9998);
    if (line.contains(QLatin1String("Begin parameter"))) {
        do {
            // A block that is opened but not closed makes the header damaged, rather than letting
            // its lines pass for values.
            if (scanner.AtEnd()) {
                error = OvIrapRmsGridFormat::DamagedHeader(fileName);
                return false;
            }
            line = scanner.NextLineText(9998);
        } while (!line.contains(QLatin1String("End parameter")));
    } else {
        // The line just read was no block start and may already hold the first value, so the
        // scanner goes back to it.
        scanner.Seek(afterHeader);
    }
    // Counts must be whole and fit quint32, which 4e9 does. One that is not a number passes the
    // range tests but fails the floor comparison.
    if (rows < 1 || cols < 1 || rows > 4e9 || cols > 4e9 || rows != std::floor(rows) || cols != std::floor(cols)) {
        error = OvIrapRmsGridFormat::DamagedHeader(fileName);
        return false;
    }
    header.rows = quint32(rows);
    header.cols = quint32(cols);
    header.blank = kRmsBlank;
    return true;
}

// The key text carries its own " = ", and it has to open the line for readHeader to find it again.
void appendKey(OvGridFileWriter& out, const char* key, double value)
{
    out.Append(key);
    out.AppendFixed(value);
    out.Append("\n");
}

} // namespace

QString OvIrapRmsGridFormat::DamagedHeader(const QString& fileName)
{
    return QCoreApplication::translate("OvTextFileLoadThread", "The header of the IRAP RMS grid [%1] is damaged!").arg(fileName);
}

bool OvIrapRmsGridFormat::ReadHeader(const QString& fileName, OvGridFileHeader& header, QString& error)
{
    OvGridFileScanner scanner;
    return scanner.Open(fileName, error) && readHeader(scanner, fileName, header, error);
}

bool OvIrapRmsGridFormat::Read(const QString& fileName, OvGridFileHeader& header, OvTDataMatrix2D<double>& values,
                               QString& error, const OvGridProgress& progress)
{
    OvGridFileScanner scanner;
    if (!scanner.Open(fileName, error) || !readHeader(scanner, fileName, header, error))
        return false;
    // One value a line: a digit and a line end each.
    const quint64 cells = quint64(header.cols) * header.rows;
    // The added 1 allows for a last line without a line end: three one-digit values can take 5
    // bytes, and (5 + 1) / 2 still admits 3 cells.
    if (cells > quint64(scanner.BytesLeft() + 1) / 2) {
        error = tr("File length is not enough, check the file [%1] please.").arg(fileName);
        return false;
    }
    values.Release();
    values.invalidValue = DBL_MAX;
    if (!values.Create(header.cols, header.rows)) {
        // The empty error tells the caller that the matrix has reported its own failure.
        error.clear();
        return false;
    }
    double* out = values.data.get();
    quint64 read = 0;
    const char *begin = nullptr, *end = nullptr, *token = nullptr, *tokenEnd = nullptr;
    // Goes on only while the rows so far are complete; once the lines run out within a row, no
    // further row is started.
    for (quint32 r = 0; r < header.rows && read == quint64(r) * header.cols; ++r) {
        // Exactly one line is used up for each node, and anything after the first token on it is
        // ignored.
        for (quint32 c = 0; c < header.cols && scanner.NextLine(begin, end); ++c, ++read) {
            // A line without a number is a blank node, never a copy of the one before.
            double v = kRmsBlank;
            if (OvGridFileScanner::TokenIn(begin, end, token, tokenEnd) &&
                OvGridFileScanner::IsNumber(token, tokenEnd))
                v = OvGridFileScanner::TokenValue(token, tokenEnd);
            // The tolerance is relative, 1e22 here, because a blank written with few digits can
            // miss 1e28 by a wide absolute margin: 0.99999999e28 is off by 1e20 and still counts
            // as blank.
            out[read] = std::fabs(v - kRmsBlank) <= kRmsBlank * 1e-6 ? kRmsBlank : v;
        }
        // Reported once a row; a callback that returns false ends the read, and the cleared error
        // marks this as a stop rather than a fault.
        if (progress && !progress(int(quint64(r + 1) * 100 / header.rows))) {
            error.clear();
            return false;
        }
    }
    // A short file is not a failure: the read returns true and the notice tells how many values
    // were found.
    if (read < cells)
        header.notice = tr("Surface file [%1] holds %2 of its %3 values; the other nodes are blank.")
                            .arg(fileName, QString::number(read), QString::number(cells));
    header.SettleValues(values);
    return true;
}

bool OvIrapRmsGridFormat::Write(const QString& fileName, const OvTDataMatrix2D<double>& values,
                                const OvSurfaceInfo& info, const QString& name, QString& error)
{
    // The limits start out crossed, so the first value that is not blank sets both.
    double low = DBL_MAX, high = -DBL_MAX;
    const size_t count = values.GetCellCount();
    for (size_t i = 0; i < count; ++i) {
        const double v = values.data[i];
        if (!ovIsBlankNode(v, values.invalidValue)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    // Still crossed means that no node had a value; the header then gets 0 for both instead of
    // DBL_MAX and its negative.
    if (low > high)
        low = high = 0;
    OvGridFileWriter out(fileName);
    if (!out.Open(error))
        return false;
    out.Append("Begin GEOMATIC file header \n"
               "type = SurfaceComp\n"
               "name =");
    // A line break in the name would start a new header line, and a rest such as "rows = 5" would
    // be read back as a key. The replacement works on a copy, as name is const.
    out.Append(QString(name).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    out.Append("\nprojectvisible = false\n"
               "description =  \n"
               "category = DepthSurface\n"
               "keyname =  \n"
               "color = 0.000000 0.000000 0.000000\n"
               "xpos = 0\n"
               "ypos = 0\n"
               "link = false\n"
               "stamp = 0\n"
               "ishorizontal = false\n"
               "shrinkicons = false\n"
               "date(1)  = \n"
               "time(1) = \n"
               "user(1) =\n"
               "release(1)= \n"
               "operation(1)  =\n"
               "description(1) = \n"
               "materialtype = 0\n"
               "defaultcolor  = 0.000000 0.000000 0.000000 \n"
               "ambientcolor = 0.000000 0.000000 0.000000 \n"
               "\t\t    diffusecolor  = 0.000000 0.000000 0.000000 \n"
               "specularcolor = 0.000000 0.000000 0.000000 \n"
               "\t\t    ambientfactor = 0.000000\n"
               "diffusefactor = 0.000000\n"
               "specularfactor = 0.000000\n"
               "\t\t    shininessfactor = 0.000000\n"
               "contourinc = 0.000000\n"
               "hasparameters = true\n");
    // The reader takes back the four x and y extents; zmin and zmax are written for other
    // programs, since readHeader has no key for them.
    appendKey(out, "xmin = ", info.xMin);
    appendKey(out, "ymin = ", info.yMin);
    appendKey(out, "zmin = ", low);
    appendKey(out, "xmax = ", info.xMax);
    appendKey(out, "ymax = ", info.yMax);
    appendKey(out, "zmax = ", high);
    out.Append("scattered_id = 0\n"
               "datatype = RegularGrid\n"
               "rows = ");
    out.AppendInt(values.rows);
    out.Append("\ncolumns = ");
    out.AppendInt(values.cols);
    out.Append("\nunrotatedxmin = 0\n"
               "unrotatedymin = 0\n"
               "unrotatedxmax = 0.000000\n"
               "unrotatedymax = 0.000000\n");
    // Extent divided by the number of intervals, with 0 for a single column or row, which has
    // none.
    appendKey(out, "xinc = ", values.cols > 1 ? (info.xMax - info.xMin) / (values.cols - 1) : 0.0);
    appendKey(out, "yinc = ", values.rows > 1 ? (info.yMax - info.yMin) / (values.rows - 1) : 0.0);
    out.Append("filetype = ASCII\n"
               "fileversion = 5.0000\n"
               "End GEOMATIC file header\n"
               "Begin parameter\n"
               "fundamental =  \n"
               "x_shift = 0.000000\n"
               "y_shift = 0.000000\n"
               "z_shift = 0.000000\n"
               "xyScale = 1.000000\n"
               "zScale = 1.000000\n"
               "xyRotation = 0.000000\n"
               "type =  \n"
               "End parameter\n");
    // Values go out in storage order, row by row, the same order in which Read fills the matrix.
    for (size_t i = 0; i < count; ++i) {
        const double v = values.data[i];
        if (ovIsBlankNode(v, values.invalidValue))
            out.AppendExact(kRmsBlank);
        else
            out.AppendFixed(v);
        out.Append("\n");
    }
    return out.Commit(error);
}
