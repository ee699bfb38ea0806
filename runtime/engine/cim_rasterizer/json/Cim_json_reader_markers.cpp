/*
 * Reads the marker layers of a CIM symbol from a JSON parser into Marker_layer objects. Each
 * concrete marker reader creates a marker and the layer that holds it, then walks the object's
 * members: a key is tried against the reader's own names first, then falls to read_marker_key and
 * from there to read_layer_key. Nested symbols and geometries are read from the same parser as it
 * moves forward. A member handler that answers false makes the whole layer null, while an
 * unreadable element in a vector marker's graphics is just skipped.
 */
#include "cim_rasterizer/json/Cim_json_reader.h"

#include "cim_rasterizer/json/Cim_literal_table.h"
#include "cim_rasterizer/json/cim_json_value_reading.h"
#include "cim_rasterizer/json/property_tables.h"
#include "cim_rasterizer/model/Alignment.h"
#include "cim_rasterizer/model/Character_marker.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/model/Picture_marker.h"
#include "cim_rasterizer/model/Simple_marker.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Text_placement.h"
#include "cim_rasterizer/model/Vector_marker.h"
#include "common/json/JSON_parser.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"

#include <stdexcept>
#include <string_view>
#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

using namespace std::string_view_literals;

using Common::JSON_token;
using Tables = Cim_literal_tables;
namespace Geometry_type = Geometry::Geometry_type;

namespace {

// A marker of the class as the readers start from: anchored at (0, 0) and
// turning counter-clockwise.
template <typename Marker_class>
std::shared_ptr<Marker_class> new_marker()
{
    auto marker = std::make_shared<Marker_class>();
    // Set here so that a marker whose JSON has neither key still has defined values;
    // read_marker_key overwrites them when the keys appear.
    marker->anchorPoint = { 0, 0 };
    marker->rotateClockwise = false;
    return marker;
}

// The layer once its object is read whole, with a relative anchor made a
// fraction; null when a member failed.
std::shared_ptr<Symbol_layer> finished(bool read, const std::shared_ptr<Marker_layer>& layer)
{
    if (!read)
        return nullptr;
    // This has to wait for the last member. JSON members may come in any order, so
    // anchorPointUnits can follow anchorPoint, and the anchor has its final meaning only when both
    // are in.
    layer->get_marker()->normalize_anchor();
    return layer;
}

} // namespace

// Handles the keys that the marker classes share. The result is false when a value is unusable,
// and a key not listed here gets whatever read_layer_key answers. The layer must already hold a
// marker, since it is dereferenced on entry.
bool Cim_json_reader::read_marker_key(Common::JSON_parser& parser, const std::string& key, Marker_layer& layer)
{
    Marker& marker = *layer.get_marker();
    if (key == "anchorPoint"sv) {
        const auto geometry = read_geometry(parser);
        // The type test must come before the cast below, which is unchecked: treating another kind
        // of geometry as a Point would be undefined behaviour.
        if (!geometry || geometry->get_type() != Geometry_type::Point)
            return false;
        // An empty point throws the geometry model's empty-geometry error.
        marker.anchorPoint = static_cast<const Geometry::Point&>(*geometry).get_xy();
        return true;
    }
    if (key == "anchorPointUnits"sv)
        return read_cim_enum(parser, Tables::size_units, marker.anchorPointUnits);
    if (key == "dominantSizeAxis3D"sv)
        return read_cim_enum(parser, Tables::dominant_size_axis_3d, marker.dominantSizeAxis3D);
    static constexpr std::pair<std::string_view, double Marker::*> numbers[] = { { "offsetX", &Marker::offsetX },
        { "offsetY", &Marker::offsetY }, { "offsetZ", &Marker::offsetZ }, { "size", &Marker::size },
        { "rotation", &Marker::rotation }, { "angleX", &Marker::angleX }, { "angleY", &Marker::angleY } };
    // The result answers two questions. Empty means that the key is not in the list and the tests
    // below go on; filled, it tells whether the number was read. A listed key with a bad value
    // therefore ends here with false and never reaches read_layer_key.
    if (const auto read = read_listed_number(parser, key, marker, numbers))
        return *read;
    if (key == "scaleStrokesAndFills"sv)
        return read_cim_bool(parser, marker.scaleStrokesAndFills);
    if (key == "rotateClockwise"sv)
        return read_cim_bool(parser, marker.rotateClockwise);
    if (key == "textPlacement"sv) {
        auto placement = Text_placement::create();
        // read_primitive returns no result, so a class it does not know still leads to a placement
        // being set, in the state create() gave it. The alignment below works alike.
        read_primitive(parser, text_placement_descriptors(), *placement);
        layer.set_text_placement(std::move(placement));
        return true;
    }
    if (key == "alignment"sv) {
        auto alignment = Alignment::create();
        read_primitive(parser, alignment_descriptors(), *alignment);
        layer.set_alignment(std::move(alignment));
        return true;
    }
    return read_layer_key(parser, key, layer);
}

