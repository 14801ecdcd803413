#pragma once

#include <QtGlobal>

#include <algorithm>
#include <vector>

// How many of total values keep takes, read a block of at most 65,536 values at a time by
// read(first, n, values): no copy of them all is made. False, count untouched, when a read fails.
template <class T, class Read, class Keep>
bool OvCountInBlocks(quint64 total, Read read, Keep keep, quint64& count)
{
    constexpr quint64 kBlock = 1 << 16;
    std::vector<T> block;
    quint64 kept = 0;
    for (quint64 done = 0; done < total;) {
        const quint64 n = std::min(kBlock, total - done);
        block.resize(size_t(n));
        if (!read(done, n, block.data()))
            return false;
        for (const T& v : block)
            kept += keep(v) ? 1 : 0;
        done += n;
    }
    count = kept;
    return true;
}
