/*
 * Checks how the feature sets combine: a mask text becomes the set it names, and the active set is
 * the detected one without the masked features, narrowed to the allowed ones.
 */
#include "digest/CpuFeatures.h"

#include <gtest/gtest.h>

// ORVEX_CPU_MASK's text: names separated by commas, "all" for every feature, unknown names ignored.
TEST(CpuFeatures, AMaskTextNamesTheFeaturesItHides)
{
    struct Row
    {
        const char* mask;
        bool sha, avx2;
    };
    const Row rows[] = {
        {"", false, false},
        {"sha", true, false},
        {"avx2", false, true},
        {"sha,avx2", true, true},
        {"avx2,sha", true, true},
        {"all", true, true},
        {"sse9,sha", true, false},
        {"SHA", false, false},
        {",,avx2,", false, true},
    };
    for (const Row& row : rows) {
        const dcp::CpuFeatures named = dcp::CpuFeaturesNamedBy(row.mask);
        EXPECT_EQ(named.sha, row.sha) << '"' << row.mask << '"';
        EXPECT_EQ(named.avx2, row.avx2) << '"' << row.mask << '"';
    }
}

TEST(CpuFeatures, AllowedFeaturesNarrowWhatIsActive)
{
    const dcp::CpuFeatures& detected = dcp::DetectedCpuFeatures();
    const dcp::CpuFeatures& masked = dcp::MaskedCpuFeatures();
    dcp::CpuFeatures onlyAvx2;
    onlyAvx2.avx2 = true;
    // Must switch sha off even where the processor has it. avx2 still depends on detection and
    // mask, so the expectations hold on any machine.
    dcp::AllowCpuFeatures(onlyAvx2);
    EXPECT_FALSE(dcp::ActiveCpuFeatures().sha);
    EXPECT_EQ(dcp::ActiveCpuFeatures().avx2, detected.avx2 && !masked.avx2);
    // Allows everything again, as the setting is shared and would otherwise carry over into later
    // tests.
    dcp::AllowCpuFeatures(dcp::AllCpuFeatures());
    EXPECT_EQ(dcp::ActiveCpuFeatures().sha, detected.sha && !masked.sha);
    EXPECT_EQ(dcp::ActiveCpuFeatures().avx2, detected.avx2 && !masked.avx2);
}
