#pragma once

// Words of the feature-service requests: spatial relationships, field types,
// attachment edit fields and the message identifier member. Comparisons are
// case-sensitive.

#include "vocabulary/latin1_literal.h"
#include <QLatin1String>
#include <QString>

namespace VexaRuntimeQt {

namespace attachment_field {

inline constexpr QLatin1String ATTACHMENTID { "ATTACHMENTID"_latin1 };
inline constexpr QLatin1String REL_OBJECTID { "REL_OBJECTID"_latin1 };
inline constexpr QLatin1String REL_GLOBALID { "REL_GLOBALID"_latin1 };
inline constexpr QLatin1String CONTENT_TYPE { "CONTENT_TYPE"_latin1 };
inline constexpr QLatin1String ATT_NAME { "ATT_NAME"_latin1 };

} // namespace attachment_field

// The member of a message's property map that holds its identifier.
inline constexpr QLatin1String message_id_member { "_id"_latin1 };

inline constexpr int spatial_relationship_intersects = 4;
inline constexpr int field_type_no_type = 0;

// Values 0 to 7 (contains, crosses, envelope intersects, index intersects,
// intersects, overlaps, touches, within); the empty text for any other value.
QString spatial_relationship_to_text(int relationship);
// Any text that names no relationship, the empty one included, gives 4 (intersects).
int spatial_relationship_from_text(const QString& text);

// Values 1 to 13; 0 (no type) and any other value give the empty text.
QString field_type_to_text(int field_type);
// Any text that names no field type gives 0 (no type).
int field_type_from_text(const QString& text);

} // namespace VexaRuntimeQt
