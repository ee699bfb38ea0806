// The placement pass with the map's own label text symbol in DejaVu Sans
// instead of the tests' fixed boxes: a point, a polygon and a line label are
// placed, and the line label is laid out character by character with the
// advances the font gives.

#include "labeling/placement/placement_kinds.h"
#include "map_renderer/setup/initialize_map_renderer.h"
#include "map_renderer/symbols/Label_text_symbol_impl.h"
#include "map_renderer/symbols/Texture_font_symbol.h"

#include "../../labeling/placement/line_label_fixtures.h"
#include "../../labeling/placement/pass_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace Label_text_symbol_placement_test {

namespace Mr = Vexa_runtimecore::Map_renderer;
using namespace line_label_fixtures;
using namespace placement_pass_fixtures;
using Label_symbol = Mr::Label_text_symbol_impl<Mr::Texture_font_symbol>;

std::shared_ptr<Label_symbol> dejavu_sans()
{
    Mr::Text_font font;
    font.family = "DejaVu Sans";
    font.size = 12;
    return std::make_shared<Label_symbol>(font, Mr::Text_properties());
}

std::shared_ptr<Label_class_> real_class(std::int32_t kind, const std::shared_ptr<Label_symbol>& symbol)
{
    auto c = std::make_shared<Label_class_>(symbol, "[NAME]");
    c->set_placement(kind);
    return conflicting(c, 1, 1);
}

struct Real_symbol_pass : ::testing::Test, Pass_scene<Recording_layer>
{
    static void SetUpTestSuite() { Mr::initialize_map_renderer(); }

    Position_record& add(Feature_family::Kind kind, std::vector<Point_2D> points, const std::string& text,
        const std::shared_ptr<Label_class_>& c)
    {
        features.push_back(line_feature(static_cast<std::int64_t>(features.size()), std::move(points), text, c));
        features.back()->geometry_kind = kind;
        return features.back()->label_families.front()->records().front();
    }

    std::shared_ptr<Label_symbol> symbol = dejavu_sans();
};

TEST_F(Real_symbol_pass, point_polygon_and_line_labels_are_placed_with_the_fonts_measures)
{
    Position_record& town = add(Feature_family::point, { { 150, 600 } }, "Town", real_class(8, symbol));
    Position_record& lake = add(Feature_family::polygon,
        { { 500, 500 }, { 500, 700 }, { 800, 700 }, { 800, 500 }, { 500, 500 } }, "Lake",
        real_class(Vexa_runtimecore::Labeling::polygon_horizontal, symbol));
    Position_record& river = add(Feature_family::line, { { 100, 200 }, { 400, 200 }, { 600, 260 } }, "River Road",
        real_class(Vexa_runtimecore::Labeling::line_center_along, symbol));
    ASSERT_TRUE(run());
    EXPECT_TRUE(town.shown);
    EXPECT_TRUE(lake.shown);
    ASSERT_TRUE(river.shown);

    // The lake's label sits inside the square; the town's at its point.
    const Point_2D inside = lake.render_position.point();
    EXPECT_GT(inside.x, 500);
    EXPECT_LT(inside.x, 800);
    EXPECT_GT(inside.y, 500);
    EXPECT_LT(inside.y, 700);

    // One placement per character, blank included, each the previous one's
    // advance further along the straight first stretch of the line.
    const auto metrics = symbol->grapheme_metrics("River Road");
    ASSERT_TRUE(metrics);
    const auto& glyphs = river.render_position.glyph_placements();
    ASSERT_EQ(glyphs.size(), metrics->graphemes.size());
    ASSERT_EQ(glyphs.size(), 10u);
    EXPECT_TRUE(river.render_position.follows_line());
    for (std::size_t i = 1; i < glyphs.size(); ++i) {
        const double step = std::hypot(glyphs[i].x - glyphs[i - 1].x, glyphs[i].y - glyphs[i - 1].y);
        EXPECT_NEAR(step, metrics->graphemes[i - 1].advance, 0.5) << i;
    }
    EXPECT_EQ(river.footprint.quads.size(), 10u);
}

} // namespace Label_text_symbol_placement_test
