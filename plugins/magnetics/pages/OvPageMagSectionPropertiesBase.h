#pragma once

#include "OvPagePropertiesBase.h"

class Ov3DObjectViewinfo;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;

// The "Section" page of a magnetic section: its geometry, read-only, which line,
// station or slice of its volume it shows, and wave or plane display. The section
// number belongs to the section, so a change reaches every view of it.
class OvPageMagSectionPropertiesBase : public OvPagePropertiesBase
{
    Q_OBJECT

public:
    OvPageMagSectionPropertiesBase(bool scalable, QWidget* parent);
    ~OvPageMagSectionPropertiesBase() override;

    bool CheckParameterValid() const override;
    void RefreshPages() override;
    bool GetProperties(OvObjNode* node) override;

    double GetAmplitudeScale() const { return m_dAmplitudeScale; }

    QLineEdit* TxtCols = nullptr;
    QLineEdit* TxtRows = nullptr;
    QLineEdit* TxtWidth = nullptr;
    QLineEdit* TxtHeight = nullptr;
    QLineEdit* TxtDx = nullptr;
    QLineEdit* TxtDy = nullptr;
    QSpinBox* spinSection = nullptr;
    QSlider* horSection = nullptr;
    QRadioButton* radWave = nullptr;
    QRadioButton* radPlane = nullptr;
    QPushButton* BtnIncrease = nullptr;
    QPushButton* BtnDecrease = nullptr;

public slots:
    void slotSectionChanged(int value);
    void slotSectionChanged1(int value);
    void slotDisplayModeChange(bool on);
    void slotIncreaseScale(bool checked);
    void slotDecreaseScale(bool checked);

protected:
    // The node's view info of the page's kind, with its wave flag and amplitude scale.
    virtual Ov3DObjectViewinfo* viewInfo(OvObjNode* node, bool*& wave, double*& scale) = 0;

private:
    void blockAll(bool block);
    void enableScale();

    bool m_bScalable;
    double m_dAmplitudeScale = 1;
};
