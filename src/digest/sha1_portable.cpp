/*
 * Folds whole 64-byte blocks into a running five-word SHA-1 state using ordinary integer
 * arithmetic. Each block fills a 16-word window, and 80 macro steps then mix one schedule word
 * each into working copies of the state. From step 16 on, the word is produced inside the step by
 * overwriting the oldest entry of the window, so the steps depend on running in exactly the
 * written order. The working copies are finally added to the state, which the next block starts
 * from. Padding is left to the caller.
 */
#include "DCPcrypt2.h"
#include "sha1_kernels.h"

namespace dcp {
namespace {

// The count must lie between 1 and 31, since 0 would cause an undefined shift by 32. This code
// uses 1, 5 and 30.
inline uint32_t RotateLeft(uint32_t x, int count)
{
    return (x << count) | (x >> (32 - count));
}

// Picks c's bit where b is set and d's where it is clear, without needing ~b. With b = 1100, c =
// 1010, d = 0110: c ^ d is 1100, masking with b leaves 1100, and the xor with d gives 1010.
#define SHA1_CH(b, c, d) (((c ^ d) & b) ^ d)
// Serves two phases, steps 20 to 39 and 60 to 79, which differ only in their constant. The
// operands carry no parentheses of their own, so pass plain variables.
#define SHA1_PARITY(b, c, d) (b ^ c ^ d)
// The two terms have no common bit, so adding them equals or-ing them.
#define SHA1_MAJ(b, c, d) ((b & c) + (d & (b ^ c)))

// One step with the five words renamed instead of moved: the new A lands in e, and b becomes
// the new C. The previous step's result a is added last, which keeps the chain between steps to
// a rotation and an addition.
#define SHA1_STEP(f, a, b, c, d, e, w, k)                                                          \
    e += w + k;                                                                                    \
    e += f(b, c, d);                                                                               \
    e += RotateLeft(a, 5);                                                                         \
    b = RotateLeft(b, 30)

// Schedule word t for t >= 16, kept in a window of the last 16 words: computed inside the steps,
// the expansion overlaps the dependency chain of the steps instead of running before them.
#define SHA1_EXPAND(t)                                                                             \
    (w[(t)&15] = RotateLeft(w[((t)-3) & 15] ^ w[((t)-8) & 15] ^ w[((t)-14) & 15] ^ w[(t)&15], 1))

} // namespace

// Updates hash[0..4] in place and reads 64 * blocks bytes from input. With zero blocks the state
// is left unchanged.
void Sha1CompressPortable(uint32_t* hash, const uint8_t* input, std::size_t blocks)
{
    // Sixteen words suffice for all 80 steps because a schedule word depends on nothing older than
    // the word 16 places before it.
    uint32_t w[16];
    for (std::size_t n = 0; n < blocks; ++n, input += 64) {
        // SHA-1 takes its words most significant byte first, the opposite of MD5, so the two
        // kernels' loaders are not interchangeable. All 16 entries are refilled here, which
        // discards the expanded words left by the previous block.
        for (int t = 0; t < 16; ++t)
            w[t] = LoadBE32(input + 4 * t);
        // The steps destroy these copies, while hash keeps the block's starting value for the
        // additions at the end.
        uint32_t a = hash[0];
        uint32_t b = hash[1];
        uint32_t c = hash[2];
        uint32_t d = hash[3];
        uint32_t e = hash[4];

        // Steps 0 to 19
        SHA1_STEP(SHA1_CH, a, b, c, d, e, w[0], 0x5A827999);
        // Step 0 left the new A in e and the rotated b as the new C, so this step passes e first
        // and a second. Each later call shifts the names by one place in the same way.
        SHA1_STEP(SHA1_CH, e, a, b, c, d, w[1], 0x5A827999);
        SHA1_STEP(SHA1_CH, d, e, a, b, c, w[2], 0x5A827999);
        SHA1_STEP(SHA1_CH, c, d, e, a, b, w[3], 0x5A827999);
        SHA1_STEP(SHA1_CH, b, c, d, e, a, w[4], 0x5A827999);
        // After five steps every name is back in its first position, so the argument order repeats
        // with a period of five.
        SHA1_STEP(SHA1_CH, a, b, c, d, e, w[5], 0x5A827999);
        SHA1_STEP(SHA1_CH, e, a, b, c, d, w[6], 0x5A827999);
        SHA1_STEP(SHA1_CH, d, e, a, b, c, w[7], 0x5A827999);
        SHA1_STEP(SHA1_CH, c, d, e, a, b, w[8], 0x5A827999);
        SHA1_STEP(SHA1_CH, b, c, d, e, a, w[9], 0x5A827999);
        SHA1_STEP(SHA1_CH, a, b, c, d, e, w[10], 0x5A827999);
        SHA1_STEP(SHA1_CH, e, a, b, c, d, w[11], 0x5A827999);
        SHA1_STEP(SHA1_CH, d, e, a, b, c, w[12], 0x5A827999);
        SHA1_STEP(SHA1_CH, c, d, e, a, b, w[13], 0x5A827999);
        SHA1_STEP(SHA1_CH, b, c, d, e, a, w[14], 0x5A827999);
        SHA1_STEP(SHA1_CH, a, b, c, d, e, w[15], 0x5A827999);
        // First expanded word: t = 16 combines w[13], w[8], w[2] and w[0] and stores the result in
        // w[0], whose old value is not needed again. Expansion writes to the window, so it must
        // happen once per step and in rising t; the step macro evaluates this argument only once
        // for that reason to hold.
        SHA1_STEP(SHA1_CH, e, a, b, c, d, SHA1_EXPAND(16), 0x5A827999);
        SHA1_STEP(SHA1_CH, d, e, a, b, c, SHA1_EXPAND(17), 0x5A827999);
        SHA1_STEP(SHA1_CH, c, d, e, a, b, SHA1_EXPAND(18), 0x5A827999);
        SHA1_STEP(SHA1_CH, b, c, d, e, a, SHA1_EXPAND(19), 0x5A827999);
        // Steps 20 to 39
        SHA1_STEP(SHA1_PARITY, a, b, c, d, e, SHA1_EXPAND(20), 0x6ED9EBA1);
        // Each phase has 20 steps, a multiple of five, so it opens with the names in the order a,
        // b, c, d, e.
        SHA1_STEP(SHA1_PARITY, e, a, b, c, d, SHA1_EXPAND(21), 0x6ED9EBA1);
        SHA1_STEP(SHA1_PARITY, d, e, a, b, c, SHA1_EXPAND(22), 0x6ED9EBA1);
        SHA1_STEP(SHA1_PARITY, c, d, e, a, b, SHA1_EXPAND(23), 0x6ED9EBA1);
        SHA1_STEP(SHA1_PARITY, b, c, d, e, a, SHA1_EXPAND(24), 0x6ED9EBA1);
        SHA1_STEP(SHA1_PARITY, a, b, c, d, e, SHA1_EXPAND(25), 0x6ED9EBA1);
        SHA1_STEP(SHA1_PARITY, e, a, b, c, d, SHA1_EXPAND(26), 0x6ED9EBA1);
        SHA1_STEP(SHA1_PARITY, d, e, a, b, c, SHA1_EXPAND(27), 0x6ED9EBA1);
        SHA1_STEP(SHA1_PARITY, c, d, e, a, b, SHA1_EXPAND(28), 0x6ED9EBA1);
        SHA1_STEP(SHA1_PARITY, b, c, d, e, a, SHA1_EXPAND(29), 0x6ED9EBA1);
        SHA1_STEP(SHA1_PARITY, a, b, c, d, e, SHA1_EXPAND(30), 0x6ED9EBA1);
        SHA1_STEP(SHA1_PARITY, e, a, b, c, d, SHA1_EXPAND(31), 0x6ED9EBA1);
        // By now steps 16 to 31 have replaced the whole window, so from here on expanded words are
        // derived from expanded words alone: t = 32 reads words 29, 24, 18 and 16 from slots 13,
        // 8, 2 and 0.
        SHA1_STEP(SHA1_PARITY, d, e, a, b, c, SHA1_EXPAND(32), 0x6ED9EBA1);
        SHA1_STEP(SHA1_PARITY, c, d, e, a, b, SHA1_EXPAND(33), 0x6ED9EBA1);
        SHA1_STEP(SHA1_PARITY, b, c, d, e, a, SHA1_EXPAND(34), 0x6ED9EBA1);
        SHA1_STEP(SHA1_PARITY, a, b, c, d, e, SHA1_EXPAND(35), 0x6ED9EBA1);
        SHA1_STEP(SHA1_PARITY, e, a, b, c, d, SHA1_EXPAND(36), 0x6ED9EBA1);
        SHA1_STEP(SHA1_PARITY, d, e, a, b, c, SHA1_EXPAND(37), 0x6ED9EBA1);
        SHA1_STEP(SHA1_PARITY, c, d, e, a, b, SHA1_EXPAND(38), 0x6ED9EBA1);
        SHA1_STEP(SHA1_PARITY, b, c, d, e, a, SHA1_EXPAND(39), 0x6ED9EBA1);
        // Steps 40 to 59
        SHA1_STEP(SHA1_MAJ, a, b, c, d, e, SHA1_EXPAND(40), 0x8F1BBCDC);
        // The majority function gives each bit the value held by at least two inputs. With b =
        // 1100, c = 1010, d = 0110 the terms are 1000 and 0110, which add up to 1110.
        SHA1_STEP(SHA1_MAJ, e, a, b, c, d, SHA1_EXPAND(41), 0x8F1BBCDC);
        SHA1_STEP(SHA1_MAJ, d, e, a, b, c, SHA1_EXPAND(42), 0x8F1BBCDC);
        SHA1_STEP(SHA1_MAJ, c, d, e, a, b, SHA1_EXPAND(43), 0x8F1BBCDC);
        SHA1_STEP(SHA1_MAJ, b, c, d, e, a, SHA1_EXPAND(44), 0x8F1BBCDC);
        SHA1_STEP(SHA1_MAJ, a, b, c, d, e, SHA1_EXPAND(45), 0x8F1BBCDC);
        SHA1_STEP(SHA1_MAJ, e, a, b, c, d, SHA1_EXPAND(46), 0x8F1BBCDC);
        SHA1_STEP(SHA1_MAJ, d, e, a, b, c, SHA1_EXPAND(47), 0x8F1BBCDC);
        SHA1_STEP(SHA1_MAJ, c, d, e, a, b, SHA1_EXPAND(48), 0x8F1BBCDC);
        SHA1_STEP(SHA1_MAJ, b, c, d, e, a, SHA1_EXPAND(49), 0x8F1BBCDC);
        SHA1_STEP(SHA1_MAJ, a, b, c, d, e, SHA1_EXPAND(50), 0x8F1BBCDC);
        SHA1_STEP(SHA1_MAJ, e, a, b, c, d, SHA1_EXPAND(51), 0x8F1BBCDC);
        SHA1_STEP(SHA1_MAJ, d, e, a, b, c, SHA1_EXPAND(52), 0x8F1BBCDC);
        SHA1_STEP(SHA1_MAJ, c, d, e, a, b, SHA1_EXPAND(53), 0x8F1BBCDC);
        SHA1_STEP(SHA1_MAJ, b, c, d, e, a, SHA1_EXPAND(54), 0x8F1BBCDC);
        SHA1_STEP(SHA1_MAJ, a, b, c, d, e, SHA1_EXPAND(55), 0x8F1BBCDC);
        SHA1_STEP(SHA1_MAJ, e, a, b, c, d, SHA1_EXPAND(56), 0x8F1BBCDC);
        SHA1_STEP(SHA1_MAJ, d, e, a, b, c, SHA1_EXPAND(57), 0x8F1BBCDC);
        SHA1_STEP(SHA1_MAJ, c, d, e, a, b, SHA1_EXPAND(58), 0x8F1BBCDC);
        SHA1_STEP(SHA1_MAJ, b, c, d, e, a, SHA1_EXPAND(59), 0x8F1BBCDC);
        // Steps 60 to 79
        SHA1_STEP(SHA1_PARITY, a, b, c, d, e, SHA1_EXPAND(60), 0xCA62C1D6);
        // Parity again, as in steps 20 to 39; only the constant tells the two phases apart.
        SHA1_STEP(SHA1_PARITY, e, a, b, c, d, SHA1_EXPAND(61), 0xCA62C1D6);
        SHA1_STEP(SHA1_PARITY, d, e, a, b, c, SHA1_EXPAND(62), 0xCA62C1D6);
        SHA1_STEP(SHA1_PARITY, c, d, e, a, b, SHA1_EXPAND(63), 0xCA62C1D6);
        SHA1_STEP(SHA1_PARITY, b, c, d, e, a, SHA1_EXPAND(64), 0xCA62C1D6);
        SHA1_STEP(SHA1_PARITY, a, b, c, d, e, SHA1_EXPAND(65), 0xCA62C1D6);
        SHA1_STEP(SHA1_PARITY, e, a, b, c, d, SHA1_EXPAND(66), 0xCA62C1D6);
        SHA1_STEP(SHA1_PARITY, d, e, a, b, c, SHA1_EXPAND(67), 0xCA62C1D6);
        SHA1_STEP(SHA1_PARITY, c, d, e, a, b, SHA1_EXPAND(68), 0xCA62C1D6);
        SHA1_STEP(SHA1_PARITY, b, c, d, e, a, SHA1_EXPAND(69), 0xCA62C1D6);
        SHA1_STEP(SHA1_PARITY, a, b, c, d, e, SHA1_EXPAND(70), 0xCA62C1D6);
        SHA1_STEP(SHA1_PARITY, e, a, b, c, d, SHA1_EXPAND(71), 0xCA62C1D6);
        SHA1_STEP(SHA1_PARITY, d, e, a, b, c, SHA1_EXPAND(72), 0xCA62C1D6);
        SHA1_STEP(SHA1_PARITY, c, d, e, a, b, SHA1_EXPAND(73), 0xCA62C1D6);
        SHA1_STEP(SHA1_PARITY, b, c, d, e, a, SHA1_EXPAND(74), 0xCA62C1D6);
        SHA1_STEP(SHA1_PARITY, a, b, c, d, e, SHA1_EXPAND(75), 0xCA62C1D6);
        SHA1_STEP(SHA1_PARITY, e, a, b, c, d, SHA1_EXPAND(76), 0xCA62C1D6);
        SHA1_STEP(SHA1_PARITY, d, e, a, b, c, SHA1_EXPAND(77), 0xCA62C1D6);
        SHA1_STEP(SHA1_PARITY, c, d, e, a, b, SHA1_EXPAND(78), 0xCA62C1D6);
        // Step 79 ends the sixteenth cycle of five, so a to e again hold the words A to E in order
        // and can be added to hash without reordering.
        SHA1_STEP(SHA1_PARITY, b, c, d, e, a, SHA1_EXPAND(79), 0xCA62C1D6);

        // The sums wrap modulo 2^32 as SHA-1 requires. Without them the steps could be run
        // backwards from the result.
        hash[0] += a;
        hash[1] += b;
        hash[2] += c;
        hash[3] += d;
        hash[4] += e;
    }
    // The window ends up holding words 64 to 79 of the last block, and the recurrence can be run
    // backwards from any 16 consecutive words to the message itself, so these are wiped too.
    SecureZero(w, sizeof w);
}

} // namespace dcp
