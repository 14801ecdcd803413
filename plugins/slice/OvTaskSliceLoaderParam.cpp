/*
 * A named parameter without settings, which therefore reports itself valid in every case.
 */
#include "OvTaskSliceLoaderParam.h"

OvTaskSliceLoaderParam::OvTaskSliceLoaderParam()
{
    SetName(QStringLiteral("Slice"));
}

OvTaskSliceLoaderParam::~OvTaskSliceLoaderParam() = default;

bool OvTaskSliceLoaderParam::IsParamValid()
{
    return true;
}
