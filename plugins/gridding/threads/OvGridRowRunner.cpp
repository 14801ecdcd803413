#include "OvGridRowRunner.h"

#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace {
// Estimates the nodes of one row, asking before each whether the run is still wanted: a node of
// a system of thousands of samples takes long, so a stop waits for one node, not for a row.
// False when stopped on the way.
bool estimateRow(OvEstimatorGrid& estimator, const OvEstimatorGridParam& param, OvTDataMatrix2D<double>& matrix,
                 OvTDataMatrix2D<double>* deviation, quint32 row, const std::function<bool()>& stopped,
                 const std::function<void()>& nodeDone)
{
    const double dx = param.GetDx(), dy = param.GetDy();
    const double y = row * dy + param.yMin;
    const size_t offset = static_cast<size_t>(row) * matrix.cols;
    double* out = matrix.data.get() + offset;
    double* dev = deviation ? deviation->data.get() + offset : nullptr;
    for (quint32 c = 0; c < matrix.cols; ++c) {
        if (stopped())
            return false;
        const double x = c * dx + param.xMin;
        out[c] = dev ? estimator.Estimate(x, y, dev[c]) : estimator.Estimate(x, y);
        nodeDone();
    }
    return true;
}
} // namespace

OvGridRowRunner::Outcome OvGridRowRunner::Run(OvEstimatorGrid& estimator, const OvEstimatorGridParam& param,
                                              OvTDataMatrix2D<double>& matrix,
                                              OvTDataMatrix2D<double>* deviation) const
{
    if (deviation && (deviation->cols != matrix.cols || deviation->rows != matrix.rows))
        deviation = nullptr;
    const quint32 rows = matrix.rows;
    int threads = threadCount > 0 ? threadCount : QThread::idealThreadCount();
    if (threads < 1)
        threads = 1;
    if (static_cast<quint32>(threads) > rows)
        threads = static_cast<int>(std::max<quint32>(rows, 1));

    const auto asked = [this] { return isInterrupted && isInterrupted(); };
    if (threads == 1) {
        quint64 nodes = 0;
        // The last node of a row finishes the row.
        const auto nodeDone = [&] {
            ++nodes;
            if (rowsDone && nodes % matrix.cols == 0)
                rowsDone(nodes / matrix.cols);
            if (nodesDone)
                nodesDone(nodes);
        };
        try {
            for (quint32 r = 0; r < rows; ++r) {
                if (!estimateRow(estimator, param, matrix, deviation, r, asked, nodeDone))
                    return Outcome::eInterrupted;
            }
        } catch (const std::bad_alloc&) {
            return Outcome::eOutOfMemory;
        }
        return Outcome::eDone;
    }

    if (asked())
        return Outcome::eInterrupted;
    std::vector<std::unique_ptr<OvEstimatorGrid>> clones;
    try {
        for (int i = 0; i < threads; ++i)
            clones.push_back(estimator.Clone());
    } catch (const std::bad_alloc&) {
        return Outcome::eOutOfMemory;
    }

    std::atomic<quint32> nextRow{0};
    std::atomic<quint64> finished{0};
    // Each row thread counts its own nodes on a cache line of its own, which only it writes: a
    // count shared by all would be fought over at every node and cost more than a cheap node.
    // The watcher adds them up.
    struct alignas(64) NodeCount
    {
        std::atomic<quint64> n{0};
    };
    std::vector<NodeCount> nodes(static_cast<size_t>(threads));
    const auto nodesNow = [&nodes] {
        quint64 sum = 0;
        for (const NodeCount& count : nodes)
            sum += count.n.load(std::memory_order_relaxed);
        return sum;
    };
    std::atomic<bool> stop{false};
    std::atomic<bool> interrupted{false};
    std::atomic<bool> outOfMemory{false};
    std::mutex mutex;
    std::condition_variable wake;
    std::atomic<int> running{threads};

    // Asked by every row thread before each node; once one is told to stop, the others stop too.
    const auto stopped = [&] {
        if (stop.load(std::memory_order_relaxed))
            return true;
        if (!asked())
            return false;
        interrupted = true;
        stop = true;
        return true;
    };
    const auto work = [&](OvEstimatorGrid* est, NodeCount* own) {
        // Its only writer: a plain increment, seen by the watcher as it reads.
        const auto nodeDone = [own] { own->n.store(own->n.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); };
        try {
            for (;;) {
                if (stop.load(std::memory_order_relaxed))
                    break;
                const quint32 r = nextRow.fetch_add(1);
                if (r >= rows)
                    break;
                if (!estimateRow(*est, param, matrix, deviation, r, stopped, nodeDone))
                    break;
                finished.fetch_add(1);
            }
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
            stop = true;
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            --running;
        }
        wake.notify_all();
    };

    std::vector<std::thread> pool;
    try {
        for (int i = 0; i < threads; ++i)
            pool.emplace_back(work, clones[static_cast<size_t>(i)].get(), &nodes[static_cast<size_t>(i)]);
    } catch (...) {
        stop = true;
        running -= threads - static_cast<int>(pool.size());
        for (std::thread& t : pool)
            t.join();
        return Outcome::eOutOfMemory;
    }

    // This thread watches and reports progress. A row is counted finished after its nodes (the
    // count of rows is raised after the row thread's own count of nodes): the rows read first, the
    // nodes read after them never fall behind them. Rows that moved are told with the nodes again,
    // so that the two agree once the last row is counted.
    quint64 reported = 0, reportedNodes = 0;
    const auto tell = [&] {
        const quint64 done = finished.load();
        const bool rowsMoved = done != reported;
        if (rowsDone && rowsMoved)
            rowsDone(reported = done);
        const quint64 nodeCount = nodesNow();
        if (nodesDone && (rowsMoved || nodeCount != reportedNodes))
            nodesDone(reportedNodes = nodeCount);
    };
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (running > 0) {
            wake.wait_for(lock, std::chrono::milliseconds(20));
            lock.unlock();
            tell();
            lock.lock();
        }
    }
    for (std::thread& t : pool)
        t.join();
    if (outOfMemory)
        return Outcome::eOutOfMemory;
    if (interrupted && finished.load() < rows)
        return Outcome::eInterrupted;
    // The last counts, also of a run that ended between two looks.
    tell();
    return Outcome::eDone;
}
