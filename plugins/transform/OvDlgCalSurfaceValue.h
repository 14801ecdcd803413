#pragma once

#include <QDialog>

class QLineEdit;

// "Surface Calculation": an x offset, a y offset and a z value; empty fields count as 0.
class OvDlgCalSurfaceValue : public QDialog
{
    Q_OBJECT

public:
    explicit OvDlgCalSurfaceValue(QWidget* parent);
    ~OvDlgCalSurfaceValue() override;

    bool GetValues(double& x, double& y, double& z) const;

private:
    QLineEdit* m_x;
    QLineEdit* m_y;
    QLineEdit* m_z;
};
