#pragma once

#include "OvFileWrites.h"

#include <QIODevice>
#include <QtGlobal>

#include <type_traits>

// Little-endian scalars on a plain device, for the side files that are written
// without an archive. Every read reports whether it got all its bytes.
namespace OvRawFileIO {

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the side files are little-endian");

template <class T>
bool Write(QIODevice* device, T value)
{
    static_assert(std::is_arithmetic<T>::value, "scalars only");
    return device->write(reinterpret_cast<const char*>(&value), sizeof(T)) == static_cast<qint64>(sizeof(T));
}

template <class T>
bool Read(QIODevice* device, T& value)
{
    static_assert(std::is_arithmetic<T>::value, "scalars only");
    T tmp;
    if (device->read(reinterpret_cast<char*>(&tmp), sizeof(T)) != static_cast<qint64>(sizeof(T)))
        return false;
    value = tmp;
    return true;
}

// A block larger than Qt's buffer goes straight to the system, which may cut it short without a
// reason; the rest is written once more, so the failure tells the system's reason.
inline bool WriteBlock(QIODevice* device, const void* data, qint64 size)
{
    return OvFileWrites::WriteWhole(*device, static_cast<const char*>(data), size);
}

inline bool ReadBlock(QIODevice* device, void* data, qint64 size)
{
    return size == 0 || device->read(static_cast<char*>(data), size) == size;
}

// Bytes between the read position and the end; what a stored count can claim at most.
inline qint64 BytesLeft(QIODevice* device)
{
    if (device->isSequential())
        return device->bytesAvailable();
    return qMax<qint64>(0, device->size() - device->pos());
}

// True when count items of at least itemBytes each fit in the rest of the device.
inline bool CountFits(QIODevice* device, quint64 count, qint64 itemBytes)
{
    return count <= static_cast<quint64>(BytesLeft(device) / itemBytes);
}

} // namespace OvRawFileIO
