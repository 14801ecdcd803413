#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Standard file dialogs that open where the user last picked something, at first in
// the project's folder. The last folders live in the application's settings, so they
// survive restarts.
QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& filter);
QStringList GetOpenFileNames(QWidget* parent, const QString& caption, const QString& filter);
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& fileName, const QString& filter);
QString GetSaveFileDir(QWidget* parent, const QString& caption, const QString& directory);

// The remembered-folder rules behind the dialogs.
namespace OvFileDialogFolders {
extern const char* const kLastOpenFileDir;
extern const char* const kLastSaveFileDir;
extern const char* const kLastSaveDirFolder;

// The folder of the saved project; the home folder while the project has no file.
QString ProjectFolder();
// Where a dialog given path starts: path when absolute, else path within the project's
// folder (an empty path is that folder), never the program's working folder.
QString StartPath(const QString& path);
// The remembered folders; the project's folder when none is remembered or it is gone.
QString OpenStartFolder();
QString SaveStartPath(const QString& fileName);
QString DirStartFolder(const QString& directory);
void RememberOpenedFile(const QString& file);
void RememberSavedFile(const QString& file);
void RememberChosenFolder(const QString& folder);
} // namespace OvFileDialogFolders
