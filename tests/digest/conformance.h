#pragma once

// One conformance table for every digest class and every compression kernel. A test file describes
// its classes as DigestCases and instantiates the suites with INSTANTIATE_DIGEST_CONFORMANCE:
// every conformance test then runs once per kernel of the class's family, with the CPU features
// narrowed to the ones that kernel needs; each kernel other than the portable one is compared with
// the portable one on random pieces; and the tests of the class itself (its queries, the wipe on
// destruction, the bit counter) run once per class.

#include "digest/DCPcrypt2.h"
#include "digest/DigestKernel.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <new>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A message of the table: `text` repeated `repeat` times (one million "a" is {"a", 1000000}), and
// its digest in lower-case hex.
struct KnownAnswer
{
    std::string_view text;
    std::size_t repeat;
    std::string_view hex;

    std::string Message() const;
};

// The digest of MessagePattern(length) in lower-case hex.
struct PatternAnswer
{
    std::size_t length;
    std::string_view hex;
};

// What the tests read of a component's state through its public State().
struct DigestStateView
{
    unsigned __int128 bitCount; // the bit counter, high word and low word together
    uint32_t index; // bytes waiting in the block buffer
    std::vector<uint8_t> chain; // the chaining state's bytes
    std::vector<uint8_t> fieldBytes; // every state field in order, without padding
};

// A kernel of the family, as the tests choose it: by the CPU feature it needs.
struct KernelChoice
{
    const char* name;
    bool dcp::CpuFeatures::*needs;
};

struct DigestCase
{
    const char* name; // the class's Algorithm text, e.g. "MD5"
    int32_t id;
    THashClassInfo classInfo; // T::Class
    bool (*classCheckKnownAnswers)(); // &T::ClassCheckKnownAnswers
    std::unique_ptr<TDCP_hash> (*make)();
    std::size_t digestBytes, blockSize;
    // From the standards (or python3 hashlib where noted).
    std::span<const KnownAnswer> knownAnswers;
    // From python3 hashlib. Must hold 0, the block-boundary lengths B-L-1, B-L, B-1, B, B+1, 2B-L
    // and 2B+1 (L = B / 8), and 200.
    std::span<const PatternAnswer> patternDigests;
    // python3: hashlib.<alg>(bytes(2**29)).hexdigest(), 2^32 bits.
    std::string_view zeroPagesDigest;
    DigestStateView (*state)(const TDCP_hash&); // &StateOf<T>
    void (*expectDestructionWipesState)(); // &ExpectDestructionWipesState<T>
    std::vector<KernelChoice> kernels; // KernelChoices(dcp::k<Alg>Kernels)
    const char* (*chosenKernel)(); // &ChosenKernelName<dcp::k<Alg>Kernels>
};

// Deterministic message bytes: byte i is (i * 167 + (i >> 8) + 13) mod 256. In python3:
//   bytes(((i * 167 + (i >> 8) + 13) & 0xFF) for i in range(length))
std::string MessagePattern(std::size_t length);

// Lower-case hex of n bytes.
std::string HexOf(const void* bytes, std::size_t n);

// Initialize, AddBytes of the whole message, Finalize; lower-case hex of the digest.
std::string DigestOf(TDCP_hash& hash, std::string_view message, std::size_t digestBytes);

template<typename Kernel, std::size_t N>
std::vector<KernelChoice> KernelChoices(const Kernel (&kernels)[N])
{
    std::vector<KernelChoice> choices;
    for (const auto& kernel : kernels)
        choices.push_back({kernel.name, kernel.needs});
    return choices;
}

template<auto& Kernels> const char* ChosenKernelName()
{
    return dcp::ChooseKernel(Kernels).name;
}

template<typename Field> void AppendFieldBytes(std::vector<uint8_t>& out, const Field& field)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&field);
    out.insert(out.end(), bytes, bytes + sizeof field);
}

template<typename T> DigestStateView StateOf(const TDCP_hash& hash)
{
    const auto& s = static_cast<const T&>(hash).State();
    DigestStateView view;
    view.bitCount = (static_cast<unsigned __int128>(s.LenHi) << (8 * sizeof s.LenHi)) | s.LenLo;
    view.index = s.Index;
    AppendFieldBytes(view.chain, s.CurrentHash);
    AppendFieldBytes(view.fieldBytes, s.LenHi);
    AppendFieldBytes(view.fieldBytes, s.LenLo);
    AppendFieldBytes(view.fieldBytes, s.Index);
    AppendFieldBytes(view.fieldBytes, s.CurrentHash);
    AppendFieldBytes(view.fieldBytes, s.HashBuffer);
    return view;
}

template<typename T> std::vector<uint8_t> StateFieldBytes(const TDCP_hash& hash)
{
    return StateOf<T>(hash).fieldBytes;
}

