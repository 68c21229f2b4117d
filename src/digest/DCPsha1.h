/*
 * Declares the SHA-1 component: five 32-bit chaining words, 64-byte blocks and a 20-byte digest,
 * driven through the virtual interface of TDCP_hash.
 */
#pragma once

#include "DCPcrypt2.h"

// SHA-1 as published in FIPS 180-1.
class TDCP_sha1 : public TDCP_hash
{
public:
    using TState = dcp::TMDState<uint32_t, uint32_t, 5, 64>;
    static constexpr THashClassInfo Class {2, "SHA1", 160};
    static bool ClassCheckKnownAnswers();

    explicit TDCP_sha1(TComponent* owner = nullptr)
        : TDCP_hash(owner)
    {
    }
    ~TDCP_sha1() override;

    int32_t Id() const override { return Class.Id; }
    std::string Algorithm() const override { return Class.Algorithm; }
    int32_t HashSize() const override { return Class.HashSize; }
    bool CheckKnownAnswers() const override { return ClassCheckKnownAnswers(); }
    void Initialize() override;
    void Finalize(void* digest) override;
    void Wipe() override;
    void AddBytes(const void* buffer, uint32_t size) override;

    // A live view, not a snapshot: Finalize and Wipe zero it, so read the chaining words before
    // either.
    const TState& State() const { return fState; }

private:
    TState fState;
};
