// SHA-1 compression for CPUs with AVX2, BMI1 and BMI2 (System V x86-64):
//
//   void dcp::Sha1CompressAvx2(uint32_t* hash, const uint8_t* input, std::size_t blocks);
//
// The plan of sha256_avx2.S. Blocks go in pairs. The message schedule of both is computed at once
// in ymm0-ymm7: register g mod 8 holds words 4g to 4g + 3 of the first block in its low half and
// the same four words of the second block in its high half (a ring of eight groups, as the later
// words reach back 32). W + K of both blocks is stored on the stack, 32 bytes per group: the first
// block's four words, then the second block's. The steps run in the integer units from the stored
// values; the first block's steps carry the vector work (the group sixteen steps ahead over every
// four steps), the second block's carry none. A last single block goes through the same code with
// itself in both halves. The stored schedule and the vector registers are cleared before
// returning.

        .intel_syntax noprefix
        .text

// The working variables a to e, renamed from step to step instead of moved.
#define RA eax
#define RB ebx
#define RC ecx
#define RD ebp
#define RE r8d
// Step temporaries.
#define T0 r12d
#define T1 r13d
// The chaining values H0 to H4.
#define H0 r9d
#define H1 r10d
#define H2 r11d
#define H3 r14d
#define H4 r15d

// Stack frame, aligned to 64 bytes.
#define WK 0              // 20 groups of W + K, 32 bytes each
#define SAVED_RSP 640
#define FRAME 704

// One step: e += W + K + f(b, c, d) + (a <<< 5), b <<<= 30. The new a is e; a is added last, so
// that the chain from one step to the next is a rotation and an addition. `off` is the offset of
// W + K in the frame.
// Ch(b, c, d) = ((c ^ d) & b) ^ d.
#define CH(a, b, c, d, e, off) \
        mov     T0, c;                  \
        add     e, [rsp + WK + off];    \
        xor     T0, d;                  \
        rorx    T1, a, 27;              \
        and     T0, b;                  \
        rorx    b, b, 2;                \
        xor     T0, d;                  \
        add     e, T0;                  \
        add     e, T1
// Parity(b, c, d) = b ^ c ^ d.
#define PARITY(a, b, c, d, e, off) \
        mov     T0, c;                  \
        add     e, [rsp + WK + off];    \
        xor     T0, d;                  \
        rorx    T1, a, 27;              \
        xor     T0, b;                  \
        rorx    b, b, 2;                \
        add     e, T0;                  \
        add     e, T1
// Maj(b, c, d) = (b & (c ^ d)) + (c & d): where c and d agree it is c & d, where they differ b, and
// the two terms have no bit in common. Only the first waits for b.
#define MAJ(a, b, c, d, e, off) \
        mov     T0, c;                  \
        add     e, [rsp + WK + off];    \
        xor     T0, d;                  \
        mov     T1, c;                  \
        and     T1, d;                  \
        and     T0, b;                  \
        add     e, T1;                  \
        rorx    T1, a, 27;              \
        rorx    b, b, 2;                \
        add     e, T0;                  \
        add     e, T1

// Groups 4 to 7 (words t to t + 3, t = 16 to 28) into register n from the groups before it (p4 is
// group g - 4, ... p1 group g - 1): W[t] = (W[t-3] ^ W[t-8] ^ W[t-14] ^ W[t-16]) <<< 1. The last
// word's W[t-3] is this group's first word, so it is left out and its share, W[t] <<< 1, that is
// the first word's sum before rotation <<< 2, added afterwards. In three parts.
#define E1(n, p4, p3, p2, p1) \
        vpalignr ymm8, ymm##p3, ymm##p4, 8; /* W[t-14] to W[t-11] */ \
        vpsrldq ymm9, ymm##p1, 4;       /* W[t-3] to W[t-1], 0 */ \
        vpxor   ymm8, ymm8, ymm##p4;    \
        vpxor   ymm9, ymm9, ymm##p2
#define E2(n) \
        vpxor   ymm8, ymm8, ymm9;       \
        vpsrld  ymm9, ymm8, 31;         \
        vpaddd  ymm##n, ymm8, ymm8;     \
        vpslldq ymm10, ymm8, 12;        /* the first word's sum, in the last word */ \
        vpor    ymm##n, ymm##n, ymm9
