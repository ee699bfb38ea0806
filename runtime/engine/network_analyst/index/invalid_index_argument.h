#pragma once

namespace Vexa_runtimecore::Geodatabase {

// The error every index accessor raises for an id or position outside the
// network. Out of line and cold, so that the checked read itself inlines into
// each accessor.
[[noreturn, gnu::noinline, gnu::cold]] void throw_invalid_index_argument(const char* operation);

} // namespace Vexa_runtimecore::Geodatabase
