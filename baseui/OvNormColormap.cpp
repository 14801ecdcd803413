/*
 * Holds zeroed colour tables until they are filled through the public members, and hands out
 * either direction without copying.
 */
#include "OvNormColormap.h"

OvNormColormap::OvNormColormap()
    : m_red(), m_green(), m_blue(), m_reversedRed(), m_reversedGreen(), m_reversedBlue()
{
}

OvNormColormap::~OvNormColormap() = default;

void OvNormColormap::GetNormalColormap(bool reversed, unsigned char*& red, unsigned char*& green,
                                       unsigned char*& blue)
{
    // A write through these pointers changes the object's own table.
    if (reversed) {
        red = m_reversedRed;
        green = m_reversedGreen;
        blue = m_reversedBlue;
    } else {
        red = m_red;
        green = m_green;
        blue = m_blue;
    }
}
