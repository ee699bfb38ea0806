/*
 * Builds a tile holding one period of a layer's repeating picture and wraps it in a substitute
 * layer: a fill with a texture pattern, or a stroke that carries the tile. The three prepare
 * functions choose a case from the pattern, the placement or the effects, and return null when
 * none fits. Effects ahead of the repeated one move to the substitute, so they act on the real
 * geometry, while the rest is drawn inside the tile. No state is kept between calls, but effects
 * and strokes are shared with the source layer, so a helper must clone before it changes one.
 */
#include "cim_rasterizer/model/layer_preparation.h"

#include "cim_rasterizer/model/Fill_layer.h"
#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Hatch_pattern.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Marker_pattern.h"
#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Texture_pattern.h"
#include "cim_rasterizer/model/Vector_marker.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polyline.h"

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// Property ids of the effects and placements read here.
enum Dashes_property : int { dash_template = 0, line_dash_ending = 1, dash_offset_along_line = 2 };
enum Dash_ending : int { no_constraint = 0, full_pattern = 2, full_gap = 4 };
enum Wave_property : int { wave_period = 0, wave_amplitude = 1, waveform = 2 };
constexpr int random_waveform = 3;
// Ids count within one kind of effect or placement: 0 is the template of dashes, the period of a
// wave and the distance of an offset. The type has to be checked before a property is read.
constexpr int arrow_width = 1;
constexpr int offset_distance = 0;
enum Grid_property : int {
    step_x = 0,
    step_y = 1,
    grid_angle = 2,
    shift_odd_rows = 3,
    grid_offset_x = 4,
    grid_offset_y = 5
};
enum Along_line_property : int { placement_template = 0, endings = 1, marker_offset_along_line = 4 };
constexpr int with_half_gap = 2;

using Effect_list = std::vector<std::shared_ptr<Geometric_effect>>;

// A null effect matches no kind, so callers may test list entries without a check of their own.
bool is_kind(const std::shared_ptr<Geometric_effect>& effect, int kind)
{
    return effect && effect->type == kind;
}

// Tiles for line work are laid out around y = 0, the path that this segment follows.
std::shared_ptr<Geometry::Geometry> line(double x0, double x1)
{
    auto polyline = std::make_shared<Geometry::Polyline>();
    polyline->start_path(x0, 0);
    polyline->line_to(x1, 0);
    return polyline;
}

std::shared_ptr<Vector_marker> tile(double xmin, double ymin, double xmax, double ymax, int layer_index)
{
    auto marker = std::make_shared<Vector_marker>();
    // Set field by field: a tile keeps the frame it is given, even inverted.
    marker->frame.xmin = xmin;
    marker->frame.ymin = ymin;
    marker->frame.xmax = xmax;
    marker->frame.ymax = ymax;
    // A tile reaches exactly one period, whatever its graphics cover: its
    // image repeats at that size.
    marker->fixed_envelope.xmin = xmin;
    marker->fixed_envelope.ymin = ymin;
    marker->fixed_envelope.xmax = xmax;
    marker->fixed_envelope.ymax = ymax;
    marker->primitive_name = std::to_string(layer_index) + "_0";
    return marker;
}

std::shared_ptr<Symbol> symbol_of(std::shared_ptr<Symbol_layer> layer)
{
    auto symbol = Symbol::create();
    symbol->add_layer(std::move(layer));
    return symbol;
}

// The symbol a tile draws its period with. Its layer repeats the prepared
// layer's own pattern, so it is drawn directly: asked for a substitute, it
// would tile itself again on every level of drawing.
std::shared_ptr<Symbol> period_symbol_of(std::shared_ptr<Symbol_layer> layer)
{
    // This changes the layer itself, so the callers pass a clone or a newly made layer, never the
    // one being prepared.
    layer->prepare_without_substitute();
    return symbol_of(std::move(layer));
}

// Appends the effects of the range [first, last) in order. The pointers are shared, not cloned, so
// the substitute and its source hold the same effect objects.
template <typename Layer>
std::shared_ptr<Layer> holding_effects(
    std::shared_ptr<Layer> layer, Effect_list::const_iterator first, Effect_list::const_iterator last)
{
    for (; first != last; ++first)
        layer->add_geometric_effect(*first);
    return layer;
}

