#pragma once

#include "OvPageEstimatorBase.h"

#include <QListWidgetItem>

#include <memory>

class OvVario;
class OvVarioVector;
class OvWidgetVariogramModel;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// A line of the kriging page's lists: a component kind, and in the model list the
// component it shows (owned by the page's model).
class OvListVarioItem : public QListWidgetItem
{
public:
    OvListVarioItem(quint32 kind, QListWidget* list);
    ~OvListVarioItem() override;

    quint32 kind;
    OvVario* component = nullptr;
};

// The "General" tab of kriging: krig and drift type, the deviation grid, and the
// variogram model built from a catalogue of component kinds, plotted as it is edited.
class OvPageKriging : public OvPageEstimatorBase
{
    Q_OBJECT

public:
    explicit OvPageKriging(OvSheetEstimator2DBase* sheet);
    ~OvPageKriging() override;

    bool IsParameterOK() override;
    bool GetPageParameters(OvEstimatorGridParam* parameter) override;
    bool SetPageParameter(OvEstimatorGridParam* parameter) override;

    OvVarioVector* GetModel() const { return m_model.get(); }

protected slots:
    void slotStdDevNameStateChanged(int state);
    void slotComponentSelChanged();
    void slotModelsSelChanged();
    void slotTextBox1Edited();
    void slotTextBox2Edited();
    void slotTextBox3Edited();
    void slotSpinRatioEdited();
    void slotSpinAngleEdited();
    void slotAddComponent();
    void slotEraseComponent();

private:
    // The search page shows the fewest samples the drift chosen takes at each node.
    void tellSearch();
    OvVario* currentComponent() const;
    void appendModelLine(quint32 kind, OvVario* component, const QString& text);
    void componentEdited();

    std::unique_ptr<OvVarioVector> m_model;
    QComboBox* CboKrigType;
    QComboBox* CboKrigDriftType;
    QCheckBox* ChkCreateStdDev;
    QLineEdit* TxtStdDevName;
    QListWidget* ListComponents;
    QPushButton* BtnAdd;
    QPushButton* BtnErase;
    QListWidget* ListModels;
    OvWidgetVariogramModel* WidgetVariogramModel;
    QGroupBox* GroupInfo;
    QLabel* LabInfo[3];
    QLineEdit* Txt[3];
    QGroupBox* GroupAnisotropy;
    QDoubleSpinBox* SpinRatio;
    QDoubleSpinBox* SpinAngle;
};
