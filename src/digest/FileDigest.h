#pragma once

// Turning the content of a file into a digest text, without any window: the main window's file
// digest calls this with its five components and shows the messages through the reporter.

#include "DCPcrypt2.h"

#include <array>
#include <cstdint>
#include <string>

// Receives the messages the file digest shows the user; the main window turns each into its plain
// message box.
class TFileDigestReporter
{
public:
    virtual ~TFileDigestReporter() = default;
    virtual void ShowMessage(const std::string& text) = 0;
};

// Indexed by digest type: 0 MD5, 1 SHA1, 2 SHA256, 3 SHA384, 4 SHA512.
using TDigestComponents = std::array<TDCP_hash*, 5>;

// Returns the upper-case hex digest of the file (2 digits per byte, the byte count from the
// digest-length table 16, 20, 32, 48, 64), or "" after reporting the failure: "File Can't open : "
// + path, "Error!!" for a digest type outside 0 to 4, "File Can't read : " + path when reading
// fails or the file yields fewer bytes than its size. Files of any size are digested.
std::string ComputeFileDigestText(const TDigestComponents& components, const std::string& path,
    uint8_t digestType, TFileDigestReporter& reporter);

// Feeds `size` bytes of `stream` to an initialised component in AddStream calls that each stay
// within the 32-bit count. Returns the number of bytes the stream delivered; when that is below
// `size` the feeding stopped early and the component is still mid-message.
uint64_t FeedStream(TDCP_hash& component, TStream& stream, uint64_t size);

// Upper-case hex of `count` bytes, two digits each.
std::string UpperHex(const uint8_t* bytes, std::size_t count);
