/*
 * Turns an aim point, a distance, a rotation, a pan and a scale into the model-view matrix of a
 * scene, and keeps the matching perspective or orthographic view. Matrices are column-major as in
 * OpenGL, so a translation sits in elements 12 to 14. The eye lies on the rotation's third column,
 * one radius from the aim point, and the second column is up. LookAt loads the result into GL and
 * refreshes the looking direction, which MoveScene then uses for panning.
 */
#include "OvGlCamera.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

namespace {

// Each operation keeps the value of pi it has always used, so views match old sessions.
constexpr double kPiPixel = 3.1415926;
constexpr double kPiSwitch = 3.14159265;
constexpr double kPiMove = 3.14159;

// fovy is in degrees; dividing by 360 instead of 180 halves the angle. A fovy of 90 gives about 1.
double halfAngleTangent(double fovy, double pi)
{
    return std::tan(fovy / 360.0 * pi);
}

void identity(double* m)
{
    // The diagonal of a 4 by 4 matrix falls on indices 0, 5, 10 and 15.
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

void translation(double* m, double x, double y, double z)
{
    identity(m);
    m[12] = x;
    m[13] = y;
    m[14] = z;
}

// A vector of length zero is left as it is, which avoids a division by zero.
void normalise(double* v)
{
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length > 0) {
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    }
}

void cross(const double* a, const double* b, double* out)
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

} // namespace

OvGlCamera::OvGlCamera()
{
    identity(m_rotateMatrix);
    identity(m_modelViewMatrix);
    identity(m_projectMatrix);
    std::memset(m_viewPort, 0, sizeof(m_viewPort));
}

OvGlCamera::~OvGlCamera() = default;

void OvGlCamera::SetScale(double x, double y, double z)
{
    m_scale[0] = x;
    m_scale[1] = y;
    m_scale[2] = z;
}

void OvGlCamera::SetPerspective(double zNear, double zFar)
{
    m_dPerspectiveNear = zNear;
    m_dPerspectiveFar = zFar;
}

void OvGlCamera::GetPerspective(double& zNear, double& zFar) const
{
    zNear = m_dPerspectiveNear;
    zFar = m_dPerspectiveFar;
}

void OvGlCamera::SetAimAt(double x, double y, double z)
{
    m_aim[0] = x;
    m_aim[1] = y;
    m_aim[2] = z;
}

void OvGlCamera::GetAimAt(double& x, double& y, double& z) const
{
    x = m_aim[0];
    y = m_aim[1];
    z = m_aim[2];
}

// The array keeps top before bottom, unlike the arguments. GetOrthoRange, GetPixelLength and
// SetPerspective rely on index 2 being top.
void OvGlCamera::SetOrthoRange(double left, double right, double bottom, double top, double zNear, double zFar)
{
    m_orthoRange[0] = left;
    m_orthoRange[1] = right;
    m_orthoRange[2] = top;
    m_orthoRange[3] = bottom;
    m_orthoRange[4] = zNear;
    m_orthoRange[5] = zFar;
}

void OvGlCamera::GetOrthoRange(double& left, double& right, double& bottom, double& top, double& zNear,
                               double& zFar) const
{
    left = m_orthoRange[0];
    right = m_orthoRange[1];
    top = m_orthoRange[2];
    bottom = m_orthoRange[3];
    zNear = m_orthoRange[4];
    zFar = m_orthoRange[5];
}

void OvGlCamera::SetViewPort(int x, int y, int width, int height)
{
    m_viewPort[0] = x;
    m_viewPort[1] = y;
    m_viewPort[2] = width;
    m_viewPort[3] = height;
}

void OvGlCamera::GetLookingDirection(double& x, double& y, double& z) const
{
    x = m_lookingDirection[0];
    y = m_lookingDirection[1];
    z = m_lookingDirection[2];
}

void OvGlCamera::GetUpDirection(double& x, double& y, double& z) const
{
    x = m_rotateMatrix[4];
    y = m_rotateMatrix[5];
    z = m_rotateMatrix[6];
}

void OvGlCamera::SetRotateMatrix(const double* matrix)
{
    if (matrix)
        std::memcpy(m_rotateMatrix, matrix, sizeof(m_rotateMatrix));
}

// A viewport without height counts as square, so no division by zero can occur.
double OvGlCamera::GetAspect() const
{
    return m_viewPort[3] == 0 ? 1.0 : double(m_viewPort[2]) / double(m_viewPort[3]);
}

// Scene units per pixel, in perspective measured at the distance of the aim point. For fovy 90,
// radius 10 and a height of 500 pixels: 2 * 1 * 10 / 500 = 0.04. A viewport without height gives
// 0.
double OvGlCamera::GetPixelLength() const
{
    if (m_viewPort[3] == 0)
        return 0.0;
    if (m_bOrtho)
        return (m_orthoRange[2] - m_orthoRange[3]) / m_viewPort[3];
    return 2.0 * halfAngleTangent(m_dFovy, kPiPixel) * m_dRadius / m_viewPort[3];
}

