#pragma once

#include "MerkleDamgard.h"

// SHA-256 as published in FIPS 180-2.
class TDCP_sha256 : public dcp::TMDHash<TDCP_sha256, dcp::TSha256Member>
{
public:
    // HashSize is in bits: 256 means that Finalize needs room for 32 bytes.
    static constexpr THashClassInfo Class {28, "SHA256", 256};
    static bool ClassCheckKnownAnswers();

    explicit TDCP_sha256(TComponent* owner = nullptr)
        : TMDHash(owner)
    {
    }
};

// SHA-224 as published in FIPS 180-4: SHA-256's compression from other initial values, the digest
// the first seven words.
class TDCP_sha224 : public dcp::TMDHash<TDCP_sha224, dcp::TSha224Member>
{
public:
    static constexpr THashClassInfo Class {31, "SHA224", 224};
    static bool ClassCheckKnownAnswers();

    explicit TDCP_sha224(TComponent* owner = nullptr)
        : TMDHash(owner)
    {
    }
};
