/*
 * Reads and writes Surfer 7 binary grids, which are a chain of sections, each with a four-byte
 * tag, an int32 size and a body. Both readers go through DsrbFile::open, which walks the sections
 * in memory, fills the header from GRID and notes where the values in DATA begin. Read then seeks
 * there, loads the doubles straight into the matrix, evens out the blanks by the file's version
 * and lets the header settle the result. Write puts out the smallest chain that open accepts:
 * DSRB, GRID and DATA.
 */
#include "OvDsrbGridFormat.h"

#include "OvGridFileWriter.h"
#include "OvSurfaceInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>

#include <cstring>
#include <limits>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("OvBinarySurfaceLoadThread", text);
}

// Only Write uses this; Read takes the blank from the GRID section.
constexpr double kSurferBlank = 1.70141e38;
// Two int32 counts and eight doubles: 2 * 4 + 8 * 8 = 72. A field added to GRID in Write must be
// counted here.
constexpr qint64 kGridFields = 72;
// Sections before the values beyond this many bytes are taken for a damaged file.
constexpr qint64 kMaxHeadBytes = 1 << 20;

double readDouble(const uchar* p)
{
    const quint64 bits = qFromLittleEndian<quint64>(p);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void appendInt(OvGridFileWriter& out, qint32 value)
{
    uchar bytes[4];
    qToLittleEndian<qint32>(value, bytes);
    out.AppendBytes(bytes, 4);
}

void appendDouble(OvGridFileWriter& out, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    uchar bytes[8];
    qToLittleEndian<quint64>(bits, bytes);
    out.AppendBytes(bytes, 8);
}

// The file's leading sections, walked up to the values; every size is checked against
// the bytes there are before it is used.
struct DsrbFile
{
    QFile file;
    QByteArray head;
    const uchar* bytes = nullptr;
    qint64 size = 0;
    // Set by open as its last step before the length check; it means something only after open
    // returned true.
    qint64 dataOffset = 0;
    qint32 version = 0;

    bool open(const QString& fileName, OvGridFileHeader& header, QString& error)
    {
        file.setFileName(fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            error = tr("Cannot open file [%1] for reading.").arg(fileName);
            return false;
        }
        size = file.size();
        // The sections before the values are small; they are read, the values are not.
        head = file.read(std::min<qint64>(size, kMaxHeadBytes));
        bytes = reinterpret_cast<const uchar*>(head.constData());
        const qint64 known = head.size();
        // Twelve bytes cover the tag, the section size and the version, which are read next
        // without another check.
        if (known < 12 || std::memcmp(bytes, "DSRB", 4) != 0) {
            error = tr("Surface file [%1] data format error!").arg(fileName);
            return false;
        }
        const qint64 headerSize = qFromLittleEndian<qint32>(bytes + 4);
        version = qFromLittleEndian<qint32>(bytes + 8);
        // The version is part of this section's body, so a size below 4 cannot be right.
        if (headerSize < 4 || 8 + headerSize > known) {
            error = OvDsrbGridFormat::DamagedHeader(fileName);
            return false;
        }
        if (version != 1 && version != 2) {
            error = tr("Surface file [%1] is a Surfer 7 grid of version %2, which is not read here.")
                        .arg(fileName, QString::number(version));
            return false;
        }
        qint64 pos = 8 + headerSize;
        qint64 gridSize = 0;
        // Sections before GRID are skipped by their size, whatever their tag. Each turn moves pos
        // on by at least 8, since negative sizes are refused, so the walk ends at GRID or at the
        // end of the bytes held.
        for (;;) {
            if (pos + 8 > known) {
                error = tr("Surface file [%1] has no grid section!").arg(fileName);
                return false;
            }
            const qint64 sectionSize = qFromLittleEndian<qint32>(bytes + pos + 4);
            if (sectionSize < 0) {
                error = OvDsrbGridFormat::DamagedHeader(fileName);
                return false;
            }
            if (std::memcmp(bytes + pos, "GRID", 4) == 0) {
                gridSize = sectionSize;
                pos += 8;
                break;
            }
            pos += 8 + sectionSize;
        }
        // A GRID section longer than 72 bytes is accepted; its extra bytes are stepped over when
        // pos moves on by gridSize.
        if (gridSize < kGridFields || pos + gridSize > known) {
            error = OvDsrbGridFormat::DamagedHeader(fileName);
            return false;
        }
        // Rows come before columns here, the reverse of the order in DSBB files.
        const qint32 rows = qFromLittleEndian<qint32>(bytes + pos);
        const qint32 cols = qFromLittleEndian<qint32>(bytes + pos + 4);
        const double x0 = readDouble(bytes + pos + 8);
        const double y0 = readDouble(bytes + pos + 16);
        const double dx = readDouble(bytes + pos + 24);
        const double dy = readDouble(bytes + pos + 32);
        if (rows < 1 || cols < 1) {
            error = OvDsrbGridFormat::DamagedHeader(fileName);
            return false;
        }
        header.rows = quint32(rows);
        header.cols = quint32(cols);
        header.xMin = x0;
        header.yMin = y0;
        // A corner or spacing that is no number, or spacings that carry the far end past the
        // doubles, leave an extent that is not finite (0 times an infinite spacing included),
        // which the header's check refuses.
        header.xMax = x0 + (cols - 1) * dx;
        // The file holds a corner and spacings, not the far corner: y0 = 10, dy = 2.5 and 5 rows
        // give 10 + 4 * 2.5 = 20.
        header.yMax = y0 + (rows - 1) * dy;
        header.zMin = readDouble(bytes + pos + 40);
        header.zMax = readDouble(bytes + pos + 48);
        header.blank = readDouble(bytes + pos + 64);
        pos += gridSize;
        // Unlike the walk to GRID, no other section is skipped here: DATA has to follow at once.
        // The header is already filled, so it counts only if open returns true.
        if (pos + 8 > known || std::memcmp(bytes + pos, "DATA", 4) != 0) {
            error = tr("Surface file data tag position error!") + QStringLiteral(" [%1]").arg(fileName);
            return false;
        }
        // Peers store the size as int32 even past 2 GB, so only its low 32 bits are compared.
        const quint64 expected = quint64(rows) * quint64(cols) * 8;
        // For 30000 x 30000 nodes, expected is 7200000000 and its low 32 bits are 2905032704.
        // Reading the field as unsigned lets sizes stored as negative int32 match.
        if (qFromLittleEndian<quint32>(bytes + pos + 4) != quint32(expected)) {
            error = tr("Data Section size error!") + QStringLiteral(" [%1]").arg(fileName);
            return false;
        }
        dataOffset = pos + 8;
        // dataOffset is at most the number of bytes held, hence at most size, so the difference
        // cannot be negative when it is cast.
        if (quint64(size - dataOffset) < expected) {
            error = tr("Surface file length of [%1] is not enough!").arg(fileName);
            return false;
        }
        return true;
    }
};

} // namespace

