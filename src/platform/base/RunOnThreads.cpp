#include "RunOnThreads.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

std::size_t ThreadsFor(std::size_t items, std::size_t perThread)
{
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(items / std::max<std::size_t>(perThread, 1), 1, cores);
}

void RunOnThreads(std::size_t threads, const std::function<void(bool onCallingThread)>& work)
{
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
