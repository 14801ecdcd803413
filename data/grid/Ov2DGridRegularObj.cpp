#include "Ov2DGridRegularObj.h"

#include "Ov2DGridRegularObjInfo.h"
#include "OrveArchive.h"
#include "OvDataMsgRoute.h"
#include "OvEventsLog.h"
#include "OvSerializeHelpers.h"
#include "OvTDataMatrix2DFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("Ov2DGridRegularObj", text);
}

} // namespace

Ov2DGridRegularObj::Ov2DGridRegularObj() = default;

Ov2DGridRegularObj::~Ov2DGridRegularObj() = default;

Ov2DGridRegularObj& Ov2DGridRegularObj::operator=(const Ov2DGridRegularObj& other)
{
    if (this == &other)
        return *this;
    // Reading the other grid's info creates it on first use, which is not a change of state.
    auto& source = const_cast<Ov2DGridRegularObj&>(other);
    Ov2DGridObj::operator=(other);
    OvDataObjectInfo* info = GetDataObjInfo();
    info->Copy(source.GetDataObjInfo());
    info->objectID = GetID();
    OvTDataMatrix2D<double> values;
    if (source.GetGridDataArray(values))
        SetGridDataArray(values);
    return *this;
}

Ov2DGridRegularObjInfo* Ov2DGridRegularObj::GetRegularGridObjInfo()
{
    return dynamic_cast<Ov2DGridRegularObjInfo*>(GetDataObjInfo());
}

OvDataObjectInfo* Ov2DGridRegularObj::createObjectInfo()
{
    return new Ov2DGridRegularObjInfo;
}

QString Ov2DGridRegularObj::getGridArrayFileName() const
{
    return m_side.GetPermanentFileName(GetID());
}

void Ov2DGridRegularObj::GetDataObjDataFiles(QStringList& files)
{
    Ov2DGridObj::GetDataObjDataFiles(files);
    m_side.AppendDataFiles(GetID(), files);
}

bool Ov2DGridRegularObj::SetGridDataArray(const OvTDataMatrix2D<double>& m)
{
    return m_side.WriteValues(GetID(), [&](const QString& name) { return OvTDataMatrix2DFile<double>(name).Write(m); });
}

bool Ov2DGridRegularObj::GetGridDataArray(OvTDataMatrix2D<double>& m, const Ov2DSampleRateParam* rate) const
{
    const QString name = m_side.GetReadFileName(GetID());
    if (name.isEmpty()) {
        OutputEventsLog(OvEventsLog::eCritical, translated("Fail to find data file to read!"));
        return false;
    }
    return OvTDataMatrix2DFile<double>(name).ReadMatrix(m, rate);
}

bool Ov2DGridRegularObj::Copy(OvDataObject* source)
{
    auto* grid = dynamic_cast<Ov2DGridRegularObj*>(source);
    if (!grid || grid == this)
        return false;
    auto* info = dynamic_cast<Ov2DGridRegularObjInfo*>(grid->GetDataObjInfo());
    if (!info || !info->IsValid())
        return false;
    // The copy is complete before anything of this object changes.
    return m_side.CopyFrom(grid->m_side, grid->GetID(), GetID(), [&] { return Ov2DGridObj::Copy(source); });
}

bool Ov2DGridRegularObj::Serialize(OrveArchive& ar)
{
    if (!Ov2DGridObj::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "Ov2DGridRegularObj"))
        return false;
    return !ar.IsStoring() || m_side.MoveToPermanent(GetID());
}

bool Ov2DGridRegularObj::scalarValues(double v, bool multiply, OvTDataMatrix2D<double>& m)
{
    if (!GetGridDataArray(m))
        return false;
    m.SetInvalidValue(GetInvalidValue());
    if (multiply)
        m.MultiplyConstant(v);
    else
        m.AddConstant(v);
    return true;
}

bool Ov2DGridRegularObj::isUsableDivisor(double v)
{
    return std::fabs(v) >= 1e-6 && v != GetInvalidValue();
}

bool Ov2DGridRegularObj::combineValues(Ov2DGridRegularObj& other, const MatrixOperation& operation,
                                       OvTDataMatrix2D<double>& m)
{
    if (!IsSameRowCols(other))
        return false;
    OvTDataMatrix2D<double> otherValues;
    if (!GetGridDataArray(m) || !other.GetGridDataArray(otherValues))
        return false;
    m.SetInvalidValue(GetInvalidValue());
    otherValues.SetInvalidValue(other.GetInvalidValue());
    operation(m, otherValues);
    return true;
}

bool Ov2DGridRegularObj::fillResult(Ov2DGridRegularObj& result, const QString& name,
                                    const OvTDataMatrix2D<double>& values)
{
    result.SetID(OvObject::CreateUniqueID());
    result.SetName(name);
    auto* info = dynamic_cast<Ov3DObjectInfo*>(result.GetDataObjInfo());
    if (!info || !info->Copy(GetDataObjInfo()))
        return false;
    info->objectID = result.GetID();
    info->histogram.Clear();
    info->dataMax = values.GetMaxValue();
    info->dataMin = values.GetMinValue();
    info->limit.SetMaxZ(info->dataMax);
    info->limit.SetMinZ(info->dataMin);
    return result.SetGridDataArray(values);
}

Ov2DGridRegularObj* Ov2DGridRegularObj::scalarOperation(double v, bool multiply)
{
    OvTDataMatrix2D<double> values;
    if (!scalarValues(v, multiply, values))
        return nullptr;
    return buildResult<Ov2DGridRegularObj>(GetName(), values);
}

Ov2DGridRegularObj* Ov2DGridRegularObj::gridOperation(Ov2DGridRegularObj& other, const MatrixOperation& operation)
{
    OvTDataMatrix2D<double> values;
    if (!combineValues(other, operation, values))
        return nullptr;
    return buildResult<Ov2DGridRegularObj>(other.GetName(), values);
}

Ov2DGridRegularObj* Ov2DGridRegularObj::operator+(double v)
{
    return scalarOperation(v, false);
}

Ov2DGridRegularObj* Ov2DGridRegularObj::operator-(double v)
{
    return scalarOperation(-v, false);
}

Ov2DGridRegularObj* Ov2DGridRegularObj::operator*(double v)
{
    return scalarOperation(v, true);
}

Ov2DGridRegularObj* Ov2DGridRegularObj::operator/(double v)
{
    return isUsableDivisor(v) ? scalarOperation(1.0 / v, true) : nullptr;
}

Ov2DGridRegularObj* Ov2DGridRegularObj::operator+(Ov2DGridRegularObj& other)
{
    return gridOperation(other, addMatrix);
}

Ov2DGridRegularObj* Ov2DGridRegularObj::operator-(Ov2DGridRegularObj& other)
{
    return gridOperation(other, subtractMatrix);
}

Ov2DGridRegularObj* Ov2DGridRegularObj::operator*(Ov2DGridRegularObj& other)
{
    return gridOperation(other, multiplyMatrix);
}

Ov2DGridRegularObj* Ov2DGridRegularObj::operator/(Ov2DGridRegularObj& other)
{
    return gridOperation(other, divideMatrix);
}
