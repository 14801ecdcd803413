/*
 * Puts a label and a number field at the top of the base dialog's layout and takes over the typed
 * number once it is accepted. OnApply() reads the text, lets the optional check judge the number,
 * and either shows the reason at the field or stores the number for Value().
 */
#include "OvValuePrompt.h"

#include "OvNumberField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

OvValuePrompt::OvValuePrompt(const QString& title, const QString& label, double value, double minimum,
                             double maximum, QWidget* parent)
    : OvBaseDialog(parent), m_value(value), m_minimum(minimum), m_maximum(maximum)
{
    setWindowTitle(title);
    m_pLabel = new QLabel(label, this);
    m_pField = new QLineEdit(this);
    m_pField->setObjectName(QStringLiteral("TxtValue"));
    OvNumberField::SetDoubleValidator(m_pField, minimum, maximum, OvNumberField::kAnyDecimals);
    // Fifteen significant digits show 0.1 as 0.1; seventeen would show 0.10000000000000001.
    OvNumberField::SetValue(m_pField, value, 'g', 15);
    m_pField->selectAll();
    m_pLabel->setBuddy(m_pField);
    GetWidgetLayout()->insertWidget(0, m_pLabel);
    GetWidgetLayout()->insertWidget(1, m_pField);
    GetWidgetLayout()->insertStretch(2, 1);
    setFocusProxy(m_pField);
    resize(QSize(300, 0).expandedTo(minimumSizeHint()));
}

QString OvValuePrompt::LabelText() const
{
    return m_pLabel->text();
}

bool OvValuePrompt::OnApply()
{
    // A refused or out-of-range text has stopped OK before; an empty one is no number either.
    const OvNumberField::Reading reading = OvNumberField::Read(m_pField->text());
    // The check sees only text that reads as a number, and without a check there is no objection.
    // On a refusal m_value keeps its earlier number.
    const QString why =
        !reading.ok ? reading.refusal : m_check ? m_check(reading.value, m_pField->text().trimmed()) : QString();
    if (!why.isEmpty()) {
        m_pField->setFocus(Qt::OtherFocusReason);
        OvNumberField::ShowRefusal(m_pField, why);
        return false;
    }
    m_value = reading.value;
    return true;
}
