#include "OvInterruptedSaveFixture.h"

#include <QtTest>

// The first save of a new project, cut at every crash point: in an empty folder, or over the
// project file of another project, which may be a copy or a link.
class TestInterruptedFirstSave : public OvInterruptedSaveFixture
{
    Q_OBJECT

private slots:
    void everyCrashPointOpensWhole_data()
    {
        addCrashPointColumns();
        const QString crash = QStringLiteral("crash.orve");
        QTest::newRow("the first save of a new project") << true << false << int(ePlain) << crash << crash;
        QTest::newRow("the first save of a new project over another") << true << true << int(ePlain) << crash << crash;
        QTest::newRow("the first save of a new project over a copy of another's file, that one opened first")
            << true << true << int(eCopied) << QStringLiteral("copy.orve") << crash;
        QTest::newRow("the first save of a new project over another, through a link")
            << true << true << int(eLinked) << crash << crash;
    }

    void everyCrashPointOpensWhole() { checkEveryCrashPoint(); }
};

OV_APP_TEST_MAIN(TestInterruptedFirstSave)
#include "tst_firstsave.moc"
