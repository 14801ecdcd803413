#include "OvNumberField.h"

#include <QIntValidator>
#include <QLineEdit>

#include <cmath>

QLocale OvNumberField::Locale()
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QDoubleValidator* OvNumberField::SetDoubleValidator(QLineEdit* field)
{
    auto* validator = new OvDoubleFieldValidator(field);
    field->setValidator(validator);
    return validator;
}

QDoubleValidator* OvNumberField::SetDoubleValidator(QLineEdit* field, double bottom, double top, int decimals,
                                                    QDoubleValidator::Notation notation)
{
    auto* validator = new OvDoubleFieldValidator(bottom, top, decimals, field);
    validator->setNotation(notation);
    field->setValidator(validator);
    return validator;
}

QIntValidator* OvNumberField::SetIntValidator(QLineEdit* field, int bottom, int top)
{
    auto* validator = new QIntValidator(bottom, top, field);
    UseFieldLocale(validator);
    field->setValidator(validator);
    return validator;
}

double OvNumberField::Value(const QString& text, bool* ok)
{
    bool read = false;
    double v = Locale().toDouble(text.trimmed(), &read);
    if (!read || !std::isfinite(v)) {
        read = false;
        v = 0.0;
    }
    if (ok)
        *ok = read;
    return v;
}

double OvNumberField::Value(const QLineEdit* field, bool* ok)
{
    return Value(field ? field->text() : QString(), ok);
}

int OvNumberField::IntValue(const QLineEdit* field, bool* ok)
{
    return Locale().toInt(field ? field->text().trimmed() : QString(), ok);
}

QString OvNumberField::Text(double v, char format, int precision)
{
    return Locale().toString(v, format, precision);
}

void OvNumberField::SetText(QLineEdit* field, const QString& text)
{
    if (!field)
        return;
    field->setText(text);
    field->setCursorPosition(0);
}

void OvNumberField::SetValue(QLineEdit* field, double v, char format, int precision)
{
    SetText(field, Text(v, format, precision));
}

OvDoubleFieldValidator::OvDoubleFieldValidator(QObject* parent) : QDoubleValidator(parent)
{
    OvNumberField::UseFieldLocale(this);
}

OvDoubleFieldValidator::OvDoubleFieldValidator(double bottom, double top, int decimals, QObject* parent)
    : QDoubleValidator(bottom, top, decimals, parent)
{
    OvNumberField::UseFieldLocale(this);
}

QValidator::State OvDoubleFieldValidator::validate(QString& input, int& pos) const
{
    // The fields' form has no group separator, so a comma can only mean the point.
    input.replace(QLatin1Char(','), QLatin1Char('.'));
    return QDoubleValidator::validate(input, pos);
}
