#pragma once

#include "OvGlSceneObjectsMgr.h"

#include <memory>

class OvGlBmAxesBuilder;

// The scene of a face view: orthographic from the start, it frames the first object
// shown, refits the orthographic range at every view-from preset and draws each frame
// with the builders, the plan-view axes and the boundary rectangle.
class OvGlBmSceneObjectsMgr : public OvGlSceneObjectsMgr
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvGlBmSceneObjectsMgr)

public:
    OvGlBmSceneObjectsMgr();
    ~OvGlBmSceneObjectsMgr() override;

    bool Serialize(OrveArchive& ar) override;
    void SetObjectVisible(OvObjNode* node, bool show) override;
    // A node shown here is built again; any other node is left alone.
    void UpdateProperties(OvObjNode* node) override;
    void UpdateDataInfo(OvObjNode* node) override;
    void UpdateViewInfo(OvObjNode* node) override;
    void Render() override;
    void ViewFrom(double a, double b, double c) override;

    OvGlBmAxesBuilder* GetAxesBuilder() const { return m_pAxes.get(); }

protected:
    // Scales the axis the camera looks along so that the extent along it becomes thin.
    virtual void updateXYZScale();

private:
    std::unique_ptr<OvGlBmAxesBuilder> m_pAxes;
};
