#pragma once

#include <functional>

// Runs work(k) for every k in [0, count) on up to threads threads (0: one a core), the
// calling thread among them. Between its items the calling thread asks interrupted and
// tells done how many items are finished. False when interrupted; items already begun
// still finish, none starts after.
bool OvRunContourLevels(int count, int threads, const std::function<void(int)>& work,
                        const std::function<bool()>& interrupted, const std::function<void(int done)>& done);
