/*
 * Two paths run through one object. The Write overloads keep no state: checkWritable, beginWrite
 * for the header, the points, then finishWrite, whose Commit decides the result. Reading is
 * stateful: open validates the header and leaves the archive standing at the first point, and
 * ReadAll, ReadNext and CountPoints go on from there. Damage found by ReadAll or ReadNext, or
 * memory running out in ReadAll, drops the archive, so later reads return false until the next
 * successful Open.
 */
#include "OvScatteredPointFile.h"

#include "OvCountInBlocks.h"
#include "OvDataConstants.h"
#include "OrveArchive.h"
#include "OvEventsLog.h"
#include "OvFileWrites.h"
#include "OvWholeFile.h"
#include "OvSideDataFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <new>
#include <type_traits>

// The in-memory layout is the file format here: a changed member or padding in Ov3DPoint would
// make existing files unreadable, so it must stop the build.
static_assert(sizeof(Ov3DPoint) == 24 && std::is_standard_layout<Ov3DPoint>::value,
              "points are read and written as blocks of three doubles");

namespace {
QString translated(const char* text)
{
    return QCoreApplication::translate("OvScatteredPoints", text);
}

void critical(const QString& text)
{
    OutputEventsLog(OvEventsLog::eCritical, text);
}

// The stored part of a point before its values: x, y, z and a 64-bit value count.
constexpr qint64 kAttrPointMinBytes = 32;
// Attribute points are written in blocks of about this size.
constexpr size_t kWriteBlockBytes = 1 << 20;
} // namespace

OvScatteredPointFile::OvScatteredPointFile(EKind kind) : m_eKind(kind)
{
}

OvScatteredPointFile::~OvScatteredPointFile() = default;

QString OvScatteredPointFile::Flag(EKind kind)
{
    return kind == eScatteredPoints ? g_strScatteredPointsFileFlag : g_strScatteredAttrPointsFileFlag;
}

bool OvScatteredPointFile::checkWritable(const QString& fileName) const
{
    if (fileName.isEmpty()) {
        critical(translated("File name is empty."));
        return false;
    }
    // Only a path that does not exist yet is probed by creating a file, because opening an
    // existing one with WriteOnly would truncate it. The probe is removed again, so a write that
    // fails later leaves no empty file.
    if (!QFileInfo::exists(fileName)) {
        QFile probe(fileName);
        if (!probe.open(QIODevice::WriteOnly)) {
            critical(translated("Cannot open file [%1] for writing.").arg(fileName));
            return false;
        }
        probe.close();
        probe.remove();
    } else if (!QFileInfo(fileName).isWritable()) {
        critical(translated("File [%1] is not writable.").arg(fileName));
        return false;
    }
    return true;
}

bool OvScatteredPointFile::finishWrite(OrveArchive& ar, const QString& fileName) const
{
    if (ar.Commit())
        return true;
    critical(OvFileWrites::FailedText(fileName, ar.ErrorString()));
    return false;
}

// The header order here, flag, 16-bit version, 64-bit count, must match the order in which open
// reads it. The archive is returned positioned for the first point, and the caller has to pass it
// to finishWrite.
std::unique_ptr<OrveArchive> OvScatteredPointFile::beginWrite(const QString& fileName, quint64 count) const
{
    if (!checkWritable(fileName))
        return nullptr;
    auto ar = std::make_unique<OrveArchive>(fileName, OrveArchive::eStore);
    if (!ar->IsValid()) {
        critical(translated("Cannot open file [%1] for writing.").arg(fileName));
        return nullptr;
    }
    *ar << Flag(m_eKind) << static_cast<qint16>(1) << count;
    return ar;
}

bool OvScatteredPointFile::Write(const QString& fileName, const std::vector<Ov3DPoint>& points) const
{
    const std::unique_ptr<OrveArchive> ar = beginWrite(fileName, points.size());
    if (!ar)
        return false;
    // An empty set is valid: the file then holds a header with count 0 and no point data.
    if (!points.empty())
        ar->WriteToFile(points.data(), points.size() * sizeof(Ov3DPoint));
    return finishWrite(*ar, fileName);
}

bool OvScatteredPointFile::Write(const QString& fileName, const std::vector<OvNDPoint>& points) const
{
    const std::unique_ptr<OrveArchive> ar = beginWrite(fileName, points.size());
    if (!ar)
        return false;
    // Points are gathered into blocks in their stored form: x, y, z, value count, values.
    std::vector<char> block;
    // Appends the raw bytes of a value, so the fields of a point follow each other without
    // padding.
    auto append = [&block](const void* data, size_t size) {
        const char* bytes = static_cast<const char*>(data);
        block.insert(block.end(), bytes, bytes + size);
    };
    for (const OvNDPoint& p : points) {
        const double xyz[3] = {p.x, p.y, p.z};
        const quint64 count = p.values.size();
        append(xyz, sizeof xyz);
        append(&count, sizeof count);
        if (count > 0)
            append(p.values.data(), count * sizeof(double));
        // The size is tested after a whole point, so a block may exceed the limit by part of one
        // point. With 3 values a point takes 32 + 24 = 56 bytes, and the block goes out after
        // 18725 points, at 1048600 bytes.
        if (block.size() >= kWriteBlockBytes) {
            ar->WriteToFile(block.data(), block.size());
            block.clear();
            // Stops gathering once the archive has failed; the block is already empty, so control
            // falls through to finishWrite for the outcome.
            if (!ar->IsOk())
                break;
        }
    }
    if (!block.empty())
        ar->WriteToFile(block.data(), block.size());
    return finishWrite(*ar, fileName);
}

