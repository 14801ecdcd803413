#pragma once

#include "OvTaskParameter.h"

#include <QString>
#include <QStringList>

#include <vector>

// What an irregular surface import needs: the text file, how its rows are cut into
// fields, which fields hold line, station, x, y, z and the values, and the name of the
// folder the surfaces go into (the object name).
class OvTaskIrreSurfaceLoaderParam : public OvTaskParameter
{
public:
    OvTaskIrreSurfaceLoaderParam();
    OvTaskIrreSurfaceLoaderParam(const OvTaskIrreSurfaceLoaderParam& other);
    OvTaskIrreSurfaceLoaderParam& operator=(const OvTaskIrreSurfaceLoaderParam& other);
    ~OvTaskIrreSurfaceLoaderParam() override;

    // A file, at least one value column, and line, station, x and y columns. An empty
    // "other" delimiter is ignored rather than refused.
    bool IsParamValid() override;

    QString m_strFileName;
    qint64 m_nColumnNameRow = 1;
    qint64 m_nStartRow = 1;
    double m_dInvalidValue;
    bool m_bDelimTab = true;
    bool m_bDelimSemicolon = true;
    bool m_bDelimComma = true;
    bool m_bDelimSpace = true;
    bool m_bDelimOther = true;
    QString m_strDelimOther = QStringLiteral(" ");
    bool m_bTrimRow = true;
    int m_nColumnLine = 1;
    int m_nColumnStation = 2;
    int m_nColumnX = 3;
    int m_nColumnY = 4;
    int m_nColumnZ = 5;
    std::vector<int> m_vecDataColumns;
    QStringList m_listDataNames;
};
