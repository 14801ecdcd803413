/*
 * Replaces QSpinBox's reading, showing and stepping of values with OvNumberField's rule, and lets
 * that rule see events before QSpinBox does.
 */
#include "OvSpinBox.h"

#include "OvNumberField.h"
#include "OvSpinBoxEditGuard.h"

#include <QLineEdit>

OvSpinBox::OvSpinBox(QWidget* parent) : QSpinBox(parent)
{
    // The guard is a child of the box, which deletes it, so no pointer is kept.
    new OvSpinBoxEditGuard(this, lineEdit());
}

QValidator::State OvSpinBox::validate(QString& text, int&) const
{
    return OvNumberField::ValidateInteger(text, minimum(), maximum());
}

int OvSpinBox::valueFromText(const QString& text) const
{
    // toInt gives 0 for a text it cannot read.
    return OvNumberField::Locale().toInt(text.trimmed());
}

QString OvSpinBox::textFromValue(int value) const
{
    return OvNumberField::Locale().toString(value);
}

void OvSpinBox::fixup(QString&) const
{
}

void OvSpinBox::stepBy(int steps)
{
    if (hasAcceptableInput())
        QSpinBox::stepBy(steps);
}

QAbstractSpinBox::StepEnabled OvSpinBox::stepEnabled() const
{
    return hasAcceptableInput() ? QSpinBox::stepEnabled() : StepNone;
}

bool OvSpinBox::event(QEvent* event)
{
    // An event KeepRefusedText handles stops here, so QSpinBox cannot overwrite the refused text.
    return OvNumberField::KeepRefusedText(this, lineEdit(), event) || QSpinBox::event(event);
}
