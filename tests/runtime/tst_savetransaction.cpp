#include "OrveArchive.h"
#include "OvFileSizeLimit.h"
#include "OvSaveFiles.h"
#include "OvSaveRecord.h"
#include "OvSaveTransaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <functional>


#include <sys/stat.h>

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// What a transaction may meet between staging and committing its last file.
using Mishap = std::function<void(OvSaveTransaction&, const QString& last)>;
// Which file operation fails, as on a failing disk.
using Fault = OvSaveTransaction::FileOperationHook;
// What happens to a save's files between a kill and the next opening.
using Damage = std::function<void(const QString& staged, const QString& replaced)>;

// Finishes or undoes the save recorded beside anchor ("<anchor>.commit", or its undo record),
// where the record may name anchor and the files named with prefixes.
OvSaveRecord::ERecovery recover(const QString& anchor, const QStringList& prefixes, QString* why = nullptr)
{
    const QString record = OvSaveRecord::AnchoredFileName(anchor);
    const QString undo = OvSaveRecord::UndoFileName(record);
    return OvSaveRecord::Recover(QFile::exists(undo) ? undo : record, {QFileInfo(anchor).fileName()}, prefixes, why);
}

} // namespace

Q_DECLARE_METATYPE(Mishap)
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Damage)

class TestSaveTransaction : public QObject
{
    Q_OBJECT

private:
    QString m_folder;
    std::unique_ptr<QTemporaryDir> m_dir;

    QString file(const char* name) const { return m_folder + QLatin1Char('/') + QLatin1String(name); }
    static QString storedText(const QString& path)
    {
        OrveArchive ar(path, OrveArchive::eLoad);
        QString text;
        ar >> text;
        return text;
    }
    QStringList entries() const { return QDir(m_folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }
    QMap<QString, QByteArray> contents() const
    {
        QMap<QString, QByteArray> files;
        for (const QString& name : entries())
            files[name] = readFile(m_folder + QLatin1Char('/') + name);
        return files;
    }

    // Stages new contents for the files a, b and c, the way the writers of a save do.
    bool stageSet(OvSaveTransaction& t)
    {
        for (const char* name : {"a", "b", "c"}) {
            OrveArchive ar(file(name), OrveArchive::eStore, &t);
            ar << QStringLiteral("new ") + QLatin1String(name);
            if (!ar.Commit())
                return false;
        }
        return true;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_folder = m_dir->path();
        QVERIFY(writeFile(file("a"), "old a"));
        QVERIFY(writeFile(file("b"), "old b"));
    }

    void cleanup() { m_dir.reset(); }

    // A save record names each file it wrote by its size and fingerprint, so the fingerprint of
    // given bytes never changes: records written before match the files they name. Sizes about
    // the 32-byte words and the 64 KiB blocks the file is read in, against values worked out
    // once over the whole of the bytes; a change in the last byte alone is seen.
    void fingerprintIsPinned_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("lastByteChanged");
        QTest::addColumn<quint64>("fingerprint");
        QTest::newRow("empty") << 0 << false << Q_UINT64_C(0xca6e313f06ee3d42);
        QTest::newRow("31 bytes") << 31 << false << Q_UINT64_C(0x4156386c23534055);
        QTest::newRow("32 bytes") << 32 << false << Q_UINT64_C(0x3f62edfd3db9f874);
        QTest::newRow("33 bytes") << 33 << false << Q_UINT64_C(0xe0c7e4924d1a05cb);
        QTest::newRow("64 KiB") << 65536 << false << Q_UINT64_C(0x889e2270d96623c1);
        QTest::newRow("64 KiB and 1") << 65537 << false << Q_UINT64_C(0x5e2ef43f35108588);
        QTest::newRow("64 KiB and 1, the last byte changed") << 65537 << true << Q_UINT64_C(0x6d0ce92bb2704fab);
        QTest::newRow("1 MiB and 1") << (1 << 20) + 1 << false << Q_UINT64_C(0x984e843ae21262d8);
    }

