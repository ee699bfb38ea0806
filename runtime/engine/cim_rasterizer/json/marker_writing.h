#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Geometry {
class Geometry;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Cim_rasterizer {

class Character_marker;
class Marker;
class Marker_layer;
class Picture_marker;
class Simple_marker;
class Symbol;
class Vector_marker;

// A marker layer as the object of its marker's kind, or, when it has a
// placement other than on-point (105), as "CIMPlacedPointSymbols"; false and
// nothing written when the layer has no marker.
bool write_marker_layer(const Marker_layer& layer, std::string& text);
void write_simple_marker(const Marker_layer& layer, const Simple_marker& marker, std::string& text);
void write_vector_marker(const Marker_layer& layer, const Vector_marker& marker, std::string& text);
void write_character_marker(const Marker_layer& layer, const Character_marker& marker, std::string& text);
void write_picture_marker(const Marker_layer& layer, const Picture_marker& marker, std::string& text);
// The members the four marker objects share, after their "effects".
void write_marker_members(const Marker_layer& layer, const Marker& marker, std::string& text);
void write_placed_point_symbols(const Marker_layer& layer, const Marker& marker, std::string& text);
// `,"<key>":` and the geometry JSON (15 digits, no spatial reference);
// nothing for no geometry or an empty one.
void write_geometry_key(std::string_view key, const std::shared_ptr<Geometry::Geometry>& geometry, std::string& text);
// The point symbol a placed marker is written as: the symbol of a vector
// marker's one point graphic, or else a symbol of one layer holding the
// marker.
std::shared_ptr<Symbol> marker_point_symbol(const std::shared_ptr<Marker>& marker);

} // namespace Vexa_runtimecore::Cim_rasterizer
