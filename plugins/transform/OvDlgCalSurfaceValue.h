#pragma once

#include <QDialog>

class QLineEdit;

// "Surface Calculation": an x offset, a y offset and a z value; empty fields count as 0.
// OK stops on a field whose text the number rule refuses, with the reason.
class OvDlgCalSurfaceValue : public QDialog
{
    Q_OBJECT

public:
    explicit OvDlgCalSurfaceValue(QWidget* parent);
    ~OvDlgCalSurfaceValue() override;

    // False, the values untouched, while a field holds a text the rule refuses.
    bool GetValues(double& x, double& y, double& z) const;

public slots:
    void accept() override;

private:
    QLineEdit* m_x;
    QLineEdit* m_y;
    QLineEdit* m_z;
};
