#include "OvNumberField.h"

#include "OvNumberCellDelegate.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

int separatorCount(const QString& text)
{
    return text.count(QLatin1Char(',')) + text.count(QLatin1Char('.'));
}

// A comma that may group thousands: before exactly three digits, after a whole part of
// one to three digits that is not 0 ("2,000", "-12,500", "2,000e3").
QRegularExpressionMatch thousandsComma(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^([+-]?)([1-9]\\d{0,2}),(\\d{3})([eE][+-]?\\d*)?$"));
    return pattern.match(text.trimmed());
}

// A comma after such a whole part with fewer than three digits after it yet: typing on
// may still make it a thousands group.
bool openComma(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[1-9]\\d{0,2},\\d{0,2}$"));
    return pattern.match(text.trimmed()).hasMatch();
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

// Why the rule refuses the text of widget, a number field or spin box the user can edit;
// empty when it takes it or widget is no such input.
QString refusalOf(QWidget* widget)
{
    if (auto* box = qobject_cast<QAbstractSpinBox*>(widget)) {
        if (box->hasAcceptableInput())
            return QString();
        const QString text = box->text().trimmed();
        if (auto* counts = qobject_cast<QSpinBox*>(box)) {
            const QString why = OvNumberField::IntegerRefusal(text);
            return why.isEmpty() ? OvNumberField::RangeRefusal(text, counts->minimum(), counts->maximum()) : why;
        }
        auto* decimals = qobject_cast<QDoubleSpinBox*>(box);
        if (!decimals)
            return QString();
        const OvNumberField::Reading reading = OvNumberField::Read(text);
        if (!reading.ok)
            return reading.refusal;
        const QString why = reading.value < decimals->minimum() || reading.value > decimals->maximum()
                                ? QString()
                                : OvNumberField::DecimalsRefusal(text, decimals->decimals());
        return why.isEmpty() ? OvNumberField::RangeRefusal(text, decimals->minimum(), decimals->maximum()) : why;
    }
    auto* field = qobject_cast<QLineEdit*>(widget);
    auto* rule = field ? qobject_cast<const OvDoubleFieldValidator*>(field->validator()) : nullptr;
    if (!rule || field->isReadOnly() || field->text().trimmed().isEmpty())
        return QString();
    const OvNumberField::Reading reading = OvNumberField::Read(field->text());
    if (!reading.ok)
        return reading.refusal;
    if (reading.value < rule->bottom() || reading.value > rule->top())
        return OvNumberField::RangeRefusal(field->text(), rule->bottom(), rule->top());
    return rule->decimals() < OvNumberField::kAnyDecimals
               ? OvNumberField::DecimalsRefusal(field->text(), rule->decimals())
               : QString();
}

// high - low rounded to the last of digits significant digits of the larger end.
double span(double low, double high, int digits)
{
    const double difference = high - low;
    const double larger = std::max(std::fabs(low), std::fabs(high));
    const double unit = std::pow(10.0, std::floor(std::log10(larger)) - (digits - 1));
    if (!std::isfinite(difference) || !std::isfinite(unit) || !(unit > 0) || !std::isfinite(difference / unit))
        return difference;
    return std::round(difference / unit) * unit;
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

// The table cell that holds widget, an input set into it, and its view; invalid when
// widget stands in no table.
QModelIndex cellOf(QWidget* widget, QAbstractItemView*& view)
{
    for (QWidget* child = widget; child && child->parentWidget(); child = child->parentWidget()) {
        auto* owner = qobject_cast<QAbstractItemView*>(child->parentWidget()->parentWidget());
        if (!owner || child->parentWidget() != owner->viewport() || !owner->model())
            continue;
        const QAbstractItemModel* model = owner->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex cell = model->index(row, column);
                if (owner->indexWidget(cell) == child) {
                    view = owner;
                    return cell;
                }
            }
        }
        return QModelIndex();
    }
    return QModelIndex();
}

