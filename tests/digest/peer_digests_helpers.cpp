/*
 * Gives the digest tests something to compare with: message files on disk, digests of them printed
 * by other programs, and the component's own digest of the same message fed in many ways. A test
 * picks lengths around the block boundaries, writes one file per length, and hands the paths to a
 * peer command. The digests come back in the order of the paths, so index i means the same message
 * in lengths, paths and results.
 */
#include "conformance.h"
#include "peer_digests.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

std::vector<std::size_t> BoundaryLengths(std::size_t blockSize)
{
    // For 64-byte blocks the list is 0, 1, 63, 64, 65, 127, 128, 129, 191, 192, 193.
    std::vector<std::size_t> lengths {0, 1};
    for (std::size_t blocks = 1; blocks <= 3; ++blocks)
        for (std::size_t length :
            {blocks * blockSize - 1, blocks * blockSize, blocks * blockSize + 1})
            lengths.push_back(length);
    return lengths;
}

PatternFiles::PatternFiles(const std::vector<std::size_t>& lengths)
    : lengths_(lengths)
{
    // mkdtemp writes the real name over the X's in place, so it needs a mutable string of our own.
    std::string folder = (std::filesystem::temp_directory_path() / "orvex-peer-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder");
    folder_ = folder;
    for (std::size_t length : lengths) {
        const std::string path = folder_ + "/" + std::to_string(length);
        // The temporary stream is closed at the end of the statement, so the bytes are on file
        // before a peer program opens it.
        std::ofstream(path, std::ios::binary) << MessagePattern(length);
        paths_.push_back(path);
    }
}

PatternFiles::~PatternFiles()
{
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::string> PeerDigests(
    const std::string& command, const std::vector<std::string>& paths)
{
    std::string line = command;
    for (const std::string& path : paths)
        line += " '" + path + "'";
    std::vector<std::string> digests;
    FILE* output = popen(line.c_str(), "r");
    if (output == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return digests;
    }
    std::string text;
    char buffer[4096];
    // Reads to the end of the output before pclose, so the command is never cut off while still
    // writing.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, output)) > 0;)
        text.append(buffer, n);
    const int status = pclose(output);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << " failed";
    for (std::size_t at = 0; at < text.size();) {
        // A last line without a newline gives npos, which min turns into the end of the text.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        // Keeps only the digest where a peer prints the file name after it.
        std::string word = text.substr(at, text.find_first_of(" \n", at) - at);
        std::transform(
            word.begin(), word.end(), word.begin(), [](char c) { return char(std::tolower(c)); });
        digests.push_back(word);
        at = end + 1;
    }
    EXPECT_EQ(digests.size(), paths.size()) << command << " printed:\n" << text;
    return digests;
}

std::string HashlibCommand(const std::string& name, const std::string& arguments)
{
    // The program stands in single quotes for the shell, so neither argument may contain one; the
    // paths appended later become sys.argv[1:].
    return "python3 -c 'import hashlib, sys\n"
           "for path in sys.argv[1:]:\n"
           "    print(hashlib.new(\""
        + name + "\", open(path, \"rb\").read()" + (arguments.empty() ? "" : ", " + arguments)
        + ").hexdigest())'";
}

std::string DigestFedEveryWay(
    TDCP_hash& hash, const std::string& message, std::size_t blockSize, std::size_t digestBytes)
{
    // `cuts` are ascending offsets into the message; the bytes after the last cut go in with the
    // final AddBytes.
    auto digestOfPieces = [&](const std::vector<std::size_t>& cuts) {
        uint8_t digest[64];
        hash.Initialize();
        std::size_t at = 0;
        for (std::size_t cut : cuts) {
            hash.AddBytes(message.data() + at, uint32_t(cut - at));
            at = cut;
        }
        hash.AddBytes(message.data() + at, uint32_t(message.size() - at));
        hash.Finalize(digest);
        return HexOf(digest, digestBytes);
    };
    const std::string whole = digestOfPieces({});
    // With 64-byte blocks, 129 bytes in pieces of 63 are cut at 63 and 126, leaving 3.
    for (std::size_t piece : {blockSize - 1, blockSize + 1}) {
        std::vector<std::size_t> cuts;
        for (std::size_t cut = piece; cut < message.size(); cut += piece)
            cuts.push_back(cut);
        EXPECT_EQ(digestOfPieces(cuts), whole) << message.size() << " bytes in pieces of " << piece;
    }
    for (std::size_t boundary = blockSize; boundary <= message.size(); boundary += blockSize)
        for (std::size_t cut : {boundary - 1, boundary, boundary + 1}) {
            // A cut past the end would make the remaining length wrap around; a cut at the very
            // end is kept and feeds an empty last piece.
            if (cut <= message.size()) {
                EXPECT_EQ(digestOfPieces({cut}), whole)
                    << message.size() << " bytes split at " << cut;
            }
        }
    return whole;
}
