#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;

// "Surface Calculation": an x offset, a y offset and a z value; empty fields count as 0.
// OK stops on a field whose text the number rule refuses, or on a z value the command
// cannot use, with the reason.
class OvDlgCalSurfaceValue : public QDialog
{
    Q_OBJECT

public:
    // Why the command cannot use the z value z; empty when it can.
    using ZCheck = std::function<QString(double z)>;

    explicit OvDlgCalSurfaceValue(QWidget* parent);
    ~OvDlgCalSurfaceValue() override;

    // False, the values untouched, while a field holds a text the rule refuses.
    bool GetValues(double& x, double& y, double& z) const;
    void SetZCheck(ZCheck check) { m_zCheck = std::move(check); }

public slots:
    void accept() override;

private:
    QLineEdit* m_x;
    QLineEdit* m_y;
    QLineEdit* m_z;
    ZCheck m_zCheck;
};
