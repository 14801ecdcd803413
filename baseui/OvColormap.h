#pragma once

#include <QString>

#include <memory>

// The control points of one colour map: a position and a colour per point.
// Callers fill the arrays directly before handing the map to the catalogue,
// which owns it from then on and keeps its points sorted by position.
class OvColormap
{
public:
    OvColormap(const QString& name, unsigned int count);
    ~OvColormap();

    OvColormap(const OvColormap&) = delete;
    OvColormap& operator=(const OvColormap&) = delete;

    bool IsValid() const;

    QString m_strName;
    unsigned int m_nCount;
    std::unique_ptr<float[]> m_pPosition;
    std::unique_ptr<unsigned char[]> m_pRed;
    std::unique_ptr<unsigned char[]> m_pGreen;
    std::unique_ptr<unsigned char[]> m_pBlue;
};
