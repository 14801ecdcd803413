/*
 * Holds the copy rules and the check for the attribute load settings; the reader thread takes its
 * copy through operator=, so a new field left out there would not reach the run.
 */
#include "OvTaskScatteredAttrLoaderParam.h"

OvTaskScatteredAttrLoaderParam::OvTaskScatteredAttrLoaderParam()
{
    SetName(QStringLiteral("Scattered Data Attribute Loader"));
}

OvTaskScatteredAttrLoaderParam::OvTaskScatteredAttrLoaderParam(const OvTaskScatteredAttrLoaderParam& other)
    : OvTaskParameter()
{
    *this = other;
}

OvTaskScatteredAttrLoaderParam&
OvTaskScatteredAttrLoaderParam::operator=(const OvTaskScatteredAttrLoaderParam& other)
{
    if (this == &other)
        return *this;
    OvTaskParameter::operator=(other);
    m_listFiles = other.m_listFiles;
    m_nColumnX = other.m_nColumnX;
    m_nColumnY = other.m_nColumnY;
    m_nColumnZ = other.m_nColumnZ;
    m_vecDataColumns = other.m_vecDataColumns;
    m_listDataNames = other.m_listDataNames;
    m_nShortRowMode = other.m_nShortRowMode;
    m_dInvalidValue = other.m_dInvalidValue;
    m_nSkipRows = other.m_nSkipRows;
    m_bCheckDuplication = other.m_bCheckDuplication;
    return *this;
}

OvTaskScatteredAttrLoaderParam::~OvTaskScatteredAttrLoaderParam() = default;

bool OvTaskScatteredAttrLoaderParam::IsParamValid()
{
    // Two columns with two names pass, two with one name fail, and none with no names pass. The
    // files and the coordinate columns are not checked here.
    return size_t(m_listDataNames.size()) == m_vecDataColumns.size();
}
