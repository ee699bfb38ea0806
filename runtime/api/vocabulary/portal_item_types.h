#pragma once

// The portal's item type names and the API's item type values: 0 to 59 in the
// portal's own order (not alphabetical), -1 for an unknown type.

#include <QString>

namespace VexaRuntimeQt {

inline constexpr int portal_item_type_unknown = -1;
inline constexpr int portal_item_type_count = 60;

// The type name of values 0 to 59; the empty text for any other value.
QString portal_item_type_to_text(int item_type);

// The value whose type name equals `text` exactly (case and blanks count);
// -1 when none does.
int portal_item_type_from_text(const QString& text);

} // namespace VexaRuntimeQt
