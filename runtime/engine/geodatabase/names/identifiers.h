#pragma once

#include <string>
#include <string_view>

// How table, view, trigger, index and field names are quoted, unquoted and
// normalised before they are spliced into SQL text. Names are byte strings; a
// name is quoted when its first and last bytes are both a single quote or both
// a double quote (a lone quote byte counts too).
namespace Vexa_runtimecore::Geodatabase {

bool is_quoted_identifier(std::string_view name);

// The name in double quotes, its double quotes doubled. "*" and a quoted name
// that is well formed (every inner quote of its own kind doubled) stay as they
// are; any other name, one that merely starts and ends with a quote included,
// is quoted whole, so no name can close its quotes early and add SQL.
std::string quote_identifier(const std::string& name);

// The name without its enclosing quotes, doubled quotes of that kind undoubled.
std::string unquote_identifier(const std::string& name);

// Quoted only when it needs quotes: a double-quoted name without blank, dot or
// quote inside loses its quotes, a bare name holding one gains them, and a
// single-quoted name stays.
std::string normalize_identifier(const std::string& name);

// The last component of a dotted name (dots inside double quotes do not
// split), unquoted: main."Parcels.old" gives Parcels.old.
std::string parse_identifier_list(const std::string& name);

// Both names quoted, joined by a dot.
std::string qualified_name(const std::string& qualifier, const std::string& name);

// One quoted column alias packing field b of table a around the marker "_____".
std::string composite_alias(const std::string& a, const std::string& b);

// The packed alias as a qualified name: Parcels.NAME.
std::string composite_alias_to_qualified(const std::string& alias);

} // namespace Vexa_runtimecore::Geodatabase
