/*
 * Decides which geometry types a symbol or layer can draw by following the type through the
 * effects. The symbol's effects run first, then each layer's own effects on the type that results,
 * and the final type is held against the layer's kind and, for markers and text, its placement. A
 * type of 0 means that an effect could not take its input, and it ends the chain.
 */
#include "cim_rasterizer/json/symbol_geometry_fit.h"

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Geometric_effects.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Symbol_layer.h"
#include "cim_rasterizer/model/Text_layer.h"
#include "cim_rasterizer/model/Text_placement.h"
#include "geometry/base/Geometry_type.h"

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

constexpr int point = Geometry::Geometry_type::Point;
constexpr int polyline = Geometry::Geometry_type::Polyline;
constexpr int polygon = Geometry::Geometry_type::Polygon;

bool is_line_or_area(int type)
{
    return type == polyline || type == polygon;
}

// No placement accepts whatever type it is given, 0 included, so the caller must rule out 0 first.
// An unlisted placement code accepts nothing.
bool marker_placement_accepts(const Marker_placement* placement, int type)
{
    if (placement == nullptr)
        return true;
    switch (placement->type) {
    case 101:
    case 102:
        return type == polyline;
    case 103:
    case 107:
    case 109:
        return type == polygon;
    case 105:
        return type == point;
    case 100:
    case 104:
    case 106:
    case 108:
    case 110:
        return is_line_or_area(type);
    default:
        return false;
    }
}

// Unlike a marker, text without a placement suits a point only.
bool text_placement_accepts(const Text_placement* placement, int type)
{
    if (placement == nullptr)
        return type == point;
    switch (placement->type) {
    case Text_placement::point:
        return true;
    case Text_placement::line:
        return is_line_or_area(type);
    case Text_placement::area:
        return type == polygon;
    default:
        return false;
    }
}

} // namespace

// An effect either keeps the type, changes it or refuses it with 0. Codes not listed here, such as
// 17 and 21, refuse every type, so a symbol that carries one fits no geometry.
int effect_output_type(int effect_code, int type)
{
    switch (effect_code) {
    case 10:
    case 20:
    case 27:
    case 28:
    case 31:
        return is_line_or_area(type) ? type : 0;
    case 11:
    case 13:
    case 18:
    case 24:
        return type == polyline ? polyline : 0;
    case 12:
    case 15:
        return type == polygon ? polygon : 0;
    case 14:
    case 29:
        return is_line_or_area(type) ? polyline : 0;
    case 16:
        return is_line_or_area(type) ? polygon : 0;
    case 30:
        return type == polyline ? polygon : 0;
    case 19:
    case 25:
    case 26:
        return type;
    case 22:
        return type == point ? polyline : 0;
    case 23:
        return type == point ? polygon : 0;
    default:
        return 0;
    }
}

// A point through effects 22 and 16 becomes a polyline and then a polygon; in the order 16, 22 the
// first step already gives 0. A null effect counts as one that refuses. An empty list returns the
// type unchanged.
int effects_output_type(const Geometric_effects& effects, int type)
{
    for (const auto& effect : effects.list()) {
        if (type == 0)
            break;
        type = effect ? effect_output_type(effect->type, type) : 0;
    }
    return type;
}

bool layer_fits_geometry(const Symbol_layer& layer, int geometry_type)
{
    const int type = effects_output_type(layer.geometric_effects(), geometry_type);
    switch (layer.layer_type()) {
    case Symbol_layer::fill:
        return type == polygon;
    case Symbol_layer::stroke:
        return is_line_or_area(type);
    case Symbol_layer::marker:
        // The downcast relies on layer_type() telling the true class, as does the one for text
        // below.
        return type != 0
            && marker_placement_accepts(static_cast<const Marker_layer&>(layer).get_marker_placement().get(), type);
    case Symbol_layer::text:
        return type != 0
            && text_placement_accepts(static_cast<const Text_layer&>(layer).get_text_placement().get(), type);
    case Symbol_layer::group:
        // A group is judged by its own effects only; its children are not looked at.
        return type == point;
    default:
        return false;
    }
}

bool symbol_fits_geometry(const Symbol& symbol, int geometry_type)
{
    const int type = effects_output_type(symbol.geometric_effects(), geometry_type);
    if (type == 0)
        return false;
    // A symbol without layers passes for each type that its effects let through.
    for (std::size_t i = 0; i < symbol.get_layer_count(); ++i) {
        const auto layer = symbol.get_layer(i);
        if (!layer || !layer_fits_geometry(*layer, type))
            return false;
    }
    return true;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
