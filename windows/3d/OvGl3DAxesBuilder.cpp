/*
 * Draws a 3D scene's axes and bounding box with immediate-mode OpenGL, so both drawing calls need
 * the view's GL context current. For X, Y and Z in turn, RenderAxes draws the axis line and its
 * name, then ticks, labels and half-step marks. X and Y take their tick values straight from
 * CalculateLevel, while Z goes through HeightTicks, which thins them until the labels fit.
 */
#include "OvGl3DAxesBuilder.h"

#include "Ov3DLimit.h"
#include "OvGlSceneObjectsMgr.h"

#include <QFont>
#include <QFontMetricsF>

#include <GL/gl.h>

#include <cmath>

namespace {

// The lowest byte is red and the third one blue: 0xFF8040 gives red 64, green 128, blue 255.
void setColor(quint64 rgb)
{
    glColor3ub(GLubyte(rgb & 0xFF), GLubyte((rgb >> 8) & 0xFF), GLubyte((rgb >> 16) & 0xFF));
}

// Emits vertices only, so it must run between glBegin(GL_LINES) and glEnd.
void segment(double x0, double y0, double z0, double x1, double y1, double z1)
{
    glVertex3d(x0, y0, z0);
    glVertex3d(x1, y1, z1);
}

} // namespace

OvGl3DAxesBuilder::OvGl3DAxesBuilder(OvGlSceneObjectsMgr* scene)
{
    SetGlSceneObjectsMgr(scene);
}

OvGl3DAxesBuilder::~OvGl3DAxesBuilder() = default;

void OvGl3DAxesBuilder::RenderAxes(const Ov3DLimit& limit) const
{
    if (!m_pScene || !limit.IsLimitValid())
        return;
    const OvGlSceneSettingInfo* info = m_pScene->GetSceneSettingInfo();
    OvGlCamera* camera = m_pScene->GetCamera();
    const double xmin = limit.GetMinX(), ymin = limit.GetMinY(), zmin = limit.GetMinZ();
    const double xmax = limit.GetMaxX(), ymax = limit.GetMaxY(), zmax = limit.GetMaxZ();
    // Sized on the box as drawn: heights drawn to another scale keep the ticks to the map's size.
    const double o = 0.1 * m_pScene->GetDrawnCornerLength(limit) / std::sqrt(3.0);
    // With a drawn corner length of 173.2, o is 10, a tick is 1.67 long and a minor one 0.83.
    const double t = o / 6;
    const double minor = o / 12;
    const double p = camera->GetPixelLength();
    setColor(info->m_nAxisColor);
    glLineWidth(GLfloat(info->m_nAxisLineWidth));

    double start = 0, step = 0;
    qint64 count = 0;
    // Both lambdas capture start, step and count by reference, so they follow whatever the current
    // axis last stored there.
    const auto value = [&](qint64 i) { return start + double(i) * step; };
    const auto minors = [&](double low, double high, auto&& draw) {
        glBegin(GL_LINES);
        // Count is included to reach the half step after the last tick. Start 0, step 10 and count
        // 3 try -5, 5, 15 and 25; an extent of 0 to 22 keeps 5 and 15.
        for (qint64 i = 0; i <= count; ++i) {
            const double m = start + (double(i) - 0.5) * step;
            if (m >= low && m <= high)
                draw(m);
        }
        glEnd();
    };

    // X axis.
    glBegin(GL_LINES);
    segment(xmin, ymin, zmin, xmax + o, ymin, zmin);
    glEnd();
    PrintString(m_strXLabel, 12, xmax + o, ymin, zmin);
    if (CalculateLevel(xmin, xmax, 10, start, step, count)) {
        QStringList labels;
        qint64 chars = 0;
        glBegin(GL_LINES);
        for (qint64 i = 0; i < count; ++i) {
            segment(value(i), ymin, zmin, value(i), ymin - t, zmin);
            labels << QString::number(value(i), 'g', 6);
            chars += labels.last().size();
        }
        glEnd();
        // One size serves the whole axis and depends on the characters of all its labels, so they
        // are collected first and printed in a second pass, outside the glBegin pair.
        const int f = LabelFontSize(count, step, chars, p);
        for (qint64 i = 0; i < count; ++i)
            PrintString(labels[int(i)].toStdString(), f, value(i), ymin - t - 1.2 * p * f, zmin);
        minors(xmin, xmax, [&](double m) { segment(m, ymin, zmin, m, ymin - minor, zmin); });
    }

    // Y axis.
    glBegin(GL_LINES);
    segment(xmin, ymin, zmin, xmin, ymax + o, zmin);
    glEnd();
    PrintString(m_strYLabel, 12, xmin, ymax + o, zmin);
    if (CalculateLevel(ymin, ymax, 10, start, step, count)) {
        glLineWidth(1);
        QStringList labels;
        qint64 chars = 0;
        glBegin(GL_LINES);
        for (qint64 i = 0; i < count; ++i) {
            segment(xmin, value(i), zmin, xmin - t, value(i), zmin);
            labels << YLabel(value(i));
            chars += labels.last().size();
        }
        glEnd();
        const int f = LabelFontSize(count, step, chars, p);
        const double P = p * f;
        // A positive first element means +X points right on the screen. The text then has to start
        // further left by about its own width, or it would run into the box: 6 characters at size
        // 12 move by 60 pixels.
        const bool shift = camera->GetRotateMatrix()[0] > 0;
        for (qint64 i = 0; i < count; ++i) {
            const QString& label = labels[int(i)];
            const double x = xmin - t - (shift ? label.size() * P / 1.2 : 0.0);
            PrintString(label.toStdString(), f, x, value(i) - 0.5 * P, zmin);
        }
        minors(ymin, ymax, [&](double m) { segment(xmin, m, zmin, xmin - minor, m, zmin); });
    }

    // Z axis, long enough to show beyond a stretched extent.
    const double zScale = m_pScene->GetZScale();
    // The height scale stretches this overhang too, so it is divided out beforehand: with o = 10
    // and a scale of 5, 2 units are added and drawn as 10.
    const double zEnd = zmax + (zScale > 0 ? o / zScale : o);
    glBegin(GL_LINES);
    segment(xmin, ymin, zmin, xmin, ymin, zEnd);
    glEnd();
    PrintString(m_strZLabel, 12, xmin, ymin, zEnd);
    if (HeightTicks(limit, start, step, count)) {
        QStringList labels;
        qint64 chars = 0;
        glBegin(GL_LINES);
        for (qint64 i = 0; i < count; ++i) {
            segment(xmin, ymin, value(i), xmin, ymin - t, value(i));
            labels << QString::number(value(i), 'g', 6);
            chars += labels.last().size();
        }
        glEnd();
        const int f = LabelFontSize(count, step, chars, p);
        const double P = p * f;
        for (qint64 i = 0; i < count; ++i) {
            const QString& label = labels[int(i)];
            PrintString(label.toStdString(), f, xmin - label.size() * P / 3, ymin - t - 0.5 * P, value(i));
        }
        minors(zmin, zmax, [&](double m) { segment(xmin, ymin, m, xmin, ymin - minor, m); });
    }
}

