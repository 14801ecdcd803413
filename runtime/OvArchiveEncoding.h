#pragma once

// The value encodings shared by the file archive and the memory archive.
// An archive type A provides:
//   void WriteBytes(const void*, quint64); bool ReadBytes(void*, quint64);
//   bool CanRead(qint64 count, qint64 unitSize);  (false, and the error set, when
//   the count is negative or more than the bytes left can hold)
//   void WriteUnits(const ushort*, qint64); bool ReadUnits(ushort*, qint64);
//   (n UTF-16 units; the memory archive moves them one at a time, since its
//   sections follow the individual writes, the file archive in one block)
// All values are little-endian with the widths of the stored format.

#include <QChar>
#include <QColor>
#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the archive encodings assume a little-endian host");
static_assert(sizeof(double) == 8 && sizeof(float) == 4, "IEEE single and double are required");

namespace OvArchiveEncoding {

template <class A, class T>
void writeScalar(A& ar, T value)
{
    static_assert(std::is_arithmetic<T>::value, "scalars only");
    ar.WriteBytes(&value, sizeof(T));
}

// A failed read leaves the target as it was.
template <class A, class T>
void readScalar(A& ar, T& value)
{
    static_assert(std::is_arithmetic<T>::value, "scalars only");
    T tmp;
    if (ar.ReadBytes(&tmp, sizeof(T)))
        value = tmp;
}

template <class A>
void writeBool(A& ar, bool value)
{
    const quint8 b = value ? 1 : 0;
    ar.WriteBytes(&b, 1);
}

template <class A>
void readBool(A& ar, bool& value)
{
    quint8 b = 0;
    if (ar.ReadBytes(&b, 1))
        value = (b != 0);
}

// The stored width of long double is that of a double.
template <class A>
void writeLongDouble(A& ar, long double value)
{
    writeScalar(ar, static_cast<double>(value));
}

template <class A>
void readLongDouble(A& ar, long double& value)
{
    double d = 0.0;
    if (ar.ReadBytes(&d, sizeof(d)))
        value = d;
}

template <class A>
void writeUnits(A& ar, const ushort* units, qint64 n)
{
    writeScalar(ar, n);
    if (n > 0)
        ar.WriteUnits(units, n);
}

// Reads a UTF-16 count and its units; false when nothing was stored or the data is damaged.
template <class A>
bool readUnits(A& ar, QString& out)
{
    qint64 n = 0;
    if (!ar.ReadBytes(&n, sizeof(n)) || n == 0)
        return false;
    if (n > std::numeric_limits<int>::max()) {
        ar.SetError();
        return false;
    }
    if (!ar.CanRead(n, 2))
        return false;
    QString s(static_cast<int>(n), Qt::Uninitialized);
    if (!ar.ReadUnits(reinterpret_cast<ushort*>(s.data()), n))
        return false;
    out = s;
    return true;
}

template <class A>
void writeString(A& ar, const QString& s)
{
    writeUnits(ar, s.utf16(), s.size());
}

// An empty stored string leaves the target unchanged.
template <class A>
void readString(A& ar, QString& s)
{
    QString tmp;
    if (readUnits(ar, tmp))
        s = tmp;
}

template <class A>
void writeStdString(A& ar, const std::string& s)
{
    writeScalar(ar, static_cast<qint64>(s.size()));
    if (!s.empty())
        ar.WriteBytes(s.data(), s.size());
}

template <class A>
void readStdString(A& ar, std::string& s)
{
    qint64 n = 0;
    if (!ar.ReadBytes(&n, sizeof(n)) || n == 0 || !ar.CanRead(n, 1))
        return;
    std::string tmp(static_cast<size_t>(n), '\0');
    if (ar.ReadBytes(&tmp[0], static_cast<quint64>(n)))
        s.swap(tmp);
}

// wchar_t is four bytes here; the stored form is UTF-16 units.
template <class A>
void writeWString(A& ar, const std::wstring& s)
{
    writeString(ar, QString::fromStdWString(s));
}

template <class A>
void readWString(A& ar, std::wstring& s)
{
    QString tmp;
    if (readUnits(ar, tmp))
        s = tmp.toStdWString();
}

template <class A>
void writeCString(A& ar, const char* s)
{
    const qint64 n = s ? static_cast<qint64>(std::strlen(s)) : 0;
    writeScalar(ar, n);
    if (n > 0)
        ar.WriteBytes(s, static_cast<quint64>(n));
}

// The caller owns the returned array (new[]); an empty stored string leaves the pointer unchanged.
template <class A>
void readCString(A& ar, char*& s)
{
    qint64 n = 0;
    if (!ar.ReadBytes(&n, sizeof(n)) || n == 0 || !ar.CanRead(n, 1))
        return;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[static_cast<size_t>(n) + 1]);
    if (!buffer) {
        ar.SetError();
        return;
    }
    if (!ar.ReadBytes(buffer.get(), static_cast<quint64>(n)))
        return;
    buffer[n] = '\0';
    s = buffer.release();
}

