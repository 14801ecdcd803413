#pragma once

#include "OvPagePropertiesBase.h"

class OvContourViewInfo;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableWidget;

// The "Contour" page of a contour node's properties: per level its visibility, colour,
// width and line style; the switch that hides curves of few points; and the projection
// onto a plane normal to X, Y or Z at a value.
class OvPageContourSetting : public OvPagePropertiesBase
{
    Q_OBJECT

public:
    explicit OvPageContourSetting(QWidget* parent = nullptr);
    ~OvPageContourSetting() override;

    bool CheckParameterValid() const override;
    void RefreshPages() override;
    // Writes the rows into the level records (never past the shorter of the two lists).
    bool GetProperties(OvObjNode* node) override;

    QTableWidget* GetTable() const { return m_table; }
    QCheckBox* GetMinRequireCheck() const { return m_minRequire; }
    QSpinBox* GetMinRequireSpin() const { return m_minCount; }
    QCheckBox* GetProjectionCheck() const { return m_projection; }
    QRadioButton* GetPlaneButton(int axis) const { return m_planes[axis]; }
    QLineEdit* GetPlaneValueEdit() const { return m_planeValue; }

protected slots:
    void slotRequireStateChanged(int state);
    void slotProjectStateChanged(int state);

private:
    OvContourViewInfo* viewInfo(OvObjNode* node);

    QTableWidget* m_table;
    QCheckBox* m_minRequire;
    QSpinBox* m_minCount;
    QCheckBox* m_projection;
    QRadioButton* m_planes[3];
    QLineEdit* m_planeValue;
};
