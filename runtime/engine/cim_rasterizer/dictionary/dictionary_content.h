#pragma once

#include <cstddef>
#include <string>

// Checks of the CIM JSON a dictionary file holds, which is outside input:
// content that fails gives an empty text and one line on standard error, so
// a hostile item draws nothing rather than reaching the renderer.
namespace Vexa_runtimecore::Cim_rule_engine {

// Far above any real symbol (a few kilobytes), low enough that a hostile
// item is refused before it is parsed.
inline constexpr std::size_t max_content_bytes = 4 * 1024 * 1024;

// The content when it reads as a CIM symbol; empty content stays empty
// without a message.
std::string checked_symbol_json(const std::string& item, std::string content);

// The content when it is one JSON object (label placement properties).
std::string checked_object_json(const std::string& item, std::string content);

} // namespace Vexa_runtimecore::Cim_rule_engine
