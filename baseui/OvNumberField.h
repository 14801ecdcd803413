#pragma once

#include <QDoubleValidator>
#include <QLocale>
#include <QString>

class QIntValidator;
class QLineEdit;

// The one rule of the application's number fields: a field accepts and is read in the
// same form, the C locale's (a point before decimals, no group separators), whatever
// the system's locale, so that what a user may type is exactly what the program reads.
// A comma typed into a decimal field is taken as the decimal point.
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

    // The number of text or of the field's text in the fields' locale; ok is false, and
    // the result 0, for anything else, an infinity or a not-a-number included.
    static double Value(const QString& text, bool* ok = nullptr);
    static double Value(const QLineEdit* field, bool* ok = nullptr);
    static int IntValue(const QLineEdit* field, bool* ok = nullptr);

    // Text of v as a field shows it.
    static QString Text(double v, char format = 'g', int precision = 6);
    // Fills field and shows the start of its text: a number too long for the field
    // shows its leading digits, not its tail.
    static void SetText(QLineEdit* field, const QString& text);
    static void SetValue(QLineEdit* field, double v, char format = 'g', int precision = 6);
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
