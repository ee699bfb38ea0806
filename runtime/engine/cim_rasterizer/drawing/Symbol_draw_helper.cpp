/*
 * Drives the drawing of a symbol: draw_symbol adjusts the geometry, swaps the overrides in and
 * hands over to draw_symbol_layers, which draws either one cached image or the layers, once for
 * each geometry the symbol's effects yield. The nested state lives in stacks on the helper, and
 * each draw has to leave them as it found them. The matrix functions turn the same state into the
 * mapping from symbol space to device pixels, and the virtual defaults let a back end implement
 * only what it supports.
 */
#include "cim_rasterizer/drawing/Symbol_draw_helper.h"

#include "cim_rasterizer/model/Boxed_layer.h"
#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Overrides.h"
#include "cim_rasterizer/model/Property.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Symbol_layer.h"
#include "cim_rasterizer/operators/apply_geometric_effects.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polyline.h"

#include <cmath>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// The arrow effect and its width property.
constexpr int arrow_effect = 11;
constexpr int arrow_width_property = 1;

bool is_plain_marker_symbol(const Symbol& symbol)
{
    for (std::size_t i = 0; i < symbol.get_layer_count(); ++i) {
        const auto layer = symbol.get_layer(i);
        if (!layer)
            continue;
        if (layer->layer_type() != Symbol_layer::marker)
            return false;
        if (static_cast<const Marker_layer&>(*layer).get_alignment())
            return false;
    }
    // Null layers are passed over, so a symbol with no layers at all also counts as plain.
    return true;
}

// The image kept for the object, or the one made now; an object that gives
// none is asked again next time.
template <typename Object, typename Make>
std::shared_ptr<Marker_image> cached_image(std::unordered_map<const Object*, std::shared_ptr<Marker_image>>& cache,
    const std::shared_ptr<Object>& object, const Make& make)
{
    if (!object)
        return nullptr;
    const auto found = cache.find(object.get());
    if (found != cache.end())
        return found->second;
    auto image = make();
    if (image)
        cache.emplace(object.get(), image);
    return image;
}

} // namespace

Symbol_draw_helper::~Symbol_draw_helper() = default;

void Symbol_draw_helper::begin_clip(const Geometry::Geometry&) { }

void Symbol_draw_helper::end_clip() { }

bool Symbol_draw_helper::draws_on_canvas() const
{
    return false;
}

bool Symbol_draw_helper::accepts_prepared_strokes() const
{
    return false;
}

Geometry::Envelope_2D Symbol_draw_helper::measure_text(const std::string&, const Font_description&, const Text_style&)
{
    return {};
}

std::shared_ptr<Marker_image> Symbol_draw_helper::rasterize_marker(const std::shared_ptr<Marker>&)
{
    return nullptr;
}

// Without an image from here, draw_symbol_layers falls through from its shortcut to the layer
// loop.
std::shared_ptr<Marker_image> Symbol_draw_helper::rasterize_symbol(const std::shared_ptr<Symbol>&)
{
    return nullptr;
}

void Symbol_draw_helper::draw_symbol(const std::shared_ptr<Symbol>& symbol,
    const std::shared_ptr<Geometry::Geometry>& geometry, const Overrides* overrides)
{
    // Clears the rotation left by the previous draw; draw_symbol_layers reads this field but does
    // not reset it.
    override_rotation = 0;
    if (symbol && geometry)
        prepare_geometry(*symbol, *geometry);
    Overrides restore_list;
    if (overrides) {
        // The overrides are written into the symbol itself, which others may share, hence the
        // restore list. A rotation entry that does not hold a double fails the cast and leaves the
        // rotation at 0.
        apply_overrides(symbol.get(), overrides, &restore_list);
        if (const auto* rotation
            = dynamic_cast<const Property_val<double>*>(overrides->find("", Overrides::symbol_rotation)))
            override_rotation = rotation->value;
    }
    // The replaced values go back even when a layer's drawing throws.
    struct Restorer
    {
        const Symbol* symbol;
        const Overrides* restore_list;
        // Runs while restore_list still exists, since locals are destroyed in reverse order of
        // declaration. Without overrides the pointer is null and nothing is put back.
        ~Restorer()
        {
            if (restore_list)
                apply_overrides(symbol, restore_list, nullptr);
        }
    } restorer { symbol.get(), overrides ? &restore_list : nullptr };
    draw_symbol_layers(symbol, geometry);
}

