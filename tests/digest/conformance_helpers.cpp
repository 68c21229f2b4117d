#include "conformance.h"

std::string MessagePattern(std::size_t length)
{
    std::string message(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        message[i] = char((i * 167 + (i >> 8) + 13) & 0xFF);
    return message;
}

std::string HexOf(const void* bytes, std::size_t n)
{
    static const char digits[] = "0123456789abcdef";
    const auto* p = static_cast<const uint8_t*>(bytes);
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        text += digits[p[i] >> 4];
        text += digits[p[i] & 15];
    }
    return text;
}

std::string DigestOf(TDCP_hash& hash, std::string_view message, std::size_t digestBytes)
{
    uint8_t digest[64] = {};
    hash.Initialize();
    hash.AddBytes(message.data(), uint32_t(message.size()));
    hash.Finalize(digest);
    return HexOf(digest, digestBytes);
}

std::string DigestConformance::Digest(std::string_view message) const
{
    return DigestOf(*Make(), message, Case().digestBytes);
}

std::string DigestConformance::PatternDigest(std::size_t length) const
{
    for (const auto& [patternLength, hex] : Case().patternDigests)
        if (patternLength == length)
            return hex;
    ADD_FAILURE() << Case().name << " has no pattern digest of length " << length;
    return {};
}

std::vector<uint8_t> DigestConformance::StateBytes(const TDCP_hash& hash) const
{
    if (Case().stateBytes == nullptr) {
        ADD_FAILURE() << Case().name << " has no stateBytes reader";
        return {};
    }
    return Case().stateBytes(hash);
}

std::string DigestConformanceName(
    const ::testing::TestParamInfo<std::tuple<DigestCase, bool>>& info)
{
    return std::string(std::get<0>(info.param).name)
        + (std::get<1>(info.param) ? "_portable" : "_accelerated");
}

std::string DigestCaseName(const ::testing::TestParamInfo<DigestCase>& info)
{
    return info.param.name;
}
