#include "OvContourLevelRunner.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

bool OvRunContourLevels(int count, int threads, const std::function<void(int)>& work,
                        const std::function<bool()>& interrupted, const std::function<void(int done)>& done)
{
    if (threads <= 0)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::max(1, std::min(threads, count));
    std::atomic<int> next{0};
    std::atomic<int> finished{0};
    std::atomic<bool> stop{false};
    auto helper = [&]() {
        for (int k = next++; k < count && !stop; k = next++) {
            work(k);
            ++finished;
        }
    };
    std::vector<std::thread> pool;
    try {
        for (int t = 1; t < threads; ++t)
            pool.emplace_back(helper);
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
        work(k);
        ++finished;
    }
    for (std::thread& t : pool)
        t.join();
    if (stop || (interrupted && interrupted()))
        return false;
    if (done)
        done(count);
    return true;
}
