/*
 * Collects strips into shared position and colour arrays and draws them with the fixed-function
 * vertex arrays of OpenGL. Begin opens a strip, Vertex appends to it and End closes it; each strip
 * is a start and a count into the arrays. The origin has to be set before the first vertex,
 * because stored positions are relative to it and both GetVertex and Draw add the current one
 * back.
 */
#include "OvMagneticGlStrips.h"

#include "OvGlCamera.h"

#include <GL/gl.h>

void OvMagneticGlStrips::Clear()
{
    m_positions.clear();
    m_colors.clear();
    m_strips.clear();
    m_bOpen = false;
}

void OvMagneticGlStrips::SetOrigin(double x, double y, double z)
{
    m_origin[0] = x;
    m_origin[1] = y;
    m_origin[2] = z;
}

void OvMagneticGlStrips::Begin(EMode mode)
{
    // Closes a strip left open, so an empty one is dropped before the new one is pushed.
    End();
    m_strips.push_back({mode, GetVertexCount(), 0});
    m_bOpen = true;
}

void OvMagneticGlStrips::Vertex(double x, double y, double z, const quint8 rgba[4])
{
    if (!m_bOpen)
        return;
    // The subtraction happens in double, before the cast: near 5000000 a float can only step by
    // 0.5.
    m_positions.push_back(float(x - m_origin[0]));
    m_positions.push_back(float(y - m_origin[1]));
    m_positions.push_back(float(z - m_origin[2]));
    m_colors.insert(m_colors.end(), rgba, rgba + 4);
    ++m_strips.back().count;
}

void OvMagneticGlStrips::End()
{
    if (!m_bOpen)
        return;
    m_bOpen = false;
    if (m_strips.back().count == 0)
        m_strips.pop_back();
}

void OvMagneticGlStrips::GetVertex(qint64 i, double& x, double& y, double& z) const
{
    x = double(m_positions[size_t(i) * 3]) + m_origin[0];
    y = double(m_positions[size_t(i) * 3 + 1]) + m_origin[1];
    z = double(m_positions[size_t(i) * 3 + 2]) + m_origin[2];
}

void OvMagneticGlStrips::Draw(const double* exactModelView) const
{
    if (m_strips.empty())
        return;
    double current[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, current);
    const double* base = current;
    if (exactModelView) {
        bool same = true;
        // Compared as floats, since the matrix read back from GL may have been rounded to float
        // and would then differ from the exact one in its last digits.
        for (int i = 0; i < 16 && same; ++i)
            same = float(current[i]) == float(exactModelView[i]);
        if (same)
            base = exactModelView;
    }
    // Column-major order, so the translation sits in the last four elements.
    const double shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, m_origin[0], m_origin[1], m_origin[2], 1};
    double placed[16];
    OvGlCamera::MultMatrix(base, shift, placed);
    glPushMatrix();
    glLoadMatrixd(placed);
    // Saves the array pointers and enables, which glPopClientAttrib restores for whatever draws
    // next.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, m_positions.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, m_colors.data());
    for (const Strip& strip : m_strips)
        glDrawArrays(strip.mode == eLineStrip ? GL_LINE_STRIP : GL_TRIANGLE_STRIP, GLint(strip.first),
                     GLsizei(strip.count));
    glPopClientAttrib();
    glPopMatrix();
}
