#include "OvInterruptedSaveFixture.h"

#include "OvProject.h"
#include "OvProjectLock.h"
#include "OvSaveRecord.h"
#include "OvSaveTransaction.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>
#include <QtTest>

// What an opening does with the record of a cut save: it finishes the undo of a failed save
// wherever that was cut, completes a cut save under any name of the project, and does not act
// on a record that is damaged, names files not the project's, or cannot be finished.
class TestInterruptedSaveRecords : public OvInterruptedSaveFixture
{
    Q_OBJECT

private slots:
    void failedSaveUndoneAtEveryCrashPoint_data()
    {
        QTest::addColumn<bool>("overAnother");
        QTest::newRow("a saved project changed") << false;
        QTest::newRow("a new project saved over another") << true;
    }

    // A save whose replacement of a file fails after the project file was replaced is undone;
    // killed at any point of that undo, the next opening finishes it: the project opens whole as
    // it was saved before, no record is refused, and nothing of the save is left.
    void failedSaveUndoneAtEveryCrashPoint()
    {
        QFETCH(bool, overAnother);
        const QString root = rowFolder(QStringLiteral("failed"));
        // The window records go late: the files before them, the project file among them, are
        // replaced, and the undo begins after the operation that fails.
        QStringList replaced;
        int operations = 0;
        int failedOperation = 0;
        const auto failing = [&](OvSaveTransaction::EFileOperation operation, const QString&, const QString& to) {
            if (operation != OvSaveTransaction::eRenameFile || to.endsWith(QStringLiteral(".commit")))
                return false;
            replaced << QFileInfo(to).fileName();
            const bool fails = to.endsWith(QStringLiteral("winmdi.ovmdi"));
            if (fails && failedOperation == 0)
                failedOperation = operations;
            return fails;
        };
        const QString before = root + QStringLiteral("/before");
        beforeTheSave(before, overAnother, overAnother);
        OvSaveTransaction::SetFileOperationHook([&operations](OvSaveTransaction::EFileOperation, const QString&, const QString&) {
            ++operations;
            return true;
        });
        OvSaveTransaction::SetFileOperationFault(failing);
        m_prompts.boxes.clear();
        QVERIFY(!ovAppRoute()->SaveProject());
        QVERIFY(!m_prompts.boxes.isEmpty() && m_prompts.boxes.last().endsWith(QStringLiteral("The project was not saved.")));
        unload();
        const int failedAt = replaced.indexOf(QRegularExpression(QStringLiteral(".*winmdi\\.ovmdi")));
        QVERIFY2(failedAt > replaced.indexOf(QStringLiteral("crash.orve")) && replaced.indexOf(QStringLiteral("crash.orve")) >= 0,
                 qPrintable(replaced.join(' ')));
        QVERIFY(!hasRecord(before) && saveLeftovers(before).isEmpty());
        const QStringList oldState = openedState(before);
        QVERIFY(!oldState.join(QLatin1Char('\n')).contains(QStringLiteral("missing")));
        QVERIFY(oldState.contains(overAnother ? QStringLiteral("window 4242 3D Window1: replaced view")
                                              : QStringLiteral("window 4242 3D Window1: old view")));
        unload();

        QVERIFY(failedOperation > 0);
        // Killed right after the failed replacement, the live record is completed on opening, as
        // no failure was reported; the undo begins with that record renamed to an undo record.
        int undone = 0;
        for (int k = failedOperation + 2; k <= operations; ++k) {
            const QString folder = root + QStringLiteral("/run%1").arg(k);
            const QString killed = root + QStringLiteral("/killed%1").arg(k);
            beforeTheSave(folder, overAnother, overAnother);
            int seen = 0;
            OvSaveTransaction::SetFileOperationHook([&](OvSaveTransaction::EFileOperation, const QString&, const QString&) {
                if (++seen < k)
                    return true;
                if (seen == k)
                    copyFolder(folder, killed);
                return false;
            });
            OvSaveTransaction::SetFileOperationFault(failing);
            QVERIFY(!ovAppRoute()->SaveProject());
            unload();
            undone += QDir(killed).entryList({QStringLiteral("*.commit.undo")}, QDir::Files).size();
            const QString cut = QStringLiteral("killed before operation %1 of %2:\n").arg(k).arg(operations);
            const QStringList state = openedState(killed);
            QVERIFY2(state == oldState, qPrintable(cut + state.join('\n') + QStringLiteral("\nwarnings: ") + m_log->warnings.join('\n')));
            QVERIFY2(m_log->warnings.filter(QStringLiteral("was not used")).isEmpty(), qPrintable(cut + m_log->warnings.join('\n')));
            QVERIFY2(!hasRecord(killed) && saveLeftovers(killed).isEmpty(), qPrintable(cut + saveLeftovers(killed).join(' ')));
            unload();
            dropPoint(folder, killed);
        }
        qInfo("%s: %d crash points in the undo (%d with its undo record), all opened whole as saved before",
              QTest::currentDataTag(), operations - failedOperation - 1, undone);
        QVERIFY(undone > 0);
    }

