#pragma once

#include "digest/DigestPipeline.h"
#include "platform/base/DigestAlgorithms.h"

#include <QByteArray>
#include <cstdio>
#include <optional>
#include <vector>

// `orvex --check --no-window LIST...`: the files each list names are digested on every core and
// reported as `sha256sum -c` reports them, without the toolkit (no display is needed).

// The options coreutils' checkers have.
struct TCheckOptions
{
    bool quiet = false; // no line for a file that is OK
    bool status = false; // no line at all: the exit status tells
    bool ignoreMissing = false; // a file that does not exist is no failure
    bool strict = false; // improperly formatted lines are a failure
    // Every value as wide as this algorithm's is checked with it, whatever its line says
    // (`-a NAME`, as `b3sum --check` reads every line as BLAKE3).
    std::optional<TDigestAlgorithm> algorithm;
};

// Exit statuses as coreutils': all verified, a failure, bad usage or a list that cannot be read.
inline constexpr int CheckAllVerified = 0;
inline constexpr int CheckFailed = 1;
inline constexpr int CheckTrouble = 2;

// Verifies the lists in order ("-" is standard input; no list at all means standard input too)
// and writes the report: one line per named row on `out` ("NAME: OK", "NAME: FAILED",
// "NAME: FAILED open or read"), the messages and warnings on `err`. A list whose rows are all of
// xxhsum's algorithms gets xxhsum's report instead: the unreadable files and the counts on `out`,
// without a prefix. Names resolve against the folder of their list. Returns the exit status.
int CheckListsWithoutWindow(const std::vector<QByteArray>& lists, const TCheckOptions& options,
    std::FILE* out, std::FILE* err, const TDigestPipelineOptions& pipelineOptions = {});
