#pragma once

#include "OvGlBuilder.h"
#include "OvMagneticGlStrips.h"
#include "OvMagneticVolumeData.h"

#include <memory>

class Ov3DObjectViewinfo;
class OvMagneticProspectVolume;

// What the magnetics builders share: strips rebuilt on every Build and drawn under the
// builder's selection name, and a handle on the volume whose values they draw (kept
// across rebuilds, so the values are read once).
class OvGlMagneticBuilderBase : public OvGlBuilder
{
public:
    OvGlMagneticBuilderBase();
    ~OvGlMagneticBuilderBase() override;

    bool Build(OvObjNode* node) override;
    void Draw() override;

    // Fills the strips from the remembered node; false when it cannot be drawn.
    virtual bool BuildDisplayList(OvObjNode* node) = 0;
    const OvMagneticGlStrips& GetStrips() const { return m_strips; }

protected:
    // The lines of volume through the builder's handle (made anew for another volume).
    OvMagneticLineList* volumeLines(OvMagneticProspectVolume* volume);
    // Emits one vertex coloured by value through the view info's colour lookup.
    void vertex(const Ov3DObjectViewinfo& info, double x, double y, double z, double value);
    void vertex(double x, double y, double z, const quint8 rgba[4]) { m_strips.Vertex(x, y, z, rgba); }
    // The plane of slice k at height z over the first stations stations of every line: per
    // station interval one strip through each run of neighbouring lines that hold both
    // stations, so the lines beyond a shorter one are drawn too.
    void sliceStrips(const Ov3DObjectViewinfo& info, const OvMagneticLineList& lines, size_t stations, size_t k,
                     double z);

    OvMagneticGlStrips m_strips;

private:
    std::unique_ptr<OvMagneticVolumeData> m_pHandle;
};