    void cutSaveRecordIsFound_data()
    {
        QTest::addColumn<bool>("overAnother");
        QTest::addColumn<int>("names");
        QTest::addColumn<bool>("lastVersionName");
        QTest::addColumn<bool>("appearsWhileLocking");
        QTest::addColumn<QString>("opened");
        QTest::newRow("named after the file saved through, opened through the file a link leads to")
            << false << int(eLinked) << true << false << "v3.orve";
        QTest::newRow("named after the file saved through, opened through a copy of that file")
            << false << int(eCopied) << true << false << "copy.orve";
        QTest::newRow("appearing while the opening takes the lock")
            << false << int(ePlain) << false << true << "crash.orve";
        QTest::newRow("of a new project saved over another, appearing while the opening takes the lock")
            << true << int(ePlain) << false << true << "crash.orve";
    }

    // A save killed once two of its files were replaced is completed on opening, under
    // whatever name the project is opened and whatever name its record has (the last version
    // named a record after the file saved through), also when the record appears only while
    // the opening takes the locks (another program's save was cut meanwhile).
    void cutSaveRecordIsFound()
    {
        QFETCH(bool, overAnother);
        QFETCH(int, names);
        QFETCH(bool, lastVersionName);
        QFETCH(bool, appearsWhileLocking);
        QFETCH(QString, opened);
        const QString root = rowFolder(QStringLiteral("found"));
        const QString complete = root + QStringLiteral("/complete");
        beforeTheSave(complete, overAnother, overAnother, ENames(names));
        QVERIFY(ovAppRoute()->SaveProject());
        unload();
        const QStringList newState = openedState(complete, opened);
        QVERIFY2(!newState.join(QLatin1Char('\n')).contains(QStringLiteral("missing")), qPrintable(newState.join('\n')));
        unload();

        const QString run = root + QStringLiteral("/run");
        const QString folder = root + QStringLiteral("/cut");
        beforeTheSave(run, overAnother, overAnother, ENames(names));
        int replaced = 0;
        OvSaveTransaction::SetFileOperationHook([&](OvSaveTransaction::EFileOperation operation, const QString&, const QString& to) {
            if (operation == OvSaveTransaction::eRenameFile && !to.endsWith(QStringLiteral(".commit")) && ++replaced == 3)
                copyFolder(run, folder);
            return replaced < 3;
        });
        QVERIFY(!ovAppRoute()->SaveProject());
        QString record = OvSaveRecord::FileName(folder, OvProject::FilePrefix(GetProject()->GetID()));
        unload();
        QVERIFY(QFile::exists(record));
        if (lastVersionName) {
            const QString anchored = OvSaveRecord::AnchoredFileName(folder + QStringLiteral("/crash.orve"));
            QVERIFY(QFile::rename(record, anchored));
            record = anchored;
        }
        const QString aside = root + QStringLiteral("/record.aside");
        if (appearsWhileLocking)
            QVERIFY(QFile::rename(record, aside));
        bool placed = !appearsWhileLocking;
        OvProjectLock::SetFaultHook([&](const QString&) {
            placed = placed || QFile::rename(aside, record);
            return false;
        });
        const QStringList state = openedState(folder, opened);
        OvProjectLock::SetFaultHook(nullptr);
        QVERIFY(placed);
        QVERIFY2(state == newState, qPrintable(state.join('\n') + QStringLiteral("\n-- not as saved:\n") + newState.join('\n')
                                               + QStringLiteral("\n-- ") + m_log->warnings.join('\n')));
        QCOMPARE(m_log->warnings.filter(QStringLiteral("completed on opening")).size(), 1);
        QVERIFY2(!hasRecord(folder) && saveLeftovers(folder).isEmpty(), qPrintable(saveLeftovers(folder).join(' ')));
    }

