#pragma once

#include <functional>

// The number of workers OvRunContourLevels uses for count items and a thread request
// (0: one a core).
int OvContourWorkerCount(int count, int threads);

// Runs work(k, worker) for every k in [0, count) on up to threads threads (0: one a core),
// the calling thread among them as worker 0; worker is below OvContourWorkerCount, and no
// two items run on one worker at once, so a worker may keep buffers between its items.
// Between its items the calling thread asks interrupted and tells done how many items are
// finished. False when interrupted; items already begun still finish, none starts after.
bool OvRunContourLevels(int count, int threads, const std::function<void(int item, int worker)>& work,
                        const std::function<bool()>& interrupted, const std::function<void(int done)>& done);
// The same without the worker's number.
bool OvRunContourLevels(int count, int threads, const std::function<void(int)>& work,
                        const std::function<bool()>& interrupted, const std::function<void(int done)>& done);
