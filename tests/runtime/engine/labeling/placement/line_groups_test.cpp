// Chains of touching line labels that look the same: how they form whatever
// the order, split when a piece goes, which record may show, and the pass and
// engine showing one label per chain.

#include "labeling/engine/Feature_family.h"
#include "labeling/engine/Label_family.h"
#include "labeling/placement/Line_groups.h"
#include "labeling/placement/Placement_pass.h"
#include "labeling/placement/Placing_label_engine_2D_.h"

#include "../engine/engine_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace line_groups_test {

using namespace labeling_engine_fixtures;

class Coloured_symbol : public Test_symbol
{
public:
    explicit Coloured_symbol(std::uint32_t colour_)
        : colour(colour_)
    { }
    std::uint32_t text_color() const override { return colour; }
    std::uint32_t colour;
};

struct Line_groups_fixture : ::testing::Test
{
    // A line feature of one part labelled "MAIN" by the class.
    Label_family& add_line(std::vector<Point_2D> part, const std::shared_ptr<Label_class_>& c = nullptr)
    {
        auto feature = std::make_shared<Feature_family>(Feature_key { 0, static_cast<std::int64_t>(features.size()) });
        feature->geometry_kind = Feature_family::line;
        feature->working_parts.push_back(Label_part(std::move(part)));
        Label_family& family = feature->find_or_add_label_family(c ? c : line_class);
        family.resize_records(1, nullptr);
        family.set_text("MAIN");
        family.measure_text();
        features.push_back(feature);
        return family;
    }
    Label_family& family(std::size_t i) const { return *features[i]->label_families.front(); }
    Position_record& record(std::size_t i) const { return family(i).records().front(); }
    std::size_t chain_count(std::size_t i) const
    {
        const auto* chains = groups.chains_of(family(i));
        return chains ? chains->size() : 0;
    }
    void clear_marks() const
    {
        for (const auto& feature : features)
            feature->label_families.front()->records().front().needs_placement = false;
    }

    std::shared_ptr<Label_class_> line_class = make_class(22);
    std::vector<std::shared_ptr<Feature_family>> features;
    Line_groups groups;
};