std::shared_ptr<Symbol_layer> Cim_json_reader::read_simple_marker(Common::JSON_parser& parser)
{
    auto marker = new_marker<Simple_marker>();
    // Both pointers lead to one object: marker keeps the concrete type for the keys below, while
    // read_marker_key fills the common members through the layer.
    auto layer = std::make_shared<Marker_layer>(marker);
    const bool read = for_each_cim_member(parser, [&](const std::string& key) {
        if (key == "fillColor"sv)
            return read_cim_color(parser, marker->fillColor);
        if (key == "outlineColor"sv)
            return read_cim_color(parser, marker->outlineColor);
        if (key == "outlineWidth"sv)
            return read_cim_number(parser, marker->outlineWidth);
        if (key == "simpleMarkerType"sv)
            return read_cim_enum(parser, Tables::simple_marker_type, marker->simpleMarkerType);
        return read_marker_key(parser, key, *layer);
    });
    return finished(read, layer);
}

std::shared_ptr<Symbol_layer> Cim_json_reader::read_vector_marker(Common::JSON_parser& parser)
{
    auto marker = new_marker<Vector_marker>();
    auto layer = std::make_shared<Marker_layer>(marker);
    const bool read = for_each_cim_member(parser, [&](const std::string& key) {
        // The name must be a string but is not stored in the marker.
        if (key == "primitiveName"sv)
            return parser.current_token() == JSON_token::value_string;
        if (key == "markerGraphics"sv) {
            if (parser.current_token() != JSON_token::start_array)
                return false;
            // A graphic that cannot be read does not fail the marker, so there is no result to
            // test; a value that is not an array has already failed above.
            read_marker_graphics(parser, *marker);
            return true;
        }
        if (key == "frame"sv) {
            const auto geometry = read_geometry(parser);
            // Only an envelope is accepted as the frame; a polygon with the same extent fails the
            // marker.
            if (!geometry || geometry->get_type() != Geometry_type::Envelope)
                return false;
            geometry->query_envelope_2D(marker->frame);
            return true;
        }
        return read_marker_key(parser, key, *layer);
    });
    return finished(read, layer);
}

std::shared_ptr<Symbol_layer> Cim_json_reader::read_character_marker(Common::JSON_parser& parser)
{
    auto marker = new_marker<Character_marker>();
    auto layer = std::make_shared<Marker_layer>(marker);
    const bool read = for_each_cim_member(parser, [&](const std::string& key) {
        if (key == "fontFamilyName"sv)
            return read_cim_string(parser, marker->fontFamilyName);
        if (key == "fontStyleName"sv)
            return read_cim_string(parser, marker->fontStyleName);
        if (key == "characterIndex"sv)
            return read_cim_int(parser, marker->characterIndex);
        if (key == "symbol"sv) {
            // A symbol that is given but unreadable fails the layer. Without the key this test
            // never runs, and the marker is accepted as it is.
            marker->symbol = read_symbol(parser);
            return marker->symbol != nullptr;
        }
        if (key == "depth3D"sv)
            return read_cim_number(parser, marker->depth3D);
        if (key == "scaleX"sv)
            return read_cim_number(parser, marker->scaleX);
        if (key == "veritcalOrientation3D"sv) // spelled as published; do not correct
            return read_cim_bool(parser, marker->veritcalOrientation3D);
        return read_marker_key(parser, key, *layer);
    });
    return finished(read, layer);
}

std::shared_ptr<Symbol_layer> Cim_json_reader::read_picture_marker(Common::JSON_parser& parser)
{
    auto marker = new_marker<Picture_marker>();
    auto layer = std::make_shared<Marker_layer>(marker);
    const bool read = for_each_cim_member(parser, [&](const std::string& key) {
        if (key == "url"sv)
            return read_cim_string(parser, marker->url);
        if (key == "textureFilter"sv)
            return read_cim_enum(parser, Tables::texture_filter, marker->textureFilter);
        if (key == "scaleX"sv)
            return read_cim_number(parser, marker->scaleX);
        if (key == "invertBackfaceTexture"sv)
            return read_cim_bool(parser, marker->invertBackfaceTexture);
        if (key == "colorSubstitutions"sv)
            return read_color_substitutions(parser, marker->colorSubstitutions);
        return read_marker_key(parser, key, *layer);
    });
    return finished(read, layer);
}

void Cim_json_reader::read_marker_graphics(Common::JSON_parser& parser, Vector_marker& marker)
{
    for (JSON_token token = parser.next_token(); token != JSON_token::end_array; token = parser.next_token()) {
        // Whatever an element gives, unknown or failed, the reader goes on
        // after its end.
        parser.save_state();
        // The state was saved at the element's start, so after a failure skip_children passes over
        // the element as a whole, however far the read had come. Once the read returns, the save
        // is matched by exactly one discard or restore.
        if (read_marker_graphic(parser, marker)) {
            parser.discard_state();
        } else {
            parser.restore_state();
            parser.skip_children();
        }
    }
}

