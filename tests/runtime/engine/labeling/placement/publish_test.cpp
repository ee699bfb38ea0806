// What publishing a record sends to the label layer, in which order, and the
// declutter scale it sends.

#include "labeling/engine/Feature_family.h"
#include "labeling/engine/Label_family.h"
#include "labeling/placement/Placed_list.h"
#include "labeling/placement/publish.h"

#include "../engine/engine_fixtures.h"

#include <gtest/gtest.h>

#include <sstream>

namespace publish_test {

using namespace labeling_engine_fixtures;

// Every per-graphic call with its values, as text.
class Value_recording_layer : public Recording_layer
{
public:
    // Each override writes one line into the calls list inherited from Recording_layer, so these
    // lines and the base's own entries, such as the add, keep their common order.
    void set_label_anchor(std::int32_t id, Point_2D p) override { note(id, "point", p.x, p.y); }
    void set_label_offset(std::int32_t id, Point_2D p) override { note(id, "offset", p.x, p.y); }
    void set_label_text(std::int32_t id, const std::string& text) override
    {
        calls.push_back(std::to_string(id) + " text " + text);
    }
    void set_label_angle(std::int32_t id, double angle) override { note(id, "angle", angle); }
    void set_label_glyphs(std::int32_t id, const std::vector<Glyph_placement>& glyphs) override
    {
        // Only the number of glyphs is recorded, so two placements give "glyphs 2" whatever they
        // hold.
        note(id, "glyphs", static_cast<double>(glyphs.size()));
    }
    void set_label_visible(std::int32_t id, bool visible) override { note(id, "visible", visible); }
    void set_label_opacity(std::int32_t id, double opacity) override { note(id, "opacity", opacity); }
    // The minimum scale is recorded as "minimum" and the maximum scale as "declutter", the words
    // the expected strings use.
    void set_label_min_scale(std::int32_t id, double scale) override { note(id, "minimum", scale); }
    void set_label_max_scale(std::int32_t id, double scale) override { note(id, "declutter", scale); }

private:
    // The default of b marks a call with one value: "100 offset 5 6" has two, "100 opacity 0.5"
    // one. A bool arrives as a double, so hiding reads "visible 0".
    void note(std::int32_t id, const char* what, double a, double b = -1e300)
    {
        std::ostringstream s;
        s << id << ' ' << what << ' ' << a;
        if (b != -1e300)
            s << ' ' << b;
        calls.push_back(s.str());
    }
};

struct Publish_fixture : ::testing::Test
{
    // The 40 by 30 label has half sides 20 and 15, which record_at repeats when it builds a
    // footprint; change them together. Three records are made up front, one for each centre used
    // below.
    Publish_fixture()
    {
        family = std::make_shared<Label_family>(label_class, &feature);
        family->set_text("ABCD");
        family->label_width = 40;
        family->label_height = 30;
        family->resize_records(3, nullptr);
    }
    // A footprint of the label box centred on (x, y).
    Position_record& record_at(std::size_t i, double x, double y)
    {
        Position_record& r = family->records()[i];
        // The baseline is the bottom edge of the box, 15 below the centre and 40 long, and the box
        // rises 30 from it.
        r.footprint = Label_footprint::from_baseline({ x - 20, y - 15 }, { x + 20, y - 15 }, 30, 0);
        return r;
    }

