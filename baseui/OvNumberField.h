#pragma once

#include <QCoreApplication>
#include <QDoubleValidator>
#include <QLocale>
#include <QRect>
#include <QString>

class QAbstractSpinBox;
class QEvent;
class QIntValidator;
class QLineEdit;
class QWidget;

// The one rule of the application's number inputs, fields, spin boxes and table cells
// alike: a number is read in the C locale's form (a point before decimals, no group
// separators), whatever the system's locale, and a comma is taken as the decimal point,
// so "1,5" and "1.5" are one and a half. A text that reads as different numbers in common
// locales is refused, not guessed: one holding two separators ("1.234,5", "1,234.5"), and
// one whose comma stands before exactly three digits after a whole part of one to three
// digits that is not 0 ("2,000", "12,500", where the comma may group thousands). A point
// is always the decimal mark ("1.234"). Integer inputs refuse any separator. A refused
// text stays as typed, with the reason the rule gives, for the user to mend.
class OvNumberField
{
    Q_DECLARE_TR_FUNCTIONS(OvNumberField)

public:
    // What the rule makes of a text: its number, or the reason it is refused.
    struct Reading
    {
        double value = 0.0;
        bool ok = false;
        QString refusal;
    };

    // Decimals beyond any a double holds: an input given these counts no decimals.
    static constexpr int kAnyDecimals = 1000;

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

    // The rule's reading of text; an infinity or a not-a-number is refused too.
    static Reading Read(const QString& text);
    // The number of text or of the field's text by the rule; ok is false, and the result
    // 0, for a text the rule refuses.
    static double Value(const QString& text, bool* ok = nullptr);
    static double Value(const QLineEdit* field, bool* ok = nullptr);
    static int IntValue(const QLineEdit* field, bool* ok = nullptr);

    // Text of v as a field shows it.
    static QString Text(double v, char format = 'g', int precision = 6);
    // The shortest text of v that the rule reads back as v itself: a bound shown in it is
    // the bound checked.
    static QString ExactText(double v);
    // The significant digits an extent's numbers, its ends, lengths and spacings, are shown with.
    static constexpr int kExtentDigits = 15;
    // Text of high - low in digits significant digits. The difference is taken to the last
    // digit the larger end is shown with: below that digit it holds only the subtraction's noise
    // (502971.12 - 500000.123 is 2970.997, not 2970.99699999997).
    static QString SpanText(double low, double high, int digits = kExtentDigits);
    // Text of the spacing of nodes nodes evenly from low to high, from that difference in the
    // same digits; 0 for fewer than two nodes.
    static QString SpacingText(double low, double high, qint64 nodes, int digits = kExtentDigits);
    // Text of the increment a grid file's header gives an axis of nodes nodes from low to high:
    // the spacing, or for a single node the axis's span as the header states it.
    static QString HeaderIncrementText(double low, double high, qint64 nodes, int digits = kExtentDigits);
    // Text of the distance from (x0, y0) to (x1, y1), each coordinate's difference taken as
    // SpanText takes it, split into nodes - 1 steps (0 for fewer than two nodes): the side and
    // the spacing of a grid that need not lie along the axes.
    static QString DistanceText(double x0, double y0, double x1, double y1, qint64 nodes = 2, int digits = kExtentDigits);
    // Fills field and shows the start of its text: a number too long for the field
    // shows its leading digits, not its tail.
    static void SetText(QLineEdit* field, const QString& text);
    static void SetValue(QLineEdit* field, double v, char format = 'g', int precision = 6);
    // Makes field, which shows numbers of up to digits significant digits in the general
    // format, wide enough to show the longest of them whole: a sign, the digits, the point
    // and a three-digit exponent with its sign, in the field's font and style.
    static void FitNumberWidth(QLineEdit* field, int digits);

    // The rule's validation of a decimal or an integer text within bottom..top. A decimal
    // text whose number needs more than decimals decimals stays as typed and is refused.
    static QValidator::State ValidateDecimal(QString& text, double bottom, double top, int decimals);
    static QValidator::State ValidateInteger(QString& text, int bottom, int top);

    // Handles an event that would replace the refused text of box by its last value
    // (focus leaving it, hiding it or showing it again, Enter) without doing so, so that
    // the text stays for the user to mend and for FocusRefused to find; Enter points at the
    // refusal as an OK does. False for other events.
    static bool KeepRefusedText(QAbstractSpinBox* box, QLineEdit* edit, QEvent* event);

    // Marks box, a spin box of the rule whose dialog applies it as its value changes: a text it
    // refuses that reads as a number (past its range) is not kept but put back at once to the value
    // the box held before the edit began, and that value applied, with the reason shown, so that
    // the box never shows a number other than the one applied. A text the rule cannot read shows no
    // number and is kept, refused, as in any box.
    static void PutBackRefused(QAbstractSpinBox* box);
    static bool PutsBackRefused(const QAbstractSpinBox* box);

    // Why the rule refuses the text of widget, a number field or spin box the user can edit, as OK
    // tells it; empty when it takes it or widget is no such input.
    static QString Refusal(QWidget* widget);
    // Why an integer input refuses text; empty when the rule reads it as a whole number.
    static QString IntegerRefusal(const QString& text);
    // Why an input refuses a text it reads, a number outside bottom to top.
    static QString RangeRefusal(const QString& text, double bottom, double top);
    // Why an input that keeps decimals decimals refuses text, a number it cannot hold
    // whole; empty when it can, or when the rule does not read text.
    static QString DecimalsRefusal(const QString& text, int decimals);

    // Tells the user why an input was refused: a tool tip at rect of widget (all of it
    // when rect is empty) and the main window's status bar. Both lose the refusal once the
    // text of widget, a field or a spin box, is edited, once the table cell at rect of
    // widget, a view's viewport, holds a text the rule reads, or once its window closes;
    // the status bar then says what it said before.
    static void ShowRefusal(QWidget* widget, const QString& message, const QRect& rect = QRect());

    // Whether the user can reach widget in area: enabled, and neither it nor a parent below
    // area hidden, but for a page behind another of its stack (a tab), which can be brought
    // forward. An input hidden by a mode switch is out of reach.
    static bool Reachable(const QWidget* widget, const QWidget* area);
    // The first number input in area that the user can reach whose text the rule refuses:
    // a field, a spin box or a cell of a table column that takes numbers
    // (OvNumberCellDelegate). It is brought forward on its page, scrolled into view in its
    // table, given the focus, and the reason shown (ShowRefusal), and kept as the tool tip
    // of a field or spin box until its text is edited, or of a cell while it is refused;
    // nullptr when there is none. An OK or Apply asks this first and stops on it.
    static QWidget* FocusRefused(QWidget* area);
};

// A decimal validator of the fields' rule. A typed comma is shown as the point as soon as
// it can only be the decimal mark: at once after a whole part that cannot hold a thousands
// group, else once more than three digits, an exponent or the end of the edit follow it.
// Until then the text is intermediate; a refused text stays as typed, a number with more
// decimals than the validator keeps among them.
class OvDoubleFieldValidator : public QDoubleValidator
{
    Q_OBJECT

public:
    explicit OvDoubleFieldValidator(QObject* parent = nullptr);
    OvDoubleFieldValidator(double bottom, double top, int decimals, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;
    // Shows the comma of a text the rule reads as the point.
    void fixup(QString& input) const override;

private:
    // Intermediate where text, with the point, would be taken by an input keeping any number
    // of decimals: it stays as typed, to become a number or to be refused with a reason.
    State withAnyDecimals(QString text, int& pos) const;
};
