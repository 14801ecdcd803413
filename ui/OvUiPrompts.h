#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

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

    static QMessageBox::StandardButton Question(QWidget* parent, const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons);
    static QMessageBox::StandardButton Critical(QWidget* parent, const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    static QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
    static QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);

    // Install a hook (an empty one restores the real dialogs); the previous hook is returned.
    static MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
    static FileDialogHook SetFileDialogHook(FileDialogHook hook);
};
