/*
 * Routes each modal prompt either to an installed hook or to the real Qt dialog. The hooks are
 * process-wide and held in function-local statics; a call tests its hook first and, when one is
 * set, returns the hook's answer without opening a window. The setters swap a hook and hand back
 * the old one, which lets a caller restore it afterwards.
 */
#include "OvUiPrompts.h"

#include <QFileDialog>

#include <utility>

namespace {

OvUiPrompts::MessageBoxHook& messageBoxHook()
{
    // Built on first use, so a hook can be installed even while other statics are being
    // initialised.
    static OvUiPrompts::MessageBoxHook hook;
    return hook;
}

OvUiPrompts::FileDialogHook& fileDialogHook()
{
    static OvUiPrompts::FileDialogHook hook;
    return hook;
}

} // namespace

QMessageBox::StandardButton OvUiPrompts::Question(QWidget* parent, const QString& title, const QString& text,
                                                  QMessageBox::StandardButtons buttons)
{
    if (messageBoxHook())
        return messageBoxHook()(eQuestion, parent, title, text, buttons);
    // NoButton leaves the choice of the default button to Qt.
    return QMessageBox::question(parent, title, text, buttons, QMessageBox::NoButton);
}

QMessageBox::StandardButton OvUiPrompts::Critical(QWidget* parent, const QString& title, const QString& text,
                                                  QMessageBox::StandardButtons buttons)
{
    if (messageBoxHook())
        return messageBoxHook()(eCritical, parent, title, text, buttons);
    return QMessageBox::critical(parent, title, text, buttons);
}

QString OvUiPrompts::GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                     const QString& filter)
{
    // The first hook argument tells the two file prompts apart: false to open, true to save.
    if (fileDialogHook())
        return fileDialogHook()(false, parent, caption, dir, filter);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString OvUiPrompts::GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                     const QString& filter)
{
    if (fileDialogHook())
        return fileDialogHook()(true, parent, caption, dir, filter);
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

OvUiPrompts::MessageBoxHook OvUiPrompts::SetMessageBoxHook(MessageBoxHook hook)
{
    return std::exchange(messageBoxHook(), std::move(hook));
}

OvUiPrompts::FileDialogHook OvUiPrompts::SetFileDialogHook(FileDialogHook hook)
{
    return std::exchange(fileDialogHook(), std::move(hook));
}