    void damagedOrForeignRecordIsRefused_data()
    {
        QTest::addColumn<QString>("recordName");
        QTest::addColumn<QString>("text");
        // In the name and the text: %P the project's file prefix, %O the folder beside the
        // project's (percent-encoded, relative), %A the same folder's absolute name. A record is
        // named after the project's files, or after the project file as the last version named it.
        const QString head = QStringLiteral("ORVE SAVE RECORD 2\n");
        const QString end = QStringLiteral("end\n");
        QTest::newRow("removes through ..") << "crash.orve.commit" << head + "remove\t%O%2Fthesis.tex\n" + end;
        QTest::newRow("removes an absolute name") << "crash.orve.commit" << head + "remove\t%A%2Fthesis.tex\n" + end;
        QTest::newRow("replaces a target through ..")
            << "crash.orve.commit" << head + "replace\t0\t%O%2Fthesis.tex.stage0\t%O%2Fthesis.tex\t-\t7\t0\n" + end;
        QTest::newRow("moves a file in from outside")
            << "crash.orve.commit" << head + "replace\t1\t%O%2Fthesis.tex\t%P900.ovobj\t-\t7\t0\n" + end;
        QTest::newRow("undoes over an outside target")
            << "crash.orve.commit.undo" << head + "replace\t0\t%P907.ovobj.stage0\t%O%2Fthesis.tex\t-\t7\t0\n" + end;
        QTest::newRow("names a file through a linked folder") << "crash.orve.commit" << head + "remove\tlinked%2Fthesis.tex\n" + end;
        QTest::newRow("keeps a backup outside")
            << "crash.orve.commit" << head + "replace\t0\t%P901.ovobj.stage0\t%P901.ovobj\t%O%2Fthesis.tex\t7\t0\n" + end;
        QTest::newRow("removes the project's own name, a link leading out") << "crash.orve.commit" << head + "remove\t%P999.ovobj\n" + end;
        QTest::newRow("moves in the project's own name, a link leading out")
            << "crash.orve.commit" << head + "replace\t1\t%P999.ovobj\t%P902.ovobj\t-\t7\t0\n" + end;
        QTest::newRow("removes a file of the folder that is not the project's") << "crash.orve.commit" << head + "remove\tnotes.txt\n" + end;
        QTest::newRow("removes the lock of the project's files") << "crash.orve.commit" << head + "remove\t%P.lock\n" + end;
        QTest::newRow("removes the guard of the lock of the project's files")
            << "%P.commit" << head + "remove\t%P.lock.rmlock\n" + end;
        QTest::newRow("removes the record of the project's files") << "%P.commit" << head + "remove\t%P.commit\n" + end;
        QTest::newRow("undoes over a file of the folder that is not the project's")
            << "%P.commit.undo" << head + "replace\t0\tnotes.txt.stage0\tnotes.txt\t-\t7\t0\n" + end;
        // Each check alone: the name starts as the project's but leads through its folder
        // "%Pd"; a plain name of the folder that is not the project's is replaced.
        QTest::newRow("removes a file of the folder through a folder named as the project's")
            << "crash.orve.commit" << head + "remove\t%Pd%2F..%2Fnotes.txt\n" + end;
        QTest::newRow("replaces a file of the folder that is not the project's")
            << "crash.orve.commit" << head + "replace\t0\tnotes.txt.stage0\tnotes.txt\t-\t7\t0\n" + end;
        QTest::newRow("an earlier version's move from the temporary folder")
            << "crash.orve.commit" << "ORVE SAVE RECORD 1\nreplace\t1\t%O%2Fthesis.tex\t%P903.ovobj\t-\n" + end;
        QTest::newRow("a line with an empty name") << "crash.orve.commit" << head + "replace\t0\t\t%P904.ovobj\t-\t7\t0\n" + end;
        QTest::newRow("a wrong header") << "crash.orve.commit" << "ORVE SAVE RECORD 9\nremove\t%P905.ovobj\n" + end;
        // The last version named a record after the name saved through: a link beside the file opened.
        QTest::newRow("a wrong header, named after a link beside the project file")
            << "link.orve.commit" << "ORVE SAVE RECORD 9\nremove\t%P905.ovobj\n" + end;
        QTest::newRow("no end line") << "crash.orve.commit" << head + "remove\t%P905.ovobj\n";
        QTest::newRow("a line of unknown kind") << "crash.orve.commit" << head + "rename\t%P905.ovobj\t%P906.ovobj\n" + end;
    }

