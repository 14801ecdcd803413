#pragma once

#include "OvNDPoint.h"

#include <vector>

class OrveArchive;

// An ordered sequence of attribute points.
class OvNDPolyline
{
public:
    std::vector<OvNDPoint> points;
};

OrveArchive& operator<<(OrveArchive& ar, const OvNDPolyline& polyline);
OrveArchive& operator>>(OrveArchive& ar, OvNDPolyline& polyline);
