#pragma once

#include "digest/DigestPipeline.h"
#include "platform/base/DigestAlgorithms.h"

#include <QByteArray>
#include <cstdio>
#include <vector>

// `orvex --no-window [-a NAME] [--tag] PATH...`: the digest of every file on `out`, one line each
// in the order given, folders walked as a drop walks them, on every core; as the algorithm's own
// tool writes it, "VALUE  NAME" (XXH3 tagged, as xxhsum writes it), or with `tag` the tagged line
// ("SHA256 (NAME) = VALUE"), names holding "\\" or a line end escaped as coreutils escapes them.
// "-" is standard input. A path that cannot be read gets coreutils' message on `err`
// ("orvex: NAME: No such file or directory"). Returns 0, or 1 when a path could not be read.
int DigestPathsWithoutWindow(const std::vector<QByteArray>& paths, TDigestAlgorithm algorithm,
    bool tag, std::FILE* out, std::FILE* err, const TDigestPipelineOptions& pipelineOptions = {});
