#pragma once

#include "OvPageTaskWidgetBase.h"

#include <QPointer>

#include <vector>

class OvObjNode;
class QLineEdit;
class QTableWidget;

// The "General" page of the trace dialog: the source object's name, id and extent, and
// the table of contour levels, first proposed from the object's value range.
class OvPageTracerParam : public OvPageTaskWidgetBase
{
    Q_OBJECT

public:
    explicit OvPageTracerParam(OvSheetTaskBaseDialog* dialog);
    ~OvPageTracerParam() override;

    // Shows the node's object and proposes its levels.
    void SetSourceNode(OvObjNode* node);

    bool GetPageParameters(OvTaskParameter* parameter) override;
    bool IsParameterOK() override;

    // Round levels over a value range: the step a twentieth of the range brought to a
    // mantissa from 10 to 100 rounded to a multiple of 5, the first level a multiple of
    // ten times the step's power at or above the minimum. Empty for a range narrower than
    // 1e-15; at most one level, the middle, where the step is below the rounding unit of
    // the values (a near-flat range at a large offset).
    static std::vector<double> ProposeLevels(double minimum, double maximum);

    QTableWidget* GetTable() const { return m_table; }

protected slots:
    void slotAddLevel();
    void slotDeleteLevel();
    void slotLoadLevel();
    void slotSaveLevel();
    void slotResetLevels();

private:
    // The node's object as a 3D object with its info, or null.
    bool sourceRange(double& minimum, double& maximum, bool& valid) const;
    // The level of row by the number rule; ok is false for a text the rule refuses.
    double levelAt(int row, bool* ok) const;
    void insertLevel(int row, double value);

    QPointer<OvObjNode> m_sourceNode;
    QLineEdit* m_name;
    QLineEdit* m_id;
    QLineEdit* m_limits[6];
    QTableWidget* m_table;
};
