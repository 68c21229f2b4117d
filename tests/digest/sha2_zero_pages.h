#pragma once

#include <cstddef>
#include <cstdint>

// A read-only run of zero bytes backed by the kernel's shared zero page, so that a message of
// half a gigabyte or more can be fed in one AddBytes without using that much memory.
class ZeroPages
{
public:
    explicit ZeroPages(std::size_t size);
    ~ZeroPages();
    ZeroPages(const ZeroPages&) = delete;
    ZeroPages& operator=(const ZeroPages&) = delete;

    const uint8_t* Data() const { return data_; }

private:
    const uint8_t* data_;
    std::size_t size_;
};
