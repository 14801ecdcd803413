/*
 * Drives a project dialog, an about box and a web view's two static address functions without a
 * user. Most checks are table-driven: a _data slot supplies rows to the slot of the same name. One
 * temporary folder serves the whole object, so a file written by one slot stays for later ones,
 * and each slot writes the files it needs itself. Where a dialog would ask something, an
 * OvPromptRecorder made beforehand supplies the answer and keeps what was shown for comparison.
 */
#include "OvAppTestSupport.h"

#include "OvDlgAbout.h"

#include "OvProjectFolderSelector.h"
#include "OvWebView.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The New Project dialog's checks and the start page's address guesser.
class TestNewProjectDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // An empty message marks a row that must pass, with path as the expected result. In the other
    // rows path is empty and focus names the field that must hold the focus afterwards.
    void validation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("path");
        const QString dir = m_dir.path();
        QTest::newRow("plain") << "field" << dir << "" << "" << dir + "/field.orve";
        QTest::newRow("trailing separator") << "field" << dir + "/" << "" << "" << dir + "/field.orve";
        // The extension is matched without regard to case, so .ORVE stays as typed and gets no
        // second ending. In the next row .final is not the project extension, and .orve is
        // appended.
        QTest::newRow("extension kept") << "field.ORVE" << dir << "" << "" << dir + "/field.ORVE";
        QTest::newRow("dots and underscore") << "well_12.final" << dir << "" << "" << dir + "/well_12.final.orve";
        QTest::newRow("inner blank") << "north field" << dir << "" << "" << dir + "/north field.orve";
        // 243 letters plus the five characters of .orve give a file name of 248 bytes, which still
        // passes; one letter more is refused.
        QTest::newRow("longest file name") << QString(243, QLatin1Char('n')) << dir << "" << "" << dir + "/" + QString(243, 'n') + ".orve";
        QTest::newRow("too long for a file name") << QString(244, QLatin1Char('n')) << dir
                                                  << "Project name is too long for a file name." << "name" << "";
        // The limit counts encoded bytes, not characters: 122 letters of two UTF-8 bytes each make
        // 244, and .orve brings that to 249.
        QTest::newRow("multi-byte letters") << QString(122, QChar(0x00e9)) << dir
                                            << "Project name is too long for a file name." << "name" << "";
        QTest::newRow("empty name") << "" << dir << "Project name can not be empty." << "name" << "";
        QTest::newRow("empty folder") << "field" << "" << "Project folder name can not be empty." << "folder" << "";
        QTest::newRow("missing folder") << "field" << dir + "/missing" << "Folder is invalid!" << "folder" << "";
        // Existing is not enough: validation() writes file.txt before it uses the dialog, and the
        // path is still refused because it is no folder.
        QTest::newRow("folder is a file") << "field" << dir + "/file.txt" << "Folder is invalid!" << "folder" << "";
        // Such a name breaks both length limits, yet only this message may appear, so the
        // character count has to be tested first.
        QTest::newRow("256 characters") << QString(256, QLatin1Char('n')) << dir
                                        << "Length of project name must less than 256!" << "name" << "";
        QTest::newRow("slash") << "a/b" << dir << "Project name is invalid!" << "name" << "";
        QTest::newRow("dash") << "a-b" << dir << "Project name is invalid!" << "name" << "";
        // Blanks are not trimmed down to an empty name; they get the invalid-name message,
        // although a blank between letters is accepted.
        QTest::newRow("blanks only") << "   " << dir << "Project name is invalid!" << "name" << "";
    }

    void validation()
    {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, path);
        QVERIFY(ovWriteFile(m_dir.filePath(QStringLiteral("file.txt")), "x"));
        OvPromptRecorder prompts;
        OvProjectFolderSelector dialog;
        dialog.show();
        dialog.GetNameEdit()->setText(name);
        dialog.GetFolderEdit()->setText(folder);
        // The getter does the checking: on failure it shows the error box, moves the focus and
        // returns an empty path. The boxes and the focus therefore have to be read after this
        // call.
        QCOMPARE(dialog.GetProjectFilePath(), path);
        QCOMPARE(prompts.boxes, message.isEmpty() ? QStringList{} : QStringList{QStringLiteral("Error|") + message});
        if (!focus.isEmpty()) {
            QLineEdit* expected = focus == QLatin1String("name") ? dialog.GetNameEdit() : dialog.GetFolderEdit();
            QCOMPARE(dialog.focusWidget(), expected);
        }
    }

    // Invokes slotOK twice on one dialog while taken.orve exists, answering Cancel first and Yes
    // second.
    void okAsksBeforeReplacing()
    {
        OvPromptRecorder prompts;
        OvProjectFolderSelector dialog;
        dialog.GetNameEdit()->setText(QStringLiteral("taken"));
        dialog.GetFolderEdit()->setText(m_dir.path());
        QVERIFY(ovWriteFile(m_dir.filePath(QStringLiteral("taken.orve")), "old project"));
        prompts.answers = {QMessageBox::Cancel};
        QMetaObject::invokeMethod(&dialog, "slotOK");
        // A dialog that was never closed also reports Rejected, so the result alone proves little;
        // the recorded box shows that the question was really asked.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(prompts.boxes, QStringList{QStringLiteral("Warning!|[%1] already exists. Do you want replace it?")
                                                .arg(m_dir.filePath(QStringLiteral("taken.orve")))});
        prompts.answers = {QMessageBox::Yes};
        QMetaObject::invokeMethod(&dialog, "slotOK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Nothing is deleted by the answer: the first save replaces the file.
        QCOMPARE(ovReadFile(m_dir.filePath(QStringLiteral("taken.orve"))), QByteArray("old project"));
    }

    void labelsShowTheirWholeText_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::newRow("application font") << 0;
        QTest::newRow("large font") << 20;
    }

    void labelsShowTheirWholeText()
    {
        QFETCH(int, pointSize);
        // Puts the application font back on every way out, including the early return of a failed
        // QVERIFY. As it is declared before the dialog, it is destroyed after it.
        struct FontScope
        {
            QFont previous = QApplication::font();
            ~FontScope() { QApplication::setFont(previous); }
        } scope;
        if (pointSize > 0) {
            QFont large = scope.previous;
            large.setPointSize(pointSize);
            QApplication::setFont(large);
        }
        OvProjectFolderSelector dialog;
        dialog.show();
        QStringList texts;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            texts << label->text();
            const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(label->width() >= textWidth, qPrintable(QStringLiteral("%1: %2 < %3").arg(label->text()).arg(label->width()).arg(textWidth)));
            QVERIFY(label->width() >= 80);
            // Equal limits mean a fixed width, so the layout can not squeeze a label below the
            // text width just measured.
            QCOMPARE(label->minimumWidth(), label->maximumWidth());
        }
        texts.sort();
        QCOMPARE(texts, (QStringList{"Location", "Project Name"}));
        // 80 is the minimum width; at 20 points the first label found must exceed it, which shows
        // that the width follows the font.
        if (pointSize > 0)
            QVERIFY(dialog.findChild<QLabel*>()->width() > 80);
    }

    // Without a file in the recorder the browse ends with no choice, and the typed folder must
    // survive. The second call has one to offer, which replaces the text.
    void browseFillsTheFolder()
    {
        OvPromptRecorder prompts;
        OvProjectFolderSelector dialog;
        dialog.GetFolderEdit()->setText(QStringLiteral("/kept"));
        QMetaObject::invokeMethod(&dialog, "slotBrowse");
        QCOMPARE(dialog.GetFolderEdit()->text(), QStringLiteral("/kept"));
        prompts.files = QStringList{m_dir.path()};
        QMetaObject::invokeMethod(&dialog, "slotBrowse");
        QCOMPARE(dialog.GetFolderEdit()->text(), m_dir.path());
    }

    void guessUrl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        const QString file = m_dir.filePath(QStringLiteral("page.html"));
        QTest::newRow("host name") << "www.example.org" << "http://www.example.org";
        QTest::newRow("blanks trimmed") << "  www.example.org/a  " << "http://www.example.org/a";
        QTest::newRow("ftp host") << "ftp.example.org" << "ftp://ftp.example.org";
        // The ftp prefix is recognised in any case, and the host comes out in lower case, as QUrl
        // normalises it.
        QTest::newRow("ftp in capitals") << "FTP.example.org" << "ftp://ftp.example.org";
        QTest::newRow("scheme kept") << "https://example.org/x?y=1" << "https://example.org/x?y=1";
        QTest::newRow("other scheme kept") << "mailto:someone@example.org" << "mailto:someone@example.org";
        QTest::newRow("no dot") << "localhost" << "http://localhost";
        // guessUrl() writes the page before guessing, so the path names an existing file by then
        // and becomes a file URL instead of a host.
        QTest::newRow("existing file") << file << QUrl::fromLocalFile(file).toString();
    }

    void guessUrl()
    {
        QFETCH(QString, text);
        QFETCH(QString, url);
        QVERIFY(ovWriteFile(m_dir.filePath(QStringLiteral("page.html")), "<html></html>"));
        QCOMPARE(OvWebView::GuessUrlFromString(text).toString(), url);
    }

    void aboutBox()
    {
        OvDlgAbout about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QCOMPARE(about.size(), QSize(387, 249));
        // The build time is the executable's last change, in Qt's text date form.
        QCOMPARE(about.GetBuildTimeText(),
                 QFileInfo(QCoreApplication::applicationFilePath()).lastModified().toString(Qt::TextDate));
        QPushButton* ok = nullptr;
        for (QPushButton* button : about.findChildren<QPushButton*>())
            if (button->text() == QLatin1String("OK"))
                ok = button;
        // Ends the test when no button reads OK, since the click below would go through a null
        // pointer.
        QVERIFY(ok);
        about.show();
        ok->click();
        QCOMPARE(about.result(), int(QDialog::Accepted));
        QVERIFY(!about.isVisible());
    }

    // Guessing and admitting are separate steps: GuessUrlFromString can return ftp and file
    // addresses, and IsAllowedUrl refuses both schemes.
    void onlyWebAddressesLoad_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("http") << "http://example.org" << true;
        QTest::newRow("https") << "https://example.org" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("ftp") << "ftp://example.org" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
    }

    void onlyWebAddressesLoad()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(OvWebView::IsAllowedUrl(QUrl(url)), allowed);
    }
};

OV_APP_TEST_MAIN(TestNewProjectDialog)
#include "tst_newprojectdialog.moc"
