#pragma once

#include "OvGlBuilder.h"
#include "OvGlVertexArrays.h"

#include <QColor>

#include <vector>

// Draws a contour in a 3D or face view: one line strip per curve, in its level's colour,
// width and line style from the node's view info; hidden levels and short curves are left
// out, and with projection on every curve lies on the chosen axis plane. The strips live
// in vertex arrays relative to one local origin, so curves at map coordinates keep their
// precision.
class OvGlContourBuilder : public OvGlBuilder
{
    OV_DECLARE_RUNTIME(OvGlContourBuilder)

public:
    struct LevelStrips
    {
        QColor color;
        float width = 1.0f;
        qint32 lineStyle = 0;
        OvGlVertexArrays arrays;
    };

    OvGlContourBuilder();
    ~OvGlContourBuilder() override;

    bool Build(OvObjNode* node) override;
    void FindLimit() override;
    void Draw() override;

    // Fills the strips from the contour's curves and the view info; false without a
    // contour with levels or without its view info.
    virtual bool BuildObjectList(OvObjNode* node);

    const std::vector<LevelStrips>& GetStrips() const { return m_strips; }
    // The stipple of a pen style: dash, dot, dash-dot, dash-dot-dot; solid otherwise.
    static unsigned short StipplePattern(qint32 penStyle);

private:
    std::vector<LevelStrips> m_strips;
};
