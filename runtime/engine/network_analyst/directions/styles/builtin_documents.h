#pragma once

#include <array>
#include <string_view>

// The directions documents compiled into the library from the files of this
// package: the three built-in styles (documents/) and the language documents
// of their folders (resources/, laid out as the runtime plugin's resource
// tree: routing/res/na/<folder>/<language>.json).
namespace Vexa_runtimecore::Network_analyst {

// The languages of the built-in documents, in the order they are reported;
// each has a document in every style folder. A language code is one of
// these exactly (case counts: "EN", "en-US" and "pt-br" are none of them).
inline constexpr std::array<const char*, 17> builtin_directions_languages
    = { "ar", "de", "en", "es", "fr", "he", "it", "ja", "ko", "lt", "nl", "pl", "pt-BR", "pt-PT", "ru", "sv", "zh-CN" };

// The style folders of the language documents, in the order of their styles.
inline constexpr std::array<const char*, 3> builtin_directions_folders = { "plenar", "navigation", "campus" };

// The style document of a built-in style id ("NA Plenar", "NA Navigation",
// "NA Campus", compared exactly); empty for any other id.
std::string_view builtin_style_document(std::string_view style_id) noexcept;

// The language document of a style folder ("plenar", "navigation",
// "campus") and a language id, both compared exactly; empty for a folder or
// language outside the tables above, and for a pair whose document is not
// compiled in. Folder and language are checked against the tables first and
// the document is then found among the compiled ones by those table entries:
// no name is ever made of the caller's text.
std::string_view builtin_language_document(std::string_view folder, std::string_view language_id) noexcept;

} // namespace Vexa_runtimecore::Network_analyst
