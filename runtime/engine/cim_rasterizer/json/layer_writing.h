#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Cim_rasterizer {

class Fill_layer;
class Group_layer;
class Pattern;
class Stroke_layer;
class Symbol_layer;
class Text_layer;

// The layer objects other than markers (marker_writing.h). Each returns
// whether it wrote: a layer without the pattern or stroke its object needs
// has no JSON form and writes nothing.
bool write_symbol_layer(const Symbol_layer& layer, std::string& text);
bool write_fill(const Fill_layer& layer, std::string& text);
bool write_filled_stroke(const Stroke_layer& layer, std::string& text);
bool write_group_layer(const Group_layer& layer, std::string& text);
// The members of a text layer after its "type", for "CIMTextLayer" and
// "CIMTextSymbol" alike.
void write_text_layer_members(const Text_layer& layer, std::string& text);
// One element of a layer array: a comma unless it is the first one written,
// then the layer; an element that writes nothing leaves no separator.
void write_layer_element(const Symbol_layer& layer, bool& first, std::string& text);

// `,"<key>":` and the pattern object; null for the kinds that have no JSON
// form (marker and texture patterns); nothing without a pattern.
void write_pattern_key(std::string_view key, const std::shared_ptr<Pattern>& pattern, std::string& text);
// `,"<key>":[...]`, written even for an empty list.
void write_color_substitutions(
    std::string_view key, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& list, std::string& text);

} // namespace Vexa_runtimecore::Cim_rasterizer
