/*
 * Checks BLAKE3 at three levels: whole digests against fixed answers, each runnable kernel's raw
 * output against the portable kernel's, and messages assembled from separately hashed subtrees.
 * The answer table feeds both the shared stream suites and the subtree tests, which look up their
 * expected digest by length. A subtree's chaining value is computed apart from any hash object,
 * from its bytes and the index of its first chunk. The object then takes values and plain bytes
 * strictly in message order, between Initialize and Finalize.
 */
#include "digest/DCPblake3.h"
#include "digest/blake3_kernels.h"
#include "stream_conformance.h"

#include <random>
#include <stdexcept>
#include <thread>

namespace {

// b3sum (Debian's b3sum 1.2.0) of MessagePattern(length): around the block (64 bytes) and chunk
// (1024) boundaries, the subtree sizes that the kernels' widths (4, 8, 16 chunks) make, the
// 128-chunk subtrees hashed in one buffer, and beyond.
const PatternAnswer kBlake3Patterns[] = {
    {0, "af1349b9f5f9a1a6a0404dea36dcc9499bcb25c9adc112b7cc9a93cae41f3262"},
    {1, "8e3221f59407cb4520ca562fda22dde22edfed2c102c536f11b7464cd8a0c65d"},
    {63, "a76e6593ee5244070f04cbe58ddc14a277e19aa89562983e342993a08611031e"},
    {64, "f15a65c315930d5fe69b5da78a537e80855d5d35650114e2adad12f7d709ac75"},
    {65, "042d285237affd442ddb0205fe093f09d5503f1c624eb6798a1121dadf81f1fd"},
    {127, "ac5aa06a8eea560d92d3f0eea59bbaeb31ecc03c774e4b389c79e9877126c6d2"},
    {128, "ee89f38737e806b948f767ed9d1a4a08500c12b8a6a79b09b41de9ae123e0af5"},
    {300, "e9e2996186d4e9846b4bc2e8705b37b970cf6264c2c3c53e300a672f7548c64a"},
    {1023, "d980cc97aa67caf31d96e2da0617c7d344132d8673156b4bd91a5988e64479e5"},
    {1024, "6eaf98178f667d69b9933d6139587d724d38d3f74aacd098e485096aeccdf626"},
    {1025, "4631607d8f07f3bb5e823050a66848ec06960181fc0dcb4c0060d305ea72dbe0"},
    {2047, "32a56fbc27ecf04690f0117475f0e7e42ae65dd72e9c194f66ca7174448ebe27"},
    {2048, "5aa0132bc77d215a0c6105f72ec4b380eb79f6c010e7db8b1b76d4a10cb8c213"},
    {2049, "c34bb29067676e4c4a1c31966ba2950fb3094e43594cef04167bd56b21ec9af4"},
    {3071, "723239e968ac7b035c909aa3c3c0f29fe8999f9cf6828a5cc40678ceeecf74c1"},
    {3072, "f75acbc65c6a18916cf7bc2fb62be79d7df0516887633ae55a2bd434c6a3324a"},
    {3073, "2cf4685da71c959dced9203f9b33fbfb8101b165823281bb72ac1ab0e2515784"},
    {4095, "04a590696cb149f307523e04313c4a42cc17ef890e2b32c6b2925ee701e551ef"},
    {4096, "f1e1598a03361887ba935a90f2ed15a9d7dbe38efa6885ba519c3af1bcd7143b"},
    {4097, "300ccece84f60e326679661915d791cd5cff3a019680aeacdc90bef45d398b35"},
    {5120, "9cfc1c72d9544f9e7d2d4600a69ae1bf1458e84e52b5be204ca56af9930e9e68"},
    {8191, "a6d56f2903590ea32d91b4ec3984db0ef123a078b843c0b808c7c862590f157b"},
    {8192, "c7f086fc8a62411e3a42adb822c76c9e74ac1bf6d3280d45e288ab93339d10d5"},
    {8193, "c0484dc5c7430000aa48dd985d1c01432381230470446b4dc832b54d0eac6e7c"},
    {15360, "b9dcf6c19577b0940146e46915ef2f5e5ea8ba303c118649f0da312b7df4f8ef"},
    {16383, "54887f96be8e844424cf192e2886369f01f8b8dcd68d201f2afea571533a49ae"},
    {16384, "c5fb10c72f9061b26449ebea78c8a1d7e663ad0e2c2ace01e34f1ef26d123914"},
    {16385, "c7d7bc2d71818ab5a9e380eb32f734efff7317581bc92d9b0621c6ef5aea745c"},
    {31744, "ece9e4ebbb59d2cbbdfef7b161b03922bc718f400d447f47ad207612f254976b"},
    {32767, "b11790452cb1db1f008836498572135771995cd4b4d36d3721ebd0c13ca65c01"},
    {32768, "069a31f132d44b2818266e7d3ceacb1c4ee84346f262473532dd8210649d2bf6"},
    {32769, "eb187aad6f2a9edd9a5b53e9569175b442f96315bcb0195d164374c62e585539"},
    {65535, "4b2252ea7f3acb84d90921bf2e0b2b7c48faec30f196ed182470c2df120c904b"},
    {65536, "d2f67b5bd9e534df9546773f4d651f065192e2b169a7e0e1ed883ae92fe9244d"},
    {65537, "4dfbc6d4de5438c7b27c6c3c89e529d23da46ad0396d4e52fd83d67626968950"},
    {98304, "5ac762d0fec982c02822ef81fe85e7de496e56a7884b5cc5ff8101d4fcbdbbb8"},
    {131071, "b10da62154ad6cb4136356e889efc669bc6d29a87155d6fb803d7c7a18eabaf5"},
    {131072, "466e45a523cae844ef72b81ef62a8717ebf3e1ff44742496424d38f1ea3257f6"},
    {131073, "a9c335db3bea59439ef01f40fbf317d49a600c9cd7af7ef394093ddd090aa870"},
    {132096, "d8e30cf12941bd1650741fcd94b5383d6966e6ff681c27ef9bf8ddf43e6a9935"},
    {263169, "36b3cd3b9f8755b5321cd5e53335d2085e6b90ea80e5fc201076da4ed31c46bc"},
    {524288, "18e13cee8556660c3a45cb38ded77d1cb5947fed45d6c5b7f2286ff4a58e95e4"},
    {1049601, "c3d1a9d8ca44d6b57b62ebca34578f2503944a033ed25d1d5f447fdaccac0bce"},
    {2098176, "c1a42f7f4b2e070f9a9adb61faeb412073e5e9219b9f0b63d3d2e9f4a7e8046d"},
};

// The suites receive this table by address, so it has to live as long as the tests run; namespace
// scope gives it that. The 32 is the digest's length in bytes, the 64 hex digits of each pattern.
const StreamDigestCase kBlake3
    = {"BLAKE3", TDCP_blake3::Class, &TDCP_blake3::ClassCheckKnownAnswers, &Make<TDCP_blake3>, 32,
        kBlake3Patterns, &StateOfStream<TDCP_blake3>, &ExpectStreamDestructionWipes<TDCP_blake3>,
        KernelChoices(dcp::kBlake3Kernels), &ChosenKernelName<dcp::kBlake3Kernels>};

// Finds the answer by a linear search. A length absent from the table fails the test here and
// returns an empty view, so a subtree test with a new length needs a new table row first.
std::string_view PatternHex(std::size_t length)
{
    for (const PatternAnswer& answer : kBlake3Patterns)
        if (answer.length == length)
            return answer.hex;
    ADD_FAILURE() << "no BLAKE3 pattern digest of length " << length;
    return {};
}

// Ends the message, so the hash is taken by reference and needs Initialize before it is fed again.
std::string Finish(TDCP_blake3& hash)
{
    uint8_t digest[32];
    hash.Finalize(digest);
    return HexOf(digest, 32);
}

} // namespace

