#pragma once

#include <QtGlobal>

#include <vector>

// Line and triangle strips with a colour per vertex, kept as float positions relative
// to a local origin held in double, so survey coordinates keep their precision. The
// builders of this plug-in fill them when they build and draw them on every repaint.
class OvMagneticGlStrips
{
public:
    enum EMode { eLineStrip, eTriangleStrip };

    struct Strip
    {
        EMode mode;
        qint64 first;
        qint64 count;
    };

    void Clear();
    void SetOrigin(double x, double y, double z);
    void Begin(EMode mode);
    void Vertex(double x, double y, double z, const quint8 rgba[4]);
    // Ends the current strip; a strip without vertices is dropped.
    void End();

    // Draws with the current model-view; when that is the GL form of exactModelView the
    // exact matrix is used, so the local origin cancels in double precision.
    void Draw(const double* exactModelView) const;

    const std::vector<Strip>& GetStrips() const { return m_strips; }
    qint64 GetVertexCount() const { return qint64(m_positions.size() / 3); }
    // Vertex i in world coordinates, and its colour.
    void GetVertex(qint64 i, double& x, double& y, double& z) const;
    const quint8* GetColor(qint64 i) const { return &m_colors[size_t(i) * 4]; }

private:
    double m_origin[3] = {0, 0, 0};
    std::vector<float> m_positions;
    std::vector<quint8> m_colors;
    std::vector<Strip> m_strips;
    bool m_bOpen = false;
};
