#pragma once

#include "network_analyst/directions/config/Directions_language_resources.h"
#include "network_analyst/directions/config/Directions_style_config.h"

#include <memory>
#include <string>
#include <string_view>

// How the directions choose their style and language: a language document
// names its style, and the style is read from the built-in documents.
namespace Vexa_runtimecore::Network_analyst {

// The first style of the built-in document whose id equals the text exactly
// (case and blanks count). An unknown id, or a document without a style,
// fails with Network_analyst_exception type 0, detail 25 ("Invalid
// directions style."): the engine never goes on without a style.
std::unique_ptr<Directions_style_config> select_builtin_style(std::string_view id);

// The language record of a language document's text. An empty text, or one
// the reader finds no language in, fails with Network_analyst_exception type
// 0, detail 26, message "Language was not recognized."; the reader's own
// failures pass through.
std::unique_ptr<Directions_language_resources> parse_language(const std::string& text);

// The built-in language document of a style folder and language id; a pair
// without a document fails as parse_language does for an empty text.
std::string builtin_language_text(std::string_view folder, std::string_view language_id);

} // namespace Vexa_runtimecore::Network_analyst
