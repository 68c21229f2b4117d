#include "digest/DCPcrc32.h"
#include "digest/crc32_kernels.h"
#include "stream_conformance.h"

#include <random>

namespace {

// Python's zlib.crc32 of MessagePattern(length), the same as rhash --crc32 gives: around the
// folding kernels' widths of 16, 64 and 256 bytes and the eight-byte steps of the tables.
const PatternAnswer kCrc32Patterns[] = {
    {0, "00000000"},
    {1, "acb39330"},
    {3, "8b89a981"},
    {15, "6d3b1851"},
    {16, "a1b3c216"},
    {17, "08c3e49f"},
    {63, "db23bac6"},
    {64, "72d32e4f"},
    {65, "d1c6deaf"},
    {127, "bdacf4d1"},
    {128, "6a02e676"},
    {255, "09b0a666"},
    {256, "d20b5f2b"},
    {257, "99d43095"},
    {300, "b4ee2388"},
    {511, "2b607584"},
    {512, "eb2a3c3a"},
    {513, "845a0192"},
    {1023, "86a3cd2f"},
    {1024, "4d3ba8e5"},
    {4097, "1e2e7e2a"},
    {65536, "6c404b95"},
    {100003, "f71ad6ee"},
};

const StreamDigestCase kCrc32
    = {"CRC32", TDCP_crc32::Class, &TDCP_crc32::ClassCheckKnownAnswers, &Make<TDCP_crc32>, 4,
        kCrc32Patterns, &StateOfStream<TDCP_crc32>, &ExpectStreamDestructionWipes<TDCP_crc32>,
        KernelChoices(dcp::kCrc32Kernels), &ChosenKernelName<dcp::kCrc32Kernels>};

} // namespace

INSTANTIATE_STREAM_CONFORMANCE(Crc32, &kCrc32);

// Every length up to a few folds past the widest kernel's, at every alignment, from a register
// that is not the start's: the folding kernels agree with the tables.
TEST(Crc32Kernels, FoldingKernelsAgreeWithTheTables)
{
    std::mt19937 random(11);
    std::vector<uint8_t> data(1200);
    for (uint8_t& b : data)
        b = uint8_t(random());
    for (const dcp::Crc32Kernel& kernel : dcp::kCrc32Kernels) {
        if (!KernelUnavailable({kernel.name, kernel.needs}).empty())
            continue;
        for (std::size_t offset = 0; offset < 8; ++offset)
            for (std::size_t size = 0; size + offset <= data.size(); ++size) {
                const uint32_t start = uint32_t(random());
                ASSERT_EQ(kernel.update(start, data.data() + offset, size),
                    dcp::Crc32UpdatePortable(start, data.data() + offset, size))
                    << kernel.name << ", " << size << " bytes at offset " << offset;
            }
    }
}
