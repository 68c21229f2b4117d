/*
 * Declares the SHA-256 component: eight 32-bit chaining words, 64-byte blocks and a 32-byte
 * digest, driven through the virtual interface of TDCP_hash.
 */
#pragma once

#include "DCPcrypt2.h"

// SHA-256 as published in FIPS 180-2.
class TDCP_sha256 : public TDCP_hash
{
public:
    using TState = dcp::TMDState<uint32_t, uint32_t, 8, 64>;
    // HashSize is in bits: 256 means that Finalize needs room for 32 bytes.
    static constexpr THashClassInfo Class {28, "SHA256", 256};
    static bool ClassCheckKnownAnswers();

    explicit TDCP_sha256(TComponent* owner = nullptr)
        : TDCP_hash(owner)
    {
    }
    ~TDCP_sha256() override;

    int32_t Id() const override { return Class.Id; }
    std::string Algorithm() const override { return Class.Algorithm; }
    int32_t HashSize() const override { return Class.HashSize; }
    bool CheckKnownAnswers() const override { return ClassCheckKnownAnswers(); }
    void Initialize() override;
    void Finalize(void* digest) override;
    void Wipe() override;
    void AddBytes(const void* buffer, uint32_t size) override;

    const TState& State() const { return fState; }

private:
    TState fState;
};