void Symbol_draw_helper::draw_symbol_layers(
    const std::shared_ptr<Symbol>& symbol, const std::shared_ptr<Geometry::Geometry>& geometry)
{
    if (!symbol || !geometry)
        return;
    // A point under a plain marker symbol can be drawn as one image, with the rotation passed in
    // the placement. This path returns before anything is pushed, so it has nothing to pop.
    if (!image_mode && symbol_scale == 1 && geometry->get_type() == Geometry::Geometry_type::Point
        && is_plain_marker_symbol(*symbol)) {
        if (const auto image = get_symbol_image(symbol)) {
            const auto& point = static_cast<const Geometry::Point&>(*geometry);
            Placement_record placement;
            placement.anchor = point.get_xy();
            placement.angle = override_rotation * radians_per_degree + device_rotation;
            draw_marker_image(image, placement);
            return;
        }
    }
    // Only the outermost symbol prepares its layers and pushes the base scales; a nested one uses
    // whatever is on top of the stacks.
    const bool top_level = frames.empty();
    if (top_level) {
        for (std::size_t i = 0; i < symbol->get_layer_count(); ++i) {
            if (const auto layer = symbol->get_layer(i))
                layer->get_prepared(static_cast<int>(i));
        }
        distance_scales.push_back(reference_scale * symbol_scale);
        // top_stroke_scale is read before the push and is 1 on an empty stack. With
        // reference_scale 2, symbol_scale 1.5 and device_scale_x 3, the distance scale is 3 and
        // the stroke scale 4.5.
        stroke_scales.push_back(symbol_scale * top_stroke_scale() * device_scale_x);
    }
    // Every push of this draw is popped on the way out, thrown or not.
    struct Frame_popper
    {
        Symbol_draw_helper& helper;
        bool top_level;
        ~Frame_popper()
        {
            // A nested draw pushed only its frame, so the outer symbol's scales must stay.
            helper.frames.pop_back();
            if (top_level) {
                helper.distance_scales.pop_back();
                helper.stroke_scales.pop_back();
            }
        }
    };
    // The flag is kept on the symbol, so later draws skip the alignment for as long as it stays
    // set.
    if (!symbol->prepared) {
        align_layers(*symbol);
        symbol->prepared = true;
    }
    // The frame holds the geometry from before the symbol's effects, while the layer loop receives
    // each effected one.
    frames.push_back({ symbol, geometry, {} });
    Frame_popper popper { *this, top_level };
    if (symbol->get_geometric_effect_count() == 0) {
        run_layer_loop(*symbol, geometry);
        return;
    }
    // Needs the distance scale pushed above. No cursor means the geometry is drawn unchanged,
    // whereas a cursor that yields nothing draws nothing.
    const auto cursor = apply_geometric_effects(geometry, *symbol, top_distance_scale());
    if (!cursor) {
        run_layer_loop(*symbol, geometry);
        return;
    }
    while (const auto effected = cursor->next())
        run_layer_loop(*symbol, effected);
}

void Symbol_draw_helper::draw_marker_at_origin(const std::shared_ptr<Marker>& marker)
{
    draw_marker(marker, { 0, 0 }, Matrix {});
}

// Scales first, then rotates, then shifts. Code that changes a device scale, rotation or offset
// must set device_dirty, or the old matrix is returned.
const Matrix& Symbol_draw_helper::device_transformation()
{
    if (device_dirty) {
        device_matrix = times(translation(device_offset_x, device_offset_y),
            times(rotation(device_rotation), scaling(device_scale_x, device_scale_y)));
        device_dirty = false;
    }
    return device_matrix;
}

