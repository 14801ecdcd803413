#include "OvBaseDialog.h"
#include "OvDoubleSpinBox.h"
#include "OvNumberField.h"
#include "OvNumberFieldTesting.h"
#include "OvSheetDialogBase.h"
#include "OvSpinBox.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <cmath>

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
            row("-2.5e3", "-2.5e3", -2500);
            row("4100000.125", "4100000.125", 4100000.125);
            row("1 000", "1000", 1000);
        }
    }
    // Typed key by key as a user would: what the field keeps is exactly what is read.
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
            QTest::addRow("%s 1,234.5", qPrintable(locale)) << locale << "1,234.5" << "1.234.5";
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
        QCOMPARE(ovTypeInto(other, QStringLiteral("2,5")), QStringLiteral("2.5"));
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
        const auto click = [&dialog](const char* text) {
            for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                if (button->text() == QLatin1String(text))
                    QTest::mouseClick(button, Qt::LeftButton);
            }
        };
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
            click(button);
            QCOMPARE(dialog.applied, 0);
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.GetTabWidget()->currentWidget(), second);
            QCOMPARE(QApplication::focusWidget(), box);
            QCOMPARE(box->text(), QStringLiteral("1.234,5"));
        }
        // Mended, it is read and the dialog applies and closes.
        box->clear();
        QTest::keyClicks(box, QStringLiteral("1234,5"));
        click("Apply");
        QCOMPARE(dialog.applied, 1);
        click("OK");
        QCOMPARE(dialog.applied, 2);
        QCOMPARE(box->value(), 1234.5);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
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
};

QTEST_MAIN(TestNumberField)
#include "test_numberfield.moc"
