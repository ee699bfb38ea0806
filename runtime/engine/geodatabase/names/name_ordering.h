#pragma once

#include <string_view>

// The case-insensitive orderings of text values and of names. Letters are
// folded as ASCII, never through the process's locale, which the desktop
// program sets from the user's environment: a name must compare the same on
// every machine.
namespace Vexa_runtimecore::Geodatabase {

// Byte by byte after upper-casing; a proper prefix is less. <0, 0 or >0.
int compare_text_nocase(std::string_view a, std::string_view b);

bool equal_nocase(std::string_view a, std::string_view b);

// Names compare after removing enclosing quotes (when either is quoted), then
// without regard to letter case: ObjectID, OBJECTID and "objectid" are one key.
struct Identifier_less
{
    bool operator()(std::string_view a, std::string_view b) const;
};

} // namespace Vexa_runtimecore::Geodatabase
