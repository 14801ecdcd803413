#pragma once

#include "OvBaseDialog.h"

class QLabel;
class QLineEdit;

// Asks the user for one number between a lowest and a highest value. The field reads by
// the number inputs' rule (OvNumberField) in every locale: OK stops on a text the rule
// refuses, an empty one or one outside the limits, with the reason, so that nothing is
// computed from a number the user did not mean.
class OvValuePrompt : public OvBaseDialog
{
    Q_OBJECT

public:
    OvValuePrompt(const QString& title, const QString& label, double value, double minimum, double maximum,
                  int decimals, QWidget* parent = nullptr);

    // The number accepted by OK; the one first shown until then.
    double Value() const { return m_value; }
    double Minimum() const { return m_minimum; }
    double Maximum() const { return m_maximum; }
    QString LabelText() const;
    QLineEdit* Field() const { return m_pField; }

protected:
    bool OnApply() override;

private:
    QLabel* m_pLabel;
    QLineEdit* m_pField;
    double m_value;
    double m_minimum;
    double m_maximum;
};
