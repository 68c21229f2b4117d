/*
 * Declares the MD5 hash component, whose hashing comes from the TMDHash base instantiated with
 * dcp::TMd5Member.
 */
#pragma once

#include "MerkleDamgard.h"

// MD5 as published in RFC 1321.
class TDCP_md5 : public dcp::TMDHash<TDCP_md5, dcp::TMd5Member>
{
public:
    static constexpr THashClassInfo Class {16, "MD5", 128};
    static bool ClassCheckKnownAnswers();

    explicit TDCP_md5(TComponent* owner = nullptr)
        : TMDHash(owner)
    {
    }
};
