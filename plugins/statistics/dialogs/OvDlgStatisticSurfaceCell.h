#pragma once

#include <QDialog>

class OvStatSurfaceParam;
class QSpinBox;

// The "Digital Grid" dialog: the analysis window (rows and columns) and the two pass
// counts of a statistics command, edited in the caller's record, which must outlive it.
class OvDlgStatisticSurfaceCell : public QDialog
{
    Q_OBJECT

public:
    OvDlgStatisticSurfaceCell(OvStatSurfaceParam* param, QWidget* parent);
    ~OvDlgStatisticSurfaceCell() override;

public slots:
    void slotOK();

private:
    QSpinBox* addSpin(const char* name, int value);

    OvStatSurfaceParam* m_param;
    QSpinBox* m_width = nullptr;
    QSpinBox* m_height = nullptr;
    QSpinBox* m_dx = nullptr;
    QSpinBox* m_dy = nullptr;
};
