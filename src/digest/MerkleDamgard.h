#pragma once

// The one shape of MD5, SHA-1, SHA-256 and SHA-384/512: a chaining state compressed block by
// block, a bit counter, the 0x80 padding and a length field. A family's traits say what its
// members share (word, chaining words, block size, byte order, kernels); a member's traits add its
// initial values and how many words of the state its digest is. TMDFamilyHash is the family's
// machinery, TMDHash a member's component class on top of it.
//
// A member that uses its family's kernels with other initial values or fewer output words (as
// SHA-384 is to SHA-512) is its initial values and one TMDMember line here, and a class of a few
// lines with its id and known answers.

#include "DCPcrypt2.h"
#include "md5_kernels.h"
#include "sha1_kernels.h"
#include "sha256_kernels.h"
#include "sha512_kernels.h"

#include <cstddef>
#include <cstdint>

namespace dcp {

// How words are stored in blocks, in the length field and in the digest.
enum class TByteOrder { Little, Big };

template<typename Word> inline void StoreWord(TByteOrder order, uint8_t* p, Word v)
{
    if (order == TByteOrder::Big)
        v = ByteSwap(v);
    std::memcpy(p, &v, sizeof v);
}

// A family's traits: what its members share.
template<typename WordType, std::size_t ChainWordCount, std::size_t BlockBytes,
    TByteOrder WordOrder, const auto& KernelTable>
struct TMDFamily
{
    using Word = WordType;
    static constexpr std::size_t ChainWords = ChainWordCount;
    static constexpr std::size_t BlockSize = BlockBytes;
    static constexpr TByteOrder Order = WordOrder;
    static constexpr const auto& Kernels = KernelTable; // <alg>_kernels.h
};

using TMd5Family = TMDFamily<uint32_t, 4, 64, TByteOrder::Little, kMd5Kernels>;
using TSha1Family = TMDFamily<uint32_t, 5, 64, TByteOrder::Big, kSha1Kernels>;
using TSha256Family = TMDFamily<uint32_t, 8, 64, TByteOrder::Big, kSha256Kernels>;
using TSha512Family = TMDFamily<uint64_t, 8, 128, TByteOrder::Big, kSha512Kernels>;

// A member's traits: its family, its initial chaining state, and how many words of the final
// state its digest is.
template<typename FamilyTraits, const auto& InitialState, std::size_t OutputWordCount>
struct TMDMember
{
    using Family = FamilyTraits;
    static constexpr const auto& InitialHash = InitialState;
    static constexpr std::size_t OutputWords = OutputWordCount;
    static_assert(OutputWords <= Family::ChainWords);
};

// RFC 1321, section 3.3.
inline constexpr uint32_t kMd5Initial[4] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
// FIPS 180-1, section 7.
inline constexpr uint32_t kSha1Initial[5]
    = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
// FIPS 180-2, sections 5.3.2, 5.3.3 and 5.3.4.
inline constexpr uint32_t kSha256Initial[8] = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
// FIPS 180-4, section 5.3.2.
inline constexpr uint32_t kSha224Initial[8] = {
    0xc1059ed8, 0x367cd507, 0x3070dd17, 0xf70e5939, 0xffc00b31, 0x68581511, 0x64f98fa7, 0xbefa4fa4};
inline constexpr uint64_t kSha384Initial[8]
    = {0xcbbb9d5dc1059ed8, 0x629a292a367cd507, 0x9159015a3070dd17, 0x152fecd8f70e5939,
        0x67332667ffc00b31, 0x8eb44a8768581511, 0xdb0c2e0d64f98fa7, 0x47b5481dbefa4fa4};
inline constexpr uint64_t kSha512Initial[8]
    = {0x6a09e667f3bcc908, 0xbb67ae8584caa73b, 0x3c6ef372fe94f82b, 0xa54ff53a5f1d36f1,
        0x510e527fade682d1, 0x9b05688c2b3e6c1f, 0x1f83d9abfb41bd6b, 0x5be0cd19137e2179};

using TMd5Member = TMDMember<TMd5Family, kMd5Initial, 4>;
using TSha1Member = TMDMember<TSha1Family, kSha1Initial, 5>;
using TSha256Member = TMDMember<TSha256Family, kSha256Initial, 8>;
using TSha224Member = TMDMember<TSha256Family, kSha224Initial, 7>;
using TSha384Member = TMDMember<TSha512Family, kSha384Initial, 6>;
using TSha512Member = TMDMember<TSha512Family, kSha512Initial, 8>;

// A family's state and its buffering, Wipe and AddBytes. It answers the class queries as TDCP_hash
// does and its Initialize does nothing, so on its own it never becomes initialised.
template<typename Family> class TMDFamilyHash : public TDCP_hash
{
public:
    using Word = typename Family::Word;
    using TState = TMDState<Word, Word, Family::ChainWords, Family::BlockSize>;

    explicit TMDFamilyHash(TComponent* owner = nullptr)
        : TDCP_hash(owner)
    {
    }
    // The state lives here, so it is wiped here, by this class's own Wipe.
    ~TMDFamilyHash() override
    {
        if (fInitialized)
            TMDFamilyHash::Wipe();
    }

    void Wipe() override
    {
        WipeState(fState);
        fInitialized = false;
    }

    void AddBytes(const void* buffer, uint32_t size) override
    {
        if (!fInitialized)
            throw EDCP_hash();
        AddToBitCounter(fState.LenHi, fState.LenLo, size);
        BufferBlockRuns(fState, static_cast<const uint8_t*>(buffer), size, Kernel().compress);
    }

    const TState& State() const { return fState; }

    // The kernel the family's components use under the active CPU features.
    static const DigestKernel<Word>& Kernel() { return ChooseKernel(Family::Kernels); }

protected:
    // Initialize of the members: Wipe, the initial chaining state, the initialised flag.
    void Start(const Word (&initialHash)[Family::ChainWords])
    {
        Wipe();
        for (std::size_t i = 0; i < Family::ChainWords; ++i)
            fState.CurrentHash[i] = initialHash[i];
        fInitialized = true;
    }

    // Finalize of the members after their initialised check: padding, the length field (the bit
    // counter's two words in the family's byte order, high word first when big-endian), the last
    // blocks, then `outputWords` words of the chaining state from the first, and Wipe.
    void Finish(void* digest, std::size_t outputWords)
    {
        const auto compress = Kernel().compress;
        constexpr TByteOrder order = Family::Order;
        PadAndCompressLast(
            fState, 2 * sizeof(Word), [&] { CompressBlockBuffer(fState, compress); },
            [this](uint8_t* field) {
                const bool big = order == TByteOrder::Big;
                StoreWord(order, field, big ? fState.LenHi : fState.LenLo);
                StoreWord(order, field + sizeof(Word), big ? fState.LenLo : fState.LenHi);
            });
        auto* out = static_cast<uint8_t*>(digest);
        for (std::size_t i = 0; i < outputWords; ++i)
            StoreWord(order, out + sizeof(Word) * i, fState.CurrentHash[i]);
        Wipe();
    }

    TState fState;
};

// A member's component: Derived (the concrete class) gives its `Class` and its
// `ClassCheckKnownAnswers`; FamilyBase is the family's machinery or a class over it.
template<typename Derived, typename Member,
    typename FamilyBase = TMDFamilyHash<typename Member::Family>>
class TMDHash : public TDCP_classHash<Derived, FamilyBase>
{
public:
    explicit TMDHash(TComponent* owner = nullptr)
        : TDCP_classHash<Derived, FamilyBase>(owner)
    {
    }

    void Initialize() override { this->Start(Member::InitialHash); }
    void Finalize(void* digest) override
    {
        if (!this->fInitialized)
            throw EDCP_hash();
        this->Finish(digest, Member::OutputWords);
    }
};

} // namespace dcp
