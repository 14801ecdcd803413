/*
 * The constructor opens the list and Finish closes it, so GL calls made between them are recorded.
 */
#include "OvScatteredGlList.h"

#include "OvGlBuilder.h"

#include <GL/gl.h>

OvScatteredGlList::OvScatteredGlList(double originX, double originY, double originZ)
    : m_origin{originX, originY, originZ}
{
    m_nList = glGenLists(1);
    glNewList(m_nList, GL_COMPILE);
    glPushMatrix();
    glTranslated(originX, originY, originZ);
}

void OvScatteredGlList::Finish(OvGlBuilder& builder)
{
    glPopMatrix();
    glEndList();
    builder.SetObjectListID(m_nList);
}

void OvScatteredGlList::Vertex(double x, double y, double z) const
{
    // With origin 500000, an x of 500000.25 is sent as 0.25.
    glVertex3d(x - m_origin[0], y - m_origin[1], z - m_origin[2]);
}
