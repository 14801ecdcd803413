/*
 * Declares the page with its widgets as public pointers, which are null until the constructor
 * creates them under Qt parents that delete them. RefreshPages and GetProperties carry values
 * between these widgets and a node.
 */
#pragma once

#include "OvPagePropertiesBase.h"

class QCheckBox;
class QLineEdit;
class QSlider;
class QSpinBox;

// The "Magnetic" page of a magnetic volume: its geometry, read-only, and which line,
// station and horizontal slice sections the views draw. Every change applies at once.
class OvPageManeticsProperties : public OvPagePropertiesBase
{
    Q_OBJECT

public:
    explicit OvPageManeticsProperties(QWidget* parent = nullptr);
    ~OvPageManeticsProperties() override;

    bool CheckParameterValid() const override;
    void RefreshPages() override;
    bool GetProperties(OvObjNode* node) override;

    // Output only: RefreshPages fills these nine fields and GetProperties does not read them.
    QLineEdit* TxtCols = nullptr;
    QLineEdit* TxtRows = nullptr;
    QLineEdit* TxtSlices = nullptr;
    QLineEdit* TxtWidth = nullptr;
    QLineEdit* TxtHeight = nullptr;
    QLineEdit* TxtDepth = nullptr;
    QLineEdit* TxtDx = nullptr;
    QLineEdit* TxtDy = nullptr;
    QLineEdit* TxtDz = nullptr;
    QCheckBox* chkSlice = nullptr;
    QCheckBox* chkLine = nullptr;
    QCheckBox* chkStation = nullptr;
    // One-based positions; each must agree with the slider of the same section.
    QSpinBox* spinSlice = nullptr;
    QSpinBox* spinLine = nullptr;
    QSpinBox* spinStation = nullptr;
    QSlider* horSlice = nullptr;
    QSlider* horLine = nullptr;
    QSlider* horStation = nullptr;

public slots:
    void slotGlDisplayType(bool on);
    // The slots without a final 1 answer the spin boxes, those with it the sliders.
    void slotSliceChanged(int value);
    void slotLineChanged(int value);
    void slotStaionChanged(int value);
    void slotSliceChanged1(int value);
    void slotLineChanged1(int value);
    void slotStaionChanged1(int value);

private:
    void blockAll(bool block);
    void enableRows();
};
