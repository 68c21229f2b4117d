#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Whether a file's device lies on a rotating disk, from the block layer's description under
// /sys/dev/block/MAJOR:MINOR. A partition is judged by the disk that holds it. A disk driven by
// virtio_blk does not count, whatever it says: a virtual machine's disk reports nothing of the
// storage behind it, so the kernel calls it rotating. Returns the disk's own device number when it
// rotates, nothing otherwise (a solid-state or virtual disk, a file system in memory or on the
// network, a device the block layer does not know). `sysfs` is the root to read from, so that
// tests can give a tree of their own.
std::optional<uint64_t> RotatingDiskOf(uint64_t device, const std::string& sysfs = "/sys");

// How to ask the page cache about a file.
enum class TCacheQuestion {
    kBest, // cachestat(2) where the kernel has it, mincore(2) otherwise
    kMapping, // mincore(2) over a read-only mapping of the file
};

// Whether the first `size` bytes of the open file are all in the page cache, so that reading them
// does not touch the disk. Asked without starting any read of the file; false when the kernel
// cannot tell.
bool WhollyCached(int handle, uint64_t size, TCacheQuestion question = TCacheQuestion::kBest);
