/*
 * Stores a regular grid's node values in side files handled by m_side, while the metadata lives in
 * the info object. Reads and writes hand m_side the object's id and a function that works on the
 * file name it supplies, so values pass through memory only as a matrix for the length of a call.
 * Arithmetic reads the operands into matrices in combineValues, which combines them in place and
 * logs nodes that became blank; fillResult then turns a matrix into a new grid with its own id,
 * metadata and values. Storing the object also moves its values to their permanent place.
 */
#include "Ov2DGridRegularObj.h"

#include "Ov2DGridRegularObjInfo.h"
#include "OrveArchive.h"
#include "OvEventsLog.h"
#include "OvSerializeHelpers.h"
#include "OvTDataMatrix2DFile.h"

#include <QCoreApplication>

#include <cmath>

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
    // Set after the copy, so that the info names this object whatever id the copy brought along.
    info->objectID = GetID();
    OvTDataMatrix2D<double> values;
    // Values go through a matrix and are written under this object's own id, so the two grids do
    // not share a file. If the other grid's values cannot be read, nothing is written here.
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

void Ov2DGridRegularObj::GetDataObjValueFiles(QStringList& files)
{
    m_side.AppendValueFiles(files);
}

bool Ov2DGridRegularObj::SetGridDataArray(const OvTDataMatrix2D<double>& m)
{
    return m_side.WriteValues(GetID(), [&](const QString& name) { return OvTDataMatrix2DFile<double>(name).Write(m); });
}

bool Ov2DGridRegularObj::GetGridDataArray(OvTDataMatrix2D<double>& m, const Ov2DSampleRateParam* rate) const
{
    // The rate is handed on to the file reader; a null rate is the caller's way of giving none.
    return m_side.ReadValues(GetID(),
                             [&](const QString& name) { return OvTDataMatrix2DFile<double>(name).ReadMatrix(m, rate); });
}

bool Ov2DGridRegularObj::CountValues(const std::function<bool(double)>& keep, quint64& count) const
{
    const QString name = m_side.GetReadFileName(GetID());
    // An empty name means there is no file to read, and the call fails before the count is
    // touched.
    return !name.isEmpty() && OvTDataMatrix2DFile<double>(name).CountCells(keep, count);
}

bool Ov2DGridRegularObj::Copy(OvDataObject* source)
{
    // Null when the source is refused. Copying onto itself is refused as well, as source and
    // target files would belong to the same id.
    auto* grid = validCopySource<Ov2DGridRegularObj, Ov2DGridRegularObjInfo>(source);
    if (!grid || grid == this)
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
    // Only storing goes on to move the values, and only once the object's record and version are
    // written, so a failure before that leaves the value file where it is. Loading ends here with
    // true.
    return !ar.IsStoring() || m_side.MoveToPermanent(GetID());
}

void Ov2DGridRegularObj::reportBlanked(size_t blanked)
{
    if (blanked > 0)
        OutputEventsLog(OvEventsLog::eWarning,
                        QCoreApplication::translate("Ov2DGridRegularObj",
                                                    "%1 nodes of %2 gave no finite number and are blank.")
                            .arg(QString::number(blanked), GetName()));
}

// Reads this grid's values into m and applies the number to them there; the stored values stay as
// they are. False means that the divisor was refused or the read failed, while nodes that became
// blank are only logged and the result is still true.
bool Ov2DGridRegularObj::combineValues(Arithmetic operation, double v, OvTDataMatrix2D<double>& m)
{
    // A divisor about zero or equal to the blank value is refused before any read.
    if (operation == Arithmetic::Divide && (std::fabs(v) < 1e-6 || v == GetInvalidValue()))
        return false;
    if (!GetGridDataArray(m))
        return false;
    // The matrix must know the blank value before the arithmetic, or blank nodes would be treated
    // as ordinary numbers.
    m.SetInvalidValue(GetInvalidValue());
    size_t blanked = 0;
    switch (operation) {
    case Arithmetic::Add:
        blanked = m.AddConstant(v);
        break;
    case Arithmetic::Subtract:
        // Subtraction and division reuse the other two operations: taking away 3 adds -3, and
        // dividing by 4 multiplies by 0.25. The check above keeps the reciprocal within about a
        // million in size.
        blanked = m.AddConstant(-v);
        break;
    case Arithmetic::Multiply:
        blanked = m.MultiplyConstant(v);
        break;
    case Arithmetic::Divide:
        blanked = m.MultiplyConstant(1.0 / v);
        break;
    }
    reportBlanked(blanked);
    return true;
}

