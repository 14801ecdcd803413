/*
 * Gives gridded objects their common behaviour by asking the attached info object: the counts are
 * read from it on each call and not kept here. createObjectInfo decides the info type, and
 * Get2DGridObjInfo casts to it. Copy and Serialize rely on the base class and add a type check and
 * a version record. There is no geometry at this level, so coordinate conversion hands back its
 * inputs with false.
 */
#include "Ov2DGridObj.h"

#include "OvDataConstants.h"
#include "Ov2DGridObjInfo.h"
#include "OvEventsLog.h"
#include "OvSerializeHelpers.h"

#include <QCoreApplication>

Ov2DGridObj::Ov2DGridObj() = default;

Ov2DGridObj::~Ov2DGridObj() = default;

Ov2DGridObj& Ov2DGridObj::operator=(const Ov2DGridObj& other)
{
    Ov3DObject::operator=(other);
    return *this;
}

bool Ov2DGridObj::Copy(OvDataObject* source)
{
    return validCopySource<Ov2DGridObj, Ov2DGridObjInfo>(source) && Ov3DObject::Copy(source);
}

void Ov2DGridObj::GetDataObjDataFiles(QStringList& files)
{
    Ov3DObject::GetDataObjDataFiles(files);
}

bool Ov2DGridObj::Serialize(OrveArchive& ar)
{
    if (!Ov3DObject::Serialize(ar))
        return false;
    return OvSerializeVersion(ar, this, "Ov2DGridObj");
}

Ov2DGridObjInfo* Ov2DGridObj::Get2DGridObjInfo()
{
    return dynamic_cast<Ov2DGridObjInfo*>(GetDataObjInfo());
}

quint32 Ov2DGridObj::GetColCount()
{
    const Ov2DGridObjInfo* info = Get2DGridObjInfo();
    // Without a grid info the count is 0, so two objects that both lack one compare as equal in
    // IsSameRowCols.
    return info ? info->colCount : 0;
}

quint32 Ov2DGridObj::GetRowCount()
{
    const Ov2DGridObjInfo* info = Get2DGridObjInfo();
    return info ? info->rowCount : 0;
}

bool Ov2DGridObj::CoordToIndex(double x, double y, double z, double& i, double& j, double& k)
{
    i = x;
    j = y;
    k = z;
    return false;
}

bool Ov2DGridObj::IndexToCoord(double i, double j, double k, double& x, double& y, double& z)
{
    x = i;
    y = j;
    z = k;
    return false;
}

bool Ov2DGridObj::IsSameRowCols(Ov2DGridObj& other)
{
    if (GetColCount() == other.GetColCount() && GetRowCount() == other.GetRowCount())
        return true;
    OutputEventsLog(OvEventsLog::eInformation, g_strGridSizeMismatch);
    return false;
}

OvDataObjectInfo* Ov2DGridObj::createObjectInfo()
{
    return new Ov2DGridObjInfo;
}
