#include "OvUiTestFixture.h"

#include "OvFileDialogs.h"
#include "OvUiPrompts.h"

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

    // A hooked save dialog reports the chosen filter: the first of the list unless a filter hook picks another.
    void savedFilter()
    {
        const QString filters = QStringLiteral("A(*.a);;B(*.b)");
        OvUiPrompts::SetFileDialogHook(
            [](bool save, QWidget*, const QString&, const QString&, const QString&) {
                return save ? QStringLiteral("/out/file.b") : QString();
            });
        QString chosen = QStringLiteral("untouched");
        QCOMPARE(OvUiPrompts::GetSaveFileName(nullptr, QString(), QString(), filters, &chosen),
                 QStringLiteral("/out/file.b"));
        QCOMPARE(chosen, QStringLiteral("A(*.a)"));
        QStringList asked;
        OvUiPrompts::SetSelectedFilterHook([&asked](const QString& filter) {
            asked << filter;
            return filter.section(QStringLiteral(";;"), 1, 1);
        });
        QCOMPARE(OvUiPrompts::GetSaveFileName(nullptr, QString(), QString(), filters, &chosen),
                 QStringLiteral("/out/file.b"));
        QCOMPARE(chosen, QStringLiteral("B(*.b)"));
        // A caller that does not ask for the filter leaves the filter hook alone.
        QCOMPARE(OvUiPrompts::GetSaveFileName(nullptr, QString(), QString(), filters), QStringLiteral("/out/file.b"));
        QCOMPARE(asked, QStringList{filters});
        OvUiPrompts::SetSelectedFilterHook({});
        OvUiPrompts::SetFileDialogHook({});
    }
};

OV_UI_TEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
