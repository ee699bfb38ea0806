#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Geodatabase {

class Xml_item_writer;

// The words and markup the sync replica and sync dataset documents share.

// The direction word of a sync direction code 0-4; any other code raises
// Common::Internal_error_exception (19).
std::string_view sync_direction_text(std::int32_t direction);
// Exact, case-sensitive; any other word raises Common::Internal_error_exception.
std::int32_t sync_direction_code(std::string_view text);

// <typens:name (namespaces) xsi:type="typens:name"> with namespaces,
// <name xsi:type="typens:name"> without; answers the element name written,
// which the end tag repeats.
std::string start_sync_document(Xml_item_writer& writer, std::string_view name, bool with_namespaces);

} // namespace Vexa_runtimecore::Geodatabase
