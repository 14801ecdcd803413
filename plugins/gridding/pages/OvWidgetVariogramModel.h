#pragma once

#include "Ov3DLimit.h"

#include <QWidget>

#include <vector>

class OvVarioVector;

// The plot of a variogram model: a frame and the model's value against the separation
// along x, from 0 to eight times its largest range, in red. No axes or labels.
class OvWidgetVariogramModel : public QWidget
{
public:
    explicit OvWidgetVariogramModel(QWidget* parent = nullptr);
    ~OvWidgetVariogramModel() override;

    // Not owned: the page that edits the model keeps it.
    void SetModel(OvVarioVector* model) { m_pModel = model; }
    OvVarioVector* GetModel() const { return m_pModel; }

    // 100 separations and the model's values there, with the plot's extent; false when
    // there is nothing to draw.
    bool ComputeCurve(std::vector<double>& h, std::vector<double>& g, Ov3DLimit& extent) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OvVarioVector* m_pModel = nullptr;
};
