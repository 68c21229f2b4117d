// SHA-512 compression for CPUs with AVX2, BMI1 and BMI2 (System V x86-64):
//
//   void dcp::Sha512CompressAvx2(uint64_t* hash, const uint8_t* input, std::size_t blocks);
//
// Blocks go in pairs. The message schedule of both is computed at once in ymm0-ymm7: register j
// holds words 2j and 2j + 1 of the first block in its low half and the same two words of the
// second block in its high half (a ring of eight pairs, the sixteen-word window). W + K of both
// blocks is stored on the stack, 32 bytes per pair: the first block's two words, then the second
// block's. The steps run in the integer units from the stored values, with rorx and andn, which
// neither clobber flags nor need copies. The first block's steps carry the vector work (every
// second step computes the pair sixteen steps ahead); the second block's steps carry none. A last
// single block goes through the same code with itself in both halves. The stored schedule, the
// chaining copy and the vector registers are cleared before returning.
//
// Written in assembly because compiled code (GCC 12) kept the eight pairs on the stack, so that
// each pair waited for the store of the one before it, and the first block's steps ran a third
// slower than the second's.

        .intel_syntax noprefix
        .text

// The working variables a to h.
#define RA rax
#define RB rbx
#define RC rcx
#define RD rdx
#define RE r8
#define RF r9
#define RG r10
#define RH r11
// Step temporaries: T0 scratch; S0 carries Σ0(a) into the next step, which adds it to its a (the
// previous step's h); TX and TY alternate as a ^ b of this step and b ^ c of the next; FE carries
// e as the next step's f. S0 and FE are scratch as well between those uses.
#define T0 r12
#define S0 r13
#define TX r14
#define TY r15
#define FE rdi
// The W + K of the current sixteen steps, and the constants of the pairs being computed.
#define KW rsi
#define KP rbp

// Stack frame, aligned to 64 bytes.
#define WK 0              // 40 pairs of W + K, 32 bytes each
#define HASHES 1280       // H0 to H7
#define HASH_PTR 1344
#define INPUT_PTR 1360
#define BLOCKS_LEFT 1368
#define SAVED_RSP 1376
#define FIRST_END 1384    // KW after the first block's sixty-four steps with vector work
#define SECOND_END 1392   // KW after the second block's eighty steps
#define FRAME 1408

// One step: h += Σ1(e) + Ch(e, f, g) + K + W; d += h; h += Maj(a, b, c), and Σ0(a) is left in S0
// for the next step, which adds it to its a (this step's h) first. Ch(e, f, g) = (e & f) +
// (~e & g), as the two have no bit in common; Maj(a, b, c) = ((a ^ b) & (b ^ c)) ^ b. `bc` holds
// b ^ c on entry; `ab` is set to a ^ b. 22 integer operations and two register copies; the order
// puts e's chain (Σ1(e), Ch, h, d) ahead of a's, which measured a few per cent faster than a's
// first.
#define STEP(a, b, c, d, e, f, g, h, ab, bc, kw) \
        lea     a, [a + S0];            /* the previous step's Σ0 */ \
        add     h, kw;                  \
        rorx    T0, e, 41;              \
        and     FE, e;                  /* e & f */ \
        mov     ab, a;                  \
        rorx    S0, e, 18;              \
        lea     h, [h + FE];            \
        xor     ab, b;                  /* a ^ b */ \
        andn    FE, e, g;               /* ~e & g */ \
        xor     T0, S0;                 \
        rorx    S0, e, 14;              \
        and     bc, ab;                 \
        lea     h, [h + FE];            \
        xor     T0, S0;                 /* Σ1(e) */ \
        xor     bc, b;                  /* Maj(a, b, c) */ \
        rorx    FE, a, 39;              \
        lea     h, [h + T0];            \
        rorx    S0, a, 34;              \
        rorx    T0, a, 28;              \
        lea     d, [d + h];             \
        xor     S0, FE;                 \
        lea     h, [h + bc];            \
        xor     S0, T0;                 /* Σ0(a) */ \
        mov     FE, e

