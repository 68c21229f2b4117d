/*
 * Blocks and wakes threads through the raw futex call, whose result is ignored: a sleeper may
 * return early and has to check its word again.
 */
#include "ThreadWaits.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace dcp {

namespace {

// The kernel reads the atomic as a bare 32-bit word.
static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t)
    && std::atomic<uint32_t>::is_always_lock_free);

uint32_t* FutexWord(std::atomic<uint32_t>& word)
{
    return reinterpret_cast<uint32_t*>(&word);
}

} // namespace

void SleepOn(
    std::atomic<uint32_t>& word, uint32_t seen, std::optional<std::chrono::nanoseconds> wait)
{
    timespec limit {};
    // The limit is relative: 1500000000 ns becomes 1 s and 500000000 ns.
    if (wait) {
        limit.tv_sec = time_t(wait->count() / 1000000000);
        limit.tv_nsec = long(wait->count() % 1000000000);
    }
    ::syscall(
        SYS_futex, FutexWord(word), FUTEX_WAIT_PRIVATE, seen, wait ? &limit : nullptr, nullptr, 0);
}

void Wake(std::atomic<uint32_t>& word, uint32_t count)
{
    ::syscall(SYS_futex, FutexWord(word), FUTEX_WAKE_PRIVATE,
        int(std::min<uint32_t>(count, INT32_MAX)), nullptr, nullptr, 0);
}

} // namespace dcp