bool OvScatteredPointFile::Open(const QString& fileName)
{
    return open(fileName, true);
}

bool OvScatteredPointFile::open(const QString& fileName, bool tell)
{
    // Lets each check end in one return statement while CountPoints, which passes tell as false,
    // stays silent.
    const auto fail = [tell](const QString& text) {
        if (tell)
            critical(text);
        return false;
    };
    // The old state goes before the first check, so a failed open never leaves the previous file's
    // archive or count in use.
    m_pArchive.reset();
    m_strFileName = fileName;
    m_nCount = 0;
    m_nRead = 0;
    if (fileName.isEmpty())
        return fail(translated("File name is empty."));
    auto ar = std::make_unique<OrveArchive>(fileName, OrveArchive::eLoad);
    if (!ar->IsValid())
        return fail(translated("Cannot open file [%1] for reading.").arg(fileName));
    QString flag;
    *ar >> flag;
    // Both sides are upper-cased and the stored text is trimmed, so case and surrounding blanks do
    // not matter. The flag also tells the two kinds apart: a file of the other kind is refused
    // here.
    if (!ar->IsOk() || flag.trimmed().toUpper() != Flag(m_eKind).toUpper())
        return fail(translated("File format error. [%1] is not scattered file format.").arg(fileName));
    qint16 version = 0;
    *ar >> version;
    if (!ar->IsOk())
        return fail(translated("Data file [%1] is damaged or truncated.").arg(fileName));
    if (version != 1)
        return fail(translated("File version error. Version of file [%1] is not 1.").arg(fileName));
    quint64 count = 0;
    // The second argument is the least space one point can take, 24 bytes for plain points and 32
    // for attribute points. With 240 bytes left, a count above 10 plain points cannot be true.
    if (!ar->ReadCount(count, m_eKind == eScatteredPoints ? qint64(sizeof(Ov3DPoint)) : kAttrPointMinBytes))
        return fail(translated("Data file [%1] is damaged or truncated.").arg(fileName));
    m_nCount = count;
    // The archive becomes a member only after every check, so a non-null m_pArchive means a valid
    // header and a usable m_nCount.
    m_pArchive = std::move(ar);
    return true;
}

bool OvScatteredPointFile::Open(const OvSideDataFile& side, qint64 id)
{
    const QString name = side.GetReadFileName(id);
    if (name.isEmpty()) {
        critical(translated("Fail to find data file to read!"));
        return false;
    }
    return Open(name);
}

void OvScatteredPointFile::reportDamaged()
{
    critical(translated("Data file [%1] is damaged or truncated.").arg(m_strFileName));
    m_pArchive.reset();
}

void OvScatteredPointFile::reportNoMemory()
{
    critical(translated("Fail to allocate memory to read file [%1].").arg(m_strFileName));
    m_pArchive.reset();
}

// Needs a fresh Open, since it reads m_nCount points from wherever the archive stands. The points
// go into a local vector that is swapped in at the end, which keeps the caller's vector intact on
// failure.
bool OvScatteredPointFile::ReadAll(std::vector<Ov3DPoint>& points)
{
    if (!m_pArchive)
        return false;
    std::vector<Ov3DPoint> read;
    try {
        read.resize(m_nCount);
    } catch (const std::bad_alloc&) {
        reportNoMemory();
        return false;
    }
    if (m_nCount > 0)
        m_pArchive->ReadFromFile(read.data(), m_nCount * sizeof(Ov3DPoint));
    if (!m_pArchive->IsOk()) {
        reportDamaged();
        return false;
    }
    m_nRead = m_nCount;
    points.swap(read);
    return true;
}

// Opens the file itself, replacing any file opened before, and leaves the archive past the points
// it read. Call Open again before ReadAll on the same object.
bool OvScatteredPointFile::CountPoints(const QString& fileName, const std::function<bool(const Ov3DPoint&)>& keep,
                                       quint64& count)
{
    if (m_eKind != eScatteredPoints || !open(fileName, false))
        return false;
    // The first argument, the block's start, is ignored because the archive is read sequentially;
    // the blocks must therefore be asked for in order.
    const auto read = [this](quint64, quint64 n, Ov3DPoint* points) {
        m_pArchive->ReadFromFile(points, n * sizeof(Ov3DPoint));
        return m_pArchive->IsOk();
    };
    return OvCountInBlocks<Ov3DPoint>(m_nCount, read, keep, count);
}

bool OvScatteredPointFile::ReadAll(std::vector<OvNDPoint>& points)
{
    if (!m_pArchive)
        return false;
    std::vector<OvNDPoint> read;
    try {
        // Bounded by the file's size: every stored point takes at least kAttrPointMinBytes.
        read.resize(m_nCount);
        // ReadNext reports damage itself, so a failure here only has to be passed on. Points taken
        // by ReadNext before this call would make the loop run out early and return false.
        for (OvNDPoint& point : read) {
            if (!ReadNext(point))
                return false;
        }
    } catch (const std::bad_alloc&) {
        reportNoMemory();
        return false;
    }
    points.swap(read);
    return true;
}

bool OvScatteredPointFile::ReadNext(OvNDPoint& point)
{
    // The end of the points and a missing archive both give false without a report; only real
    // damage is logged.
    if (!m_pArchive || m_nRead >= m_nCount)
        return false;
    if (!point.Serialize(*m_pArchive) || !m_pArchive->IsOk()) {
        reportDamaged();
        return false;
    }
    ++m_nRead;
    return true;
}
