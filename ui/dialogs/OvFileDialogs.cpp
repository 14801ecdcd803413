/*
 * Wraps Qt's file and folder dialogs so that they can start in a remembered folder and record the
 * new choice. The start comes from the settings through read, which falls back to ProjectFolder
 * when the entry is empty or no longer a directory. Once the dialog closes, the matching Remember
 * function stores a folder, unless the result is empty. Opening, saving and choosing a folder have
 * separate keys, so they do not disturb one another.
 */
#include "OvFileDialogs.h"

#include "OvApplicationSettings.h"
#include "OvProject.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace OvFileDialogFolders {

// Renaming one of these settings keys drops the folder users have stored under it.
const char* const kLastOpenFileDir = "/lastOpenFileDir";
const char* const kLastSaveFileDir = "/lastSaveFileDir";
const char* const kLastSaveDirFolder = "/lastSaveDirFolder";

namespace {
// A remembered folder that still exists; otherwise the project's folder.
QString read(const char* key)
{
    // A key not written yet yields an empty string and so takes the fallback.
    const QString folder = OvApplicationSettings().value(QLatin1String(key)).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : ProjectFolder();
}

void write(const char* key, const QString& value)
{
    QSettings settings = OvApplicationSettings();
    settings.setValue(QLatin1String(key), value);
}
} // namespace

QString ProjectFolder()
{
    OvProject* project = GetProject();
    const QString file = project ? project->GetProjectFileName() : QString();
    // A project whose named file is not on disk counts as having none.
    if (!file.isEmpty() && QFileInfo::exists(file))
        return QFileInfo(file).absolutePath();
    return QDir::homePath();
}

QString StartPath(const QString& path)
{
    if (path.isEmpty())
        return ProjectFolder();
    // With the project file in /work, data/x.txt becomes /work/data/x.txt.
    if (QFileInfo(path).isRelative())
        return QDir(ProjectFolder()).filePath(path);
    return path;
}

QString OpenStartFolder()
{
    return read(kLastOpenFileDir);
}

QString SaveStartPath(const QString& fileName)
{
    // From /data and a.txt this gives /data/a.txt; an empty name leaves /data/, just the folder.
    return read(kLastSaveFileDir) + QLatin1Char('/') + fileName;
}

QString DirStartFolder(const QString& directory)
{
    // A given directory is used as it stands; the existence test applies to remembered ones only.
    return directory.isEmpty() ? read(kLastSaveDirFolder) : directory;
}

void RememberOpenedFile(const QString& file)
{
    // An empty name means the dialog was cancelled, and the earlier folder is kept.
    if (!file.isEmpty())
        write(kLastOpenFileDir, QFileInfo(file).absolutePath());
}

void RememberSavedFile(const QString& file)
{
    if (!file.isEmpty())
        write(kLastSaveFileDir, QFileInfo(file).absolutePath());
}

// absolutePath drops the last component: choosing /data/run1 stores /data.
void RememberChosenFolder(const QString& folder)
{
    // The parent of the chosen folder, so the next dialog shows it among its siblings.
    if (!folder.isEmpty())
        write(kLastSaveDirFolder, QFileInfo(folder).absolutePath());
}

} // namespace OvFileDialogFolders

QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    // DontResolveSymlinks keeps the path of a picked link, so the folder remembered is the one the
    // user browsed and not that of the link's target.
    const QString file = QFileDialog::getOpenFileName(parent, caption, OvFileDialogFolders::OpenStartFolder(), filter,
                                                      nullptr, QFileDialog::DontResolveSymlinks);
    OvFileDialogFolders::RememberOpenedFile(file);
    return file;
}

QStringList GetOpenFileNames(QWidget* parent, const QString& caption, const QString& filter)
{
    const QStringList files = QFileDialog::getOpenFileNames(parent, caption, OvFileDialogFolders::OpenStartFolder(),
                                                            filter, nullptr, QFileDialog::DontResolveSymlinks);
    // The first file decides the folder; first() needs a list that is not empty, and a cancelled
    // dialog returns an empty one.
    if (!files.isEmpty())
        OvFileDialogFolders::RememberOpenedFile(files.first());
    return files;
}

QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& fileName, const QString& filter)
{
    const QString file =
        QFileDialog::getSaveFileName(parent, caption, OvFileDialogFolders::SaveStartPath(fileName), filter);
    OvFileDialogFolders::RememberSavedFile(file);
    return file;
}

QString GetSaveFileDir(QWidget* parent, const QString& caption, const QString& directory)
{
    const QString folder = QFileDialog::getExistingDirectory(parent, caption, OvFileDialogFolders::DirStartFolder(directory),
                                                             QFileDialog::ShowDirsOnly);
    // Remembered even when the caller supplied the start directory.
    OvFileDialogFolders::RememberChosenFolder(folder);
    return folder;
}
