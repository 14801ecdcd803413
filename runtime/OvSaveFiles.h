#pragma once

#include <sys/types.h>

#include "OvSaveTransaction.h"

#include <QString>
#include <QStringList>

#include <functional>

// The file operations of a save and of its recovery, each seen first by the hook the tests
// set on OvSaveTransaction: a hook that stops one sets dead, and no later operation runs.
// An operation that fails tells why in why, when given, in the system's words ("Permission
// denied"); one stopped dead tells nothing.
namespace OvSaveFiles {

void setHook(OvSaveTransaction::FileOperationHook hook);
void setFault(OvSaveTransaction::FileOperationHook fault);

// act answers whether it succeeded, and why not where it did not.
bool operate(bool& dead, OvSaveTransaction::EFileOperation operation, const QString& file, const QString& to,
             const std::function<bool(QString& why)>& act, QString* why = nullptr);
bool syncFile(bool& dead, const QString& file, QString* why = nullptr);
bool syncFolder(bool& dead, const QString& folder, QString* why = nullptr);
bool renameFile(bool& dead, const QString& from, const QString& to, QString* why = nullptr);
bool removeFile(bool& dead, const QString& file);
// A second name for the file's content; a copy put on the disk where links are not to be had
// (another file system, or another user's file the system does not let this user link).
bool linkFile(bool& dead, const QString& from, const QString& to, QString* why = nullptr);
// The file to, with from's content: a second name for it where the file system allows, else a copy.
bool linkOrCopy(const QString& from, const QString& to, bool sync, QString& why);
// The system's words for the error number of a failed call.
QString systemReason(int error);
// Why a folder, a device or a link is refused where a file is wanted.
QString notPlainFileReason();

// Whether only other users may remove file: its folder has the sticky bit, and this user, not
// root, owns neither the file (a link not followed) nor the folder. Their ids are given back when
// asked for.
bool othersOnlyMayRemove(const QString& file, uid_t* owner = nullptr, uid_t* folderOwner = nullptr);

// Whether a name is taken, by a file, a folder or a link (a link is not followed).
bool exists(const QString& file);
bool isSymLink(const QString& file);
QString folderOf(const QString& file);
// The folders the targets of entries lie in, each once, first's folder first when given.
template <class Entries>
QStringList foldersOf(const Entries& entries, const QString& first = QString())
{
    QStringList folders;
    if (!first.isEmpty())
        folders << folderOf(first);
    for (const auto& entry : entries) {
        const QString folder = folderOf(entry.target);
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}
// A link to a file beside it stands for that file; any other name stands for itself.
QString resolved(const QString& target);
// A name beside base ("<base>.<tag><n>") that no file holds.
QString freeName(const QString& base, const char* tag);
// The size and a fingerprint of a regular file's bytes, read without following a link.
bool identify(const QString& file, qint64& size, quint64& fingerprint, QString* why = nullptr);

} // namespace OvSaveFiles
