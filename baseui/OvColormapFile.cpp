#include "OvColormapFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QSaveFile>
#include <QStringList>
#include <QTextCodec>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const OvColormapFile::Markers OvColormapFile::kColormapMarkers = {
    "OV_KELVARI_MIRS_COLOR_MAP_FLAG_V1", "ALL_COLORMAPS_BEGIN", "COLORMAPBEGIN", "COLORMAPEND",
    "ALL_COLORMAPS_END", QT_TRANSLATE_NOOP("OvColormapFile", "it is not a colour maps file")};

const OvColormapFile::Markers OvColormapFile::kTemplateMarkers = {
    "OV_KELVARI_MIRS_COLOR_TEMPLATE_FLAG_V1", "ALL_COLOR_TEMPLATE_BEGIN", "COLOR_TEMPLATE_BEGIN",
    "COLOR_TEMPLATE_END", "ALL_COLOR_TEMPLATE_END",
    QT_TRANSLATE_NOOP("OvColormapFile", "it is not a colour templates file")};

namespace
{

QMutex s_diskSyncLock;

OvColormapFile::DiskSync& diskSyncSlot()
{
    static OvColormapFile::DiskSync sync;
    return sync;
}

OvColormapFile::DiskSync diskSync()
{
    QMutexLocker lock(&s_diskSyncLock);
    return diskSyncSlot();
}

QString tr(const char* text)
{
    return QCoreApplication::translate("OvColormapFile", text);
}

QString kindProblem(mode_t mode)
{
    if (S_ISDIR(mode))
        return tr("it is a folder, not a plain file");
    if (S_ISFIFO(mode))
        return tr("it is a pipe, not a plain file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return tr("it is a device, not a plain file");
    return tr("it is not a plain file");
}

// Opens path into file for reading when it is a plain file; else false, with why telling the
// user the reason. What is looked at is what is read: the file is opened once, without waiting
// (a pipe without a writer would hold the window), and its kind is asked of the open file, so
// a pipe put in its place after a look by name is never opened by name.
bool openPlain(QFile& file, const QString& path, QString& why)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st = {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        why = qt_error_string(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = kindProblem(st.st_mode);
    } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        why = qt_error_string(errno);
    } else {
        file.setFileName(path);
        // QFile takes the descriptor only where it opens; otherwise it is closed here.
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            return true;
        why = file.errorString();
    }
    if (fd >= 0)
        ::close(fd);
    return false;
}

// Hands out the trimmed non-empty lines of a text one by one; LF and CR LF
// line ends read alike.
class LineReader
{
public:
    explicit LineReader(const QString& text) : m_text(text) {}

    bool Next(QString& line)
    {
        while (m_pos < m_text.size()) {
            int end = m_text.indexOf(QLatin1Char('\n'), m_pos);
            if (end < 0)
                end = m_text.size();
            line = m_text.mid(m_pos, end - m_pos).trimmed();
            m_pos = end + 1;
            ++m_line;
            if (!line.isEmpty())
                return true;
        }
        return false;
    }

    // The number of the line Next gave last, counting from 1; past the end, the last line's.
    int LineNumber() const { return m_line; }
    // The offset in the text just past the line Next gave last.
    int Position() const { return std::min(m_pos, int(m_text.size())); }

private:
    const QString& m_text;
    int m_pos = 0;
    int m_line = 0;
};

QStringList Words(const QString& line)
{
    return line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

unsigned char ColourByte(const QString& word)
{
    bool ok = false;
    const ushort value = word.toUShort(&ok, 10);
    return ok ? static_cast<unsigned char>(value & 0xFF) : 0;
}

float Position(const QString& word)
{
    bool ok = false;
    const float value = word.toFloat(&ok);
    // Infinities and NaN would leave the table positions undefined; they count as
    // words that are not numbers.
    return ok && std::isfinite(value) ? value : 0.0f;
}

// The offset of the first byte of data that is not part of well-formed UTF-8 (an overlong form,
// a surrogate, a letter past U+10FFFF or a sequence cut off at the end); -1 when all of it is.
int FirstNotUtf8(const QByteArray& data)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const int size = data.size();
    for (int i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return i;
        }
        if (i + length > size)
            return i;
        for (int k = 1; k < length; ++k) {
            const unsigned char next = bytes[i + k];
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
                return i;
        }
        i += length;
    }
    return -1;
}