QString OvDsrbGridFormat::DamagedHeader(const QString& fileName)
{
    return QCoreApplication::translate("OvTextFileLoadThread", "The header of the grid file [%1] is damaged!").arg(fileName);
}

bool OvDsrbGridFormat::ReadHeader(const QString& fileName, OvGridFileHeader& header, QString& error)
{
    DsrbFile dsrb;
    return dsrb.open(fileName, header, error);
}

bool OvDsrbGridFormat::Read(const QString& fileName, OvGridFileHeader& header, OvTDataMatrix2D<double>& values,
                            QString& error, const OvGridProgress& progress)
{
    DsrbFile dsrb;
    if (!dsrb.open(fileName, header, error))
        return false;
    values.Release();
    values.invalidValue = DBL_MAX;
    if (!values.CreateForOverwrite(header.cols, header.rows)) {
        error.clear();
        return false;
    }
    // The values are read straight into the matrix, a band of rows at a time, and put
    // into the host's byte order there.
    double* out = values.data.get();
    const double blank = header.blank;
    // Version 1 blanks every value from the blank up, version 2 only the blank itself.
    const bool blankAbove = dsrb.version == 1;
    // At most 8 MiB per band, but at least one row: 1000 columns give 1048 rows, while more than
    // 1048576 columns would give 0 and the loop would not advance.
    const quint32 band = std::max<quint32>(1, quint32((8u << 20) / (8 * quint64(header.cols))));
    // Needed because open read up to 1 MiB ahead, usually past the start of the values.
    if (!dsrb.file.seek(dsrb.dataOffset)) {
        error = tr("Surface file length of [%1] is not enough!").arg(fileName);
        return false;
    }
    for (quint32 r = 0; r < header.rows; r += band) {
        const quint32 rows = std::min(band, header.rows - r);
        double* first = out + size_t(r) * header.cols;
        const qint64 bytes = qint64(rows) * header.cols * 8;
        if (dsrb.file.read(reinterpret_cast<char*>(first), bytes) != bytes) {
            error = tr("Surface file length of [%1] is not enough!").arg(fileName);
            return false;
        }
        for (double* cell = first; cell < first + size_t(rows) * header.cols; ++cell) {
            const double v = readDouble(reinterpret_cast<const uchar*>(cell));
            *cell = (v == blank || (blankAbove && v > blank)) ? blank : v;
        }
        // With 2000 rows in bands of 1048, the calls report 52 and then 100.
        if (progress && !progress(int(quint64(r + rows) * 100 / header.rows))) {
            error.clear();
            return false;
        }
    }
    header.SettleValues(values);
    return true;
}