// Pair `p0` (the ring slot of pair j, holding pair j - 8) becomes pair j from the pairs j - 8,
// j - 7, j - 4, j - 3 and j - 1: W[t] = σ1(W[t-2]) + W[t-7] + σ0(W[t-15]) + W[t-16]. Its W + K
// goes to `out`; `k` is the address of K[2j]. In two halves, placed before two steps.
#define NEXT_A(p0, p1, p4, p5) \
        vpalignr ymm8, p1, p0, 8;       /* W[t-15], W[t-14] */ \
        vpalignr ymm9, p5, p4, 8;       /* W[t-7], W[t-6] */ \
        vpsrlq  ymm10, ymm8, 1;         \
        vpsllq  ymm11, ymm8, 63;        \
        vpaddq  p0, p0, ymm9;           \
        vpxor   ymm10, ymm10, ymm11;    \
        vpshufb ymm11, ymm8, ymm14;     /* rotation by 8 */ \
        vpsrlq  ymm8, ymm8, 7;          \
        vpxor   ymm10, ymm10, ymm11;    \
        vpxor   ymm10, ymm10, ymm8;     /* σ0 */ \
        vpaddq  p0, p0, ymm10

#define NEXT_B(p0, p7, k, out) \
        vpsrlq  ymm8, p7, 19;           \
        vpsllq  ymm9, p7, 45;           \
        vpsrlq  ymm10, p7, 61;          \
        vpsllq  ymm11, p7, 3;           \
        vpxor   ymm8, ymm8, ymm9;       \
        vpsrlq  ymm9, p7, 6;            \
        vpxor   ymm10, ymm10, ymm11;    \
        vpxor   ymm8, ymm8, ymm9;       \
        vpxor   ymm8, ymm8, ymm10;      /* σ1 */ \
        vpaddq  p0, p0, ymm8;           \
        vbroadcasti128 ymm9, xmmword ptr k; \
        vpaddq  ymm9, ymm9, p0;         \
        vmovdqa ymmword ptr out, ymm9

// Eight steps of one block, which bring the names back where they started. `o` is the offset of
// the block's words in a pair (0 or 16); X0 to X7 are put before the steps 0, 1, ..., 7.
#define EIGHT(base, o, X0, X1, X2, X3, X4, X5, X6, X7) \
        X0; STEP(RA, RB, RC, RD, RE, RF, RG, RH, TX, TY, [KW + base + o]); \
        X1; STEP(RH, RA, RB, RC, RD, RE, RF, RG, TY, TX, [KW + base + o + 8]); \
        X2; STEP(RG, RH, RA, RB, RC, RD, RE, RF, TX, TY, [KW + base + o + 32]); \
        X3; STEP(RF, RG, RH, RA, RB, RC, RD, RE, TY, TX, [KW + base + o + 40]); \
        X4; STEP(RE, RF, RG, RH, RA, RB, RC, RD, TX, TY, [KW + base + o + 64]); \
        X5; STEP(RD, RE, RF, RG, RH, RA, RB, RC, TY, TX, [KW + base + o + 72]); \
        X6; STEP(RC, RD, RE, RF, RG, RH, RA, RB, TX, TY, [KW + base + o + 96]); \
        X7; STEP(RB, RC, RD, RE, RF, RG, RH, RA, TY, TX, [KW + base + o + 104])

// The pair in ring slot s, computed over two steps: from KW + 256 on (sixteen steps ahead),
// with the constants at KP.
#define NA(s0, s1, s4, s5) NEXT_A(ymm##s0, ymm##s1, ymm##s4, ymm##s5)
#define NB(s0, s7) NEXT_B(ymm##s0, ymm##s7, [KP + 16 * s0], [KW + 256 + 32 * s0])

// Before a block: no Σ0 pending, b ^ c, and e's copy as f.
#define START_BLOCK \
        xor     S0, S0;                 \
        mov     TY, RB;                 \
        xor     TY, RC;                 \
        mov     FE, RF

// After a block: the pending Σ0, then the sums with the chaining values, kept in the frame.
#define ADD_HASH(r, i) \
        add     r, [rsp + HASHES + 8 * i]; \
        mov     [rsp + HASHES + 8 * i], r
#define ADD_TO_HASHES \
        add     RA, S0;                 \
        ADD_HASH(RA, 0); ADD_HASH(RB, 1); ADD_HASH(RC, 2); ADD_HASH(RD, 3); \
        ADD_HASH(RE, 4); ADD_HASH(RF, 5); ADD_HASH(RG, 6); ADD_HASH(RH, 7)

// Pair j of the two blocks at T0 and TX into ymm<j>, its W + K stored.
#define LOAD_PAIR(j) \
        vmovdqu xmm##j, xmmword ptr [T0 + 16 * j]; \
        vinserti128 ymm##j, ymm##j, xmmword ptr [TX + 16 * j], 1; \
        vpshufb ymm##j, ymm##j, ymm15;  \
        vbroadcasti128 ymm8, xmmword ptr [rip + .Lk + 16 * j]; \
        vpaddq  ymm8, ymm8, ymm##j;     \
        vmovdqa ymmword ptr [rsp + WK + 32 * j], ymm8

