/*
 * Absorbs SHA-3 blocks through the shared Keccak rounds, as the portable kernel.
 */
#include "keccak_kernels.h"
#include "keccak_rounds.h"

namespace dcp {

template<std::size_t Rate>
void KeccakAbsorbPortable(uint64_t* lanes, const uint8_t* input, std::size_t blocks)
{
    keccak::Absorb<Rate>(lanes, input, blocks);
}

// Other files see just the declaration, so each rate they use must be instantiated here.
template void KeccakAbsorbPortable<144>(uint64_t*, const uint8_t*, std::size_t);
template void KeccakAbsorbPortable<136>(uint64_t*, const uint8_t*, std::size_t);
template void KeccakAbsorbPortable<104>(uint64_t*, const uint8_t*, std::size_t);
template void KeccakAbsorbPortable<72>(uint64_t*, const uint8_t*, std::size_t);

} // namespace dcp
