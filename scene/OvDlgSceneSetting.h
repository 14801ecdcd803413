#pragma once

#include <QDialog>

class OvColorSelector;
class OvGlSceneSettingInfo;
class OvGlSceneViewer;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

// The look of one GL view, changed while looking at it: background, lighting, axes
// and bounding box. Every change goes straight into the view's scene settings and
// repaints the view; there is no OK or Apply. At most one per view.
class OvDlgSceneSetting : public QDialog
{
    Q_OBJECT

public:
    // parent: the view's viewer, whose scene settings the dialog edits.
    OvDlgSceneSetting(qint64 windowId, qint64 bridgeId, QWidget* parent);
    ~OvDlgSceneSetting() override;

    qint64 GetWindowID() const { return m_nWindowID; }
    qint64 GetBridgeID() const { return m_nBridgeID; }

    // Shows the view's dialog, making it on first use.
    static OvDlgSceneSetting* ShowSceneSetting(OvGlSceneViewer* viewer, qint64 windowId, qint64 bridgeId);

protected slots:
    void slotStatsChanged(Qt::WindowStates oldState, Qt::WindowStates newState);
    void slotSetBkColor(const QColor& color);
    void slotLightingEnableChange(int state);
    void slotIncreaseLighting();
    void slotDecreaseLighting();
    void slotResetLighting();
    void slotAxisWidthChange(int width);
    void slotAxisPatternChange();
    void slotAxisColorChange(const QColor& color);
    void slotBoundBoxWidthChange(int width);
    void slotBoundBoxPatternChange();
    void slotBoundBoxColorChange(const QColor& color);

private:
    void buildForm();
    void repaintView();
    // Hides the dialog once its window is minimised or another window has become the current one.
    void hideUnlessCurrent();

    qint64 m_nWindowID;
    qint64 m_nBridgeID;
    OvGlSceneSettingInfo* m_pSettingInfo = nullptr;
    OvColorSelector* BtnBkColor;
    QCheckBox* ChkEnableLighting;
    QPushButton* BtIncrease;
    QPushButton* BtDecrease;
    QPushButton* BtResetLight;
    QSpinBox* SpAxisWidth;
    QComboBox* CmbLinePattern;
    OvColorSelector* BtnAxisColor;
    QSpinBox* SpBndBoxWidth;
    QComboBox* CmbBndBoxPattern;
    OvColorSelector* BtnBndBoxColor;
    QPushButton* BtnClose;
};
