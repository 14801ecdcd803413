#pragma once

#include "OvRendObject.h"

// The display list of a GL builder; the list goes with the holder.
class OvOpenGlRendObject : public OvRendObject
{
public:
    OvOpenGlRendObject();
    ~OvOpenGlRendObject() override;

    // A different id replaces the list: the old one is deleted.
    void SetObjectListID(unsigned int id);
    unsigned int GetObjectListID() const { return m_nListID; }

private:
    unsigned int m_nListID = 0;
};
