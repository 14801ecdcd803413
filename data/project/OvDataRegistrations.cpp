/*
 * Registers the library's persistent classes and defines the shared texts of OvDataConstants.h.
 * Each registration names a class and its base, and OvDataObjectProxy relies on them: it loads the
 * class named in an object file, checks with IsDerivedFrom that it is a data object, and creates
 * it with InstanceObject. The base given must therefore match the real one; OvDatumBoundary, for
 * example, reaches OvDataObject through Ov3DObject. Definitions in one source file are initialised
 * from top to bottom, but the order between source files is not fixed, so initialisers elsewhere
 * must not count on these strings.
 */
#include "OvDataConstants.h"

#include "Ov2DGridIrregularObj.h"
#include "Ov2DGridIrregularObjInfo.h"
#include "Ov2DGridObj.h"
#include "Ov2DGridObjInfo.h"
#include "Ov2DGridRegularObj.h"
#include "Ov2DGridRegularObjInfo.h"
#include "Ov3DFault.h"
#include "Ov3DFaultInfo.h"
#include "Ov3DObject.h"
#include "Ov3DObjectInfo.h"
#include "Ov3DVolumeBase.h"
#include "Ov3DVolumeBaseInfo.h"
#include "OvContour.h"
#include "OvContourInfo.h"
#include "OvDataObject.h"
#include "OvDataObjectInfo.h"
#include "OvDataObjectsManager.h"
#include "OvDatumBoundary.h"
#include "OvDatumBoundaryInfo.h"
#include "OvDelaunayTriangle.h"
#include "OvDelaunayTriangleInfo.h"
#include "OvFolderObject.h"
#include "OvFolderObjectInfo.h"
#include "OvIrreSurface.h"
#include "OvIrreSurfaceInfo.h"
#include "OvObjectManager.h"
#include "OvPolylineObj.h"
#include "OvPolylineObjInfo.h"
#include "OvPolylineSetObj.h"
#include "OvPolylineSetObjInfo.h"
#include "OvRegularSlice.h"
#include "OvRegularSliceInfo.h"
#include "OvScatteredAttrPoints.h"
#include "OvScatteredAttrPointsInfo.h"
#include "OvScatteredPoints.h"
#include "OvScatteredPointsInfo.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"
#include "OvTextureSurface.h"
#include "OvTextureSurfaceInfo.h"
#include "OvTriangleMesh.h"
#include "OvTriangleMeshInfo.h"

#include <QCoreApplication>

