#pragma once

#include "OvTaskParameter.h"

#include <QString>

// What a surface load needs: the file, its grid geometry as the load page read it
// from the file's header, and the name of the new surface (the object name).
class OvTaskSurfaceLoaderParam : public OvTaskParameter
{
public:
    OvTaskSurfaceLoaderParam();
    OvTaskSurfaceLoaderParam(const OvTaskSurfaceLoaderParam& other);
    OvTaskSurfaceLoaderParam& operator=(const OvTaskSurfaceLoaderParam& other);
    ~OvTaskSurfaceLoaderParam() override;

    bool IsParamValid() override;

    QString m_strFileName;
    double m_dXMin = 0;
    double m_dXMax = 0;
    double m_dYMin = 0;
    double m_dYMax = 0;
    double m_dZMin = 0;
    double m_dZMax = 0;
    quint32 m_nColCount = 0;
    quint32 m_nRowCount = 0;
    double m_dInvalidValue;
};
