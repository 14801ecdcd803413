/*
 * Gives modal boxes, file and folder dialogs, custom dialogs and menus one entry point each, which
 * asks an installed hook first and otherwise runs the real Qt one. The hooks live in
 * function-local statics shared by all callers, and an empty hook means the real thing. For files
 * and folders the start path is resolved before the branch, so a hook is given the same path as
 * the dialog. Each setter returns the hook it replaces, so a caller can put it back when done.
 */
#include "OvUiPrompts.h"

#include "OvFileDialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QMenu>

#include <utility>

namespace {

OvUiPrompts::MessageBoxHook& messageBoxHook()
{
    // Constructed on first use, so installing a hook does not depend on the order in which statics
    // are initialised.
    static OvUiPrompts::MessageBoxHook hook;
    return hook;
}

OvUiPrompts::FileDialogHook& fileDialogHook()
{
    static OvUiPrompts::FileDialogHook hook;
    return hook;
}

OvUiPrompts::SelectedFilterHook& selectedFilterHook()
{
    static OvUiPrompts::SelectedFilterHook hook;
    return hook;
}

OvUiPrompts::DirectoryHook& directoryHook()
{
    static OvUiPrompts::DirectoryHook hook;
    return hook;
}

OvUiPrompts::DialogHook& dialogHook()
{
    static OvUiPrompts::DialogHook hook;
    return hook;
}

OvUiPrompts::MenuHook& menuHook()
{
    static OvUiPrompts::MenuHook hook;
    return hook;
}

} // namespace

QMessageBox::StandardButton OvUiPrompts::Question(QWidget* parent, const QString& title, const QString& text,
                                                  QMessageBox::StandardButtons buttons,
                                                  QMessageBox::StandardButton defaultButton)
{
    // The hook is not told defaultButton; it sees only the buttons offered.
    if (messageBoxHook())
        return messageBoxHook()(eQuestion, parent, title, text, buttons);
    return QMessageBox::question(parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton OvUiPrompts::Critical(QWidget* parent, const QString& title, const QString& text,
                                                  QMessageBox::StandardButtons buttons)
{
    if (messageBoxHook())
        return messageBoxHook()(eCritical, parent, title, text, buttons);
    return QMessageBox::critical(parent, title, text, buttons);
}

QMessageBox::StandardButton OvUiPrompts::Warning(QWidget* parent, const QString& title, const QString& text,
                                                 QMessageBox::StandardButtons buttons)
{
    // The kind argument lets a single hook serve questions, errors and warnings.
    if (messageBoxHook())
        return messageBoxHook()(eWarning, parent, title, text, buttons);
    return QMessageBox::warning(parent, title, text, buttons);
}

QString OvUiPrompts::GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                     const QString& filter)
{
    // For a project file in /work, an empty dir starts at /work and data starts at /work/data.
    const QString start = OvFileDialogFolders::StartPath(dir);
    if (fileDialogHook())
        return fileDialogHook()(false, parent, caption, start, filter);
    return QFileDialog::getOpenFileName(parent, caption, start, filter);
}

QString OvUiPrompts::GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                     const QString& filter, QString* selectedFilter)
{
    const QString start = OvFileDialogFolders::StartPath(dir);
    // The real dialog fills selectedFilter itself, so the selected-filter hook counts only while a
    // file hook is installed.
    if (!fileDialogHook())
        return QFileDialog::getSaveFileName(parent, caption, start, filter, selectedFilter);
    const QString file = fileDialogHook()(true, parent, caption, start, filter);
    // The out parameter is optional. Without a filter hook the first entry is taken: "Text
    // (*.txt);;All (*)" gives "Text (*.txt)". It is set even if the file hook returned an empty
    // name.
    if (selectedFilter) {
        *selectedFilter = selectedFilterHook() ? selectedFilterHook()(filter)
                                               : filter.section(QStringLiteral(";;"), 0, 0);
    }
    return file;
}

QString OvUiPrompts::GetExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    // An empty dir must stay empty here, because DirStartFolder uses the remembered folder only
    // for an empty argument; StartPath would already have turned it into the project's folder.
    const QString start = OvFileDialogFolders::DirStartFolder(dir.isEmpty() ? dir : OvFileDialogFolders::StartPath(dir));
    if (directoryHook())
        return directoryHook()(parent, caption, start);
    // start is no longer empty, so GetSaveFileDir uses it unchanged. Going through that function
    // also remembers the choice, which an answer from the hook does not.
    return GetSaveFileDir(parent, caption, start);
}

int OvUiPrompts::ExecDialog(QDialog* dialog)
{
    // A null dialog counts as cancelled, and the hook is not called with one.
    if (!dialog)
        return QDialog::Rejected;
    // With a hook the dialog is not executed here; the number the hook returns serves as the
    // result code.
    if (dialogHook())
        return dialogHook()(dialog);
    return dialog->exec();
}

QAction* OvUiPrompts::ExecMenu(QMenu* menu, const QPoint& globalPos)
{
    // Null is also what QMenu::exec returns when nothing is picked, so callers need one check for
    // both.
    if (!menu)
        return nullptr;
    // The hook gets the menu to choose an action from, but not the position.
    if (menuHook())
        return menuHook()(menu);
    return menu->exec(globalPos);
}

OvUiPrompts::MessageBoxHook OvUiPrompts::SetMessageBoxHook(MessageBoxHook hook)
{
    // The old hook is moved out as the new one goes in; no lock is held, so swap hooks on the
    // thread that shows the prompts.
    return std::exchange(messageBoxHook(), std::move(hook));
}

OvUiPrompts::FileDialogHook OvUiPrompts::SetFileDialogHook(FileDialogHook hook)
{
    return std::exchange(fileDialogHook(), std::move(hook));
}

OvUiPrompts::SelectedFilterHook OvUiPrompts::SetSelectedFilterHook(SelectedFilterHook hook)
{
    // An empty hook here brings back the first-entry rule of GetSaveFileName, not a real dialog.
    return std::exchange(selectedFilterHook(), std::move(hook));
}

OvUiPrompts::DirectoryHook OvUiPrompts::SetDirectoryHook(DirectoryHook hook)
{
    return std::exchange(directoryHook(), std::move(hook));
}

OvUiPrompts::DialogHook OvUiPrompts::SetDialogHook(DialogHook hook)
{
    return std::exchange(dialogHook(), std::move(hook));
}

OvUiPrompts::MenuHook OvUiPrompts::SetMenuHook(MenuHook hook)
{
    return std::exchange(menuHook(), std::move(hook));
}
