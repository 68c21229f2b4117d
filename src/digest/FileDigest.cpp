#include "FileDigest.h"

#include "platform/base/FileStream.h"

#include <algorithm>
#include <memory>

namespace {

constexpr uint8_t kDigestLength[5] = {16, 20, 32, 48, 64};

// The largest multiple of 8192 below 2^32: every AddStream call of a large file reads whole
// 8192-byte chunks.
constexpr uint64_t kMaxFeedBytes = 0x100000000ull - 8192;

// Passes reads through and sums what they delivered.
class TCountingStream : public TStream
{
public:
    explicit TCountingStream(TStream& inner)
        : fInner(inner)
    {
    }
    uint32_t Read(void* buffer, uint32_t count) override
    {
        const uint32_t read = fInner.Read(buffer, count);
        fTotal += read;
        return read;
    }
    uint64_t Total() const { return fTotal; }

private:
    TStream& fInner;
    uint64_t fTotal = 0;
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

std::unique_ptr<TFileStream> OpenFile(const std::string& path)
{
    try {
        return std::make_unique<TFileStream>(path);
    } catch (const EFOpenError&) {
        return nullptr;
    }
}

} // namespace

uint64_t FeedStream(TDCP_hash& component, TStream& stream, uint64_t size)
{
    TCountingStream counting(stream);
    while (counting.Total() < size) {
        const uint64_t before = counting.Total();
        const uint64_t chunk = std::min(size - before, kMaxFeedBytes);
        component.AddStream(counting, uint32_t(chunk));
        if (counting.Total() - before < chunk)
            break;
    }
    return counting.Total();
}

std::string UpperHex(const uint8_t* bytes, std::size_t count)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text(2 * count, '0');
    for (std::size_t i = 0; i < count; ++i) {
        text[2 * i] = digits[bytes[i] >> 4];
        text[2 * i + 1] = digits[bytes[i] & 15];
    }
    return text;
}

std::string ComputeFileDigestText(const TDigestComponents& components, const std::string& path,
    uint8_t digestType, TFileDigestReporter& reporter)
{
    const std::unique_ptr<TFileStream> file = OpenFile(path);
    if (!file) {
        reporter.ShowMessage("File Can't open : " + path);
        return {};
    }
    if (digestType >= components.size() || components[digestType] == nullptr) {
        reporter.ShowMessage("Error!!");
        return {};
    }
    TDCP_hash& component = *components[digestType];
    const TWipeUnlessFinished wipeGuard(component);
    component.Initialize();
    const uint64_t size = uint64_t(file->Size());
    if (FeedStream(component, *file, size) != size || file->Failed()) {
        reporter.ShowMessage("File Can't read : " + path);
        return {};
    }
    uint8_t digest[65];
    component.Finalize(digest);
    const std::string text = UpperHex(digest, kDigestLength[digestType]);
    dcp::SecureZero(digest, sizeof digest);
    return text;
}
