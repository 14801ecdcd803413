/*
 * Owns one OpenGL display list, freed on replacement or destruction, when its context must be
 * current.
 */
#include "OvOpenGlRendObject.h"

#include <GL/gl.h>

OvOpenGlRendObject::OvOpenGlRendObject() = default;

OvOpenGlRendObject::~OvOpenGlRendObject()
{
    if (m_nListID != 0)
        glDeleteLists(m_nListID, 1);
}

void OvOpenGlRendObject::SetObjectListID(unsigned int id)
{
    // Setting the same id again keeps its list.
    if (m_nListID != 0 && m_nListID != id)
        glDeleteLists(m_nListID, 1);
    m_nListID = id;
}
