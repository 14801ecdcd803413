#pragma once

#include "Ov3DLimit.h"
#include "Ov3DPoint.h"

#include <Qt>

#include <vector>

class OrveArchive;
class QIODevice;

// The polyline of the whole system: an ordered run of points that callers
// reach through the array's own operations.
class Ov3DPolyline : public std::vector<Ov3DPoint>
{
public:
    enum EHitTest { eHitNone = 0, eHitVertex = 1, eHitSegment = 2 };

    Ov3DPolyline() = default;
    Ov3DPolyline(const Ov3DPolyline& other) = default;
    Ov3DPolyline& operator=(const Ov3DPolyline& other) = default;
    virtual ~Ov3DPolyline() = default;

    virtual Ov3DLimit GetLimit() const;
    // Point i, or fallback when i is past the end.
    virtual Ov3DPoint Value(unsigned i, const Ov3DPoint& fallback) const;
    void Translate(double dx, double dy, double dz);
    // Sum of the 3D lengths of the segments; 0 with fewer than two points.
    double GetLength() const;
    // first gets points [0, index), second [index, size); false when index is past the end.
    virtual bool BreakPolyline(unsigned index, Ov3DPolyline& first, Ov3DPolyline& second) const;
    virtual void AppendPolyline(const Ov3DPolyline& other, bool reverse);
    virtual void PrependPolyline(const Ov3DPolyline& other, bool reverse);
    // At least three points, the last one on the first.
    virtual bool IsPolygon() const;
    // Near a vertex (index of the vertex) or within tolerance of a segment (index of its
    // first point); index is written only on a hit.
    virtual EHitTest HitTest(double tolerance, double x, double y, double z, unsigned& index) const;
    virtual bool ContainPointProjectXY(double a, double b, Qt::FillRule rule) const;
    virtual bool ContainPointProjectXZ(double a, double b, Qt::FillRule rule) const;
    virtual bool ContainPointProjectYZ(double a, double b, Qt::FillRule rule) const;

    // Raw file form at the device's position: u16 version 1, u64 count, x y z per point.
    // Both return false when the device cannot take or give every byte.
    bool WriteToFile(QIODevice* file) const;
    bool ReadFromFile(QIODevice* file);

    // Bytes of the stored form of a polyline without points.
    static constexpr qint64 kEmptyRecordBytes = 10;
    static constexpr qint64 kPointBytes = 24;
};

OrveArchive& operator<<(OrveArchive& ar, const Ov3DPolyline& polyline);
// A wrong version or a damaged count sets the archive's error; the polyline is then unchanged.
OrveArchive& operator>>(OrveArchive& ar, Ov3DPolyline& polyline);