// Takes the window that perspective shows at the aim point, so things there keep their size. For
// fovy 90, radius 10 and aspect 2 it is 20 to each side and 10 up and down, with depth from 1 to
// 100.
void OvGlCamera::SetOrtho()
{
    if (m_bOrtho)
        return;
    const double h = halfAngleTangent(m_dFovy, kPiSwitch) * m_dRadius;
    const double w = GetAspect() * h;
    m_bOrtho = true;
    SetOrthoRange(-w, w, -h, h, m_dRadius / 10.0, 10.0 * m_dRadius);
}

// The reverse of SetOrtho: the radius is derived from the top edge, so the range must be centred
// on 0. A top of 10 at fovy 90 gives radius 10.
void OvGlCamera::SetPerspective()
{
    if (!m_bOrtho)
        return;
    m_dRadius = m_orthoRange[2] / halfAngleTangent(m_dFovy, kPiSwitch);
    m_bOrtho = false;
}

// For a point p the result is look * (scale * (p - aim) + aim - eye + pan). The aim point is
// therefore not moved by scaling, and the pan is not scaled.
void OvGlCamera::ComputeModelView(double* out) const
{
    const double* c = m_rotateMatrix + 8;
    const double eye[3] = {m_aim[0] + m_dRadius * c[0], m_aim[1] + m_dRadius * c[1], m_aim[2] + m_dRadius * c[2]};
    // The look-at rotation as gluLookAt forms it, kept in double precision.
    double forward[3] = {m_aim[0] - eye[0], m_aim[1] - eye[1], m_aim[2] - eye[2]};
    normalise(forward);
    const double up[3] = {m_rotateMatrix[4], m_rotateMatrix[5], m_rotateMatrix[6]};
    double side[3];
    cross(forward, up, side);
    normalise(side);
    double trueUp[3];
    cross(side, forward, trueUp);
    double look[16];
    identity(look);
    for (int i = 0; i < 3; ++i) {
        look[i * 4 + 0] = side[i];
        look[i * 4 + 1] = trueUp[i];
        look[i * 4 + 2] = -forward[i];
    }
    double step[16];
    // Eye, pan and scaling about the aim point folded into one translation-scale matrix.
    translation(step, -eye[0] + m_translation[0] + m_aim[0], -eye[1] + m_translation[1] + m_aim[1],
                -eye[2] + m_translation[2] + m_aim[2]);
    MultMatrix(look, step, out);
    double scale[16];
    identity(scale);
    scale[0] = m_scale[0];
    scale[5] = m_scale[1];
    scale[10] = m_scale[2];
    // Output and input are the same array here, which MultMatrix allows because it works in a
    // local copy.
    MultMatrix(out, scale, out);
    double back[16];
    translation(back, -m_aim[0], -m_aim[1], -m_aim[2]);
    MultMatrix(out, back, out);
}

// The camera is multiplied onto the matrix GL holds, so the caller resets that first, or the
// camera is applied twice. The matrix mode must be model-view, since glLoadMatrixd writes to the
// current one.
void OvGlCamera::LookAt()
{
    for (int i = 0; i < 3; ++i)
        m_lookingDirection[i] = m_dRadius != 0.0 ? -(m_dRadius * m_rotateMatrix[8 + i]) / m_dRadius : -m_rotateMatrix[8 + i];
    double current[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, current);
    double camera[16];
    ComputeModelView(camera);
    MultMatrix(current, camera, m_modelViewMatrix);
    glLoadMatrixd(m_modelViewMatrix);
}

// Scales distance and window together, so both projections stay in step; near and far keep their
// values. Factor 2 takes radius 10 to 5 and a window of -20 to 20 to -10 to 10. The factor must
// not be 0.
void OvGlCamera::Zoom(double factor)
{
    m_dRadius /= factor;
    for (int i = 0; i < 4; ++i)
        m_orthoRange[i] /= factor;
}

// Pans so that the scene follows the pointer at the aim point's distance. With fovy 90, radius 10
// and a viewport of 1000 by 500, the visible width is 40, so 100 pixels move it by 4.
void OvGlCamera::MoveScene(int x0, int y0, int x1, int y1)
{
    const int dx = x1 - x0;
    // Window y grows downwards and the up vector upwards, hence the reversed difference.
    const int dy = y0 - y1;
    if ((dx == 0 && dy == 0) || m_viewPort[2] == 0 || m_viewPort[3] == 0)
        return;
    const double* l = m_lookingDirection;
    const double length = std::sqrt(l[0] * l[0] + l[1] * l[1] + l[2] * l[2]);
    const double height = halfAngleTangent(m_dFovy, kPiMove) * 2.0 * length * m_dRadius;
    const double width = double(m_viewPort[2]) / double(m_viewPort[3]) * height;
    const double sx = double(dx) / m_viewPort[2] * width;
    const double sy = double(dy) / m_viewPort[3] * height;
    const double up[3] = {m_rotateMatrix[4], m_rotateMatrix[5], m_rotateMatrix[6]};
    double side[3];
    cross(l, up, side);
    normalise(side);
    for (int i = 0; i < 3; ++i)
        m_translation[i] += side[i] * sx + up[i] * sy;
}

void OvGlCamera::Copy(const OvGlCamera& other)
{
    *this = other;
}

// Computes a * b, so b acts on a point first.
void OvGlCamera::MultMatrix(const double* a, const double* b, double* out)
{
    double result[16];
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[column * 4 + k];
            result[column * 4 + row] = sum;
        }
    }
    std::memcpy(out, result, sizeof(result));
}