// Every persistent class of the library registers here, in this order, while the
// library loads: an object file names its class and is recreated from it. The first
// registration of a name wins, so the order decides between equal names.
OV_IMPLEMENT_RUNTIME(Ov2DGridIrregularObjInfo, Ov2DGridObjInfo, 208)
OV_IMPLEMENT_RUNTIME(Ov2DGridIrregularObj, Ov2DGridObj, 32)
OV_IMPLEMENT_RUNTIME(Ov2DGridObjInfo, Ov3DObjectInfo, 208)
OV_IMPLEMENT_RUNTIME(Ov2DGridObj, Ov3DObject, 32)
OV_IMPLEMENT_RUNTIME(Ov2DGridRegularObjInfo, Ov2DGridObjInfo, 256)
OV_IMPLEMENT_RUNTIME(Ov2DGridRegularObj, Ov2DGridObj, 40)
OV_IMPLEMENT_RUNTIME(Ov3DFaultInfo, Ov3DObjectInfo, 192)
OV_IMPLEMENT_RUNTIME(Ov3DFault, Ov3DObject, 48)
OV_IMPLEMENT_RUNTIME(Ov3DObjectInfo, OvDataObjectInfo, 192)
OV_IMPLEMENT_RUNTIME(Ov3DObject, OvDataObject, 32)
OV_IMPLEMENT_RUNTIME(Ov3DVolumeBaseInfo, Ov3DObjectInfo, 208)
OV_IMPLEMENT_RUNTIME(Ov3DVolumeBase, Ov3DObject, 64)
OV_IMPLEMENT_RUNTIME(OvContourInfo, Ov3DObjectInfo, 192)
OV_IMPLEMENT_RUNTIME(OvContour, Ov3DObject, 40)
OV_IMPLEMENT_RUNTIME(OvDataObjectInfo, OvObject, 144)
OV_IMPLEMENT_RUNTIME(OvDataObject, OvObject, 32)
OV_IMPLEMENT_RUNTIME(OvDataObjectsManager, OvObject, 40)
OV_IMPLEMENT_RUNTIME(OvDatumBoundaryInfo, Ov3DObjectInfo, 192)
OV_IMPLEMENT_RUNTIME(OvDatumBoundary, Ov3DObject, 48)
OV_IMPLEMENT_RUNTIME(OvDelaunayTriangleInfo, Ov3DObjectInfo, 192)
OV_IMPLEMENT_RUNTIME(OvDelaunayTriangle, Ov3DObject, 56)
OV_IMPLEMENT_RUNTIME(OvFolderObjectInfo, OvDataObjectInfo, 144)
OV_IMPLEMENT_RUNTIME(OvFolderObject, OvDataObject, 32)
OV_IMPLEMENT_RUNTIME(OvIrreSurfaceInfo, Ov2DGridIrregularObjInfo, 224)
OV_IMPLEMENT_RUNTIME(OvIrreSurface, Ov2DGridIrregularObj, 40)
OV_IMPLEMENT_RUNTIME(OvObjectManager, OvObject, 40)
OV_IMPLEMENT_RUNTIME(OvPolylineObjInfo, Ov3DObjectInfo, 192)
OV_IMPLEMENT_RUNTIME(OvPolylineObj, Ov3DObject, 56)
OV_IMPLEMENT_RUNTIME(OvPolylineSetObjInfo, Ov3DObjectInfo, 192)
OV_IMPLEMENT_RUNTIME(OvPolylineSetObj, Ov3DObject, 32)
OV_IMPLEMENT_RUNTIME(OvRegularSliceInfo, Ov2DGridRegularObjInfo, 272)
OV_IMPLEMENT_RUNTIME(OvScatteredAttrPointsInfo, Ov3DObjectInfo, 208)
OV_IMPLEMENT_RUNTIME(OvScatteredAttrPoints, Ov3DObject, 40)
OV_IMPLEMENT_RUNTIME(OvScatteredPointsInfo, Ov3DObjectInfo, 200)
OV_IMPLEMENT_RUNTIME(OvScatteredPoints, Ov3DObject, 40)
OV_IMPLEMENT_RUNTIME(OvSurfaceInfo, Ov2DGridRegularObjInfo, 288)
OV_IMPLEMENT_RUNTIME(OvSurface, Ov2DGridRegularObj, 40)
OV_IMPLEMENT_RUNTIME(OvTextureSurfaceInfo, OvSurfaceInfo, 312)
OV_IMPLEMENT_RUNTIME(OvTextureSurface, OvSurface, 40)
OV_IMPLEMENT_RUNTIME(OvTriangleMeshInfo, Ov3DObjectInfo, 192)
OV_IMPLEMENT_RUNTIME(OvTriangleMesh, Ov3DObject, 64)
OV_IMPLEMENT_RUNTIME(OvRegularSlice, Ov2DGridRegularObj, 40)

// Texts and file flags built while the library loads.
const QString g_strGridSizeMismatch =
    QCoreApplication::translate("Ov2DGridObj", "Two grids do not have same row count or same column count");
// The text is looked up once, under the context "OvSurface" and with the English wording as its
// key. Changing the wording here also means changing it in the translations, or the lookup falls
// back to English.
const QString g_strSurfaceGeometryMismatch =
    QCoreApplication::translate("OvSurface", "Two grids do not have the same min or max (x, y) coordinate.");
// Unlike the two messages above, the flags do not go through translate(), so they are the same in
// every language. QStringLiteral lays out their characters at compile time.
const QString g_strContourCurvesFileFlag = QStringLiteral("OV_KELVARI_MIRS_CONTOUR_CURVES_FILE_FLAG_V1");
// This flag ends in "VERSION1" where the contour flag ends in "V1", so the version cannot be cut
// from the flags by one common pattern.
const QString g_strIrregularSurfaceFileFlag =
    QStringLiteral("OV_KELVARI_MIRS_IRREGULAR_SURFACE_DATA_BINARY_FILE_VERSION1");
// The only one of the four flags without a version number at its end.
const QString g_strScatteredAttrPointsFileFlag = QStringLiteral("OV_KELVARI_MIRS_SCATTERED_ATTR_POINTS_FLAG");
// It has "POINT" where the flag above has "POINTS"; the spelling is part of the value and has to
// be kept exactly.
const QString g_strScatteredPointsFileFlag =
    QStringLiteral("OV_KELVARI_MIRS_SCATTERED_POINT_DATA_BINARY_FILE_VERSION1");
