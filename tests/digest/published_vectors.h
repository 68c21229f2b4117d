#pragma once

// The published test vectors that Debian's python3-cryptography-vectors installs, read where the
// package puts them: NIST's response files ("Len = ", "Msg = ", "MD = " entries; the Monte Carlo
// files' "Seed = " and their chain of "MD = ") and the BLAKE2b file in the same layout.

#include <string>
#include <vector>

// The folder of the package's hash vectors.
std::string PublishedVectorFolder();

struct PublishedVector
{
    std::string message; // the message's bytes (Len / 8 of them)
    std::string digestHex; // lower-case
};

// Every entry of a "Len/Msg/MD" file whose length is whole bytes; fails the test and returns
// nothing when the file cannot be read.
std::vector<PublishedVector> ReadPublishedVectors(const std::string& path);

struct MonteCarloVectors
{
    std::string seed; // bytes
    std::vector<std::string> digestsHex; // the MD after each of the checkpoints, in order
};

MonteCarloVectors ReadMonteCarloVectors(const std::string& path);

std::string BytesOfHex(const std::string& hex);