// Saving and restoring a register, with its unwinding information.
#define PUSH(r) push r; .cfi_adjust_cfa_offset 8; .cfi_rel_offset r, 0
#define POP(r) pop r; .cfi_adjust_cfa_offset -8; .cfi_restore r

        .globl  _ZN3dcp18Sha512CompressAvx2EPmPKhm
        .type   _ZN3dcp18Sha512CompressAvx2EPmPKhm, @function
        .p2align 6
_ZN3dcp18Sha512CompressAvx2EPmPKhm:
        .cfi_startproc
        endbr64
        test    rdx, rdx
        jz      .Lreturn
        PUSH(rbp)
        PUSH(rbx)
        PUSH(r12)
        PUSH(r13)
        PUSH(r14)
        PUSH(r15)
        mov     rax, rsp
        .cfi_def_cfa_register rax
        sub     rsp, FRAME
        and     rsp, -64
        mov     [rsp + SAVED_RSP], rax
        // From here on the frame's address is [rsp + SAVED_RSP] + 56 (DW_CFA_def_cfa_expression:
        // DW_OP_breg7 SAVED_RSP, DW_OP_deref, DW_OP_plus_uconst 56).
        .cfi_escape 0x0f, 0x06, 0x77, 0xe0, 0x0a, 0x06, 0x23, 0x38
        mov     [rsp + HASH_PTR], rdi
        mov     [rsp + INPUT_PTR], rsi
        mov     [rsp + BLOCKS_LEFT], rdx
        lea     rax, [rsp + WK + 1024]
        mov     [rsp + FIRST_END], rax
        lea     rax, [rsp + WK + 1280]
        mov     [rsp + SECOND_END], rax
        vmovdqu ymm0, [rdi]
        vmovdqu ymm1, [rdi + 32]
        vmovdqa [rsp + HASHES], ymm0
        vmovdqa [rsp + HASHES + 32], ymm1
        mov     RA, [rdi]
        mov     RB, [rdi + 8]
        mov     RC, [rdi + 16]
        mov     RD, [rdi + 24]
        mov     RE, [rdi + 32]
        mov     RF, [rdi + 40]
        mov     RG, [rdi + 48]
        mov     RH, [rdi + 56]
        vmovdqa ymm14, [rip + .Lrotate8]
        vmovdqa ymm15, [rip + .Lbig_endian]

.Lpair:
        mov     T0, [rsp + INPUT_PTR]
        lea     TX, [T0 + 128]
        cmp     qword ptr [rsp + BLOCKS_LEFT], 1
        cmove   TX, T0                  // a single block: itself as the second
        LOAD_PAIR(0); LOAD_PAIR(1); LOAD_PAIR(2); LOAD_PAIR(3)
        LOAD_PAIR(4); LOAD_PAIR(5); LOAD_PAIR(6); LOAD_PAIR(7)
        START_BLOCK
        lea     KW, [rsp + WK]
        lea     KP, [rip + .Lk + 128]

        // The first block's steps 0 to 63, computing pairs 8 to 39 on the way.
        .p2align 5
.Lfirst:
        EIGHT(0, 0, NA(0, 1, 4, 5), NB(0, 7), NA(1, 2, 5, 6), NB(1, 0),
                    NA(2, 3, 6, 7), NB(2, 1), NA(3, 4, 7, 0), NB(3, 2));
        EIGHT(128, 0, NA(4, 5, 0, 1), NB(4, 3), NA(5, 6, 1, 2), NB(5, 4),
                      NA(6, 7, 2, 3), NB(6, 5), NA(7, 0, 3, 4), NB(7, 6));
        add     KW, 256
        add     KP, 128
        cmp     KW, [rsp + FIRST_END]
        jb      .Lfirst
        // Steps 64 to 79.
        EIGHT(0, 0, , , , , , , , );
        EIGHT(128, 0, , , , , , , , );
        ADD_TO_HASHES
        cmp     qword ptr [rsp + BLOCKS_LEFT], 1
        je      .Ldone

        // The second block's steps, from the stored values alone.
        START_BLOCK
        lea     KW, [rsp + WK]
        .p2align 5
.Lsecond:
        EIGHT(0, 16, , , , , , , , );
        EIGHT(128, 16, , , , , , , , );
        add     KW, 256
        cmp     KW, [rsp + SECOND_END]
        jb      .Lsecond
        ADD_TO_HASHES
        add     qword ptr [rsp + INPUT_PTR], 256
        sub     qword ptr [rsp + BLOCKS_LEFT], 2
        jnz     .Lpair