// Keeps message as the tool tip of input, a field or a spin box, until its text is edited;
// its own tool tip comes back then.
void keepAsToolTip(QWidget* input, const QString& message)
{
    static const char* const own = "ovOwnToolTip";
    if (!input->property(own).isValid()) {
        input->setProperty(own, input->toolTip());
        auto* edit = qobject_cast<QLineEdit*>(input);
        if (!edit)
            edit = input->findChild<QLineEdit*>();
        if (edit) {
            QObject::connect(edit, &QLineEdit::textEdited, input,
                             [input] { input->setToolTip(input->property(own).toString()); });
        }
    }
    input->setToolTip(message);
}

// The status bar of the main window a dialog belongs to, or of the application's.
QStatusBar* statusBarOf(QWidget* widget)
{
    for (QWidget* window = widget->window(); window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        if (auto* main = qobject_cast<QMainWindow*>(window))
            return main->statusBar();
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<QMainWindow*>(window))
            return main->statusBar();
    }
    return nullptr;
}

// The refusal a status bar shows, and what it showed before the first of a run of refusals.
const char* const kShownRefusal = "ovShownRefusal";
const char* const kBeforeRefusal = "ovBeforeRefusal";

void showInStatusBar(QStatusBar* bar, const QString& message)
{
    const QString current = bar->currentMessage();
    if (current != bar->property(kShownRefusal).toString())
        bar->setProperty(kBeforeRefusal, current);
    bar->setProperty(kShownRefusal, message);
    bar->showMessage(message);
}

// Takes message, a refusal shown, from the tool tip and the status bar where they still
// show it; the status bar says again what it said before.
void withdraw(QStatusBar* bar, const QString& message)
{
    if (QToolTip::isVisible() && QToolTip::text() == message)
        QToolTip::hideText();
    if (!bar || bar->currentMessage() != message)
        return;
    const QString before = bar->property(kBeforeRefusal).toString();
    bar->setProperty(kShownRefusal, QVariant());
    bar->setProperty(kBeforeRefusal, QVariant());
    if (before.isEmpty())
        bar->clearMessage();
    else
        bar->showMessage(before);
}

// The text part of input, a field or a spin box; null for anything else.
QLineEdit* textOf(QWidget* input)
{
    if (auto* field = qobject_cast<QLineEdit*>(input))
        return field;
    if (qobject_cast<QAbstractSpinBox*>(input))
        return input->findChild<QLineEdit*>();
    return nullptr;
}

