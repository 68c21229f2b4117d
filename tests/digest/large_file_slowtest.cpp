#include "digest/DCPmd5.h"
#include "digest/DCPsha1.h"
#include "digest/FileDigest.h"

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class RecordingReporter : public TFileDigestReporter
{
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

// A file of `size` zero bytes that takes no disk space.
class SparseFile
{
public:
    explicit SparseFile(uint64_t size)
    {
        char pattern[] = "/tmp/orvex_sparse_XXXXXX";
        const int handle = ::mkstemp(pattern);
        fPath = pattern;
        EXPECT_EQ(::ftruncate(handle, off_t(size)), 0);
        ::close(handle);
    }
    ~SparseFile() { ::unlink(fPath.c_str()); }
    const std::string& Path() const { return fPath; }

private:
    std::string fPath;
};

} // namespace

// Around the 32-bit byte count: the last size that fits one AddStream call, and the first that
// needs two. References: coreutils md5sum and sha1sum over sparse files made with truncate -s.
TEST(LargeFile, SparseFilesAroundFourGiBAreDigestedWhole)
{
    struct Case
    {
        uint64_t size;
        const char* md5;
        const char* sha1;
    };
    const Case cases[] = {
        {0xFFFFFFFFull, "C654EBC4B3472CFA01ADE24BBBBC6D3E",
            "D9E8F567727BAB9A388F695B6CF6A0977028C959"},
        {0x100000000ull, "C9A5A6878D97B48CC965C1E41859F034",
            "1BF99EE9F374E58E201E4DDA4F474E570EB77229"},
    };
    TDCP_md5 md5;
    TDCP_sha1 sha1;
    const TDigestComponents components {&md5, &sha1, nullptr, nullptr, nullptr};
    for (const Case& c : cases) {
        SparseFile file(c.size);
        RecordingReporter reporter;
        EXPECT_EQ(ComputeFileDigestText(components, file.Path(), 0, reporter), c.md5) << c.size;
        EXPECT_EQ(ComputeFileDigestText(components, file.Path(), 1, reporter), c.sha1) << c.size;
        EXPECT_TRUE(reporter.messages.empty());
    }
}