INSTANTIATE_STREAM_CONFORMANCE(Blake3, &kBlake3);

// Every width of every kernel, and the inputs left over after the widest groups, against the
// portable kernel: chunks whose counters carry into the high word within one group, and parent
// nodes, whose counter stays 0.
TEST(Blake3Kernels, EveryKernelHashesManyInputsAsThePortableKernel)
{
    // The fixed seed gives the same input on every run, so a mismatch can be reproduced.
    std::mt19937 random(7);
    // 40 chunks are enough for the largest call below, 37 inputs one chunk apart.
    std::vector<uint8_t> input(40 * dcp::kBlake3ChunkBytes);
    for (uint8_t& b : input)
        b = uint8_t(random());
    // Takes the last entry of the table, so the portable kernel must stay at its end.
    const dcp::Blake3Kernel& portable = std::end(dcp::kBlake3Kernels)[-1];
    struct Shape
    {
        const char* what;
        // The distance between the starts of neighbouring inputs, and the number of 64-byte blocks
        // hashed in each.
        std::size_t stride, blocks;
        uint64_t counter;
        bool increment;
        uint8_t flags, flagsStart, flagsEnd;
    };
    // Input i of the chunks has the counter 0xFFFFFFF6 + i, so input 9 has 0xFFFFFFFF and input 10
    // is the first to need the high word. That step falls inside a group for widths 4 (inputs 8 to
    // 11), 8 (8 to 15) and 16 (0 to 15). A parent is a single block with no start or end flag.
    const Shape shapes[] = {
        {"chunks", dcp::kBlake3ChunkBytes, dcp::kBlake3BlocksPerChunk, 0xFFFFFFFFull - 9, true, 0,
            dcp::kBlake3ChunkStart, dcp::kBlake3ChunkEnd},
        {"parents", dcp::kBlake3BlockBytes, 1, 0, false, dcp::kBlake3Parent, 0, 0},
    };
    for (const dcp::Blake3Kernel& kernel : dcp::kBlake3Kernels) {
        // hashMany is called directly from the table, without the family's own choice of kernel,
        // so one this CPU cannot run has to be skipped here.
        if (!KernelUnavailable({kernel.name, kernel.needs}).empty())
            continue;
        // Counts up to 37 leave every possible remainder after groups of 4, 8 and 16; 37 itself is
        // two groups of 16, one of 4 and a single input.
        for (const Shape& shape : shapes)
            for (std::size_t count = 1; count <= 37; ++count) {
                // Each input yields a chaining value of eight 32-bit words.
                std::vector<uint32_t> expected(8 * count), actual(8 * count);
                portable.hashMany(input.data(), shape.stride, count, shape.blocks, dcp::kBlake3Iv,
                    shape.counter, shape.increment, shape.flags, shape.flagsStart, shape.flagsEnd,
                    expected.data());
                kernel.hashMany(input.data(), shape.stride, count, shape.blocks, dcp::kBlake3Iv,
                    shape.counter, shape.increment, shape.flags, shape.flagsStart, shape.flagsEnd,
                    actual.data());
                ASSERT_EQ(actual, expected) << kernel.name << ", " << count << " " << shape.what;
            }
    }
}