QString Utf8Text(const QByteArray& data)
{
    // The file's own byte order mark is gone already: one that starts a later name is a letter of it.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return QTextCodec::codecForName("UTF-8")->toUnicode(data.constData(), data.size(), &state);
}

// Parses text; false with why saying in the user's words where the reading stopped, blocks
// holding the whole blocks before that. keptEnd (when given) is the offset in text just past what
// the reading took: the end line of a whole text, else the last whole block (0 without any).
bool Parse(const QString& text, const OvColormapFile::Markers& markers, std::vector<OvColormapFile::Block>& blocks,
           QString& why, int* keptEnd = nullptr)
{
    if (keptEnd)
        *keptEnd = 0;
    LineReader reader(text);
    QString line;
    const auto stopped = [&reader, &why](const QString& what) {
        why = tr("reading stopped at line %1: %2").arg(reader.LineNumber()).arg(what);
        return false;
    };
    const auto ended = [&reader, &why, &markers] {
        why = tr("it ends at line %1, before %2").arg(reader.LineNumber()).arg(QLatin1String(markers.allEnd));
        return false;
    };

    if (!reader.Next(line)) {
        why = tr("it is empty");
        return false;
    }
    if (line.toUpper() != QString::fromLatin1(markers.flag).toUpper()) {
        why = tr(markers.notThisKind);
        return false;
    }

    if (!reader.Next(line))
        return ended();
    const QStringList version = Words(line);
    if (version.size() < 2 || version[0].toUpper() != QLatin1String("VERSION") || version[1] != QLatin1String("1"))
        return stopped(tr("its version is not 1"));

    if (!reader.Next(line))
        return ended();
    if (line.toUpper() != QLatin1String(markers.allBegin))
        return stopped(tr("%1 expected").arg(QLatin1String(markers.allBegin)));

    for (;;) {
        if (!reader.Next(line))
            return ended();
        if (line.simplified().toUpper() == QLatin1String(markers.allEnd)) {
            if (keptEnd)
                *keptEnd = reader.Position();
            return true;
        }

        // The line just read opens a block; its content is not examined.
        OvColormapFile::Block block;
        if (!reader.Next(block.name))
            return ended();
        if (!reader.Next(line))
            return ended();
        if (line != QLatin1String("{"))
            return stopped(tr("\"{\" expected after the name \"%1\"").arg(block.name));
        for (;;) {
            if (!reader.Next(line))
                return ended();
            if (line == QLatin1String("}"))
                break;
            const QStringList words = Words(line);
            if (words.size() != 4)
                continue;
            block.position.push_back(Position(words[0]));
            block.red.push_back(ColourByte(words[1]));
            block.green.push_back(ColourByte(words[2]));
            block.blue.push_back(ColourByte(words[3]));
        }
        // With its closing brace the block is whole, even if the file ends before the line after it.
        if (!block.position.empty()) {
            if (blocks.size() >= OvColormapFile::kMaxBlocks)
                return stopped(tr("it holds more than %1 entries").arg(OvColormapFile::kMaxBlocks));
            blocks.push_back(std::move(block));
            if (keptEnd)
                *keptEnd = reader.Position();
        }
        // The line closing the block; its content is not examined either.
        if (!reader.Next(line))
            return ended();
    }
}

// Parses a file's bytes. Saves write UTF-8, older files were written in Latin-1, and a byte order
// mark at the start is an editor's, not a letter. Only the bytes the reading takes decide: up to
// the end line of a whole file, the blocks before the damage of a damaged one. With a byte among
// them that is not UTF-8 the file reads as Latin-1 throughout, as such files always read; where
// every such byte lies past them (after the end line, or in the damage) the names read as UTF-8,
// as they were written.
bool ParseBytes(QByteArray data, const OvColormapFile::Markers& markers, std::vector<OvColormapFile::Block>& blocks,
                QString& why, bool& followed)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    int keptEnd = 0;
    const auto parse = [&](const QString& text) {
        const bool whole = Parse(text, markers, blocks, why, &keptEnd);
        followed = whole && !text.midRef(keptEnd).trimmed().isEmpty();
        return whole;
    };
    const int notUtf8 = FirstNotUtf8(data);
    if (notUtf8 < 0)
        return parse(Utf8Text(data));
    const QString latin = QString::fromLatin1(data);
    const bool whole = parse(latin);
    if (notUtf8 < keptEnd || keptEnd == 0)
        return whole;
    // Latin-1 gives a letter a byte, so keptEnd counts bytes too.
    blocks.clear();
    return parse(Utf8Text(data.left(keptEnd)) + latin.mid(keptEnd));
}

} // namespace

