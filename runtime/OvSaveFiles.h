#pragma once

#include "OvSaveTransaction.h"

#include <QString>
#include <QStringList>

#include <functional>

// The file operations of a save and of its recovery, each seen first by the hook the tests
// set on OvSaveTransaction: a hook that stops one sets dead, and no later operation runs.
namespace OvSaveFiles {

void setHook(OvSaveTransaction::FileOperationHook hook);
void setFault(OvSaveTransaction::FileOperationHook fault);

bool operate(bool& dead, OvSaveTransaction::EFileOperation operation, const QString& file, const QString& to,
             const std::function<bool()>& act);
bool syncFile(bool& dead, const QString& file);
bool syncFolder(bool& dead, const QString& folder);
bool renameFile(bool& dead, const QString& from, const QString& to);
bool removeFile(bool& dead, const QString& file);
// A second name for the file's content; a copy put on the disk where links are not to be had.
bool linkFile(bool& dead, const QString& from, const QString& to);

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
bool identify(const QString& file, qint64& size, quint64& fingerprint);

} // namespace OvSaveFiles
