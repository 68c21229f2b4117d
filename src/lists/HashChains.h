#pragma once

#include <QtGlobal>
#include <cstdint>
#include <vector>

// Items by a 64-bit hash of their key, for looking many keys up at once: one slot per hash (open
// addressing), and the items of one hash chained in the order they were added to the front. A
// chain holds every item whose key has that hash; the caller compares the keys themselves.
class THashChains
{
public:
    explicit THashChains(qsizetype items)
        : next_(std::size_t(items), -1)
    {
        while ((std::size_t(1) << bits_) < std::size_t(items) * 2)
            ++bits_;
        slots_.assign(std::size_t(1) << bits_, {0, -1});
    }

    // Adds the item (0 <= item < items) at the front of its hash's chain.
    void AddFront(std::uint64_t hash, qsizetype item)
    {
        TSlot& slot = SlotOf(hash);
        slot.hash = hash;
        next_[std::size_t(item)] = slot.first;
        slot.first = item;
    }

    // Asks for the hash's first slot to be brought into the cache, for an AddFront or First soon.
    void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[SlotIndex(hash)]); }

    // The first item of the hash's chain, -1 when there is none.
    qsizetype First(std::uint64_t hash) const { return SlotOf(hash).first; }
    // The item after `item` in its chain, -1 at the end.
    qsizetype Next(qsizetype item) const { return next_[std::size_t(item)]; }

private:
    struct TSlot
    {
        std::uint64_t hash;
        qsizetype first; // -1 for an empty slot
    };

    template<typename Self> static auto& SlotIn(Self& self, std::uint64_t hash)
    {
        const std::size_t mask = self.slots_.size() - 1;
        std::size_t at = self.SlotIndex(hash);
        while (self.slots_[at].first >= 0 && self.slots_[at].hash != hash)
            at = (at + 1) & mask;
        return self.slots_[at];
    }
    // The high bits of a multiplied hash spread well over the table.
    std::size_t SlotIndex(std::uint64_t hash) const
    {
        return std::size_t((hash * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
    }
    TSlot& SlotOf(std::uint64_t hash) { return SlotIn(*this, hash); }
    const TSlot& SlotOf(std::uint64_t hash) const { return SlotIn(*this, hash); }

    int bits_ = 4;
    std::vector<TSlot> slots_;
    std::vector<qsizetype> next_;
};
