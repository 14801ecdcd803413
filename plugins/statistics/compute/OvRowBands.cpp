/*
 * Hands bands of rows to a pool of threads through a shared counter, so a thread that finishes
 * early takes the next band. The calling thread computes no rows: it waits, reports progress and
 * joins the threads before returning, so what work captures by reference need only outlive the
 * call.
 */
#include "OvRowBands.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

bool OvRowBands::Run(int firstRow, int endRow, const Work& work, const Progress& progress, int bandRows)
{
    const int rows = endRow - firstRow;
    if (rows <= 0)
        return !progress || progress(0, 0);
    bandRows = std::max(1, bandRows);
    // Rounded up, so the last band may be short: 70 rows in bands of 32 make 3 bands, the last of
    // 6 rows.
    const int bands = (rows + bandRows - 1) / bandRows;
    std::atomic<int> nextBand{0};
    std::atomic<int> doneRows{0};
    std::atomic<bool> stop{false};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    std::condition_variable finished;
    int running = 0;

    auto worker = [&] {
        for (int band = nextBand++; band < bands && !stop; band = nextBand++) {
            const int first = firstRow + band * bandRows;
            const int end = std::min(endRow, first + bandRows);
            try {
                work(first, end);
            } catch (const std::bad_alloc&) {
                failed = true;
                stop = true;
            }
            doneRows += end - first;
        }
        std::lock_guard<std::mutex> lock(mutex);
        --running;
        finished.notify_all();
    };

    const int threads = std::max(1, std::min(QThread::idealThreadCount(), bands));
    std::vector<std::thread> pool;
    pool.reserve(threads);
    {
        std::lock_guard<std::mutex> lock(mutex);
        running = threads;
    }
    for (int i = 0; i < threads; ++i)
        pool.emplace_back(worker);
    std::unique_lock<std::mutex> lock(mutex);
    while (running > 0) {
        finished.wait_for(lock, std::chrono::milliseconds(50), [&] { return running == 0; });
        if (progress && running > 0) {
            // Unlocked during the callback, so that a slow one does not hold up workers that need
            // the mutex to sign off.
            lock.unlock();
            if (!progress(doneRows, rows))
                stop = true;
            lock.lock();
        }
    }
    lock.unlock();
    for (std::thread& thread : pool)
        thread.join();
    if (progress && !stop && !progress(rows, rows))
        stop = true;
    return !stop && !failed;
}
