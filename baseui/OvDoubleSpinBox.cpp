/*
 * Routes checking, reading and formatting through OvNumberField, passing the box's own range and
 * decimals, so that validate, valueFromText and textFromValue follow one rule.
 */
#include "OvDoubleSpinBox.h"

#include "OvNumberField.h"
#include "OvSpinBoxEditGuard.h"

#include <QLineEdit>

OvDoubleSpinBox::OvDoubleSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    new OvSpinBoxEditGuard(this, lineEdit());
}

QValidator::State OvDoubleSpinBox::validate(QString& text, int&) const
{
    return OvNumberField::ValidateDecimal(text, minimum(), maximum(), decimals());
}

double OvDoubleSpinBox::valueFromText(const QString& text) const
{
    return OvNumberField::Value(text);
}

QString OvDoubleSpinBox::textFromValue(double value) const
{
    return OvNumberField::Text(value, 'f', decimals());
}

void OvDoubleSpinBox::fixup(QString&) const
{
}

void OvDoubleSpinBox::stepBy(int steps)
{
    if (hasAcceptableInput())
        QDoubleSpinBox::stepBy(steps);
}

QAbstractSpinBox::StepEnabled OvDoubleSpinBox::stepEnabled() const
{
    // Offers no step while the text is refused; stepBy checks again because it can be called
    // directly.
    return hasAcceptableInput() ? QDoubleSpinBox::stepEnabled() : StepNone;
}

bool OvDoubleSpinBox::event(QEvent* event)
{
    // OvNumberField sees each event first; one it answers with true never reaches QDoubleSpinBox.
    return OvNumberField::KeepRefusedText(this, lineEdit(), event) || QDoubleSpinBox::event(event);
}
