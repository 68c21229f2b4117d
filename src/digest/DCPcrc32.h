#pragma once

#include "DCPcrypt2.h"
#include "crc32_kernels.h"

// CRC-32 of ISO-HDLC, as zlib computes it and .sfv files list it. The digest is the CRC's four
// bytes, most significant first, so that its hex reads as the number those tools print.
class TDCP_crc32 : public TDCP_classHash<TDCP_crc32>
{
public:
    struct TState
    {
        uint32_t Register = 0; // between the inversions at the start and the end
    };

    static constexpr THashClassInfo Class {41, "CRC32", 32};
    static bool ClassCheckKnownAnswers();

    explicit TDCP_crc32(TComponent* owner = nullptr)
        : TDCP_classHash(owner)
    {
    }
    ~TDCP_crc32() override;

    void Initialize() override;
    void Finalize(void* digest) override;
    void Wipe() override;
    void AddBytes(const void* buffer, uint32_t size) override;
    uint32_t PreferredReadBytes() const override { return 256 * 1024; }

    // The kernel the instances use under the active CPU features.
    static const dcp::Crc32Kernel& Kernel();

    const TState& State() const { return fState; }

private:
    TState fState;
};
