#pragma once

#include <QString>

// Message texts and file flags of the data library, built while it loads.
extern const QString g_strGridSizeMismatch;
extern const QString g_strSurfaceGeometryMismatch;
extern const QString g_strContourCurvesFileFlag;
extern const QString g_strIrregularSurfaceFileFlag;
extern const QString g_strScatteredAttrPointsFileFlag;
extern const QString g_strScatteredPointsFileFlag;
