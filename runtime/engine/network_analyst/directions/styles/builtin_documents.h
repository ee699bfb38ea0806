#pragma once

#include <array>
#include <string_view>

// The directions documents compiled into the library from the files of this
// package: the three built-in styles (documents/) and the language documents
// of their folders (resources/, laid out as the runtime plugin's resource
// tree: routing/res/na/<folder>/<language>.json).
namespace Vexa_runtimecore::Network_analyst {

// The languages that ship a document in every style folder. Only English
// does for now; the translations come later, and no language stands in for
// another.
inline constexpr std::array<const char*, 1> builtin_directions_languages = { "en" };

// The style document of a built-in style id ("NA Plenar", "NA Navigation",
// "NA Campus", compared exactly); empty for any other id.
std::string_view builtin_style_document(std::string_view style_id) noexcept;

// The language document of a style folder ("plenar", "navigation",
// "campus") and a language id, both compared exactly; empty when none ships.
// Documents are found in a table, never by a name made of the caller's text;
// the routing interface, which does make resource names of a language code,
// takes only the codes of its own list.
std::string_view builtin_language_document(std::string_view folder, std::string_view language_id) noexcept;

} // namespace Vexa_runtimecore::Network_analyst
