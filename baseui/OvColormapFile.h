#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class QFileDevice;

// The text file shared by custom colour maps and colour templates: a flag line,
// a version line, and blocks of control points between begin and end markers.
namespace OvColormapFile
{

struct Markers
{
    const char* flag;
    const char* allBegin;
    const char* blockBegin;
    const char* blockEnd;
    const char* allEnd;
    // Why a file with another first line is refused, in the user's words (translated in the
    // OvColormapFile context).
    const char* notThisKind;
};

extern const Markers kColormapMarkers;
extern const Markers kTemplateMarkers;

// A file larger than this is refused rather than read into memory.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
// More blocks than the unique naming can tell apart mark a damaged file.
constexpr size_t kMaxBlocks = 10000;

struct Block
{
    QString name;
    std::vector<double> position;
    std::vector<unsigned char> red;
    std::vector<unsigned char> green;
    std::vector<unsigned char> blue;

    bool operator==(const Block& other) const
    {
        return name == other.name && position == other.position && red == other.red && green == other.green &&
               blue == other.blue;
    }
};

// Parses the whole file; true only when it is complete and well formed. Points
// are in file order, positions read in single precision. Only a plain file is read,
// and opening it never waits. why, when given, says in the user's words why the file
// was refused: why it could not be opened as one (missing, a folder, a pipe), or
// where the reading of a damaged one stopped; it stays empty for an empty name.
// Refused, blocks holds the whole blocks before the damage, for a caller that would
// rather keep them than lose everything the file still holds. Names read as UTF-8, as
// saves write them; a file with bytes that are not UTF-8 before its damage (or anywhere,
// when it is whole) was written in Latin-1 and reads so throughout. A byte order mark
// that starts the file is skipped. followed, when given, tells whether a whole file holds
// more than blank lines after its end line (another program's lines, or rubbish the disk
// left), which the reading leaves aside.
bool Read(const QString& fileName, const Markers& markers, std::vector<Block>& blocks, QString* why = nullptr,
          bool* followed = nullptr);

// Writes the blocks as UTF-8 with CR LF line ends; the previous file stays
// intact when writing fails. written, when given, runs once every byte is out and
// before they go over fileName, while they lie under the writer's own temporary
// name; false from it drops them and fails the write. why, when given, says why a
// write failed, where the system told.
bool Write(const QString& fileName, const Markers& markers, const std::vector<Block>& blocks,
           const std::function<bool()>& written = nullptr, QString* why = nullptr);

// Asks the disk to hold what a written file holds; false with the system's reason in why. The
// writes of the colour maps go through the application's one sync-and-close step, which the
// libraries above this one install (this one links nothing of the system); without one a write fails.
using DiskSync = std::function<bool(QFileDevice& file, QString& why)>;
void SetDiskSync(DiskSync sync);
// A name as it can be stored on one line and read back unchanged.
QString StorableName(const QString& name);

// The block of a colour map's or colour template's name and points; an invalid one
// gets no points.
template <typename Map>
Block ToBlock(const Map& map)
{
    Block block;
    block.name = map.m_strName;
    if (map.IsValid()) {
        block.position.assign(map.m_pPosition.get(), map.m_pPosition.get() + map.m_nCount);
        block.red.assign(map.m_pRed.get(), map.m_pRed.get() + map.m_nCount);
        block.green.assign(map.m_pGreen.get(), map.m_pGreen.get() + map.m_nCount);
        block.blue.assign(map.m_pBlue.get(), map.m_pBlue.get() + map.m_nCount);
    }
    return block;
}

// A colour map or colour template with the block's name and points, or null when
// its arrays cannot be allocated.
template <typename Map>
std::unique_ptr<Map> FromBlock(const Block& block)
{
    const unsigned int count = static_cast<unsigned int>(block.position.size());
    auto map = std::make_unique<Map>(block.name, count);
    if (!map->IsValid())
        return nullptr;
    using Pos = std::remove_reference_t<decltype(map->m_pPosition[0])>;
    for (unsigned int i = 0; i < count; ++i) {
        map->m_pPosition[i] = static_cast<Pos>(block.position[i]);
        map->m_pRed[i] = block.red[i];
        map->m_pGreen[i] = block.green[i];
        map->m_pBlue[i] = block.blue[i];
    }
    return map;
}

} // namespace OvColormapFile
