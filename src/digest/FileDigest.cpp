#include "FileDigest.h"

#include "DigestComponentSet.h"

#include <algorithm>
#include <memory>

namespace {

// The largest multiple of 8192 below 2^32: every AddStream call of a large file reads whole
// 8192-byte chunks.
constexpr uint64_t kMaxFeedBytes = 0x100000000ull - 8192;

// After the first chunk, which is the size the file reported, the feeding goes on in chunks of
// this size: small, so that the reads of an AddStream call past the end cost next to nothing.
constexpr uint64_t kTailFeedBytes = 64 * 1024;

// Passes reads through until the first short one, the end of the stream; later reads, and reads
// after the control's flag is set, return 0 without asking the stream.
class TReadToEnd : public TStream
{
public:
    TReadToEnd(TStream& inner, const TFileDigestControl& control)
        : fInner(inner)
        , fControl(control)
    {
    }
    uint32_t Read(void* buffer, uint32_t count) override
    {
        if (fControl.Cancelled())
            fEnded = true;
        if (fEnded)
            return 0;
        const uint32_t read = fInner.Read(buffer, count);
        fTotal += read;
        fEnded = read < count;
        if (fControl.afterRead)
            fControl.afterRead(fTotal);
        return read;
    }
    uint64_t Total() const { return fTotal; }
    bool Ended() const { return fEnded; }

private:
    TStream& fInner;
    const TFileDigestControl& fControl;
    uint64_t fTotal = 0;
    bool fEnded = false;
};

// Wipes a component that is left in the middle of a message, on every way out.
class TWipeUnlessFinished
{
public:
    explicit TWipeUnlessFinished(TDCP_hash& component)
        : fComponent(component)
    {
    }
    ~TWipeUnlessFinished()
    {
        if (fComponent.Initialized())
            fComponent.Wipe();
    }
    TWipeUnlessFinished(const TWipeUnlessFinished&) = delete;
    TWipeUnlessFinished& operator=(const TWipeUnlessFinished&) = delete;

private:
    TDCP_hash& fComponent;
};

// Opens the file in `file`; false when it cannot be opened.
bool OpenFile(std::optional<TFileStream>& file, const std::string& path, TFolderOfFiles* folders)
{
    try {
        if (folders != nullptr) {
            const TFolderOfFiles::TLocation location = folders->Locate(path);
            file.emplace(location.folder, location.name, path);
        } else {
            file.emplace(path);
        }
        return true;
    } catch (const EFOpenError&) {
        return false;
    }
}

// Zeroes the first `used` bytes of a buffer on every way out, a raise included.
class TWipeOnExit
{
public:
    TWipeOnExit(uint8_t* buffer, const uint32_t& used)
        : fBuffer(buffer)
        , fUsed(used)
    {
    }
    ~TWipeOnExit() { dcp::SecureZero(fBuffer, fUsed); }
    TWipeOnExit(const TWipeOnExit&) = delete;
    TWipeOnExit& operator=(const TWipeOnExit&) = delete;

private:
    uint8_t* fBuffer;
    const uint32_t& fUsed;
};

// Feeds the stream in reads of `readBytes` into one buffer per thread, kept from file to file
// (small files would otherwise pay for mapping a fresh large buffer each) and wiped after each.
void FeedInLargeReads(TDCP_hash& component, TReadToEnd& reader, uint32_t readBytes)
{
    thread_local std::unique_ptr<uint8_t[]> buffer;
    thread_local uint32_t bufferBytes = 0;
    if (bufferBytes < readBytes) {
        buffer = std::make_unique_for_overwrite<uint8_t[]>(readBytes);
        bufferBytes = readBytes;
    }
    uint32_t used = 0;
    const TWipeOnExit wipe(buffer.get(), used);
    while (!reader.Ended()) {
        const uint32_t read = reader.Read(buffer.get(), readBytes);
        used = std::max(used, read);
        component.AddBytes(buffer.get(), read);
    }
}

} // namespace

uint64_t FeedStream(
    TDCP_hash& component, TStream& stream, uint64_t expected, const TFileDigestControl& control)
{
    TReadToEnd reader(stream, control);
    if (const uint32_t readBytes = component.PreferredReadBytes(); readBytes > 0) {
        FeedInLargeReads(component, reader, readBytes);
        return reader.Total();
    }
    while (!reader.Ended()) {
        const uint64_t left = expected > reader.Total() ? expected - reader.Total() : 0;
        component.AddStream(reader, uint32_t(std::clamp(left, kTailFeedBytes, kMaxFeedBytes)));
    }
    return reader.Total();
}

void UpperHexInto(std::string& text, const uint8_t* bytes, std::size_t count)
{
    static const char digits[] = "0123456789ABCDEF";
    text.resize(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        text[2 * i] = digits[bytes[i] >> 4];
        text[2 * i + 1] = digits[bytes[i] & 15];
    }
}

std::string UpperHex(const uint8_t* bytes, std::size_t count)
{
    std::string text;
    UpperHexInto(text, bytes, count);
    return text;
}

std::string ComputeFileDigestText(const TDigestComponents& components, const std::string& path,
    uint8_t digestType, TFileDigestReporter& reporter, const TFileDigestControl& control,
    uint16_t digestBits)
{
    std::string text;
    ComputeFileDigestInto(text, components, path, digestType, reporter, control, digestBits);
    return text;
}

void ComputeFileDigestInto(std::string& text, const TDigestComponents& components,
    const std::string& path, uint8_t digestType, TFileDigestReporter& reporter,
    const TFileDigestControl& control, uint16_t digestBits)
{
    text.clear();
    if (control.Cancelled())
        return;
    std::optional<TFileStream> file;
    if (!OpenFile(file, path, control.folders)) {
        reporter.ShowMessage("File Can't open : " + path);
        return;
    }
    if (digestType >= components.size() || components[digestType] == nullptr
        || !SetDigestBits(TDigestAlgorithm(digestType), *components[digestType],
            digestBits != 0 ? digestBits : DigestAlgorithmTable[digestType].bits)) {
        reporter.ShowMessage("Error!!");
        return;
    }
    const TOpenedFile opened {file->Handle(), file->Device(), uint64_t(file->Size())};
    if (control.opened && !control.opened(opened))
        return;
    TDCP_hash& component = *components[digestType];
    const TWipeUnlessFinished wipeGuard(component);
    component.Initialize();
    const std::optional<TSharedReadOutcome> shared
        = control.share ? control.share(component, opened) : std::nullopt;
    if (!shared)
        FeedStream(component, *file, opened.size, control);
    if (control.Cancelled())
        return;
    if (file->Failed() || shared == TSharedReadOutcome::kReadError) {
        reporter.ShowMessage("File Can't read : " + path);
        return;
    }
    if (file->ChangedSinceOpening() || shared == TSharedReadOutcome::kEndedEarly) {
        reporter.ShowMessage("File changed while reading : " + path);
        return;
    }
    uint8_t digest[LongestDigestBytes + 1];
    component.Finalize(digest);
    UpperHexInto(text, digest, std::size_t(component.HashSize()) / 8);
    dcp::SecureZero(digest, sizeof digest);
}
