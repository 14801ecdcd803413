#pragma once

#include <QtGlobal>

// Bounds for reading the project trees' side files: a stored item takes at least
// its node record (object part 2 + 8 + 8, node part 2 + 8 + 1), its name (8), its
// expanded flag (1) and its children block (2 + 8); nesting deeper than this is refused.
namespace OvTreeSerializeLimits {
constexpr qint64 kObjNodeRecordBytes = 2 + 8 + 8 + 2 + 8 + 1;
constexpr qint64 kItemTailBytes = 8 + 1 + 2 + 8;
constexpr int kMaxDepth = 128;
} // namespace OvTreeSerializeLimits