    void fingerprintIsPinned()
    {
        QFETCH(int, size);
        QFETCH(bool, lastByteChanged);
        QFETCH(quint64, fingerprint);
        QByteArray bytes(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            bytes[i] = char((i * 131 + 7) & 0xFF);
        if (lastByteChanged)
            bytes[size - 1] = char(bytes[size - 1] ^ 1);
        QVERIFY(writeFile(file("print"), bytes));
        qint64 read = -1;
        quint64 print = 0;
        QVERIFY(OvSaveFiles::identify(file("print"), read, print));
        QCOMPARE(read, qint64(size));
        QCOMPARE(print, fingerprint);
    }

    // Nothing reaches a target until the transaction commits; then every target at once.
    void commitReplacesTheSet()
    {
        OvSaveTransaction t;
        QCOMPARE(OvSaveTransaction::Current(), &t);
        QVERIFY(stageSet(t));
        QCOMPARE(readFile(file("a")), QByteArray("old a"));
        QVERIFY(!QFile::exists(file("c")));
        QVERIFY(t.Commit());
        QVERIFY(!t.HasFailed());
        for (const char* name : {"a", "b", "c"}) {
            OrveArchive ar(file(name), OrveArchive::eLoad);
            QString text;
            ar >> text;
            QCOMPARE(text, QStringLiteral("new ") + QLatin1String(name));
        }
        QCOMPARE(entries(), (QStringList{"a", "b", "c"}));
    }

    void failureKeepsThePreviousSet_data()
    {
        QTest::addColumn<Mishap>("mishap");
        QTest::addColumn<bool>("lastTargetIsFolder");
        // Why the last file failed; %1 stands for its staging file.
        QTest::addColumn<QString>("reason");
        QTest::newRow("a writer reports a failure")
            << Mishap([](OvSaveTransaction& t, const QString& last) { t.Fail(last); }) << false << QString();
        QTest::newRow("a writer reports a failure and why") << Mishap([](OvSaveTransaction& t, const QString& last) {
            t.Fail(last, qt_error_string(ENOSPC));
            t.Fail(last, qt_error_string(EIO));
        }) << false << qt_error_string(ENOSPC);
        QTest::newRow("an archive is discarded") << Mishap([](OvSaveTransaction& t, const QString& last) {
            OrveArchive ar(last, OrveArchive::eStore, &t);
            ar << 1;
            ar.Discard();
        }) << false << QString();
        QTest::newRow("an archive's write fails") << Mishap([](OvSaveTransaction& t, const QString& last) {
            OrveArchive ar(last, OrveArchive::eStore, &t);
            ar.SetError();
        }) << false << QString();
        // The file size limit stands for a full disk: a write beyond it fails, and says why.
        QTest::newRow("an archive's write goes past the file size limit")
            << Mishap([](OvSaveTransaction& t, const QString& last) {
                   const FileSizeLimit limit(16);
                   OrveArchive ar(last, OrveArchive::eStore, &t);
                   ar << QString(40000, QLatin1Char('x'));
                   ar.Commit();
               })
            << false << qt_error_string(EFBIG);
        QTest::newRow("an archive's last bytes go past the file size limit when it is closed")
            << Mishap([](OvSaveTransaction& t, const QString& last) {
                   const FileSizeLimit limit(16);
                   OrveArchive ar(last, OrveArchive::eStore, &t);
                   ar << QStringLiteral("new c, and more than the limit");
                   ar.Commit();
               })
            << false << qt_error_string(EFBIG);
        QTest::newRow("an archive's staging file cannot be made")
            << Mishap([](OvSaveTransaction& t, const QString& last) {
                   OvSaveTransaction::SetFileOperationFault([](OvSaveTransaction::EFileOperation operation, const QString&,
                                                               const QString&) { return operation == OvSaveTransaction::eCreateFile; });
                   OrveArchive ar(last, OrveArchive::eStore, &t);
                   OvSaveTransaction::SetFileOperationFault(nullptr);
               })
            << false << qt_error_string(EIO);
        // A name the file system takes, but not with the staging file's ending.
        QTest::newRow("a staging file's name is too long")
            << Mishap([](OvSaveTransaction& t, const QString& last) {
                   OrveArchive ar(last + QString(250 - QFileInfo(last).fileName().size(), QLatin1Char('x')), OrveArchive::eStore, &t);
               })
            << false << qt_error_string(ENAMETOOLONG);
        QTest::newRow("a staged file vanishes before the commit")
            << Mishap([](OvSaveTransaction& t, const QString& last) { QFile::remove(t.StagedFileName(last)); })
            << false << QStringLiteral("Its new content %1 is missing");
        // The replacing fails after every other target was replaced (the file a last
        // move takes is gone by then): they are all put back.
        QTest::newRow("the last replacement fails")
            << Mishap([](OvSaveTransaction& t, const QString& last) {
                   t.StageMove(t.StagedFileName(last), last + QStringLiteral(".moved"));
               })
            << false << qt_error_string(ENOENT);
        QTest::newRow("a folder takes the last target's place after staging")
            << Mishap([](OvSaveTransaction&, const QString& last) { QDir().mkpath(last); }) << true << qt_error_string(EISDIR);
    }

    // A failure of the last file leaves every earlier target byte for byte as it was and
    // no staging file behind.
    void failureKeepsThePreviousSet()
    {
        QFETCH(Mishap, mishap);
        QFETCH(bool, lastTargetIsFolder);
        QFETCH(QString, reason);
        const QStringList before = entries();
        {
            OvSaveTransaction t;
            QVERIFY(stageSet(t));
            const QString staged = t.StagedFileName(file("c"));
            mishap(t, file("c"));
            QVERIFY(!t.Commit());
            QVERIFY(t.HasFailed());
            QVERIFY2(t.GetFailedFile().startsWith(file("c")), qPrintable(t.GetFailedFile()));
            QCOMPARE(t.GetFailedReason(), reason.contains(QStringLiteral("%1")) ? reason.arg(staged) : reason);
        }
        QCOMPARE(readFile(file("a")), QByteArray("old a"));
        QCOMPARE(readFile(file("b")), QByteArray("old b"));
        QCOMPARE(entries(), lastTargetIsFolder ? before + QStringList{"c"} : before);
    }

    // A folder in the last target's place fails the save when that file is staged.
    void folderInPlaceOfATarget()
    {
        QVERIFY(QDir().mkpath(file("c")));
        OvSaveTransaction t;
        QVERIFY(!stageSet(t));
        QVERIFY(t.HasFailed());
        QCOMPARE(t.GetFailedFile(), file("c"));
        QCOMPARE(t.GetFailedReason(), qt_error_string(EISDIR));
        QVERIFY(!t.Commit());
        QCOMPARE(readFile(file("a")), QByteArray("old a"));
        QCOMPARE(readFile(file("b")), QByteArray("old b"));
        QCOMPARE(entries(), (QStringList{"a", "b", "c"}));
    }

    // A transaction that goes without a commit drops what it staged.
    void destructionRollsBack()
    {
        {
            OvSaveTransaction outer;
            {
                OvSaveTransaction inner;
                QCOMPARE(OvSaveTransaction::Current(), &inner);
                QVERIFY(stageSet(inner));
            }
            QCOMPARE(OvSaveTransaction::Current(), &outer);
        }
        QVERIFY(!OvSaveTransaction::Current());
        QCOMPARE(entries(), (QStringList{"a", "b"}));
        QCOMPARE(readFile(file("a")), QByteArray("old a"));
    }

    // A staged move keeps its source until the commit, and after a rollback.
    void stagedMove()
    {
        QVERIFY(writeFile(file("fresh"), "fresh values"));
        bool moved = false;
        {
            OvSaveTransaction t;
            QVERIFY(t.StageMove(file("fresh"), file("a"), [&moved] { moved = true; }));
            t.Fail(file("b"));
            QVERIFY(!t.Commit());
        }
        QVERIFY(!moved);
        QCOMPARE(readFile(file("fresh")), QByteArray("fresh values"));
        QCOMPARE(readFile(file("a")), QByteArray("old a"));

        {
            OvSaveTransaction t;
            QVERIFY(t.StageMove(file("fresh"), file("a"), [&moved] { moved = true; }));
            QVERIFY(stageSet(t));
            t.Rollback();
        }
        QVERIFY(!moved);
        QCOMPARE(readFile(file("fresh")), QByteArray("fresh values"));

        {
            OvSaveTransaction t;
            QVERIFY(t.StageMove(file("fresh"), file("a"), [&moved] { moved = true; }));
            QVERIFY(t.Commit());
        }
        QVERIFY(moved);
        QVERIFY(!QFile::exists(file("fresh")));
        QCOMPARE(readFile(file("a")), QByteArray("fresh values"));
    }

    // A move from another file system is copied beside its target before the commit
    // point; its source goes once the save is in place.
    void moveAcrossFileSystems()
    {
        QTemporaryDir other(QStringLiteral("/dev/shm/ovsave-XXXXXX"));
        struct stat here = {};
        struct stat there = {};
        if (!other.isValid() || ::stat(QFile::encodeName(m_folder).constData(), &here) != 0
            || ::stat(QFile::encodeName(other.path()).constData(), &there) != 0 || here.st_dev == there.st_dev)
            QSKIP("needs a second file system at /dev/shm");
        const QString source = other.filePath(QStringLiteral("fresh"));
        QVERIFY(writeFile(source, "fresh values"));
        bool moved = false;
        {
            OvSaveTransaction t;
            QVERIFY(t.StageMove(source, file("a"), [&moved] { moved = true; }));
            QVERIFY(t.Commit());
        }
        QVERIFY(moved);
        QVERIFY(!QFile::exists(source));
        QCOMPARE(readFile(file("a")), QByteArray("fresh values"));
        QCOMPARE(entries(), (QStringList{"a", "b"}));
    }

    // A moved file whose replacing is undone goes back to where it came from.
    void undoneMoveReturnsItsSource()
    {
        QVERIFY(writeFile(file("fresh"), "fresh values"));
        OvSaveTransaction t;
        QVERIFY(t.StageMove(file("fresh"), file("e")));
        QVERIFY(stageSet(t));
        // The last replacement finds its file taken by the one before.
        QVERIFY(t.StageMove(t.StagedFileName(file("c")), file("d")));
        QVERIFY(!t.Commit());
        QCOMPARE(t.GetFailedFile(), file("d"));
        QCOMPARE(t.GetFailedReason(), qt_error_string(ENOENT));
        QCOMPARE(readFile(file("fresh")), QByteArray("fresh values"));
        QCOMPARE(readFile(file("a")), QByteArray("old a"));
        QCOMPARE(readFile(file("b")), QByteArray("old b"));
        QCOMPARE(entries(), (QStringList{"a", "b", "fresh"}));
    }

    // A file staged twice in one save is written once, with its last content.
    void stagingTwiceKeepsTheLast()
    {
        OvSaveTransaction t;
        {
            OrveArchive ar(file("a"), OrveArchive::eStore, &t);
            ar << QStringLiteral("first");
        }
        {
            OrveArchive ar(file("a"), OrveArchive::eStore, &t);
            ar << QStringLiteral("second");
        }
        QVERIFY(t.Commit());
        OrveArchive ar(file("a"), OrveArchive::eLoad);
        QString text;
        ar >> text;
        QCOMPARE(text, QStringLiteral("second"));
        QCOMPARE(entries(), (QStringList{"a", "b"}));
    }

    // Every staged file, and the record, is on the disk before the first target is
    // replaced; the removals and the record's removal come after the last one.
    void everythingIsOnTheDiskBeforeTheFirstReplacement()
    {
        QVERIFY(writeFile(file("fresh"), "fresh values"));
        QVERIFY(writeFile(file("gone"), "removed by the save"));
        struct Operation
        {
            OvSaveTransaction::EFileOperation kind;
            QString file;
            QString to;
        };
        QList<Operation> done;
        OvSaveTransaction::SetFileOperationHook(
            [&done](OvSaveTransaction::EFileOperation kind, const QString& f, const QString& to) {
                done.append({kind, f, to});
                return true;
            });
        QStringList staged{file("fresh")};
        {
            OvSaveTransaction t(file("a"));
            QVERIFY(stageSet(t));
            for (const char* name : {"a", "b", "c"})
                staged << t.StagedFileName(file(name));
            QVERIFY(t.StageMove(file("fresh"), file("d")));
            t.RemoveOnCommit(file("gone"));
            QVERIFY(t.Commit());
        }
        OvSaveTransaction::SetFileOperationHook(nullptr);
        const QStringList targets{file("a"), file("b"), file("c"), file("d")};
        const QString record = file("a") + QStringLiteral(".commit");
        const auto indexOf = [&done](OvSaveTransaction::EFileOperation kind, const QString& f, int from = 0) {
            for (int i = from; i < done.size(); ++i) {
                if (done[i].kind == kind && done[i].file == f)
                    return i;
            }
            return -1;
        };
        int first = -1;
        int last = -1;
        for (int i = 0; i < done.size(); ++i) {
            if (done[i].kind == OvSaveTransaction::eRenameFile && targets.contains(done[i].to)) {
                first = first < 0 ? i : first;
                last = i;
            }
        }
        QVERIFY(first > 0);
        for (const QString& f : staged) {
            const int synced = indexOf(OvSaveTransaction::eSyncFile, f);
            QVERIFY2(synced >= 0 && synced < first, qPrintable(f));
        }
        // The record is written whole beside the anchor, then renamed into place and its folder flushed.
        int written = -1;
        for (int i = 0; i < first; ++i) {
            if (done[i].kind == OvSaveTransaction::eWriteRecord && done[i].to == record)
                written = i;
        }
        QVERIFY(written >= 0);
        const int recorded = indexOf(OvSaveTransaction::eRenameFile, done[written].file, written);
        QVERIFY(recorded > written && recorded < first);
        QCOMPARE(done[recorded].to, record);
        const int flushed = indexOf(OvSaveTransaction::eSyncFolder, m_folder, recorded);
        QVERIFY(flushed > recorded && flushed < first);
        // The old targets were linked aside before the record appeared.
        for (const char* name : {"a", "b"}) {
            const int linked = indexOf(OvSaveTransaction::eLinkFile, file(name));
            QVERIFY2(linked >= 0 && linked < written, name);
        }
        QVERIFY(indexOf(OvSaveTransaction::eRemoveFile, file("gone")) > last);
        // The record goes once the removals are made, and the backups, that tell a recovery
        // whose files the record names, after it.
        const int unrecorded = indexOf(OvSaveTransaction::eRemoveFile, record);
        QVERIFY(unrecorded > indexOf(OvSaveTransaction::eRemoveFile, file("gone")));
        for (const char* name : {"a.previous0", "b.previous0"}) {
            const int removed = indexOf(OvSaveTransaction::eRemoveFile, file(name));
            QVERIFY2(removed > unrecorded, name);
        }
        QCOMPARE(done.last().kind, OvSaveTransaction::eRemoveFile);
        QCOMPARE(entries(), (QStringList{"a", "b", "c", "d"}));
        QCOMPARE(readFile(file("d")), QByteArray("fresh values"));
    }

    // A commit whose last replacement fails, stopped dead before each of its file
    // operations: recovering gives the old set or the new one, and nothing else.
    void failingCommitStoppedAnywhere()
    {
        const auto run = [this](int stopAt) {
            int seen = 0;
            OvSaveTransaction::SetFileOperationHook([&seen, stopAt](OvSaveTransaction::EFileOperation, const QString&, const QString&) {
                return ++seen != stopAt;
            });
            {
                OvSaveTransaction t(file("a"));
                if (stageSet(t)) {
                    t.StageMove(t.StagedFileName(file("c")), file("c.moved"));
                    t.Commit();
                }
            }
            OvSaveTransaction::SetFileOperationHook(nullptr);
            return seen;
        };
        const int operations = run(0);
        QVERIFY(operations > 10);
        QCOMPARE(entries(), (QStringList{"a", "b"}));
        for (int k = 1; k <= operations; ++k) {
            init();
            run(k);
            const bool recorded = QFile::exists(file("a.commit"));
            const OvSaveRecord::ERecovery recovery = recover(file("a"), {"b", "c"});
            const int dropped = OvSaveRecord::RemoveLeftovers(m_folder, {"a"}, {"c"}) + OvSaveRecord::RemoveLeftovers(m_folder, {"b"}, {});
            const bool isNew = entries() == QStringList{"a", "b", "c"} && storedText(file("a")) == "new a"
                               && storedText(file("b")) == "new b" && storedText(file("c")) == "new c";
            const bool isOld = entries() == QStringList{"a", "b"} && readFile(file("a")) == "old a" && readFile(file("b")) == "old b";
            QVERIFY2(isOld || isNew, qPrintable(QStringLiteral("stopped before %1: ").arg(k) + entries().join(' ')));
            // Stopped once the record was gone, the save had ended: only backups were left, and counted as nothing dropped.
            QCOMPARE(recovery == OvSaveRecord::eCompleted, isNew && recorded);
            QVERIFY(dropped == 0 || isOld);
        }
    }

    void failedCommitIsNeverCompletedLater_data()
    {
        QTest::addColumn<Fault>("fault");
        // The file named as the one that failed (empty: the folder).
        QTest::addColumn<QString>("failed");
        const auto renameTo = [](const QString& name) {
            return [name](OvSaveTransaction::EFileOperation operation, const QString&, const QString& to) {
                return operation == OvSaveTransaction::eRenameFile && to.endsWith(name);
            };
        };
        const auto failing = [](OvSaveTransaction::EFileOperation failingOperation, const QString& name) {
            return [failingOperation, name](OvSaveTransaction::EFileOperation operation, const QString& file, const QString&) {
                return operation == failingOperation && file.endsWith(name);
            };
        };
        QTest::newRow("a staged file cannot be put on the disk")
            << Fault(failing(OvSaveTransaction::eSyncFile, QStringLiteral("/c.stage0"))) << "c";
        QTest::newRow("an old target cannot be linked aside") << Fault(failing(OvSaveTransaction::eLinkFile, QStringLiteral("/b")))
                                                             << "b";
        QTest::newRow("the folder cannot be flushed before the record")
            << Fault([](OvSaveTransaction::EFileOperation operation, const QString& file, const QString&) {
                   return operation == OvSaveTransaction::eSyncFolder && !QFile::exists(QDir(file).filePath("a.commit"));
               })
            << "";
        QTest::newRow("the record cannot be written") << Fault(failing(OvSaveTransaction::eWriteRecord, QStringLiteral(".commit.stage0")))
                                                      << "a.commit";
        QTest::newRow("the record cannot be put in place") << Fault(renameTo(QStringLiteral("/a.commit"))) << "a.commit";
        QTest::newRow("the record's folder cannot be flushed")
            << Fault([](OvSaveTransaction::EFileOperation operation, const QString& file, const QString&) {
                   return operation == OvSaveTransaction::eSyncFolder && QFile::exists(QDir(file).filePath("a.commit"));
               })
            << "a.commit";
        QTest::newRow("a replacement fails") << Fault(renameTo(QStringLiteral("/c"))) << "c";
        QTest::newRow("a replacement fails, and so does renaming the record")
            << Fault([renameTo](OvSaveTransaction::EFileOperation operation, const QString& file, const QString& to) {
                   return renameTo(QStringLiteral("/c"))(operation, file, to) || renameTo(QStringLiteral(".undo"))(operation, file, to);
               })
            << "c";
    }

    // A commit that fails before or once its record is in place ends with the set as it was,
    // the file it moved back where it came from, and no record a recovery could complete; it
    // names the file whose operation failed, and the system's reason.
    void failedCommitIsNeverCompletedLater()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, failed);
        QVERIFY(writeFile(file("d"), "old d"));
        QVERIFY(writeFile(file("fresh"), "fresh values"));
        const QStringList before = entries();
        OvSaveTransaction::SetFileOperationFault(fault);
        bool committed = true;
        QString failedFile;
        QString reason;
        {
            OvSaveTransaction t(file("a"));
            if (t.StageMove(file("fresh"), file("d")) && stageSet(t))
                committed = t.Commit();
            failedFile = t.GetFailedFile();
            reason = t.GetFailedReason();
        }
        OvSaveTransaction::SetFileOperationFault(nullptr);
        QVERIFY(!committed);
        QCOMPARE(failedFile, failed.isEmpty() ? m_folder : m_folder + QLatin1Char('/') + failed);
        QCOMPARE(reason, qt_error_string(EIO));
        QVERIFY(recover(file("a"), {"b", "c", "d", "fresh"}) != OvSaveRecord::eCompleted);
        QCOMPARE(entries(), before);
        QCOMPARE(readFile(file("a")), QByteArray("old a"));
        QCOMPARE(readFile(file("b")), QByteArray("old b"));
        QCOMPARE(readFile(file("d")), QByteArray("old d"));
        QCOMPARE(readFile(file("fresh")), QByteArray("fresh values"));
    }

    void unfinishableRecordIsUndoneOrStuck_data()
    {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<bool>("stuck");
        // What the reason of a stuck recovery says, where a row asks.
        QTest::addColumn<QString>("says");
        QTest::newRow("a staged file is gone") << Damage([](const QString& staged, const QString&) { QFile::remove(staged); })
                                               << false << QString();
        QTest::newRow("a staged file holds other bytes")
            << Damage([](const QString& staged, const QString&) { writeFile(staged, "other bytes"); }) << false << QString();
        QTest::newRow("a staged file and a replaced target's backup are gone")
            << Damage([](const QString& staged, const QString& replaced) {
                   QFile::remove(staged);
                   QFile::remove(replaced + QStringLiteral(".previous0"));
               })
            << true << QString();
        // The disk refuses the next replacement while the recovery makes it.
        QTest::newRow("a target cannot be replaced")
            << Damage([](const QString& staged, const QString&) {
                   OvSaveTransaction::SetFileOperationFault(
                       [staged](OvSaveTransaction::EFileOperation operation, const QString& file, const QString&) {
                           return operation == OvSaveTransaction::eRenameFile && file == staged;
                       });
               })
            << true << QStringLiteral("could not be replaced (%1)").arg(qt_error_string(EIO));
    }

    // A record whose save cannot be finished (a staged file is not there as written, and its
    // target is not it) is never taken as complete: it is undone where every old file can
    // come back, and stuck, with nothing changed, where not.
    void unfinishableRecordIsUndoneOrStuck()
    {
        QFETCH(Damage, damage);
        QFETCH(bool, stuck);
        QFETCH(QString, says);
        // Killed after the first replacement, with the record in place.
        QStringList replaced;
        OvSaveTransaction::SetFileOperationHook([&](OvSaveTransaction::EFileOperation operation, const QString&, const QString& to) {
            if (operation != OvSaveTransaction::eRenameFile || to.endsWith(QStringLiteral(".commit")))
                return true;
            replaced << to;
            return replaced.size() < 2;
        });
        QString staged;
        {
            OvSaveTransaction t(file("a"));
            QVERIFY(stageSet(t));
            staged = t.StagedFileName(file("b"));
            QVERIFY(!t.Commit());
        }
        OvSaveTransaction::SetFileOperationHook(nullptr);
        QCOMPARE(replaced, (QStringList{file("a"), file("b")}));
        QVERIFY(QFile::exists(file("a.commit")) && QFile::exists(staged));
        damage(staged, file("a"));
        const QMap<QString, QByteArray> cut = contents();

        QString why;
        const OvSaveRecord::ERecovery recovery = recover(file("a"), {"b", "c"}, &why);
        OvSaveTransaction::SetFileOperationFault(nullptr);
        if (stuck) {
            QCOMPARE(recovery, OvSaveRecord::eStuck);
            QVERIFY(!why.isEmpty());
            QVERIFY2(why.contains(says), qPrintable(why));
            QCOMPARE(contents(), cut);
        } else {
            QCOMPARE(recovery, OvSaveRecord::eUndone);
            OvSaveRecord::RemoveLeftovers(m_folder, {"a"}, {"b", "c"});
            QCOMPARE(entries(), (QStringList{"a", "b"}));
            QCOMPARE(readFile(file("a")), QByteArray("old a"));
            QCOMPARE(readFile(file("b")), QByteArray("old b"));
        }
    }

    // A record of the last version, without sizes, still recovers.
    void recordOfTheLastVersionRecovers()
    {
        QString stagedA;
        QString stagedB;
        {
            OvSaveTransaction t(file("a"));
            QVERIFY(stageSet(t));
            stagedA = QFileInfo(t.StagedFileName(file("a"))).fileName();
            stagedB = QFileInfo(t.StagedFileName(file("b"))).fileName();
            // What the commit would stage is kept, as a kill would keep it.
            QVERIFY(QFile::copy(m_folder + "/" + stagedA, m_folder + "/keep-a"));
            QVERIFY(QFile::copy(m_folder + "/" + stagedB, m_folder + "/keep-b"));
        }
        QVERIFY(QFile::rename(file("keep-a"), m_folder + "/" + stagedA));
        QVERIFY(QFile::rename(file("keep-b"), m_folder + "/" + stagedB));
        QVERIFY(writeFile(file("a.commit"), "ORVE SAVE RECORD 1\nreplace\t0\t" + stagedA.toUtf8() + "\ta\t-\nreplace\t0\t"
                                                  + stagedB.toUtf8() + "\tb\t-\nend\n"));
        QCOMPARE(recover(file("a"), {"b"}), OvSaveRecord::eCompleted);
        QCOMPARE(storedText(file("a")), QStringLiteral("new a"));
        QCOMPARE(storedText(file("b")), QStringLiteral("new b"));
        QCOMPARE(entries(), (QStringList{"a", "b"}));
    }

    // A file moved in from another folder is staged beside its target before the record is
    // written: the record names only files of its own folder, and the source goes with the save.
    void recordNamesOnlyItsOwnFolder()
    {
        QTemporaryDir elsewhere;
        const QString source = elsewhere.filePath(QStringLiteral("fresh"));
        QVERIFY(writeFile(source, "fresh values"));
        QByteArray record;
        OvSaveTransaction::SetFileOperationHook([&record](OvSaveTransaction::EFileOperation operation, const QString& f, const QString&) {
            if (operation == OvSaveTransaction::eRenameFile && f.endsWith(QStringLiteral(".commit.stage0")))
                record = readFile(f);
            return true;
        });
        bool moved = false;
        {
            OvSaveTransaction t(file("a"));
            QVERIFY(stageSet(t));
            QVERIFY(t.StageMove(source, file("d"), [&moved] { moved = true; }));
            QVERIFY(t.Commit());
        }
        OvSaveTransaction::SetFileOperationHook(nullptr);
        QVERIFY(moved);
        QVERIFY(!QFile::exists(source));
        QCOMPARE(readFile(file("d")), QByteArray("fresh values"));
        QVERIFY(record.startsWith("ORVE SAVE RECORD 2\n"));
        QVERIFY2(!record.contains("%2F") && !record.contains('/') && !record.contains(".."), record.constData());
        QVERIFY(record.contains("\td\t"));
    }

    // Only the leftovers of the anchor, its record and the files named with the prefix go,
    // with the temporary names a writer held their staging files under (QSaveFile's).
    // Staging files are counted: a save cut short before its commit point left them.
    void leftoversOfOthersStay()
    {
        const QStringList ours{"p.orve.stage0", "p.orve.commit.stage2", "p.orve.previous1", "ov7_1.ovobj.stage3", "ov7_win.previous0",
                               "ov7_colormaps.ovclr.stage0.xPNMat", "p.orve.stage1.DozMfn"};
        const QStringList others{"a", "b", "ov7_1.ovobj", "p.orve", "p.orve2.orve.stage0", "ov77_1.ovobj.stage0", "p.orve.stage",
                                 "ov77_colormaps.ovclr.stage0.xPNMat", "notes.txt.stage0.xPNMat", "p.orve.xPNMat",
                                 "p.orve.previous0.xPNMat", "ov7_1.ovobj.stage0.xPNMa", "ov7_1.ovobj.stage0.xPNM4t", "ov7_1.ovobj.stage0.xPNMats"};
        for (const QString& name : ours + others)
            QVERIFY(writeFile(m_folder + QLatin1Char('/') + name, "x"));
        QCOMPARE(OvSaveRecord::RemoveLeftovers(m_folder, {"p.orve"}, {"ov7_"}), 5);
        QStringList kept = others;
        kept.sort();
        QCOMPARE(entries(), kept);
    }

    // A link beside the file it leads to is saved by staging and backing up that file under
    // its own name: those are the link's leftovers too.
    void leftoversOfALinkBesideItsFile()
    {
        for (const char* name : {"v3.orve", "v3.orve.stage0", "v3.orve.previous0", "v3.orve.stage1.DozMfn", "v2.orve.stage0"})
            QVERIFY(writeFile(file(name), "x"));
        QVERIFY(QFile::link(QStringLiteral("v3.orve"), file("current.orve")));
        QCOMPARE(OvSaveTransaction::TargetFileName(file("current.orve")), file("v3.orve"));
        QCOMPARE(OvSaveRecord::RemoveLeftovers(m_folder, {"current.orve", "v3.orve"}, {}), 2);
        QCOMPARE(entries(), (QStringList{"a", "b", "current.orve", "v2.orve.stage0", "v3.orve"}));
    }

    // A replaced file keeps its permissions.
    void permissionsAreKept()
    {
        const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(file("a"), mode));
        OvSaveTransaction t;
        QVERIFY(stageSet(t));
        QVERIFY(t.Commit());
        // Owner, group and others; the user bits repeat the owner's.
        QCOMPARE(QFile::permissions(file("a")) & 0xF0FF, mode & 0xF0FF);
    }
};

QTEST_GUILESS_MAIN(TestSaveTransaction)
#include "tst_savetransaction.moc"
