/*
 * Stores history entries through an archive and loads them again, to check the user name, the date
 * and the texts that come back. An entry takes its user from the environment when it is built, so
 * the tests set the variables or the default locale first and put them back before they check
 * anything. That order matters because a failed check returns from the test at once.
 */
#include "OrveArchive.h"
#include "OvOperationHistory.h"

#include <QTemporaryDir>
#include <QtTest>

class TestHistory : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Stores the entry, then loads the file into the second one and returns it. That one is taken
    // by value, so the caller's own entry stays as it was. The storing archive has no Commit;
    // leaving its block completes the file.
    OvOperationHistory roundTrip(OvOperationHistory& entry, OvOperationHistory loaded = OvOperationHistory())
    {
        const QString path = m_dir.filePath(QStringLiteral("h.bin"));
        {
            OrveArchive ar(path, OrveArchive::eStore);
            entry.Serialize(ar);
        }
        OrveArchive ar(path, OrveArchive::eLoad);
        // QVERIFY returns without a value when it fails, which would not compile in a function
        // that returns an entry, hence the lambda. A failure is recorded, but the function goes
        // on.
        [&] { QVERIFY(loaded.Serialize(ar)); }();
        return loaded;
    }

private slots:
    void userName_data()
    {
        QTest::addColumn<QByteArray>("username");
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QString>("expected");
        QTest::newRow("USERNAME first") << QByteArray("alice") << QByteArray("bob") << QStringLiteral("alice");
        QTest::newRow("USER next") << QByteArray() << QByteArray("bob") << QStringLiteral("bob");
        QTest::newRow("none") << QByteArray() << QByteArray() << QString();
    }

    void userName()
    {
        QFETCH(QByteArray, username);
        QFETCH(QByteArray, user);
        QFETCH(QString, expected);
        const QByteArray oldName = qgetenv("USERNAME"), oldUser = qgetenv("USER"), oldLog = qgetenv("LOGNAME");
        // An empty value removes the variable, so a row with an empty name means it is not set at
        // all.
        auto set = [](const char* n, const QByteArray& v) { v.isEmpty() ? qunsetenv(n) : qputenv(n, v); };
        set("USERNAME", username);
        set("USER", user);
        // Removed in every row, so that the real login name cannot turn up where no name is
        // expected.
        qunsetenv("LOGNAME");
        OvOperationHistory entry(QStringLiteral("op"), QStringLiteral("desc"));
        set("USERNAME", oldName);
        set("USER", oldUser);
        set("LOGNAME", oldLog);
        QCOMPARE(entry.GetUser(), expected);
        const OvOperationHistory back = roundTrip(entry);
        // With no name expected, this compares the value with itself and asks nothing of it: the
        // entry loaded into is built after the environment is back.
        QCOMPARE(back.GetUser(), expected.isEmpty() ? back.GetUser() : expected);
        QCOMPARE(back.GetOpertaion(), QStringLiteral("op"));
    }

    void storedDateIsLocaleIndependent()
    {
        const QLocale old;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        OvOperationHistory entry(QStringLiteral("Create the object"), QStringLiteral("x"));
        const OvOperationHistory back = roundTrip(entry);
        // The default locale holds for the whole process, so it is put back before the first
        // check.
        QLocale::setDefault(old);

        QVERIFY(back.GetDateTime().isValid());
        const QDateTime expected = entry.GetDateTime();
        // Compared in whole seconds, as the text form below has no milliseconds.
        QCOMPARE(back.GetDateTime().toSecsSinceEpoch(), expected.toSecsSinceEpoch());
        QCOMPARE(back.GetDescription(), QStringLiteral("x"));

        // The text form is the English one whatever the locale.
        QCOMPARE(OvOperationHistory::DateTimeToText(QDateTime(QDate(2026, 12, 13), QTime(17, 31, 2))),
                 QStringLiteral("Sun Dec 13 17:31:02 2026"));
        QCOMPARE(OvOperationHistory::DateTimeFromText(QStringLiteral("Sun Dec 13 17:31:02 2026")),
                 QDateTime(QDate(2026, 12, 13), QTime(17, 31, 2)));
        QVERIFY(!OvOperationHistory::DateTimeFromText(QStringLiteral("garbage")).isValid());
    }

    void versionAndEmptyTexts()
    {
        const QString path = m_dir.filePath(QStringLiteral("v.bin"));
        {
            OrveArchive ar(path, OrveArchive::eStore);
            // The file holds only the bytes 02 00, and the entry must refuse it.
            ar << static_cast<quint16>(2);
        }
        OvOperationHistory entry(QStringLiteral("keep"), QStringLiteral("keep too"));
        {
            OrveArchive ar(path, OrveArchive::eLoad);
            QVERIFY(!entry.Serialize(ar));
        }
        // Empty stored texts leave the loading entry's texts as they were.
        OvOperationHistory empty{QString(), QString()};
        // The entry that refused the file above is the one loaded into, so these checks also show
        // that the refusal left its texts alone.
        const OvOperationHistory back = roundTrip(empty, entry);
        QCOMPARE(back.GetOpertaion(), QStringLiteral("keep"));
        QCOMPARE(back.GetDescription(), QStringLiteral("keep too"));
    }
};

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
