#pragma once

// Qt variants written as JSON text, always valid JSON:
// - a null variant (invalid, or holding a null text, date or other null
//   value) and a number that is not finite: null;
// - int, unsigned, 64-bit and "long" integers, doubles and floats: the number,
//   bare, in a text that reads back to the same value;
// - bool: true or false;
// - QVariantMap: an object, members in the map's key order, "key":value joined
//   by "," without blanks ("{}" when empty); QVariantList: an array likewise;
// - a text, and any other type through its text form: a JSON string.
// Every key and text is escaped (RFC 8259): the quote and the backslash, and
// U+0000 to U+001F as \b \f \n \r \t or \u00XX; other characters stay as they
// are. A text that looks like JSON is still a text: raw JSON reaches the
// writer only as a map or a list. Reentrant.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

QString variant_to_json(const QVariant& value);
QString variant_map_to_json(const QVariantMap& map);
QString variant_list_to_json(const QVariantList& list);

} // namespace VexaRuntimeQt
