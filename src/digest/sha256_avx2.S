// SHA-256 compression for CPUs with AVX2, BMI1 and BMI2 (System V x86-64):
//
//   void dcp::Sha256CompressAvx2(uint32_t* hash, const uint8_t* input, std::size_t blocks);
//
// The same plan as sha512_avx2.S, with 32-bit words. Blocks go in pairs. The message schedule of
// both is computed at once in ymm0-ymm3: register j holds words 4j to 4j + 3 of the first block in
// its low half and the same four words of the second block in its high half (a ring of four
// groups, the sixteen-word window). W + K of both blocks is stored on the stack, 32 bytes per
// group: the first block's four words, then the second block's. The steps run in the integer units
// from the stored values, with rorx and andn. The first block's steps carry the vector work (every
// four steps compute the group sixteen steps ahead); the second block's steps carry none. A last
// single block goes through the same code with itself in both halves. The stored schedule, the
// chaining copy and the vector registers are cleared before returning.

        .intel_syntax noprefix
        .text

// The working variables a to h.
#define RA eax
#define RB ebx
#define RC ecx
#define RD edx
#define RE r8d
#define RF r9d
#define RG r10d
#define RH r11d
// Step temporaries: T0 and S0 scratch; TX and TY alternate as a ^ b of this step and b ^ c of the
// next; FE carries e as the next step's f, and is scratch as well between those uses.
#define T0 r12d
#define S0 r13d
#define TX r14d
#define TY r15d
#define FE edi
// The W + K of the current sixteen steps, and the constants of the groups being computed.
#define KW rsi
#define KP rbp

// Stack frame, aligned to 64 bytes.
#define WK 0              // 16 groups of W + K, 32 bytes each
#define HASHES 512        // H0 to H7
#define HASH_PTR 544
#define INPUT_PTR 560
#define BLOCKS_LEFT 568
#define SAVED_RSP 576
#define FIRST_END 584     // KW after the first block's forty-eight steps with vector work
#define SECOND_END 592    // KW after the second block's sixty-four steps
#define FRAME 640

// One step: d += h + K + W + Ch(e, f, g) + Σ1(e), which is the new e; h += K + W + Ch(e, f, g) +
// Σ1(e) + Maj(a, b, c) + Σ0(a), the new a. T1 goes to d and h piece by piece, so the new e waits
// for e only through Σ1 and one addition. Ch(e, f, g) = (e & f) + (~e & g), as the two have no bit
// in common; Maj(a, b, c) = ((a ^ b) & (b ^ c)) ^ b. `bc` holds b ^ c on entry; `ab` is set to
// a ^ b. Measured a few per cent faster than T1 summed once and added to d (two additions fewer,
// one more on e's chain), the order sha512_avx2.S keeps.
#define STEP(a, b, c, d, e, f, g, h, ab, bc, kw) \
        add     h, kw;                  /* h + K + W */ \
        rorx    T0, e, 25;              \
        and     FE, e;                  /* e & f */ \
        rorx    S0, e, 11;              \
        add     d, h;                   /* d + h + K + W */ \
        xor     T0, S0;                 \
        andn    S0, e, g;               /* ~e & g */ \
        add     FE, S0;                 /* Ch(e, f, g) */ \
        rorx    S0, e, 6;               \
        add     d, FE;                  \
        add     h, FE;                  \
        xor     T0, S0;                 /* Σ1(e) */ \
        mov     ab, a;                  \
        add     d, T0;                  /* the new e */ \
        add     h, T0;                  /* T1 */ \
        xor     ab, b;                  /* a ^ b */ \
        rorx    T0, a, 22;              \
        and     bc, ab;                 \
        rorx    S0, a, 13;              \
        xor     bc, b;                  /* Maj(a, b, c) */ \
        xor     T0, S0;                 \
        rorx    S0, a, 2;               \
        add     h, bc;                  \
        xor     T0, S0;                 /* Σ0(a) */ \
        mov     FE, e;                  /* f of the next step */ \
        add     h, T0                   /* the new a */

// Group `X0` (the ring slot of group j, holding group j - 4) becomes group j from the groups
// j - 4 to j - 1 (X0 to X3): W[t] = σ1(W[t-2]) + W[t-7] + σ0(W[t-15]) + W[t-16], t = 4j to
// 4j + 3. σ1 of W[t-2] and W[t-1] gives words t and t + 1, whose σ1 then gives words t + 2 and
// t + 3; the 64-bit shifts of a word doubled into both halves of a quadword rotate it. Its W + K
// goes to `out`; `k` is the address of K[4j] (twice). In four quarters, placed before four steps.
#define NEXT_A(X0, X1, X2, X3) \
        vpalignr ymm4, X1, X0, 4;       /* W[t-15] to W[t-12] */ \
        vpalignr ymm5, X3, X2, 4;       /* W[t-7] to W[t-4] */ \
        vpsrld  ymm6, ymm4, 7;          \
        vpslld  ymm7, ymm4, 25;         \
        vpaddd  X0, X0, ymm5;           \
        vpsrld  ymm5, ymm4, 18;         \
        vpxor   ymm6, ymm6, ymm7;       \
        vpslld  ymm7, ymm4, 14

