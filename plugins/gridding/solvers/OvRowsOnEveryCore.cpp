#include "OvRowsOnEveryCore.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

bool RunRowsOnEveryCore(quint32 first, quint32 last, quint32 rowsPerTake,
                        const std::function<void(quint32 begin, quint32 end)>& work, const OvStopCheck& stop,
                        const std::function<void(quint32 rowsDone)>& done, quint32 serialBelow)
{
    if (first >= last)
        return true;
    rowsPerTake = std::max<quint32>(rowsPerTake, 1);
    std::atomic<quint32> next{first};
    std::atomic<quint32> finished{0};
    std::atomic<bool> halt{false};
    // Does the next take; false once none are left or a stop was asked.
    const auto take = [&] {
        if (halt.load(std::memory_order_relaxed))
            return false;
        const quint32 begin = next.fetch_add(rowsPerTake);
        if (begin >= last)
            return false;
        const quint32 end = last - begin < rowsPerTake ? last : begin + rowsPerTake;
        work(begin, end);
        finished.fetch_add(end - begin);
        return true;
    };
    const auto helper = [&] {
        while (take()) {
        }
    };
    // The work is told to have begun before any of it is done.
    if (done)
        done(0);
    const int threads = last - first < serialBelow ? 1 : std::max(1, QThread::idealThreadCount());
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(helper);
        } catch (...) {
            break; // Fewer helpers: the work is done all the same.
        }
    }
    do {
        if (done && finished.load() > 0)
            done(finished.load());
        if (stop && stop())
            halt = true;
    } while (take());
    for (std::thread& t : pool)
        t.join();
    if (done && !halt.load())
        done(finished.load());
    return !halt.load();
}
