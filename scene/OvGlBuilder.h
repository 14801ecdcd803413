#pragma once

#include "OvDataObjBuilder.h"

#include <functional>

class OvGlVertexArrays;
class OvOpenGlRendObject;

// The base of every GL builder: it compiles its drawing into one display list, draws
// by calling it and carries a process-wide unique selection name for picking.
class OvGlBuilder : public OvDataObjBuilder
{
    OV_DECLARE_RUNTIME(OvGlBuilder)

public:
    OvGlBuilder();
    ~OvGlBuilder() override;

    // Records the node and drops the current list; subclasses then compile their own.
    bool Build(OvObjNode* node) override;
    void Draw() override;

    OvOpenGlRendObject* GetGlRendObject() const;
    unsigned int GetObjectListID() const;
    void SetObjectListID(unsigned int id);
    int GetUinqueGlName();

protected:
    static int createUinqueGlName();
    // The unit normal of the triangle p0, p1, p2; a degenerate triangle gives the zero vector, never NaN.
    static void norm(const double* p0, const double* p1, const double* p2, double* out);
    // Draws large geometry kept in vertex arrays, placed through the scene camera's exact
    // model-view when the scene is a GL scene. Call it from Draw, never while compiling a
    // list: it reads the current matrix.
    void drawArrays(const OvGlVertexArrays& arrays) const;
    // The strips from first on while more says so; the strip to go on from.
    qint64 drawArrays(const OvGlVertexArrays& arrays, qint64 first, const std::function<bool()>& more) const;

private:
    int m_nGlName;
};
