#pragma once

#include "OvLinearSolvers.h"

#include <QtGlobal>

#include <functional>

// The systems of equations of the estimators are built in takes of this many rows, on every
// core from this order on (below it, starting threads costs more than it saves).
constexpr quint32 kSystemRowsPerTake = 16;
constexpr quint32 kSystemParallelOrder = 192;

// Runs work(begin, end) over the rows [first, last) in takes of rowsPerTake, shared out among
// every core. The calling thread works too: before each of its takes it asks stop (true ends the
// work once the takes under way are done, and false is answered) and tells done how many rows are
// finished. Below serialBelow rows the calling thread does it all: starting others costs more than
// it saves. work must be safe to run on several threads at once for distinct rows.
bool RunRowsOnEveryCore(quint32 first, quint32 last, quint32 rowsPerTake,
                        const std::function<void(quint32 begin, quint32 end)>& work, const OvStopCheck& stop,
                        const std::function<void(quint32 rowsDone)>& done = {}, quint32 serialBelow = 0);
