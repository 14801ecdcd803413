#pragma once

#include "OvTaskParameter.h"

#include <QStringList>

// What a scattered points load needs: the text files, the x, y and z columns (0-based,
// -1 for none), the delimiters, the first row to import and the invalid z. The object
// name carries the name of the new points.
class OvTaskScatteredLoaderParam : public OvTaskParameter
{
public:
    OvTaskScatteredLoaderParam();
    OvTaskScatteredLoaderParam(const OvTaskScatteredLoaderParam& other);
    OvTaskScatteredLoaderParam& operator=(const OvTaskScatteredLoaderParam& other);
    ~OvTaskScatteredLoaderParam() override;

    // False only for an "Other" delimiter without text.
    bool IsParamValid() override;

    QStringList m_listFiles;
    qint32 m_nColumnX = -1;
    qint32 m_nColumnY = -1;
    qint32 m_nColumnZ = -1;
    bool m_bDelimTab = true;
    bool m_bDelimSemicolon = true;
    bool m_bDelimComma = true;
    bool m_bDelimSpace = true;
    bool m_bDelimOther = true;
    QString m_strDelimOther = QStringLiteral(" ");
    bool m_bTrimRow = true;
    qint64 m_nStartRow = 0;
    bool m_bCheckDuplication = true;
    double m_dInvalidValue = -9999.99;
};
