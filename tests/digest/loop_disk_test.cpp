// The digest run on a real block device that says it rotates: a loop device over an image in
// memory, with a file system of its own. With the files evicted from the page cache, their reads
// reach the device one file at a time in the order given; with the files cached, the workers
// read side by side. Needs root, loop devices and mkfs.ext4; skipped with the reason otherwise.
#include "conformance.h"
#include "digest/DigestPipeline.h"
#include "digest/RotatingDisk.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <linux/loop.h>
#include <mutex>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// A file system on a loop device marked rotating, mounted on a folder of its own; Error() says
// why it could not be made.
class RotatingLoopDisk
{
public:
    RotatingLoopDisk()
    {
        if (::geteuid() != 0) {
            fError = "loop devices and mounts need root";
            return;
        }
        char image[] = "/dev/shm/orvex_loop_XXXXXX";
        const int imageHandle = ::mkstemp(image);
        if (imageHandle < 0) {
            fError = std::string("no image file: ") + std::strerror(errno);
            return;
        }
        fImage = image;
        const bool sized = ::ftruncate(imageHandle, 64 << 20) == 0;
        ::close(imageHandle);
        // The image name is made here of safe characters only.
        const std::string format
            = "timeout 60 mkfs.ext4 -q -F -E lazy_itable_init=0,lazy_journal_init=0 " + fImage
            + " > /dev/null 2>&1";
        if (!sized || std::system(format.c_str()) != 0) {
            fError = "mkfs.ext4 could not make the file system (is e2fsprogs installed?)";
            return;
        }
        if (!Attach())
            return;
        const std::string rotational
            = "/sys/block/loop" + std::to_string(fNumber) + "/queue/rotational";
        std::ofstream(rotational) << "1\n";
        if (ReadLine(rotational) != "1") {
            fError = "the loop device cannot be marked rotating";
            return;
        }
        char folder[] = "/tmp/orvex_loop_mount_XXXXXX";
        if (::mkdtemp(folder) == nullptr) {
            fError = std::string("no mount folder: ") + std::strerror(errno);
            return;
        }
        fMount = folder;
        if (::mount(Device().c_str(), fMount.c_str(), "ext4", 0, nullptr) != 0) {
            fError = std::string("mount: ") + std::strerror(errno);
            return;
        }
        fMounted = true;
    }
    ~RotatingLoopDisk()
    {
        if (fMounted && ::umount(fMount.c_str()) != 0)
            ::umount2(fMount.c_str(), MNT_DETACH);
        if (!fMount.empty())
            ::rmdir(fMount.c_str());
        if (fLoop >= 0) {
            ::ioctl(fLoop, LOOP_CLR_FD, 0);
            ::close(fLoop);
        }
        if (!fImage.empty())
            ::unlink(fImage.c_str());
    }

    const std::string& Error() const { return fError; }
    std::string Path(const std::string& name) const { return fMount + "/" + name; }
    // Sectors read from the device so far, from the block layer's counters.
    uint64_t SectorsRead() const
    {
        std::ifstream stat("/sys/block/loop" + std::to_string(fNumber) + "/stat");
        uint64_t reads = 0, merged = 0, sectors = 0;
        stat >> reads >> merged >> sectors;
        return sectors;
    }

private:
    std::string Device() const { return "/dev/loop" + std::to_string(fNumber); }

    static std::string ReadLine(const std::string& path)
    {
        std::ifstream file(path);
        std::string line;
        std::getline(file, line);
        return line;
    }

    // Binds the image to a free loop device; another program may take the device offered first.
    bool Attach()
    {
        const int control = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
        if (control < 0) {
            fError = std::string("/dev/loop-control: ") + std::strerror(errno);
            return false;
        }
        const int image = ::open(fImage.c_str(), O_RDWR | O_CLOEXEC);
        for (int attempt = 0; attempt < 20 && fLoop < 0 && image >= 0; ++attempt) {
            fNumber = ::ioctl(control, LOOP_CTL_GET_FREE);
            if (fNumber < 0)
                break;
            const int loop = ::open(Device().c_str(), O_RDWR | O_CLOEXEC);
            if (loop >= 0 && ::ioctl(loop, LOOP_SET_FD, image) == 0)
                fLoop = loop;
            else if (loop >= 0)
                ::close(loop);
        }
        if (fLoop < 0)
            fError = std::string("no loop device could be bound: ") + std::strerror(errno);
        if (image >= 0)
            ::close(image);
        ::close(control);
        return fLoop >= 0;
    }