TEST_F(Line_groups_fixture, three_pieces_in_a_row_form_one_chain_in_any_order)
{
    // West, middle and east pieces; the middle one touches both others.
    add_line({ { 0, 0 }, { 10, 0 } });
    add_line({ { 10, 0 }, { 20, 0 } });
    add_line({ { 30, 0 }, { 20, 0 } });
    std::array<std::size_t, 3> order { 0, 1, 2 };
    do {
        Line_groups fresh;
        for (const std::size_t i : order)
            fresh.register_family(family(i));
        const auto* chains = fresh.chains_of(family(0));
        ASSERT_NE(chains, nullptr);
        ASSERT_EQ(chains->size(), 1u) << order[0] << order[1] << order[2];
        EXPECT_EQ(chains->front().records.size(), 3u);
        EXPECT_EQ(chains->front().ends.size(), 3u);
    } while (std::next_permutation(order.begin(), order.end()));

    // Middle last: two chains until it joins them, and the merged chain's
    // records are marked.
    groups.register_family(family(0));
    groups.register_family(family(2));
    EXPECT_EQ(chain_count(0), 2u);
    clear_marks();
    groups.register_family(family(1));
    EXPECT_EQ(chain_count(0), 1u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(record(i).needs_placement) << i;
}

TEST_F(Line_groups_fixture, labels_differing_only_in_colour_form_two_groups)
{
    auto red = std::make_shared<Label_class_>(std::make_shared<Coloured_symbol>(0xff0000ffu), "[NAME]");
    red->set_placement(22);
    add_line({ { 0, 0 }, { 10, 0 } });
    add_line({ { 10, 0 }, { 20, 0 } }, red);
    // A point class takes no part.
    add_line({ { 20, 0 }, { 30, 0 } }, make_class(8));
    for (std::size_t i = 0; i < 3; ++i)
        groups.register_family(family(i));
    ASSERT_EQ(chain_count(0), 1u);
    ASSERT_EQ(chain_count(1), 1u);
    EXPECT_NE(groups.chains_of(family(0)), groups.chains_of(family(1)));
    EXPECT_EQ(groups.chains_of(family(2)), nullptr);
    EXPECT_TRUE(groups.may_show(family(2), record(2), record(2).part()));
    EXPECT_EQ(groups.other_shown(family(2), record(2)), nullptr);
}

TEST_F(Line_groups_fixture, taking_out_the_middle_splits_the_chain_and_marks_it)
{
    for (const auto& part : { std::vector<Point_2D> { { 0, 0 }, { 10, 0 } }, { { 10, 0 }, { 20, 0 } },
             { { 20, 0 }, { 30, 0 } } })
        groups.register_family(add_line(part));
    ASSERT_EQ(chain_count(0), 1u);

    // Before its geometry changes, the middle feature leaves its chain.
    clear_marks();
    groups.detach_feature(*features[1]);
    EXPECT_EQ(chain_count(0), 2u);
    EXPECT_TRUE(record(0).needs_placement);
    EXPECT_TRUE(record(2).needs_placement);
    EXPECT_TRUE(groups.may_show(family(1), record(1), record(1).part()));
    groups.register_family(family(1));
    EXPECT_EQ(chain_count(0), 1u);

    // Removed for good: the others are grouped anew and marked.
    clear_marks();
    groups.unregister_family(family(1));
    EXPECT_EQ(chain_count(0), 2u);
    EXPECT_TRUE(record(0).needs_placement);
    EXPECT_TRUE(record(2).needs_placement);
    EXPECT_EQ(groups.chains_of(family(1)), nullptr);
}

TEST_F(Line_groups_fixture, the_longest_shown_piece_keeps_the_label_and_equals_give_way)
{
    groups.register_family(add_line({ { 0, 0 }, { 10, 0 } }));
    groups.register_family(add_line({ { 10, 0 }, { 20, 0 } }));
    groups.register_family(add_line({ { 20, 0 }, { 40, 0 } }));
    clear_marks();

    // Equal lengths do not exclude each other: the earlier one is handed
    // over to be hidden.
    record(0).kept_on_line = true;
    EXPECT_TRUE(groups.may_show(family(1), record(1), record(1).part()));
    EXPECT_EQ(groups.other_shown(family(1), record(1)), &record(0));

    // A longer piece shown and settled holds the label; waiting for
    // placement it does not count.
    record(2).shown = true;
    EXPECT_FALSE(groups.may_show(family(1), record(1), record(1).part()));
    record(2).needs_placement = true;
    EXPECT_TRUE(groups.may_show(family(1), record(1), record(1).part()));
    EXPECT_TRUE(groups.may_show(family(2), record(2), record(2).part()));
    EXPECT_EQ(groups.other_shown(family(0), record(0)), &record(2));
}

TEST_F(Line_groups_fixture, the_pass_shows_one_label_per_chain)
{
    // One-point parts hang their label beside the point like point labels;
    // all three touch. Without conflict tests each would show.
    line_class->set_conflict_level(0);
    line_class->set_duplicate_mode(1);
    for (int i = 0; i < 3; ++i)
        groups.register_family(add_line({ { 100, 100 } }));
    add_line({ { 500, 100 } });
    groups.register_family(family(3));

    Test_extent view { Envelope_2D(0, 0, 1024, 768) };
    Recording_layer layer;
    Placement_pass::Settings settings;
    settings.line_groups = &groups;
    Placement_pass pass(layer, view, settings);
    ASSERT_TRUE(pass.run(features));
    // Of equals the last placed wins; the separate piece shows as well.
    EXPECT_EQ(layer.calls, (std::vector<std::string> { "add MAIN", "add MAIN" }));
    EXPECT_FALSE(record(0).shown);
    EXPECT_FALSE(record(1).shown);
    EXPECT_TRUE(record(2).shown);
    EXPECT_TRUE(record(3).shown);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(record(i).kept_on_line) << i;
        EXPECT_FALSE(record(i).needs_placement) << i;
    }

    // The pieces that gave way wait for nothing: the next pass leaves the
    // label where it is instead of handing it back.
    layer.calls.clear();
    Placement_pass again(layer, view, settings);
    ASSERT_TRUE(again.run(features));
    EXPECT_EQ(layer.calls, (std::vector<std::string> {}));
    EXPECT_TRUE(record(2).shown);
}

TEST(Placing_engine_line_groups, follow_features_as_they_come_and_go)
{
    Recording_layer layer;
    auto engine = Placing_label_engine_2D_::create(layer);
    auto source = std::make_shared<Recording_source>();
    auto c = make_class(22);
    c->set_conflict_level(0);
    c->set_duplicate_mode(1);
    const std::int32_t id = engine->add_data_source(source);
    engine->set_data_source_visible(id, true);
    engine->add_label_class(c, id);
    for (std::int64_t k = 1; k <= 3; ++k)
        source->features.push_back({ { source->id, k }, { { Point_2D(100, 100) } }, "MAIN", 4 });
    engine->set_view(view_of(0, 0, 1024, 768));
    engine->process();
    const auto shown = [&engine] {
        int count = 0;
        for (const auto& feature : engine->families().list())
            for (const auto& family : feature->label_families)
                for (const Position_record& record : family->records())
                    count += record.shown;
        return count;
    };
    EXPECT_EQ(shown(), 1);

    // The shown piece goes: one of the others takes over.
    source->features.pop_back();
    engine->set_view(view_of(0, 0, 1024, 768));
    engine->process();
    EXPECT_EQ(engine->families().list().size(), 2u);
    EXPECT_EQ(shown(), 1);

    // A new text leaves the chain: both show.
    engine->set_feature_text({ source->id, 1 }, "SIDE");
    engine->process();
    EXPECT_EQ(shown(), 2);
}

} // namespace line_groups_test
