#pragma once

#include <QString>

#include <vector>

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
};

// Parses the whole file; true only when it is complete and well formed. Points
// are in file order, positions read in single precision.
bool Read(const QString& fileName, const Markers& markers, std::vector<Block>& blocks);

// Writes the blocks as UTF-8 with CR LF line ends; the previous file stays
// intact when writing fails.
bool Write(const QString& fileName, const Markers& markers, const std::vector<Block>& blocks);

// A name as it can be stored on one line and read back unchanged.
QString StorableName(const QString& name);

} // namespace OvColormapFile
