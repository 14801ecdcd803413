#pragma once

#include "OvGlSceneObjectsMgr.h"

#include <memory>

class OvGlSectionAxesBuilder;

// The scene of a section view: orthographic from the start and never lit, it frames
// the first object shown and draws each frame with the builders, the box and the axis lines.
class OvGlSectionSceneObjectsMgr : public OvGlSceneObjectsMgr
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvGlSectionSceneObjectsMgr)

public:
    OvGlSectionSceneObjectsMgr();
    ~OvGlSectionSceneObjectsMgr() override;

    bool Serialize(OrveArchive& ar) override;
    // Builds or drops the node's builder; the axes and the box are drawn by the next frame.
    void SetObjectVisible(OvObjNode* node, bool show) override;
    // A node shown here is built again; any other node is left alone.
    void UpdateProperties(OvObjNode* node) override;
    void UpdateDataInfo(OvObjNode* node) override;
    void UpdateViewInfo(OvObjNode* node) override;
    void Render() override;

    OvGlSectionAxesBuilder* GetAxesBuilder() const { return m_pAxes.get(); }

protected:
    // A section's heights run along y, across its x.
    void proportionHeights(const Ov3DLimit& box) override;

private:
    std::unique_ptr<OvGlSectionAxesBuilder> m_pAxes;
};
