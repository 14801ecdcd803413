#pragma once

#include <QString>

#include <memory>

class OvColormap;

// The constant data of the colour maps every user has, indices 0 to 52.
namespace OvBuiltinColormaps
{

constexpr unsigned int kCount = 53;

// The name of built-in map index, or an empty string above the last one.
QString Name(unsigned int index);

// A new map with the name and points of built-in map index, or null above the last one.
std::unique_ptr<OvColormap> Create(unsigned int index);

} // namespace OvBuiltinColormaps
