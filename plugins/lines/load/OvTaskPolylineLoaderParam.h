#pragma once

#include "OvTaskParameter.h"

#include <QString>

// What a polyline load needs: the text file, how its lines split into fields, which
// fields hold x, y and z (-1: none), how many leading lines to skip, and the name of
// the new polyline (the object name).
class OvTaskPolylineLoaderParam : public OvTaskParameter
{
public:
    OvTaskPolylineLoaderParam();
    OvTaskPolylineLoaderParam(const OvTaskPolylineLoaderParam& other);
    OvTaskPolylineLoaderParam& operator=(const OvTaskPolylineLoaderParam& other);
    ~OvTaskPolylineLoaderParam() override;

    // A file, and an other-delimiter text when that delimiter is on.
    bool IsParamValid() override;

    QString m_strFileName;
    int m_nXColumn = -1;
    int m_nYColumn = -1;
    int m_nZColumn = -1;
    bool m_bTab = true;
    bool m_bSemicolon = true;
    bool m_bComma = true;
    bool m_bSpace = true;
    bool m_bOther = true;
    QString m_strOther = QStringLiteral(" ");
    bool m_bTrim = true;
    qint64 m_nStartRow = 0;
};