bool OvColormapFile::Read(const QString& fileName, const Markers& markers, std::vector<Block>& blocks, QString* why,
                          bool* followed)
{
    blocks.clear();
    if (followed)
        *followed = false;
    QString problem;
    const auto fail = [why, &problem] {
        if (why)
            *why = problem;
        return false;
    };
    if (why)
        why->clear();
    if (fileName.isEmpty())
        return false;
    QFile file;
    if (!openPlain(file, fileName, problem))
        return fail();
    const QString tooLarge = tr("it is larger than %1 MiB").arg(kMaxFileBytes / (1024 * 1024));
    if (file.size() > kMaxFileBytes) {
        problem = tooLarge;
        return fail();
    }
    // Read in blocks: a file of a few hundred bytes, as most are, never asks for a buffer of the
    // limit's size, and one that grew past the limit since its size was asked is still refused.
    QByteArray data;
    while (data.size() <= kMaxFileBytes) {
        const QByteArray block = file.read(64 * 1024);
        if (block.isEmpty())
            break;
        data += block;
    }
    if (file.error() != QFileDevice::NoError) {
        problem = file.errorString();
        return fail();
    }
    if (data.size() > kMaxFileBytes) {
        problem = tooLarge;
        return fail();
    }

    bool after = false;
    if (!ParseBytes(data, markers, blocks, problem, after))
        return fail();
    if (followed)
        *followed = after;
    return true;
}

bool OvColormapFile::Write(const QString& fileName, const Markers& markers, const std::vector<Block>& blocks,
                           const std::function<bool()>& written, QString* why)
{
    if (why)
        why->clear();
    if (fileName.isEmpty())
        return false;
    QSaveFile file(fileName);
    const auto fail = [&file, why] {
        if (why)
            *why = file.errorString();
        return false;
    };
    // Unbuffered: a write the system cuts short shows in its count, where a buffered one would
    // be dropped at the commit without a word, leaving the file cut short.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail();

    QByteArray bytes;
    {
        const QString endl = QStringLiteral("\r\n");
        QTextStream out(&bytes);
        out.setCodec("UTF-8");
        out << markers.flag << endl;
        out << "VERSION " << "1" << endl;
        out << markers.allBegin << endl;
        out << endl;
        for (const Block& block : blocks) {
            out << markers.blockBegin << endl;
            out << '\t' << StorableName(block.name) << endl;
            out << '\t' << '{' << endl;
            for (size_t i = 0; i < block.position.size(); ++i) {
                out << "\t\t" << block.position[i] << "\t\t" << int(block.red[i]) << "\t\t" << int(block.green[i])
                    << "\t\t" << int(block.blue[i]) << endl;
            }
            out << '\t' << '}' << endl;
            out << markers.blockEnd << endl;
            out << endl;
        }
        out << markers.allEnd << endl;
    }
    // A write the system cut short tells no reason; the write of the rest, which fails, does
    // ("File too large", "No space left on device"). Qt's commit drops the answer of the sync: a
    // file system that reports a failed write only then (a network share, a quota) would have
    // the file taken for whole; the sync and close of every other file tell it.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 count = file.write(bytes.constData() + done, bytes.size() - done);
        if (count <= 0) {
            fail();
            file.cancelWriting();
            return false;
        }
        done += count;
    }
    const DiskSync sync = diskSync();
    QString failed;
    if (!sync || !sync(file, failed)) {
        if (why)
            *why = failed;
        file.cancelWriting();
        return false;
    }
    if (written && !written()) {
        file.cancelWriting();
        return false;
    }
    return file.commit() || fail();
}

void OvColormapFile::SetDiskSync(DiskSync sync)
{
    QMutexLocker lock(&s_diskSyncLock);
    diskSyncSlot() = std::move(sync);
}

QString OvColormapFile::StorableName(const QString& name)
{
    QString storable = name;
    storable.replace(QLatin1Char('\r'), QLatin1Char(' '));
    storable.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return storable.trimmed();
}
