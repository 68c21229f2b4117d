#pragma once

#include "DCPcrypt2.h"

// The machinery that SHA-384 and SHA-512 (FIPS 180-2) share: the state with its 128-bit bit
// counter, Wipe, AddBytes and the compression of 128-byte blocks. It answers the class queries as
// TDCP_hash does and its Initialize does nothing, so on its own it never becomes initialised.
class TDCP_sha512base : public TDCP_hash
{
public:
    using TState = dcp::TMDState<uint64_t, uint64_t, 8, 128>;

    explicit TDCP_sha512base(TComponent* owner = nullptr)
        : TDCP_hash(owner)
    {
    }

    void Wipe() override;
    void AddBytes(const void* buffer, uint32_t size) override;

    const TState& State() const { return fState; }

protected:
    // Initialize of the concrete classes: Wipe, the initial hash value, the initialised flag.
    void Start(const uint64_t (&initialHash)[8]);
    // Finalize of the concrete classes after their initialised check: padding, the length field,
    // the last blocks, then H0 onwards big-endian, `outputWords` words of them, and Wipe.
    void Finish(void* digest, int outputWords);

    TState fState;
};

class TDCP_sha384 : public TDCP_sha512base
{
public:
    static constexpr THashClassInfo Class {29, "SHA384", 384};
    static bool ClassCheckKnownAnswers();

    explicit TDCP_sha384(TComponent* owner = nullptr)
        : TDCP_sha512base(owner)
    {
    }
    ~TDCP_sha384() override;

    int32_t Id() const override { return Class.Id; }
    std::string Algorithm() const override { return Class.Algorithm; }
    int32_t HashSize() const override { return Class.HashSize; }
    bool CheckKnownAnswers() const override { return ClassCheckKnownAnswers(); }
    void Initialize() override;
    void Finalize(void* digest) override;
};

class TDCP_sha512 : public TDCP_sha512base
{
public:
    static constexpr THashClassInfo Class {30, "SHA512", 512};
    static bool ClassCheckKnownAnswers();

    explicit TDCP_sha512(TComponent* owner = nullptr)
        : TDCP_sha512base(owner)
    {
    }
    ~TDCP_sha512() override;

    int32_t Id() const override { return Class.Id; }
    std::string Algorithm() const override { return Class.Algorithm; }
    int32_t HashSize() const override { return Class.HashSize; }
    bool CheckKnownAnswers() const override { return ClassCheckKnownAnswers(); }
    void Initialize() override;
    void Finalize(void* digest) override;
};
