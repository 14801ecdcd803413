#pragma once

#include "OvAppTestSupport.h"

#include <QMap>
#include <QTemporaryDir>

#include <memory>

class OvSurface;

// A save killed before any one of its file operations: the next open gives the
// state saved before or the new one, whole, and leaves nothing of the save behind.
// The fixture makes the projects whose saves are cut and opens what a cut leaves; the
// saves are checked in several programs, which CTest runs side by side.
class OvInterruptedSaveFixture : public QObject
{
    Q_OBJECT

protected:
    // The names a saved project file has in its folder besides crash.orve: none, crash.orve
    // being a link to v3.orve beside it, or a copy of it, copy.orve, made after its save; that
    // copy another user's, which the user who saves (nobody, the folder given to it) cannot read,
    // or one still being made while the save runs, its list of objects cut short (the whole
    // copy waits in "<folder>.copy" to be finished after the save).
    enum ENames { ePlain, eLinked, eCopied, eCopiedUnreadable, eCopyBeingMade };

    // The folder as a killed process leaves it: its lock ("ov<id>_.lock") names a process that is
    // gone, and so is stale. A link stays a link to the file of the same name.
    static void copyFolder(const QString& from, const QString& to);
    // What a save leaves only while it runs: staging files and the names their writers hold
    // them under, backups, commit records.
    static QStringList saveLeftovers(const QString& folder);
    // Every file of the folder with its bytes; a link by what it leads to.
    static QMap<QString, QByteArray> filesOf(const QString& folder);
    static bool hasRecord(const QString& folder);
    // A crash point's folders go once it is checked: a table then needs the room of a few projects only.
    static void dropPoint(const QString& run, const QString& killed);

    // Saves the new project in folder, then changes it as a user would: a folder removed
    // and one added, the points and a surface replaced, a surface renamed, the window
    // changed and a second one opened.
    void saveAndChange(const QString& folder);
    // The project as the save to be cut leaves it before it starts: a saved and changed
    // one, or a new one about to be saved for the first time, maybe over the project
    // file of another project (its window says so), which has the names given. The save
    // goes through the name savedThrough.
    void beforeTheSave(const QString& folder, bool firstSave, bool overAnother, ENames names = ePlain,
                       const QString& savedThrough = QStringLiteral("crash.orve"));
    // Opens the project file name of folder anew and gives its state.
    QStringList openedState(const QString& folder, const QString& name = QStringLiteral("crash.orve"));
    void unload();
    // The folder of a table row, named after its data tag.
    QString rowFolder(const QString& table) const;

    // The columns of a table of saves cut at every crash point: whether the save is the project's
    // first, over the project file of another project, the names given, the name the save goes
    // through and the name opened first after a cut.
    static void addCrashPointColumns();
    // After each cut the project is opened under the name opened first, then under the name
    // saved through, then again: every opening is whole (the name opened first gives what it
    // gives from the old or the new files), all of them of one save, and the last two equal.
    void checkEveryCrashPoint();

    OvPromptRecorder m_prompts;
    QTemporaryDir m_dir;
    std::unique_ptr<OvTestMainWindow> m_main;
    std::unique_ptr<OvTestTree> m_data;
    std::unique_ptr<OvTestTree> m_windows;
    std::unique_ptr<OvWarningsListener> m_log;

private slots:
    void init();
    void cleanup();

private:
    template <class T>
    T* addObject(T* object, const QString& name);
    static OvSurface* makeSurface(OvSurface* surface, double first);
    // A new project with folders, points, two surfaces and a window, to be saved in folder;
    // its values lie in the temporary folder until the first save.
    void makeProject(const QString& folder);
    template <class T>
    static T* objectNamed(const QString& name);
    void changeSaved();
    static void giveNames(const QString& folder, ENames names);
    // The copy being made beside the project file in madeIn is finished in folder.
    static void finishCopy(const QString& folder, const QString& madeIn);
};
