#include "OvInterruptedSaveFixture.h"

#include <QtTest>

// The save of a saved project changed, cut at every crash point: its file plain or a link,
// saved and opened first through either name.
class TestInterruptedSavedProject : public OvInterruptedSaveFixture
{
    Q_OBJECT

private slots:
    void everyCrashPointOpensWhole_data()
    {
        addCrashPointColumns();
        const QString crash = QStringLiteral("crash.orve");
        const QString target = QStringLiteral("v3.orve");
        QTest::newRow("a saved project changed") << false << false << int(ePlain) << crash << crash;
        QTest::newRow("a saved project changed, its file a link") << false << false << int(eLinked) << crash << crash;
        QTest::newRow("saved through a link, opened first through the file it leads to")
            << false << false << int(eLinked) << crash << target;
        QTest::newRow("saved through the file a link leads to, opened first through the link")
            << false << false << int(eLinked) << target << crash;
    }

    void everyCrashPointOpensWhole() { checkEveryCrashPoint(); }
};

OV_APP_TEST_MAIN(TestInterruptedSavedProject)
#include "tst_savedproject.moc"
