/*
 * Builds the shared scalar rounds as the kernel without a CPU requirement.
 */
#include "blake2b_kernels.h"
#include "blake2b_scalar_rounds.h"

namespace dcp {

void Blake2bCompressPortable(uint64_t* chain, const uint8_t* input, std::size_t blocks)
{
    blake2b::Compress(chain, input, blocks);
}

} // namespace dcp
