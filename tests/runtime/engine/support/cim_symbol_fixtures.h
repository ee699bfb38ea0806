/*
 * Short builders for symbols and geometries, so that a test can state them in a line.
 * solid_fill(), solid_stroke() and marker_layer() make layers, the last around a marker such as
 * that of circle_marker(), and symbol_of() gathers layers into one symbol. square(), polyline()
 * and point() make geometries separately from the symbols.
 */
#pragma once

#include "cim_rasterizer/model/Fill_layer.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Simple_marker.h"
#include "cim_rasterizer/model/Solid_pattern.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer::Testing {

// Layers are added in the order of the list, so the order at the call matters.
inline std::shared_ptr<Symbol> symbol_of(std::initializer_list<std::shared_ptr<Symbol_layer>> layers)
{
    auto symbol = Symbol::create();
    for (const auto& layer : layers)
        symbol->add_layer(layer);
    return symbol;
}

inline std::shared_ptr<Fill_layer> solid_fill(std::uint32_t colour)
{
    auto fill = std::make_shared<Fill_layer>();
    fill->set_pattern(std::make_shared<Solid_pattern>(colour));
    return fill;
}

inline std::shared_ptr<Stroke_layer> solid_stroke(
    double width, std::uint32_t colour, int cap = Stroke::round_cap, int join = Stroke::round_join)
{
    return std::make_shared<Stroke_layer>(std::make_shared<Stroke>(width, colour, cap, join));
}

inline std::shared_ptr<Simple_marker> circle_marker(double size, std::uint32_t fill = 0xFF0000FF)
{
    // Sets size and fill colour alone; the rest is what a new Simple_marker starts with.
    auto marker = std::make_shared<Simple_marker>();
    marker->size = size;
    marker->fillColor = fill;
    return marker;
}

inline std::shared_ptr<Marker_layer> marker_layer(std::shared_ptr<Marker> marker)
{
    return std::make_shared<Marker_layer>(std::move(marker));
}

// The sides may differ. Four corners are given and the first is not repeated: 0, 0, 2, 1 gives (0,
// 0), (0, 1), (2, 1), (2, 0), clockwise with y upwards.
inline std::shared_ptr<Geometry::Polygon> square(double xmin, double ymin, double xmax, double ymax)
{
    auto polygon = std::make_shared<Geometry::Polygon>();
    polygon->start_path(xmin, ymin);
    polygon->line_to(xmin, ymax);
    polygon->line_to(xmax, ymax);
    polygon->line_to(xmax, ymin);
    return polygon;
}

inline std::shared_ptr<Geometry::Polyline> polyline(std::initializer_list<std::pair<double, double>> points)
{
    auto line = std::make_shared<Geometry::Polyline>();
    // The first point has to open the path before any line_to(); an empty list leaves a polyline
    // without paths.
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first)
            line->start_path(x, y);
        else
            line->line_to(x, y);
        first = false;
    }
    return line;
}

inline std::shared_ptr<Geometry::Point> point(double x, double y)
{
    return std::make_shared<Geometry::Point>(x, y);
}

} // namespace Vexa_runtimecore::Cim_rasterizer::Testing
