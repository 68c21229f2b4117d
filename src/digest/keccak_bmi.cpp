/*
 * Absorbs SHA-3 blocks through the shared Keccak rounds.
 */
#include "keccak_kernels.h"
#include "keccak_rounds.h"

namespace dcp {

template<std::size_t Rate>
void KeccakAbsorbBmi(uint64_t* lanes, const uint8_t* input, std::size_t blocks)
{
    keccak::Absorb<Rate>(lanes, input, blocks);
}

// The template's body is visible only here, so a rate missing from this list would fail to link.
template void KeccakAbsorbBmi<144>(uint64_t*, const uint8_t*, std::size_t);
template void KeccakAbsorbBmi<136>(uint64_t*, const uint8_t*, std::size_t);
template void KeccakAbsorbBmi<104>(uint64_t*, const uint8_t*, std::size_t);
template void KeccakAbsorbBmi<72>(uint64_t*, const uint8_t*, std::size_t);

} // namespace dcp
