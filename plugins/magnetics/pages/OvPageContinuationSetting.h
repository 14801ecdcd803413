#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;
class QSpinBox;

// Asks for the direction and level (1 to 4) of a field continuation.
class OvPageContinuationSetting : public QDialog
{
    Q_OBJECT

public:
    explicit OvPageContinuationSetting(QWidget* parent = nullptr);
    ~OvPageContinuationSetting() override;

    bool GetContinuationSetting(bool& upward, int& level) const;

    QRadioButton* radUpward = nullptr;
    QRadioButton* radDownword = nullptr;
    QSpinBox* spinLevel = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
};
