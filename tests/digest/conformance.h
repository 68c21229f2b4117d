#pragma once

// One conformance suite for every digest class and every compression path. A test file describes
// its class as a DigestCase and instantiates the suite with INSTANTIATE_DIGEST_CONFORMANCE; each
// test then runs once with the accelerated path allowed and once with the portable path forced,
// and one more test per class compares the two paths with each other.

#include "digest/CpuFeatures.h"
#include "digest/DCPcrypt2.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

// The bytes of a component's state fields (bit counter, fill index, chaining state, block buffer)
// in their order, without padding. `StateFieldBytes<T>` reads them through T's public State().
using StateFieldBytesFn = std::vector<uint8_t> (*)(const TDCP_hash&);

struct DigestCase
{
    const char* name; // the class's Algorithm text, e.g. "MD5"
    std::unique_ptr<TDCP_hash> (*make)();
    std::size_t digestBytes, blockSize;
    // message -> lower-case hex, from the standards (or python3 hashlib where noted).
    std::vector<std::pair<std::string, std::string>> knownAnswers;
    // length -> lower-case hex of MessagePattern(length), from python3 hashlib. Must hold 0, the
    // block-boundary lengths B-L-1, B-L, B-1, B, B+1, 2B-L and 2B+1 (L = B / 8), and 200.
    std::vector<std::pair<std::size_t, std::string>> patternDigests;
    // Reads the state for the tests of wiping and of refused calls: &StateFieldBytes<TDCP_x>.
    StateFieldBytesFn stateBytes = nullptr;
    // The CPU feature that gives the class its accelerated path (&dcp::CpuFeatures::sha), or
    // null when the class has only the portable one.
    bool dcp::CpuFeatures::*acceleratedBy = nullptr;
};

// Names the case in test output instead of dumping its bytes.
inline void PrintTo(const DigestCase& digestCase, std::ostream* os)
{
    *os << digestCase.name;
}

// Deterministic message bytes: byte i is (i * 167 + (i >> 8) + 13) mod 256. In python3:
//   bytes(((i * 167 + (i >> 8) + 13) & 0xFF) for i in range(length))
std::string MessagePattern(std::size_t length);

// Lower-case hex of n bytes.
std::string HexOf(const void* bytes, std::size_t n);

// Initialize, AddBytes of the whole message, Finalize; lower-case hex of the digest.
std::string DigestOf(TDCP_hash& hash, std::string_view message, std::size_t digestBytes);

template<typename Field> void AppendFieldBytes(std::vector<uint8_t>& out, const Field& field)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&field);
    out.insert(out.end(), bytes, bytes + sizeof field);
}

template<typename T> std::vector<uint8_t> StateFieldBytes(const TDCP_hash& hash)
{
    const auto& s = static_cast<const T&>(hash).State();
    std::vector<uint8_t> out;
    AppendFieldBytes(out, s.LenHi);
    AppendFieldBytes(out, s.LenLo);
    AppendFieldBytes(out, s.Index);
    AppendFieldBytes(out, s.CurrentHash);
    AppendFieldBytes(out, s.HashBuffer);
    return out;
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

class DigestConformance : public ::testing::TestWithParam<std::tuple<DigestCase, bool>>
{
protected:
    void SetUp() override { dcp::ForcePortableDigests(Portable()); }
    void TearDown() override { dcp::ForcePortableDigests(false); }

    const DigestCase& Case() const { return std::get<0>(GetParam()); }
    bool Portable() const { return std::get<1>(GetParam()); }
    std::unique_ptr<TDCP_hash> Make() const { return Case().make(); }
    std::string Digest(std::string_view message) const;
    std::string PatternDigest(std::size_t length) const;
    std::vector<uint8_t> StateBytes(const TDCP_hash& hash) const;
};

// The accelerated path of a class against its portable path, once per class.
class DigestPathAgreement : public ::testing::TestWithParam<DigestCase>
{
protected:
    void TearDown() override { dcp::ForcePortableDigests(false); }
};

std::string DigestConformanceName(
    const ::testing::TestParamInfo<std::tuple<DigestCase, bool>>& info);
std::string DigestCaseName(const ::testing::TestParamInfo<DigestCase>& info);

// INSTANTIATE_DIGEST_CONFORMANCE(Md5, md5Case): every conformance test for each case, once with
// the accelerated path allowed ("MD5_accelerated") and once with the portable path
// ("MD5_portable"), and the comparison of both paths ("MD5").
#define INSTANTIATE_DIGEST_CONFORMANCE(Prefix, ...)                                                \
    INSTANTIATE_TEST_SUITE_P(Prefix, DigestConformance,                                            \
        ::testing::Combine(::testing::Values(__VA_ARGS__), ::testing::Bool()),                     \
        DigestConformanceName);                                                                    \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        Prefix, DigestPathAgreement, ::testing::Values(__VA_ARGS__), DigestCaseName)
