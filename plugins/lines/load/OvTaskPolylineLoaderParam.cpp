/*
 * Holds the settings of a polyline load and copies them field by field, so that a reader thread
 * can work on its own set. Copy construction goes through operator=, which leaves one list of
 * fields to keep up.
 */
#include "OvTaskPolylineLoaderParam.h"

OvTaskPolylineLoaderParam::OvTaskPolylineLoaderParam()
{
    SetName(QStringLiteral("Polyline Loader"));
}

OvTaskPolylineLoaderParam::OvTaskPolylineLoaderParam(const OvTaskPolylineLoaderParam& other) : OvTaskParameter()
{
    *this = other;
}

OvTaskPolylineLoaderParam& OvTaskPolylineLoaderParam::operator=(const OvTaskPolylineLoaderParam& other)
{
    OvTaskParameter::operator=(other);
    // A field added to the class has to be added here too, or a copy keeps its default.
    m_strFileName = other.m_strFileName;
    m_nXColumn = other.m_nXColumn;
    m_nYColumn = other.m_nYColumn;
    m_nZColumn = other.m_nZColumn;
    m_bTab = other.m_bTab;
    m_bSemicolon = other.m_bSemicolon;
    m_bComma = other.m_bComma;
    m_bSpace = other.m_bSpace;
    m_bOther = other.m_bOther;
    m_strOther = other.m_strOther;
    m_bTrim = other.m_bTrim;
    m_nStartRow = other.m_nStartRow;
    return *this;
}

OvTaskPolylineLoaderParam::~OvTaskPolylineLoaderParam() = default;

bool OvTaskPolylineLoaderParam::IsParamValid()
{
    if (m_strFileName.isEmpty())
        return false;
    // The columns are not checked: -1 passes.
    return !(m_bOther && m_strOther.isEmpty());
}
