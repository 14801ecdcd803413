#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QWidget;

// Every modal question, error box and file dialog of the framework and the shell
// goes through here, so that a test (or a batch run) can answer in place of the user.
class OvUiPrompts
{
public:
    enum EBoxKind { eQuestion, eCritical, eWarning, eInformation };

    using MessageBoxHook = std::function<QMessageBox::StandardButton(
        EBoxKind kind, QWidget* parent, const QString& title, const QString& text, QMessageBox::StandardButtons buttons)>;
    using FileDialogHook = std::function<QString(bool save, QWidget* parent, const QString& caption,
                                                 const QString& dir, const QString& filter)>;
    // Answers which entry of a save dialog's ";;"-separated filter list was chosen; without
    // one, a hooked save dialog reports the list's first filter, as the real dialog preselects it.
    using SelectedFilterHook = std::function<QString(const QString& filter)>;
    using DirectoryHook = std::function<QString(QWidget* parent, const QString& caption, const QString& dir)>;
    // Stands in for exec(): the hook may fill the dialog's fields, press its buttons and return a result code.
    using DialogHook = std::function<int(QDialog* dialog)>;
    // Stands in for QMenu::exec(): the hook may read the menu's entries and trigger one.
    using MenuHook = std::function<QAction*(QMenu* menu)>;

    static QMessageBox::StandardButton Question(QWidget* parent, const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton Critical(QWidget* parent, const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    static QMessageBox::StandardButton Warning(QWidget* parent, const QString& title, const QString& text,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    static QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
    // With selectedFilter, the filter the user left chosen is written there.
    static QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                                   QString* selectedFilter = nullptr);
    // An existing folder; without a hook the dialog that remembers the last chosen folder.
    static QString GetExistingDirectory(QWidget* parent, const QString& caption, const QString& dir);
    // Runs a modal dialog and returns its result code.
    static int ExecDialog(QDialog* dialog);
    // Pops up a context menu at a global position; the chosen action, or null.
    static QAction* ExecMenu(QMenu* menu, const QPoint& globalPos);

    // Install a hook (an empty one restores the real dialogs); the previous hook is returned.
    static MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
    static FileDialogHook SetFileDialogHook(FileDialogHook hook);
    static SelectedFilterHook SetSelectedFilterHook(SelectedFilterHook hook);
    static DirectoryHook SetDirectoryHook(DirectoryHook hook);
    static DialogHook SetDialogHook(DialogHook hook);
    static MenuHook SetMenuHook(MenuHook hook);
};
