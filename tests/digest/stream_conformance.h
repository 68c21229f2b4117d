#pragma once

// The conformance tests of the digest components whose state is not a block buffer with a bit
// counter (BLAKE3, CRC32, XXH3, XXH128): their values against an independent implementation at
// the lengths where their kernels change course, whole and fed in pieces, through every kernel
// of the family; and the component contract (refusals, the wipe, the self-test, the queries).
// A test file describes its classes as StreamDigestCases and instantiates the suite with
// INSTANTIATE_STREAM_CONFORMANCE.

#include "conformance.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <vector>

struct StreamDigestCase
{
    const char* name; // the class's Algorithm text
    THashClassInfo classInfo; // T::Class
    bool (*classCheckKnownAnswers)();
    std::unique_ptr<TDCP_hash> (*make)();
    std::size_t digestBytes;
    // The digests of MessagePattern(length) by the independent implementation named beside the
    // table; must hold kSplitLength.
    std::span<const PatternAnswer> patternDigests;
    // Where the component keeps its whole state, as its State() or room gives it.
    std::span<const uint8_t> (*state)(const TDCP_hash&);
    void (*expectDestructionWipesState)(); // &ExpectStreamDestructionWipes<T>
    std::vector<KernelChoice> kernels;
    const char* (*chosenKernel)();
};

// The message length of the test that splits a message in three at every pair of points.
inline constexpr std::size_t kSplitLength = 300;

template<typename T> std::unique_ptr<TDCP_hash> Make()
{
    return std::make_unique<T>();
}

template<typename T> std::span<const uint8_t> StateOfStream(const TDCP_hash& hash)
{
    const auto& state = static_cast<const T&>(hash).State();
    return {reinterpret_cast<const uint8_t*>(&state), sizeof state};
}

// Destroys an initialised T in the middle of a message and checks that the memory its state
// occupied is zero afterwards.
template<typename T> void ExpectStreamDestructionWipes()
{
    alignas(T) unsigned char storage[sizeof(T)];
    std::memset(storage, 0xA5, sizeof storage);
    T* hash = new (storage) T();
    hash->Initialize();
    hash->AddString(MessagePattern(3000));
    const std::span<const uint8_t> state = StateOfStream<T>(*hash);
    hash->~T();
    for (std::size_t i = 0; i < state.size(); ++i)
        ASSERT_EQ(state[i], 0) << "state byte " << i;
}

struct StreamKernelCase
{
    const StreamDigestCase* digestCase;
    const KernelChoice* kernel;
};

inline void PrintTo(const StreamKernelCase& kernelCase, std::ostream* os)
{
    *os << kernelCase.digestCase->name << ' ' << kernelCase.kernel->name;
}

std::vector<StreamKernelCase> EveryStreamKernel(
    std::initializer_list<const StreamDigestCase*> cases);
std::string StreamKernelCaseName(const ::testing::TestParamInfo<StreamKernelCase>& info);

// One class through one kernel of its family: the CPU features narrowed to the ones the kernel
// needs, or the test skipped where this CPU or the environment's mask leaves them out.
class StreamConformance : public ::testing::TestWithParam<StreamKernelCase>
{
protected:
    void SetUp() override;
    void TearDown() override;

    const StreamDigestCase& Case() const { return *GetParam().digestCase; }
    std::unique_ptr<TDCP_hash> Make() const { return Case().make(); }
    std::string PatternDigest(std::size_t length) const;
    // Initialize, the message in pieces of `piece` bytes (all at once for 0), Finalize.
    std::string DigestInPieces(std::string_view message, std::size_t piece) const;
};

#define INSTANTIATE_STREAM_CONFORMANCE(Prefix, ...)                                                \
    INSTANTIATE_TEST_SUITE_P(Prefix, StreamConformance,                                            \
        ::testing::ValuesIn(EveryStreamKernel({__VA_ARGS__})), StreamKernelCaseName)
