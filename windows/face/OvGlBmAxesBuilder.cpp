/*
 * Draws a plan view's axes and boundary in immediate mode, all at the extent's lowest z. Each axis
 * goes through the same steps: the thick line and its name, the major ticks, their labels, then
 * the minor ticks. The two axes share one set of tick values, which is refilled between them, so
 * their order and the calls in each block matter. Lengths come from the drawn box and text offsets
 * from the pixel size.
 */
#include "OvGlBmAxesBuilder.h"

#include "Ov3DLimit.h"
#include "OvGlSceneObjectsMgr.h"

#include <QStringList>

#include <GL/gl.h>

#include <cmath>

namespace {

void segment(double x0, double y0, double z0, double x1, double y1, double z1)
{
    glVertex3d(x0, y0, z0);
    glVertex3d(x1, y1, z1);
}

} // namespace

OvGlBmAxesBuilder::OvGlBmAxesBuilder(OvGlSceneObjectsMgr* scene)
{
    SetGlSceneObjectsMgr(scene);
}

OvGlBmAxesBuilder::~OvGlBmAxesBuilder() = default;

void OvGlBmAxesBuilder::RenderAxes(const Ov3DLimit& limit) const
{
    if (!m_pScene || !limit.IsLimitValid())
        return;
    const double xmin = limit.GetMinX(), ymin = limit.GetMinY(), zmin = limit.GetMinZ();
    const double xmax = limit.GetMaxX(), ymax = limit.GetMaxY();
    // Sized on the box as drawn, as the view frames it.
    const double o = 0.1 * m_pScene->GetDrawnCornerLength(limit) / std::sqrt(3.0);
    // Major ticks are a sixth of the overshoot o and minor ones a twelfth. For a drawn corner
    // length of 173.2, o is about 10, a major tick about 1.67 and a minor one about 0.83.
    const double t = o / 6;
    const double minor = o / 12;
    // World units per pixel; it turns font sizes into distances in the scene.
    const double p = m_pScene->GetCamera()->GetPixelLength();
    glColor3ub(255, 255, 255);

    // Both lambdas capture these by reference, so each CalculateLevel call switches them to the
    // axis at hand. Use them for one axis before filling them for the next.
    double start = 0, step = 0;
    qint64 count = 0;
    const auto value = [&](qint64 i) { return start + double(i) * step; };
    // Draws a tick half a step before each major one and one after the last, dropping those
    // outside the axis. With start 0, step 10 and count 11 on 0 to 100, the candidates run from -5
    // to 105, and 5 to 95 are drawn.
    const auto minors = [&](double low, double high, auto&& draw) {
        glBegin(GL_LINES);
        for (qint64 i = 0; i <= count; ++i) {
            const double m = start + (double(i) - 0.5) * step;
            if (m >= low && m <= high)
                draw(m);
        }
        glEnd();
    };

    // X axis.
    glLineWidth(2);
    glBegin(GL_LINES);
    segment(xmin, ymin, zmin, xmax + o, ymin, zmin);
    glEnd();
    PrintString(m_strXLabel, 12, xmax + o, ymin, zmin);
    if (CalculateLevel(xmin, xmax, 10, start, step, count)) {
        glLineWidth(1);
        // The labels are only collected inside the glBegin block; they are printed after glEnd,
        // once their total length has set a font size common to the axis.
        QStringList labels;
        qint64 chars = 0;
        glBegin(GL_LINES);
        for (qint64 i = 0; i < count; ++i) {
            segment(value(i), ymin, zmin, value(i), ymin - t, zmin);
            labels << QString::number(value(i), 'g', 6);
            chars += labels.last().size();
        }
        glEnd();
        const int f = LabelFontSize(count, step, chars, p);
        for (qint64 i = 0; i < count; ++i)
            PrintString(labels[int(i)].toStdString(), f, value(i), ymin - t - 1.25 * p * f, zmin);
        minors(xmin, xmax, [&](double m) { segment(m, ymin, zmin, m, ymin - minor, zmin); });
    }

    // Y axis.
    glLineWidth(2);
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
        // Each label is moved left of its tick by its own length, so that longer numbers do not
        // run into the axis, and down by half the text height. With P at 1.2, four characters
        // shift by 4 units.
        for (qint64 i = 0; i < count; ++i) {
            const QString& label = labels[int(i)];
            PrintString(label.toStdString(), f, xmin - t - label.size() * P / 1.2, value(i) - 0.5 * P, zmin);
        }
        minors(ymin, ymax, [&](double m) { segment(xmin, m, zmin, xmin - minor, m, zmin); });
    }
}

void OvGlBmAxesBuilder::RenderBoundaryBox(const Ov3DLimit& limit) const
{
    if (!limit.IsLimitValid())
        return;
    // The colour is packed with red in the lowest byte: 0x0000FF is pure red.
    const quint64 rgb = GetBoxColor();
    glColor3ub(GLubyte(rgb & 0xFF), GLubyte((rgb >> 8) & 0xFF), GLubyte((rgb >> 16) & 0xFF));
    const double xmin = limit.GetMinX(), ymin = limit.GetMinY(), zmin = limit.GetMinZ();
    const double xmax = limit.GetMaxX(), ymax = limit.GetMaxY();
    // The loop closes itself, so four corners give all four sides.
    glBegin(GL_LINE_LOOP);
    glVertex3d(xmin, ymax, zmin);
    glVertex3d(xmax, ymax, zmin);
    glVertex3d(xmax, ymin, zmin);
    glVertex3d(xmin, ymin, zmin);
    glEnd();
}
