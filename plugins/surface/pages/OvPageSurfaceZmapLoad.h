#pragma once

#include "OvPageSurfaceGridLoad.h"

// The "General" page of the text grid loads with a header block: ZMAP, IRAP classic,
// IRAP RMS and EarthVision, each probed by its own header reader as the format set before
// the file says. The parameter it fills carries the blank value 1e30.
class OvPageSurfaceZmapLoad : public OvPageSurfaceGridLoad
{
    Q_OBJECT

public:
    explicit OvPageSurfaceZmapLoad(OvSheetTaskBaseDialog* sheet);
    ~OvPageSurfaceZmapLoad() override;

    bool GetPageParameters(OvTaskParameter* parameter) override;
    bool ReadZmapHeader();
    bool ReadIrapClassicHeader();
    bool ReadIrapRmsHeader();
    bool ReadEarthVisionHeader();

protected:
    bool RunHeaderProbe() override;
};