// Destroys an initialised T in the middle of a message and checks that the memory its state
// fields occupied is zero afterwards.
template<typename T> void ExpectDestructionWipesState()
{
    alignas(T) unsigned char storage[sizeof(T)];
    std::memset(storage, 0xA5, sizeof storage);
    T* hash = new (storage) T();
    hash->Initialize();
    hash->AddString("abc");
    const auto& s = hash->State();
    struct Range
    {
        const unsigned char* begin;
        std::size_t size;
    };
    const Range fields[] = {
        {reinterpret_cast<const unsigned char*>(&s.LenHi), sizeof s.LenHi},
        {reinterpret_cast<const unsigned char*>(&s.LenLo), sizeof s.LenLo},
        {reinterpret_cast<const unsigned char*>(&s.Index), sizeof s.Index},
        {reinterpret_cast<const unsigned char*>(&s.CurrentHash), sizeof s.CurrentHash},
        {reinterpret_cast<const unsigned char*>(&s.HashBuffer), sizeof s.HashBuffer},
    };
    hash->~T();
    for (const Range& field : fields)
        for (std::size_t i = 0; i < field.size; ++i)
            ASSERT_EQ(field.begin[i], 0) << "state byte " << (field.begin + i - storage);
}

// The view of a state without a bit counter (the sponge, BLAKE2b, which counts in its chaining
// words): the fill index, the chaining words and the block buffer.
template<typename T> DigestStateView CounterlessStateOf(const TDCP_hash& hash)
{
    const auto& s = static_cast<const T&>(hash).State();
    DigestStateView view {};
    view.index = s.Index;
    AppendFieldBytes(view.chain, s.CurrentHash);
    AppendFieldBytes(view.fieldBytes, s.Index);
    AppendFieldBytes(view.fieldBytes, s.CurrentHash);
    AppendFieldBytes(view.fieldBytes, s.HashBuffer);
    return view;
}

// Destroys an initialised T after `length` bytes of a message and checks that the memory of its
// whole state is zero afterwards.
template<typename T> void ExpectDestructionWipesWholeState(std::size_t length)
{
    alignas(T) unsigned char storage[sizeof(T)];
    std::memset(storage, 0xA5, sizeof storage);
    T* hash = new (storage) T();
    hash->Initialize();
    hash->AddString(MessagePattern(length));
    const auto* begin = reinterpret_cast<const unsigned char*>(&hash->State());
    const std::size_t size = sizeof hash->State();
    hash->~T();
    for (std::size_t i = 0; i < size; ++i)
        ASSERT_EQ(begin[i], 0) << "state byte " << i;
}

// One class through one kernel of its family.
struct KernelCase
{
    const DigestCase* digestCase;
    const KernelChoice* kernel;
};

inline void PrintTo(const KernelCase& kernelCase, std::ostream* os)
{
    *os << kernelCase.digestCase->name << ' ' << kernelCase.kernel->name;
}

inline void PrintTo(const DigestCase* digestCase, std::ostream* os)
{
    *os << digestCase->name;
}

// Why the kernel cannot run here (this CPU lacks its feature, or the environment's mask hides
// it); empty when it can.
std::string KernelUnavailable(const KernelChoice& kernel);
// Allows only the feature the kernel needs (none for the portable one).
void AllowKernelFeatures(const KernelChoice& kernel);

// Every kernel of every case, or every one but the portable kernel.
std::vector<KernelCase> EveryKernel(std::initializer_list<const DigestCase*> cases);
std::vector<KernelCase> EveryAcceleratedKernel(std::initializer_list<const DigestCase*> cases);

// Narrows the CPU features to the ones the kernel needs, or skips the test where this CPU or the
// environment's mask leaves them out; returns to every feature when done.
class KernelTest : public ::testing::TestWithParam<KernelCase>
{
protected:
    void SetUp() override;
    void TearDown() override;

    const DigestCase& Case() const { return *GetParam().digestCase; }
    // Allows the features of `kernel` alone and checks that the family then chooses it.
    void UseKernel(const KernelChoice& kernel) const;
};

class DigestConformance : public KernelTest
{
protected:
    std::unique_ptr<TDCP_hash> Make() const { return Case().make(); }
    std::string Digest(std::string_view message) const;
    std::string PatternDigest(std::size_t length) const;
    std::vector<uint8_t> StateBytes(const TDCP_hash& hash) const;
};

// An accelerated kernel against the portable kernel of its family.
class DigestKernelAgreement : public KernelTest
{
};

// The class itself, through the kernel the CPU offers.
class DigestClass : public ::testing::TestWithParam<const DigestCase*>
{
protected:
    const DigestCase& Case() const { return *GetParam(); }
};

std::string KernelCaseName(const ::testing::TestParamInfo<KernelCase>& info);
std::string DigestCaseName(const ::testing::TestParamInfo<const DigestCase*>& info);

// INSTANTIATE_DIGEST_CONFORMANCE(Sha256, kSha256): the conformance tests once per kernel
// ("SHA256_shani", "SHA256_avx2", "SHA256_portable"), each accelerated kernel against the
// portable one, and the class tests ("SHA256").
#define INSTANTIATE_DIGEST_CONFORMANCE(Prefix, ...)                                                \
    INSTANTIATE_TEST_SUITE_P(Prefix, DigestConformance,                                            \
        ::testing::ValuesIn(EveryKernel({__VA_ARGS__})), KernelCaseName);                          \
    INSTANTIATE_TEST_SUITE_P(Prefix, DigestKernelAgreement,                                        \
        ::testing::ValuesIn(EveryAcceleratedKernel({__VA_ARGS__})), KernelCaseName);               \
    INSTANTIATE_TEST_SUITE_P(Prefix, DigestClass, ::testing::Values(__VA_ARGS__), DigestCaseName)