#define NEXT_B(X0, X3) \
        vpsrld  ymm4, ymm4, 3;          \
        vpxor   ymm6, ymm6, ymm5;       \
        vpxor   ymm4, ymm4, ymm7;       \
        vpxor   ymm4, ymm4, ymm6;       /* σ0 */ \
        vpshufd ymm5, X3, 0xFA;         /* W[t-2] and W[t-1], each doubled */ \
        vpaddd  X0, X0, ymm4;           \
        vpsrld  ymm6, ymm5, 10;         \
        vpsrlq  ymm7, ymm5, 17

#define NEXT_C(X0) \
        vpsrlq  ymm5, ymm5, 19;         \
        vpxor   ymm6, ymm6, ymm7;       \
        vpxor   ymm6, ymm6, ymm5;       /* σ1 in dwords 0 and 2 */ \
        vpshufb ymm6, ymm6, ymm12;      /* ... moved to dwords 0 and 1 */ \
        vpaddd  X0, X0, ymm6;           /* W[t], W[t+1] */ \
        vpshufd ymm5, X0, 0x50;         /* W[t] and W[t+1], each doubled */ \
        vpsrld  ymm6, ymm5, 10;         \
        vpsrlq  ymm7, ymm5, 17

#define NEXT_D(X0, k, out) \
        vpsrlq  ymm5, ymm5, 19;         \
        vpxor   ymm6, ymm6, ymm7;       \
        vpxor   ymm6, ymm6, ymm5;       \
        vpshufb ymm6, ymm6, ymm13;      /* ... moved to dwords 2 and 3 */ \
        vpaddd  X0, X0, ymm6;           /* W[t+2], W[t+3] */ \
        vpaddd  ymm4, X0, ymmword ptr k; \
        vmovdqa ymmword ptr out, ymm4

// Eight steps of one block, which bring the names back where they started. `o` is the offset of
// the block's words in a group (0 or 16); X0 to X7 are put before the steps 0, 1, ..., 7.
#define EIGHT(base, o, X0, X1, X2, X3, X4, X5, X6, X7) \
        X0; STEP(RA, RB, RC, RD, RE, RF, RG, RH, TX, TY, [KW + base + o]); \
        X1; STEP(RH, RA, RB, RC, RD, RE, RF, RG, TY, TX, [KW + base + o + 4]); \
        X2; STEP(RG, RH, RA, RB, RC, RD, RE, RF, TX, TY, [KW + base + o + 8]); \
        X3; STEP(RF, RG, RH, RA, RB, RC, RD, RE, TY, TX, [KW + base + o + 12]); \
        X4; STEP(RE, RF, RG, RH, RA, RB, RC, RD, TX, TY, [KW + base + o + 32]); \
        X5; STEP(RD, RE, RF, RG, RH, RA, RB, RC, TY, TX, [KW + base + o + 36]); \
        X6; STEP(RC, RD, RE, RF, RG, RH, RA, RB, TX, TY, [KW + base + o + 40]); \
        X7; STEP(RB, RC, RD, RE, RF, RG, RH, RA, TY, TX, [KW + base + o + 44])

// The group in ring slot s, computed over four steps: from KW + 128 on (sixteen steps ahead),
// with the constants at KP.
#define NA(s0, s1, s2, s3) NEXT_A(ymm##s0, ymm##s1, ymm##s2, ymm##s3)
#define NB(s0, s3) NEXT_B(ymm##s0, ymm##s3)
#define NC(s0) NEXT_C(ymm##s0)
#define ND(s0) NEXT_D(ymm##s0, [KP + 32 * s0], [KW + 128 + 32 * s0])

// Before a block: b ^ c, and e's copy as f.
#define START_BLOCK \
        mov     TY, RB;                 \
        xor     TY, RC;                 \
        mov     FE, RF

// After a block: the sums with the chaining values, kept in the frame.
#define ADD_HASH(r, i) \
        add     r, [rsp + HASHES + 4 * i]; \
        mov     [rsp + HASHES + 4 * i], r
#define ADD_TO_HASHES \
        ADD_HASH(RA, 0); ADD_HASH(RB, 1); ADD_HASH(RC, 2); ADD_HASH(RD, 3); \
        ADD_HASH(RE, 4); ADD_HASH(RF, 5); ADD_HASH(RG, 6); ADD_HASH(RH, 7)

// Group j of the two blocks at r12 and r14 into ymm<j>, its W + K stored.
#define LOAD_GROUP(j) \
        vmovdqu xmm##j, xmmword ptr [r12 + 16 * j]; \
        vinserti128 ymm##j, ymm##j, xmmword ptr [r14 + 16 * j], 1; \
        vpshufb ymm##j, ymm##j, ymm15;  \
        vpaddd  ymm4, ymm##j, ymmword ptr [rip + .Lk + 32 * j]; \
        vmovdqa ymmword ptr [rsp + WK + 32 * j], ymm4