#define E3(n, k, out) \
        vpsrld  ymm9, ymm10, 30;        \
        vpslld  ymm10, ymm10, 2;        \
        vpxor   ymm##n, ymm##n, ymm9;   \
        vpxor   ymm##n, ymm##n, ymm10;  \
        STORE_WK(n, k, out)

// Groups 8 to 19 into register n, which holds group g - 8, from groups g - 7, g - 4, g - 2 and
// g - 1: W[t] = (W[t-6] ^ W[t-16] ^ W[t-28] ^ W[t-32]) <<< 2, the recurrence above applied twice,
// which for t >= 32 reaches no word of its own group. In two parts.
#define L1(n, p7, p4, p2, p1) \
        vpalignr ymm8, ymm##p1, ymm##p2, 8; /* W[t-6] to W[t-3] */ \
        vpxor   ymm##n, ymm##n, ymm##p7; \
        vpxor   ymm8, ymm8, ymm##p4;    \
        vpxor   ymm##n, ymm##n, ymm8
#define L2(n, k, out) \
        vpsrld  ymm8, ymm##n, 30;       \
        vpslld  ymm##n, ymm##n, 2;      \
        vpor    ymm##n, ymm##n, ymm8;   \
        STORE_WK(n, k, out)

// W + K of group n into the frame at `out`; `k` is the offset of its constant in .Lk.
#define STORE_WK(n, k, out) \
        vpaddd  ymm8, ymm##n, ymmword ptr [rip + .Lk + k]; \
        vmovdqa ymmword ptr [rsp + WK + out], ymm8

// Group j of the two blocks at rsi and r12 into ymm<j>, its W + K stored.
#define LOAD_GROUP(j) \
        vmovdqu xmm##j, xmmword ptr [rsi + 16 * j]; \
        vinserti128 ymm##j, ymm##j, xmmword ptr [r12 + 16 * j], 1; \
        vpshufb ymm##j, ymm##j, ymm15;  \
        STORE_WK(j, 0, 32 * j)

#define START_BLOCK \
        mov     RA, H0;                 \
        mov     RB, H1;                 \
        mov     RC, H2;                 \
        mov     RD, H3;                 \
        mov     RE, H4
#define ADD_TO_HASHES \
        add     H0, RA;                 \
        add     H1, RB;                 \
        add     H2, RC;                 \
        add     H3, RD;                 \
        add     H4, RE

// Saving and restoring a register, with its unwinding information.
#define PUSH(r) push r; .cfi_adjust_cfa_offset 8; .cfi_rel_offset r, 0
#define POP(r) pop r; .cfi_adjust_cfa_offset -8; .cfi_restore r

        .globl  _ZN3dcp16Sha1CompressAvx2EPjPKhm
        .type   _ZN3dcp16Sha1CompressAvx2EPjPKhm, @function
        .p2align 6
_ZN3dcp16Sha1CompressAvx2EPjPKhm:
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
        .cfi_escape 0x0f, 0x06, 0x77, 0x80, 0x05, 0x06, 0x23, 0x38
        mov     H0, [rdi]
        mov     H1, [rdi + 4]
        mov     H2, [rdi + 8]
        mov     H3, [rdi + 12]
        mov     H4, [rdi + 16]
        vmovdqa ymm15, [rip + .Lbig_endian]

