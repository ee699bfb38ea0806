#pragma once

#include <any>
#include <map>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Map_renderer {

// Element paths of a small XML document mapped to their text values (each a
// std::string held in the any). A path is "/" followed by the element names
// from the outermost down; an element that is one of several siblings gets
// "/" and its index after its name ("/CacheInfo/TileCacheInfo/LODInfos/
// LODInfo/3/LevelID").
using Xml_property_map = std::map<std::string, std::any>;

// Clears the map and fills it from the document (after its "<?...?>"
// declaration, if any). Only elements and their text are known: attributes
// are skipped, "&quot;" is the only entity decoded, and a comment, an
// empty-element tag ("<a/>"), a '<' inside a tag, an element without its
// closing tag or one nested deeper than 64 levels makes the read false.
// Values stored before the fault stay in the map.
bool read_xml_properties(std::string_view document, Xml_property_map& properties);

// The elements of text, their paths starting with prefix, added to the map
// (the step read_xml_properties runs with an empty prefix).
bool parse_xml_elements(std::string_view text, const std::string& prefix, Xml_property_map& properties);

} // namespace Vexa_runtimecore::Map_renderer