// False means an element of another type or one with a failed member, and the caller then rewinds.
// True does not promise a new graphic, because an element without a geometry or a symbol is read
// to its end and adds nothing.
bool Cim_json_reader::read_marker_graphic(Common::JSON_parser& parser, Vector_marker& marker)
{
    const Depth_guard guard(*this);
    if (look_ahead_type(parser) != "CIMMarkerGraphic"sv)
        return false;
    std::shared_ptr<Geometry::Geometry> geometry;
    std::shared_ptr<Symbol> symbol;
    const bool read = for_each_cim_member(parser, [&](const std::string& key) {
        if (key == "geometry"sv) {
            // Unlike a null symbol below, a null geometry does not stop the read; it only keeps
            // the graphic from being added at the end.
            geometry = read_geometry(parser);
        } else if (key == "symbol"sv) {
            symbol = read_symbol(parser);
            return symbol != nullptr;
        } else {
            parser.skip_children();
        }
        return true;
    });
    // Added only now because the two members can come in either order. Until this point the marker
    // is unchanged, so a rewind by the caller has nothing to undo in it.
    if (read && geometry && symbol)
        marker.add_graphic(std::move(geometry), std::move(symbol));
    return read;
}

// Expects the parser on the start of the array and leaves it on the end. One unreadable symbol
// throws here, whereas read_marker_graphics skips a bad element.
void Cim_json_reader::read_point_symbols(Common::JSON_parser& parser, std::vector<std::shared_ptr<Symbol>>& list)
{
    for (JSON_token token = parser.next_token(); token != JSON_token::end_array; token = parser.next_token()) {
        auto symbol = read_symbol(parser);
        if (!symbol)
            throw std::invalid_argument("Invalid JSON. Invalid symbol");
        list.push_back(std::move(symbol));
    }
}

std::shared_ptr<Symbol_layer> Cim_json_reader::read_placed_point_symbols(Common::JSON_parser& parser)
{
    // The marker comes later, from a point symbol. Other keys therefore go straight to
    // read_layer_key below, as read_marker_key needs a marker to be present.
    auto layer = std::make_shared<Marker_layer>();
    bool any_member = false;
    const bool read = for_each_cim_member(parser, [&](const std::string& key) {
        any_member = true;
        if (key == "pointSymbolPlacementEffect"sv) {
            layer->set_marker_placement(read_marker_placement(parser));
            return true;
        }
        if (key == "pointSymbols"sv || key == "pointSymbol"sv) {
            std::vector<std::shared_ptr<Symbol>> symbols;
            if (key == "pointSymbol"sv) {
                // This may push null, which the test of front() below catches.
                symbols.push_back(read_symbol(parser));
            } else {
                if (parser.current_token() != JSON_token::start_array)
                    return false;
                read_point_symbols(parser, symbols);
            }
            if (symbols.empty() || !symbols.front())
                return false;
            // Only the first symbol becomes the marker: of three point symbols, the second and
            // third are read and then dropped.
            auto marker = symbol_to_marker(symbols.front());
            if (!marker)
                return false;
            layer->set_marker(std::move(marker));
            return true;
        }
        if (key == "size"sv || key == "rotation"sv || key == "angleX"sv || key == "angleY"sv) {
            // The value is checked but not kept: a size of 12 changes nothing in the layer, while
            // a value that read_cim_number refuses makes the result null.
            double unused = 0;
            return read_cim_number(parser, unused);
        }
        return read_layer_key(parser, key, *layer);
    });
    if (!read || !any_member || !layer->get_marker())
        return nullptr;
    layer->get_marker()->normalize_anchor();
    return layer;
}

// Turns a whole symbol into one marker. A symbol with exactly one layer must have a marker layer
// there, and the result is that layer's live marker, so later changes to it show in the symbol
// too. Any other layer count, such as 0 or 3, takes the wrapping path below. The symbol itself
// must not be null.
std::shared_ptr<Marker> symbol_to_marker(const std::shared_ptr<Symbol>& symbol)
{
    if (symbol->get_layer_count() == 1) {
        const auto layer = symbol->get_layer(0);
        if (!layer || layer->layer_type() != Symbol_layer::marker)
            return nullptr;
        return static_cast<const Marker_layer&>(*layer).get_marker();
    }
    auto marker = std::make_shared<Vector_marker>();
    // The symbol becomes the marker's sole graphic, placed at the origin, so its layers stay
    // together as one drawing.
    marker->add_graphic(std::make_shared<Geometry::Point>(0, 0), symbol);
    return marker;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
