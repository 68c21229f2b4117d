#pragma once

#include "DCPcrypt2.h"
#include "xxh3_kernels.h"

#include <cstddef>

// XXH3 (64-bit) and XXH128 of the xxHash reference library, unseeded, in its canonical byte
// order. Both keep the library's streaming state in a room of their own, which the wipe zeroes.
class TXxh3Component : public TDCP_hash
{
public:
    ~TXxh3Component() override;

    void Initialize() override;
    void Finalize(void* digest) override;
    void Wipe() override;
    void AddBytes(const void* buffer, uint32_t size) override;
    uint32_t PreferredReadBytes() const override { return 256 * 1024; }

    // The kernel that an instance initialised now uses, under the active CPU features.
    static const dcp::Xxh3Kernel& Kernel();

    // The room of the library's state (dcp::kXxh3StateBytes, which its kernels check).
    struct TState
    {
        alignas(64) uint8_t Room[1024] = {};
    };
    const TState& State() const { return fState; }

protected:
    TXxh3Component(TComponent* owner, bool wide);

private:
    const bool fWide; // XXH128 rather than XXH3
    const dcp::Xxh3Functions* fFunctions = nullptr; // the kernel chosen at Initialize
    TState fState;
};

class TDCP_xxh3 : public TDCP_classHash<TDCP_xxh3, TXxh3Component>
{
public:
    static constexpr THashClassInfo Class {42, "XXH3", 64};
    static bool ClassCheckKnownAnswers();

    explicit TDCP_xxh3(TComponent* owner = nullptr)
        : TDCP_classHash(owner, false)
    {
    }

};

class TDCP_xxh128 : public TDCP_classHash<TDCP_xxh128, TXxh3Component>
{
public:
    static constexpr THashClassInfo Class {43, "XXH128", 128};
    static bool ClassCheckKnownAnswers();

    explicit TDCP_xxh128(TComponent* owner = nullptr)
        : TDCP_classHash(owner, true)
    {
    }

};
