#pragma once

// Turning the content of a file into a digest text, without any window: the one place a file
// becomes a digest. Each worker of the digest pipeline calls it with its own components and
// collects the messages for the file's row, which the window shows in row order.

#include "DCPcrypt2.h"
#include "SharedFileDigest.h"
#include "platform/base/DigestAlgorithms.h"
#include "platform/base/FileStream.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Receives the messages the file digest has for the user (the pipeline keeps them with the file's
// outcome; the window shows each as a plain message box).
class TFileDigestReporter
{
public:
    virtual ~TFileDigestReporter() = default;
    virtual void ShowMessage(const std::string& text) = 0;
};

// A component per algorithm, indexed by the stored digest type (TDigestAlgorithm); null where a
// caller has none.
using TDigestComponents = std::array<TDCP_hash*, DigestAlgorithmCount>;

// What the digest of a file tells its control once the file is open.
struct TOpenedFile
{
    int handle = -1;
    uint64_t device = 0;
    uint64_t size = 0; // at opening
};

// What a caller may add to the digest of one file: a flag that abandons it between two reads, a
// call once the file is open, before it is read, which may put the file off (it returns false:
// nothing is read, the digest returns "" and reports nothing), and a hook that sees the bytes
// delivered so far after every read (tests change the file there).
struct TFileDigestControl
{
    const std::atomic<bool>* cancel = nullptr;
    std::function<bool(const TOpenedFile& file)> opened;
    std::function<void(uint64_t delivered)> afterRead;
    // Digests the open file on several threads where that pays (the digest pipeline sets it):
    // given the initialised component and the open file, it feeds the whole file and tells how
    // its reads went, or it returns nothing and the file is read in order.
    std::function<std::optional<TSharedReadOutcome>(TDCP_hash& component, const TOpenedFile& file)>
        share;
    // Opens each file by its name inside its folder, kept open from file to file of that folder
    // (a thread digesting many files sets it); without it, by the whole path.
    TFolderOfFiles* folders = nullptr;

    bool Cancelled() const { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }
};

// Returns the upper-case hex digest of the file (2 digits per byte, the algorithm's width from
// DigestAlgorithmTable), or "" after reporting the failure: "File Can't open : " + path,
// "Error!!" for a digest type outside the table or without a component, "File Can't read : " + path
// when a read fails, "File changed while reading : " + path when the file's identity, size,
// modification or change time differ after reading from what they were at opening. The file is read
// to its end, whatever size it reported, so files of any size are digested, and so are files under
// /proc that report none. Abandoned through the control's flag it returns "" and reports nothing.
// `digestBits`, when not 0, is a digest length of the algorithm's own other than its width (a
// BLAKE2b of 256 bits, TDigestAlgorithmRow::TakesBits); a length the algorithm does not take is
// reported as "Error!!".
std::string ComputeFileDigestText(const TDigestComponents& components, const std::string& path,
    uint8_t digestType, TFileDigestReporter& reporter, const TFileDigestControl& control = {},
    uint16_t digestBits = 0);
// The same, the digest text (or "") put in `text`, whose storage is reused: a thread digesting
// many files allocates nothing for their texts.
void ComputeFileDigestInto(std::string& text, const TDigestComponents& components,
    const std::string& path, uint8_t digestType, TFileDigestReporter& reporter,
    const TFileDigestControl& control = {}, uint16_t digestBits = 0);

// Feeds every byte `stream` delivers up to its end (its first short read) to an initialised
// component, in AddStream calls that each stay within the 32-bit count: `expected` bytes first,
// then 64 KiB at a time; or, for a component with a preferred read size, in AddBytes calls of
// reads of that size. Returns the bytes delivered. The control's flag ends the feeding early.
uint64_t FeedStream(TDCP_hash& component, TStream& stream, uint64_t expected,
    const TFileDigestControl& control = {});

// Upper-case hex of `count` bytes, two digits each.
std::string UpperHex(const uint8_t* bytes, std::size_t count);
// The same, put in `text` (its storage reused).
void UpperHexInto(std::string& text, const uint8_t* bytes, std::size_t count);
