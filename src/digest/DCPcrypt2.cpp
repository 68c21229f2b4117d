#include "DCPcrypt2.h"

namespace {

// The chunk buffer of one AddStream call, zeroed on every way out, a raise included, so no
// message bytes stay behind on the stack.
struct TChunkBuffer
{
    uint8_t bytes[8192];
    ~TChunkBuffer() { dcp::SecureZero(bytes, sizeof bytes); }
};

} // namespace

void TDCP_hash::AddStream(TStream& stream, uint32_t size)
{
    // One chunk buffer for the whole call; nothing is allocated per chunk.
    TChunkBuffer chunk;
    uint8_t* const buffer = chunk.bytes;
    constexpr uint32_t chunkSize = sizeof chunk.bytes;
    for (uint32_t i = 0; i < size / chunkSize; ++i)
        AddBytes(buffer, stream.Read(buffer, chunkSize));
    if (const uint32_t rest = size % chunkSize; rest != 0)
        AddBytes(buffer, stream.Read(buffer, rest));
}

void TDCP_hash::AddString(std::string_view text)
{
    AddBytes(text.data(), uint32_t(text.size()));
}
