/*
 * Declares the SHA-1 hash component; it adds its class info, and TMDHash with dcp::TSha1Member
 * does the hashing.
 */
#pragma once

#include "MerkleDamgard.h"

// SHA-1 as published in FIPS 180-1.
class TDCP_sha1 : public dcp::TMDHash<TDCP_sha1, dcp::TSha1Member>
{
public:
    static constexpr THashClassInfo Class {2, "SHA1", 160};
    static bool ClassCheckKnownAnswers();

    explicit TDCP_sha1(TComponent* owner = nullptr)
        : TMDHash(owner)
    {
    }
};