std::shared_ptr<Stroke_layer> stroke_carrying(std::shared_ptr<Vector_marker> marker)
{
    return std::make_shared<Stroke_layer>(std::make_shared<Stroke>(std::move(marker)));
}

std::shared_ptr<Fill_layer> texture_fill(std::shared_ptr<Vector_marker> marker, double rotation)
{
    auto fill = std::make_shared<Fill_layer>();
    fill->set_pattern(std::make_shared<Texture_pattern>(std::move(marker), rotation));
    return fill;
}

// The dash template, doubled when it has an odd number of entries, so that a
// period ends on a gap.
std::vector<double> dash_period_of(const Geometric_effect& dashes)
{
    auto entries = dashes.get_vector(dash_template);
    if (entries.size() % 2 == 1)
        entries.insert(entries.end(), entries.begin(), entries.end());
    return entries;
}

// A dash that must end on a full pattern or a full gap is repeated as an
// unconstrained one; the full gap starts one dash early.
void unconstrain_ending(Geometric_effect& dashes, const std::vector<double>& entries)
{
    const int ending = dashes.get_int(line_dash_ending);
    if (ending == full_pattern) {
        dashes.set_int(line_dash_ending, no_constraint);
    } else if (ending == full_gap) {
        dashes.set_int(line_dash_ending, no_constraint);
        // The entries must not be empty here; both callers return before this point when they are.
        // With entries 6 and 4 the offset becomes -6.
        dashes.set_double(dash_offset_along_line, -entries.front());
    }
}

// Asking first, without changing anything, lets trailing_dash go on sharing the effect when its
// ending needs no change.
bool needs_unconstraining(const Geometric_effect& dashes)
{
    const int ending = dashes.get_int(line_dash_ending);
    return ending == full_pattern || ending == full_gap;
}

struct Vertical_bounds
{
    double ymin = 0;
    double ymax = 0;
};

// What one period of a cloned layer covers vertically.
Vertical_bounds tile_extent(const Symbol_layer& layer)
{
    // Contributions add up from zero. An arrow of width 3, an offset of 2 and a stroke of width 4
    // give ymin = -3 + 2 - 2 = -3 and ymax = 3 + 2 + 2 = 7. Effects of other kinds add nothing.
    Vertical_bounds bounds;
    for (const auto& effect : layer.geometric_effects().list()) {
        if (!effect)
            continue;
        if (effect->type == Geometric_effect::arrow) {
            const double width = effect->get_double(arrow_width);
            bounds.ymin -= width;
            bounds.ymax += width;
        } else if (effect->type == Geometric_effect::offset) {
            const double offset = effect->get_double(offset_distance);
            bounds.ymin += offset;
            bounds.ymax += offset;
        } else if (effect->type == Geometric_effect::wave) {
            // The amplitude is the full height from trough to crest, so half goes to each side;
            // its sign is dropped to keep the bounds from shrinking.
            const double half = std::fabs(effect->get_double(wave_amplitude)) / 2;
            bounds.ymin -= half;
            bounds.ymax += half;
        }
    }
    if (layer.layer_type() == Symbol_layer::stroke) {
        if (const auto& stroke = static_cast<const Stroke_layer&>(layer).get_stroke()) {
            bounds.ymin -= stroke->width / 2;
            bounds.ymax += stroke->width / 2;
        }
    } else if (layer.layer_type() == Symbol_layer::marker) {
        if (const auto& marker = static_cast<const Marker_layer&>(layer).get_marker()) {
            // The envelope's bounds are signed, so both are added: a marker from -5 to 5 widens
            // the extent by 5 each way.
            const auto envelope = marker->query_envelope();
            bounds.ymin += envelope.ymin;
            bounds.ymax += envelope.ymax;
        }
    }
    return bounds;
}