.Lpair:
        lea     r12, [rsi + 64]
        cmp     rdx, 1
        cmove   r12, rsi                // a single block: itself as the second
        LOAD_GROUP(0); LOAD_GROUP(1); LOAD_GROUP(2); LOAD_GROUP(3)
        START_BLOCK

        // The first block, computing groups 4 to 19 on the way: group g over the four steps from
        // 4 (g - 4) on, its parts placed before them with the ring slots they read, the offset of
        // its constant in .Lk and that of its W + K in the frame. Each step names the offset of its
        // own W + K: 32 bytes a group, 4 a word, 16 more for the second block's words.
        // Steps 0 to 19.
        E1(4, 0, 1, 2, 3); CH(RA, RB, RC, RD, RE, 0)
        E2(4); CH(RE, RA, RB, RC, RD, 4)
        E3(4, 0, 128); CH(RD, RE, RA, RB, RC, 8)
        CH(RC, RD, RE, RA, RB, 12)
        E1(5, 1, 2, 3, 4); CH(RB, RC, RD, RE, RA, 32)
        E2(5); CH(RA, RB, RC, RD, RE, 36)
        E3(5, 32, 160); CH(RE, RA, RB, RC, RD, 40)
        CH(RD, RE, RA, RB, RC, 44)
        E1(6, 2, 3, 4, 5); CH(RC, RD, RE, RA, RB, 64)
        E2(6); CH(RB, RC, RD, RE, RA, 68)
        E3(6, 32, 192); CH(RA, RB, RC, RD, RE, 72)
        CH(RE, RA, RB, RC, RD, 76)
        E1(7, 3, 4, 5, 6); CH(RD, RE, RA, RB, RC, 96)
        E2(7); CH(RC, RD, RE, RA, RB, 100)
        E3(7, 32, 224); CH(RB, RC, RD, RE, RA, 104)
        CH(RA, RB, RC, RD, RE, 108)
        L1(0, 1, 4, 6, 7); CH(RE, RA, RB, RC, RD, 128)
        CH(RD, RE, RA, RB, RC, 132)
        L2(0, 32, 256); CH(RC, RD, RE, RA, RB, 136)
        CH(RB, RC, RD, RE, RA, 140)
        // Steps 20 to 39.
        L1(1, 2, 5, 7, 0); PARITY(RA, RB, RC, RD, RE, 160)
        PARITY(RE, RA, RB, RC, RD, 164)
        L2(1, 32, 288); PARITY(RD, RE, RA, RB, RC, 168)
        PARITY(RC, RD, RE, RA, RB, 172)
        L1(2, 3, 6, 0, 1); PARITY(RB, RC, RD, RE, RA, 192)
        PARITY(RA, RB, RC, RD, RE, 196)
        L2(2, 64, 320); PARITY(RE, RA, RB, RC, RD, 200)
        PARITY(RD, RE, RA, RB, RC, 204)
        L1(3, 4, 7, 1, 2); PARITY(RC, RD, RE, RA, RB, 224)
        PARITY(RB, RC, RD, RE, RA, 228)
        L2(3, 64, 352); PARITY(RA, RB, RC, RD, RE, 232)
        PARITY(RE, RA, RB, RC, RD, 236)
        L1(4, 5, 0, 2, 3); PARITY(RD, RE, RA, RB, RC, 256)
        PARITY(RC, RD, RE, RA, RB, 260)
        L2(4, 64, 384); PARITY(RB, RC, RD, RE, RA, 264)
        PARITY(RA, RB, RC, RD, RE, 268)
        L1(5, 6, 1, 3, 4); PARITY(RE, RA, RB, RC, RD, 288)
        PARITY(RD, RE, RA, RB, RC, 292)
        L2(5, 64, 416); PARITY(RC, RD, RE, RA, RB, 296)
        PARITY(RB, RC, RD, RE, RA, 300)
        // Steps 40 to 59.
        L1(6, 7, 2, 4, 5); MAJ(RA, RB, RC, RD, RE, 320)
        MAJ(RE, RA, RB, RC, RD, 324)
        L2(6, 64, 448); MAJ(RD, RE, RA, RB, RC, 328)
        MAJ(RC, RD, RE, RA, RB, 332)
        L1(7, 0, 3, 5, 6); MAJ(RB, RC, RD, RE, RA, 352)
        MAJ(RA, RB, RC, RD, RE, 356)
        L2(7, 96, 480); MAJ(RE, RA, RB, RC, RD, 360)
        MAJ(RD, RE, RA, RB, RC, 364)
        L1(0, 1, 4, 6, 7); MAJ(RC, RD, RE, RA, RB, 384)
        MAJ(RB, RC, RD, RE, RA, 388)
        L2(0, 96, 512); MAJ(RA, RB, RC, RD, RE, 392)
        MAJ(RE, RA, RB, RC, RD, 396)
        L1(1, 2, 5, 7, 0); MAJ(RD, RE, RA, RB, RC, 416)
        MAJ(RC, RD, RE, RA, RB, 420)
        L2(1, 96, 544); MAJ(RB, RC, RD, RE, RA, 424)
        MAJ(RA, RB, RC, RD, RE, 428)
        L1(2, 3, 6, 0, 1); MAJ(RE, RA, RB, RC, RD, 448)
        MAJ(RD, RE, RA, RB, RC, 452)
        L2(2, 96, 576); MAJ(RC, RD, RE, RA, RB, 456)
        MAJ(RB, RC, RD, RE, RA, 460)
        // Steps 60 to 79.
        L1(3, 4, 7, 1, 2); PARITY(RA, RB, RC, RD, RE, 480)
        PARITY(RE, RA, RB, RC, RD, 484)
        L2(3, 96, 608); PARITY(RD, RE, RA, RB, RC, 488)
        PARITY(RC, RD, RE, RA, RB, 492)
        PARITY(RB, RC, RD, RE, RA, 512)
        PARITY(RA, RB, RC, RD, RE, 516)
        PARITY(RE, RA, RB, RC, RD, 520)
        PARITY(RD, RE, RA, RB, RC, 524)
        PARITY(RC, RD, RE, RA, RB, 544)
        PARITY(RB, RC, RD, RE, RA, 548)
        PARITY(RA, RB, RC, RD, RE, 552)
        PARITY(RE, RA, RB, RC, RD, 556)
        PARITY(RD, RE, RA, RB, RC, 576)
        PARITY(RC, RD, RE, RA, RB, 580)
        PARITY(RB, RC, RD, RE, RA, 584)
        PARITY(RA, RB, RC, RD, RE, 588)
        PARITY(RE, RA, RB, RC, RD, 608)
        PARITY(RD, RE, RA, RB, RC, 612)
        PARITY(RC, RD, RE, RA, RB, 616)
        PARITY(RB, RC, RD, RE, RA, 620)
        ADD_TO_HASHES
        cmp     rdx, 1
        je      .Ldone

        // The second block, from the stored values alone.
        START_BLOCK
        // Steps 0 to 19.
        CH(RA, RB, RC, RD, RE, 16)
        CH(RE, RA, RB, RC, RD, 20)
        CH(RD, RE, RA, RB, RC, 24)
        CH(RC, RD, RE, RA, RB, 28)
        CH(RB, RC, RD, RE, RA, 48)
        CH(RA, RB, RC, RD, RE, 52)
        CH(RE, RA, RB, RC, RD, 56)
        CH(RD, RE, RA, RB, RC, 60)
        CH(RC, RD, RE, RA, RB, 80)
        CH(RB, RC, RD, RE, RA, 84)
        CH(RA, RB, RC, RD, RE, 88)
        CH(RE, RA, RB, RC, RD, 92)
        CH(RD, RE, RA, RB, RC, 112)
        CH(RC, RD, RE, RA, RB, 116)
        CH(RB, RC, RD, RE, RA, 120)
        CH(RA, RB, RC, RD, RE, 124)
        CH(RE, RA, RB, RC, RD, 144)
        CH(RD, RE, RA, RB, RC, 148)
        CH(RC, RD, RE, RA, RB, 152)
        CH(RB, RC, RD, RE, RA, 156)
        // Steps 20 to 39.
        PARITY(RA, RB, RC, RD, RE, 176)
        PARITY(RE, RA, RB, RC, RD, 180)
        PARITY(RD, RE, RA, RB, RC, 184)
        PARITY(RC, RD, RE, RA, RB, 188)
        PARITY(RB, RC, RD, RE, RA, 208)
        PARITY(RA, RB, RC, RD, RE, 212)
        PARITY(RE, RA, RB, RC, RD, 216)
        PARITY(RD, RE, RA, RB, RC, 220)
        PARITY(RC, RD, RE, RA, RB, 240)
        PARITY(RB, RC, RD, RE, RA, 244)
        PARITY(RA, RB, RC, RD, RE, 248)
        PARITY(RE, RA, RB, RC, RD, 252)
        PARITY(RD, RE, RA, RB, RC, 272)
        PARITY(RC, RD, RE, RA, RB, 276)
        PARITY(RB, RC, RD, RE, RA, 280)
        PARITY(RA, RB, RC, RD, RE, 284)
        PARITY(RE, RA, RB, RC, RD, 304)
        PARITY(RD, RE, RA, RB, RC, 308)
        PARITY(RC, RD, RE, RA, RB, 312)
        PARITY(RB, RC, RD, RE, RA, 316)
        // Steps 40 to 59.
        MAJ(RA, RB, RC, RD, RE, 336)
        MAJ(RE, RA, RB, RC, RD, 340)
        MAJ(RD, RE, RA, RB, RC, 344)
        MAJ(RC, RD, RE, RA, RB, 348)
        MAJ(RB, RC, RD, RE, RA, 368)
        MAJ(RA, RB, RC, RD, RE, 372)
        MAJ(RE, RA, RB, RC, RD, 376)
        MAJ(RD, RE, RA, RB, RC, 380)
        MAJ(RC, RD, RE, RA, RB, 400)
        MAJ(RB, RC, RD, RE, RA, 404)
        MAJ(RA, RB, RC, RD, RE, 408)
        MAJ(RE, RA, RB, RC, RD, 412)
        MAJ(RD, RE, RA, RB, RC, 432)
        MAJ(RC, RD, RE, RA, RB, 436)
        MAJ(RB, RC, RD, RE, RA, 440)
        MAJ(RA, RB, RC, RD, RE, 444)
        MAJ(RE, RA, RB, RC, RD, 464)
        MAJ(RD, RE, RA, RB, RC, 468)
        MAJ(RC, RD, RE, RA, RB, 472)
        MAJ(RB, RC, RD, RE, RA, 476)
        // Steps 60 to 79.
        PARITY(RA, RB, RC, RD, RE, 496)
        PARITY(RE, RA, RB, RC, RD, 500)
        PARITY(RD, RE, RA, RB, RC, 504)
        PARITY(RC, RD, RE, RA, RB, 508)
        PARITY(RB, RC, RD, RE, RA, 528)
        PARITY(RA, RB, RC, RD, RE, 532)
        PARITY(RE, RA, RB, RC, RD, 536)
        PARITY(RD, RE, RA, RB, RC, 540)
        PARITY(RC, RD, RE, RA, RB, 560)
        PARITY(RB, RC, RD, RE, RA, 564)
        PARITY(RA, RB, RC, RD, RE, 568)
        PARITY(RE, RA, RB, RC, RD, 572)
        PARITY(RD, RE, RA, RB, RC, 592)
        PARITY(RC, RD, RE, RA, RB, 596)
        PARITY(RB, RC, RD, RE, RA, 600)
        PARITY(RA, RB, RC, RD, RE, 604)
        PARITY(RE, RA, RB, RC, RD, 624)
        PARITY(RD, RE, RA, RB, RC, 628)
        PARITY(RC, RD, RE, RA, RB, 632)
        PARITY(RB, RC, RD, RE, RA, 636)
        ADD_TO_HASHES
        add     rsi, 128
        sub     rdx, 2
        jnz     .Lpair

