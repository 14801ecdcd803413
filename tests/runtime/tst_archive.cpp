/*
 * Checks, byte for byte, what OrveArchive writes, and how it behaves on good, damaged and
 * unopenable input. A storing archive must be gone before its file is read back, either raw or
 * through a second archive in load mode, so the stores stand in inner blocks. Two rules run
 * through the tests: a failed read leaves its target variable as it was and sets an error that
 * stays, and a failed or discarded store leaves the earlier file in place. Names that are no plain
 * files are tried with a watchdog at hand, so that a blocked open ends in a failure.
 */
#include "OrveArchive.h"
#include "OvObject.h"
#include "OvPipeWatchdog.h"
#include "OvPlainFile.h"
#include "OvRuntimeClass.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

#include <functional>

#include <sys/stat.h>

// QTest::addColumn and QFETCH need the type known to Qt's meta-type system; with this, the
// functions themselves can be table data. It has to stand before their first use as a column.
Q_DECLARE_METATYPE(std::function<void(OrveArchive&)>)

using Writer = std::function<void(OrveArchive&)>;

// Qt Test runs the private slots as tests; a slot whose name ends in _data fills the rows for its
// namesake, which then runs once for each row. The helpers stand outside the slots section, so
// they are not run as tests.
class TestArchive : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Raised before each use, so the first file is f1.bin and no two calls of nextFile give the
    // same path.
    int m_counter = 0;

    QString nextFile() { return m_dir.filePath(QStringLiteral("f%1.bin").arg(++m_counter)); }

    // Returns the raw bytes a writer leaves on disk. The inner block ends the archive before the
    // file is opened again. A failed commit comes back as a text that matches none of the expected
    // rows, so the caller's comparison fails.
    QByteArray writeBytes(const Writer& write)
    {
        const QString path = nextFile();
        {
            OrveArchive ar(path, OrveArchive::eStore);
            write(ar);
            if (!ar.Commit())
                return QByteArray("<commit failed>");
        }
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // The file is closed, and its bytes written out, when f goes out of scope on return, so the
    // caller can open the path at once.
    QString fileWith(const QByteArray& bytes)
    {
        const QString path = nextFile();
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

private slots:
    void encodings_data()
    {
        QTest::addColumn<Writer>("write");
        QTest::addColumn<QByteArray>("expected");

        // fromHex skips characters that are no hex digits, so the blanks in the expected strings
        // merely group the fields.
        auto row = [](const char* name, Writer w, const char* hex) {
            QTest::newRow(name) << w << QByteArray::fromHex(hex);
        };
        row("bool true", [](OrveArchive& ar) { ar << true; }, "01");
        row("signed char", [](OrveArchive& ar) { ar << static_cast<signed char>(-2); }, "fe");
        // Low byte first: -2 is fffe in 16 bits and is expected as fe ff, and 0x1234 in the next
        // row as 34 12.
        row("short", [](OrveArchive& ar) { ar << static_cast<short>(-2); }, "feff");
        row("unsigned short", [](OrveArchive& ar) { ar << static_cast<unsigned short>(0x1234); }, "3412");
        row("int", [](OrveArchive& ar) { ar << 0x01020304; }, "04030201");
        row("float", [](OrveArchive& ar) { ar << 1.0f; }, "0000803f");
        row("double", [](OrveArchive& ar) { ar << 1.0; }, "000000000000f03f");
        // A long double is narrowed to a double, whatever its size in memory, so this row expects
        // the same bytes as the one before.
        row("long double is 8 bytes", [](OrveArchive& ar) { ar << static_cast<long double>(1.0); }, "000000000000f03f");
        row("qint64", [](OrveArchive& ar) { ar << static_cast<qint64>(-1); }, "ffffffffffffffff");
        row("QChar", [](OrveArchive& ar) { ar << QChar(0x00e9); }, "e900");
        // An eight-byte count comes first, in UTF-16 units and not in bytes: 3 for abc, then six
        // bytes of text and no terminator.
        row("QString abc", [](OrveArchive& ar) { ar << QStringLiteral("abc"); }, "03000000000000006100620063 00");
        // Empty and null strings both store just a count of zero, so the file does not tell one
        // from the other.
        row("empty QString", [](OrveArchive& ar) { ar << QString(""); }, "0000000000000000");
        row("null QString", [](OrveArchive& ar) { ar << QString(); }, "0000000000000000");
        row("C string", [](OrveArchive& ar) { ar << "ab"; }, "02000000000000006162");
        row("std::string", [](OrveArchive& ar) { ar << std::string("xy"); }, "02000000000000007879");
        // The count is taken after the conversion: a is one unit and U+1F600 becomes the pair d83d
        // de00, so two characters give 3.
        row("std::wstring as UTF-16",
            [](OrveArchive& ar) { ar << std::wstring(L"a\U0001F600"); }, "03000000000000006100 3dd8 00de");
        row("QSize", [](OrveArchive& ar) { ar << QSize(3, 4); }, "0300000004000000");
        row("QPoint", [](OrveArchive& ar) { ar << QPoint(-1, 2); }, "ffffffff02000000");
        // QRect takes both corner points as inside, so 10 to 19 is a width of 19 - 10 + 1 = 10.
        // Expected are x 0a, y 14, then width and height, 0a each.
        row("QRect stores width and height",
            [](OrveArchive& ar) { ar << QRect(QPoint(10, 20), QPoint(19, 29)); },
            "0a000000140000000a0000000a000000");
        row("QDate", [](OrveArchive& ar) { ar << QDate(2026, 12, 13); }, "ea0700000c0000000d000000");
        row("QTime", [](OrveArchive& ar) { ar << QTime(17, 31, 2, 5); }, "110000001f0000000200000005000000");
        // Seven ints from year to millisecond, then an eighth for the time spec, where 1 is
        // Qt::UTC.
        row("QDateTime UTC",
            [](OrveArchive& ar) { ar << QDateTime(QDate(2000, 1, 2), QTime(3, 4, 5, 6), Qt::UTC); },
            "d0070000 01000000 02000000 03000000 04000000 05000000 06000000 01000000");
        row("QColor", [](OrveArchive& ar) { ar << QColor(1, 2, 3, 4); }, "01000000020000000300000004000000");
        // The list's own count, 2, then each element in the form of a single QString; the null one
        // still takes its eight zero bytes.
        row("QStringList",
            [](OrveArchive& ar) { ar << QStringList{QStringLiteral("a"), QString()}; },
            "0200000000000000 0100000000000000 6100 0000000000000000");
        // A class name has a 16-bit length, 8 here, in place of the strings' eight-byte count,
        // then one byte a character.
        row("class name", [](OrveArchive& ar) { OvObject::GetThisClass()->Store(ar); }, "08004f764f626a656374");
        row("null object", [](OrveArchive& ar) { QVERIFY(ar.WriteObject(nullptr)); }, "00");
    }

    void encodings()
    {
        QFETCH(Writer, write);
        QFETCH(QByteArray, expected);
        QCOMPARE(writeBytes(write).toHex(), expected.toHex());
    }

    // Values are read in the order they were written. The targets start out different from the
    // stored values, so a read that did nothing would show.
    void roundTripsAndReadRules()
    {
        const QDateTime local(QDate(2026, 12, 13), QTime(17, 31, 2, 5), Qt::LocalTime);
        const QDateTime utc(QDate(1999, 3, 4), QTime(5, 6, 7), Qt::UTC);
        const QString path = nextFile();
        {
            OrveArchive ar(path, OrveArchive::eStore);
            char* cstr = const_cast<char*>("hello");
            ar << QRect(QPoint(10, 20), QPoint(19, 29)) << local << utc << QColor(10, 20, 30, 40)
               << QStringList{QStringLiteral("c")} << QString() << std::wstring(L"\u00e9t\u00e9") << cstr
               << static_cast<long double>(2.5) << QString::fromUtf8("\xe2\x82\xac");
            QVERIFY(ar.Commit());
        }
        OrveArchive ar(path, OrveArchive::eLoad);
        QRect r;
        QDateTime dt1, dt2;
        QColor c;
        // Starts with two elements to show that loading appends: the stored c joins a and b and
        // does not replace them.
        QStringList list{QStringLiteral("a"), QStringLiteral("b")};
        QString keep = QStringLiteral("x");
        std::wstring ws;
        char* cstr = nullptr;
        long double ld = 0;
        QString euro;
        ar >> r >> dt1 >> dt2 >> c >> list >> keep >> ws >> cstr >> ld >> euro;
        QVERIFY(ar.IsOk());
        QCOMPARE(r, QRect(QPoint(10, 20), QPoint(19, 29)));
        QCOMPARE(dt1, local);
        QCOMPARE(dt1.timeSpec(), Qt::LocalTime);
        QCOMPARE(dt2, utc);
        QCOMPARE(dt2.timeSpec(), Qt::UTC);
        QCOMPARE(c, QColor(10, 20, 30, 40));
        QCOMPARE(list, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        QCOMPARE(keep, QStringLiteral("x")); // an empty stored string does not clear
        QVERIFY(ws == std::wstring(L"\u00e9t\u00e9"));
        QCOMPARE(QByteArray(cstr), QByteArray("hello"));
        // The load allocated this buffer with new[], and it belongs to the caller.
        delete[] cstr;
        QCOMPARE(static_cast<double>(ld), 2.5);
        QCOMPARE(euro, QString::fromUtf8("\xe2\x82\xac"));
        // Nothing left over shows that the reads took as many bytes in all as the writes had put
        // there; it also sets up the read past the end below.
        QCOMPARE(ar.BytesLeft(), qint64(0));

        // Reading past the end keeps the value and sets the sticky error.
        int v = 42;
        ar >> v;
        QCOMPARE(v, 42);
        QVERIFY(ar.HasError());
    }

    void objects()
    {
        const QString path = nextFile();
        {
            OrveArchive ar(path, OrveArchive::eStore);
            OvObject o;
            o.SetName(QStringLiteral("name"));
            o.SetID(77);
            QVERIFY(ar.WriteObject(&o));
            QVERIFY(ar.WriteObject(nullptr));
            QVERIFY(ar.Commit());
        }
        {
            OrveArchive ar(path, OrveArchive::eLoad);
            // Refused because the archive loads. It must not move the position either, as the
            // count of bytes left shows two steps below.
            QVERIFY(!ar.WriteObject(nullptr));
            // A null class reads nothing.
            QVERIFY(!ar.ReadObject(nullptr));
            QCOMPARE(ar.BytesLeft(), QFileInfo(path).size());
            // OvObject cannot be created by name, so nothing is handed out.
            QVERIFY(!ar.ReadObject(OvObject::GetThisClass()));
        }
        QByteArray bytes;
        {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            bytes = f.readAll();
        }
        // In order: 01 for an object that is there, two bytes 01 00, the name as count 4 and four
        // UTF-16 units, the ID 77 as 4d in eight bytes, and a last 00 for the null object. That
        // makes 1 + 2 + 8 + 8 + 8 + 1 = 28 bytes.
        QCOMPARE(bytes.toHex(),
                 QByteArray::fromHex("01 0100 0400000000000000 6e0061006d006500 4d00000000000000 00").toHex());
    }

    void damagedInputs_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        // kind: 0 QString, 1 std::string, 2 QStringList, 3 class name, 4 char*, 5 wstring, 6 int
        QTest::newRow("string count past end") << QByteArray::fromHex("0500000000000000 6100") << 0;
        QTest::newRow("string count negative") << QByteArray::fromHex("ffffffffffffffff") << 0;
        // The count is 2^63 - 1. Twice that, the size in bytes, does not fit in 64 signed bits, so
        // a check that multiplied first could wrap and pass.
        QTest::newRow("string count huge") << QByteArray::fromHex("ffffffffffffff7f 6100") << 0;
        // The count is 2^32; cut to 32 bits it would be 0 and pass for an empty string.
        QTest::newRow("string count over 32 bits") << QByteArray::fromHex("0000000001000000") << 0;
        QTest::newRow("truncated count") << QByteArray::fromHex("0300") << 0;
        QTest::newRow("std::string past end") << QByteArray::fromHex("1000000000000000 41") << 1;
        QTest::newRow("std::string count huge") << QByteArray::fromHex("ffffffffffffff7f 41") << 1;
        QTest::newRow("list count past end") << QByteArray::fromHex("ffffff0000000000") << 2;
        // Two elements are announced. The first, a, is whole, but one byte is left for the second
        // one's eight-byte count. The test wants the list unchanged, so the good first element
        // must not be added either.
        QTest::newRow("list element damaged") << QByteArray::fromHex("0200000000000000 0100000000000000 6100 09") << 2;
        // The length is 0x0100 = 256 and all 256 bytes are there, so it is the limit of 255 that
        // refuses it, not the end of the file.
        QTest::newRow("class name over 255") << (QByteArray::fromHex("0001") + QByteArray(256, 'A')) << 3;
        QTest::newRow("class name truncated") << QByteArray::fromHex("0900 4f76") << 3;
        // Announces 0x10000000 = 268435456 bytes with none behind them; the pointer must stay
        // null.
        QTest::newRow("char* past end") << QByteArray::fromHex("0000001000000000") << 4;
        QTest::newRow("wstring past end") << QByteArray::fromHex("0400000000000000 6100") << 5;
        QTest::newRow("empty file") << QByteArray() << 6;
    }

    void damagedInputs()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        OrveArchive ar(fileWith(bytes), OrveArchive::eLoad);
        // Opening succeeds even on damaged or empty content; the trouble shows only once a value
        // is read.
        QVERIFY(ar.IsValid());
        switch (kind) {
        case 0: {
            QString s = QStringLiteral("keep");
            ar >> s;
            QCOMPARE(s, QStringLiteral("keep"));
            break;
        }
        case 1: {
            std::string s = "keep";
            ar >> s;
            QCOMPARE(s, std::string("keep"));
            break;
        }
        case 2: {
            QStringList l{QStringLiteral("keep")};
            ar >> l;
            QCOMPARE(l, QStringList{QStringLiteral("keep")});
            break;
        }
        case 3:
            QVERIFY(!OvRuntimeClass::Load(ar));
            break;
        case 4: {
            char* p = nullptr;
            ar >> p;
            QVERIFY(!p);
            break;
        }
        case 5: {
            std::wstring w = L"keep";
            ar >> w;
            QVERIFY(w == L"keep");
            break;
        }
        case 6: {
            int v = 5;
            ar >> v;
            QCOMPARE(v, 5);
            break;
        }
        }
        QVERIFY(ar.HasError());
        // The error is sticky: nothing more is read.
        quint8 b = 9;
        ar >> b;
        QCOMPARE(b, quint8(9));
    }

    // Three ways a store can end without Commit. After SetError or Discard the old content stays,
    // though values had been written. When the archive simply goes out of scope without an error,
    // the store is completed, here with no bytes at all.
    void failedStoreKeepsPreviousFile()
    {
        const QString path = fileWith("previous");
        {
            OrveArchive ar(path, OrveArchive::eStore);
            ar << 1 << 2;
            ar.SetError();
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("previous"));
        // Closed so that the same QFile can be opened again below; open fails on one that is still
        // open.
        f.close();

        {
            OrveArchive ar(path, OrveArchive::eStore);
            ar << 1;
            ar.Discard();
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("previous"));
        f.close();

        // A store pass with no writes empties the file once it completes.
        { OrveArchive ar(path, OrveArchive::eStore); }
        QCOMPARE(QFileInfo(path).size(), qint64(0));
    }

    // Whatever lies under a file's name is opened without waiting and read only when it is a
    // plain file: a pipe without a writer would hold the reader until another program wrote.
    void onlyPlainFilesAreRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        QTest::newRow("pipe") << "pipe" << "it is a pipe, not a plain file";
        QTest::newRow("folder") << "folder" << "it is a folder, not a plain file";
        QTest::newRow("device") << "device" << "it is a device, not a plain file";
        QTest::newRow("missing") << "missing" << qt_error_string(ENOENT);
        QTest::newRow("plain file") << "plain" << QString();
    }

    // Puts one kind of thing under the name, then tries it in three ways: asking for the problem,
    // opening a QFile, and loading an archive. The three must agree, and the first two must give
    // the same reason, which is empty only for the plain file.
    void onlyPlainFilesAreRead()
    {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        QString name = m_dir.filePath(kind + QStringLiteral(".ovobj"));
        if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir(m_dir.path()).mkdir(kind + QStringLiteral(".ovobj")));
        else if (kind == QLatin1String("device"))
            name = QStringLiteral("/dev/zero");
        else if (kind == QLatin1String("plain")) {
            // The 7 stored here is what the load at the end must find; for the other kinds the
            // value stays 0.
            OrveArchive ar(name, OrveArchive::eStore);
            ar << 7;
            QVERIFY(ar.Commit());
        }
        // Started once the name is set up. Should a check below return early, its destructor still
        // stops and joins the thread.
        PipeWatchdog watchdog(name);

        // Starts at a value no row expects, so the comparison also shows that Problem sets it.
        // Only the missing file has a system error; being a pipe, folder or device gives 0.
        int error = -1;
        QCOMPARE(OvPlainFile::Problem(name, &error), why);
        QCOMPARE(error, kind == QLatin1String("missing") ? ENOENT : 0);
        QFile file;
        QString told;
        QCOMPARE(OvPlainFile::OpenForReading(file, name, &told), why.isEmpty());
        QCOMPARE(told, why);
        OrveArchive ar(name, OrveArchive::eLoad);
        QCOMPARE(ar.IsValid(), why.isEmpty());
        int value = 0;
        ar >> value;
        QCOMPARE(value, why.isEmpty() ? 7 : 0);
        QVERIFY2(!watchdog.Stop(), "a reader waited on the pipe");
    }

    // An archive that could not be opened can still be used without harm to the caller's values:
    // reads leave them alone, writes set the error, and Commit returns false.
    void unopenableFiles()
    {
        OrveArchive missing(m_dir.filePath(QStringLiteral("absent.bin")), OrveArchive::eLoad);
        QVERIFY(!missing.IsValid());
        QString s = QStringLiteral("x");
        missing >> s;
        QCOMPARE(s, QStringLiteral("x"));

        OrveArchive noFolder(m_dir.filePath(QStringLiteral("no/such/folder/f.bin")), OrveArchive::eStore);
        QVERIFY(!noFolder.IsValid());
        noFolder << 1;
        QVERIFY(noFolder.HasError());
        QVERIFY(!noFolder.Commit());
        // Outside a save it keeps the system's reason for the caller to tell.
        QCOMPARE(noFolder.ErrorString(), qt_error_string(ENOENT));
    }
};

QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"
