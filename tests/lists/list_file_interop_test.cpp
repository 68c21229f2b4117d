// Lists written by GNU coreutils and OpenSSL (the files under data/lists, made from a.txt holding
// "abc" and an empty "b c.txt"; see the README there) read back as the layouts say.
#include "DigestListPrinters.h"
#include "KnownDigests.h"
#include "lists/ParseDigestLines.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct InteropCase
{
    const char* file;
    digestListArray expected;
};

class ListFileInteropTest : public testing::TestWithParam<InteropCase>
{
};

TEST_P(ListFileInteropTest, ParsesTheToolsOutput)
{
    const QString path = QStringLiteral(ORVEX_TEST_DATA_DIR "/lists/") + GetParam().file;
    EXPECT_EQ(ParseDigestLines(ReadTextLines(path), TAWKStr()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Tools, ListFileInteropTest,
    testing::Values(
        InteropCase {"md5sum_binary.txt", {{md5Abc, "128", "a.txt"}, {md5Empty, "128", "b c.txt"}}},
        // Text mode puts two blanks before the name; the second stays in the name.
        InteropCase {"md5sum_text.txt", {{md5Abc, "128", " a.txt"}, {md5Empty, "128", " b c.txt"}}},
        InteropCase {"md5sum_tag.txt", {{md5Abc, "128", "a.txt"}, {md5Empty, "128", "b c.txt"}}},
        InteropCase {
            "sha1sum_binary.txt", {{sha1Abc, "160", "a.txt"}, {sha1Empty, "160", "b c.txt"}}},
        InteropCase {
            "sha1sum_text.txt", {{sha1Abc, "160", " a.txt"}, {sha1Empty, "160", " b c.txt"}}},
        // Tagged lines of the SHA digests are free text: values without names.
        InteropCase {"sha1sum_tag.txt", {{sha1Abc, "160", ""}, {sha1Empty, "160", ""}}},
        InteropCase {
            "sha256sum_binary.txt", {{sha256Abc, "256", "a.txt"}, {sha256Empty, "256", "b c.txt"}}},
        InteropCase {
            "sha256sum_text.txt", {{sha256Abc, "256", " a.txt"}, {sha256Empty, "256", " b c.txt"}}},
        InteropCase {"sha256sum_tag.txt", {{sha256Abc, "256", ""}, {sha256Empty, "256", ""}}},
        InteropCase {
            "sha512sum_binary.txt", {{sha512Abc, "512", "a.txt"}, {sha512Empty, "512", "b c.txt"}}},
        InteropCase {
            "sha512sum_text.txt", {{sha512Abc, "512", " a.txt"}, {sha512Empty, "512", " b c.txt"}}},
        InteropCase {"sha512sum_tag.txt", {{sha512Abc, "512", ""}, {sha512Empty, "512", ""}}},
        InteropCase {
            "openssl_sha1_r.txt", {{sha1Abc, "160", "a.txt"}, {sha1Empty, "160", "b c.txt"}}},
        // "MD5(a.txt)= ..." selects the BSD layout, whose name starts at the sixth byte.
        InteropCase {"openssl_md5.txt", {{md5Abc, "128", ".txt"}, {md5Empty, "128", " c.txt"}}},
        InteropCase {"openssl_sha256.txt", {{sha256Abc, "256", ""}, {sha256Empty, "256", ""}}}),
    [](const testing::TestParamInfo<InteropCase>& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

} // namespace