.Ldone:
        mov     [rdi], H0
        mov     [rdi + 4], H1
        mov     [rdi + 8], H2
        mov     [rdi + 12], H3
        mov     [rdi + 16], H4
        // The schedule held the message: leave none of it behind.
        vpxor   xmm0, xmm0, xmm0
        lea     rax, [rsp + WK]
        lea     rcx, [rsp + WK + 640]
.Lclear:
        vmovdqa [rax], ymm0
        vmovdqa [rax + 32], ymm0
        add     rax, 64
        cmp     rax, rcx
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
        .size   _ZN3dcp16Sha1CompressAvx2EPjPKhm, .-_ZN3dcp16Sha1CompressAvx2EPjPKhm

        .section .rodata
        .p2align 6
// Byte order within each 32-bit word reversed (the words are big-endian).
.Lbig_endian:
        .byte 3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12
        .byte 3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12
// The constants of steps 0-19, 20-39, 40-59 and 60-79, eight times each.
.Lk:
        .rept 8
        .long 0x5A827999
        .endr
        .rept 8
        .long 0x6ED9EBA1
        .endr
        .rept 8
        .long 0x8F1BBCDC
        .endr
        .rept 8
        .long 0xCA62C1D6
        .endr

        .section .note.GNU-stack, "", @progbits
