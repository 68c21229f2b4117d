/*
 * Maps private anonymous memory for reading only, so its pages read as zero, and unmaps it on
 * destruction.
 */
#include "sha2_zero_pages.h"

#include <stdexcept>
#include <sys/mman.h>

ZeroPages::ZeroPages(std::size_t size)
    : size_(size)
{
    void* p = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    // After this throw the destructor does not run, so munmap is not called with an unset data_.
    if (p == MAP_FAILED)
        throw std::runtime_error("cannot map zero pages");
    data_ = static_cast<const uint8_t*>(p);
}

ZeroPages::~ZeroPages()
{
    munmap(const_cast<uint8_t*>(data_), size_);
}
