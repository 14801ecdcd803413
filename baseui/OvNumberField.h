#pragma once

#include <QDoubleValidator>
#include <QLocale>
#include <QString>

class QAbstractSpinBox;
class QEvent;
class QIntValidator;
class QLineEdit;
class QWidget;

// The one rule of the application's number fields: a field accepts and is read in the
// same form, the C locale's (a point before decimals, no group separators), whatever
// the system's locale, so that what a user may type is exactly what the program reads.
// A comma typed into a decimal field is taken as the decimal point. A text holding two
// separators ("1.234,5", "1,234.5") may mean either number, so it is kept as typed but
// refused; integer fields refuse any separator. Spin boxes follow the same rule
// (OvSpinBox, OvDoubleSpinBox).
class OvNumberField
{
public:
    // The locale every number field accepts and is read in.
    static QLocale Locale();
    // Gives validator the fields' locale and returns it.
    template <class Validator>
    static Validator* UseFieldLocale(Validator* validator)
    {
        if (validator)
            validator->setLocale(Locale());
        return validator;
    }

    // A decimal validator in the fields' locale, owned by field and installed on it.
    static QDoubleValidator* SetDoubleValidator(QLineEdit* field);
    static QDoubleValidator* SetDoubleValidator(QLineEdit* field, double bottom, double top, int decimals,
                                                QDoubleValidator::Notation notation =
                                                    QDoubleValidator::ScientificNotation);
    static QIntValidator* SetIntValidator(QLineEdit* field, int bottom, int top);

    // The number of text or of the field's text in the fields' locale, a lone comma read
    // as the point; ok is false, and the result 0, for anything else, an infinity or a
    // not-a-number included.
    static double Value(const QString& text, bool* ok = nullptr);
    static double Value(const QLineEdit* field, bool* ok = nullptr);
    static int IntValue(const QLineEdit* field, bool* ok = nullptr);

    // Text of v as a field shows it.
    static QString Text(double v, char format = 'g', int precision = 6);
    // Fills field and shows the start of its text: a number too long for the field
    // shows its leading digits, not its tail.
    static void SetText(QLineEdit* field, const QString& text);
    static void SetValue(QLineEdit* field, double v, char format = 'g', int precision = 6);

    // The rule's validation of a decimal or an integer text within bottom..top.
    static QValidator::State ValidateDecimal(QString& text, double bottom, double top, int decimals);
    static QValidator::State ValidateInteger(QString& text, int bottom, int top);

    // Handles an event that would replace the refused text of box by its last value
    // (focus leaving it, hiding or showing it, Enter) without doing so, so that the text
    // stays for the user to mend and for FocusRefused to find. False for other events.
    static bool KeepRefusedText(QAbstractSpinBox* box, QLineEdit* edit, QEvent* event);

    // The first enabled number field or spin box in area whose text the rule refuses,
    // brought forward on its tab and given the focus; nullptr when there is none. An
    // OK or Apply asks this first and stops on a field.
    static QWidget* FocusRefused(QWidget* area);
};

// A decimal validator of the fields' rule: it takes a typed comma as the point.
class OvDoubleFieldValidator : public QDoubleValidator
{
    Q_OBJECT

public:
    explicit OvDoubleFieldValidator(QObject* parent = nullptr);
    OvDoubleFieldValidator(double bottom, double top, int decimals, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;
};
