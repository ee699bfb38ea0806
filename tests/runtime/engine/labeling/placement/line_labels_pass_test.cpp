// The placement pass with labels along lines, through a layer that records
// where each label was published: Along and Above kinds laid out glyph by
// glyph and published at the end of the pass, conflicts between line labels,
// lines bent too sharply, and hostile lines and texts.

#include "labeling/engine/overlap_tests.h"
#include "labeling/placement/Placing_label_engine_2D_.h"
#include "labeling/placement/placement_kinds.h"

#include "line_label_fixtures.h"
#include "pass_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace line_labels_pass_test {

using namespace line_label_fixtures;
using namespace placement_pass_fixtures;

// Keeps what every created label was published with.
class Position_layer : public Recording_layer
{
public:
    struct Published
    {
        Point_2D point;
        bool follows_line;
        std::vector<Glyph_placement> glyphs;
    };

    std::int32_t add_label(const std::string& text, const Label_class& c, const Render_position<2>& position) override
    {
        published.push_back({ position.point(), position.follows_line(), position.glyph_placements() });
        return Recording_layer::add_label(text, c, position);
    }

    bool all_finite() const
    {
        for (const Published& p : published) {
            bool finite = std::isfinite(p.point.x) && std::isfinite(p.point.y);
            for (const Glyph_placement& g : p.glyphs)
                finite
                    = finite && std::isfinite(g.x) && std::isfinite(g.y) && std::isfinite(g.dx) && std::isfinite(g.dy);
            if (!finite)
                return false;
        }
        return true;
    }

    std::vector<Published> published;
};

struct Line_pass_fixture : ::testing::Test, Pass_scene<Position_layer>
{
    Position_record& add_feature(std::vector<Point_2D> points, const std::string& text,
        const std::shared_ptr<Label_class_>& c, Feature_family::Kind kind = Feature_family::line)
    {
        features.push_back(line_feature(static_cast<std::int64_t>(features.size()), std::move(points), text, c));
        features.back()->geometry_kind = kind;
        return features.back()->label_families.front()->records().front();
    }
    std::shared_ptr<Label_class_> line_class(
        std::int32_t kind, std::int32_t conflict_level = 1, std::int32_t priority = 1)
    {
        return conflicting(make_line_class(kind), conflict_level, priority);
    }
};

TEST_F(Line_pass_fixture, along_and_above_labels_follow_their_lines_and_are_published_at_the_end)
{
    const auto along = line_class(line_center_along);
    const auto above = line_class(line_above_along);
    auto point = make_class(8);
    point->set_priority(5);
    point->set_conflict_flag(0);
    // Classes of lower priority values are placed first: both line labels
    // are accepted before the point label, yet published after it.
    Position_record& river = add_feature({ { 100, 100 }, { 300, 100 }, { 400, 120 } }, "RIVER", along);
    Position_record& road = add_feature({ { 100, 400 }, { 700, 400 } }, "ROAD", above);
    Position_record& town = add_feature({ { 800, 700 } }, "TOWN", point, Feature_family::point);
    ASSERT_TRUE(run());
    EXPECT_EQ(layer.calls, (std::vector<std::string> { "add TOWN", "add RIVER", "add ROAD" }));
    for (Position_record* r : { &river, &road, &town }) {
        EXPECT_TRUE(r->shown);
        EXPECT_FALSE(r->needs_placement || r->kept_on_line);
    }
    ASSERT_EQ(layer.published.size(), 3u);
    const Position_layer::Published& r = layer.published[1];
    const Position_layer::Published& d = layer.published[2];
    EXPECT_TRUE(r.follows_line && d.follows_line);
    EXPECT_FALSE(layer.published[0].follows_line);
    ASSERT_EQ(r.glyphs.size(), 5u);
    ASSERT_EQ(d.glyphs.size(), 4u);
    // The middle of the longest segment; one quad per character.
    EXPECT_EQ(r.point, Point_2D(200, 100));
    EXPECT_EQ(d.point, Point_2D(400, 400));
    EXPECT_EQ(river.footprint.quads.size(), 5u);
    // Baselines: centred on the line -12/2 + 3, above it 0 + 3 (descent 3).
    EXPECT_NEAR(r.glyphs[0].y, -3, 1e-9);
    EXPECT_NEAR(d.glyphs[0].y, 3, 1e-9);
    EXPECT_NEAR(r.glyphs[0].x, -25, 1e-9);
    EXPECT_NEAR(d.glyphs[3].x, 10, 1e-9);
    EXPECT_EQ(river.render_position.glyph_placements(), r.glyphs);
}

