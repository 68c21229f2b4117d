#pragma once

// Digests from independent implementations run as programs (Python's hashlib, coreutils,
// OpenSSL), over messages written to files, to compare a component with at every block boundary.

#include "digest/DCPcrypt2.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// 0 and 1, then B - 1, B and B + 1 for 1 to 3 blocks of B bytes.
std::vector<std::size_t> BoundaryLengths(std::size_t blockSize);

// MessagePattern(length) for each length, each in a file of its own in a scratch folder that
// lives as long as the object.
class PatternFiles
{
public:
    explicit PatternFiles(const std::vector<std::size_t>& lengths);
    ~PatternFiles();
    PatternFiles(const PatternFiles&) = delete;
    PatternFiles& operator=(const PatternFiles&) = delete;

    const std::vector<std::size_t>& Lengths() const { return lengths_; }
    const std::vector<std::string>& Paths() const { return paths_; }

private:
    std::string folder_;
    std::vector<std::size_t> lengths_;
    std::vector<std::string> paths_;
};

// Runs `command` (a shell command line) with the files' paths appended and returns the first
// word of each line it prints, lower-cased; fails the test when the command fails or prints
// another number of lines than there are files.
std::vector<std::string> PeerDigests(
    const std::string& command, const std::vector<std::string>& paths);

// A peer's command for hashlib: `python3 -c ...` printing hashlib.new(name, data, **arguments)
// per file, where `arguments` is Python keyword text such as "digest_size=32" (or empty).
std::string HashlibCommand(const std::string& name, const std::string& arguments = "");

// The component's digest of `message` fed whole, in pieces of B - 1 and of B + 1 bytes, and in
// two pieces split at each multiple of B and one byte either side of it. Every way must give
// the same digest; the test fails where one does not, and the whole-message digest is returned.
std::string DigestFedEveryWay(
    TDCP_hash& hash, const std::string& message, std::size_t blockSize, std::size_t digestBytes);
