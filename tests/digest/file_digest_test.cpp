#include "conformance.h"
#include "digest/DCPblake3.h"
#include "digest/DCPmd5.h"
#include "digest/DCPsha1.h"
#include "digest/DCPsha256.h"
#include "digest/DCPsha512.h"
#include "digest/FileDigest.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class RecordingReporter : public TFileDigestReporter
{
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

// Delivers `good` bytes of zeros, then fails every read.
class FailingStream : public TStream
{
public:
    explicit FailingStream(uint64_t good)
        : fLeft(good)
    {
    }
    uint32_t Read(void* buffer, uint32_t count) override
    {
        // Once fLeft is 0 each read returns 0, so a failed read and the end of the stream look the
        // same to the caller.
        const uint32_t take = uint32_t(std::min<uint64_t>(count, fLeft));
        std::memset(buffer, 0, take);
        fLeft -= take;
        return take;
    }

private:
    uint64_t fLeft;
};

class FileDigest : public ::testing::Test
{
protected:
    FileDigest()
    {
        char pattern[] = "/tmp/orvex_file_digest_XXXXXX";
        dir = ::mkdtemp(pattern);
    }
    ~FileDigest() override { fs::remove_all(dir); }

    std::string File(const std::string& name, const std::string& content) const
    {
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    std::string Digest(const std::string& path, uint8_t type)
    {
        return ComputeFileDigestText(components, path, type, reporter);
    }

    std::string dir;
    TDCP_md5 md5;
    TDCP_sha1 sha1;
    TDCP_sha256 sha256;
    TDCP_sha384 sha384;
    TDCP_sha512 sha512;
    // The position is the type number: 0 selects md5 and 4 selects sha512. The entries point to
    // the members above, so a test can inspect a component after the call that used it.
    TDigestComponents components {&md5, &sha1, &sha256, &sha384, &sha512};
    RecordingReporter reporter;
};

} // namespace

TEST_F(FileDigest, EveryTypeGivesTheUpperCaseDigestOfEmptyAndShortFiles)
{
    // python3 hashlib, upper-cased.
    const std::pair<const char*, const char*> expected[5] = {
        {"D41D8CD98F00B204E9800998ECF8427E", "900150983CD24FB0D6963F7D28E17F72"},
        {"DA39A3EE5E6B4B0D3255BFEF95601890AFD80709", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        {"E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855",
            "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
        {"38B060A751AC96384CD9327EB1B1E36A21FDB71114BE07434C0CC7BF63F6E1DA274EDEBFE76F65FBD51AD2F1"
         "4898B95B",
            "CB00753F45A35E8BB5A03D699AC65007272C32AB0EDED1631A8B605A43FF5BED8086072BA1E7CC2358BAEC"
            "A1"
            "34C825A7"},
        {"CF83E1357EEFB8BDF1542850D66D8007D620E4050B5715DC83F4A921D36CE9CE47D0D13C5D85F2B0FF8318D2"
         "877EEC2F63B931BD47417A81A538327AF927DA3E",
            "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A2192992A274FC1A836BA3C"
            "23"
            "A3FEEBBD454D4423643CE80E2A9AC94FA54CA49F"},
    };
    const std::string empty = File("empty", "");
    const std::string abc = File("abc", "abc");
    for (uint8_t type = 0; type < 5; ++type) {
        EXPECT_EQ(Digest(empty, type), expected[type].first) << "type " << int(type);
        EXPECT_EQ(Digest(abc, type), expected[type].second) << "type " << int(type);
        // The component is used again for the next file, so it must come back uninitialised and
        // not in the middle of a digest.
        EXPECT_FALSE(components[type]->Initialized());
    }
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(FileDigest, DigestsAFileOfManyChunksWithAShortTail)
{
    // Three full chunks of 8192 bytes and a tail of 5.
    const std::string content = MessagePattern(3 * 8192 + 5);
    uint8_t expected[16];
    md5.Initialize();
    md5.AddString(content);
    md5.Finalize(expected);
    EXPECT_EQ(Digest(File("chunks", content), 0), UpperHex(expected, 16));
    // The comparison above is only as strict as UpperHex itself, so its output is checked for
    // lower-case digits.
    EXPECT_EQ(UpperHex(expected, 16).find_first_of("abcdef"), std::string::npos);
}

TEST_F(FileDigest, WhatCannotBeOpenedIsReportedByPath)
{
    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The last three exist but are not regular files. An ordinary open of a fifo without a writer
    // would block, and /dev/zero would never come to an end.
    const std::string paths[] = {dir + "/missing", dir, fifo, "/dev/zero"};
    for (const std::string& path : paths) {
        reporter.messages.clear();
        // On its own thread, so that a blocked open is reported with its path after 10 s. get()
        // below waits for the result, and only then are the messages read on this thread.
        auto digest = std::async(std::launch::async, [&] { return Digest(path, 0); });
        ASSERT_EQ(digest.wait_for(std::chrono::seconds(10)), std::future_status::ready) << path;
        EXPECT_EQ(digest.get(), "");
        EXPECT_EQ(reporter.messages, std::vector<std::string> {"File Can't open : " + path});
    }
}

TEST_F(FileDigest, AnInvalidTypeIsReportedOnlyForAFileThatOpens)
{
    const std::string abc = File("abc", "abc");
    // 5 is the first number past the five types, and 255 the largest that a uint8_t holds.
    for (int type : {5, 255}) {
        reporter.messages.clear();
        EXPECT_EQ(Digest(abc, uint8_t(type)), "");
        EXPECT_EQ(reporter.messages, std::vector<std::string> {"Error!!"});
    }
    reporter.messages.clear();
    // With both faults present, the message is the one about opening, so the type is judged only
    // after the file has been opened.
    EXPECT_EQ(Digest(dir + "/missing", 255), "");
    EXPECT_EQ(
        reporter.messages, std::vector<std::string> {"File Can't open : " + dir + "/missing"});
}

// Files whose reported size is not what they hold: /proc reports 0, kernel attribute files a page.
// Their digest is that of the bytes a plain read to the end gives, as coreutils prints it.
TEST_F(FileDigest, FilesAreReadToTheirEndWhateverSizeTheyReport)
{
    int tried = 0;
    for (const char* path : {"/proc/version", "/proc/self/cmdline", "/sys/kernel/profiling",
             "/sys/kernel/mm/transparent_hugepage/enabled"}) {
        struct stat info;
        std::ifstream in(path, std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), {});
        // Keeps only the files that show the effect, such as one with content and a reported size
        // of 0. Those that are absent, unreadable or report their true size are passed over.
        if (content.empty() || ::stat(path, &info) != 0 || uint64_t(info.st_size) == content.size())
            continue;
        ++tried;
        uint8_t expected[16];
        md5.Initialize();
        md5.AddString(content);
        md5.Finalize(expected);
        EXPECT_EQ(Digest(path, 0), UpperHex(expected, 16)) << path;
    }
    if (tried == 0)
        GTEST_SKIP() << "no file here reports a size other than its content's";
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(FileDigest, AFailedReadIsReportedAndLeavesTheComponentWiped)
{
    // Reading the process's own memory file at offset 0 fails: nothing is mapped there.
    const std::string path = "/proc/self/mem";
    EXPECT_EQ(Digest(path, 1), "");
    EXPECT_EQ(reporter.messages, std::vector<std::string> {"File Can't read : " + path});
    EXPECT_FALSE(sha1.Initialized());
    // An initialised SHA-1 state holds chaining values other than zero, so zeros throughout mean
    // that the state itself was cleared and not just the flag.
    const std::vector<uint8_t> state = StateFieldBytes<TDCP_sha1>(sha1);
    EXPECT_TRUE(std::all_of(state.begin(), state.end(), [](uint8_t b) { return b == 0; }));
}

namespace {

// File times come from a coarse clock, so a change within the tick of the file's last change
// leaves its change time as it was. Returns once a change made now gets a later time.
void WaitForALaterChangeTime(const std::string& path)
{
    struct stat file
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &file), 0);
    // Created beside the file, so that both get their change times from the same file system.
    const std::string probe = path + ".probe";
    const int handle = ::open(probe.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(handle, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    struct stat probed
    {
    };
    // fchmod updates the change time even though the mode stays the same, so each round samples
    // the file system's clock. The loop ends once the probe's time is later than the file's,
    // seconds compared before nanoseconds, or at the deadline.
    do {
        ASSERT_EQ(::fchmod(handle, 0600), 0);
        ASSERT_EQ(::fstat(handle, &probed), 0);
    } while (std::pair(probed.st_ctim.tv_sec, probed.st_ctim.tv_nsec)
            <= std::pair(file.st_ctim.tv_sec, file.st_ctim.tv_nsec)
        && std::chrono::steady_clock::now() < deadline);
    ::close(handle);
    ::unlink(probe.c_str());
}

// Access time first, then modification time, as utimensat and futimens expect them.
const timespec pastTimes[2] = {{1000000000, 0}, {1000000000, 0}};

} // namespace

// The file is changed after the first read, as another program writing to it would: grown, cut,
// or rewritten in place with bytes of the same length, also with its time stamp put back. Its
// time stamp is set far back first, so that a write within the same clock tick still moves it.
TEST_F(FileDigest, AFileChangedWhileItIsReadGetsNoValueButAMessage)
{
    struct Case
    {
        const char* name;
        std::function<void(int handle)> change;
    };
    const std::string content = MessagePattern(200000);
    // Writing at 300000 grows the 200000 bytes to 300001, with a hole between. Offset 150000 is
    // still unread when the change comes, while offset 100 lies in the chunk already digested.
    const Case cases[] = {
        {"grown", [](int handle) { ASSERT_EQ(::pwrite(handle, "x", 1, 300000), 1); }},
        {"cut", [](int handle) { ASSERT_EQ(::ftruncate(handle, 100), 0); }},
        {"rewritten", [](int handle) { ASSERT_EQ(::pwrite(handle, "zz", 2, 150000), 2); }},
        {"rewritten-time-stamp-put-back",
            [](int handle) {
                ASSERT_EQ(::pwrite(handle, "zz", 2, 100), 2);
                ASSERT_EQ(::pwrite(handle, "zz", 2, 150000), 2);
                // Size and modification time are now what they were before the rewrite. futimens
                // itself moves the change time, which is the one trace left.
                ASSERT_EQ(::futimens(handle, pastTimes), 0);
            }},
    };
    for (const Case& c : cases) {
        reporter.messages.clear();
        const std::string path = File(c.name, content);
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), pastTimes, 0), 0);
        // Setting the times has just renewed the change time. Without the wait, the rewrite could
        // fall within the same tick and leave that time equal.
        WaitForALaterChangeTime(path);
        TFileDigestControl control;
        control.afterRead = [&](uint64_t delivered) {
            // Acts after the first chunk, through a handle of its own as another program would.
            if (delivered == 8192) {
                const int handle = ::open(path.c_str(), O_WRONLY);
                c.change(handle);
                ::close(handle);
            }
        };
        EXPECT_EQ(ComputeFileDigestText(components, path, 2, reporter, control), "") << c.name;
        EXPECT_EQ(
            reporter.messages, std::vector<std::string> {"File changed while reading : " + path})
            << c.name;
        EXPECT_FALSE(sha256.Initialized());
    }
}

TEST_F(FileDigest, AbandonedBetweenTwoReadsItReportsNothing)
{
    const std::string path = File("long", MessagePattern(100000));
    std::atomic<bool> cancel {false};
    TFileDigestControl control;
    control.cancel = &cancel;
    uint64_t reads = 0;
    // Raises the flag during the first read's hook. The 100000 bytes would take 13 reads of 8192,
    // so a count of 1 shows that the flag is looked at before the next read.
    control.afterRead = [&](uint64_t) {
        ++reads;
        cancel = true;
    };
    EXPECT_EQ(ComputeFileDigestText(components, path, 0, reporter, control), "");
    EXPECT_EQ(reads, 1u);
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_FALSE(md5.Initialized());
}

// The size given is only where the feeding starts: it goes on to the stream's end, and a stream
// holding less than that ends it early; through AddStream, and in the large reads that a
// component may prefer (BLAKE3's 256 KiB, which a stream may fill several times or end within).
TEST(FeedStream, FeedsEveryByteUpToTheStreamsEnd)
{
    struct Case
    {
        uint64_t good, expected;
    };
    const Case cases[] = {{0, 8192}, {100, 8192}, {8192, 8193}, {20000, 1u << 20}, {5, 5},
        {200000, 0}, {8192, 8192}, {262144, 0}, {3 * 262144 + 17, 262144}};
    TDCP_md5 md5;
    TDCP_blake3 blake3;
    for (TDCP_hash* component : {static_cast<TDCP_hash*>(&md5), static_cast<TDCP_hash*>(&blake3)})
        for (const Case& c : cases) {
            const std::size_t bytes = std::size_t(component->HashSize() / 8);
            FailingStream stream(c.good);
            component->Initialize();
            EXPECT_EQ(FeedStream(*component, stream, c.expected), c.good)
                << component->Algorithm() << ", " << c.good << " of " << c.expected;
            uint8_t fed[32], whole[32];
            component->Finalize(fed);
            component->Initialize();
            component->AddString(std::string(c.good, '\0'));
            component->Finalize(whole);
            EXPECT_EQ(UpperHex(fed, bytes), UpperHex(whole, bytes))
                << component->Algorithm() << ", " << c.good << " of " << c.expected;
        }
}

// A file digested on several threads (the pipeline's share hook) gets the value of what the hook
// fed, or the message of how its reads failed; a file the hook declines is read in order.
TEST_F(FileDigest, ASharedFileTakesItsOutcomeFromTheSharedReads)
{
    const std::string path = File("shared", "content read in order");
    struct Case
    {
        std::optional<TSharedReadOutcome> outcome;
        std::string value, message;
    };
    const Case cases[] = {
        {TSharedReadOutcome::kRead, "900150983CD24FB0D6963F7D28E17F72", ""}, // md5("abc")
        {TSharedReadOutcome::kReadError, "", "File Can't read : " + path},
        {TSharedReadOutcome::kEndedEarly, "", "File changed while reading : " + path},
        {std::nullopt, "C1DF22507AC55E0AB62F2922299A2874", ""}, // md5 of the file's content
    };
    for (const Case& c : cases) {
        TFileDigestControl control;
        control.share = [&c](TDCP_hash& component, const TOpenedFile&) {
            if (c.outcome)
                component.AddString("abc");
            return c.outcome;
        };
        reporter.messages.clear();
        EXPECT_EQ(ComputeFileDigestText(components, path, 0, reporter, control), c.value);
        EXPECT_EQ(reporter.messages,
            c.message.empty() ? std::vector<std::string>() : std::vector<std::string> {c.message});
        EXPECT_FALSE(md5.Initialized());
    }
}
