#include "kinds.h"

#include <algorithm>

namespace Render_cases {

namespace {

bool contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

const Render_kind* Kind_table::find(const std::string& name) const
{
    for (const auto& kind : kinds_) {
        if (kind.name == name)
            return &kind;
    }
    return nullptr;
}

const Render_kind* Kind_table::base_of(const Render_kind& kind) const
{
    return kind.extends.empty() || kind.extends == kind.name ? nullptr : find(kind.extends);
}

bool Kind_table::names_member(const Render_kind& kind, const std::string& member) const
{
    for (const auto* k = &kind; k; k = base_of(*k)) {
        if (contains(k->members, member))
            return true;
    }
    return false;
}

bool Kind_table::draws_path(const Render_kind& kind, const std::string& path) const
{
    for (const auto* k = &kind; k; k = base_of(*k)) {
        if (!k->paths.empty())
            return contains(k->paths, path);
    }
    return false;
}

bool Kind_table::names_reference(const Render_kind& kind, const std::string& reference) const
{
    for (const auto* k = &kind; k; k = base_of(*k)) {
        if (contains(k->references, reference))
            return true;
    }
    return false;
}

Tolerance Kind_table::tolerance(const Render_kind& kind, const std::string& path) const
{
    for (const auto* k = &kind; k; k = base_of(*k)) {
        for (const auto& [named, tolerance] : k->path_tolerances) {
            if (named == path)
                return tolerance;
        }
    }
    return kind.tolerance;
}

Render_function Kind_table::render_function(const Render_kind& kind) const
{
    for (const auto* k = &kind; k; k = base_of(*k)) {
        if (k->render)
            return k->render;
    }
    return nullptr;
}

void register_render_kinds(Kind_table& table)
{
    // A CIM symbol read from JSON drawn on geometries by the canvas helper.
    // Through the GL device a channel may round one step either way.
    table.add({ "cim/canvas", "",
        { "symbol", "geometry", "overrides", "symbol_scale", "override_colour", "selected", "highlight" },
        { "canvas", "display_list", "gpu" }, { "cairo" }, Tolerance {}, { { "gpu", Tolerance { 1, 2, 0.05 } } },
        render_cim_canvas });
    // Marker placements drawn as cim/canvas draws, each marker's position
    // also fixed by "samples" of its colour.
    table.add({ "cim/placements", "cim/canvas", { "samples" }, {}, {}, Tolerance {}, {}, nullptr });
    // Lines, areas and markers as sequences drawn on the GPU by the draw
    // visitor. GPU edges are not Cairo's coverage: only their share counts.
    table.add({ "gpu/sequences", "", { "rotation", "world_width", "halo_color", "sequences", "pick" }, { "gpu" },
        { "cairo" }, Tolerance { 1, 255, 0.2 }, {}, render_gpu_sequences, pick_gpu_sequences });
    // Marker symbols (display symbol JSON) as point sequences of the
    // sequence factory, drawn on the GPU like gpu/sequences; "angle" turns
    // the graphic (degrees).
    table.add({ "gpu/markers", "", { "symbol", "geometry", "angle" }, { "gpu" }, {}, Tolerance { 1, 255, 0.2 }, {},
        render_gpu_symbols });
    // A display symbol drawn the same way, with measured periods.
    table.add({ "symbols/canvas", "cim/canvas", { "measure" }, {}, {}, Tolerance {}, {}, render_symbols_canvas });
    // A symbols/canvas case drawn through the sequence factory on the GPU,
    // which must also agree with the canvas drawing of the same case inside
    // areas of one colour (GPU polygon edges are not antialiased).
    table.add({ "gpu/symbols", "symbols/canvas", { "angle" }, { "gpu" }, {}, Tolerance { 1, 255, 0.2 }, {},
        render_gpu_symbols, nullptr, "symbols/canvas" });
    // Graphics drawn with the symbol and angle a renderer read from renderer
    // JSON gives them from their attributes.
    table.add({ "renderers", "", { "renderer", "graphics", "dictionary" }, { "canvas" }, { "cairo" }, Tolerance {}, {},
        render_renderers });
    // Items (one geometry, one display symbol) drawn by the canvas renderer
    // through an item draw queue, beside plain Cairo.
    table.add({ "canvas/items", "", { "items", "reference_scale", "scale" }, { "canvas" }, { "cairo" }, Tolerance {},
        {}, render_canvas_items });
    // The same items' bitmap shown by an image drawable on the GPU, the view
    // turned by "rotation", the image at "opacity".
    table.add({ "canvas/image", "canvas/items", { "rotation", "opacity" }, { "gpu" }, {}, Tolerance { 1, 2, 0.05 }, {},
        render_canvas_image });
    // A text symbol ("vexaTS" or CIM) at a point, turned by "angle" degrees,
    // beside HarfBuzz and Cairo drawing the same glyphs.
    table.add({ "text/canvas", "cim/canvas", { "angle" }, {}, { "hb_view" }, Tolerance {}, {}, render_text_canvas });
    // A text/canvas case drawn glyph by glyph through the sequence factory
    // on the GPU, agreeing with the canvas drawing as gpu/symbols does;
    // "label" true draws it as one label image instead.
    table.add({ "gpu/text", "text/canvas", { "label" }, { "gpu" }, {}, Tolerance { 1, 255, 0.2 }, {}, render_gpu_text,
        nullptr, "text/canvas" });
    // A coordinate grid of a grid type over a map of a spatial reference,
    // its levels generated for the view and drawn on the GPU; "samples" fix
    // where lines must lie and where labels must put ink.
    table.add({ "grids", "", { "spatial_reference", "grid", "rotation", "wrap_around", "samples" }, { "gpu" }, {},
        Tolerance { 1, 255, 0.2 }, {}, render_grids });
    // Graphics layers on a map, built in the background and drawn by one
    // Map::draw on the GPU.
    table.add({ "map/graphics", "", { "spatial_reference", "layers", "location" }, { "gpu" }, {},
        Tolerance { 1, 2, 0.05 }, {}, render_map_graphics });
    // A map/graphics case whose layers may be graphics canvas layers, with
    // a selection symbol and selected graphics.
    table.add({ "map/canvas_graphics", "map/graphics", { "selected" }, { "gpu" }, {}, Tolerance { 1, 2, 0.05 }, {},
        render_map_canvas_graphics });
    // A map/canvas_graphics case whose graphics layers, dynamic or static,
    // draw their graphics as tracks through a temporal renderer, shown
    // within "time_extent".
    table.add({ "map/temporal", "map/canvas_graphics", { "time_extent" }, { "gpu" }, {}, Tolerance { 1, 2, 0.05 }, {},
        render_map_temporal });
    // A map/graphics case whose graphics layers carry label classes,
    // labelled by the map's label engine and drawn by its label layer after
    // "steps" fade steps, the map turned by "rotation".
    table.add({ "map/labels", "map/graphics", { "steps", "rotation" }, { "gpu" }, {}, Tolerance { 1, 2, 0.05 }, {},
        render_map_labels });
    // A map/graphics case whose layers may also be feature layers over rows
    // the runner writes into a feature cache, drawn through canvas drawables
    // with the case's time extent and selection.
    table.add({ "map/features", "map/graphics", { "time_extent", "selected", "selection_color" }, { "gpu" }, {},
        Tolerance { 1, 2, 0.05 }, {}, render_map_features });
    // The placing label engine over features of one label class: the shown
    // labels' footprints outlined and their anchors dotted over the
    // features.
    table.add({ "labels/placement", "", { "features", "label_class", "conflict_level", "rotation", "world_width" },
        { "canvas" }, {}, Tolerance {}, {}, render_labels_placement });
    // A tile layer over a cache the runner writes (a compact folder, a
    // stored package, or a service answered from it), drawn on the GPU once
    // every request was answered and every fade has ended.
    table.add({ "tiles", "", { "layer", "cache", "brightness", "contrast", "gamma", "opacity" }, { "gpu" }, {},
        Tolerance { 0, 0, 0 }, {}, render_tiles });
}

} // namespace Render_cases