.Ldone:
        mov     rdi, [rsp + HASH_PTR]
        vmovdqa ymm0, [rsp + HASHES]
        vmovdqa ymm1, [rsp + HASHES + 32]
        vmovdqu [rdi], ymm0
        vmovdqu [rdi + 32], ymm1
        // The schedule and the chaining values held the message: leave none of it behind.
        vpxor   xmm0, xmm0, xmm0
        lea     rdi, [rsp + WK]
        lea     rsi, [rsp + HASHES + 64]
.Lclear:
        vmovdqa [rdi], ymm0
        vmovdqa [rdi + 32], ymm0
        add     rdi, 64
        cmp     rdi, rsi
        jb      .Lclear
        vzeroall
        mov     rsp, [rsp + SAVED_RSP]
        .cfi_def_cfa rsp, 56
        POP(r15)
        POP(r14)
        POP(r13)
        POP(r12)
        POP(rbx)
        POP(rbp)
.Lreturn:
        ret
        .cfi_endproc
        .size   _ZN3dcp18Sha512CompressAvx2EPmPKhm, .-_ZN3dcp18Sha512CompressAvx2EPmPKhm

        .section .rodata
        .p2align 6
// Byte order within each 64-bit word reversed (the words are big-endian).
.Lbig_endian:
        .byte 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8
        .byte 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8
// Each 64-bit word rotated right by 8 bits.
.Lrotate8:
        .byte 1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15, 8
        .byte 1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15, 8
// K0 to K79.
.Lk:
        .quad 0x428a2f98d728ae22, 0x7137449123ef65cd, 0xb5c0fbcfec4d3b2f, 0xe9b5dba58189dbbc
        .quad 0x3956c25bf348b538, 0x59f111f1b605d019, 0x923f82a4af194f9b, 0xab1c5ed5da6d8118
        .quad 0xd807aa98a3030242, 0x12835b0145706fbe, 0x243185be4ee4b28c, 0x550c7dc3d5ffb4e2
        .quad 0x72be5d74f27b896f, 0x80deb1fe3b1696b1, 0x9bdc06a725c71235, 0xc19bf174cf692694
        .quad 0xe49b69c19ef14ad2, 0xefbe4786384f25e3, 0x0fc19dc68b8cd5b5, 0x240ca1cc77ac9c65
        .quad 0x2de92c6f592b0275, 0x4a7484aa6ea6e483, 0x5cb0a9dcbd41fbd4, 0x76f988da831153b5
        .quad 0x983e5152ee66dfab, 0xa831c66d2db43210, 0xb00327c898fb213f, 0xbf597fc7beef0ee4
        .quad 0xc6e00bf33da88fc2, 0xd5a79147930aa725, 0x06ca6351e003826f, 0x142929670a0e6e70
        .quad 0x27b70a8546d22ffc, 0x2e1b21385c26c926, 0x4d2c6dfc5ac42aed, 0x53380d139d95b3df
        .quad 0x650a73548baf63de, 0x766a0abb3c77b2a8, 0x81c2c92e47edaee6, 0x92722c851482353b
        .quad 0xa2bfe8a14cf10364, 0xa81a664bbc423001, 0xc24b8b70d0f89791, 0xc76c51a30654be30
        .quad 0xd192e819d6ef5218, 0xd69906245565a910, 0xf40e35855771202a, 0x106aa07032bbd1b8
        .quad 0x19a4c116b8d2d0c8, 0x1e376c085141ab53, 0x2748774cdf8eeb99, 0x34b0bcb5e19b48a8
        .quad 0x391c0cb3c5c95a63, 0x4ed8aa4ae3418acb, 0x5b9cca4f7763e373, 0x682e6ff3d6b2b8a3
        .quad 0x748f82ee5defb2fc, 0x78a5636f43172f60, 0x84c87814a1f0ab72, 0x8cc702081a6439ec
        .quad 0x90befffa23631e28, 0xa4506cebde82bde9, 0xbef9a3f7b2c67915, 0xc67178f2e372532b
        .quad 0xca273eceea26619c, 0xd186b8c721c0c207, 0xeada7dd6cde0eb1e, 0xf57d4f7fee6ed178
        .quad 0x06f067aa72176fba, 0x0a637dc5a2c898a6, 0x113f9804bef90dae, 0x1b710b35131c471b
        .quad 0x28db77f523047d84, 0x32caab7b40c72493, 0x3c9ebe0a15c9bebc, 0x431d67c49c100d4c
        .quad 0x4cc5d4becb3e42b6, 0x597f299cfc657e2a, 0x5fcb6fab3ad6faec, 0x6c44198c4a475817

        .section .note.GNU-stack, "", @progbits
