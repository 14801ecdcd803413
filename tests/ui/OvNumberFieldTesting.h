#pragma once

#include "OvNumberField.h"

#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QSpinBox>
#include <QStatusBar>
#include <QString>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

// Number-field tests run each case under the C locale and a decimal-comma one.
inline QStringList ovFieldLocales()
{
    return {QStringLiteral("C"), QStringLiteral("de_DE")};
}

// The locales a prompt for numbers is tried in: those of the fields, the English one whose
// own reading takes a comma for a thousands separator, and the French one whose comma is
// its decimal mark and whose thousands are grouped by a space.
inline QStringList ovPromptLocales()
{
    return ovFieldLocales() << QStringLiteral("en_US") << QStringLiteral("fr_FR");
}

// The columns "locale", "typed" and "value" of a prompt table: what a prompt reads from
// the typed text in each locale, NaN where the text is refused. Every key of a number with
// many decimals counts, a value of a real surface at map scale or scaled by 1e-6 or 1e12.
inline void ovAddPromptRows()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    const double refused = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* typed;
        double value;
    } rows[] = {{"1,5", 1.5},
                {"22,5", 22.5},
                {"1.5", 1.5},
                {"2,000", refused},
                {"0,123456789012", 0.123456789012},
                {"4100000,123456789012", 4100000.123456789012},
                {"4,100000123456789", 4.100000123456789},
                {"0,000004100000123456789", 0.000004100000123456789},
                {"4,100000123456789e18", 4.100000123456789e18}};
    for (const QString& locale : ovPromptLocales()) {
        for (const auto& row : rows)
            QTest::addRow("%s %s", qPrintable(locale), row.typed) << locale << row.typed << row.value;
    }
}

// What a prompt answered a user: its result, and the reason it showed when it stayed open.
struct OvPromptAnswer
{
    int result = QDialog::Rejected;
    QString told;
};

// Answers prompt as a user would: shows it, types each text key by key into its fields in
// turn (through their validators), then presses Enter. A prompt still open then stopped
// on a refused text: the reason it showed is kept, and the user cancels.
inline OvPromptAnswer ovAnswerPrompt(QDialog* prompt, const QStringList& typed)
{
    OvPromptAnswer answer;
    QToolTip::hideText();
    prompt->show();
    if (!QTest::qWaitForWindowExposed(prompt))
        return answer;
    QList<QLineEdit*> fields;
    for (QLineEdit* field : prompt->findChildren<QLineEdit*>()) {
        if (field->isVisible() && !field->isReadOnly())
            fields << field;
    }
    QLineEdit* last = nullptr;
    for (int i = 0; i < fields.size() && i < typed.size(); ++i) {
        last = fields[i];
        last->setFocus(Qt::OtherFocusReason);
        last->clear();
        QTest::keyClicks(last, typed[i]);
    }
    if (!last)
        return answer;
    QTest::keyClick(last, Qt::Key_Return);
    if (prompt->isVisible()) {
        answer.told = QToolTip::text();
        prompt->reject();
    }
    answer.result = prompt->result();
    return answer;
}

// The columns "locale" and "typed" of a number-field table, with two rows in each locale:
// the number typed with its decimal point, and the same number typed with a comma.
inline void ovAddTypedNumberRows(const QString& number)
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    for (const QString& locale : ovFieldLocales()) {
        QTest::addRow("%s point", qPrintable(locale)) << locale << number;
        QTest::addRow("%s comma", qPrintable(locale)) << locale << QString(number).replace(QLatin1Char('.'), QLatin1Char(','));
    }
}

// Whether field shows its whole text: the text and the cursor fit the room the field's
// style leaves inside its frame and margins.
inline bool ovShowsWhole(QLineEdit* field)
{
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth =
        field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (field->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field) -
                           field->textMargins();
    // The field keeps two pixels each side of the text; the cursor takes one.
    const int room = std::min(contents.width(), field->contentsRect().width()) - 2 * 2;
    return field->fontMetrics().horizontalAdvance(field->text()) + 1 <= room;
}

