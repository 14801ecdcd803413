/*
 * Carries the file name, grid geometry and trace points of an electric section from the load page
 * to the reader. Copies go through the assignment operator, which lists the fields by hand, so a
 * new field has to be added there or copies will lack it.
 */
#include "OvElectricSectionTaskLoaderParam.h"

OvElectricSectionTaskLoaderParam::OvElectricSectionTaskLoaderParam()
{
    SetName(QStringLiteral("Section"));
}

OvElectricSectionTaskLoaderParam::~OvElectricSectionTaskLoaderParam() = default;

OvElectricSectionTaskLoaderParam::OvElectricSectionTaskLoaderParam(const OvElectricSectionTaskLoaderParam& other)
    : OvTaskParameter()
{
    *this = other;
}

OvElectricSectionTaskLoaderParam&
OvElectricSectionTaskLoaderParam::operator=(const OvElectricSectionTaskLoaderParam& other)
{
    if (this == &other)
        return *this;
    // Copies the base part too, which the copy constructor has only default-constructed.
    OvTaskParameter::operator=(other);
    m_strFileName = other.m_strFileName;
    m_dLengthMin = other.m_dLengthMin;
    m_dLengthMax = other.m_dLengthMax;
    m_dDepthMin = other.m_dDepthMin;
    m_dDepthMax = other.m_dDepthMax;
    m_dValueMin = other.m_dValueMin;
    m_dValueMax = other.m_dValueMax;
    m_nCols = other.m_nCols;
    m_nRows = other.m_nRows;
    m_controlPoints = other.m_controlPoints;
    return *this;
}

bool OvElectricSectionTaskLoaderParam::IsParamValid()
{
    // Ranges and control points are not looked at, so an empty trace passes as well.
    return !m_strFileName.isEmpty() && m_nCols > 0 && m_nRows > 0;
}
