#pragma once

#include "OvPageMagSectionPropertiesBase.h"

// The "Section" page of a magnetic section in section windows, whose waves are not scaled.
class OvPageSecmagSectionProperties : public OvPageMagSectionPropertiesBase
{
    Q_OBJECT

public:
    explicit OvPageSecmagSectionProperties(QWidget* parent = nullptr);
    ~OvPageSecmagSectionProperties() override;

protected:
    Ov3DObjectViewinfo* viewInfo(OvObjNode* node, bool*& wave, double*& scale) override;
};
