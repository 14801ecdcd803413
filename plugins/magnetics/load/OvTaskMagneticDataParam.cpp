#include "OvTaskMagneticDataParam.h"

#include <QRegularExpression>

OvTaskMagneticDataParam::OvTaskMagneticDataParam()
{
    SetName(QStringLiteral("Magnetic Data Loader"));
}

OvTaskMagneticDataParam::~OvTaskMagneticDataParam() = default;

OvTaskMagneticDataParam::OvTaskMagneticDataParam(const OvTaskMagneticDataParam& other) : OvTaskParameter()
{
    *this = other;
}

OvTaskMagneticDataParam& OvTaskMagneticDataParam::operator=(const OvTaskMagneticDataParam& other)
{
    if (this == &other)
        return *this;
    OvTaskParameter::operator=(other);
    m_bTab = other.m_bTab;
    m_bSemicolon = other.m_bSemicolon;
    m_bComma = other.m_bComma;
    m_bSpace = other.m_bSpace;
    m_bOther = other.m_bOther;
    m_strOther = other.m_strOther;
    m_bTrim = other.m_bTrim;
    m_nLineColumn = other.m_nLineColumn;
    m_nStationColumn = other.m_nStationColumn;
    m_nXColumn = other.m_nXColumn;
    m_nYColumn = other.m_nYColumn;
    m_strFileName = other.m_strFileName;
    m_valueColumns = other.m_valueColumns;
    m_valueNames = other.m_valueNames;
    m_fInvalidValue = other.m_fInvalidValue;
    m_nDataStartRow = other.m_nDataStartRow;
    m_nColumnNameRow = other.m_nColumnNameRow;
    return *this;
}

bool OvTaskMagneticDataParam::IsParamValid()
{
    return !m_strFileName.isEmpty() && !m_valueColumns.empty() && m_nLineColumn >= 0 && m_nStationColumn >= 0 &&
           m_nXColumn >= 0 && m_nYColumn >= 0 && !(m_bOther && m_strOther.isEmpty());
}

QString OvTaskMagneticDataParam::Separator() const
{
    QString separator = QStringLiteral(" ");
    if (m_bComma)
        separator = QStringLiteral(",");
    if (m_bSemicolon)
        separator = QStringLiteral(";");
    if (m_bTab)
        separator = QStringLiteral("\t");
    if (m_bOther && !m_strOther.isEmpty())
        separator = m_strOther;
    if (m_bSpace)
        separator = QStringLiteral(" ");
    return separator;
}

QStringList OvTaskMagneticDataParam::SplitRow(QString row) const
{
    const QString separator = Separator();
    if (m_bComma)
        row.replace(QLatin1Char(','), separator);
    if (m_bSemicolon)
        row.replace(QLatin1Char(';'), separator);
    if (m_bTab)
        row.replace(QLatin1Char('\t'), separator);
    if (m_bOther && !m_strOther.isEmpty())
        row.replace(m_strOther, separator);
    if (m_bSpace)
        row.replace(QLatin1Char(' '), separator);
    if (m_bTrim)
        row = row.trimmed();
    if (m_bSpace)
        row = row.simplified();
    return row.split(separator);
}
