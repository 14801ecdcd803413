/*
 * Copies and checks the settings of a points load; the copy constructor goes through operator=, so
 * that is the one list of fields to extend when a setting is added.
 */
#include "OvTaskScatteredLoaderParam.h"

OvTaskScatteredLoaderParam::OvTaskScatteredLoaderParam()
{
    SetName(QStringLiteral("Scattered Data Loader"));
}

OvTaskScatteredLoaderParam::OvTaskScatteredLoaderParam(const OvTaskScatteredLoaderParam& other)
    : OvTaskParameter()
{
    *this = other;
}

OvTaskScatteredLoaderParam& OvTaskScatteredLoaderParam::operator=(const OvTaskScatteredLoaderParam& other)
{
    if (this == &other)
        return *this;
    OvTaskParameter::operator=(other);
    m_listFiles = other.m_listFiles;
    m_nColumnX = other.m_nColumnX;
    m_nColumnY = other.m_nColumnY;
    m_nColumnZ = other.m_nColumnZ;
    m_bDelimTab = other.m_bDelimTab;
    m_bDelimSemicolon = other.m_bDelimSemicolon;
    m_bDelimComma = other.m_bDelimComma;
    m_bDelimSpace = other.m_bDelimSpace;
    m_bDelimOther = other.m_bDelimOther;
    m_strDelimOther = other.m_strDelimOther;
    m_bTrimRow = other.m_bTrimRow;
    m_nStartRow = other.m_nStartRow;
    m_bCheckDuplication = other.m_bCheckDuplication;
    m_dInvalidValue = other.m_dInvalidValue;
    return *this;
}

OvTaskScatteredLoaderParam::~OvTaskScatteredLoaderParam() = default;

bool OvTaskScatteredLoaderParam::IsParamValid()
{
    // A single space counts as text, so the default settings pass. An empty text matters only
    // while m_bDelimOther is on, and the files and columns are not looked at here.
    return !(m_bDelimOther && m_strDelimOther.isEmpty());
}
