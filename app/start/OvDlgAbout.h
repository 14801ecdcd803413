#pragma once

#include <QDialog>

class QLineEdit;

// The about box: the program icon, a short notice and the build time of the executable.
class OvDlgAbout : public QDialog
{
    Q_OBJECT

public:
    explicit OvDlgAbout(QWidget* parent = nullptr);

    QString GetBuildTimeText() const;

private:
    QLineEdit* m_pBuildTime;
};
