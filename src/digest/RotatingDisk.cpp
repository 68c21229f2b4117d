#include "RotatingDisk.h"

#include <cstdio>
#include <fstream>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

std::optional<std::string> FirstLine(const std::string& path)
{
    std::ifstream file(path);
    std::string line;
    if (!std::getline(file, line))
        return std::nullopt;
    return line;
}

// "MAJOR:MINOR" as a device number.
std::optional<uint64_t> ParseDeviceNumber(const std::string& text)
{
    unsigned major = 0, minor = 0;
    char end = 0;
    if (std::sscanf(text.c_str(), "%u:%u%c", &major, &minor, &end) != 2)
        return std::nullopt;
    return uint64_t(makedev(major, minor));
}

} // namespace

std::optional<uint64_t> RotatingDiskOf(uint64_t device, const std::string& sysfs)
{
    const std::string entry = sysfs + "/dev/block/" + std::to_string(major(dev_t(device))) + ":"
        + std::to_string(minor(dev_t(device)));
    // The entry is a link into the block tree; a partition's folder sits inside its disk's.
    const bool partition = ::access((entry + "/partition").c_str(), F_OK) == 0;
    const std::string disk = partition ? entry + "/.." : entry;
    if (FirstLine(disk + "/queue/rotational") != "1")
        return std::nullopt;
    if (!partition)
        return device;
    if (const auto line = FirstLine(disk + "/dev"))
        return ParseDeviceNumber(*line);
    return std::nullopt;
}
