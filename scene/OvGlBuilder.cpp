/*
 * Keeps a builder's drawing as a display list number inside its render object and draws by calling
 * that list. Build resets the number, a subclass compiles and stores a new one, and Draw does
 * nothing while it is 0. Large geometry bypasses the list and goes through vertex arrays with the
 * scene camera's matrix.
 */
#include "OvGlBuilder.h"

#include "OvGlCamera.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlVertexArrays.h"
#include "OvOpenGlRendObject.h"

#include <GL/gl.h>

#include <cmath>

OV_IMPLEMENT_RUNTIME(OvGlBuilder, OvDataObjBuilder, sizeof(OvGlBuilder))

namespace {
int s_lastGlName = 0;
}

OvGlBuilder::OvGlBuilder() : m_nGlName(createUinqueGlName())
{
    setRendObject(std::make_unique<OvOpenGlRendObject>());
}

OvGlBuilder::~OvGlBuilder() = default;

// Counts from 1, so a value below 1 can stand for a name not yet given.
int OvGlBuilder::createUinqueGlName()
{
    return ++s_lastGlName;
}

int OvGlBuilder::GetUinqueGlName()
{
    if (m_nGlName < 1)
        m_nGlName = createUinqueGlName();
    return m_nGlName;
}

// If the base class refuses the node, the list number is left as it was.
bool OvGlBuilder::Build(OvObjNode* node)
{
    if (!OvDataObjBuilder::Build(node))
        return false;
    if (OvOpenGlRendObject* object = GetGlRendObject())
        object->SetObjectListID(0);
    return true;
}

void OvGlBuilder::Draw()
{
    const unsigned int id = GetObjectListID();
    if (id != 0)
        glCallList(id);
}

OvOpenGlRendObject* OvGlBuilder::GetGlRendObject() const
{
    return dynamic_cast<OvOpenGlRendObject*>(GetRendObj());
}

unsigned int OvGlBuilder::GetObjectListID() const
{
    const OvOpenGlRendObject* object = GetGlRendObject();
    return object ? object->GetObjectListID() : 0;
}

void OvGlBuilder::SetObjectListID(unsigned int id)
{
    if (OvOpenGlRendObject* object = GetGlRendObject())
        object->SetObjectListID(id);
}

// Cross product of the edges from p0, scaled to length 1. For (0,0,0), (2,0,0), (0,2,0) it is
// (0,0,4), then (0,0,1); swapping p1 and p2 flips the sign.
void OvGlBuilder::norm(const double* p0, const double* p1, const double* p2, double* out)
{
    const double a[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
    const double b[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
    const double length = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
    if (!(length > 0.0)) {
        out[0] = out[1] = out[2] = 0.0;
        return;
    }
    out[0] /= length;
    out[1] /= length;
    out[2] /= length;
}

void OvGlBuilder::drawArrays(const OvGlVertexArrays& arrays) const
{
    drawArrays(arrays, 0, nullptr);
}

// Outside a GL scene the arrays get a null matrix.
qint64 OvGlBuilder::drawArrays(const OvGlVertexArrays& arrays, qint64 first, const std::function<bool()>& more) const
{
    auto* scene = dynamic_cast<OvGlSceneObjectsMgr*>(GetSceneObjectManager());
    return arrays.Draw(scene ? scene->GetCamera()->GetModelViewMatrix() : nullptr, first, more);
}
