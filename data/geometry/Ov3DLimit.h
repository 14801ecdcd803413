/*
 * Declares the axis-aligned box that gathers the bounds of points and of other boxes. Callers
 * start from the invalid state, expand it, and ask for validity before trusting sizes or centres,
 * since the plain getters compute from whatever the bounds hold.
 */
#pragma once

class OrveArchive;

// An axis-aligned extent. It is valid when every maximum is at least its minimum;
// the invalid state (minima +DBL_MAX, maxima -DBL_MAX) makes the first expansion
// yield exactly the point or extent added.
class Ov3DLimit
{
public:
    // The relation is seen from the object that CheckRelation is called on, so swapping the two
    // extents swaps eContainsOther and eInsideOther.
    enum ERangeWithMe {
        eInvalid = 0,
        eSame = 1,
        eContainsOther = 2,
        eInsideOther = 3,
        eSeparate = 4,
        eIntersect = 5
    };

    Ov3DLimit();
    Ov3DLimit(const Ov3DLimit& other);
    Ov3DLimit(double minX, double minY, double minZ, double maxX, double maxY, double maxZ);
    virtual ~Ov3DLimit() = default;
    Ov3DLimit& operator=(const Ov3DLimit& other);

    void SetLimit(double minX, double minY, double minZ, double maxX, double maxY, double maxZ);
    void SetLimit(const Ov3DLimit& other);
    void SetLimitToIvalid();

    // Each sets one bound with no check against its opposite, so an extent may be invalid between
    // two calls.
    void SetMinX(double v) { m_minX = v; }
    void SetMinY(double v) { m_minY = v; }
    void SetMinZ(double v) { m_minZ = v; }
    void SetMaxX(double v) { m_maxX = v; }
    void SetMaxY(double v) { m_maxY = v; }
    void SetMaxZ(double v) { m_maxZ = v; }
    double GetMinX() const { return m_minX; }
    double GetMinY() const { return m_minY; }
    double GetMinZ() const { return m_minZ; }
    double GetMaxX() const { return m_maxX; }
    double GetMaxY() const { return m_maxY; }
    double GetMaxZ() const { return m_maxZ; }
    // Not guarded: in the initial state a size overflows to minus infinity, so test validity
    // first.
    double GetWidth() const { return m_maxX - m_minX; }
    double GetHeight() const { return m_maxY - m_minY; }
    double GetDepth() const { return m_maxZ - m_minZ; }
    double GetCenterX() const { return (m_minX + m_maxX) * 0.5; }
    double GetCenterY() const { return (m_minY + m_maxY) * 0.5; }
    double GetCenterZ() const { return (m_minZ + m_maxZ) * 0.5; }

    bool IsLimitValid() const;
    bool IsLimitXYValid() const;
    bool IsLimitXZValid() const;
    bool IsLimitYZValid() const;

    bool GetLimit(double& minX, double& minY, double& minZ, double& maxX, double& maxY, double& maxZ) const;
    bool GetLimitMin(double& minX, double& minY, double& minZ) const;
    bool GetLimitMax(double& maxX, double& maxY, double& maxZ) const;
    bool GetCenter(double& x, double& y, double& z) const;
    double GetCornLen() const;

    void MoveLimit(double dx, double dy, double dz);
    void ExpandLimit(const Ov3DLimit& other);
    void ExpandLimit(double x, double y, double z);
    ERangeWithMe CheckRelation(const Ov3DLimit& other) const;

    virtual bool Serialize(OrveArchive& ar);

private:
    // No initializers here; the constructors set all six through SetLimit or SetLimitToIvalid.
    double m_minX;
    double m_minY;
    double m_minZ;
    double m_maxX;
    double m_maxY;
    double m_maxZ;
};
