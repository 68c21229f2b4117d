#include "DCPcrypt2.h"

void TDCP_hash::AddStream(TStream& stream, uint32_t size)
{
    // One chunk buffer for the whole call; nothing is allocated per chunk.
    uint8_t buffer[8192];
    for (uint32_t i = 0; i < size / sizeof buffer; ++i)
        AddBytes(buffer, stream.Read(buffer, sizeof buffer));
    if (const uint32_t rest = size % sizeof buffer; rest != 0)
        AddBytes(buffer, stream.Read(buffer, rest));
    dcp::SecureZero(buffer, sizeof buffer);
}

void TDCP_hash::AddString(std::string_view text)
{
    AddBytes(text.data(), uint32_t(text.size()));
}
