// The placement pass over hand-built scenes of point features: conflict
// modes, class priorities, labels already shown, hiding, cancelling, and a
// seeded scene checked against a greedy reference.

#include "labeling/engine/overlap_tests.h"

#include "pass_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace placement_pass_test {

using namespace placement_pass_fixtures;

struct Pass_fixture : ::testing::Test, Pass_scene<Recording_layer>
{
    // A point feature labelled by the class; the test symbol makes a label
    // 10 units wide per character and 12 high.
    Position_record& add_point(
        Point_2D p, const std::string& text, const std::shared_ptr<Label_class_>& c, double symbol_size = 10)
    {
        auto feature = std::make_shared<Feature_family>(Feature_key { 0, static_cast<std::int64_t>(features.size()) });
        feature->geometry_kind = Feature_family::point;
        feature->symbol_size = symbol_size;
        feature->working_parts.push_back(Label_part({ p }));
        feature->update_point_envelope(1, 0);
        Label_family& family = feature->find_or_add_label_family(c);
        family.resize_records(1, nullptr);
        family.set_text(text);
        family.measure_text();
        features.push_back(feature);
        return family.records().front();
    }
    std::shared_ptr<Label_class_> point_class(
        std::int32_t kind, std::int32_t conflict_level, std::int32_t priority = 12)
    {
        return conflicting(make_class(kind), conflict_level, priority);
    }
};

TEST_F(Pass_fixture, conflict_modes_place_hide_or_move_an_overlapping_label)
{
    const struct
    {
        std::int32_t mode;
        bool second_shown;
        std::int32_t second_kind;
    } rows[] = { { 0, true, 8 }, { 1, false, -1 } };
    for (const auto& row : rows) {
        features.clear();
        const auto c = point_class(8, row.mode);
        Position_record& a = add_point({ 100, 100 }, "ABCD", c);
        Position_record& b = add_point({ 110, 100 }, "EFGH", c);
        ASSERT_TRUE(run());
        EXPECT_TRUE(a.shown) << row.mode;
        EXPECT_EQ(b.shown, row.second_shown) << row.mode;
        EXPECT_EQ(b.placement_kind, row.second_kind) << row.mode;
        EXPECT_FALSE(a.needs_placement || b.needs_placement);
    }

    layer.calls.clear();
    // Mode 2: right of the point (kind 0) is taken, and so are above right
    // and above centre (1, 2); above left (3) is the first free place.
    features.clear();
    const auto c = point_class(0, 2);
    Position_record& a = add_point({ 100, 100 }, "ABCD", c);
    Position_record& b = add_point({ 100, 100 }, "ABCE", c);
    ASSERT_TRUE(run());
    EXPECT_TRUE(a.shown);
    EXPECT_EQ(a.placement_kind, 0);
    EXPECT_TRUE(b.shown);
    EXPECT_FALSE(overlaps(a.footprint, b.footprint, 0));
    EXPECT_EQ(b.placement_kind, 3);
    EXPECT_EQ(layer.calls, (std::vector<std::string> { "add ABCD", "add ABCE" }));
}

TEST_F(Pass_fixture, limit_zero_places_every_label_whose_centre_is_in_view)
{
    const auto c = point_class(8, 2);
    Position_record& a = add_point({ 100, 100 }, "ABCD", c);
    Position_record& b = add_point({ 101, 100 }, "EFGH", c);
    Position_record& edge = add_point({ 1020, 100 }, "IJKL", c);
    Position_record& out = add_point({ 1030, 100 }, "MNOP", c);
    Placement_pass::Settings settings;
    settings.conflict_mode_limit = 0;
    ASSERT_TRUE(run(settings));
    EXPECT_TRUE(a.shown && b.shown && edge.shown);
    EXPECT_FALSE(out.shown);
}

TEST_F(Pass_fixture, the_lower_priority_value_wins_and_shown_labels_keep_their_places)
{
    const auto late = point_class(8, 1, 20);
    const auto early = point_class(8, 1, 5);
    Position_record& a = add_point({ 100, 100 }, "ABCD", late);
    Position_record& b = add_point({ 105, 100 }, "EFGH", early);
    ASSERT_TRUE(run());
    EXPECT_FALSE(a.shown);
    EXPECT_TRUE(b.shown);

    // Equal priorities: the label on screen, marked again, keeps its place
    // against a new one listed before it.
    features.clear();
    const auto c = point_class(8, 1);
    Position_record& fresh = add_point({ 100, 100 }, "ABCD", c);
    Position_record& old = add_point({ 105, 100 }, "EFGH", c);
    old.shown = true;
    old.graphic_id = 7;
    layer.calls.clear();
    ASSERT_TRUE(run());
    EXPECT_TRUE(old.shown);
    EXPECT_FALSE(fresh.shown);
    EXPECT_EQ(layer.calls, (std::vector<std::string> {}));
}

TEST_F(Pass_fixture, disabling_hides_every_label_and_a_cancel_leaves_records_marked)
{
    const auto c = point_class(8, 1);
    Position_record& a = add_point({ 100, 100 }, "ABCD", c);
    Position_record& b = add_point({ 500, 100 }, "EFGH", c);
    ASSERT_TRUE(run());
    ASSERT_TRUE(a.shown && b.shown);
    a.needs_placement = b.needs_placement = true;
    Placement_pass::Settings settings;
    settings.enabled = false;
    ASSERT_TRUE(run(settings));
    EXPECT_FALSE(a.shown || b.shown);
    EXPECT_FALSE(a.needs_placement || b.needs_placement);

    a.needs_placement = b.needs_placement = true;
    settings.enabled = true;
    settings.canceled = [] { return true; };
    EXPECT_FALSE(run(settings));
    EXPECT_TRUE(a.needs_placement && b.needs_placement);
    EXPECT_FALSE(a.shown || b.shown);
}