// The layer drawn from its dashes effect at index k on, repeated as a tile;
// the substitute keeps the effects before k.
std::shared_ptr<Stroke_layer> dash_at(const Symbol_layer& layer, std::size_t k, int layer_index)
{
    // The effect at k must not be null, which both callers have tested. With three effects and k =
    // 1, effect 0 goes to the substitute, while effects 1 and 2 are drawn inside the tile.
    const auto& effects = layer.geometric_effects().list();
    const auto entries = dash_period_of(*effects[k]);
    if (entries.empty())
        return nullptr;
    const double period = std::accumulate(entries.begin(), entries.end(), 0.0);
    std::shared_ptr<Symbol_layer> clone = layer.clone_shared();
    // Each removal shifts the list down, so removing index 0 k times leaves the dashes effect in
    // front, where the next step reads it.
    for (std::size_t i = 0; i < k; ++i)
        clone->remove_geometric_effect(0);
    Geometric_effect& dashes = *clone->get_geometric_effect(0);
    if (needs_unconstraining(dashes))
        unconstrain_ending(dashes, entries);
    // The extent has to be taken before the clone is moved into the tile's symbol below.
    const auto bounds = tile_extent(*clone);
    auto marker = tile(0, bounds.ymin, period, bounds.ymax, layer_index);
    marker->add_graphic(line(0, period), period_symbol_of(std::move(clone)));
    return holding_effects(
        stroke_carrying(std::move(marker)), effects.begin(), effects.begin() + static_cast<std::ptrdiff_t>(k));
}

// When dashes come last, nothing has to be drawn on top of them, so a new layer with just the
// stroke and the dashes is enough and the whole layer need not be cloned.
std::shared_ptr<Stroke_layer> trailing_dash(const Stroke_layer& layer, int layer_index)
{
    const auto& stroke = layer.get_stroke();
    if (!stroke)
        return nullptr;
    const auto& effects = layer.geometric_effects().list();
    const auto entries = dash_period_of(*effects.back());
    if (entries.empty())
        return nullptr;
    const double period = std::accumulate(entries.begin(), entries.end(), 0.0);
    std::shared_ptr<Geometric_effect> dashes = effects.back();
    if (needs_unconstraining(*dashes)) {
        // The effect still belongs to the source layer; changing it in place would alter that
        // layer's own dashes.
        dashes = dashes->clone();
        unconstrain_ending(*dashes, entries);
    }
    auto inner = std::make_shared<Stroke_layer>(stroke);
    inner->add_geometric_effect(std::move(dashes));
    const double w = stroke->width;
    // Dashes of 6 and 4 on a stroke of width 4 give a tile from 0 to 10 across and -2 to 2 in
    // height.
    auto marker = tile(0, -w / 2, period, w / 2, layer_index);
    marker->add_graphic(line(0, period), period_symbol_of(std::move(inner)));
    return holding_effects(stroke_carrying(std::move(marker)), effects.begin(), effects.end() - 1);
}

std::shared_ptr<Stroke_layer> wave(const Stroke_layer& layer, int layer_index)
{
    const auto& stroke = layer.get_stroke();
    if (!stroke)
        return nullptr;
    const auto& effects = layer.geometric_effects().list();
    const auto& wave_effect = effects.back();
    // A miter join reaches beyond half the stroke width, so its margin is the full width. With
    // width 2 and amplitude 6 the tile spans -5 to 5 for miter joins and -4 to 4 for others.
    const double m = stroke->joinStyle == Stroke::miter ? stroke->width : stroke->width / 2;
    const double a = wave_effect->get_double(wave_amplitude);
    const double p = wave_effect->get_double(wave_period);
    auto inner = std::make_shared<Stroke_layer>(stroke);
    inner->add_geometric_effect(wave_effect);
    auto marker = tile(0, -a / 2 - m, 2 * p, a / 2 + m, layer_index);
    // The line runs one tile width past each side, so its ends and their caps fall outside the
    // tile. For a period of 10 the tile covers 0 to 20 and the line -20 to 40.
    marker->add_graphic(line(-2 * p, 4 * p), period_symbol_of(std::move(inner)));
    return holding_effects(stroke_carrying(std::move(marker)), effects.begin(), effects.end() - 1);
}

