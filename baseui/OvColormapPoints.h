#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <numeric>
#include <type_traits>
#include <vector>

// Shared by colour maps and colour templates: allocation of the point arrays
// and the sort of the points by position.
namespace OvColormapPoints
{

// Arrays of the given size, zero-filled; all four stay null when any allocation
// fails, so that an impossible count leaves an invalid object instead of throwing.
template <typename Map, typename Pos>
void Allocate(Map& map, unsigned int count)
{
    if (count == 0)
        return;
    map.m_pPosition.reset(new (std::nothrow) Pos[count]());
    map.m_pRed.reset(new (std::nothrow) unsigned char[count]());
    map.m_pGreen.reset(new (std::nothrow) unsigned char[count]());
    map.m_pBlue.reset(new (std::nothrow) unsigned char[count]());
    if (!map.m_pPosition || !map.m_pRed || !map.m_pGreen || !map.m_pBlue) {
        map.m_pPosition.reset();
        map.m_pRed.reset();
        map.m_pGreen.reset();
        map.m_pBlue.reset();
    }
}

template <typename Map>
bool IsValid(const Map& map)
{
    return map.m_nCount != 0 && map.m_pPosition && map.m_pRed && map.m_pGreen && map.m_pBlue;
}

template <typename Map>
void SwapPoints(Map& map, unsigned int i, unsigned int j)
{
    std::swap(map.m_pPosition[i], map.m_pPosition[j]);
    std::swap(map.m_pRed[i], map.m_pRed[j]);
    std::swap(map.m_pGreen[i], map.m_pGreen[j]);
    std::swap(map.m_pBlue[i], map.m_pBlue[j]);
}

// Above this count the quadratic exchange sort is replaced by a stable sort so
// that a damaged file with a huge unsorted block cannot stall the program.
constexpr unsigned int kExchangeSortLimit = 4096;

// Sorts the points by ascending position. Sorted input is left untouched; small
// unsorted input is ordered by the exchange sort whose handling of equal
// positions the stored maps were made with.
template <typename Map>
void SortPoints(Map& map)
{
    const unsigned int count = map.m_nCount;
    bool sorted = true;
    for (unsigned int i = 1; i < count && sorted; ++i)
        sorted = !(map.m_pPosition[i] < map.m_pPosition[i - 1]);
    if (sorted)
        return;

    if (count <= kExchangeSortLimit) {
        for (unsigned int i = 0; i < count; ++i)
            for (unsigned int j = i + 1; j < count; ++j)
                if (map.m_pPosition[j] < map.m_pPosition[i])
                    SwapPoints(map, i, j);
        return;
    }

    std::vector<unsigned int> order(count);
    std::iota(order.begin(), order.end(), 0u);
    // NaN positions go last so that the ordering stays a strict weak one.
    std::stable_sort(order.begin(), order.end(), [&map](unsigned int a, unsigned int b) {
        const double pa = map.m_pPosition[a];
        const double pb = map.m_pPosition[b];
        if (std::isnan(pa))
            return false;
        return std::isnan(pb) || pa < pb;
    });
    using Pos = std::remove_reference_t<decltype(map.m_pPosition[0])>;
    std::vector<Pos> pos(count);
    std::vector<unsigned char> r(count), g(count), b(count);
    for (unsigned int k = 0; k < count; ++k) {
        pos[k] = map.m_pPosition[order[k]];
        r[k] = map.m_pRed[order[k]];
        g[k] = map.m_pGreen[order[k]];
        b[k] = map.m_pBlue[order[k]];
    }
    std::copy(pos.begin(), pos.end(), map.m_pPosition.get());
    std::copy(r.begin(), r.end(), map.m_pRed.get());
    std::copy(g.begin(), g.end(), map.m_pGreen.get());
    std::copy(b.begin(), b.end(), map.m_pBlue.get());
}

} // namespace OvColormapPoints