// A message cut into subtrees of a power of two chunks, hashed on threads of their own and
// joined in order, with the rest (at least one byte) added as bytes: b3sum's digest.
TEST(Blake3Subtrees, SubtreesHashedOnSeveralThreadsJoinToTheDigest)
{
    for (const std::size_t length : {2049, 263169, 1049601, 2098176})
        for (const uint64_t pieceChunks : {1, 2, 16, 64, 256}) {
            const std::string message = MessagePattern(length);
            const uint64_t pieceBytes = pieceChunks * dcp::kBlake3ChunkBytes;
            // The - 1 keeps a last byte out of the subtrees: 2098176 bytes are exactly 2049
            // chunks, yet pieces of one chunk number 2048 and leave 1024 bytes. For 2049 bytes and
            // pieces of 16 chunks the result is 0, and the whole message goes in as bytes.
            const uint64_t pieces = (length - 1) / pieceBytes;
            // Sized before the threads start: each writes only its own elements, so no lock is
            // needed and nothing is reallocated under them.
            std::vector<TDCP_blake3::TChainingValue> values(pieces);
            std::vector<std::thread> threads;
            const unsigned threadCount = 4;
            for (unsigned t = 0; t < threadCount; ++t)
                threads.emplace_back([&, t] {
                    // Thread 1 takes pieces 1, 5, 9 and so on; with fewer than four pieces some
                    // threads do nothing.
                    for (uint64_t piece = t; piece < pieces; piece += threadCount)
                        values[piece] = TDCP_blake3::SubtreeChainingValue(
                            reinterpret_cast<const uint8_t*>(message.data()) + piece * pieceBytes,
                            pieceChunks, piece * pieceChunks);
                });
            // The values may be read only after every thread has finished.
            for (std::thread& thread : threads)
                thread.join();
            TDCP_blake3 hash;
            hash.Initialize();
            for (const TDCP_blake3::TChainingValue& value : values)
                hash.AddSubtree(value, pieceChunks);
            const std::size_t tail = pieces * pieceBytes;
            hash.AddBytes(message.data() + tail, uint32_t(length - tail));
            EXPECT_EQ(Finish(hash), PatternHex(length))
                << length << " bytes in subtrees of " << pieceChunks << " chunks";
        }
}

