#pragma once

#include "Render_case.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Kit {
class Bitmap;
} // namespace Vexa_runtimecore::Kit

namespace Vexa_runtimecore::Cim_rasterizer {
class Symbol;
} // namespace Vexa_runtimecore::Cim_rasterizer

namespace Vexa_runtimecore::Common {
class JSON_value;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::Geometry {
class Geometry;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {
class Canvas_draw_helper;
} // namespace Vexa_runtimecore::Map_renderer

namespace Render_cases {

// Draws a case into a bitmap of the case's size, already cleared to its
// background.
using Render_function = void (*)(const Render_case& render_case, Vexa_runtimecore::Kit::Bitmap& image);
// The pick ids found at the case's "pick" point, in the order first met.
using Pick_function = std::vector<std::uint64_t> (*)(const Render_case& render_case);

// One kind of render case: its own top-level members, the paths it draws,
// its tolerance and how it draws. A kind may extend another, taking over its
// members, paths and drawing where it names none of its own.
struct Render_kind
{
    std::string name;
    std::string extends;
    std::vector<std::string> members;
    std::vector<std::string> paths;
    // The keys of "reference" it compares with.
    std::vector<std::string> references;
    Tolerance tolerance;
    // Paths whose default tolerance is not the kind's.
    std::vector<std::pair<std::string, Tolerance>> path_tolerances;
    Render_function render = nullptr;
    // Kinds that can hit-test their drawing.
    Pick_function pick = nullptr;
    // A kind whose drawing of the same case this one's must agree with.
    std::string agrees_with = {};
};

class Kind_table
{
public:
    void add(Render_kind kind) { kinds_.push_back(std::move(kind)); }
    const Render_kind* find(const std::string& name) const;
    // The kind's members with those of the kinds it extends.
    bool names_member(const Render_kind& kind, const std::string& member) const;
    bool draws_path(const Render_kind& kind, const std::string& path) const;
    bool names_reference(const Render_kind& kind, const std::string& reference) const;
    // The default tolerance of the kind's drawing on the path.
    Tolerance tolerance(const Render_kind& kind, const std::string& path) const;
    Render_function render_function(const Render_kind& kind) const;

private:
    const Render_kind* base_of(const Render_kind& kind) const;
    std::vector<Render_kind> kinds_;
};

// Every kind the runner knows; called once by main.
void register_render_kinds(Kind_table& table);

// The kinds' drawing.
void render_cim_canvas(const Render_case& render_case, Vexa_runtimecore::Kit::Bitmap& image);
void render_gpu_sequences(const Render_case& render_case, Vexa_runtimecore::Kit::Bitmap& image);
std::vector<std::uint64_t> pick_gpu_sequences(const Render_case& render_case);
void render_symbols_canvas(const Render_case& render_case, Vexa_runtimecore::Kit::Bitmap& image);
void render_text_canvas(const Render_case& render_case, Vexa_runtimecore::Kit::Bitmap& image);
// The case's "symbol" as a rasterizer symbol.
std::shared_ptr<Vexa_runtimecore::Cim_rasterizer::Symbol> case_symbol(const Render_case& render_case);
// Runs `draw` with a canvas draw helper set up as cim/canvas sets it up (the
// view, dpi, symbol scale, override colour and highlight of the case) over
// the image, then plays back a recorded list or takes the image through the
// device as the case's path asks.
void draw_with_canvas_helper(const Render_case& render_case, Vexa_runtimecore::Kit::Bitmap& image, bool null_outline,
    const std::function<void(Vexa_runtimecore::Map_renderer::Canvas_draw_helper&)>& draw);

void render_gpu_symbols(const Render_case& render_case, Vexa_runtimecore::Kit::Bitmap& image);
// The same for a text symbol, "angle" counter-clockwise as text/canvas takes
// it.
void render_gpu_text(const Render_case& render_case, Vexa_runtimecore::Kit::Bitmap& image);
void render_renderers(const Render_case& render_case, Vexa_runtimecore::Kit::Bitmap& image);
void render_grids(const Render_case& render_case, Vexa_runtimecore::Kit::Bitmap& image);
void render_map_graphics(const Render_case& render_case, Vexa_runtimecore::Kit::Bitmap& image);
void render_map_canvas_graphics(const Render_case& render_case, Vexa_runtimecore::Kit::Bitmap& image);
void render_map_labels(const Render_case& render_case, Vexa_runtimecore::Kit::Bitmap& image);
void render_map_temporal(const Render_case& render_case, Vexa_runtimecore::Kit::Bitmap& image);
void render_map_features(const Render_case& render_case, Vexa_runtimecore::Kit::Bitmap& image);
void render_canvas_items(const Render_case& render_case, Vexa_runtimecore::Kit::Bitmap& image);
void render_canvas_image(const Render_case& render_case, Vexa_runtimecore::Kit::Bitmap& image);
void render_labels_placement(const Render_case& render_case, Vexa_runtimecore::Kit::Bitmap& image);
void render_tiles(const Render_case& render_case, Vexa_runtimecore::Kit::Bitmap& image);

// A case's "geometry": geometry JSON, or an array of them.
std::vector<std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>> geometries_of(
    const Vexa_runtimecore::Common::JSON_value& value);

// The rasterizer symbol of a case's "symbol": CIM JSON, or display symbol
// JSON (a "type" beginning "vexa") through the symbol's drawing form.
std::shared_ptr<Vexa_runtimecore::Cim_rasterizer::Symbol> read_case_symbol(
    const Vexa_runtimecore::Common::JSON_value& symbol_json);

} // namespace Render_cases
