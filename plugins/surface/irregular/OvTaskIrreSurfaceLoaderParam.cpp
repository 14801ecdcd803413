/*
 * Holds the defaults, copying and validity test of the import settings, which the reader thread
 * copies before it starts.
 */
#include "OvTaskIrreSurfaceLoaderParam.h"

#include "Ov3DObjectInfo.h"

OvTaskIrreSurfaceLoaderParam::OvTaskIrreSurfaceLoaderParam() : m_dInvalidValue(OV_DEFAULT_INVALID_VALUE)
{
    SetName(QStringLiteral("Irregular Surface"));
}

// Builds a default base and leaves the copying to operator=, the single list of fields. A field
// added to the class but not there would be lost in the thread's copy.
OvTaskIrreSurfaceLoaderParam::OvTaskIrreSurfaceLoaderParam(const OvTaskIrreSurfaceLoaderParam& other)
    : OvTaskParameter()
{
    *this = other;
}

OvTaskIrreSurfaceLoaderParam& OvTaskIrreSurfaceLoaderParam::operator=(const OvTaskIrreSurfaceLoaderParam& other)
{
    OvTaskParameter::operator=(other);
    m_strFileName = other.m_strFileName;
    m_nColumnNameRow = other.m_nColumnNameRow;
    m_nStartRow = other.m_nStartRow;
    m_dInvalidValue = other.m_dInvalidValue;
    m_bDelimTab = other.m_bDelimTab;
    m_bDelimSemicolon = other.m_bDelimSemicolon;
    m_bDelimComma = other.m_bDelimComma;
    m_bDelimSpace = other.m_bDelimSpace;
    m_bDelimOther = other.m_bDelimOther;
    m_strDelimOther = other.m_strDelimOther;
    m_bTrimRow = other.m_bTrimRow;
    m_nColumnLine = other.m_nColumnLine;
    m_nColumnStation = other.m_nColumnStation;
    m_nColumnX = other.m_nColumnX;
    m_nColumnY = other.m_nColumnY;
    m_nColumnZ = other.m_nColumnZ;
    m_vecDataColumns = other.m_vecDataColumns;
    m_listDataNames = other.m_listDataNames;
    return *this;
}

OvTaskIrreSurfaceLoaderParam::~OvTaskIrreSurfaceLoaderParam() = default;

bool OvTaskIrreSurfaceLoaderParam::IsParamValid()
{
    // Column 0 counts as chosen; a negative number means no column. The z column is not tested,
    // since the reader thread can do without it.
    return !m_strFileName.isEmpty() && !m_vecDataColumns.empty() && m_nColumnLine >= 0 && m_nColumnStation >= 0 &&
           m_nColumnX >= 0 && m_nColumnY >= 0;
}
