/*
 * Keeps a handle's pointer and the array's handle list in step by sending construction, copy,
 * assignment and destruction through Set2DArray.
 */
#include "Ov2DArrayDataRef.h"

#include "Ov2DArrayData.h"

Ov2DArrayDataRef::Ov2DArrayDataRef(Ov2DArrayData* array)
{
    Set2DArray(array);
}

Ov2DArrayDataRef::Ov2DArrayDataRef(const Ov2DArrayDataRef& other)
{
    Set2DArray(other.m_array);
}

Ov2DArrayDataRef& Ov2DArrayDataRef::operator=(const Ov2DArrayDataRef& other)
{
    if (this != &other && m_array != other.m_array)
        Set2DArray(other.m_array);
    return *this;
}

Ov2DArrayDataRef::~Ov2DArrayDataRef()
{
    Set2DArray(nullptr);
}

void Ov2DArrayDataRef::Set2DArray(Ov2DArrayData* array)
{
    // Setting the same array again must not pass through eraseRef, which would free the cells if
    // this were the last handle.
    if (array == m_array)
        return;
    if (m_array)
        m_array->eraseRef(this);
    m_array = array;
    if (m_array)
        m_array->addRef(this);
}