Matrix Symbol_draw_helper::current_transformation()
{
    Matrix m = transform_stack.empty() ? Matrix {} : transform_stack.back();
    m = times(placement_matrix, m);
    // The origin is subtracted before the division, so it is in the units of the placed geometry:
    // a point placed at x = 14 with origin_x 10 and reference_scale 2 enters the device step at
    // (14 − 10) / 2 = 2.
    m.xd -= origin_x;
    m.yd -= origin_y;
    m = scaled(1.0 / reference_scale, m);
    return times(device_transformation(), m);
}

void Symbol_draw_helper::push_transform(const Matrix& matrix)
{
    // Each entry already includes those below it, so readers need only the top one.
    transform_stack.push_back(transform_stack.empty() ? matrix : times(transform_stack.back(), matrix));
}

std::shared_ptr<Marker_image> Symbol_draw_helper::get_marker_image(const std::shared_ptr<Marker>& marker)
{
    return cached_image(marker_images, marker, [this, &marker] { return rasterize_marker(marker); });
}

std::shared_ptr<Marker_image> Symbol_draw_helper::get_symbol_image(const std::shared_ptr<Symbol>& symbol)
{
    return cached_image(symbol_images, symbol, [this, &symbol] { return rasterize_symbol(symbol); });
}

Placement_record Symbol_draw_helper::placement_for(Geometry::Point_2D anchor, const Matrix& matrix, double extra_angle)
{
    Placement_record placement;
    placement.anchor = anchor;
    // The scale is the length of the first row, and the angle is the matrix's turn with its sign
    // reversed: a rotation by π/2 after a scaling by 2 gives scale 2 and angle −π/2, plus
    // extra_angle.
    placement.scale = std::sqrt(matrix.xx * matrix.xx + matrix.xy * matrix.xy);
    placement.angle = std::atan2(-matrix.yx, matrix.xx) + extra_angle;
    placement.offset = { matrix.xd, matrix.yd };
    return placement;
}

void Symbol_draw_helper::draw_text_with(const std::string& text, const Font_description& font, const Text_style& style,
    Geometry::Point_2D at, const Matrix& matrix)
{
    draw_text(text, font, style, placement_for(at, matrix, 0));
}

void Symbol_draw_helper::prepare_geometry(const Symbol& symbol, Geometry::Geometry& geometry) const
{
    if (geometry.get_type() != Geometry::Geometry_type::Polyline || geometry.is_empty()
        || !geometry.has_attribute(Geometry::Semantics::extra_5))
        return;
    auto& line = static_cast<Geometry::Polyline&>(geometry);
    // Read at vertex 0 but written back at vertex 1, so two points are required, and drawing the
    // same line again starts from the same value.
    const double v = line.get_attribute_as_dbl(Geometry::Semantics::extra_5, 0, 0);
    if (!(v > 0) || line.get_point_count() < 2)
        return;
    bool found = false;
    double width = 0;
    for (std::size_t i = 0; i < symbol.get_layer_count(); ++i) {
        const auto layer = symbol.get_layer(i);
        if (!layer || layer->layer_type() != Symbol_layer::stroke)
            continue;
        for (const auto& effect : layer->geometric_effects().list()) {
            if (!effect || effect->type != arrow_effect)
                continue;
            if (effect->get(arrow_width_property)) {
                width = effect->get_double(arrow_width_property);
                found = true;
            }
            // Only the first arrow effect of a layer counts, but the scan goes on through the
            // layers, so the last stroke layer that gives a width wins.
            break;
        }
    }
    if (found)
        line.set_attribute(Geometry::Semantics::extra_5, 1, 0, v / reference_scale / width);
}

const Matrix& Symbol_draw_helper::top_group_matrix() const
{
    // Static because a reference to it is returned when the stack is empty.
    static const Matrix identity;
    return group_matrices.empty() ? identity : group_matrices.back();
}

Geometry::Point_2D Symbol_draw_helper::top_anchor_offset() const
{
    return anchor_offsets.empty() ? Geometry::Point_2D { 0, 0 } : anchor_offsets.back();
}

Matrix Symbol_draw_helper::override_rotation_matrix() const
{
    return override_rotation != 0 ? rotation(override_rotation * radians_per_degree) : Matrix {};
}

} // namespace Vexa_runtimecore::Cim_rasterizer
