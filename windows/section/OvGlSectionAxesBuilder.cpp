/*
 * Draws with immediate-mode OpenGL in scene coordinates, so the context must be current and the
 * projection and modelview matrices set before either method runs. The axis lines start at the
 * extent's minimum corner and run a little past its maximum, with each label at its line's far
 * end.
 */
#include "OvGlSectionAxesBuilder.h"

#include "Ov3DLimit.h"
#include "OvGlSceneObjectsMgr.h"

#include <GL/gl.h>

#include <cmath>

OvGlSectionAxesBuilder::OvGlSectionAxesBuilder(OvGlSceneObjectsMgr* scene)
{
    SetGlSceneObjectsMgr(scene);
}

OvGlSectionAxesBuilder::~OvGlSectionAxesBuilder() = default;

void OvGlSectionAxesBuilder::BuildAxes(const Ov3DLimit& limit)
{
    if (!limit.IsLimitValid())
        return;
    const double xmin = limit.GetMinX(), ymin = limit.GetMinY(), zmin = limit.GetMinZ();
    // Sized on the box as drawn: values drawn to another scale keep the overshoot to the view's size.
    const OvGlSceneObjectsMgr* scene = GetGlSceneObjectsMgr();
    // A drawn corner length of 17.32 gives an overshoot of 1, a tenth of the side of a cube with
    // that diagonal.
    const double o = 0.1 * (scene ? scene->GetDrawnCornerLength(limit) : limit.GetCornLen()) / std::sqrt(3.0);
    const double xEnd = limit.GetMaxX() + o;
    // Divided by the Y scale because drawing multiplies it back: at scale 4 an overshoot of 1 adds
    // 0.25 here.
    const double yEnd = limit.GetMaxY() + (scene ? o / scene->GetYScale() : o);
    glColor3ub(255, 255, 255);
    glBegin(GL_LINES);
    glVertex3d(xmin, ymin, zmin);
    glVertex3d(xEnd, ymin, zmin);
    glEnd();
    PrintString(m_strXLabel, 12, xEnd, ymin, zmin);
    // Set again so the Y line does not depend on the colour PrintString leaves behind.
    glColor3ub(255, 255, 255);
    glBegin(GL_LINES);
    glVertex3d(xmin, ymin, zmin);
    glVertex3d(xmin, yEnd, zmin);
    glEnd();
    PrintString(m_strYLabel, 12, xmin, yEnd, zmin);
}

void OvGlSectionAxesBuilder::BuildBoundaryBox(const Ov3DLimit& limit)
{
    if (!limit.IsLimitValid())
        return;
    const quint64 rgb = GetBoxColor();
    // Red sits in the lowest byte, so 0x0000FF gives a pure red box.
    glColor3ub(GLubyte(rgb & 0xFF), GLubyte((rgb >> 8) & 0xFF), GLubyte((rgb >> 16) & 0xFF));
    const double xmin = limit.GetMinX(), ymin = limit.GetMinY(), zmin = limit.GetMinZ();
    const double xmax = limit.GetMaxX(), ymax = limit.GetMaxY(), zmax = limit.GetMaxZ();
    // Ordered around the x-z face, so each line loop closes without crossing the diagonal.
    const double corners[4][2] = {{xmin, zmin}, {xmax, zmin}, {xmax, zmax}, {xmin, zmax}};
    for (double y : {ymin, ymax}) {
        glBegin(GL_LINE_LOOP);
        for (const auto& c : corners)
            glVertex3d(c[0], y, c[1]);
        glEnd();
    }
    glBegin(GL_LINES);
    for (const auto& c : corners) {
        glVertex3d(c[0], ymin, c[1]);
        glVertex3d(c[0], ymax, c[1]);
    }
    glEnd();
}
