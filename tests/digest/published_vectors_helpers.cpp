/*
 * Turns response files of "Key = value" lines into messages and digests that tests can loop over.
 * A file is read into lines first, and each reader then walks them once, picking out the keys it
 * knows and passing over comments, blank lines and other keys. An unreadable file is reported as a
 * test failure and yields no lines, so the readers return empty results.
 */
#include "published_vectors.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// The value of a "Key = value" line, or nothing when the line has another key.
bool ValueOf(const std::string& line, const std::string& key, std::string& value)
{
    const std::string prefix = key + " = ";
    if (line.compare(0, prefix.size(), prefix) != 0)
        return false;
    value = line.substr(prefix.size());
    // getline leaves the carriage return of a CRLF line ending, which would spoil number, hex and
    // digest comparisons.
    while (!value.empty() && (value.back() == '\r' || value.back() == ' '))
        value.pop_back();
    return true;
}

std::vector<std::string> LinesOf(const std::string& path)
{
    std::ifstream in(path);
    if (!in) {
        ADD_FAILURE() << "cannot read " << path
                      << " (the test needs Debian's python3-cryptography-vectors)";
        return {};
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

std::string PublishedVectorFolder()
{
    return "/usr/lib/python3/dist-packages/cryptography_vectors/hashes";
}

std::string BytesOfHex(const std::string& hex)
{
    std::string bytes;
    // Takes two digits per byte; an odd digit at the end is dropped.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

std::vector<PublishedVector> ReadPublishedVectors(const std::string& path)
{
    std::vector<PublishedVector> vectors;
    // -1 means that no Len is pending, so an MD line without one adds no entry.
    long bits = -1;
    std::string message;
    for (const std::string& line : LinesOf(path)) {
        std::string value;
        if (ValueOf(line, "Len", value)) {
            bits = std::stol(value);
        } else if (ValueOf(line, "Msg", value)) {
            // An empty message is written as "Msg = 00" with Len 0; cutting to Len / 8 bytes
            // removes that placeholder byte.
            message = BytesOfHex(value).substr(0, bits < 0 ? 0 : std::size_t(bits) / 8);
        } else if (ValueOf(line, "MD", value) && bits >= 0) {
            // Lengths such as 5 bits cannot be fed as whole bytes, so those entries are passed
            // over.
            if (bits % 8 == 0)
                vectors.push_back({message, value});
            bits = -1;
        }
    }
    return vectors;
}

MonteCarloVectors ReadMonteCarloVectors(const std::string& path)
{
    MonteCarloVectors vectors;
    for (const std::string& line : LinesOf(path)) {
        std::string value;
        if (ValueOf(line, "Seed", value))
            vectors.seed = BytesOfHex(value);
        else if (ValueOf(line, "MD", value))
            vectors.digestsHex.push_back(value);
    }
    return vectors;
}