// Brings an offset into [-step/2, step/2] by whole steps, as repeated adding
// (while negative) or subtracting would, without looping: fmod is exact.
// Only a positive, finite step has whole steps to take; any other leaves the
// offset as read.
double reduced_offset(double offset, double step)
{
    // The comparisons are written negated so that NaN also takes this exit.
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(offset) || !(std::fabs(offset) > step / 2))
        return offset;
    // With step 10, an offset of 17 leaves 7, which is over 5 and becomes -3; -7 becomes 3; 15
    // leaves 5 and stays there.
    double r = std::fmod(offset, step);
    if (r > step / 2)
        r -= step;
    else if (r < -step / 2)
        r += step;
    return r;
}

// One cell of the grid of markers (two rows when odd rows are shifted).
std::shared_ptr<Vector_marker> marker_grid_tile(
    const std::shared_ptr<Marker>& marker, const Marker_placement& placement, int layer_index)
{
    const auto extent = marker->query_envelope();
    const double sx = std::fabs(placement.get_double(step_x));
    const double sy = std::fabs(placement.get_double(step_y));
    const double ox = reduced_offset(placement.get_double(grid_offset_x), sx);
    const double oy = reduced_offset(placement.get_double(grid_offset_y), sy);
    const bool odd = placement.get_bool(shift_odd_rows);
    // Half the space left between neighbouring markers, negative when they overlap; either way the
    // cell is one step wide. A marker from -5 to 5 with step 20 gives gx = 5 and a cell from -10
    // to 10.
    const double gx = (sx - (extent.xmax - extent.xmin)) / 2;
    const double gy = (sy - (extent.ymax - extent.ymin)) / 2;
    auto grid
        = tile(extent.xmin - gx, extent.ymin - gy, extent.xmax + gx, extent.ymax + gy + (odd ? sy : 0), layer_index);
    if (!grid->frame.is_empty()) {
        grid->frame.xmin += ox;
        grid->frame.xmax += ox;
        grid->frame.ymin += oy;
        grid->frame.ymax += oy;
    }
    const auto inner = symbol_of(std::make_shared<Marker_layer>(marker));
    grid->add_graphic(std::make_shared<Geometry::Point>(ox, oy), inner);
    // The shifted row has a marker half a step to either side, centred on the cell's edges when
    // the marker's extent is centred on zero. Each cell then shows one half of both, and the
    // neighbouring cells supply the others.
    if (odd) {
        grid->add_graphic(std::make_shared<Geometry::Point>(ox - sx / 2, oy + sy), inner);
        grid->add_graphic(std::make_shared<Geometry::Point>(ox + sx / 2, oy + sy), inner);
    }
    return grid;
}

std::shared_ptr<Stroke_layer> markers_along_line(
    const Marker_layer& layer, const Marker_placement& placement, int layer_index)
{
    const auto& effects = layer.geometric_effects().list();
    // Dashes come before the placement: the first dashes effect makes the whole layer, placement
    // included, be drawn inside the tile. Null effects are passed over.
    for (std::size_t k = 0; k < effects.size(); ++k) {
        if (is_kind(effects[k], Geometric_effect::dashes))
            return dash_at(layer, k, layer_index);
    }
    const auto& marker = layer.get_marker();
    if (!marker)
        return nullptr;
    const auto entries = placement.get_vector(placement_template);
    if (entries.empty())
        return nullptr;
    const auto extent = marker->query_envelope();
    const double period = std::accumulate(entries.begin(), entries.end(), 0.0);
    const auto inner = symbol_of(std::make_shared<Marker_layer>(marker));
    auto repeat = tile(0, extent.ymin, period, extent.ymax, layer_index);
    const bool half_gap = placement.get_int(endings) == with_half_gap;
    // std::fmod keeps the offset's sign, as the remainder of the format does.
    const double start = std::fmod(placement.get_double(marker_offset_along_line), period);
    // For a half gap, a template of 10 and 20 puts markers at 10 and 20 in a tile of 30, which
    // leaves 10, half the last entry, at both ends.
    double x = half_gap ? entries.back() / 2 : start;
    for (const double entry : entries) {
        repeat->add_graphic(std::make_shared<Geometry::Point>(x, 0.0), inner);
        x += entry;
    }
    // Repeats the first marker one period away, so that a marker cut by one edge of the tile
    // continues at the other. With template 10 and 20, a start of -5 adds a copy at 25; a start of
    // 5 reaches 35, past the tile, so the copy goes to -25.
    if (!half_gap)
        repeat->add_graphic(std::make_shared<Geometry::Point>(x > period ? start - period : x, 0.0), inner);
    return holding_effects(stroke_carrying(std::move(repeat)), effects.begin(), effects.end());
}

} // namespace

