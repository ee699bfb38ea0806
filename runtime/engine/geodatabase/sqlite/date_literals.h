#pragma once

#include <optional>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

// SQL-standard date literals as SQLite understands them: every "date" (any
// letter case, no word boundary needed) followed by optional whitespace and a
// single quote, outside string literals and quoted identifiers, becomes
// julianday('...'): where d > DATE '2012-01-31' gives
// where d > julianday('2012-01-31'). Nothing when the text holds no literal.
std::optional<std::string> rewrite_date_literals(const std::string& sql);

} // namespace Vexa_runtimecore::Geodatabase
