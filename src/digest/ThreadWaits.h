#pragma once

// How the pipeline's threads wait: looking again and again for a short while, and sleeping on a
// word with the kernel's futex.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

namespace dcp {

inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Asks `found` again and again for up to `span`, with short pauses between the questions; what
// it found last.
template<typename Found> auto LookFor(std::chrono::nanoseconds span, Found found)
{
    const auto until = std::chrono::steady_clock::now() + span;
    for (;;) {
        auto result = found();
        if (result || std::chrono::steady_clock::now() >= until)
            return result;
        for (int i = 0; i < 16; ++i)
            CpuRelax();
    }
}

// Threads sleep on a word with the kernel's futex: until the word no longer holds what the
// sleeper saw, or the time is up. A woken thread takes no lock on its way out, so waking many
// workers at once does not make them queue for one.
void SleepOn(std::atomic<uint32_t>& word, uint32_t seen,
    std::optional<std::chrono::nanoseconds> wait = std::nullopt);
// Wakes up to `count` threads sleeping on the word.
void Wake(std::atomic<uint32_t>& word, uint32_t count);

} // namespace dcp
