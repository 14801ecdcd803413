#pragma once

#include <QtGlobal>

#include <vector>

class OrveArchive;
class Ov3DPolyline;
class QIODevice;

// One contour value and the curves traced at it. The level owns its polylines.
class OvContourLevel
{
public:
    OvContourLevel() = default;
    // Deep copies: a copy never shares polylines with its source.
    OvContourLevel(const OvContourLevel& other);
    OvContourLevel& operator=(const OvContourLevel& other);
    virtual ~OvContourLevel();

    virtual bool Serialize(OrveArchive& ar);
    // False for a null source; otherwise a deep copy.
    virtual bool Copy(OvContourLevel* source);

    // Deletes every polyline; the value stays.
    void RemovePolylines();

    // Level record at the device's position: u16 version 1, value, u64 count, polylines.
    bool WriteToFile(QIODevice* file) const;
    // Replaces the polylines by those of one record; false on a wrong version or short data.
    bool ReadFromFile(QIODevice* file);

    // Bytes of a level record without polylines.
    static constexpr qint64 kEmptyRecordBytes = 18;

    double value = 0.0;
    std::vector<Ov3DPolyline*> polylines;
};
