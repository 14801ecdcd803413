#pragma once

#include "OvBaseDialog.h"

#include <functional>

class QLabel;
class QLineEdit;

// Asks the user for one number between a lowest and a highest value. The field reads by
// the number inputs' rule (OvNumberField) in every locale and keeps every key typed,
// whatever its decimals: the number taken is the number typed, a value of a real surface
// (4100000.123456789, 3.5e-6) as much as a factor. OK stops on a text the rule refuses, an
// empty one, one outside the limits or a number the command cannot use, with the reason,
// so that nothing is computed from a number the user did not mean.
class OvValuePrompt : public OvBaseDialog
{
    Q_OBJECT

public:
    // Why the command cannot use value, read from text (trimmed); empty when it can.
    using ValueCheck = std::function<QString(double value, const QString& text)>;

    OvValuePrompt(const QString& title, const QString& label, double value, double minimum, double maximum,
                  QWidget* parent = nullptr);

    // The number accepted by OK; the one first shown until then.
    double Value() const { return m_value; }
    double Minimum() const { return m_minimum; }
    double Maximum() const { return m_maximum; }
    QString LabelText() const;
    QLineEdit* Field() const { return m_pField; }
    // OK refuses, as it refuses a text, a number that check finds unusable.
    void SetValueCheck(ValueCheck check) { m_check = std::move(check); }

protected:
    bool OnApply() override;

private:
    QLabel* m_pLabel;
    QLineEdit* m_pField;
    double m_value;
    double m_minimum;
    double m_maximum;
    ValueCheck m_check;
};