    std::shared_ptr<Label_class_> label_class = make_class();
    // The family is given this object's address, so the feature is declared before it and
    // destroyed after it.
    Feature_family feature { Feature_key { 0, 1 } };
    std::shared_ptr<Label_family> family;
    Placed_list placed { 50, 0 };
    Value_recording_layer layer;
};

TEST_F(Publish_fixture, a_new_label_gets_a_graphic_and_later_changes_in_a_fixed_order)
{
    Position_record& r = record_at(0, 0, 0);
    r.change_flags = Position_record::point_changed;
    publish(layer, r, true, placed, 1);
    // The point flag is set, yet no point call follows: for a record without a graphic the add
    // stands for every pending change.
    EXPECT_EQ(layer.calls, (std::vector<std::string> { "add ABCD" }));
    EXPECT_EQ(r.graphic_id, 100);
    EXPECT_TRUE(r.shown);
    EXPECT_EQ(r.change_flags, 0);

    // Shown again with nothing changed: nothing is sent.
    layer.calls.clear();
    publish(layer, r, true, placed, 1);
    EXPECT_TRUE(layer.calls.empty());

    // Hidden: declutter 1, minimum 2, then invisible; the flags stay.
    r.change_flags = Position_record::text_changed;
    publish(layer, r, false, placed, 1);
    EXPECT_EQ(layer.calls, (std::vector<std::string> { "100 declutter 1", "100 minimum 2", "100 visible 0" }));
    EXPECT_FALSE(r.shown);
    // The text was not sent while hiding, so its flag has to survive or the new text would be lost
    // at the next showing.
    EXPECT_EQ(r.change_flags, Position_record::text_changed);
    layer.calls.clear();
    publish(layer, r, false, placed, 1);
    EXPECT_TRUE(layer.calls.empty());

    // Shown again with every change: the layer's order, then visible.
    label_class->set_scale_range(0, 5000);
    r.render_position.set_point({ 3, 4 });
    r.render_position.set_offset({ 5, 6 });
    r.render_position.set_direction({ 0, 1 });
    r.render_position.set_opacity(0.5);
    r.render_position.set_glyph_placements({ Glyph_placement {}, Glyph_placement {} });
    r.change_flags = 0xff;
    publish(layer, r, true, placed, 1);
    // Nothing was appended to the placed list, so the declutter scale is the class maximum, 0, and
    // the minimum is the class's 5000; both replace the 1 and 2 sent on hiding. The direction (0,
    // 1) points 90 degrees up and is sent as -90.
    EXPECT_EQ(layer.calls,
        (std::vector<std::string> { "100 point 3 4", "100 offset 5 6", "100 text ABCD", "100 angle -90",
            "100 declutter 0", "100 minimum 5000", "100 opacity 0.5", "100 glyphs 2", "100 visible 1" }));
    EXPECT_EQ(r.change_flags, 0);
    EXPECT_EQ(r.render_position.minimum_scale(), 5000);
}

TEST_F(Publish_fixture, the_declutter_scale_is_the_nearest_neighbours_ratio_under_the_class_maximum)
{
    // Centres (0, 0), (100, 0) and (0, 300); half diagonals 25 each, size
    // ratio 2: ratios 4 (first-second), 12 (first-third) and 12.65.
    Position_record* records[] = { &record_at(0, 0, 0), &record_at(1, 100, 0), &record_at(2, 0, 300) };
    for (Position_record* r : records)
        placed.append(r);
    // A ratio is the centre distance over the sum of the half diagonals, times the size ratio: 100
    // / 50 * 2 = 4 and 300 / 50 * 2 = 12. Each record takes its smallest ratio, then the class
    // maximum if that is lower. A maximum of 10 therefore changes only the third record, and a
    // maximum of 0 sets no limit.
    const struct
    {
        double class_max;
        double expected[3];
    } rows[] = {
        { 0, { 4, 4, 12 } },
        { 10, { 4, 4, 10 } },
        { 3, { 3, 3, 3 } },
        { 12, { 4, 4, 12 } },
    };
    for (const auto& row : rows) {
        label_class->set_scale_range(row.class_max, 0);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(declutter_scale(*records[i], row.class_max, placed, 2), row.expected[i], 1e-12)
                << row.class_max << " " << i;
    }
    // Alone in the list: the class maximum.
    Placed_list alone(50, 0);
    // The record is in the list itself, so this also shows that it does not count as its own
    // neighbour.
    alone.append(records[0]);
    EXPECT_EQ(declutter_scale(*records[0], 7, alone, 2), 7);
}

} // namespace publish_test
