/*
 * Checks how far a symbol's drawing reaches, by three routes: an extent estimated from the symbol
 * model alone, an envelope gathered by a dry run over a given geometry, and the envelope a vector
 * marker reports for itself. Small symbols come from the shared fixtures, and one helper compares
 * the four sides of the resulting boxes. The estimate is a margin around an origin, while the dry
 * run answers in the geometry's own coordinates for fills and strokes.
 */
#include "support/cim_symbol_fixtures.h"

#include "cim_rasterizer/drawing/Env_draw_helper.h"
#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Text_layer.h"
#include "cim_rasterizer/model/Vector_marker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace symbol_extent_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;

void expect_envelope(const Geometry::Envelope_2D& e, double xmin, double ymin, double xmax, double ymax,
    const std::string& what, double tolerance = 1e-12)
{
    // The four checks don't stop at the first mismatch, so a failing case reports each wrong side,
    // labelled with its name.
    EXPECT_NEAR(e.xmin, xmin, tolerance) << what;
    EXPECT_NEAR(e.ymin, ymin, tolerance) << what;
    EXPECT_NEAR(e.xmax, xmax, tolerance) << what;
    EXPECT_NEAR(e.ymax, ymax, tolerance) << what;
}

std::shared_ptr<Geometric_effect> offset_effect(double distance)
{
    auto effect = std::make_shared<Geometric_effect>();
    effect->type = Geometric_effect::offset;
    // Property 0 holds the distance. The table below shows the sign rule: a positive distance
    // widens the reach and a negative one narrows it.
    effect->set_double(0, distance);
    return effect;
}

TEST(Symbol_extent, estimates_the_reach_from_the_model)
{
    struct Case
    {
        std::string what;
        // A factory rather than a finished symbol, so each row builds its own model when the loop
        // reaches it.
        std::function<std::shared_ptr<Symbol>()> make;
        double xmin, ymin, xmax, ymax;
    };
    // This is √2, the half width 1 of a stroke of width 2 times √2: the distance to the corner of
    // a square cap. The mitred row expects the same reach.
    const double d = 1 / 1.4142135623730951 * 2;
    // The extent takes in the origin: the offset marker covers x from 15 to 25, yet its row
    // expects 0 to 25. Offsets add to the half width, so 1 + 3 gives 4, while 1 − 5 is negative
    // and collapses to a zero box instead of an inverted one.
    const Case cases[] = {
        { "no layers", [] { return Symbol::create(); }, 0, 0, 0, 0 },
        { "round stroke", [] { return Testing::symbol_of({ Testing::solid_stroke(2, 0xFF000000) }); }, -1, -1, 1, 1 },
        { "square caps", [] { return Testing::symbol_of({ Testing::solid_stroke(2, 0xFF000000, Stroke::square) }); },
            -d, -d, d, d },
        { "mitred joins",
            [] { return Testing::symbol_of({ Testing::solid_stroke(2, 0xFF000000, Stroke::butt, Stroke::miter) }); },
            -d, -d, d, d },
        { "offset marker",
            [] {
                auto marker = Testing::circle_marker(10);
                marker->offsetX = 20;
                return Testing::symbol_of({ Testing::marker_layer(marker) });
            },
            0, -5, 25, 5 },
        { "symbol offset shrinks everything away",
            [] {
                auto symbol = Testing::symbol_of({ Testing::solid_stroke(2, 0xFF000000) });
                symbol->add_geometric_effect(offset_effect(-5));
                return symbol;
            },
            0, 0, 0, 0 },
        { "layer offset grows",
            [] {
                auto stroke = Testing::solid_stroke(2, 0xFF000000);
                stroke->add_geometric_effect(offset_effect(3));
                return Testing::symbol_of({ stroke });
            },
            -4, -4, 4, 4 },
    };
    for (const auto& c : cases) {
        const auto e = c.make()->query_extent();
        expect_envelope(e, c.xmin, c.ymin, c.xmax, c.ymax, c.what);
    }
}

TEST(Symbol_envelope, a_dry_run_merges_what_the_symbol_would_paint)
{
    const auto fill = Testing::symbol_of({ Testing::solid_fill(0xFF0000FF) });
    expect_envelope(query_symbol_envelope(fill, Testing::square(0, 0, 10, 10)), 0, 0, 10, 10, "fill");

    const auto stroke = Testing::symbol_of({ Testing::solid_stroke(2, 0xFF000000) });
    // Half the width is added on all sides, past the line's ends too, so x runs from -1 to 11.
    expect_envelope(query_symbol_envelope(stroke, Testing::polyline({ { 0, 0 }, { 10, 0 } })), -1, -1, 11, 1, "stroke");

    auto text = std::make_shared<Text_layer>();
    text->text = "label";
    EXPECT_TRUE(query_symbol_envelope(Testing::symbol_of({ text }), Testing::point(0, 0)).is_empty());
    EXPECT_TRUE(query_symbol_envelope(nullptr, Testing::point(0, 0)).is_empty());

    // Markers are measured by their envelope mapped through their matrix:
    // the position they are set at is not part of it.
    const auto markers = Testing::symbol_of({ Testing::marker_layer(Testing::circle_marker(4)) });
    // With the vertex at x = 10 counted in, xmax would be 12 instead of 2.
    expect_envelope(
        query_symbol_envelope(markers, Testing::polyline({ { 0, 0 }, { 10, 0 } })), -2, -2, 2, 2, "markers");
}

TEST(Symbol_envelope, a_vector_marker_spans_the_union_of_its_graphics)
{
    initialize_cim_rasterizer();
    auto marker = std::make_shared<Vector_marker>();
    marker->frame = Geometry::Envelope_2D(0, 0, 10, 10);
    marker->size = 10;
    // The fill covers 0 to 4 both ways. The stroke, widened by 1, covers x 5 to 11 and y 7 to 9,
    // so it alone sets the union's upper sides and passes the frame's right edge.
    marker->add_graphic(Testing::square(0, 0, 4, 4), Testing::symbol_of({ Testing::solid_fill(0xFF000000) }));
    marker->add_graphic(
        Testing::polyline({ { 6, 8 }, { 10, 8 } }), Testing::symbol_of({ Testing::solid_stroke(2, 0xFF000000) }));
    // The graphics' union, where a marker without an anchor of its own
    // draws them: a size equal to the frame's height leaves them in place.
    expect_envelope(marker->query_envelope(), 0, 0, 11, 9, "vector marker");
    marker->size = 20;
    // Size 20 over a frame height of 10 scales by 2 about the frame's centre (5, 5): 0 becomes 5 −
    // 2·5 = -5, 11 becomes 5 + 2·6 = 17 and 9 becomes 5 + 2·4 = 13.
    expect_envelope(marker->query_envelope(), -5, -5, 17, 13, "scaled vector marker");
}

} // namespace symbol_extent_test
