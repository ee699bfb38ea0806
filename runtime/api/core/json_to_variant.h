#pragma once

// JSON text read into Qt variants: objects become QVariantMap, arrays
// QVariantList, strings QString, integers int (32 bits) or qlonglong (64 bits),
// other numbers (fractions, exponents, integers beyond 64 bits, NaN) double,
// true and false bool. A null member is kept as an invalid variant; a null
// array element is dropped.
//
// Nested values are built in the same pass over the parser's tokens, with no
// native recursion: a value nested in more than max_json_nesting containers
// (the outermost one counted) fails like a syntax error. Neither function
// throws; on failure the members or elements read before stay in the output.
// Reentrant.

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

inline constexpr int max_json_nesting = 512;

// Reads the JSON object text into `out` member by member (a repeated key keeps
// its last value; entries already in `out` stay unless replaced). True when
// the object closes; text after it is ignored. Any other document ("", "[]",
// "null", a bare string) answers false and leaves `out` as it was.
bool json_to_variant_map(QVariantMap& out, const QString& json);

// Reads the JSON object text as json_to_variant_map does, up to the same end
// or the same fault, but builds only the member named `key`: `out` receives
// what json_to_variant_map would leave under that key, and `has_members`
// tells whether it would leave any member at all. For a reply of which only
// one member matters (its "error"), at a fraction of the cost.
bool json_object_member(QVariantMap& out, bool& has_members, const QString& json, const QString& key);

// Appends the elements of the JSON array text to `out`; true when the array
// closes. `key` is the name the caller's reply gives the array ("array" when
// it has none); the reader needs no object around the array, so the name plays
// no part in reading.
bool json_array_to_variant_list(QVariantList& out, const QString& key, const QString& array_text);

} // namespace VexaRuntimeQt
