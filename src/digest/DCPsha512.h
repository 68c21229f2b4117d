#pragma once

#include "MerkleDamgard.h"

// The machinery that SHA-384 and SHA-512 (FIPS 180-2) share: the state with its 128-bit bit
// counter, Wipe, AddBytes and the compression of 128-byte blocks. It answers the class queries as
// TDCP_hash does and its Initialize does nothing, so on its own it never becomes initialised.
class TDCP_sha512base : public dcp::TMDFamilyHash<dcp::TSha512Family>
{
public:
    explicit TDCP_sha512base(TComponent* owner = nullptr)
        : TMDFamilyHash(owner)
    {
    }
};

// SHA-384 as published in FIPS 180-2.
class TDCP_sha384 : public dcp::TMDHash<TDCP_sha384, dcp::TSha384Member, TDCP_sha512base>
{
public:
    static constexpr THashClassInfo Class {29, "SHA384", 384};
    static bool ClassCheckKnownAnswers();

    explicit TDCP_sha384(TComponent* owner = nullptr)
        : TMDHash(owner)
    {
    }
};

// SHA-512 as published in FIPS 180-2.
class TDCP_sha512 : public dcp::TMDHash<TDCP_sha512, dcp::TSha512Member, TDCP_sha512base>
{
public:
    static constexpr THashClassInfo Class {30, "SHA512", 512};
    static bool ClassCheckKnownAnswers();

    explicit TDCP_sha512(TComponent* owner = nullptr)
        : TMDHash(owner)
    {
    }
};
