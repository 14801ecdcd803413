#pragma once

#include <QSaveFile>
#include <QString>

// A file written whole or not at all: it takes the place of the file of its name at Commit, and
// only once every byte reached the file system; otherwise that file stays as it was, and Why()
// tells the system's reason ("No space left on device", "File too large").
//
// Qt's QSaveFile alone does not tell: its commit() writes the bytes it still buffers, drops the
// failure of that write, and puts the file in place cut short. So Commit hands those bytes over
// first and checks them; use Commit and Cancel here, never commit() or cancelWriting().
class OvWholeFile : public QSaveFile
{
public:
    explicit OvWholeFile(const QString& fileName);

    // Opens the new file; false with the reason in Why().
    bool Open();
    // Writes all of data, once more after a write the system cut short; false, with the reason
    // in Why() and the new file dropped, when the system refuses the rest.
    bool WriteAll(const char* data, qint64 size);
    bool WriteAll(const QByteArray& bytes) { return WriteAll(bytes.constData(), bytes.size()); }
    // Hands every byte to the file system, then puts the file in place. False, the earlier file
    // kept and the reason in Why(), when a write of it failed or it cannot be put in place.
    bool Commit();
    // Drops what was written; the earlier file stays. After a write through the device that
    // failed, Why() tells why.
    void Cancel();
    // Why the file could not be opened, written or put in place; empty when nothing failed or
    // the system told no reason.
    QString Why() const { return m_why; }

    // Writes all of data to device, once more after a write the system cut short (which tells no
    // reason; the write of the rest, which fails, does); false when the system refuses the rest.
    static bool WriteWhole(QIODevice& device, const char* data, qint64 size);
    // The system's reason for a write of file that failed; empty when its bytes went after all.
    // Qt tells none for a write the system cut short ("Unknown error"): the bytes it still holds
    // go once more, and the system says why they cannot.
    static QString WriteFailure(QFileDevice& file);
    // The message of a file that could not be written, with the system's reason when known.
    static QString WriteFailedText(const QString& fileName, const QString& why);

private:
    QString m_why;
};
