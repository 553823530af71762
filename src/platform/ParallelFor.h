#pragma once

#include <cstddef>
#include <functional>

namespace jigsaws {

// Runs work(item, worker) once for every item below `count`, on `workers`
// threads at most: the calling one and up to workers - 1 of its own, which
// are gone again when it returns. `worker` (below `workers`) names the thread
// an item runs on, so that each can keep memory of its own. Items are handed
// out one at a time, so a long item among short ones holds up only its own
// thread. The first exception an item throws is thrown here once every thread
// has stopped; items not yet started are then left out.
void ParallelFor(std::size_t count, unsigned workers,
                 const std::function<void(std::size_t item, unsigned worker)>& work);

// The threads this process may run at once; at least 1.
unsigned ProcessorThreads();

} // namespace jigsaws