    // A record that names anything but the project's own files in its folder, or that was
    // not written whole, is not acted on: no file beside the project's folder or in it
    // changes, the project opens as saved, and the events log says why.
    void damagedOrForeignRecordIsRefused()
    {
        QFETCH(QString, recordName);
        QFETCH(QString, text);
        const QString root = rowFolder(QStringLiteral("refused"));
        const QString folder = root + QStringLiteral("/project");
        const QString outside = root + QStringLiteral("/outside");
        saveAndChange(folder);
        QVERIFY(ovAppRoute()->SaveProject());
        const QString prefix = OvProject::FilePrefix(GetProject()->GetID());
        unload();
        const QStringList saved = openedState(folder);
        unload();

        QVERIFY(QDir().mkpath(outside));
        QVERIFY(ovWriteFile(outside + QStringLiteral("/thesis.tex"), "chapter"));
        QVERIFY(ovWriteFile(outside + QStringLiteral("/thesis.tex.stage0"), "nothing"));
        QVERIFY(ovWriteFile(folder + QStringLiteral("/notes.txt"), "the user's"));
        QVERIFY(ovWriteFile(folder + QStringLiteral("/notes.txt.stage0"), "the user's draft"));
        QVERIFY(QDir().mkpath(folder + QLatin1Char('/') + prefix + QLatin1Char('d')));
        QVERIFY(ovWriteFile(folder + QLatin1Char('/') + prefix + QStringLiteral("900.ovobj.stage0"), "staged"));
        QVERIFY(QFile::link(QStringLiteral("../outside"), folder + QStringLiteral("/linked")));
        if (recordName.startsWith(QStringLiteral("link.orve")))
            QVERIFY(QFile::link(QStringLiteral("crash.orve"), folder + QStringLiteral("/link.orve")));
        QVERIFY(QFile::link(QStringLiteral("../outside/thesis.tex"), folder + QLatin1Char('/') + prefix + QStringLiteral("999.ovobj")));
        text.replace(QStringLiteral("%P"), prefix)
            .replace(QStringLiteral("%O"), QStringLiteral("..%2Foutside"))
            .replace(QStringLiteral("%A"), QString::fromLatin1(QUrl::toPercentEncoding(outside)));
        const QString record = folder + QLatin1Char('/') + recordName.replace(QStringLiteral("%P"), prefix);
        QVERIFY(ovWriteFile(record, text.toUtf8()));
        const QMap<QString, QByteArray> outsideBefore = filesOf(outside);
        const QMap<QString, QByteArray> projectBefore = filesOf(folder);

        QCOMPARE(openedState(folder), saved);
        QCOMPARE(m_log->warnings.size(), 1);
        QVERIFY2(m_log->warnings[0].startsWith(QStringLiteral("The save record %1 was not used: ").arg(record))
                     && m_log->warnings[0].endsWith(
                         QStringLiteral("Saving it is blocked until the record %1 is moved out of the folder.").arg(record)),
                 qPrintable(m_log->warnings[0]));
        // Nor does a save go over it.
        GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
        m_prompts.boxes.clear();
        QVERIFY(!ovAppRoute()->SaveProject());
        QCOMPARE(m_prompts.boxes.size(), 1);
        QVERIFY2(m_prompts.boxes[0].contains(record), qPrintable(m_prompts.boxes[0]));
        unload();
        QCOMPARE(filesOf(outside), outsideBefore);
        QCOMPARE(filesOf(folder), projectBefore);
    }