// Points the user at widget, an input in area whose text is refused for message: its page
// brought forward, its cell scrolled into view, the focus given, and the reason shown and
// kept as its tool tip. What OK or Apply shows, and Enter in a refused box.
void pointAt(QWidget* widget, const QWidget* area, QString message)
{
    bringForward(widget, area);
    QAbstractItemView* view = nullptr;
    const QModelIndex cell = cellOf(widget, view);
    if (cell.isValid()) {
        view->scrollTo(cell);
        view->setCurrentIndex(cell);
        message = OvNumberCellDelegate::RowRefusal(cell, message);
    }
    widget->setFocus(Qt::OtherFocusReason);
    keepAsToolTip(widget, message);
    OvNumberField::ShowRefusal(widget, message);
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

OvNumberField::Reading OvNumberField::Read(const QString& text)
{
    Reading reading;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        reading.refusal = tr("No number is written: write one with a point before the decimals, as in 1234.5.");
        return reading;
    }
    const QRegularExpressionMatch thousands = thousandsComma(trimmed);
    if (thousands.hasMatch()) {
        const QString sign = thousands.captured(1);
        const QString whole = thousands.captured(2);
        const QString digits = thousands.captured(3);
        const QString exponent = thousands.captured(4);
        QString decimals = digits;
        while (decimals.size() > 1 && decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        reading.refusal = tr("\"%1\" cannot be read as one number: its comma may group thousands. Write %2 or %3.")
                              .arg(trimmed, sign + whole + digits + exponent,
                                   sign + whole + QLatin1Char('.') + decimals + exponent);
        return reading;
    }
    if (separatorCount(trimmed) <= 1) {
        bool read = false;
        const double v = Locale().toDouble(QString(trimmed).replace(QLatin1Char(','), QLatin1Char('.')), &read);
        if (read && std::isfinite(v)) {
            reading.value = v;
            reading.ok = true;
            return reading;
        }
        // Written as a number, but past what a double holds: say so, not how to write it.
        static const QRegularExpression shape(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)[eE][+-]?\\d+$"));
        if (!read && shape.match(trimmed).hasMatch()) {
            reading.refusal = std::isinf(v) ? tr("\"%1\" is beyond the range of numbers the program can hold "
                                                 "(from -1.7976931348623157e308 to 1.7976931348623157e308).")
                                                  .arg(trimmed)
                                            : tr("\"%1\" is closer to 0 than the program can hold (the smallest "
                                                 "number it holds is 4.9e-324): write 0 or a larger number.")
                                                  .arg(trimmed);
            return reading;
        }
    }
    reading.refusal = tr("\"%1\" cannot be read as a number: write it with a point before the decimals and no "
                         "thousands separator, as in 1234.5.")
                          .arg(trimmed);
    return reading;
}

double OvNumberField::Value(const QString& text, bool* ok)
{
    const Reading reading = Read(text);
    if (ok)
        *ok = reading.ok;
    return reading.value;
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

QString OvNumberField::ExactText(double v)
{
    return Text(v, 'g', QLocale::FloatingPointShortest);
}

QString OvNumberField::SpanText(double low, double high, int digits)
{
    return Text(span(low, high, digits), 'g', digits);
}

QString OvNumberField::SpacingText(double low, double high, qint64 nodes, int digits)
{
    return Text(nodes > 1 ? span(low, high, digits) / double(nodes - 1) : 0.0, 'g', digits);
}

QString OvNumberField::HeaderIncrementText(double low, double high, qint64 nodes, int digits)
{
    return nodes == 1 ? SpanText(low, high, digits) : SpacingText(low, high, nodes, digits);
}

QString OvNumberField::DistanceText(double x0, double y0, double x1, double y1, qint64 nodes, int digits)
{
    const double length = std::hypot(span(x0, x1, digits), span(y0, y1, digits));
    return Text(nodes > 1 ? length / double(nodes - 1) : 0.0, 'g', digits);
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

void OvNumberField::FitNumberWidth(QLineEdit* field, int digits)
{
    if (!field || digits < 1)
        return;
    field->ensurePolished();
    const QFontMetrics metrics = field->fontMetrics();
    QChar widest = QLatin1Char('0');
    for (char c = '1'; c <= '9'; ++c) {
        if (metrics.horizontalAdvance(QLatin1Char(c)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(c);
    }
    const QString sign = metrics.horizontalAdvance(QLatin1Char('+')) > metrics.horizontalAdvance(QLatin1Char('-'))
                             ? QStringLiteral("+")
                             : QStringLiteral("-");
    const QLocale locale = Locale();
    // The longest forms the general format writes: with an exponent, as a fraction below
    // one, and as a whole number.
    const QString longest[] = {
        sign + widest + locale.decimalPoint() + QString(digits - 1, widest) + QLatin1Char('e') + sign +
            QString(3, widest),
        sign + QLatin1Char('0') + locale.decimalPoint() + QString(3, QLatin1Char('0')) + QString(digits, widest),
        sign + QString(digits, widest)};
    int text = 0;
    for (const QString& s : longest)
        text = std::max(text, metrics.horizontalAdvance(s));
    // A line edit keeps two pixels each side of its text and one for the cursor, within its
    // text margins and the frame its style draws.
    const QMargins margins = field->textMargins() + field->contentsMargins();
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth =
        field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QSize inner(text + 2 * 2 + 1 + margins.left() + margins.right(), metrics.height());
    const int width = field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, inner, field).width();
    field->setMinimumWidth(std::max(field->minimumWidth(), width));
}

QValidator::State OvNumberField::ValidateDecimal(QString& text, double bottom, double top, int decimals)
{
    // The decimals are weighed on the number read, not key by key: a key past them is
    // kept, so that "2,000" reaches its refusal instead of stopping at "2,0", and a number
    // the box cannot hold whole is refused with the reason.
    OvDoubleFieldValidator rule(bottom, top, kAnyDecimals);
    // A spin box shows no exponent, so none is typed into one either.
    rule.setNotation(QDoubleValidator::StandardNotation);
    int pos = 0;
    QValidator::State state = rule.validate(text, pos);
    if (state == QValidator::Intermediate) {
        // A spin box shows its value anew once it has read it, so a comma the rule reads is
        // taken as it stands.
        QString mended = text;
        rule.fixup(mended);
        if (mended == text || rule.validate(mended, pos) != QValidator::Acceptable)
            return QValidator::Intermediate;
        state = QValidator::Acceptable;
    }
    if (state == QValidator::Acceptable && !DecimalsRefusal(text, decimals).isEmpty())
        return QValidator::Intermediate;
    return state;
}

namespace {
const char* const kPutBackRefused = "ovPutBackRefused";
} // namespace

void OvNumberField::PutBackRefused(QAbstractSpinBox* box)
{
    if (box)
        box->setProperty(kPutBackRefused, true);
}

bool OvNumberField::PutsBackRefused(const QAbstractSpinBox* box)
{
    return box && box->property(kPutBackRefused).toBool();
}

QString OvNumberField::Refusal(QWidget* widget)
{
    return refusalOf(widget);
}

QValidator::State OvNumberField::ValidateInteger(QString& text, int bottom, int top)
{
    if (separatorCount(text) > 0)
        return refused(text);
    QIntValidator rule(bottom, top);
    UseFieldLocale(&rule);
    int pos = 0;
    const QValidator::State state = rule.validate(text, pos);
    // A whole number past the range is kept, to be refused with the range, as every number field
    // does: refusing the key would drop it without a word ("100" in a box of 1 to 64 stays "10").
    bool read = false;
    if (state == QValidator::Invalid)
        Locale().toLongLong(text.trimmed(), &read);
    return read ? QValidator::Intermediate : state;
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
        return true;
    case QEvent::Show:
        // A box shown for the first time has no text yet, and shows its value.
        return !edit->text().isEmpty();
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // Enter tells the refusal as OK does, whether or not a default button would pass it
        // on (a page outside a dialog has none), and goes no further: the text cannot be read.
        const QString message = refusalOf(box);
        if (!message.isEmpty())
            pointAt(box, box->window(), message);
        event->accept();
        return true;
    }
    default:
        return false;
    }
}

QString OvNumberField::IntegerRefusal(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool read = false;
    if (separatorCount(trimmed) == 0)
        Locale().toLongLong(trimmed, &read);
    if (read)
        return QString();
    return tr("\"%1\" cannot be read as a whole number: write it with digits only, as in 2000.").arg(trimmed);
}

QString OvNumberField::RangeRefusal(const QString& text, double bottom, double top)
{
    return tr("\"%1\" is outside the range from %2 to %3.").arg(text.trimmed(), Text(bottom), Text(top));
}

QString OvNumberField::DecimalsRefusal(const QString& text, int decimals)
{
    const Reading reading = Read(text);
    if (!reading.ok)
        return QString();
    const QString nearest = Text(reading.value, 'f', std::max(decimals, 0));
    if (Value(nearest) == reading.value)
        return QString();
    return tr("\"%1\" has more decimals than this input keeps: the nearest number it can hold is %2.")
        .arg(text.trimmed(), nearest);
}

void OvNumberField::ShowRefusal(QWidget* widget, const QString& message, const QRect& rect)
{
    if (!widget)
        return;
    const QRect at = rect.isEmpty() ? widget->rect() : rect;
    QToolTip::showText(widget->mapToGlobal(at.bottomLeft()), message, widget);
    QStatusBar* bar = statusBarOf(widget);
    if (bar)
        showInStatusBar(bar, message);
    // The refusal goes once its text is edited, mended or on the way to it, or once its
    // window closes; a status bar outliving the window hears of that too. A cell is edited
    // in an editor that is gone before its text reaches the cell, so the refusal of a cell
    // goes once the cell holds a text the rule reads.
    auto* shown = new QObject(bar ? static_cast<QObject*>(bar) : widget);
    const QPointer<QStatusBar> shownIn(bar);
    // Once only: the same refusal may be shown anew before this one is gone.
    const auto pending = std::make_shared<bool>(true);
    const auto done = [shown, shownIn, message, pending] {
        if (!*pending)
            return;
        *pending = false;
        withdraw(shownIn, message);
        shown->deleteLater();
    };
    if (QLineEdit* edit = textOf(widget)) {
        QObject::connect(edit, &QLineEdit::textEdited, shown, done);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget());
               view && view->viewport() == widget && view->model()) {
        const QPersistentModelIndex cell = view->indexAt(at.center());
        QObject::connect(view->model(), &QAbstractItemModel::dataChanged, shown,
                         [cell, done](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                             if (cell.isValid() && cell.row() >= topLeft.row() && cell.row() <= bottomRight.row() &&
                                 cell.column() >= topLeft.column() && cell.column() <= bottomRight.column() &&
                                 OvNumberCellDelegate::CellRefusal(cell).isEmpty())
                                 done();
                         });
    }
    QWidget* window = widget->window();
    if (auto* dialog = qobject_cast<QDialog*>(window))
        QObject::connect(dialog, &QDialog::finished, shown, done);
    QObject::connect(window, &QObject::destroyed, shown, done);
}

bool OvNumberField::Reachable(const QWidget* widget, const QWidget* area)
{
    for (const QWidget* w = widget; w && w != area; w = w->parentWidget()) {
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
    }
    return widget && widget->isEnabled();
}

QWidget* OvNumberField::FocusRefused(QWidget* area)
{
    if (!area)
        return nullptr;
    for (QWidget* widget : area->findChildren<QWidget*>()) {
        if (!Reachable(widget, area))
            continue;
        if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            const QModelIndex cell = OvNumberCellDelegate::FirstRefused(view);
            if (!cell.isValid())
                continue;
            bringForward(view, area);
            view->scrollTo(cell);
            view->setCurrentIndex(cell);
            view->setFocus(Qt::OtherFocusReason);
            ShowRefusal(view->viewport(), OvNumberCellDelegate::CellRefusal(cell), view->visualRect(cell));
            return view;
        }
        const QString message = refusalOf(widget);
        if (message.isEmpty())
            continue;
        pointAt(widget, area, message);
        return widget;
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
    // The comma stays as typed while it may group thousands, whatever number of decimals
    // the input takes: "12,500" is refused, never cut to "12,50".
    if (thousandsComma(input).hasMatch())
        return Intermediate;
    // Nor is a key after such a comma dropped for the decimals the input takes: "2,00"
    // may yet become "2,000".
    if (openComma(input))
        return withAnyDecimals(input, pos);
    // The fields' form has no group separator, so this comma can only mean the point.
    input.replace(QLatin1Char(','), QLatin1Char('.'));
    const State state = QDoubleValidator::validate(input, pos);
    if (state != Invalid || decimals() >= OvNumberField::kAnyDecimals)
        return state;
    // Nor is a key dropped for the decimals the input keeps: a number it cannot hold whole
    // stays as typed and is refused with the nearest it can hold.
    return withAnyDecimals(input, pos);
}

QValidator::State OvDoubleFieldValidator::withAnyDecimals(QString text, int& pos) const
{
    QDoubleValidator anyDecimals(bottom(), top(), OvNumberField::kAnyDecimals);
    anyDecimals.setNotation(notation());
    anyDecimals.setLocale(locale());
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return anyDecimals.validate(text, pos) == Invalid ? Invalid : Intermediate;
}

void OvDoubleFieldValidator::fixup(QString& input) const
{
    if (OvNumberField::Read(input).ok)
        input.replace(QLatin1Char(','), QLatin1Char('.'));
}