double OvGl3DAxesBuilder::LabelHeight()
{
    return QFontMetricsF(QFont(QStringLiteral("Times"), 12)).height();
}

// Tries CalculateLevel with ever smaller aims and takes the first count that fits. A height of 100
// at scale 1 and pixel length 2 is drawn 50 pixels high; labels 20 pixels high leave room for 2.5,
// so 2 ticks pass and 3 do not.
bool OvGl3DAxesBuilder::HeightTicks(const Ov3DLimit& limit, double& start, double& step, qint64& count) const
{
    if (!m_pScene || !limit.IsLimitValid())
        return false;
    const double p = m_pScene->GetCamera()->GetPixelLength();
    const double drawn = p > 0 ? (limit.GetMaxZ() - limit.GetMinZ()) * m_pScene->GetZScale() / p : 0.0;
    const double room = drawn / LabelHeight();
    // Fewer intervals until the labels fit: a box drawn low (degrees against metres) would pile them up.
    for (qint64 aim = 10; aim >= 1; --aim) {
        if (CalculateLevel(limit.GetMinZ(), limit.GetMaxZ(), aim, start, step, count) && double(count) <= room)
            return true;
    }
    // Clears what the last rejected attempt left in the outputs.
    start = step = 0;
    count = 0;
    return false;
}

void OvGl3DAxesBuilder::RenderBoundaryBox(const Ov3DLimit& limit) const
{
    if (!m_pScene || !limit.IsLimitValid())
        return;
    const OvGlSceneSettingInfo* info = m_pScene->GetSceneSettingInfo();
    setColor(info->m_nBoundBoxColor);
    glLineWidth(GLfloat(info->m_nBoundBoxLineWidth));
    const double xmin = limit.GetMinX(), ymin = limit.GetMinY(), zmin = limit.GetMinZ();
    const double xmax = limit.GetMaxX(), ymax = limit.GetMaxY(), zmax = limit.GetMaxZ();
    // The (x, z) pairs go round the rectangle, as GL_LINE_LOOP needs; another order would draw
    // diagonals. Two loops and four joining segments make the 12 edges.
    const double corners[4][2] = {{xmin, zmin}, {xmax, zmin}, {xmax, zmax}, {xmin, zmax}};
    for (double y : {ymin, ymax}) {
        glBegin(GL_LINE_LOOP);
        for (const auto& c : corners)
            glVertex3d(c[0], y, c[1]);
        glEnd();
    }
    glBegin(GL_LINES);
    for (const auto& c : corners)
        segment(c[0], ymin, c[1], c[0], ymax, c[1]);
    glEnd();
}