// Bytes, then subtrees, then bytes again, wherever the boundaries allow them.
TEST(Blake3Subtrees, SubtreesAndBytesMixInOneMessage)
{
    const std::size_t length = 263169; // 257 chunks and a byte
    const std::string message = MessagePattern(length);
    const auto* bytes = reinterpret_cast<const uint8_t*>(message.data());
    constexpr uint64_t chunk = dcp::kBlake3ChunkBytes;
    TDCP_blake3 hash;
    hash.Initialize();
    // Each subtree starts at a multiple of its own size: 2 chunks at chunk 2, 8 at 8, then 16, 32,
    // 64 and 128, each doubling what came before. The last argument of SubtreeChainingValue
    // repeats that starting chunk.
    hash.AddBytes(bytes, 2 * chunk);
    hash.AddSubtree(TDCP_blake3::SubtreeChainingValue(bytes + 2 * chunk, 2, 2), 2);
    hash.AddBytes(bytes + 4 * chunk, 4 * chunk);
    hash.AddSubtree(TDCP_blake3::SubtreeChainingValue(bytes + 8 * chunk, 8, 8), 8);
    hash.AddSubtree(TDCP_blake3::SubtreeChainingValue(bytes + 16 * chunk, 16, 16), 16);
    hash.AddSubtree(TDCP_blake3::SubtreeChainingValue(bytes + 32 * chunk, 32, 32), 32);
    hash.AddSubtree(TDCP_blake3::SubtreeChainingValue(bytes + 64 * chunk, 64, 64), 64);
    hash.AddSubtree(TDCP_blake3::SubtreeChainingValue(bytes + 128 * chunk, 128, 128), 128);
    // The remaining 1025 bytes: one whole chunk and a byte.
    hash.AddBytes(bytes + 256 * chunk, uint32_t(length - 256 * chunk));
    EXPECT_EQ(Finish(hash), PatternHex(length));
}

TEST(Blake3Subtrees, ASubtreeWhereTheMessageIsNotAtItsStartIsRefused)
{
    const std::string message = MessagePattern(8 * dcp::kBlake3ChunkBytes);
    // One value serves every case, as the refusals depend on the position and the chunk count.
    const auto value
        = TDCP_blake3::SubtreeChainingValue(reinterpret_cast<const uint8_t*>(message.data()), 4, 0);
    TDCP_blake3 hash;
    // Before Initialize there is no message to add to, which is a different exception from a
    // misplaced subtree's.
    EXPECT_THROW(hash.AddSubtree(value, 4), EDCP_hash);
    struct Case
    {
        const char* what;
        std::size_t bytesBefore;
        uint64_t chunks;
    };
    // One byte in, even a single chunk is misplaced; at chunk 2 a subtree of 4 is, since 2 is no
    // multiple of 4. The last two cases stand at position 0, so only their size can be at fault.
    const Case refused[] = {
        {"inside a chunk", 1, 1},
        {"at a chunk not a multiple of the subtree's", 2 * dcp::kBlake3ChunkBytes, 4},
        {"of a size not a power of two", 0, 3},
        {"of no chunks", 0, 0},
    };
    for (const Case& c : refused) {
        // Starts a new message, so the bytes of the previous case do not shift this one's
        // position.
        hash.Initialize();
        hash.AddBytes(message.data(), uint32_t(c.bytesBefore));
        EXPECT_THROW(hash.AddSubtree(value, c.chunks), std::logic_error) << c.what;
    }
    // Alone, a subtree's value has no root: the digest is refused and the state wiped.
    hash.Initialize();
    // Accepted, since position 0 suits any size; the refusal comes at Finalize. BLAKE3 marks the
    // root in the last compression, and this value was already compressed without that mark.
    hash.AddSubtree(value, 4);
    uint8_t digest[32];
    EXPECT_THROW(hash.Finalize(digest), std::logic_error);
    EXPECT_FALSE(hash.Initialized());
}
