#pragma once

#include "OvGlSceneObjectsMgr.h"

#include <memory>

class OvGl3DAxesBuilder;

// The scene of a 3D view: it frames the first object shown, and draws each frame
// with the builders, the axes, the bounding box and the compass.
class OvGl3DSceneObjectsMgr : public OvGlSceneObjectsMgr
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvGl3DSceneObjectsMgr)

public:
    OvGl3DSceneObjectsMgr();
    ~OvGl3DSceneObjectsMgr() override;

    bool Serialize(OrveArchive& ar) override;
    void SetObjectVisible(OvObjNode* node, bool show) override;
    // A node shown here is built again; any other node is left alone.
    void UpdateProperties(OvObjNode* node) override;
    void UpdateDataInfo(OvObjNode* node) override;
    void UpdateViewInfo(OvObjNode* node) override;
    void Render() override;
    // Shows the view's scene setting dialog, one per view.
    void SettingScene() override;

    OvGl3DAxesBuilder* GetAxesBuilder() const { return m_pAxes.get(); }

protected:
    // The orientation arrow in the bottom-right 100 x 100 pixels.
    virtual void showCompass() const;
    // The model-view the compass is drawn with: the camera's turn, seen from 1.5 away.
    void loadCompassView() const;

private:
    std::unique_ptr<OvGl3DAxesBuilder> m_pAxes;
};
