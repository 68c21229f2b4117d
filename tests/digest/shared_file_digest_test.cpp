// One large file's BLAKE3 digest on several threads: the single-thread value whatever the pieces
// and the helpers, the failures of its reads, and which components and sizes are shared.
#include "conformance.h"
#include "digest/DCPmd5.h"
#include "digest/SharedFileDigest.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Keeps MessagePattern(length) in a uniquely named file under /tmp while the object lives. The
// destructor closes the handle and removes the file, so the object must outlive the digests that
// read through Handle().
class ScratchFile
{
public:
    explicit ScratchFile(std::size_t length)
    {
        char pattern[] = "/tmp/orvex_shared_XXXXXX";
        const int handle = ::mkstemp(pattern);
        fPath = pattern;
        const std::string content = MessagePattern(length);
        EXPECT_EQ(::write(handle, content.data(), content.size()), ssize_t(content.size()));
        ::close(handle);
        fHandle = ::open(fPath.c_str(), O_RDONLY | O_CLOEXEC);
    }
    ~ScratchFile()
    {
        ::close(fHandle);
        fs::remove(fPath);
    }
    int Handle() const { return fHandle; }

private:
    std::string fPath;
    int fHandle = -1;
};

// Joins the hashed pieces into a fresh hasher and returns the digest as hex. When another outcome
// than kRead is expected, only the outcome is checked and the result is empty.
std::string Finish(
    TSharedFileDigest& shared, TSharedReadOutcome expected = TSharedReadOutcome::kRead)
{
    TDCP_blake3 hasher;
    hasher.Initialize();
    EXPECT_EQ(shared.Finish(hasher), expected);
    if (expected != TSharedReadOutcome::kRead)
        return {};
    uint8_t digest[32];
    hasher.Finalize(digest);
    return HexOf(digest, 32);
}

} // namespace

// b3sum (Debian's b3sum 1.2.0) of MessagePattern(length); with every piece taken by the owner
// alone, or by three helpers on the board that the owner then joins.
TEST(SharedFileDigest, PiecesHashedByAnyThreadsJoinToTheDigest)
{
    struct Case
    {
        std::size_t length;
        uint64_t pieceBytes;
        std::string_view hex;
    };
    // The lengths sit just past round sizes: 263169 is 257 * 1024 + 1, and 9437185 is 9 MiB + 1,
    // which leaves a single byte after nine pieces of 1 MiB. The length 2098176 (2 MiB + 1024)
    // appears with two piece sizes and one expected digest, because the piece size must not show
    // in the result.
    const Case cases[] = {
        {263169, 1 << 20, "36b3cd3b9f8755b5321cd5e53335d2085e6b90ea80e5fc201076da4ed31c46bc"},
        {1049601, 1 << 20, "c3d1a9d8ca44d6b57b62ebca34578f2503944a033ed25d1d5f447fdaccac0bce"},
        {2098176, 64 << 10, "c1a42f7f4b2e070f9a9adb61faeb412073e5e9219b9f0b63d3d2e9f4a7e8046d"},
        {2098176, 1024, "c1a42f7f4b2e070f9a9adb61faeb412073e5e9219b9f0b63d3d2e9f4a7e8046d"},
        {9437185, 1 << 20, "166d657528405bc29dd352f869f33deba285af292d55db13627a4a672f4bf264"},
    };
    for (const Case& c : cases) {
        const ScratchFile file(c.length);
        TSharedFileDigest alone(file.Handle(), c.length, nullptr, c.pieceBytes);
        alone.Help();
        EXPECT_EQ(Finish(alone), c.hex) << c.length << " bytes alone";

        TSharedFileDigest shared(file.Handle(), c.length, nullptr, c.pieceBytes);
        TSharedFileBoard board;
        board.Publish(shared);
        std::vector<std::thread> helpers;
        for (int i = 0; i < 3; ++i)
            helpers.emplace_back([&board] {
                // Help returns false once it finds nothing to take, which ends the helper's loop.
                while (board.Help({}))
                    ;
            });
        shared.Help();
        // The helpers are joined only after Finish, so Withdraw has to leave the digest ready to
        // finish while those threads may still be running.
        board.Withdraw(shared);
        EXPECT_FALSE(board.HasWork());
        EXPECT_EQ(Finish(shared), c.hex) << c.length << " bytes with helpers";
        for (std::thread& helper : helpers)
            helper.join();
    }
}

TEST(SharedFileDigest, AFailedOrShortReadOrTheCancelFlagEndsIt)
{
    constexpr std::size_t length = 3 * 65536 + 5;
    const ScratchFile file(length);
    // The digest is told of 65536 bytes more than the file holds, so its reads meet the end of the
    // file too soon.
    TSharedFileDigest longer(file.Handle(), length + 65536, nullptr, 65536);
    longer.Help();
    Finish(longer, TSharedReadOutcome::kEndedEarly);

    // A directory opens read-only without error, but reading bytes from it fails, which gives a
    // real read error.
    const int folder = ::open("/tmp", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    TSharedFileDigest unreadable(folder, length, nullptr, 65536);
    unreadable.Help();
    Finish(unreadable, TSharedReadOutcome::kReadError);
    ::close(folder);

    const std::atomic<bool> cancel {true};
    TSharedFileDigest abandoned(file.Handle(), length, &cancel, 65536);
    abandoned.Help();
    Finish(abandoned, TSharedReadOutcome::kAbandoned);
}

// A helper given a stop that says yes stops after its first piece.
TEST(SharedFileDigest, AHelperStopsBetweenTwoPiecesWhenAskedTo)
{
    // With pieces of 65536 bytes this is four full pieces and one of a single byte. The first Help
    // takes one piece and stops, the second takes the rest, and the third returns false because
    // none is left.
    constexpr std::size_t length = 4 * 65536 + 1;
    const ScratchFile file(length);
    TSharedFileDigest shared(file.Handle(), length, nullptr, 65536);
    EXPECT_TRUE(shared.Help([] { return true; }));
    EXPECT_TRUE(shared.PiecesLeft());
    EXPECT_TRUE(shared.Help());
    EXPECT_FALSE(shared.PiecesLeft());
    EXPECT_FALSE(shared.Help());
}

TEST(SharedFileDigest, OnlyLargeFilesOfBlake3AreShared)
{
    TDCP_blake3 blake3;
    TDCP_md5 md5;
    // The least size is itself shared, and the result is the very hasher passed in. MD5 is refused
    // even at 1 TiB, so size alone does not decide.
    EXPECT_EQ(TSharedFileDigest::Sharable(blake3, TSharedFileDigest::kLeastSharedBytes), &blake3);
    EXPECT_EQ(
        TSharedFileDigest::Sharable(blake3, TSharedFileDigest::kLeastSharedBytes - 1), nullptr);
    EXPECT_EQ(TSharedFileDigest::Sharable(md5, uint64_t(1) << 40), nullptr);
}
