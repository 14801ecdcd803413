#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The bulk data of one data object, kept beside its object file.
//
// New values are written under a fresh temporary name; the previous temporary
// file goes only once the new one is complete. The newest temporary file is what
// is read back until the object is saved, when it replaces the permanent side
// file (object file base name + suffix) in one step. The permanent file is never
// removed before its replacement is in place.
class OvSideDataFile
{
public:
    explicit OvSideDataFile(const QString& suffix);
    // Deletes the temporary file only; the permanent file belongs to the project.
    ~OvSideDataFile();

    OvSideDataFile(const OvSideDataFile&) = delete;
    OvSideDataFile& operator=(const OvSideDataFile&) = delete;

    QString GetSuffix() const { return m_strSuffix; }
    // How many writes of values this thread has had refused (a full disk, a failed sync): a
    // command compares the count before and after its work to tell a refusal from other failures.
    static quint64 RefusedWrites();
    // Object file base name + suffix in the current project's folder; empty without a project.
    QString GetPermanentFileName(qint64 id) const;
    // The current temporary file, or empty when the values are those of the permanent file.
    QString GetTempFileName() const { return m_strTempFile; }
    void SetTempFileName(const QString& name);

    // A number of the current values, taken afresh whenever they may have changed: no
    // other values of any object in this run have it, so equal stamps mean the values
    // were not rewritten (they may still be read from a saved file since).
    quint64 GetValuesStamp() const { return m_nValuesStamp; }

    // Lets write fill a new write file (its name is empty without a project), which
    // then holds the current values; when write fails the current values stay.
    bool WriteValues(qint64 id, const std::function<bool(const QString& name)>& write);

    // Lets read take the current values from their file; without one, posts
    // "Fail to find data file to read!" and returns false.
    bool ReadValues(qint64 id, const std::function<bool(const QString& name)>& read) const;

    // The file holding the current values: the temporary file when there is one,
    // else the permanent file when it exists; empty when there are no values.
    QString GetReadFileName(qint64 id) const;
    bool HasData(qint64 id) const { return !GetReadFileName(id).isEmpty(); }

    // At save: moves the temporary file over the permanent one. False, reported as
    // "Fail to copy file from [%1] to [%2].", when the move failed; the temporary
    // file then still holds the values.
    bool MoveToPermanent(qint64 id);

    // Copies the current values of source (an object with id sourceId) to a new
    // write file of object id, then lets copyRest (when given) copy the rest of the
    // object; the copied values become the current ones only when both succeeded.
    // False, after a report, when source has no values or the file copy failed.
    bool CopyFrom(const OvSideDataFile& source, qint64 sourceId, qint64 id,
                  const std::function<bool()>& copyRest = nullptr);

    // Appends the permanent file name (when there is a project) to an object's data files.
    void AppendDataFiles(qint64 id, QStringList& files) const;
    // Appends the temporary file, when there is one.
    void AppendValueFiles(QStringList& files) const;

    // Replaces target by source in one step, copying when they lie on different
    // file systems. The source survives a failure.
    static bool ReplaceFile(const QString& source, const QString& target);

private:
    // A name for a new write that no file holds yet; empty without a project.
    QString CreateWriteFileName(qint64 id) const;
    // After a successful write to name: it becomes the current values.
    void AcceptWrite(const QString& name);
    // After a failed write to name: the partial file goes; the current values stay.
    static void RejectWrite(const QString& name);
    // The file copy of CopyFrom: the new write file's name, or empty after a report.
    QString CopyValuesFrom(const OvSideDataFile& source, qint64 sourceId, qint64 id) const;

    QString m_strSuffix;
    QString m_strTempFile;
    quint64 m_nValuesStamp;
};