bool OvDsrbGridFormat::Write(const QString& fileName, const OvTDataMatrix2D<double>& values,
                             const OvSurfaceInfo& info, const QString&, QString& error)
{
    const quint64 dataSize = quint64(values.cols) * values.rows * 8;
    // The size field is a signed int32: 16384 x 16384 nodes take 2147483648 bytes, one more than
    // it holds. Read accepts larger grids, but Write does not make them.
    if (dataSize > quint64(std::numeric_limits<qint32>::max())) {
        error = tr("The grid of %1 x %2 nodes cannot be written to [%3]: the values of a Surfer 7 binary grid "
                   "are limited to 2 GB.")
                    .arg(values.cols)
                    .arg(values.rows)
                    .arg(fileName);
        return false;
    }
    const size_t count = values.GetCellCount();
    double low = DBL_MAX, high = -DBL_MAX;
    for (size_t i = 0; i < count; ++i) {
        const double v = values.data[i];
        if (!ovIsBlankNode(v, values.invalidValue)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    if (low > high)
        low = high = 0;
    OvGridFileWriter out(fileName);
    if (!out.Open(error))
        return false;
    out.AppendBytes("DSRB", 4);
    appendInt(out, 4);
    // Version 2 makes Read blank exact matches only, so a node of 2e38, written below as it is, is
    // not turned blank by the band loop.
    appendInt(out, 2);
    out.AppendBytes("GRID", 4);
    appendInt(out, qint32(kGridFields));
    appendInt(out, qint32(values.rows));
    appendInt(out, qint32(values.cols));
    appendDouble(out, info.xMin);
    appendDouble(out, info.yMin);
    // A single column has no spacing; 0 avoids the division by zero, and open then gives xMax
    // equal to xMin.
    appendDouble(out, values.cols > 1 ? (info.xMax - info.xMin) / (values.cols - 1) : 0.0);
    appendDouble(out, values.rows > 1 ? (info.yMax - info.yMin) / (values.rows - 1) : 0.0);
    appendDouble(out, low);
    appendDouble(out, high);
    appendDouble(out, 0.0);
    appendDouble(out, kSurferBlank);
    out.AppendBytes("DATA", 4);
    appendInt(out, qint32(dataSize));
    for (size_t i = 0; i < count; ++i) {
        const double v = values.data[i];
        appendDouble(out, ovIsBlankNode(v, values.invalidValue) ? kSurferBlank : v);
    }
    // The results of the appends are not looked at above, so the caller learns of success or
    // failure from Commit.
    return out.Commit(error);
}
