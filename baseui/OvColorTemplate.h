#pragma once

#include <QString>

#include <memory>

// The control points of one colour template; like a colour map but with double
// positions and without lookup tables.
class OvColorTemplate
{
public:
    OvColorTemplate(const QString& name, unsigned int count);
    ~OvColorTemplate();

    OvColorTemplate(const OvColorTemplate&) = delete;
    OvColorTemplate& operator=(const OvColorTemplate&) = delete;

    bool IsValid() const;

    QString m_strName;
    unsigned int m_nCount;
    std::unique_ptr<double[]> m_pPosition;
    std::unique_ptr<unsigned char[]> m_pRed;
    std::unique_ptr<unsigned char[]> m_pGreen;
    std::unique_ptr<unsigned char[]> m_pBlue;
};
