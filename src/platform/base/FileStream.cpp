#include "FileStream.h"

#include "Exception.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The read-ahead block of the default size that the thread's last stream let go.
thread_local std::unique_ptr<uint8_t[]> keptBlock;

TFileIdentity IdentityOf(const struct stat& info)
{
    return {uint64_t(info.st_dev), uint64_t(info.st_ino), int64_t(info.st_size),
        int64_t(info.st_mtim.tv_sec), int64_t(info.st_mtim.tv_nsec), int64_t(info.st_ctim.tv_sec),
        int64_t(info.st_ctim.tv_nsec)};
}

} // namespace

std::optional<TFileIdentity> IdentityOfOpenFile(int handle)
{
    struct stat info;
    if (::fstat(handle, &info) != 0)
        return std::nullopt;
    return IdentityOf(info);
}

TFileStream::TFileStream(const std::string& path, std::size_t readAheadBytes)
    : TFileStream(AT_FDCWD, path.c_str(), path, readAheadBytes)
{
}

TFileStream::TFileStream(
    int folder, const char* name, const std::string& path, std::size_t readAheadBytes)
    : fBlockBytes(std::max<std::size_t>(readAheadBytes, 1))
{
    // O_NONBLOCK keeps opening a FIFO or a device from waiting; those are refused right after.
    fHandle = ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fHandle < 0)
        throw EFOpenError(path);
    struct stat info;
    if (::fstat(fHandle, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fHandle);
        throw EFOpenError(path);
    }
    fOpened = IdentityOf(info);
    // A file that fits the read-ahead block is read in one go; telling the kernel would cost
    // more than it saves.
    if (uint64_t(info.st_size) > fBlockBytes)
        ::posix_fadvise(fHandle, 0, 0, POSIX_FADV_SEQUENTIAL);
}

TFileStream::~TFileStream()
{
    ::close(fHandle);
    if (fBlock && fBlockBytes == kDefaultReadAheadBytes && !keptBlock)
        keptBlock = std::move(fBlock);
}

void TFileStream::TakeBlock()
{
    if (fBlockBytes == kDefaultReadAheadBytes && keptBlock)
        fBlock = std::move(keptBlock);
    else
        fBlock = std::make_unique_for_overwrite<uint8_t[]>(fBlockBytes);
}

bool TFileStream::ChangedSinceOpening() const
{
    return IdentityOfOpenFile(fHandle) != fOpened;
}

uint32_t TFileStream::Read(void* buffer, uint32_t count)
{
    auto* out = static_cast<uint8_t*>(buffer);
    std::size_t done = 0;
    while (done < count && !fFailed) {
        if (fBlockStart == fBlockEnd) {
            // A request of a block or more goes straight into the caller's buffer.
            if (const std::size_t wanted = count - done; wanted >= fBlockBytes) {
                const std::size_t read = ReadFile(out + done, wanted);
                done += read;
                if (read < wanted)
                    break;
                continue;
            }
            if (!fBlock)
                TakeBlock();
            fBlockStart = 0;
            fBlockEnd = ReadFile(fBlock.get(), fBlockBytes);
            if (fBlockEnd == 0)
                break;
        }
        const std::size_t take = std::min<std::size_t>(count - done, fBlockEnd - fBlockStart);
        std::memcpy(out + done, fBlock.get() + fBlockStart, take);
        fBlockStart += take;
        done += take;
    }
    return fFailed ? 0 : uint32_t(done);
}

std::size_t TFileStream::ReadFile(uint8_t* buffer, std::size_t count)
{
    std::size_t done = 0;
    while (done < count && !fAtEnd) {
        const ssize_t read = ::read(fHandle, buffer + done, count - done);
        if (read > 0) {
            done += std::size_t(read);
            fPosition += uint64_t(read);
            // A short read that ends at the size the file had at opening is its end: asking
            // again would only return 0. Had the file grown meanwhile, its size tells it after.
            if (done < count && fOpened.size > 0 && fPosition == uint64_t(fOpened.size))
                fAtEnd = true;
        } else if (read == 0) {
            fAtEnd = true;
        } else if (errno != EINTR) {
            fFailed = true;
            break;
        }
    }
    return done;
}

TFolderOfFiles::~TFolderOfFiles()
{
    Close();
}

void TFolderOfFiles::Close()
{
    if (handle_ >= 0)
        ::close(handle_);
    handle_ = -1;
    folderPath_.clear();
}

TFolderOfFiles::TLocation TFolderOfFiles::Locate(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 == path.size())
        return {AT_FDCWD, path.c_str()};
    const char* name = path.c_str() + slash + 1;
    const std::string_view folder(path.data(), slash + 1);
    if (handle_ >= 0 && folder == folderPath_)
        return {handle_, name};
    Close();
    // O_PATH: the folder is only a place to open names in; it needs no permission to read it.
    const int handle = ::open(std::string(folder).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return {AT_FDCWD, path.c_str()};
    handle_ = handle;
    folderPath_ = folder;
    return {handle_, name};
}