template <class A>
void writeInts(A& ar, std::initializer_list<qint32> values)
{
    for (qint32 v : values)
        writeScalar(ar, v);
}

// Reads count int32 values; false when any is missing.
template <class A>
bool readInts(A& ar, qint32* values, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!ar.ReadBytes(&values[i], 4))
            return false;
    }
    return true;
}

template <class A>
void writeSize(A& ar, const QSize& v)
{
    writeInts(ar, {v.width(), v.height()});
}

template <class A>
void readSize(A& ar, QSize& v)
{
    qint32 a[2];
    if (readInts(ar, a, 2))
        v = QSize(a[0], a[1]);
}

template <class A>
void writePoint(A& ar, const QPoint& v)
{
    writeInts(ar, {v.x(), v.y()});
}

template <class A>
void readPoint(A& ar, QPoint& v)
{
    qint32 a[2];
    if (readInts(ar, a, 2))
        v = QPoint(a[0], a[1]);
}

template <class A>
void writeRect(A& ar, const QRect& v)
{
    writeInts(ar, {v.left(), v.top(), v.width(), v.height()});
}

template <class A>
void readRect(A& ar, QRect& v)
{
    qint32 a[4];
    if (readInts(ar, a, 4))
        v = QRect(a[0], a[1], a[2], a[3]);
}

template <class A>
void writeDate(A& ar, const QDate& v)
{
    writeInts(ar, {v.year(), v.month(), v.day()});
}

template <class A>
bool readDateParts(A& ar, QDate& v)
{
    qint32 a[3];
    if (!readInts(ar, a, 3))
        return false;
    v = QDate(a[0], a[1], a[2]);
    return true;
}

template <class A>
void writeTime(A& ar, const QTime& v)
{
    writeInts(ar, {v.hour(), v.minute(), v.second(), v.msec()});
}

template <class A>
bool readTimeParts(A& ar, QTime& v)
{
    qint32 a[4];
    if (!readInts(ar, a, 4))
        return false;
    v = QTime(a[0], a[1], a[2], a[3]);
    return true;
}

// Time specs beyond those of the stored format (a named time zone) are stored as local time.
inline qint32 storedTimeSpec(Qt::TimeSpec spec)
{
    return spec == Qt::UTC || spec == Qt::OffsetFromUTC ? static_cast<qint32>(spec) : 0;
}

template <class A>
void writeDateTime(A& ar, const QDateTime& v)
{
    writeDate(ar, v.date());
    writeTime(ar, v.time());
    writeScalar(ar, storedTimeSpec(v.timeSpec()));
}

template <class A>
void readDateTime(A& ar, QDateTime& v)
{
    QDate d;
    QTime t;
    qint32 spec = 0;
    if (!readDateParts(ar, d) || !readTimeParts(ar, t) || !ar.ReadBytes(&spec, 4))
        return;
    QDateTime result;
    result.setDate(d);
    result.setTime(t);
    result.setTimeSpec(spec == 1 ? Qt::UTC : spec == 2 ? Qt::OffsetFromUTC : Qt::LocalTime);
    v = result;
}

template <class A>
void writeColor(A& ar, const QColor& v)
{
    writeInts(ar, {v.red(), v.green(), v.blue(), v.alpha()});
}

template <class A>
void readColor(A& ar, QColor& v)
{
    qint32 a[4];
    if (!readInts(ar, a, 4))
        return;
    // Components outside 0..255 come only from damaged files; keep the colour valid.
    v.setRgb(qBound(0, a[0], 255), qBound(0, a[1], 255), qBound(0, a[2], 255), 255);
    v.setAlpha(qBound(0, a[3], 255));
}

template <class A>
void writeStringList(A& ar, const QStringList& v)
{
    writeScalar(ar, static_cast<qint64>(v.size()));
    for (const QString& s : v)
        writeString(ar, s);
}

// Appends the stored strings; the list is not cleared first.
template <class A>
void readStringList(A& ar, QStringList& v)
{
    qint64 n = 0;
    if (!ar.ReadBytes(&n, sizeof(n)) || n == 0)
        return;
    // Every stored string takes at least its 8-byte count.
    if (!ar.CanRead(n, 8))
        return;
    QStringList read;
    read.reserve(static_cast<int>(n));
    for (qint64 i = 0; i < n; ++i) {
        QString s;
        readString(ar, s);
        if (ar.HasError())
            return;
        read.append(s);
    }
    v.append(read);
}

} // namespace OvArchiveEncoding
