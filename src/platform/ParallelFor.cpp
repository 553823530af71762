/*
 * Spreads a count of items over threads that pull indices from a shared atomic counter, and
 * reports how many threads the process may use.
 */
#include "platform/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace jigsaws {

void ParallelFor(std::size_t count, unsigned workers,
                 const std::function<void(std::size_t item, unsigned worker)>& work) {
    // At least one thread, never more than items: 3 items with 8 workers use 3 threads; 0 workers
    // or 1 item run inline.
    const auto threads = static_cast<unsigned>(std::min<std::size_t>(std::max(workers, 1u), count));
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            work(i, 0);
        return;
    }
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    auto run = [&](unsigned worker) {
        // Each fetch takes a distinct index, so no item runs twice.
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                work(i, worker);
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
                // Setting the counter to count ends every thread's loop at its next fetch.
                next = count;
            }
        }
    };
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(threads - 1);
        for (unsigned worker = 1; worker < threads; ++worker)
            helpers.emplace_back(run, worker);
        run(0);
    }
    if (failure)
        std::rethrow_exception(failure);
}

unsigned ProcessorThreads() {
#if defined(__linux__)
    // The processors this process may run on, which a container or
    // `taskset` may make fewer than the machine has.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::max(static_cast<unsigned>(CPU_COUNT(&allowed)), 1u);
#endif
    return std::max(std::thread::hardware_concurrency(), 1u);
}

} // namespace jigsaws
