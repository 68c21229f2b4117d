// The library's functions as linked.
#define XXH_STATIC_LINKING_ONLY
#include "xxh3_bind.h"

namespace dcp {

const Xxh3Functions kXxh3LibraryFunctions = BoundXxh3Functions();

} // namespace dcp
