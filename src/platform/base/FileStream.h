#pragma once

#include "Stream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// What identifies a file's content at a moment: the file (device, inode), its size, and its
// modification and change times to the nanosecond. The change time cannot be set back, so a file
// rewritten whose modification time was put back still differs.
struct TFileIdentity
{
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
    int64_t changedSeconds = 0;
    int64_t changedNanoseconds = 0;
    bool operator==(const TFileIdentity&) const = default;
};

// The identity of an open file now; nullopt when it cannot be asked.
std::optional<TFileIdentity> IdentityOfOpenFile(int handle);

// A file opened for reading only, read sequentially through a read-ahead block so that the
// digest engine's 8192-byte reads cost a copy, not a system call each. The block is taken only
// when a read smaller than it comes (reads of a block or more go straight to the caller), and a
// block of the default size is kept by the thread for its next stream: a thread reading many
// small files allocates none per file.
class TFileStream : public TStream
{
public:
    static constexpr std::size_t kDefaultReadAheadBytes = 32 * 1024;

    // Opens an existing regular file for reading; raises EFOpenError otherwise (missing, no access,
    // a folder, a FIFO, a device). The open never blocks.
    explicit TFileStream(
        const std::string& path, std::size_t readAheadBytes = kDefaultReadAheadBytes);
    // The same for `name` inside the open folder `folder` (AT_FDCWD: the current folder); the
    // error names `path`, the file's whole path.
    TFileStream(int folder, const char* name, const std::string& path,
        std::size_t readAheadBytes = kDefaultReadAheadBytes);
    ~TFileStream() override;

    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    // Copies up to `count` bytes; fewer only at the end of the file. After a failed read of the
    // file this and every later call return 0, and Failed() is true.
    uint32_t Read(void* buffer, uint32_t count) override;

    // The size of the file when it was opened.
    int64_t Size() const { return fOpened.size; }
    // The device of the open file.
    uint64_t Device() const { return fOpened.device; }
    // The open file's descriptor, for questions about the file (what of it is in memory); reading
    // through it would pass the read-ahead block by.
    int Handle() const { return fHandle; }
    bool Failed() const { return fFailed; }
    // True when the open file's identity, size, modification or change time differs from the
    // opening's, or can no longer be asked.
    bool ChangedSinceOpening() const;

private:
    // Reads from the file into `buffer` until `count` bytes, the end or an error; returns the
    // bytes read, and sets fFailed on an error.
    std::size_t ReadFile(uint8_t* buffer, std::size_t count);

    int fHandle = -1;
    TFileIdentity fOpened;
    bool fFailed = false;
    bool fAtEnd = false; // a read has found the end; later reads do not ask the file again
    uint64_t fPosition = 0; // bytes read from the file
    // Takes the read-ahead block, the thread's kept one when it has the size.
    void TakeBlock();

    std::unique_ptr<uint8_t[]> fBlock; // none until a read needs it
    std::size_t fBlockBytes;
    std::size_t fBlockStart = 0; // first unread byte of the block
    std::size_t fBlockEnd = 0; // end of the valid bytes in the block
};

// The folder of the last file located through it, kept open while files of that folder follow, so
// that each is opened by its name inside the folder rather than by a walk of its whole path.
class TFolderOfFiles
{
public:
    TFolderOfFiles() = default;
    ~TFolderOfFiles();
    TFolderOfFiles(const TFolderOfFiles&) = delete;
    TFolderOfFiles& operator=(const TFolderOfFiles&) = delete;

    struct TLocation
    {
        int folder; // an open folder, or AT_FDCWD
        const char* name; // inside `folder`; points into the path given
    };
    // Where to open `path`: its name inside its folder, kept open from the last call when that
    // was the same folder; the whole path from the current folder when it has no folder part,
    // ends in "/", or its folder cannot be opened (the open then fails as the path's own would).
    TLocation Locate(const std::string& path);
    // Lets the folder go (a thread that is about to sleep keeps no folder open).
    void Close();

private:
    std::string folderPath_; // of the open folder, "/" included
    int handle_ = -1;
};
