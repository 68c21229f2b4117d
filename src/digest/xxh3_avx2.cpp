// The library's functions compiled inline for this instruction set.
#define XXH_INLINE_ALL
#define XXH_STATIC_LINKING_ONLY
#define XXH_VECTOR XXH_AVX2
#include "xxh3_bind.h"

namespace dcp {

const Xxh3Functions kXxh3Avx2Functions = BoundXxh3Functions();

} // namespace dcp