TEST_F(Pass_fixture, duplicates_of_a_shown_text_stay_hidden_unless_the_class_allows_them)
{
    // 1: no test; 2: labels of the same geometry kind; 4: all labels.
    for (const std::int32_t policy : { 1, 2, 4 }) {
        features.clear();
        const auto c = point_class(8, 0);
        c->set_duplicate_mode(policy);
        Position_record& a = add_point({ 100, 100 }, "SAME", c);
        Position_record& b = add_point({ 500, 100 }, "SAME", c);
        Position_record& line = add_point({ 900, 100 }, "SAME", c);
        features.back()->geometry_kind = Feature_family::line;
        ASSERT_TRUE(run());
        EXPECT_TRUE(a.shown);
        EXPECT_EQ(b.shown, policy == 1) << policy;
        EXPECT_EQ(line.shown, policy != 4) << policy;
    }
}

TEST_F(Pass_fixture, labels_keep_off_the_symbols_of_other_point_features_when_the_class_asks)
{
    for (const std::int32_t test : { 0, 2 }) {
        features.clear();
        const auto c = point_class(0, 1);
        c->set_conflict_flag(test);
        // The symbol of size 10 at (130, 100) lies on the label right of (100, 100).
        Position_record& a = add_point({ 100, 100 }, "ABCD", c);
        Position_record& unlabelled = add_point({ 130, 100 }, "", c);
        Position_record& own = add_point({ 300, 100 }, "EFGH", c);
        unlabelled.needs_placement = false;
        ASSERT_TRUE(run());
        EXPECT_EQ(a.shown, test == 0) << test;
        // A label never runs into its own symbol.
        EXPECT_TRUE(own.shown) << test;
    }
}

TEST_F(Pass_fixture, a_cancel_between_records_keeps_what_was_placed_and_leaves_the_rest_marked)
{
    const auto c = point_class(8, 1);
    std::vector<Position_record*> records;
    for (int i = 0; i < 10; ++i)
        records.push_back(&add_point({ 50.0 + 90 * i, 100 }, "ABCD", c));
    c->set_duplicate_mode(1);
    int asked = 0;
    Placement_pass::Settings settings;
    // Asked once before the pass, once per family while bucketing, then
    // before each record: the fourth record is the first not placed.
    settings.canceled = [&asked] { return ++asked > 1 + 10 + 3; };
    EXPECT_FALSE(run(settings));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(records[i]->shown, i < 3) << i;
        EXPECT_EQ(records[i]->needs_placement, i >= 3) << i;
    }
}

TEST_F(Pass_fixture, a_ten_thousand_character_text_is_placed_or_refused_whole)
{
    const auto c = point_class(8, 1);
    Position_record& wide = add_point({ 500, 100 }, std::string(10000, 'W'), c);
    Position_record& small = add_point({ 500, 400 }, "S", c);
    ASSERT_TRUE(run());
    // Its centre is in view; it covers the whole width, not the other row.
    EXPECT_TRUE(wide.shown);
    EXPECT_TRUE(small.shown);
    EXPECT_EQ(wide.footprint.envelope.get_width(), 100000);
}

TEST_F(Pass_fixture, nan_anchors_never_reach_the_layer)
{
    const auto c = point_class(8, 1);
    Position_record& bad = add_point({ std::nan(""), 100 }, "ABCD", c);
    Position_record& good = add_point({ 100, 100 }, "EFGH", c);
    ASSERT_TRUE(run());
    EXPECT_FALSE(bad.shown);
    EXPECT_TRUE(good.shown);
    EXPECT_EQ(layer.calls, (std::vector<std::string> { "add EFGH" }));
}

// Seeded scenes of centred point labels in mode 1: the shown set is the one
// a greedy pass over the features in order picks, taking each box that meets
// no box taken before and whose centre is in view.
TEST_F(Pass_fixture, seeded_scenes_match_the_greedy_reference)
{
    for (const int count : { 200, 700, 2000 }) {
        features.clear();
        const auto c = point_class(8, 1);
        std::mt19937 random(count);
        std::uniform_real_distribution<double> x(-50, 1074), y(-50, 818);
        std::uniform_int_distribution<int> length(1, 12);
        std::vector<Position_record*> records;
        std::vector<Envelope_2D> boxes;
        for (int i = 0; i < count; ++i) {
            // Braces draw x before y with every compiler.
            const Point_2D p { x(random), y(random) };
            const int n = length(random);
            records.push_back(
                &add_point(p, std::string(static_cast<std::size_t>(n), 'a' + i % 26) + std::to_string(i), c, 0));
            const double w = 10.0 * (n + std::to_string(i).size());
            boxes.emplace_back(p.x - w / 2, p.y - 6, p.x + w / 2, p.y + 6);
        }
        ASSERT_TRUE(run());

        std::vector<Envelope_2D> taken;
        int shown = 0;
        for (int i = 0; i < count; ++i) {
            const Envelope_2D& b = boxes[i];
            const Point_2D centre((b.xmin + b.xmax) / 2, (b.ymin + b.ymax) / 2);
            bool free = view.contains_point(centre);
            for (const Envelope_2D& t : taken)
                free = free && !(b.xmin <= t.xmax && t.xmin <= b.xmax && b.ymin <= t.ymax && t.ymin <= b.ymax);
            if (free)
                taken.push_back(b);
            EXPECT_EQ(records[i]->shown, free) << count << " " << i;
            shown += records[i]->shown;
        }
        EXPECT_GT(shown, 20);
        EXPECT_LT(shown, count);
    }
}

} // namespace placement_pass_test
