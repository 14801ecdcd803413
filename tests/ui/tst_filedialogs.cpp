/*
 * Checks where file dialogs start and which filter a save reports, without opening a real dialog.
 * The folder helpers keep what was picked in QSettings, so each folder case clears that store
 * first and then reads the helpers in a fixed order. The other cases put hooks into OvUiPrompts
 * that answer in the dialog's place; hooks outlive the call that sets them, so each case removes
 * its own before it ends.
 */
#include "OvUiTestFixture.h"

#include "OvFileDialogs.h"
#include "OvUiPrompts.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// The file dialogs open where the user last picked something.
class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void fileDialogFolders()
    {
        using namespace OvFileDialogFolders;
        // The names have to match the store the helpers write to, because the end of this case
        // reads their keys directly.
        QSettings settings(QStringLiteral("Orve"), QStringLiteral("OvExplorer2009.12"));
        settings.clear();
        settings.sync();
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("data/out")));
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("survey/lines")));
        const QString data = root.filePath(QStringLiteral("data"));
        const QString out = root.filePath(QStringLiteral("data/out"));
        const QString lines = root.filePath(QStringLiteral("survey/lines"));
        // A folder passed in wins over a remembered one and is returned as it stands, even if it
        // does not exist.
        QCOMPARE(DirStartFolder(QStringLiteral("/given")), QStringLiteral("/given"));

        // Only the folder of a saved file is kept: after data/out/a.grd, the name x.grd is
        // proposed as data/out/x.grd.
        RememberSavedFile(out + QStringLiteral("/a.grd"));
        QCOMPARE(SaveStartPath(QStringLiteral("x.grd")), out + QStringLiteral("/x.grd"));
        // For a chosen folder its parent is kept, so picking data/out makes the next folder dialog
        // start in data, with out in view to pick again.
        RememberChosenFolder(out);
        QCOMPARE(DirStartFolder(QString()), data);
        RememberOpenedFile(lines + QStringLiteral("/l1.txt"));
        QCOMPARE(OpenStartFolder(), lines);
        // A cancelled dialog (empty result) keeps the remembered folder.
        RememberOpenedFile(QString());
        RememberSavedFile(QString());
        RememberChosenFolder(QString());
        QCOMPARE(OpenStartFolder(), lines);
        // Opening from survey/lines has not moved the save folder, as opening and saving are
        // remembered separately.
        QCOMPARE(settings.value(QStringLiteral("/lastSaveFileDir")).toString(), out);
        QCOMPARE(settings.value(QStringLiteral("/lastSaveDirFolder")).toString(), data);
    }

    // With nothing remembered, or a remembered folder that is gone, the dialogs open in the
    // project's folder, never the program's working folder; a bare file name lands there too.
    void dialogsStartInTheProjectFolder()
    {
        using namespace OvFileDialogFolders;
        QSettings settings(QStringLiteral("Orve"), QStringLiteral("OvExplorer2009.12"));
        settings.clear();
        settings.sync();
        OvUiTestProject project;
        const QString folder = QFileInfo(project.projectFile()).absolutePath();
        // If both folders were the same, the checks below could not tell the right start from the
        // wrong one.
        QVERIFY(folder != QDir::currentPath());
        QCOMPARE(ProjectFolder(), folder);
        QCOMPARE(OpenStartFolder(), folder);
        QCOMPARE(DirStartFolder(QString()), folder);
        QCOMPARE(SaveStartPath(QStringLiteral("Top.grd")), folder + QStringLiteral("/Top.grd"));
        settings.setValue(QStringLiteral("/lastSaveFileDir"), folder + QStringLiteral("/gone"));
        QCOMPARE(SaveStartPath(QStringLiteral("Top.grd")), folder + QStringLiteral("/Top.grd"));

        QStringList starts;
        // Records the start folder and answers with an empty name, like a cancelled dialog, so no
        // call changes the start of the next one.
        OvUiPrompts::SetFileDialogHook([&starts](bool, QWidget*, const QString&, const QString& dir, const QString&) {
            starts << dir;
            return QString();
        });
        OvUiPrompts::SetDirectoryHook([&starts](QWidget*, const QString&, const QString& dir) {
            starts << dir;
            return QString();
        });
        // A bare name is joined to the project folder, an empty one gives the folder itself, and
        // an absolute path passes through unchanged.
        OvUiPrompts::GetSaveFileName(nullptr, QStringLiteral("Export"), QStringLiteral("Top"), QString());
        OvUiPrompts::GetSaveFileName(nullptr, QStringLiteral("Save"), QString(), QString());
        OvUiPrompts::GetOpenFileName(nullptr, QStringLiteral("Open"), QString(), QString());
        OvUiPrompts::GetSaveFileName(nullptr, QStringLiteral("Save"), QStringLiteral("/abs/Top.grd"), QString());
        OvUiPrompts::GetExistingDirectory(nullptr, QStringLiteral("Folder"), QString());
        // Both hooks hold a reference to the local list, so they must be gone before this function
        // returns.
        OvUiPrompts::SetFileDialogHook({});
        OvUiPrompts::SetDirectoryHook({});
        QCOMPARE(starts, QStringList({folder + QStringLiteral("/Top"), folder, folder, QStringLiteral("/abs/Top.grd"),
                                      folder}));
    }

    // A hooked save dialog reports the chosen filter: the first of the list unless a filter hook picks another.
    void savedFilter()
    {
        const QString filters = QStringLiteral("A(*.a);;B(*.b)");
        OvUiPrompts::SetFileDialogHook(
            [](bool save, QWidget*, const QString&, const QString&, const QString&) {
                return save ? QStringLiteral("/out/file.b") : QString();
            });
        // The odd start value proves that the call writes the filter even when no filter hook is
        // set.
        QString chosen = QStringLiteral("untouched");
        QCOMPARE(OvUiPrompts::GetSaveFileName(nullptr, QString(), QString(), filters, &chosen),
                 QStringLiteral("/out/file.b"));
        QCOMPARE(chosen, QStringLiteral("A(*.a)"));
        QStringList asked;
        OvUiPrompts::SetSelectedFilterHook([&asked](const QString& filter) {
            asked << filter;
            // Splitting at ";;" and taking part 1, counted from 0, gives B(*.b).
            return filter.section(QStringLiteral(";;"), 1, 1);
        });
        QCOMPARE(OvUiPrompts::GetSaveFileName(nullptr, QString(), QString(), filters, &chosen),
                 QStringLiteral("/out/file.b"));
        QCOMPARE(chosen, QStringLiteral("B(*.b)"));
        // A caller that does not ask for the filter leaves the filter hook alone.
        QCOMPARE(OvUiPrompts::GetSaveFileName(nullptr, QString(), QString(), filters), QStringLiteral("/out/file.b"));
        // Two saves ran with the filter hook set, but only the one that passed a filter pointer
        // reached it.
        QCOMPARE(asked, QStringList{filters});
        OvUiPrompts::SetSelectedFilterHook({});
        OvUiPrompts::SetFileDialogHook({});
    }
};

OV_UI_TEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
