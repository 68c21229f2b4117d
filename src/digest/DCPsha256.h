#pragma once

#include "MerkleDamgard.h"

// SHA-256 as published in FIPS 180-2.
class TDCP_sha256 : public dcp::TMDHash<TDCP_sha256, dcp::TSha256Member>
{
public:
    static constexpr THashClassInfo Class {28, "SHA256", 256};
    static bool ClassCheckKnownAnswers();

    explicit TDCP_sha256(TComponent* owner = nullptr)
        : TMDHash(owner)
    {
    }
};
