#include "OvNumberField.h"

#include <QAbstractSpinBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

#include <cmath>

namespace {

int separatorCount(const QString& text)
{
    return text.count(QLatin1Char(',')) + text.count(QLatin1Char('.'));
}

// A refused text made of a number's characters stays for the user to mend; anything
// else is not taken at all.
QValidator::State refused(const QString& text)
{
    for (const QChar c : text) {
        if (!c.isDigit() && !c.isSpace() && !QStringLiteral("+-eE,.").contains(c))
            return QValidator::Invalid;
    }
    return QValidator::Intermediate;
}

bool isRefused(QWidget* widget)
{
    if (auto* box = qobject_cast<QAbstractSpinBox*>(widget))
        return !box->hasAcceptableInput();
    auto* field = qobject_cast<QLineEdit*>(widget);
    return field && qobject_cast<const OvDoubleFieldValidator*>(field->validator()) &&
           separatorCount(field->text()) > 1;
}

// Shows every tab or stacked page on the way from widget up to area.
void bringForward(QWidget* widget, const QWidget* area)
{
    for (QWidget* page = widget; page && page != area; page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (!stack)
            continue;
        // A tab widget's own stack follows its tab bar, not the other way round.
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(page);
        else
            stack->setCurrentWidget(page);
    }
}

} // namespace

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
    QString trimmed = text.trimmed();
    double v = 0.0;
    if (separatorCount(trimmed) <= 1)
        v = Locale().toDouble(trimmed.replace(QLatin1Char(','), QLatin1Char('.')), &read);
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

QValidator::State OvNumberField::ValidateDecimal(QString& text, double bottom, double top, int decimals)
{
    OvDoubleFieldValidator rule(bottom, top, decimals);
    // A spin box shows no exponent, so none is typed into one either.
    rule.setNotation(QDoubleValidator::StandardNotation);
    int pos = 0;
    return rule.validate(text, pos);
}

QValidator::State OvNumberField::ValidateInteger(QString& text, int bottom, int top)
{
    if (separatorCount(text) > 0)
        return refused(text);
    QIntValidator rule(bottom, top);
    UseFieldLocale(&rule);
    int pos = 0;
    return rule.validate(text, pos);
}

bool OvNumberField::KeepRefusedText(QAbstractSpinBox* box, QLineEdit* edit, QEvent* event)
{
    if (box->hasAcceptableInput())
        return false;
    switch (event->type()) {
    case QEvent::FocusOut:
        // The text part still loses its cursor and selection.
        edit->event(event);
        box->update();
        return true;
    case QEvent::Hide:
    case QEvent::Show:
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // Passed on, so that the dialog's default button runs its check.
        event->ignore();
        return true;
    }
    default:
        return false;
    }
}

QWidget* OvNumberField::FocusRefused(QWidget* area)
{
    if (!area)
        return nullptr;
    for (QWidget* widget : area->findChildren<QWidget*>()) {
        if (widget->isEnabled() && isRefused(widget)) {
            bringForward(widget, area);
            widget->setFocus(Qt::OtherFocusReason);
            return widget;
        }
    }
    return nullptr;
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
    if (separatorCount(input) > 1)
        return refused(input);
    // The fields' form has no group separator, so a lone comma can only mean the point.
    input.replace(QLatin1Char(','), QLatin1Char('.'));
    return QDoubleValidator::validate(input, pos);
}
