#pragma once

#include "OvTaskParameter.h"

// The parameter of the slice load task; it has nothing to set yet.
class OvTaskSliceLoaderParam : public OvTaskParameter
{
public:
    OvTaskSliceLoaderParam();
    ~OvTaskSliceLoaderParam() override;

    bool IsParamValid() override;
};
