#pragma once

#include <QLineEdit>
#include <QLocale>
#include <QString>
#include <QtTest>

// Number-field tests run each case under the C locale and a decimal-comma one.
inline QStringList ovFieldLocales()
{
    return {QStringLiteral("C"), QStringLiteral("de_DE")};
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

// Types keys into a cleared field as a user would (the validator drops what it refuses)
// and returns what the field holds.
inline QString ovTypeInto(QLineEdit* field, const QString& keys)
{
    field->clear();
    QTest::keyClicks(field, keys);
    return field->text();
}