// The default locale for one scope (pages made inside it see it), restored on leaving.
class OvDefaultLocale
{
public:
    explicit OvDefaultLocale(const QString& name) { QLocale::setDefault(QLocale(name)); }
    ~OvDefaultLocale() { QLocale::setDefault(m_saved); }
    OvDefaultLocale(const OvDefaultLocale&) = delete;
    OvDefaultLocale& operator=(const OvDefaultLocale&) = delete;

private:
    QLocale m_saved;
};

// A Scene made with locale as the default locale, the pages of its properties dialog
// filled for the window; null when they cannot be.
template <class Scene>
std::unique_ptr<Scene> ovSceneIn(const QString& locale, qint64 windowId, qint64 bridgeId)
{
    OvDefaultLocale scope(locale);
    auto scene = std::make_unique<Scene>();
    if (!scene->dialog->RefreshPages(windowId, bridgeId))
        return nullptr;
    return scene;
}

// Types keys into a cleared field as a user would (the validator drops what it refuses)
// and returns what the field holds.
inline QString ovTypeInto(QLineEdit* field, const QString& keys)
{
    field->clear();
    QTest::keyClicks(field, keys);
    return field->text();
}

// The columns "locale", "typed", "decimal" and "integer" of a spin-box table: what a
// decimal and an integer spin box read from the typed text in each locale of the fields,
// and "2,000" in every locale of the prompts, NaN where the text is refused.
inline void ovAddSpinRows()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("decimal");
    QTest::addColumn<double>("integer");
    const double refused = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* typed;
        double decimal;
        double integer;
    } rows[] = {{"1,5", 1.5, refused},         {"1.5", 1.5, refused},         {"2,5", 2.5, refused},
                {"2,25", 2.25, refused},       {"0,500", 0.5, refused},       {"30000,5", 30000.5, refused},
                {"1.234,5", refused, refused}, {"1,234.5", refused, refused}, {"12", 12, 12},
                {"2,000", refused, refused},   {"12,500", refused, refused},  {"-2,000", refused, refused},
                {"2.000", 2, refused}};
    for (const QString& locale : ovPromptLocales()) {
        for (const auto& row : rows) {
            // The other locales try the text on whose way a box takes numbers ("2", "2,0").
            if (ovFieldLocales().contains(locale) || qstrcmp(row.typed, "2,000") == 0)
                QTest::addRow("%s %s", qPrintable(locale), row.typed) << locale << row.typed << row.decimal
                                                                      << row.integer;
        }
    }
}

// One row of a spin-box table.
struct OvSpinRow
{
    QString locale;
    QString typed;
    double decimal;
    double integer;

    // How many of integerBoxes in range take the row's text.
    int IntegersTaken(int integerBoxes) const { return std::isnan(integer) ? 0 : integerBoxes; }
};

// The current row of a table made by ovAddSpinRows.
inline OvSpinRow ovSpinRow()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(double, decimal);
    QFETCH(double, integer);
    return {locale, typed, decimal, integer};
}

// The status bar a refusal is told in: the application's main window's; null without one.
inline QStatusBar* ovStatusBar()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<QMainWindow*>(window))
            return main->statusBar();
    }
    return nullptr;
}

// Whether the refusal told is seen: the tool tip shows it, and the status bar, if any.
inline bool ovRefusalSeen(const QString& told)
{
    QStatusBar* bar = ovStatusBar();
    return !told.isEmpty() && QToolTip::isVisible() && QToolTip::text() == told &&
           (!bar || bar->currentMessage() == told);
}

