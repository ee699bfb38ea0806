/*
 * Turns a marker layer into JSON text appended to the caller's string. write_marker_layer picks
 * the form: a placed marker goes to write_placed_point_symbols, and otherwise the marker's kind
 * selects one of four object writers. Those open their object through write_marker_object, which
 * adds the shared members, then append their own and close the brace. Members carry their own
 * leading comma, so an object must be opened before a member is appended. Where a vector graphic's
 * symbol turns out to have no JSON form, the text is cut back to a remembered length.
 */
#include "cim_rasterizer/json/marker_writing.h"

#include "cim_rasterizer/json/Cim_literal_table.h"
#include "cim_rasterizer/json/cim_json_text.h"
#include "cim_rasterizer/json/layer_writing.h"
#include "cim_rasterizer/json/primitive_writing.h"
#include "cim_rasterizer/json/property_tables.h"
#include "cim_rasterizer/json/write_cim_symbol.h"
#include "cim_rasterizer/model/Character_marker.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/model/Picture_marker.h"
#include "cim_rasterizer/model/Simple_marker.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Vector_marker.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/formats/json/Operator_export_to_JSON.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"

#include <cmath>

namespace Vexa_runtimecore::Cim_rasterizer {

using Tables = Cim_literal_tables;

namespace {

// Bits 13 to 15 of the export flags reduce the precision: 2 gives 15 digits.
constexpr int geometry_export_flags = 16384;

// Leaves the object open: the caller appends the members of its own kind and the closing brace.
// The effects come from the layer, not from the marker.
void write_marker_object(const Marker_layer& layer, const Marker& marker, const char* type, std::string& text)
{
    open_cim_object(type, text);
    write_effects(layer.geometric_effects(), text);
    write_marker_members(layer, marker, text);
}

} // namespace

bool write_marker_layer(const Marker_layer& layer, std::string& text)
{
    const auto& marker = layer.get_marker();
    if (!marker)
        return false;
    const auto& placement = layer.get_marker_placement();
    // The placement is tested before the kind, so a placed marker of any kind, even one the switch
    // does not list, takes this branch and answers true. A null placement is treated like
    // on-point.
    if (placement && placement->type != Marker_placement::on_point) {
        write_placed_point_symbols(layer, *marker, text);
        return true;
    }
    // The static casts rely on marker_type() naming the real class; a new kind needs its case here
    // together with the matching cast.
    switch (marker->marker_type()) {
    case Marker::simple:
        write_simple_marker(layer, static_cast<const Simple_marker&>(*marker), text);
        return true;
    case Marker::vector:
        write_vector_marker(layer, static_cast<const Vector_marker&>(*marker), text);
        return true;
    case Marker::character:
        write_character_marker(layer, static_cast<const Character_marker&>(*marker), text);
        return true;
    case Marker::picture:
        write_picture_marker(layer, static_cast<const Picture_marker&>(*marker), text);
        return true;
    default:
        return false;
    }
}

void write_marker_members(const Marker_layer& layer, const Marker& marker, std::string& text)
{
    append_cim_number_member("size", marker.size, text);
    append_cim_number_member("rotation", marker.rotation, text);
    append_cim_true_member("rotateClockwise", marker.rotateClockwise, text);
    // One NaN coordinate is enough to drop the anchor: (0, NaN) writes no anchorPoint, while (0,
    // 0) goes on to write_geometry_key as an ordinary point.
    if (!std::isnan(marker.anchorPoint.x) && !std::isnan(marker.anchorPoint.y)) {
        write_geometry_key(
            "anchorPoint", std::make_shared<Geometry::Point>(marker.anchorPoint.x, marker.anchorPoint.y), text);
    }
    append_cim_literal_member("anchorPointUnits", cim_literal_name(Tables::size_units, marker.anchorPointUnits), text);
    append_cim_true_member("scaleStrokesAndFills", marker.scaleStrokesAndFills, text);
    append_cim_number_member("angleX", marker.angleX, text);
    append_cim_number_member("angleY", marker.angleY, text);
    append_cim_number_member("offsetX", marker.offsetX, text);
    append_cim_number_member("offsetY", marker.offsetY, text);
    append_cim_number_member("offsetZ", marker.offsetZ, text);
    append_cim_literal_member(
        "dominantSizeAxis3D", cim_literal_name(Tables::dominant_size_axis_3d, marker.dominantSizeAxis3D), text);
    write_boxed_members(layer, text);
}

void write_simple_marker(const Marker_layer& layer, const Simple_marker& marker, std::string& text)
{
    write_marker_object(layer, marker, "CIMSimpleMarker", text);
    append_cim_color_member("fillColor", marker.fillColor, text);
    append_cim_color_member("outlineColor", marker.outlineColor, text);
    append_cim_number_member("outlineWidth", marker.outlineWidth, text);
    append_cim_literal_member(
        "simpleMarkerType", cim_literal_name(Tables::simple_marker_type, marker.simpleMarkerType), text);
    text += '}';
}

void write_vector_marker(const Marker_layer& layer, const Vector_marker& marker, std::string& text)
{
    write_marker_object(layer, marker, "CIMVectorMarker", text);
    if (!marker.frame.is_empty()) {
        write_geometry_key("frame", std::make_shared<Geometry::Envelope>(marker.frame), text);
    }
    append_cim_key("markerGraphics", text);
    text += '[';
    // Each graphic writes an object, even one without geometry or symbol, so the index alone
    // decides the comma: two graphics give {...},{...}.
    for (std::size_t i = 0; i < marker.get_graphic_count(); ++i) {
        if (i > 0)
            text += ',';
        open_cim_object("CIMMarkerGraphic", text);
        write_geometry_key("geometry", marker.get_geometry(i), text);
        if (const auto symbol = marker.get_symbol(i)) {
            // The key goes in before it is known whether the symbol has a JSON form. If the text
            // is 200 characters long here and write_cim_symbol answers false, the resize returns
            // it to 200, so no key is left without a value.
            const std::size_t mark = text.size();
            append_cim_key("symbol", text);
            if (!write_cim_symbol(*symbol, text))
                text.resize(mark);
        }
        text += '}';
    }
    text += "]}";
}

void write_character_marker(const Marker_layer& layer, const Character_marker& marker, std::string& text)
{
    write_marker_object(layer, marker, "CIMCharacterMarker", text);
    append_cim_string_member("fontFamilyName", marker.fontFamilyName, text);
    append_cim_string_member("fontStyleName", marker.fontStyleName, text);
    append_cim_int_member_always("characterIndex", marker.characterIndex, text);
    if (marker.symbol) {
        append_cim_key("symbol", text);
        write_polygon_symbol(*marker.symbol, text);
    }
    append_cim_number_member_always("scaleX", marker.scaleX, text);
    append_cim_number_member_always("depth3D", marker.depth3D, text);
    append_cim_bool_member_always(
        "veritcalOrientation3D", marker.veritcalOrientation3D, text); // spelled as published; do not correct
    text += '}';
}

void write_picture_marker(const Marker_layer& layer, const Picture_marker& marker, std::string& text)
{
    write_marker_object(layer, marker, "CIMPictureMarker", text);
    append_cim_string_member("url", marker.url, text);
    append_cim_literal_member("textureFilter", cim_literal_name(Tables::texture_filter, marker.textureFilter), text);
    append_cim_number_member_always("scaleX", marker.scaleX, text);
    append_cim_bool_member_always("invertBackfaceTexture", marker.invertBackfaceTexture, text);
    write_color_substitutions("colorSubstitutions", marker.colorSubstitutions, text);
    text += '}';
}

// Expects a layer whose placement is not null, as write_marker_layer has checked, and the marker
// which that same layer holds: the point symbol is built from the layer's own marker, while size
// and angles come from the parameter.
void write_placed_point_symbols(const Marker_layer& layer, const Marker& marker, std::string& text)
{
    open_cim_object("CIMPlacedPointSymbols", text);
    write_effects(layer.geometric_effects(), text);
    append_cim_key("pointSymbols", text);
    text += '[';
    // The temporary pointer lives until the end of this statement, so the symbol stays alive
    // during the write even when it was created just for it.
    write_multi_layer_symbol(*marker_point_symbol(layer.get_marker()), "CIMPointSymbol", text);
    text += ']';
    // A placement type without a descriptor leaves this member out altogether, and the object is
    // still completed.
    write_primitive_member(
        "pointSymbolPlacementEffect", *layer.get_marker_placement(), marker_placement_descriptors(), text);
    append_cim_number_member("size", marker.size, text);
    append_cim_number_member("rotation", marker.rotation, text);
    append_cim_number_member("angleX", marker.angleX, text);
    append_cim_number_member("angleY", marker.angleY, text);
    text += '}';
}

void write_geometry_key(std::string_view key, const std::shared_ptr<Geometry::Geometry>& geometry, std::string& text)
{
    if (!geometry || geometry->is_empty())
        return;
    static const auto export_operator = Geometry::Operator_export_to_JSON::local();
    append_cim_key(key, text);
    text += export_operator->execute(geometry_export_flags, geometry, nullptr, nullptr);
}

// The marker must not be null; it is dereferenced at once.
std::shared_ptr<Symbol> marker_point_symbol(const std::shared_ptr<Marker>& marker)
{
    if (marker->marker_type() == Marker::vector) {
        const auto& vector = static_cast<const Vector_marker&>(*marker);
        // The shortcut needs exactly one graphic, at a point, with a symbol. With two graphics, a
        // polygon geometry or no symbol, the marker itself is wrapped instead.
        if (vector.get_graphic_count() == 1) {
            const auto geometry = vector.get_geometry(0);
            auto symbol = vector.get_symbol(0);
            if (geometry && geometry->get_type() == Geometry::Geometry_type::Point && symbol)
                return symbol;
        }
    }
    // The new layer is given the marker alone, not the placement or the effects, which
    // write_placed_point_symbols writes on the outer object.
    auto symbol = Symbol::create();
    symbol->add_layer(std::make_shared<Marker_layer>(marker));
    return symbol;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
