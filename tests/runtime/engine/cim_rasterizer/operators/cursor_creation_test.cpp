// Effects, placements and text placements of the symbol model turned into
// cursors through the operator factory.

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Text_placement.h"
#include "cim_rasterizer/operators/Empty_text_transfo_cursor.h"
#include "cim_rasterizer/operators/Empty_transfo_cursor.h"
#include "cim_rasterizer/operators/Operator_dash_cursor.h"
#include "cim_rasterizer/operators/apply_geometric_effects.h"

#include "carto_shapes.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Simple_geometry_cursor.h"

#include <gtest/gtest.h>

namespace cursor_creation_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;
using Testing::Paths;

// Only the kind is set; an effect made this way has no properties until the test adds them.
std::shared_ptr<Geometric_effect> effect_of_kind(int kind)
{
    auto effect = Geometric_effect::create();
    effect->type = kind;
    return effect;
}

TEST(apply_geometric_effects, chains_one_cursor_per_effect_with_an_operator)
{
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 30, 0 } } });
    Stroke_layer layer;
    // Without any effect the result is null, not a cursor over the input, so a caller has to
    // handle that case itself.
    EXPECT_EQ(apply_geometric_effects(line, layer, 1), nullptr);
    EXPECT_EQ(apply_geometric_effects(line, Symbol(), 1), nullptr);

    auto dashes = effect_of_kind(Geometric_effect::dashes);
    dashes->set_vector(Operator_dash_cursor::dash_template_property, { 5, 2.5 });
    dashes->set_int(Operator_dash_cursor::line_dash_ending_property, Operator_dash_cursor::no_constraint);
    layer.add_geometric_effect(dashes);
    layer.add_geometric_effect(effect_of_kind(Geometric_effect::move));
    const auto cursor = apply_geometric_effects(line, layer, 2);
    // The outermost cursor is the dash cursor although the move effect was added after it: an
    // effect without an operator adds no cursor to the chain.
    ASSERT_TRUE(dynamic_cast<Operator_dash_cursor*>(cursor.get()));
    // The template in points, doubled into geometry units.
    std::vector<Paths> dashed;
    while (const auto piece = cursor->next())
        dashed.push_back(Testing::paths_of(static_cast<const Geometry::Multi_path&>(*piece)));
    // At scale 2 the template { 5, 2.5 } becomes a dash of 10 and a gap of 5. Over a length of 30
    // that gives 0 to 10 and 15 to 25, and the last gap ends with the line.
    EXPECT_EQ(dashed, (std::vector<Paths> { { { { 0, 0 }, { 10, 0 } } }, { { { 15, 0 }, { 25, 0 } } } }));

    Symbol symbol;
    symbol.add_geometric_effect(effect_of_kind(Geometric_effect::buffer));
    const auto passed = apply_geometric_effects(line, symbol, 1);
    // A list that holds only effects without an operator still gives a cursor, and it returns the
    // input geometry itself, not a copy.
    ASSERT_TRUE(dynamic_cast<Geometry::Simple_geometry_cursor*>(passed.get()));
    EXPECT_EQ(passed->next(), line);
}

TEST(Geometric_effect, passes_kinds_without_operator_through_and_files_every_effect_operator)
{
    // The cursor holds a null geometry, because the test only compares the cursor that apply
    // returns with this one and pulls nothing from either.
    const auto input = std::make_shared<Geometry::Simple_geometry_cursor>(std::shared_ptr<Geometry::Geometry>());
    for (const int kind : { 12, 15, 16, 17, 19, 23, 99 })
        EXPECT_EQ(effect_of_kind(kind)->apply(input, 1), input) << kind;
    // A different pointer means that the kind wrapped the input in an operator of its own.
    for (const int kind : { 10, 11, 13, 18, 20, 24, 25, 30, 31 })
        EXPECT_NE(effect_of_kind(kind)->apply(input, 1), input) << kind;
}

TEST(Placements, kinds_outside_the_operators_give_empty_cursors)
{
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 30, 0 } } });
    for (const int kind : { 108, 110, 99, -1 }) {
        Marker_placement placement;
        placement.type = kind;
        const auto cursor = placement.create_cursor(line, 1);
        // An unknown kind gives a real cursor that is empty, not null. The assertion stops the
        // test before the dereference below if the type is another.
        ASSERT_TRUE(dynamic_cast<Empty_transfo_cursor*>(cursor.get())) << kind;
        EXPECT_EQ(cursor->next(), nullptr);
    }
    for (const int kind : { 203, 199, -1 }) {
        Text_placement placement;
        placement.type = kind;
        // The temporary cursor lives until the end of the full expression, so the raw pointer
        // stays valid for the cast.
        EXPECT_TRUE(
            dynamic_cast<Empty_text_transfo_cursor*>(placement.create_cursor(line, Geometry::Envelope_2D()).get()))
            << kind;
    }
    // Every placement kind has its operator.
    for (int kind = Marker_placement::along_line_same_size; kind <= Marker_placement::polygon_center; ++kind) {
        // The loop counts from the first kind to the last, so it relies on the enumerators being
        // consecutive; a kind added outside these bounds is not covered.
        Marker_placement placement;
        placement.type = kind;
        EXPECT_TRUE(placement.create_cursor(line, 1)) << kind;
    }
    for (int kind = Text_placement::point; kind <= Text_placement::area; ++kind) {
        Text_placement text;
        text.type = kind;
        EXPECT_FALSE(dynamic_cast<Empty_text_transfo_cursor*>(text.create_cursor(line, Geometry::Envelope_2D()).get()))
            << kind;
    }
}

} // namespace cursor_creation_test
