#include "OvFieldEditGuard.h"

#include "OvNumberField.h"

#include <QDoubleValidator>
#include <QLineEdit>

namespace {

// Whether the rule reads text within the range of field's validator, and its number.
bool accepted(const QLineEdit* field, double& value)
{
    const OvNumberField::Reading reading = OvNumberField::Read(field->text());
    if (!reading.ok)
        return false;
    if (const auto* rule = qobject_cast<const QDoubleValidator*>(field->validator())) {
        if (reading.value < rule->bottom() || reading.value > rule->top())
            return false;
    }
    value = reading.value;
    return true;
}

} // namespace

OvFieldEditGuard::OvFieldEditGuard(QLineEdit* field) : QObject(field), m_pField(field)
{
    accepted(field, m_held);
    // The field tells of a key before it tells of the change.
    connect(field, &QLineEdit::textEdited, this, [this] { m_bKeyed = true; });
    connect(field, &QLineEdit::textChanged, this, &OvFieldEditGuard::textChanged);
    // Enter or leaving the field with a text it takes ends the edit.
    connect(field, &QLineEdit::editingFinished, this, [this] { accepted(m_pField, m_held); });
}

double OvFieldEditGuard::Value() const
{
    double value = m_held;
    accepted(m_pField, value);
    return value;
}

double OvFieldEditGuard::Value(const QLineEdit* field)
{
    if (!field)
        return 0.0;
    if (const auto* guard = field->findChild<OvFieldEditGuard*>(QString(), Qt::FindDirectChildrenOnly))
        return guard->Value();
    return OvNumberField::Value(field);
}

void OvFieldEditGuard::textChanged()
{
    // A text the program sets begins a new edit from its number; a key goes on with the edit.
    if (!m_bKeyed)
        accepted(m_pField, m_held);
    m_bKeyed = false;
}
