#pragma once

#include <string_view>

namespace Vexa_runtimecore::Labeling {

// The LIKE test of where clauses, case-sensitive: "%" any run of bytes, "_"
// one byte, "[a-z0]" a set of bytes, and the escape character (when
// `has_escape`) makes the next pattern byte literal. A "_" right after "%" is
// absorbed into the run. After a mismatch only the latest "%" run moves on,
// so time stays within text length times pattern length.
bool like_match(std::string_view pattern, std::string_view text, bool has_escape, char escape);

} // namespace Vexa_runtimecore::Labeling
