#pragma once

#include "DCPmd5.h"
#include "DCPsha1.h"
#include "DCPsha256.h"
#include "DCPsha512.h"
#include "FileDigest.h"

// One instance of each of the five digest components, for a user that digests on its own (a
// worker thread, a benchmark).
struct TDigestComponentSet
{
    TDCP_md5 md5;
    TDCP_sha1 sha1;
    TDCP_sha256 sha256;
    TDCP_sha384 sha384;
    TDCP_sha512 sha512;

    TDigestComponents All() { return {&md5, &sha1, &sha256, &sha384, &sha512}; }
};
