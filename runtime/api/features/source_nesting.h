#pragma once

// Sources nest: a data-layer source holds a data source, a join data source
// holds two layer sources, and so on. Readers count the levels from the
// outermost source (1) and read a source deeper than this as empty, so a
// hostile document costs bounded time and stack.

namespace VexaRuntimeQt {

inline constexpr int max_source_nesting = 64;

} // namespace VexaRuntimeQt