    std::string fError;
    std::string fImage;
    std::string fMount;
    int fNumber = -1;
    int fLoop = -1;
    bool fMounted = false;
};

void Evict(const std::string& path)
{
    const int handle = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(handle, 0) << path;
    ASSERT_EQ(::fdatasync(handle), 0);
    ASSERT_EQ(::posix_fadvise(handle, 0, 0, POSIX_FADV_DONTNEED), 0);
    struct stat info;
    ASSERT_EQ(::fstat(handle, &info), 0);
    EXPECT_FALSE(WhollyCached(handle, uint64_t(info.st_size))) << path;
    ::close(handle);
}

// The order in which the files were read, one entry per read, as indices into `paths`, and the
// most files that were being read at once. Each file's first read waits a little for a second
// reader to come along.
struct ReadsSeen
{
    std::vector<std::size_t> order;
    int mostReading = 0;
};

ReadsSeen DigestWatchingReads(const std::vector<std::string>& paths)
{
    std::mutex mutex;
    std::condition_variable changed;
    ReadsSeen seen;
    int reading = 0;
    TDigestPipelineOptions options;
    options.workers = 4;
    options.afterRead = [&](const std::string& path, uint64_t delivered) {
        std::unique_lock lock(mutex);
        seen.order.push_back(
            std::size_t(std::find(paths.begin(), paths.end(), path) - paths.begin()));
        if (delivered == 0 || delivered > 8192)
            return;
        seen.mostReading = std::max(seen.mostReading, ++reading);
        changed.notify_all();
        changed.wait_for(lock, 30ms, [&] { return reading > 1; });
        --reading;
    };
    TDigestPipeline pipeline(options);
    std::size_t submitted = 0, taken = 0;
    while (taken < paths.size()) {
        while (submitted < paths.size() && pipeline.CanSubmit())
            pipeline.Submit(paths[submitted++], 2);
        const std::optional<TDigestOutcome> outcome = pipeline.TakeNext(10s);
        if (!outcome) {
            ADD_FAILURE() << "no outcome within 10 s";
            break;
        }
        EXPECT_EQ(outcome->value.size(), 64u) << paths[taken];
        ++taken;
    }
    return seen;
}

} // namespace

TEST(LoopDisk, EvictedFilesReachTheRotatingDiskOneAtATimeInOrderCachedOnesSideBySide)
{
    const RotatingLoopDisk disk;
    if (!disk.Error().empty())
        GTEST_SKIP() << disk.Error();
    ::unsetenv("ORVEX_ROTATING");
    std::vector<std::string> paths;
    uint64_t bytes = 0;
    for (int i = 0; i < 12; ++i) {
        paths.push_back(disk.Path(std::to_string(i)));
        const std::string content = MessagePattern(std::size_t(256 * 1024 + 4096 * i));
        std::ofstream(paths.back(), std::ios::binary) << content;
        bytes += content.size();
    }
    for (const std::string& path : paths)
        Evict(path);
    const uint64_t sectorsBefore = disk.SectorsRead();
    const ReadsSeen evicted = DigestWatchingReads(paths);
    EXPECT_GE(disk.SectorsRead() - sectorsBefore, bytes / 512) << "the reads reached the device";
    EXPECT_EQ(evicted.mostReading, 1);
    EXPECT_TRUE(std::is_sorted(evicted.order.begin(), evicted.order.end()))
        << "each file read whole before the next, in list order";
    EXPECT_EQ(evicted.order.front(), 0u);
    EXPECT_EQ(evicted.order.back(), paths.size() - 1);

    // Now every page is in memory.
    const ReadsSeen cached = DigestWatchingReads(paths);
    EXPECT_GT(cached.mostReading, 1);
}
