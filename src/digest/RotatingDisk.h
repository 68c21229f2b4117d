#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Whether a file's device lies on a rotating disk, from the block layer's description under
// /sys/dev/block/MAJOR:MINOR. A partition is judged by the disk that holds it. Returns the disk's
// own device number when it rotates, nothing otherwise (a solid-state disk, a file system in
// memory or on the network, a device the block layer does not know). `sysfs` is the root to read
// from, so that tests can give a tree of their own.
std::optional<uint64_t> RotatingDiskOf(uint64_t device, const std::string& sysfs = "/sys");
