#pragma once

#include <cstddef>
#include <functional>

// The cores this process may run on (taskset, a container's CPU set), not those the machine has.
std::size_t UsableCores();

// The number of threads for `items` items of which each thread should have at least `perThread`:
// one for a short list, at most one per core.
std::size_t ThreadsFor(std::size_t items, std::size_t perThread);

// Calls `work` on `threads` threads at once, the calling thread among them (`onCallingThread`
// true there), and returns when every call has returned. The calls share the work out among
// themselves (parts claimed with an atomic count), so a thread that cannot be started only means
// fewer threads.
void RunOnThreads(std::size_t threads, const std::function<void(bool onCallingThread)>& work);
