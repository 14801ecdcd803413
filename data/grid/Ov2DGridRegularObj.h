#pragma once

#include "Ov2DGridObj.h"
#include "Ov2DSampleRateParam.h"
#include "OvSideDataFile.h"
#include "OvTDataMatrix2D.h"

#include <functional>
#include <memory>
#include <new>

class Ov2DGridRegularObjInfo;

// A regular grid whose node values live in a grid value file beside the project:
// SetGridDataArray writes a new temporary data file, saving the object moves it
// over the array file ("<object file base>.grdreg"), and every GetGridDataArray
// reads the newest of the two. No values are held in memory.
class Ov2DGridRegularObj : public Ov2DGridObj
{
    OV_DECLARE_RUNTIME(Ov2DGridRegularObj)

public:
    Ov2DGridRegularObj();
    ~Ov2DGridRegularObj() override;
    // Takes the other grid's name, info (keeping this object's id) and values.
    Ov2DGridRegularObj& operator=(const Ov2DGridRegularObj& other);

    bool Copy(OvDataObject* source) override;
    void GetDataObjDataFiles(QStringList& files) override;
    void GetDataObjValueFiles(QStringList& files) override;
    bool Serialize(OrveArchive& ar) override;

    // The info as a regular grid info; null when it is of another kind.
    virtual Ov2DGridRegularObjInfo* GetRegularGridObjInfo();
    // Writes m as the grid's new values; the previous values stay when this fails.
    virtual bool SetGridDataArray(const OvTDataMatrix2D<double>& m);
    // Reads all values, or the sub-sample rate describes.
    virtual bool GetGridDataArray(OvTDataMatrix2D<double>& m, const Ov2DSampleRateParam* rate = nullptr) const;

    // How many of the values keep(value) takes, read from the value file a block at a time, without
    // a copy of the grid; false, and nothing told, when they cannot be read.
    bool CountValues(const std::function<bool(double)>& keep, quint64& count) const;

    // The temporary data file holding values not saved yet; empty when there is none.
    QString GetDataFileName() const { return m_side.GetTempFileName(); }
    // Changes whenever the values may have changed (see OvSideDataFile::GetValuesStamp).
    quint64 GetValuesStamp() const { return m_side.GetValuesStamp(); }

    // Each returns a new grid (fresh id, not in the project, owned by the caller) or
    // null; the operands never change.
    Ov2DGridRegularObj* operator+(double v);
    Ov2DGridRegularObj* operator-(double v);
    Ov2DGridRegularObj* operator*(double v);
    Ov2DGridRegularObj* operator/(double v);
    Ov2DGridRegularObj* operator+(Ov2DGridRegularObj& other);
    Ov2DGridRegularObj* operator-(Ov2DGridRegularObj& other);
    Ov2DGridRegularObj* operator*(Ov2DGridRegularObj& other);
    Ov2DGridRegularObj* operator/(Ov2DGridRegularObj& other);

    static constexpr const char* kArrayFileSuffix = ".grdreg";

protected:
    OvDataObjectInfo* createObjectInfo() override;
    // The array file in the project folder: the object file's name with ".grdreg".
    virtual QString getGridArrayFileName() const;

    enum class Arithmetic { Add, Subtract, Multiply, Divide };

    // The arithmetic operators of this class and its subclasses: a new Grid (fresh
    // id, this grid's info with the new value range) holding this grid's values
    // combined with v, named as this grid; null when the values cannot be read or
    // v cannot divide them.
    template <class Grid>
    Grid* arithmeticResult(Arithmetic operation, double v)
    {
        OvTDataMatrix2D<double> values;
        return combineValues(operation, v, values) ? newResult<Grid>(GetName(), values) : nullptr;
    }
    // The same with the other grid's values node by node, named as the other grid;
    // null when the counts differ or a read fails.
    template <class Grid>
    Grid* arithmeticResult(Arithmetic operation, Ov2DGridRegularObj& other)
    {
        OvTDataMatrix2D<double> values;
        return combineValues(operation, other, values) ? newResult<Grid>(other.GetName(), values) : nullptr;
    }

private:
    // This grid's values combined with v, blanks kept.
    bool combineValues(Arithmetic operation, double v, OvTDataMatrix2D<double>& m);
    // Both grids' values combined node by node, each judged by its own blank value.
    bool combineValues(Arithmetic operation, Ov2DGridRegularObj& other, OvTDataMatrix2D<double>& m);
    // Posts a Warning naming this grid when an operation blanked nodes that gave no finite number.
    void reportBlanked(size_t blanked);
    // Gives result a fresh id, the name, a copy of this object's info with the value
    // range of values, and values as its data; false when the values were not written.
    bool fillResult(Ov2DGridRegularObj& result, const QString& name, const OvTDataMatrix2D<double>& values);

    template <class Grid>
    Grid* newResult(const QString& name, const OvTDataMatrix2D<double>& values)
    {
        std::unique_ptr<Grid> result(new (std::nothrow) Grid);
        if (!result || !fillResult(*result, name, values))
            return nullptr;
        return result.release();
    }

    OvSideDataFile m_side{QString::fromLatin1(kArrayFileSuffix)};
};
