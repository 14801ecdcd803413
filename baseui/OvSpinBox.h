#pragma once

#include <QSpinBox>

// An integer spin box of the number fields' rule (OvNumberField): it refuses a comma
// or a point rather than reading "1,5" as 15, in every locale, and shows its value in
// the form it reads. A refused text stays until it is mended, so that OK can point at it,
// and meanwhile the box holds the value it had when the edit began (OvSpinBoxEditGuard).
class OvSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit OvSpinBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;
    // Mends nothing: dropping a group separator would turn "1,5" into 15.
    void fixup(QString& text) const override;
    // A step from a refused text would read it, or the part of it typed on the way ("2,0"
    // of "2,000"), as the box's number: the text and its refusal stay until mended.
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    bool event(QEvent* event) override;
};
