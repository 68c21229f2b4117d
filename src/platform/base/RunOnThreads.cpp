/*
 * Sizes a group of threads and runs one piece of work on all of them, the caller included.
 */
#include "RunOnThreads.h"

#include <algorithm>
#include <sched.h>
#include <system_error>
#include <thread>
#include <vector>

std::size_t UsableCores()
{
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return std::size_t(CPU_COUNT(&allowed));
    return std::max(1u, std::thread::hardware_concurrency());
}

std::size_t ThreadsFor(std::size_t items, std::size_t perThread)
{
    const std::size_t cores = UsableCores();
    // With `perThread` 16384, 40000 items give 2 threads, cores permitting; 10000 give 0, raised
    // to 1.
    return std::clamp<std::size_t>(items / std::max<std::size_t>(perThread, 1), 1, cores);
}

void RunOnThreads(std::size_t threads, const std::function<void(bool onCallingThread)>& work)
{
    // Each jthread joins when the vector is destroyed, so `work`, captured by reference, outlives
    // its users.
    std::vector<std::jthread> others;
    others.reserve(threads > 0 ? threads - 1 : 0);
    try {
        while (others.size() + 1 < threads)
            others.emplace_back([&work] { work(false); });
    } catch (const std::system_error&) {
        // The threads started, and this one, do the work.
    }
    work(true);
}