// Combines two grids node by node, with the result in m and neither grid's stored values changed.
bool Ov2DGridRegularObj::combineValues(Arithmetic operation, Ov2DGridRegularObj& other, OvTDataMatrix2D<double>& m)
{
    // Compares columns and rows separately, so 120 x 80 against 80 x 120 is refused although both
    // have 9600 nodes. The mismatch is logged there.
    if (!IsSameRowCols(other))
        return false;
    OvTDataMatrix2D<double> otherValues;
    if (!GetGridDataArray(m) || !other.GetGridDataArray(otherValues))
        return false;
    // Each matrix gets the blank value of its own grid, as the two grids may use different ones.
    m.SetInvalidValue(GetInvalidValue());
    otherValues.SetInvalidValue(other.GetInvalidValue());
    size_t blanked = 0;
    switch (operation) {
    case Arithmetic::Add:
        blanked = m.Add(otherValues);
        break;
    case Arithmetic::Subtract:
        blanked = m.Subtract(otherValues);
        break;
    case Arithmetic::Multiply:
        blanked = m.Multiply(otherValues);
        break;
    case Arithmetic::Divide:
        blanked = m.Divide(otherValues);
        break;
    }
    reportBlanked(blanked);
    return true;
}

// Makes result a grid of its own from the computed values, with this grid's metadata as the
// starting point. On false, result may already have its new id, name and part of the info, so it
// should not be used as a finished grid.
bool Ov2DGridRegularObj::fillResult(Ov2DGridRegularObj& result, const QString& name,
                                    const OvTDataMatrix2D<double>& values)
{
    // The new id comes first because the info and the value file below are both tied to it.
    result.SetID(OvObject::CreateUniqueID());
    result.SetName(name);
    auto* info = dynamic_cast<Ov3DObjectInfo*>(result.GetDataObjInfo());
    if (!info || !info->Copy(GetDataObjInfo()))
        return false;
    // The copied info describes this grid, so the parts that no longer hold are replaced: the id,
    // the histogram of the old values and the value range.
    info->objectID = result.GetID();
    info->histogram.Clear();
    const double minimum = values.GetMinValue(), maximum = values.GetMaxValue();
    if (auto* grid = dynamic_cast<Ov2DGridObjInfo*>(info)) {
        // Goes through SetValueRange so that a result with no valid node gets the mark instead of
        // an inverted range. Adding 10 to values of 2 .. 7 gives 12 .. 17 here and in the extent's
        // z.
        grid->SetValueRange(minimum, maximum);
    } else {
        info->dataMax = maximum;
        info->dataMin = minimum;
        info->limit.SetMaxZ(maximum);
        info->limit.SetMinZ(minimum);
    }
    return result.SetGridDataArray(values);
}

// The operators differ only in the operation they pass and in whether the right operand is a
// number or a grid. They return a pointer, so the operands are left alone and calls cannot be
// chained like plain numbers.
Ov2DGridRegularObj* Ov2DGridRegularObj::operator+(double v)
{
    return arithmeticResult<Ov2DGridRegularObj>(Arithmetic::Add, v);
}

Ov2DGridRegularObj* Ov2DGridRegularObj::operator-(double v)
{
    return arithmeticResult<Ov2DGridRegularObj>(Arithmetic::Subtract, v);
}

Ov2DGridRegularObj* Ov2DGridRegularObj::operator*(double v)
{
    return arithmeticResult<Ov2DGridRegularObj>(Arithmetic::Multiply, v);
}

Ov2DGridRegularObj* Ov2DGridRegularObj::operator/(double v)
{
    return arithmeticResult<Ov2DGridRegularObj>(Arithmetic::Divide, v);
}

Ov2DGridRegularObj* Ov2DGridRegularObj::operator+(Ov2DGridRegularObj& other)
{
    return arithmeticResult<Ov2DGridRegularObj>(Arithmetic::Add, other);
}

Ov2DGridRegularObj* Ov2DGridRegularObj::operator-(Ov2DGridRegularObj& other)
{
    return arithmeticResult<Ov2DGridRegularObj>(Arithmetic::Subtract, other);
}

Ov2DGridRegularObj* Ov2DGridRegularObj::operator*(Ov2DGridRegularObj& other)
{
    return arithmeticResult<Ov2DGridRegularObj>(Arithmetic::Multiply, other);
}

// Unlike the division by a number, no divisor is refused beforehand: the matrix division deals
// with each node, and those it blanks are counted and logged.
Ov2DGridRegularObj* Ov2DGridRegularObj::operator/(Ov2DGridRegularObj& other)
{
    return arithmeticResult<Ov2DGridRegularObj>(Arithmetic::Divide, other);
}
