#include "OvSystemMemory.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <mutex>

#include <unistd.h>

namespace {
constexpr quint64 kNoLimit = std::numeric_limits<quint64>::max();
// A version 1 group without a limit reports the largest page-aligned signed number, or near it.
constexpr quint64 kNoLimitFrom = quint64(1) << 62;

std::mutex s_mutex;
quint64 s_pending = 0;

// The lines of a small system file; empty when it cannot be read.
QStringList linesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // System files report a size of 0: read what there is, never more than a small file holds.
    return QString::fromLatin1(file.read(1 << 20)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The number after key on the first line that starts with it (the first number of the file when
// key is empty). "max" reads as no limit; false when there is none.
bool figure(const QString& path, const QString& key, quint64& value)
{
    for (const QString& line : linesOf(path)) {
        if (!line.startsWith(key))
            continue;
        const QString rest = line.mid(key.size()).trimmed();
        if (rest.startsWith(QLatin1String("max"))) {
            value = kNoLimit;
            return true;
        }
        bool ok = false;
        value = rest.section(QLatin1Char(' '), 0, 0).toULongLong(&ok);
        return ok;
    }
    return false;
}

// The room one group leaves: its limit less its usage that cannot be reclaimed; kNoLimit without a limit.
quint64 groupRoom(const QString& dir, const QString& limitFile, const QString& usageFile, const QString& cacheKey)
{
    quint64 limit = 0, used = 0, cache = 0;
    if (!figure(dir + limitFile, QString(), limit) || limit >= kNoLimitFrom)
        return kNoLimit;
    if (!figure(dir + usageFile, QString(), used))
        return kNoLimit;
    if (figure(dir + QStringLiteral("/memory.stat"), cacheKey + QLatin1Char(' '), cache))
        used -= std::min(used, cache);
    return limit > used ? limit - used : 0;
}

// The smallest room of the group at path and of every group above it, up to the hierarchy's root.
quint64 roomUp(const QString& base, QString path, const QString& limitFile, const QString& usageFile,
               const QString& cacheKey)
{
    quint64 room = kNoLimit;
    for (;;) {
        // A name read from the system never leads out of the hierarchy.
        if (path.contains(QLatin1String("..")))
            break;
        room = std::min(room, groupRoom(base + path, limitFile, usageFile, cacheKey));
        if (path.isEmpty() || path == QLatin1String("/"))
            break;
        path = path.left(std::max(0, path.lastIndexOf(QLatin1Char('/'))));
    }
    return room;
}

quint64 controlGroupRoom(const QString& root)
{
    quint64 room = kNoLimit;
    for (const QString& line : linesOf(root + QStringLiteral("/proc/self/cgroup"))) {
        const QString path = line.section(QLatin1Char(':'), 2);
        const QString controllers = line.section(QLatin1Char(':'), 1, 1);
        if (line.startsWith(QLatin1String("0::"))) {
            room = std::min(room, roomUp(root + QStringLiteral("/sys/fs/cgroup"), path, QStringLiteral("/memory.max"),
                                         QStringLiteral("/memory.current"), QStringLiteral("inactive_file")));
        } else if (controllers.split(QLatin1Char(',')).contains(QLatin1String("memory"))) {
            room = std::min(room, roomUp(root + QStringLiteral("/sys/fs/cgroup/memory"), path,
                                         QStringLiteral("/memory.limit_in_bytes"),
                                         QStringLiteral("/memory.usage_in_bytes"), QStringLiteral("total_inactive_file")));
        }
    }
    return room;
}
} // namespace

OvSystemMemory::Grant::Grant(quint64 bytes) : m_bytes(bytes) {}

OvSystemMemory::Grant::~Grant()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_pending -= std::min(s_pending, m_bytes);
}

quint64 OvSystemMemory::Grant::Bytes() const
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return m_bytes;
}

void OvSystemMemory::Grant::Taken(quint64 bytes)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    const quint64 gone = std::min(bytes, m_bytes);
    m_bytes -= gone;
    s_pending -= std::min(s_pending, gone);
}

quint64 OvSystemMemory::AvailableUnder(const QString& root)
{
    quint64 kiB = 0;
    quint64 available = 0;
    if (figure(root + QStringLiteral("/proc/meminfo"), QStringLiteral("MemAvailable:"), kiB) && kiB < kNoLimit / 1024)
        available = kiB * 1024;
    if (available == 0 && root.isEmpty()) {
        const long pages = ::sysconf(_SC_AVPHYS_PAGES);
        const long pageSize = ::sysconf(_SC_PAGE_SIZE);
        if (pages > 0 && pageSize > 0)
            available = quint64(pages) * quint64(pageSize);
    }
    if (available == 0)
        available = kNoLimit;
    return std::min(available, controlGroupRoom(root));
}

quint64 OvSystemMemory::Pending()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return s_pending;
}

std::unique_ptr<OvSystemMemory::Grant> OvSystemMemory::Take(quint64 need, quint64 available)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    const quint64 free = available > s_pending ? available - s_pending : 0;
    if (need > free / 4 * 3)
        return nullptr;
    s_pending += need;
    return std::unique_ptr<Grant>(new Grant(need));
}
