#include "OvUiTestFixture.h"

#include "OvFileDialogs.h"

#include <QSettings>
#include <QtTest>

// The file dialogs open where the user last picked something.
class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void fileDialogFolders()
    {
        using namespace OvFileDialogFolders;
        QSettings settings(QStringLiteral("Orve"), QStringLiteral("OvExplorer2009.12"));
        settings.clear();
        settings.sync();
        QCOMPARE(OpenStartFolder(), QStringLiteral("."));
        QCOMPARE(DirStartFolder(QString()), QStringLiteral("."));
        QCOMPARE(DirStartFolder(QStringLiteral("/given")), QStringLiteral("/given"));

        RememberSavedFile(QStringLiteral("/data/out/a.grd"));
        QCOMPARE(SaveStartPath(QStringLiteral("x.grd")), QStringLiteral("/data/out/x.grd"));
        RememberChosenFolder(QStringLiteral("/data/out"));
        QCOMPARE(DirStartFolder(QString()), QStringLiteral("/data"));
        RememberOpenedFile(QStringLiteral("/survey/lines/l1.txt"));
        QCOMPARE(OpenStartFolder(), QStringLiteral("/survey/lines"));
        // A cancelled dialog (empty result) keeps the remembered folder.
        RememberOpenedFile(QString());
        RememberSavedFile(QString());
        RememberChosenFolder(QString());
        QCOMPARE(OpenStartFolder(), QStringLiteral("/survey/lines"));
        QCOMPARE(settings.value(QStringLiteral("/lastSaveFileDir")).toString(), QStringLiteral("/data/out"));
        QCOMPARE(settings.value(QStringLiteral("/lastSaveDirFolder")).toString(), QStringLiteral("/data"));
    }
};

OV_UI_TEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
