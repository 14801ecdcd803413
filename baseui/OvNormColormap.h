#pragma once

#include <QString>

// The 256-entry lookup tables of one colour map, normal and reversed, which
// renderers index by a value's position in the display range.
class OvNormColormap
{
public:
    OvNormColormap();
    virtual ~OvNormColormap();

    OvNormColormap(const OvNormColormap&) = delete;
    OvNormColormap& operator=(const OvNormColormap&) = delete;

    // Hands out the catalogue's own tables; they live as long as this object.
    void GetNormalColormap(bool reversed, unsigned char*& red, unsigned char*& green, unsigned char*& blue);

    QString m_strName;
    unsigned char m_red[256];
    unsigned char m_green[256];
    unsigned char m_blue[256];
    unsigned char m_reversedRed[256];
    unsigned char m_reversedGreen[256];
    unsigned char m_reversedBlue[256];
};
