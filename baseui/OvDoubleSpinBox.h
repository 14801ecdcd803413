#pragma once

#include <QDoubleSpinBox>

// A decimal spin box of the number fields' rule (OvNumberField): it reads "1,5" and
// "1.5" alike in every locale, refuses "1.234,5", and shows its value in the form it
// reads. A number with more decimals than the box keeps is refused, never cut short. A
// refused text stays until it is mended, so that OK can point at it, and meanwhile the box
// holds the value it had when the edit began (OvSpinBoxEditGuard).
class OvDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit OvDoubleSpinBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& text, int& pos) const override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;
    // Mends nothing: dropping a locale's group separator would turn "1.234,5" into a number.
    void fixup(QString& text) const override;
    // A step from a refused text would read it, or the part of it typed on the way ("2,0"
    // of "2,000"), as the box's number: the text and its refusal stay until mended.
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    bool event(QEvent* event) override;
};