// Types the row's text into every spin box of page the user can reach in turn, as a user
// would, then Enter, and checks each: a number within the box's range is taken and shown
// in the form it is read; a refused text stays as it is, Enter shows the refusal as an OK
// of the page does, in the tool tip and the status bar, and the box holds the value it held
// before the edit, whatever it took on the way ("2" of "2,000"). Then read(box, value)
// checks what the page shows or gives from the box's value. A refused text is then mended,
// typed anew as it was before the edit, and the refusal leaves the status bar. Each box gets
// its value back.
// Returns the number of boxes that took a number, or -1 on a failure.
inline int ovCheckSpinBoxes(QWidget* page, const OvSpinRow& row,
                            const std::function<void(QAbstractSpinBox*, double)>& read = {})
{
    QStatusBar* bar = ovStatusBar();
    int taken = 0;
    for (QAbstractSpinBox* box : page->findChildren<QAbstractSpinBox*>()) {
        if (!OvNumberField::Reachable(box, page))
            continue;
        auto* decimalBox = qobject_cast<QDoubleSpinBox*>(box);
        auto* integerBox = qobject_cast<QSpinBox*>(box);
        const double expected = decimalBox ? row.decimal : row.integer;
        const double low = decimalBox ? decimalBox->minimum() : integerBox->minimum();
        const double high = decimalBox ? decimalBox->maximum() : integerBox->maximum();
        const double old = decimalBox ? decimalBox->value() : integerBox->value();
        const bool refused = std::isnan(expected);
        if (!refused && (expected < low || expected > high))
            continue;
        const QByteArray name = box->objectName().toLatin1() + ' ' + box->metaObject()->className();
        // The text the box shows for its value, typed to mend a refused one.
        const QString oldText = decimalBox ? OvNumberField::Text(old, 'f', decimalBox->decimals())
                                           : QString::number(int(old));
        const QString status = bar ? bar->currentMessage() : QString();
        QToolTip::hideText();
        box->clear();
        QTest::keyClicks(box, row.typed);
        const QString kept = box->text();
        QTest::keyClick(box, Qt::Key_Return);
        if (refused) {
            const double held = decimalBox ? decimalBox->value() : integerBox->value();
            QTest::qVerify(!box->hasAcceptableInput(), "refused", name.constData(), __FILE__, __LINE__);
            QTest::qCompare(box->text(), kept, "text", "kept", __FILE__, __LINE__);
            QTest::qCompare(held, old, "value", "value before the edit", __FILE__, __LINE__);
            const QString toldByEnter = QToolTip::isVisible() ? QToolTip::text() : QString();
            QTest::qVerify(ovRefusalSeen(toldByEnter), "Enter shows the refusal", name.constData(), __FILE__,
                           __LINE__);
            QToolTip::hideText();
            QTest::qVerify(OvNumberField::FocusRefused(page) == box, "OK points at it", name.constData(), __FILE__,
                           __LINE__);
            QTest::qCompare(QToolTip::text(), toldByEnter, "told by OK", "told by Enter", __FILE__, __LINE__);
            if (read && !QTest::currentTestFailed())
                read(box, held);
            // Mended, the text is read and its refusal is gone from the status bar.
            box->findChild<QLineEdit*>()->selectAll();
            QTest::keyClicks(box, oldText);
            QTest::qVerify(box->hasAcceptableInput(), "mended", name.constData(), __FILE__, __LINE__);
            if (bar)
                QTest::qCompare(bar->currentMessage(), status, "status bar", "before the refusal", __FILE__,
                                __LINE__);
        } else {
            const double value = decimalBox ? decimalBox->value() : integerBox->value();
            QTest::qVerify(box->hasAcceptableInput(), "taken", name.constData(), __FILE__, __LINE__);
            QTest::qCompare(value, expected, "value", "expected", __FILE__, __LINE__);
            bool ok = false;
            QTest::qCompare(OvNumberField::Value(box->text(), &ok), value, "shown", "value", __FILE__, __LINE__);
            QTest::qVerify(ok && !box->text().contains(QLatin1Char(',')), "shown in the fields' form",
                           name.constData(), __FILE__, __LINE__);
            if (read && !QTest::currentTestFailed())
                read(box, value);
            ++taken;
        }
        if (QTest::currentTestFailed()) {
            qWarning("spin box %s", name.constData());
            return -1;
        }
        if (decimalBox)
            decimalBox->setValue(old);
        else
            integerBox->setValue(int(old));
    }
    return taken;
}
