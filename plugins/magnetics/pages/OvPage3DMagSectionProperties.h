#pragma once

#include "OvPageMagSectionPropertiesBase.h"

// The "Section" page of a magnetic section in 3D and face views; it also scales the wave amplitude.
class OvPage3DMagSectionProperties : public OvPageMagSectionPropertiesBase
{
    Q_OBJECT

public:
    explicit OvPage3DMagSectionProperties(QWidget* parent = nullptr);
    ~OvPage3DMagSectionProperties() override;

protected:
    Ov3DObjectViewinfo* viewInfo(OvObjNode* node, bool*& wave, double*& scale) override;
};
