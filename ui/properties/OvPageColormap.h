#pragma once

#include "OvPagePropertiesBase.h"

#include <QColor>

class OvColorSelector;
class OvPageHistgram;
class QCheckBox;
class QComboBox;
class QDoubleValidator;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The colour settings of a node's view: colour map and its reversal, or one colour,
// the legend, the display range with transparency outside it, and whether the map
// spreads over the data or the display range. With "Real Time Display" every change
// is applied through the dialog at once.
class OvPageColormap : public OvPagePropertiesBase
{
    Q_OBJECT

public:
    explicit OvPageColormap(QWidget* parent = nullptr);
    ~OvPageColormap() override;

    bool CheckParameterValid() const override;
    void RefreshPages() override;
    bool GetProperties(OvObjNode* node) override;

    void SetRealTimeEnable(bool on);
    void SetRealTimeVisible(bool on);
    void SetDataInfoVisible(bool on);
    void SetDisplayInfoVisible(bool on);
    int GetCurColormapIndex() const;
    void SetCurColormapIndex(int index);
    bool IsColormapReversed() const;
    void SetColormapReverse(bool on);

    OvPageHistgram* GetHistgramWidget() const { return widgetHistgram; }

signals:
    void SigReversed(bool bReversed);
    void SigColormapChanged(int nColormapIndex, bool bReversed);

protected slots:
    void slotColormapChanged(int);
    void slotColormapReversed(int);
    void slotSaveColormap();
    void slotLoadColormap();
    void slotShowLegendChanged(int);
    void slotUseSingleColor(int);
    void slotSetSingleColor(QColor cr);
    void slotDisplayMinEditFinished();
    void slotDisplayMaxEditFinished();
    void slotRestorDisplayMin();
    void slotRestorDisplayMax();
    void slotTransparentLargeChanged(int);
    void slotTransparentSmallChanged(int);
    void slotFullDisplayChanged(bool);
    void slotRealTimeStateChanged(int);

private:
    void _blockAllSignals(bool block);
    // The controls of the view's colours, which only a view info can take.
    void setColourControlsEnabled(bool on);
    // Applies through the dialog when "Real Time Display" is checked and enabled.
    void applyInRealTime();
    // The fields show six digits: a field the user left as it was stands for the exact value.
    static double fieldValue(const QLineEdit* field, double exact, bool* ok = nullptr);
    void showDisplayMin(double value);
    void showDisplayMax(double value);

    OvPageHistgram* widgetHistgram;
    // Shown without a view info: the colours belong to a window's view.
    QLabel* LabNoView;
    QCheckBox* ChkShowLegend;
    QCheckBox* ChkUseSingleColor;
    OvColorSelector* BtnColorSelector;
    QCheckBox* ChkReverse;
    QComboBox* CboColormapIndex;
    QPushButton* BtnLoad;
    QPushButton* BtnSave;
    QLabel* LabDataMin;
    QLineEdit* TxtDataMin;
    QLabel* LabDataMax;
    QLineEdit* TxtDataMax;
    QLabel* LabDisplayMin;
    QLineEdit* TxtDisplayMin;
    QPushButton* BtnRestoreDisplayMin;
    QCheckBox* ChkTransparentSmall;
    QLabel* LabDisplayMax;
    QLineEdit* TxtDisplayMax;
    QPushButton* BtnRestoreDisplayMax;
    QCheckBox* ChkTransparentLarge;
    QRadioButton* RadColorInDataRange;
    QRadioButton* RadColorInDisplayRange;
    QCheckBox* ChkRealTime;
    QDoubleValidator* m_pValidator;
    double m_dDisplayMin = 0.0;
    double m_dDisplayMax = 0.0;
    double m_dDataMin = 0.0;
    double m_dDataMax = 0.0;
};