TEST_F(Line_pass_fixture, a_blocked_line_label_hides_in_mode_1_and_moves_along_its_line_in_mode_2)
{
    for (const std::int32_t mode : { 1, 2 }) {
        features.clear();
        layer.published.clear();
        const auto c = line_class(line_above_along, mode);
        Position_record& first = add_feature({ { 100, 100 }, { 900, 100 } }, "MAIN", c);
        Position_record& second = add_feature({ { 100, 100 }, { 900, 100 } }, "HIGH", c);
        ASSERT_TRUE(run());
        EXPECT_TRUE(first.shown) << mode;
        EXPECT_EQ(second.shown, mode == 2) << mode;
        if (mode == 2) {
            EXPECT_NE(second.render_position.point(), first.render_position.point());
            EXPECT_FALSE(overlaps(first.footprint, second.footprint, 0));
            EXPECT_EQ(second.placement_kind, line_above_along);
        }
    }
}

TEST_F(Line_pass_fixture, a_line_that_bends_too_sharply_everywhere_gets_no_label)
{
    // A zigzag of right angles every 10 units: any four characters turn.
    std::vector<Point_2D> zigzag;
    for (int i = 0; i < 60; ++i)
        zigzag.push_back(Point_2D(100 + 10 * (i / 2 + i % 2), 300 + 10 * (i / 2)));
    const auto c = line_class(line_center_along, 2);
    Position_record& record = add_feature(zigzag, "ZIGZAG", c);
    Position_record& straight = add_feature({ { 100, 100 }, { 600, 100 } }, "ZIGZAG", c);
    c->set_duplicate_mode(1);
    ASSERT_TRUE(run());
    EXPECT_FALSE(record.shown);
    EXPECT_EQ(record.placement_kind, -1);
    EXPECT_TRUE(straight.shown);
}

TEST_F(Line_pass_fixture, hostile_lines_and_texts_finish_without_a_nan_reaching_the_layer)
{
    view = Test_extent(Envelope_2D(-200000, -1000, 200000, 1000));
    const auto c = line_class(line_above_start);
    c->set_duplicate_mode(1);
    // 10^5 vertices wobbling along a line, a 10^4-character text, and a line
    // with a NaN vertex.
    std::vector<Point_2D> long_line;
    for (int i = 0; i < 100000; ++i)
        long_line.push_back(Point_2D(-100000 + 2.0 * i, 100 + 0.01 * (i % 2)));
    Position_record& many = add_feature(long_line, "MANY VERTICES", c);
    Position_record& text = add_feature({ { -50000, -500 }, { 150000, -500 } }, std::string(10000, 'T'), c);
    Position_record& nan = add_feature({ { 0, 500 }, { std::nan(""), 500 }, { 100, 500 } }, "NAN", c);
    ASSERT_TRUE(run());
    EXPECT_TRUE(many.shown);
    EXPECT_TRUE(text.shown);
    EXPECT_EQ(text.render_position.glyph_placements().size(), 10000u);
    EXPECT_FALSE(nan.shown);
    EXPECT_TRUE(layer.all_finite());

    // A cancel between records ends the pass: accepted line labels are not
    // published, the rest stays marked.
    for (Position_record* r : { &many, &text, &nan })
        r->needs_placement = true;
    layer.published.clear();
    int asked = 0;
    Placement_pass::Settings settings;
    settings.canceled = [&asked] { return ++asked > 1 + 3 + 1; };
    EXPECT_FALSE(run(settings));
    EXPECT_TRUE(layer.published.empty());
    EXPECT_TRUE(text.needs_placement && nan.needs_placement);
}

TEST(Line_labels_engine, a_line_read_from_a_source_is_joined_and_labelled_along_it_once)
{
    // Two parts meeting end to end become one line 400 long; its label sits
    // at the middle of the longest segment.
    Position_layer layer;
    auto engine = Placing_label_engine_2D_::create(layer);
    auto source = std::make_shared<Recording_source>();
    auto c = make_line_class(line_above_along);
    c->set_conflict_buffer(0);
    const std::int32_t id = engine->add_data_source(source);
    engine->set_data_source_visible(id, true);
    engine->add_label_class(c, id);
    source->features.push_back(
        { { id, 1 }, { { { 300, 300 }, { 500, 300 } }, { { 100, 300 }, { 300, 300 } } }, "JOINED", 0 });
    // The class reaches the layer first, without a view nothing is placed.
    engine->process();
    layer.calls.clear();
    engine->set_view(view_of(0, 0, 1024, 768));
    engine->process();
    EXPECT_EQ(layer.calls, (std::vector<std::string> { "add JOINED" }));
    ASSERT_EQ(layer.published.size(), 1u);
    EXPECT_TRUE(layer.published[0].follows_line);
    EXPECT_EQ(layer.published[0].glyphs.size(), 6u);
    EXPECT_EQ(layer.published[0].point, Point_2D(200, 300));

    layer.calls.clear();
    engine->set_view(view_of(0, 0, 1024, 768));
    engine->process();
    EXPECT_EQ(layer.calls, (std::vector<std::string> {}));
}

} // namespace line_labels_pass_test
