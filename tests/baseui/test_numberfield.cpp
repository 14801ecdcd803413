#include "OvBaseDialog.h"
#include "OvDoubleSpinBox.h"
#include "OvNumberCellDelegate.h"
#include "OvNumberField.h"
#include "OvNumberFieldTesting.h"
#include "OvSheetDialogBase.h"
#include "OvSpinBox.h"
#include "OvValuePrompt.h"

#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A sheet that counts its applications.
class CountingSheet : public OvSheetDialogBase
{
public:
    int applied = 0;

protected:
    bool OnApply() override
    {
        ++applied;
        return true;
    }
};

// Clicks the button of dialog that reads text.
void click(QDialog* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text)
            QTest::mouseClick(button, Qt::LeftButton);
    }
}

} // namespace

// Number fields accept and read one form, the C locale's, whatever the default locale.
class TestNumberField : public QObject
{
    Q_OBJECT

    QLocale m_saved;

private slots:
    void init() { m_saved = QLocale(); }
    void cleanup() { QLocale::setDefault(m_saved); }

    void acceptedIsRead_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("read");
        for (const char* locale : {"C", "de_DE", "fr_FR", "en_US"}) {
            auto row = [&](const char* typed, const char* shown, double read) {
                QTest::addRow("%s %s", locale, typed) << locale << typed << shown << read;
            };
            row("1.5", "1.5", 1.5);
            row("1,5", "1.5", 1.5);
            row("0,500", "0.500", 0.5);
            row("12,5000", "12.5000", 12.5);
            row("1.234", "1.234", 1.234);
            row("-2.5e3", "-2.5e3", -2500);
            row("-2,5e3", "-2.5e3", -2500);
            row("4100000.125", "4100000.125", 4100000.125);
            row("4100000,125", "4100000.125", 4100000.125);
            row("1 000", "1000", 1000);
        }
    }
    // Typed key by key as a user would, then Enter: what the field keeps is exactly what
    // is read, a comma shown as the point.
    void acceptedIsRead()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, read);
        QLocale::setDefault(QLocale(locale));
        QLineEdit field;
        OvNumberField::SetDoubleValidator(&field);
        QTest::keyClicks(&field, typed);
        QTest::keyClick(&field, Qt::Key_Return);
        QCOMPARE(field.text(), shown);
        QVERIFY(field.hasAcceptableInput());
        bool ok = false;
        QCOMPARE(OvNumberField::Value(&field, &ok), read);
        QVERIFY(ok);
    }

    // Two separators may mean 1234.5 or 1.2345: the text stays as typed, is not read, and
    // is the field an OK points at.
    void mixedSeparatorsAreRefused_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        for (const QString& locale : ovFieldLocales()) {
            QTest::addRow("%s 1.234,5", qPrintable(locale)) << locale << "1.234,5" << "1.234,5";
            QTest::addRow("%s 1,234.5", qPrintable(locale)) << locale << "1,234.5" << "1,234.5";
        }
    }
    void mixedSeparatorsAreRefused()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QLocale::setDefault(QLocale(locale));
        QWidget area;
        auto* other = new QLineEdit(&area);
        auto* field = new QLineEdit(&area);
        OvNumberField::SetDoubleValidator(other);
        OvNumberField::SetDoubleValidator(field);
        QCOMPARE(ovTypeInto(other, QStringLiteral("2,5")), QStringLiteral("2,5"));
        QCOMPARE(OvNumberField::FocusRefused(&area), nullptr);
        QCOMPARE(ovTypeInto(field, typed), shown);
        QVERIFY(!field->hasAcceptableInput());
        bool ok = true;
        OvNumberField::Value(field, &ok);
        QVERIFY(!ok);
        QCOMPARE(OvNumberField::FocusRefused(&area), field);
    }

    // Spin boxes of the rule read what the number fields read, in every locale.
    void spinBoxesFollowTheRule_data() { ovAddSpinRows(); }
    void spinBoxesFollowTheRule()
    {
        const OvSpinRow row = ovSpinRow();
        QLocale::setDefault(QLocale(row.locale));
        // The window whose status bar tells of a refusal.
        QMainWindow main;
        main.statusBar()->showMessage(QStringLiteral("Ready"));
        QWidget area;
        auto* decimals = new OvDoubleSpinBox(&area);
        decimals->setDecimals(6);
        decimals->setRange(-1e9, 1e9);
        auto* counts = new OvSpinBox(&area);
        counts->setRange(-100000, 100000);
        QCOMPARE(ovCheckSpinBoxes(&area, row), int(!std::isnan(row.decimal)) + row.IntegersTaken(1));
    }

    // A refused text outlives the events that would put the old value back, and a dialog's
    // OK or Apply stops on it, its tab brought forward.
    void refusedSpinTextStopsTheDialog()
    {
        CountingSheet dialog;
        auto* first = new QWidget;
        auto* second = new QWidget;
        auto* box = new OvDoubleSpinBox(second);
        dialog.AddPage(first, QStringLiteral("First"));
        dialog.AddPage(second, QStringLiteral("Second"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.GetTabWidget()->setCurrentWidget(second);
        box->setDecimals(3);
        box->setRange(0, 1e6);
        box->setValue(2.0);
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, QStringLiteral("1.234,5"));
        QVERIFY(!box->hasAcceptableInput());
        QTest::keyClick(box, Qt::Key_Return);
        dialog.GetTabWidget()->setCurrentWidget(first);
        QCOMPARE(box->text(), QStringLiteral("1.234,5"));
        QVERIFY(!box->hasAcceptableInput());
        for (const char* button : {"Apply", "OK"}) {
            dialog.GetTabWidget()->setCurrentWidget(first);
            click(&dialog, QLatin1String(button));
            QCOMPARE(dialog.applied, 0);
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.GetTabWidget()->currentWidget(), second);
            QCOMPARE(QApplication::focusWidget(), box);
            QCOMPARE(box->text(), QStringLiteral("1.234,5"));
        }
        // Mended, it is read and the dialog applies and closes.
        box->clear();
        QTest::keyClicks(box, QStringLiteral("1234,5"));
        click(&dialog, QStringLiteral("Apply"));
        QCOMPARE(dialog.applied, 1);
        click(&dialog, QStringLiteral("OK"));
        QCOMPARE(dialog.applied, 2);
        QCOMPARE(box->value(), 1234.5);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // The one rule, in every locale: a text reads as one number or is refused with a reason
    // that quotes it and says how to write it. A comma before exactly three digits after a
    // whole part of one to three digits, not 0, may group thousands and is refused; a point
    // is always the decimal mark.
    void ruleReadsOrRefuses_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("read");
        QTest::addColumn<QString>("hint");
        // What a spin box keeping one decimal holds of the text: the number whole or nothing.
        QTest::addColumn<double>("oneDecimal");
        const double refused = std::numeric_limits<double>::quiet_NaN();
        const struct
        {
            const char* text;
            double read;
            const char* hint;
            double oneDecimal;
        } rows[] = {{"1,5", 1.5, "", 1.5},
                    {"1.5", 1.5, "", 1.5},
                    {"22,5", 22.5, "", 22.5},
                    {"0,500", 0.5, "", 0.5},
                    {"2,25", 2.25, "", refused},
                    {"1.234", 1.234, "", refused},
                    {"2.000", 2, "", 2},
                    {"1234,567", 1234.567, "", refused},
                    {"1000,000", 1000, "", 1000},
                    {"12,5000", 12.5, "", 12.5},
                    {",5", 0.5, "", 0.5},
                    {"-0,125", -0.125, "", refused},
                    {"4100000,125", 4100000.125, "", refused},
                    {"2,000", refused, "may group thousands. Write 2000 or 2.0.", refused},
                    {"12,500", refused, "Write 12500 or 12.5.", refused},
                    {"-2,000", refused, "Write -2000 or -2.0.", refused},
                    {"1,250", refused, "Write 1250 or 1.25.", refused},
                    {"999,999", refused, "Write 999999 or 999.999.", refused},
                    {"1.234,5", refused, "cannot be read as a number: write it with a point before the decimals",
                     refused},
                    {"1,234.5", refused, "as in 1234.5.", refused},
                    {"abc", refused, "as in 1234.5.", refused},
                    {"-", refused, "as in 1234.5.", refused},
                    {"1e400", refused, "is beyond the range of numbers the program can hold", refused},
                    {"-1,5e999", refused, "is beyond the range of numbers the program can hold", refused},
                    {"1e-400", refused, "is closer to 0 than the program can hold", refused},
                    {"", refused, "No number is written", refused}};
        for (const QString& locale : ovPromptLocales()) {
            for (const auto& row : rows) {
                QTest::addRow("%s '%s'", qPrintable(locale), row.text) << locale << QString::fromLatin1(row.text)
                                                                        << row.read << QString::fromLatin1(row.hint)
                                                                        << row.oneDecimal;
            }
        }
    }
    void ruleReadsOrRefuses()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, read);
        QFETCH(QString, hint);
        QLocale::setDefault(QLocale(locale));
        const bool taken = !std::isnan(read);
        const OvNumberField::Reading reading = OvNumberField::Read(text);
        QCOMPARE(reading.ok, taken);
        bool ok = !taken;
        const double value = OvNumberField::Value(text, &ok);
        QCOMPARE(ok, taken);
        if (taken) {
            QCOMPARE(reading.value, read);
            QCOMPARE(value, read);
            QVERIFY(reading.refusal.isEmpty());
            return;
        }
        QCOMPARE(value, 0.0);
        QVERIFY2(reading.refusal.contains(hint), qPrintable(reading.refusal));
        if (!text.isEmpty())
            QVERIFY2(reading.refusal.startsWith(QLatin1Char('"') + text + QLatin1Char('"')), qPrintable(reading.refusal));
    }

    // Fields, spin boxes, table cells and the one-value prompt take a text alike, or refuse
    // it alike with the rule's reason.
    void fieldsBoxesAndCellsFollowTheRule_data() { ruleReadsOrRefuses_data(); }
    void fieldsBoxesAndCellsFollowTheRule()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, read);
        QLocale::setDefault(QLocale(locale));
        const bool taken = !std::isnan(read);

        // A field takes the text once its edit ends.
        QLineEdit field;
        QDoubleValidator* rule = OvNumberField::SetDoubleValidator(&field);
        QString edited = text;
        int pos = 0;
        if (rule->validate(edited, pos) != QValidator::Acceptable)
            rule->fixup(edited);
        QCOMPARE(rule->validate(edited, pos) == QValidator::Acceptable, taken);
        if (taken)
            QCOMPARE(OvNumberField::Value(edited), read);

        // A spin box, which shows no exponent, reads what it takes as it stands.
        OvDoubleSpinBox box;
        box.setDecimals(6);
        box.setRange(-1e9, 1e9);
        QString boxed = text;
        QCOMPARE(box.validate(boxed, pos) == QValidator::Acceptable, taken && !text.contains(QLatin1Char('e')));
        if (taken)
            QCOMPARE(box.valueFromText(boxed), read);

        // A table cell shows the number it reads, or keeps the text marked with the reason.
        QTableWidget table(1, 1);
        table.setHorizontalHeaderLabels({QStringLiteral("Level")});
        auto* cells = new OvNumberCellDelegate(&table);
        table.setItemDelegateForColumn(0, cells);
        QLineEdit editor(text);
        const QModelIndex cell = table.model()->index(0, 0);
        cells->setModelData(&editor, table.model(), cell);
        QCOMPARE(OvNumberCellDelegate::FirstRefused(&table) == cell, !taken);
        QCOMPARE(cell.data(Qt::BackgroundRole).isValid(), !taken);
        if (taken) {
            QCOMPARE(OvNumberField::Value(table.item(0, 0)->text()), read);
            QVERIFY(!table.item(0, 0)->text().contains(QLatin1Char(',')));
            QVERIFY(cell.data(Qt::ToolTipRole).toString().isEmpty());
        } else {
            QCOMPARE(table.item(0, 0)->text(), text);
            QCOMPARE(cell.data(Qt::ToolTipRole).toString(),
                     QStringLiteral("Level, row 1: ") + OvNumberField::Read(text).refusal);
        }

        // The prompt, typed into key by key and Enter, reads what a field typed into alike
        // reads, or stays open with the refusal of what that field holds ("abc" leaves none).
        QLineEdit typedField;
        OvNumberField::SetDoubleValidator(&typedField);
        const QString kept = ovTypeInto(&typedField, text);
        OvValuePrompt prompt(QStringLiteral("Offset surface"), QStringLiteral("Enter a value to multiply"), 0,
                             -1.7e307, 1.7e307);
        const OvPromptAnswer answer = ovAnswerPrompt(&prompt, {text});
        if (taken) {
            QCOMPARE(answer.result, int(QDialog::Accepted));
            QCOMPARE(prompt.Value(), read);
        } else {
            QCOMPARE(answer.result, int(QDialog::Rejected));
            QCOMPARE(answer.told, OvNumberField::Read(kept).refusal);
            QCOMPARE(prompt.Value(), 0.0);
        }

        // A field keeping one decimal drops no key either: the text stays as the field above
        // keeps it, and is read whole or refused with the nearest number the field can hold.
        QFETCH(double, oneDecimal);
        QWidget fields;
        auto* oneDecimalField = new QLineEdit(&fields);
        OvNumberField::SetDoubleValidator(oneDecimalField, -1e7, 1e7, 1);
        QCOMPARE(ovTypeInto(oneDecimalField, text), kept);
        const bool fieldRefuses = std::isnan(oneDecimal) && !kept.trimmed().isEmpty();
        QCOMPARE(OvNumberField::FocusRefused(&fields), fieldRefuses ? oneDecimalField : nullptr);
        if (!std::isnan(oneDecimal))
            QCOMPARE(OvNumberField::Value(oneDecimalField), oneDecimal);
        else if (taken)
            QVERIFY2(oneDecimalField->toolTip().startsWith(QLatin1Char('"') + kept +
                                                           QStringLiteral("\" has more decimals")),
                     qPrintable(oneDecimalField->toolTip()));

        // Spin boxes typed into key by key (they show no exponent, so none is typed): a line
        // count followed by the spacing of its lines over 4000 m, and a box keeping one
        // decimal. Nothing typed on the way to a refused text ("2" of "2,000") is held or
        // followed: the box and the spacing keep what they had before the edit. No key is
        // dropped for the decimals a box keeps: the text stays as a field keeps it, and is
        // read whole or refused with the reason.
        if (text.contains(QLatin1Char('e')))
            return;
        QWidget lines;
        auto* count = new OvSpinBox(&lines);
        count->setRange(1, 100000);
        count->setValue(201);
        auto* spacing = new QLineEdit(&lines);
        const auto follow = [count, spacing] {
            spacing->setText(OvNumberField::Text((504000.0 - 500000.0) / std::max(count->value() - 1, 1)));
        };
        connect(count, QOverload<int>::of(&QSpinBox::valueChanged), spacing, follow);
        follow();
        count->clear();
        QTest::keyClicks(count, text);
        QVERIFY(!count->hasAcceptableInput());
        QCOMPARE(count->value(), 201);
        QCOMPARE(spacing->text(), QStringLiteral("20"));

        QWidget area;
        auto* depth = new OvDoubleSpinBox(&area);
        depth->setDecimals(1);
        depth->setRange(-1e7, 1e7);
        depth->setValue(4100000.5);
        depth->clear();
        QTest::keyClicks(depth, text);
        QCOMPARE(depth->text(), kept);
        if (!std::isnan(oneDecimal)) {
            QVERIFY(depth->hasAcceptableInput());
            QCOMPARE(depth->value(), oneDecimal);
            return;
        }
        QVERIFY(!depth->hasAcceptableInput());
        QCOMPARE(depth->value(), 4100000.5);
        QCOMPARE(OvNumberField::FocusRefused(&area), depth);
        if (taken) {
            QVERIFY2(depth->toolTip().startsWith(QLatin1Char('"') + kept + QStringLiteral("\" has more decimals")),
                     qPrintable(depth->toolTip()));
        } else {
            QCOMPARE(depth->toolTip(), OvNumberField::Read(kept).refusal);
        }
    }

    // The prompt keeps its limits: a number outside them is refused with the reason, a
    // number within them taken; the title and label are those given.
    void promptKeepsItsLimits_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("told");
        for (const QString& locale : ovPromptLocales()) {
            QTest::addRow("%s 20000", qPrintable(locale))
                << locale << "20000" << "\"20000\" is outside the range from -10000 to 10000.";
            QTest::addRow("%s -12500,5", qPrintable(locale))
                << locale << "-12500,5" << "\"-12500.5\" is outside the range from -10000 to 10000.";
            QTest::addRow("%s 9999,5", qPrintable(locale)) << locale << "9999,5" << QString();
        }
    }
    void promptKeepsItsLimits()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, told);
        OvDefaultLocale scope(locale);
        OvValuePrompt prompt(QStringLiteral("Offset surface"), QStringLiteral("Enter a value to be divided"), 1,
                             -10000, 10000);
        QCOMPARE(prompt.windowTitle(), QStringLiteral("Offset surface"));
        QCOMPARE(prompt.LabelText(), QStringLiteral("Enter a value to be divided"));
        QCOMPARE(prompt.Field()->text(), QStringLiteral("1"));
        QCOMPARE(prompt.Minimum(), -10000.0);
        QCOMPARE(prompt.Maximum(), 10000.0);
        const OvPromptAnswer answer = ovAnswerPrompt(&prompt, {typed});
        QCOMPARE(answer.told, told);
        QCOMPARE(answer.result, int(told.isEmpty() ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(prompt.Value(), told.isEmpty() ? 9999.5 : 1.0);
    }

    // An accepted text typed key by key steps from its own number as ever, whichever way.
    void stepsFromAnAcceptedText()
    {
        QWidget area;
        auto* layout = new QVBoxLayout(&area);
        auto* decimals = new OvDoubleSpinBox(&area);
        decimals->setDecimals(3);
        decimals->setRange(-1e6, 1e6);
        decimals->setValue(70);
        auto* counts = new OvSpinBox(&area);
        counts->setRange(-100000, 100000);
        counts->setValue(70);
        layout->addWidget(decimals);
        layout->addWidget(counts);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        decimals->setFocus();
        decimals->selectAll();
        QTest::keyClicks(decimals, QStringLiteral("2,5"));
        QTest::keyClick(decimals, Qt::Key_Up);
        QCOMPARE(decimals->value(), 3.5);
        QTest::keyClick(decimals, Qt::Key_PageDown);
        QCOMPARE(decimals->value(), -6.5);
        const QPoint at = decimals->rect().center();
        QWheelEvent wheel(at, decimals->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(decimals, &wheel);
        QCOMPARE(decimals->value(), -5.5);
        QCOMPARE(decimals->text(), QStringLiteral("-5.500"));
        counts->setFocus();
        counts->selectAll();
        QTest::keyClicks(counts, QStringLiteral("25"));
        QTest::keyClick(counts, Qt::Key_Down);
        QCOMPARE(counts->value(), 24);
        QTest::keyClick(counts, Qt::Key_PageUp);
        QCOMPARE(counts->value(), 34);
    }

    // Arrow keys, Page Up/Down and the wheel on a refused text typed key by key ("2,0" on
    // the way was taken, so the box held 2): the step never reads the text, nor "2,0". The
    // text stays as typed and refused, or the step starts from the value held before the
    // edit, 70.
    void stepsNeverReadARefusedText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<int>("step");
        // A step of 1 or -1 is a direct call of stepBy, as a program makes.
        const struct
        {
            const char* name;
            int step;
        } steps[] = {{"up", Qt::Key_Up},         {"down", Qt::Key_Down},   {"page up", Qt::Key_PageUp},
                     {"page down", Qt::Key_PageDown}, {"wheel up", 120}, {"wheel down", -120},
                     {"stepBy up", 1},           {"stepBy down", -1}};
        for (const QString& locale : ovPromptLocales()) {
            for (const char* typed : {"2,000", "5,000"}) {
                for (const bool decimal : {true, false}) {
                    for (const auto& step : steps) {
                        QTest::addRow("%s %s %s %s", qPrintable(locale), typed, decimal ? "decimal" : "integer",
                                      step.name)
                            << locale << typed << decimal << step.step;
                    }
                }
            }
        }
    }
    void stepsNeverReadARefusedText()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(bool, decimal);
        QFETCH(int, step);
        QLocale::setDefault(QLocale(locale));
        QWidget area;
        auto* layout = new QVBoxLayout(&area);
        QAbstractSpinBox* box = nullptr;
        if (decimal) {
            auto* decimals = new OvDoubleSpinBox(&area);
            decimals->setDecimals(3);
            decimals->setRange(-1e6, 1e6);
            decimals->setValue(70);
            box = decimals;
        } else {
            auto* counts = new OvSpinBox(&area);
            counts->setRange(-100000, 100000);
            counts->setValue(70);
            box = counts;
        }
        layout->addWidget(box);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), typed);
        QVERIFY(!box->hasAcceptableInput());
        QSignalSpy changes(box, decimal ? SIGNAL(valueChanged(double)) : SIGNAL(valueChanged(int)));
        if (std::abs(step) == 120) {
            const QPoint at = box->rect().center();
            QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, step), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &wheel);
        } else if (std::abs(step) == 1) {
            box->stepBy(step);
            // Nothing that asks whether a step is enabled stands before it.
            QCOMPARE(box->text(), typed);
        } else {
            QTest::keyClick(box, Qt::Key(step));
        }
        const QList<double> allowed{71, 69, 80, 60};
        for (const QList<QVariant>& change : changes)
            QVERIFY2(allowed.contains(change.at(0).toDouble()), qPrintable(change.at(0).toString()));
        if (box->text() == typed) {
            QVERIFY(!box->hasAcceptableInput());
            QCOMPARE(OvNumberField::FocusRefused(&area), box);
            QCOMPARE(box->toolTip(),
                     decimal ? OvNumberField::Read(typed).refusal : OvNumberField::IntegerRefusal(typed));
        } else {
            bool ok = false;
            const double shown = OvNumberField::Value(box->text(), &ok);
            QVERIFY2(ok && allowed.contains(shown), qPrintable(box->text()));
            QCOMPARE(box->property("value").toDouble(), shown);
        }
    }

    // When OK or Apply, or Enter in the input, stops at a refused input the user is told why,
    // at the input (a tool tip) and in the main window's status bar, until the text is edited
    // or the dialog closes. Enter is tried in a sheet without Apply, whose hidden Apply
    // would otherwise be the button Enter presses.
    void refusalIsTold_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("told");
        for (const char* button : {"OK", "Apply", "Enter"}) {
            auto row = [button](const char* input, const char* typed, const char* told) {
                QTest::addRow("%s %s %s", button, input, typed) << button << input << typed << told;
            };
            row("field", "1.234,5", "\"1.234,5\" cannot be read as a number: write it with a point before the decimals "
                                    "and no thousands separator, as in 1234.5.");
            row("field", "2,000", "\"2,000\" cannot be read as one number: its comma may group thousands. Write 2000 "
                                  "or 2.0.");
            row("decimals", "12,500", "\"12,500\" cannot be read as one number: its comma may group thousands. Write "
                                      "12500 or 12.5.");
            row("decimals", "5000", "\"5000\" is outside the range from 0 to 1000.");
            row("counts", "2,000", "\"2,000\" cannot be read as a whole number: write it with digits only, as in 2000.");
        }
    }
    void refusalIsTold()
    {
        QFETCH(QString, button);
        QFETCH(QString, input);
        QFETCH(QString, typed);
        QFETCH(QString, told);
        QMainWindow main;
        main.statusBar()->showMessage(QStringLiteral("Ready"));
        auto* dialog = new CountingSheet;
        dialog->setParent(&main, dialog->windowFlags());
        dialog->SetApplyVisible(button != QLatin1String("Enter"));
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        auto* field = new QLineEdit(page);
        OvNumberField::SetDoubleValidator(field);
        auto* decimals = new OvDoubleSpinBox(page);
        decimals->setRange(0, 1000);
        auto* counts = new OvSpinBox(page);
        counts->setRange(0, 100000);
        for (QWidget* widget : {static_cast<QWidget*>(field), static_cast<QWidget*>(decimals),
                                static_cast<QWidget*>(counts)})
            layout->addWidget(widget);
        dialog->AddPage(page, QStringLiteral("Page"));
        main.show();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QWidget* target = input == QLatin1String("field") ? static_cast<QWidget*>(field)
                          : input == QLatin1String("decimals") ? static_cast<QWidget*>(decimals)
                                                               : static_cast<QWidget*>(counts);
        const auto refuse = [&] {
            if (auto* box = qobject_cast<QAbstractSpinBox*>(target))
                box->clear();
            else
                static_cast<QLineEdit*>(target)->clear();
            target->setFocus();
            QTest::keyClicks(target, typed);
            if (button == QLatin1String("Enter"))
                QTest::keyClick(target, Qt::Key_Return);
            else
                click(dialog, button);
        };
        refuse();
        QCOMPARE(dialog->applied, 0);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->focusWidget(), target);
        QCOMPARE(main.statusBar()->currentMessage(), told);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), told);
        // The reason stays the input's tool tip until its text is edited, and in the status
        // bar until then too, which then says again what it said before.
        QCOMPARE(target->toolTip(), told);
        QTest::keyClick(target, Qt::Key_Backspace);
        QCOMPARE(target->toolTip(), QString());
        QCOMPARE(main.statusBar()->currentMessage(), QStringLiteral("Ready"));
        // Told again, it leaves the status bar with the dialog.
        refuse();
        QCOMPARE(main.statusBar()->currentMessage(), told);
        dialog->reject();
        QCOMPARE(main.statusBar()->currentMessage(), QStringLiteral("Ready"));
    }

    // Only what the user can see and reach stops OK: a refused text left in a box hidden by
    // a mode switch, or disabled, neither blocks nor takes the focus; shown again, it stops OK.
    void hiddenRefusedInputDoesNotBlock()
    {
        CountingSheet dialog;
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        auto* shown = new QLineEdit(page);
        OvNumberField::SetDoubleValidator(shown);
        auto* mode = new QGroupBox(page);
        auto* modeLayout = new QVBoxLayout(mode);
        auto* field = new QLineEdit(mode);
        OvNumberField::SetDoubleValidator(field);
        auto* box = new OvDoubleSpinBox(mode);
        box->setRange(0, 1e6);
        modeLayout->addWidget(field);
        modeLayout->addWidget(box);
        layout->addWidget(shown);
        layout->addWidget(mode);
        dialog.AddPage(page, QStringLiteral("Page"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(ovTypeInto(field, QStringLiteral("1.234,5")), QStringLiteral("1.234,5"));
        box->clear();
        QTest::keyClicks(box, QStringLiteral("2,000"));
        QVERIFY(!box->hasAcceptableInput());
        shown->setFocus();
        mode->hide();
        QCOMPARE(OvNumberField::FocusRefused(&dialog), nullptr);
        QCOMPARE(QApplication::focusWidget(), shown);
        mode->show();
        mode->setEnabled(false);
        QCOMPARE(OvNumberField::FocusRefused(&dialog), nullptr);
        QCOMPARE(QApplication::focusWidget(), shown);
        mode->hide();
        mode->setEnabled(true);
        click(&dialog, QStringLiteral("OK"));
        QCOMPARE(dialog.applied, 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        mode->show();
        click(&dialog, QStringLiteral("OK"));
        QCOMPARE(dialog.applied, 1);
        QCOMPARE(dialog.focusWidget(), field);
        field->clear();
        QCOMPARE(OvNumberField::FocusRefused(&dialog), box);
    }

    // Whatever a validator of the rule calls acceptable reads as a number, and the reading
    // refuses what no field shows: group separators, infinities, overflows, words.
    void validatorAndReadingAgree()
    {
        for (const char* locale : {"C", "de_DE"}) {
            QLocale::setDefault(QLocale(QLatin1String(locale)));
            QLineEdit field;
            QDoubleValidator* validator = OvNumberField::SetDoubleValidator(&field);
            for (QString text : {"0", "-0.5", "1e-300", "1.7976931348623157e308", "12.", ".5", "1,234.5", "1.234,5",
                                 "inf", "nan", "1e400", "abc", "", "-"}) {
                const QString original = text;
                int pos = 0;
                const bool acceptable = validator->validate(text, pos) == QValidator::Acceptable;
                bool ok = false;
                const double v = OvNumberField::Value(text, &ok);
                QVERIFY2(!acceptable || ok, qPrintable(original));
                if (ok)
                    QVERIFY(std::isfinite(v));
            }
            for (const char* refused : {"1,234.5", "inf", "nan", "1e400", "abc"}) {
                bool ok = true;
                QCOMPARE(OvNumberField::Value(QString::fromLatin1(refused), &ok), 0.0);
                QVERIFY2(!ok, refused);
            }
            QIntValidator* counts = OvNumberField::SetIntValidator(&field, 1, 1000000);
            QCOMPARE(counts->locale(), OvNumberField::Locale());
            field.setText(QStringLiteral("250000"));
            QCOMPARE(OvNumberField::IntValue(&field), 250000);
        }
    }

    // A filled field shows the start of a number too long for it.
    void filledFieldShowsItsStart()
    {
        QLineEdit field;
        field.setFixedWidth(60);
        OvNumberField::SetValue(&field, 1141.5150847652, 'g', 15);
        QCOMPARE(field.text(), QStringLiteral("1141.5150847652"));
        QCOMPARE(field.cursorPosition(), 0);
        OvNumberField::SetText(&field, QStringLiteral("4100000.123456789"));
        QCOMPARE(field.cursorPosition(), 0);
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        QCOMPARE(OvNumberField::Text(0.25), QStringLiteral("0.25"));
    }

    // A grid's side and spacing read as the coordinates give them, whatever their scale and
    // direction, without the noise of the subtraction and in any locale.
    void sidesLeaveTheSubtractionsNoise_data()
    {
        QTest::addColumn<QVector<double>>("corners");
        QTest::addColumn<int>("nodes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("along x at map coordinates") << QVector<double>{500000.1, 4100000.3, 501489.9, 4100000.3} << 2
                                                    << QStringLiteral("1489.8");
        QTest::newRow("turned at map coordinates") << QVector<double>{500000.1, 4100000.3, 500900.7, 4101201.1} << 2
                                                   << QStringLiteral("1501");
        QTest::newRow("turned at map coordinates, its spacing")
            << QVector<double>{500000.1, 4100000.3, 500900.7, 4101201.1} << 6 << QStringLiteral("300.2");
        QTest::newRow("degrees") << QVector<double>{116.3912, 39.9042, 116.3912, 40.0042} << 2 << QStringLiteral("0.1");
        QTest::newRow("map coordinates by 1e-6") << QVector<double>{0.5000001, 4.1000003, 0.5014899, 4.1000003} << 2
                                                 << QStringLiteral("0.0014898");
        QTest::newRow("map coordinates by 1e6, its spacing")
            << QVector<double>{500000.1e6, 4100000.3e6, 501489.9e6, 4100000.3e6} << 4 << QStringLiteral("496600000");
        QTest::newRow("one node") << QVector<double>{500000.1, 4100000.3, 500000.1, 4100000.3} << 1 << QStringLiteral("0");
    }
    void sidesLeaveTheSubtractionsNoise()
    {
        QFETCH(QVector<double>, corners);
        QFETCH(int, nodes);
        QFETCH(QString, shown);
        for (const char* locale : {"en_US", "de_DE"}) {
            QLocale::setDefault(QLocale(QLatin1String(locale)));
            QCOMPARE(OvNumberField::DistanceText(corners[0], corners[1], corners[2], corners[3], nodes), shown);
            if (corners[1] == corners[3])
                QCOMPARE(nodes > 2 ? OvNumberField::SpacingText(corners[0], corners[2], nodes)
                                   : OvNumberField::SpanText(corners[0], corners[2]),
                         nodes > 1 ? shown : QStringLiteral("0"));
        }
    }
};

QTEST_MAIN(TestNumberField)
#include "test_numberfield.moc"
