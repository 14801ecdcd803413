#pragma once

class Ov2DArrayData;

// A handle on a shared Ov2DArrayData. Every handle that points to an array is
// registered with it, whether made by construction, copy, assignment or
// Set2DArray, so destroying the array always leaves its handles pointing nowhere.
class Ov2DArrayDataRef
{
    friend class Ov2DArrayData;

public:
    Ov2DArrayDataRef() = default;
    explicit Ov2DArrayDataRef(Ov2DArrayData* array);
    Ov2DArrayDataRef(const Ov2DArrayDataRef& other);
    Ov2DArrayDataRef& operator=(const Ov2DArrayDataRef& other);
    virtual ~Ov2DArrayDataRef();

    // Lets go of the current array (which frees its cells when this was its last
    // handle), then points to array.
    void Set2DArray(Ov2DArrayData* array);
    Ov2DArrayData* Get2DArray() const { return m_array; }

private:
    Ov2DArrayData* m_array = nullptr;
};
