#pragma once

#include "OvTaskParameter.h"

#include <QStringList>

#include <string>
#include <utility>
#include <vector>

// What the magnetic loader reads: the file, how its rows split into fields, which
// fields hold the line, station, X, Y and the values (one slice each), and where the
// header and the data start.
class OvTaskMagneticDataParam : public OvTaskParameter
{
public:
    OvTaskMagneticDataParam();
    ~OvTaskMagneticDataParam() override;
    OvTaskMagneticDataParam(const OvTaskMagneticDataParam& other);
    OvTaskMagneticDataParam& operator=(const OvTaskMagneticDataParam& other);

    // False for an empty file name, no value column, a negative geometry column or an
    // enabled other delimiter without text.
    bool IsParamValid() override;

    // The field separator: the last enabled of comma, semicolon, tab, other, space.
    QString Separator() const;
    // A row cut into fields by the enabled delimiters; an empty other text is ignored.
    QStringList SplitRow(QString row) const;
    // The same split on bytes, for delimiters that are each one ASCII character (see
    // CanSplitBytes): row is rewritten in place and fields get (offset, length) pairs.
    bool CanSplitBytes() const;
    void SplitRowBytes(std::string& row, std::vector<std::pair<size_t, size_t>>& fields) const;

    bool m_bTab = true;
    bool m_bSemicolon = true;
    bool m_bComma = true;
    bool m_bSpace = true;
    bool m_bOther = true;
    QString m_strOther = QStringLiteral(" ");
    bool m_bTrim = true;
    int m_nLineColumn = 1;
    int m_nStationColumn = 2;
    int m_nXColumn = 3;
    int m_nYColumn = 4;
    QString m_strFileName;
    std::vector<int> m_valueColumns;
    QStringList m_valueNames;
    float m_fInvalidValue = 1.70141e38f;
    qint64 m_nDataStartRow = 1;
    qint64 m_nColumnNameRow = 1;
};
