#pragma once

#include "OvPagePropertiesBase.h"
#include "OvScatteredLayersViewinfo.h"

#include <vector>

class OvPageColormap;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;

// The "Scatter" property page of attribute layers: which layers show, each layer's
// point size and colours, the step between layers and the colour mode for all layers.
// Changes take effect when the dialog applies.
class OvPageScatteredLayers : public OvPagePropertiesBase
{
    Q_OBJECT

public:
    explicit OvPageScatteredLayers(QWidget* parent = nullptr);
    ~OvPageScatteredLayers() override;

    void SetConfigPage(OvConfigProperties* dialog) override;
    bool CheckParameterValid() const override;
    void RefreshPages() override;
    bool GetProperties(OvObjNode* node) override;

    const std::vector<OvScatteredLayerSetting>& GetLayers() const { return m_vecLayers; }

    QTableWidget* tableDataColumn;
    QGroupBox* GroupItemValue;
    QSpinBox* SpinPointSize;
    QComboBox* ComboPointShape;
    QRadioButton* RadioUseSingleColor;
    QComboBox* ComboSingleColor;
    QRadioButton* RadioUseColormap;
    OvPageColormap* widgetNDColormap;
    QLineEdit* TxtXOffset;
    QLineEdit* TxtYOffset;
    QLineEdit* TxtZOffset;
    QCheckBox* ChkUseSamePointSize;
    QSpinBox* SpinSamePointValue;
    QCheckBox* ChkUseSamePointShape;
    QComboBox* ComboSamePointShape;
    QRadioButton* RadioUseItemCustom;
    QRadioButton* RadioUseSameSingleColor;
    QRadioButton* RadioUseSameColormap;

protected slots:
    void _slotCurTableItemChanged(QTableWidgetItem* pCurItem, QTableWidgetItem* pPrevItem);
    void _slotNDPointSizeChanged(int nIndex);
    void _slotNDPointShapeChanged(int nIndex);
    void _slotNDUseSingleColor(bool bChecked);
    void _slotNDUseColormap(bool bChecked);
    void _slotNDColormapRevesed(bool bReversed);
    void _slotNDColormapChanged(int nColormapIndex, bool bReversed);

private:
    // The record of the table's current row; null without one.
    OvScatteredLayerSetting* currentRecord();

    std::vector<OvScatteredLayerSetting> m_vecLayers;
};
