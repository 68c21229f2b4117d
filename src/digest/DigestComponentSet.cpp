/*
 * Maps each digest algorithm to the functions that make its component, name its kernel and, where
 * supported, set its digest length. The lookups index one constant table by the enumerator's
 * value, so the order of its rows matters and is checked at compile time. TDigestComponentSet uses
 * the same table to build one component per algorithm.
 */
#include "DigestComponentSet.h"

#include "DCPblake2b.h"
#include "DCPblake3.h"
#include "DCPcrc32.h"
#include "DCPmd5.h"
#include "DCPsha1.h"
#include "DCPsha256.h"
#include "DCPsha3.h"
#include "DCPsha512.h"
#include "DCPxxh3.h"

namespace {

struct TFactoryRow
{
    TDigestAlgorithm algorithm;
    std::unique_ptr<TDCP_hash> (*make)();
    const char* (*kernelName)();
    // Sets a digest length the row takes; null for a component of one length, its width.
    bool (*setBits)(TDCP_hash& component, unsigned bits) = nullptr;
};

// A component class's entry: it is made plainly, and its static Kernel() is the kernel its
// instances use.
template<typename Component> constexpr TFactoryRow Entry(TDigestAlgorithm algorithm)
{
    // Lambdas without captures convert to plain function pointers, which lets the table be
    // constexpr. The kernel is asked for at each call, so the name follows the CPU features active
    // then.
    return {algorithm, [] { return std::unique_ptr<TDCP_hash>(std::make_unique<Component>()); },
        [] { return Component::Kernel().name; }};
}

// The entry of a component whose digest length is set by its SetDigestBits.
template<typename Component> constexpr TFactoryRow EntryOfLengths(TDigestAlgorithm algorithm)
{
    TFactoryRow row = Entry<Component>(algorithm);
    row.setBits = [](TDCP_hash& component, unsigned bits) {
        // The cast is unchecked: the component passed in must be of the class that this
        // algorithm's row makes.
        return static_cast<Component&>(component).SetDigestBits(int32_t(bits));
    };
    return row;
}

// One entry per row of DigestAlgorithmTable, in its order.
constexpr TFactoryRow kFactories[] = {
    Entry<TDCP_md5>(TDigestAlgorithm::MD5),
    Entry<TDCP_sha1>(TDigestAlgorithm::SHA1),
    Entry<TDCP_sha256>(TDigestAlgorithm::SHA256),
    Entry<TDCP_sha384>(TDigestAlgorithm::SHA384),
    Entry<TDCP_sha512>(TDigestAlgorithm::SHA512),
    Entry<TDCP_sha224>(TDigestAlgorithm::SHA224),
    Entry<TDCP_sha3_224>(TDigestAlgorithm::SHA3_224),
    Entry<TDCP_sha3_256>(TDigestAlgorithm::SHA3_256),
    Entry<TDCP_sha3_384>(TDigestAlgorithm::SHA3_384),
    Entry<TDCP_sha3_512>(TDigestAlgorithm::SHA3_512),
    EntryOfLengths<TDCP_blake2b>(TDigestAlgorithm::BLAKE2b),
    Entry<TDCP_blake3>(TDigestAlgorithm::BLAKE3),
    Entry<TDCP_crc32>(TDigestAlgorithm::CRC32),
    Entry<TDCP_xxh3>(TDigestAlgorithm::XXH3),
    Entry<TDCP_xxh128>(TDigestAlgorithm::XXH128),
};

static_assert(std::size(kFactories) == DigestAlgorithmCount, "one factory per algorithm");

// Catches two swapped entries, which the count check above would let through.
constexpr bool FactoriesInTableOrder()
{
    for (std::size_t i = 0; i < std::size(kFactories); ++i)
        if (kFactories[i].algorithm != DigestAlgorithmTable[i].algorithm)
            return false;
    return true;
}
static_assert(FactoriesInTableOrder(), "the factories follow the algorithm table");

} // namespace

std::unique_ptr<TDCP_hash> MakeDigestComponent(TDigestAlgorithm algorithm)
{
    // The algorithm must be a real enumerator below DigestAlgorithmCount, since its value is used
    // directly as the index.
    return kFactories[std::size_t(algorithm)].make();
}

bool SetDigestBits(TDigestAlgorithm algorithm, TDCP_hash& component, unsigned bits)
{
    const TFactoryRow& row = kFactories[std::size_t(algorithm)];
    // A component of one length accepts only that length: with a row width of 256, 256 gives true
    // and 224 false, and the component is left alone.
    if (row.setBits == nullptr)
        return bits == DigestAlgorithmRow(algorithm).bits;
    // The row is asked first, so a length it refuses never reaches the component.
    return DigestAlgorithmRow(algorithm).TakesBits(bits) && row.setBits(component, bits);
}

const char* DigestKernelName(TDigestAlgorithm algorithm)
{
    return kFactories[std::size_t(algorithm)].kernelName();
}

TDigestComponentSet::TDigestComponentSet()
{
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable) {
        const auto at = std::size_t(row.algorithm);
        // owned_ keeps the component alive while all_ holds a plain pointer to it at the same
        // index, so pointers from All() are valid only as long as this set.
        owned_[at] = MakeDigestComponent(row.algorithm);
        all_[at] = owned_[at].get();
    }
}