    // A save whose record is in place but whose staged files are not all there any more
    // cannot be finished: it is undone where every old file can come back, and the project
    // is not opened where even that cannot be done, with nothing changed.
    void unfinishableSaveIsUndoneOrNotOpened_data()
    {
        QTest::addColumn<bool>("backupLost");
        QTest::newRow("a staged file lost") << false;
        QTest::newRow("a staged file and a replaced target's backup lost") << true;
    }

    void unfinishableSaveIsUndoneOrNotOpened()
    {
        QFETCH(bool, backupLost);
        const QString folder = m_dir.filePath(QStringLiteral("unfinishable/%1").arg(QTest::currentDataTag()));
        const QString before = folder + QStringLiteral("-before");
        saveAndChange(folder);
        const QString record = folder + QLatin1Char('/') + OvProject::FilePrefix(GetProject()->GetID()) + QStringLiteral(".commit");
        copyFolder(folder, before);
        // Killed after the first target was replaced.
        struct Replaced
        {
            QString staged;
            QString target;
        };
        QList<Replaced> replaced;
        OvSaveTransaction::SetFileOperationHook([&](OvSaveTransaction::EFileOperation operation, const QString& file, const QString& to) {
            if (operation == OvSaveTransaction::eRenameFile && file.contains(QStringLiteral(".stage"))
                && !to.endsWith(QStringLiteral(".commit")))
                replaced.append({file, to});
            return replaced.size() < 2;
        });
        QVERIFY(!ovAppRoute()->SaveProject());
        unload();
        QCOMPARE(replaced.size(), 2);
        QVERIFY(QFile::exists(record));
        QVERIFY(QFile::remove(replaced[1].staged));
        const QStringList backups = QDir(folder).entryList({QFileInfo(replaced[0].target).fileName() + QStringLiteral(".previous*")});
        QCOMPARE(backups.size(), 1);
        if (backupLost)
            QVERIFY(QFile::remove(folder + QLatin1Char('/') + backups[0]));
        const QMap<QString, QByteArray> cut = filesOf(folder);

        const QStringList oldState = openedState(before);
        unload();
        m_prompts.boxes.clear();
        const QStringList state = openedState(folder);
        if (backupLost) {
            QCOMPARE(state, QStringList{QStringLiteral("not opened")});
            QCOMPARE(m_prompts.boxes.size(), 1);
            QVERIFY2(m_prompts.boxes[0].contains(record)
                         && m_prompts.boxes[0].endsWith(QStringLiteral("The project was not opened.")),
                     qPrintable(m_prompts.boxes[0]));
            QCOMPARE(filesOf(folder), cut);
        } else {
            QCOMPARE(state, oldState);
            QVERIFY(m_log->warnings.filter(QStringLiteral("dropped on opening")).size() == 1);
            QVERIFY(saveLeftovers(folder).isEmpty());
        }
    }
};

OV_APP_TEST_MAIN(TestInterruptedSaveRecords)
#include "tst_saverecords.moc"
