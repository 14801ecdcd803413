#pragma once

#include "OvTaskParameter.h"

#include <QStringList>

#include <vector>

// What an attribute points load needs: the text files, the x, y and z columns, one
// column and one name per attribute layer, what a short row does, the invalid value
// and the rows to skip. Fields are always separated by commas, tabs, semicolons and
// white space. The object name carries the name of the new points.
class OvTaskScatteredAttrLoaderParam : public OvTaskParameter
{
public:
    OvTaskScatteredAttrLoaderParam();
    OvTaskScatteredAttrLoaderParam(const OvTaskScatteredAttrLoaderParam& other);
    OvTaskScatteredAttrLoaderParam& operator=(const OvTaskScatteredAttrLoaderParam& other);
    ~OvTaskScatteredAttrLoaderParam() override;

    // True when every layer column has its name.
    bool IsParamValid() override;

    QStringList m_listFiles;
    qint32 m_nColumnX = -1;
    qint32 m_nColumnY = -1;
    qint32 m_nColumnZ = -1;
    std::vector<qint32> m_vecDataColumns;
    QStringList m_listDataNames;
    // 1 discard a short row, 2 fill its missing coordinates with the invalid value; 0 as 1.
    qint32 m_nShortRowMode = 1;
    double m_dInvalidValue = -9999.99;
    qint64 m_nSkipRows = 0;
    bool m_bCheckDuplication = true;
};