// Saving and restoring a register, with its unwinding information.
#define PUSH(r) push r; .cfi_adjust_cfa_offset 8; .cfi_rel_offset r, 0
#define POP(r) pop r; .cfi_adjust_cfa_offset -8; .cfi_restore r

        .globl  _ZN3dcp18Sha256CompressAvx2EPjPKhm
        .type   _ZN3dcp18Sha256CompressAvx2EPjPKhm, @function
        .p2align 6
_ZN3dcp18Sha256CompressAvx2EPjPKhm:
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
        .cfi_escape 0x0f, 0x06, 0x77, 0xc0, 0x04, 0x06, 0x23, 0x38
        mov     [rsp + HASH_PTR], rdi
        mov     [rsp + INPUT_PTR], rsi
        mov     [rsp + BLOCKS_LEFT], rdx
        lea     rax, [rsp + WK + 384]
        mov     [rsp + FIRST_END], rax
        lea     rax, [rsp + WK + 512]
        mov     [rsp + SECOND_END], rax
        vmovdqu ymm0, [rdi]
        vmovdqa [rsp + HASHES], ymm0
        mov     RA, [rdi]
        mov     RB, [rdi + 4]
        mov     RC, [rdi + 8]
        mov     RD, [rdi + 12]
        mov     RE, [rdi + 16]
        mov     RF, [rdi + 20]
        mov     RG, [rdi + 24]
        mov     RH, [rdi + 28]
        vmovdqa ymm12, [rip + .Lsigma1_low]
        vmovdqa ymm13, [rip + .Lsigma1_high]
        vmovdqa ymm15, [rip + .Lbig_endian]

.Lpair:
        mov     r12, [rsp + INPUT_PTR]
        lea     r14, [r12 + 64]
        cmp     qword ptr [rsp + BLOCKS_LEFT], 1
        cmove   r14, r12                // a single block: itself as the second
        LOAD_GROUP(0); LOAD_GROUP(1); LOAD_GROUP(2); LOAD_GROUP(3)
        START_BLOCK
        lea     KW, [rsp + WK]
        lea     KP, [rip + .Lk + 128]

        // The first block's steps 0 to 47, computing groups 4 to 15 on the way.
        .p2align 5
.Lfirst:
        EIGHT(0, 0, NA(0, 1, 2, 3), NB(0, 3), NC(0), ND(0),
                    NA(1, 2, 3, 0), NB(1, 0), NC(1), ND(1));
        EIGHT(64, 0, NA(2, 3, 0, 1), NB(2, 1), NC(2), ND(2),
                     NA(3, 0, 1, 2), NB(3, 2), NC(3), ND(3));
        add     KW, 128
        add     KP, 128
        cmp     KW, [rsp + FIRST_END]
        jb      .Lfirst
        // Steps 48 to 63.
        EIGHT(0, 0, , , , , , , , );
        EIGHT(64, 0, , , , , , , , );
        ADD_TO_HASHES
        cmp     qword ptr [rsp + BLOCKS_LEFT], 1
        je      .Ldone

        // The second block's steps, from the stored values alone.
        START_BLOCK
        lea     KW, [rsp + WK]
        .p2align 5
.Lsecond:
        EIGHT(0, 16, , , , , , , , );
        EIGHT(64, 16, , , , , , , , );
        add     KW, 128
        cmp     KW, [rsp + SECOND_END]
        jb      .Lsecond
        ADD_TO_HASHES
        add     qword ptr [rsp + INPUT_PTR], 128
        sub     qword ptr [rsp + BLOCKS_LEFT], 2
        jnz     .Lpair

.Ldone:
        mov     rdi, [rsp + HASH_PTR]
        vmovdqa ymm0, [rsp + HASHES]
        vmovdqu [rdi], ymm0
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
        .size   _ZN3dcp18Sha256CompressAvx2EPjPKhm, .-_ZN3dcp18Sha256CompressAvx2EPjPKhm

        .section .rodata
        .p2align 6
// Byte order within each 32-bit word reversed (the words are big-endian).
.Lbig_endian:
        .byte 3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12
        .byte 3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12
// Dwords 0 and 2 into dwords 0 and 1, the rest zero; and into dwords 2 and 3, the rest zero.
.Lsigma1_low:
        .byte 0, 1, 2, 3, 8, 9, 10, 11, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80
        .byte 0, 1, 2, 3, 8, 9, 10, 11, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80
.Lsigma1_high:
        .byte 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0, 1, 2, 3, 8, 9, 10, 11
        .byte 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0, 1, 2, 3, 8, 9, 10, 11
// K0 to K63, each group of four twice (for both halves of a ymm register).
#define K4(k0, k1, k2, k3) .long k0, k1, k2, k3, k0, k1, k2, k3
.Lk:
        K4(0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5)
        K4(0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5)
        K4(0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3)
        K4(0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174)
        K4(0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc)
        K4(0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da)
        K4(0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7)
        K4(0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967)
        K4(0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13)
        K4(0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85)
        K4(0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3)
        K4(0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070)
        K4(0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5)
        K4(0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3)
        K4(0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208)
        K4(0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2)

        .section .note.GNU-stack, "", @progbits
