#include "OvInterruptedSaveFixture.h"

#include <QtTest>

// The save of a saved project changed beside a copy of its file, cut at every crash point:
// the copy opened first.
class TestInterruptedCopiedProject : public OvInterruptedSaveFixture
{
    Q_OBJECT

private slots:
    void everyCrashPointOpensWhole_data()
    {
        addCrashPointColumns();
        const QString crash = QStringLiteral("crash.orve");
        QTest::newRow("a saved project changed, opened first through a copy of its file")
            << false << false << int(eCopied) << crash << QStringLiteral("copy.orve");
        QTest::newRow("a saved project changed beside a copy of its file only another user can read, opened first through it")
            << false << false << int(eCopiedUnreadable) << crash << QStringLiteral("copy.orve");
        QTest::newRow("a saved project changed while a copy of its file is being made, opened first through it")
            << false << false << int(eCopyBeingMade) << crash << QStringLiteral("copy.orve");
    }

    void everyCrashPointOpensWhole() { checkEveryCrashPoint(); }
};

OV_APP_TEST_MAIN(TestInterruptedCopiedProject)
#include "tst_copiedproject.moc"