// Hatch and marker patterns are turned into textures; other patterns give null. All of the layer's
// effects pass to the substitute, since none of them is part of the tile.
std::shared_ptr<Fill_layer> prepare_fill_layer(const Fill_layer& layer, int layer_index)
{
    const auto& pattern = layer.get_pattern();
    if (!pattern)
        return nullptr;
    std::shared_ptr<Fill_layer> fill;
    if (pattern->pattern_type() == Pattern::hatch) {
        auto& hatch = static_cast<Hatch_pattern&>(*pattern);
        const double s = std::fabs(hatch.separation);
        // The tile is a square with the hatch line through its middle: a separation of -8 gives 0
        // to 8 across and -4 to 4 in height. The line stays level, and the texture carries the
        // rotation.
        auto lines = tile(0, -s / 2, s, s / 2, layer_index);
        lines->add_graphic(line(0, s), hatch.get_line_symbol());
        fill = texture_fill(std::move(lines), hatch.rotation);
    } else if (pattern->pattern_type() == Pattern::marker) {
        const auto& markers = static_cast<const Marker_pattern&>(*pattern);
        const auto& placement = markers.get_marker_placement();
        if (!markers.get_symbol() || !placement)
            return nullptr;
        // The grid helper works from a marker's envelope, so the pattern's symbol is first wrapped
        // in a marker, drawn at the origin.
        auto grid_marker = std::make_shared<Vector_marker>();
        grid_marker->add_graphic(std::make_shared<Geometry::Point>(0.0, 0.0), markers.get_symbol());
        fill = texture_fill(marker_grid_tile(grid_marker, *placement, layer_index), placement->get_double(grid_angle));
    } else {
        return nullptr;
    }
    const auto& effects = layer.geometric_effects().list();
    return holding_effects(std::move(fill), effects.begin(), effects.end());
}

std::shared_ptr<Stroke_layer> prepare_stroke_layer(const Stroke_layer& layer, int layer_index)
{
    const auto& effects = layer.geometric_effects().list();
    if (effects.empty())
        return nullptr;
    // The last effect is left out because dashes there take the simpler path below. Dashes found
    // earlier have effects after them, which must be drawn inside the tile. A null effect met
    // before any dashes ends the search without a substitute.
    for (std::size_t k = 0; k + 1 < effects.size(); ++k) {
        if (!effects[k])
            return nullptr;
        if (effects[k]->type == Geometric_effect::dashes)
            return dash_at(layer, k, layer_index);
    }
    const auto& last = effects.back();
    if (is_kind(last, Geometric_effect::dashes))
        return trailing_dash(layer, layer_index);
    // The waveforms below the random one repeat with the period and can be tiled; the random one
    // gets no substitute.
    if (is_kind(last, Geometric_effect::wave) && last->get_int(waveform) < random_waveform)
        return wave(layer, layer_index);
    return nullptr;
}

// The placement decides the kind of substitute: markers inside a polygon become a textured fill,
// markers along a line become a stroke. Other placements give null.
std::shared_ptr<Symbol_layer> prepare_marker_layer(const Marker_layer& layer, int layer_index)
{
    const auto& placement = layer.get_marker_placement();
    if (!placement)
        return nullptr;
    if (placement->type == Marker_placement::inside_polygon) {
        if (!layer.get_marker())
            return nullptr;
        const auto& effects = layer.geometric_effects().list();
        return holding_effects(texture_fill(marker_grid_tile(layer.get_marker(), *placement, layer_index),
                                   placement->get_double(grid_angle)),
            effects.begin(), effects.end());
    }
    if (placement->type == Marker_placement::along_line_same_size)
        return markers_along_line(layer, *placement, layer_index);
    return nullptr;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
