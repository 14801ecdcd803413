#pragma once

#include "OvColorSelector.h"
#include "OvNumberFieldTesting.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

// Changes control of a property page as a user would, to what it does not show yet: a
// check box clicked, a radio button chosen, a spin box stepped by one, a combo box's next
// item chosen, a colour button's palette giving another colour, typed keyed into a field
// and Return. False when control is missing, disabled, or did not take the change.
inline bool ovChangeControl(QWidget* control, const QString& typed = QString())
{
    if (!control || !control->isEnabled())
        return false;
    if (auto* radio = qobject_cast<QRadioButton*>(control)) {
        if (radio->isChecked())
            return false;
        radio->click();
        return radio->isChecked();
    }
    if (auto* check = qobject_cast<QCheckBox*>(control)) {
        const bool before = check->isChecked();
        check->click();
        return check->isChecked() != before;
    }
    if (auto* colour = qobject_cast<OvColorSelector*>(control)) {
        const QColor other = colour->GetColor() == QColor(Qt::red) ? QColor(Qt::blue) : QColor(Qt::red);
        // The slot a colour of the palette is picked by.
        return QMetaObject::invokeMethod(colour, "slotSetColor", Q_ARG(QColor, other)) && colour->GetColor() == other;
    }
    if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        const int before = spin->value();
        if (before < spin->maximum())
            spin->stepUp();
        else
            spin->stepDown();
        return spin->value() != before;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->count() < 2)
            return false;
        combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
        return true;
    }
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
        if (ovTypeInto(field, typed) != typed)
            return false;
        QTest::keyClick(field, Qt::Key_Return);
        return true;
    }
    return false;
}
