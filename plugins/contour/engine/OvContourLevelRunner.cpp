/*
 * Shares numbered items among the calling thread and its helpers through one atomic counter, so
 * whoever is free takes the next item and uneven items balance out. The callbacks for interruption
 * and progress run in the calling thread alone, while work must cope with being called from
 * several threads at once.
 */
#include "OvContourLevelRunner.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

int OvContourWorkerCount(int count, int threads)
{
    if (threads <= 0)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
    // No items still gives one worker, the calling thread.
    return std::max(1, std::min(threads, count));
}

bool OvRunContourLevels(int count, int threads, const std::function<void(int, int)>& work,
                        const std::function<bool()>& interrupted, const std::function<void(int done)>& done)
{
    threads = OvContourWorkerCount(count, threads);
    std::atomic<int> next{0};
    std::atomic<int> finished{0};
    std::atomic<bool> stop{false};
    auto helper = [&](int worker) {
        for (int k = next++; k < count && !stop; k = next++) {
            work(k, worker);
            ++finished;
        }
    };
    std::vector<std::thread> pool;
    try {
        for (int t = 1; t < threads; ++t)
            pool.emplace_back(helper, t);
    } catch (const std::system_error&) {
        // Fewer helpers: the items left go to those there are.
    }
    for (int k = next++; k < count && !stop; k = next++) {
        if (interrupted && interrupted()) {
            stop = true;
            break;
        }
        if (done)
            done(finished);
        work(k, 0);
        ++finished;
    }
    // Helpers use this function's local variables, so they must end before it returns.
    for (std::thread& t : pool)
        t.join();
    // Asking again catches an interruption that came during the last items, even if all were
    // finished.
    if (stop || (interrupted && interrupted()))
        return false;
    if (done)
        done(count);
    return true;
}

bool OvRunContourLevels(int count, int threads, const std::function<void(int)>& work,
                        const std::function<bool()>& interrupted, const std::function<void(int done)>& done)
{
    // The lambda takes two arguments, which selects the overload above and not this one again.
    return OvRunContourLevels(
        count, threads, [&work](int item, int) { work(item); }, interrupted, done);
}
