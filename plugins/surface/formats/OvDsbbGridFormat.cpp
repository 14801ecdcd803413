/*
 * Reads and writes Surfer 6 binary grids, whose values are little-endian floats behind a fixed
 * header. Both readers go through DsbbFile::open, which checks tag, counts and length before it
 * fills the header. Read then loads the values band by band, works out which value marks blanks
 * and passes the widened matrix to the header to settle. Write takes the value range from the
 * floats it stores, not from the surface info. The byte offsets in open and Write must stay in
 * step.
 */
#include "OvDsbbGridFormat.h"

#include "OvGridFileWriter.h"
#include "OvSurfaceInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>

#include <cstring>
#include <vector>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("OvBinarySurfaceLoadThread", text);
}

// Four tag bytes, two int16 counts and six doubles: 4 + 2 * 2 + 6 * 8 = 56.
constexpr qint64 kHeaderSize = 56;
constexpr float kSurferBlank = 1.70141e38f;
constexpr int kMaxCount = 32767;

double readDouble(const uchar* p)
{
    const quint64 bits = qFromLittleEndian<quint64>(p);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

float readFloat(const uchar* p)
{
    const quint32 bits = qFromLittleEndian<quint32>(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The file's header fields; the counts checked against the file's size.
struct DsbbFile
{
    QFile file;
    QByteArray head;
    // Points into head's buffer, so head must not change while this is in use.
    const uchar* bytes = nullptr;
    qint64 size = 0;

    bool open(const QString& fileName, OvGridFileHeader& header, double& low, double& high, QString& error)
    {
        file.setFileName(fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            error = tr("Cannot open file [%1] for reading.").arg(fileName);
            return false;
        }
        size = file.size();
        head = file.read(kHeaderSize);
        bytes = reinterpret_cast<const uchar*>(head.constData());
        if (head.size() < 4 || std::memcmp(bytes, "DSBB", 4) != 0) {
            error = tr("Surface file [%1] data format error!").arg(fileName);
            return false;
        }
        if (head.size() < kHeaderSize) {
            error = tr("Surface file length of [%1] is not enough!").arg(fileName);
            return false;
        }
        const qint16 cols = qFromLittleEndian<qint16>(bytes + 4);
        const qint16 rows = qFromLittleEndian<qint16>(bytes + 6);
        if (cols < 1 || rows < 1) {
            error = OvDsbbGridFormat::DamagedHeader(fileName);
            return false;
        }
        // A 3 x 2 grid needs 56 + 4 * 6 = 80 bytes; a longer file passes. The qint64 cast matters,
        // as 32767 x 32767 floats take over 4 billion bytes, more than an int holds.
        if (kHeaderSize + 4 * qint64(cols) * rows > size) {
            error = tr("Surface file length of [%1] is not enough!").arg(fileName);
            return false;
        }
        // Filled only after the checks above, so a false return leaves header as the caller gave
        // it.
        header.cols = quint32(cols);
        header.rows = quint32(rows);
        header.xMin = readDouble(bytes + 8);
        header.xMax = readDouble(bytes + 16);
        header.yMin = readDouble(bytes + 24);
        header.yMax = readDouble(bytes + 32);
        low = readDouble(bytes + 40);
        high = readDouble(bytes + 48);
        header.zMin = low;
        header.zMax = high;
        header.blank = double(kSurferBlank);
        return true;
    }
};

} // namespace

QString OvDsbbGridFormat::DamagedHeader(const QString& fileName)
{
    return QCoreApplication::translate("OvTextFileLoadThread", "The header of the grid file [%1] is damaged!").arg(fileName);
}

// A truncated file fails here too: open checks the length although no value is read.
bool OvDsbbGridFormat::ReadHeader(const QString& fileName, OvGridFileHeader& header, QString& error)
{
    DsbbFile dsbb;
    double low = 0, high = 0;
    return dsbb.open(fileName, header, low, high, error);
}

bool OvDsbbGridFormat::Read(const QString& fileName, OvGridFileHeader& header, OvTDataMatrix2D<double>& values,
                            QString& error, const OvGridProgress& progress)
{
    DsbbFile dsbb;
    double low = 0, high = 0;
    if (!dsbb.open(fileName, header, low, high, error))
        return false;
    values.Release();
    values.invalidValue = DBL_MAX;
    if (!values.CreateForOverwrite(header.cols, header.rows)) {
        error.clear();
        return false;
    }
    // The values are read a band of rows at a time and widened into the matrix. The blank
    // is the first value outside the header's range (as floats), else Surfer's.
    const float a = float(low), b = float(high);
    bool found = false;
    float blank = kSurferBlank;
    double* out = values.data.get();
    // At most 4 MiB per band: 500 columns give 4194304 / 2000 = 2097 rows.
    const quint32 band = std::max<quint32>(1, quint32((4u << 20) / (4 * quint64(header.cols))));
    std::vector<uchar> buffer(size_t(band) * header.cols * 4);
    if (!dsbb.file.seek(kHeaderSize)) {
        error = tr("Surface file length of [%1] is not enough!").arg(fileName);
        return false;
    }
    for (quint32 r = 0; r < header.rows; r += band) {
        const quint32 rows = std::min(band, header.rows - r);
        const size_t count = size_t(rows) * header.cols;
        if (dsbb.file.read(reinterpret_cast<char*>(buffer.data()), qint64(count) * 4) != qint64(count) * 4) {
            error = tr("Surface file length of [%1] is not enough!").arg(fileName);
            return false;
        }
        double* first = out + size_t(r) * header.cols;
        for (size_t i = 0; i < count; ++i) {
            const float v = readFloat(buffer.data() + 4 * i);
            // Positive only when v lies on the same side of both ends, in whichever order they
            // come: for 10 and 20, v = 5 gives (-5) * (-15) = 75, v = 15 gives -25 and an end
            // gives 0. The ends are rounded to float like the values; against a double 0.1, the
            // stored float 0.1 (about 0.1000000015) would count as outside.
            if (!found && (double(v) - a) * (double(v) - b) > 0) {
                blank = v;
                found = true;
            }
            first[i] = double(v);
        }
        if (progress && !progress(int(quint64(r + rows) * 100 / header.rows))) {
            error.clear();
            return false;
        }
    }
    const size_t count = values.GetCellCount();
    // If the blank found is -9999, cells at Surfer's blank or above become -9999 too, which leaves
    // one marker. The exact compare works because blank was widened from the same float as its
    // cells.
    for (size_t i = 0; i < count; ++i) {
        if (out[i] == double(blank) || out[i] >= double(kSurferBlank))
            out[i] = double(blank);
    }
    header.blank = double(blank);
    header.SettleValues(values);
    return true;
}

bool OvDsbbGridFormat::Write(const QString& fileName, const OvTDataMatrix2D<double>& values,
                             const OvSurfaceInfo& info, const QString&, QString& error)
{
    // The counts go out as qint16: 40000 would wrap to -25536, which open refuses as damaged.
    if (values.cols > kMaxCount || values.rows > kMaxCount) {
        error = tr("The grid of %1 x %2 nodes cannot be written to [%3]: a Surfer 6 binary grid holds at most "
                   "32767 columns and 32767 rows.")
                    .arg(values.cols)
                    .arg(values.rows)
                    .arg(fileName);
        return false;
    }
    const size_t count = values.GetCellCount();
    // Used for both the range and the stored cells, so the two agree. Magnitudes above Surfer's
    // blank, negative ones included, become blank.
    const auto asFloat = [&values](double v) {
        const bool blank = ovIsBlankNode(v, values.invalidValue) || std::fabs(v) > double(kSurferBlank);
        return blank ? kSurferBlank : float(v);
    };
    // Taken after rounding to float, so that no stored number lies outside the range; Read would
    // take the first such value for the blank.
    double low = DBL_MAX, high = -DBL_MAX;
    for (size_t i = 0; i < count; ++i) {
        const float v = asFloat(values.data[i]);
        if (v != kSurferBlank) {
            low = std::min(low, double(v));
            high = std::max(high, double(v));
        }
    }
    // Without any number the range becomes 0 to 0, and Read still finds Surfer's blank outside it.
    if (low > high)
        low = high = 0;
    OvGridFileWriter out(fileName);
    if (!out.Open(error))
        return false;
    uchar head[kHeaderSize];
    std::memcpy(head, "DSBB", 4);
    qToLittleEndian<qint16>(qint16(values.cols), head + 4);
    qToLittleEndian<qint16>(qint16(values.rows), head + 6);
    const double numbers[6] = {info.xMin, info.xMax, info.yMin, info.yMax, low, high};
    for (int i = 0; i < 6; ++i) {
        quint64 bits;
        std::memcpy(&bits, &numbers[i], sizeof bits);
        qToLittleEndian<quint64>(bits, head + 8 + 8 * i);
    }
    out.AppendBytes(head, sizeof head);
    uchar cell[4];
    for (size_t i = 0; i < count; ++i) {
        const float v = asFloat(values.data[i]);
        quint32 bits;
        std::memcpy(&bits, &v, sizeof bits);
        qToLittleEndian<quint32>(bits, cell);
        out.AppendBytes(cell, sizeof cell);
    }
    return out.Commit(error);
}
