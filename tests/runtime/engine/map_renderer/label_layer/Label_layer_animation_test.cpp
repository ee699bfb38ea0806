// Label fades, moves and turns, stepped in 20 ms steps of the test clock
// through the layer's own engine callbacks.

#include "label_layer_fixture.h"

#include "labeling/engine/Render_position_2D_.h"
#include "map_renderer/graphic/Graphic.h"
#include "map_renderer/label_layer/label_steps.h"
#include "map_renderer/symbols/Marker_symbol.h"

#include <cmath>

namespace Label_layer_animation_test {

using namespace label_layer_fixture;
using Vexa_runtimecore::Geometry::Point_2D;

// The value the move test finds in "mf" when a move begins, and counts up from by 20 per step. It
// is the float epsilon, 2^-23, not 0.
constexpr float start_value = 1.1920929e-07f;

// A layer driven by hand: tests add labels, advance the clock step by step, and read the state
// back from the graphics and their attributes.
struct Animated_layer : Label_layer_test
{
    Animated_layer()
    {
        // The clock starts here: the set of animating labels is empty.
        layer->start_step_animation().wait();
    }

    // The angle is in degrees and is negated for the direction vector, so that 10 here reads back
    // as 10 from the graphic. A max_scale of -1 sets no scale limit.
    std::int32_t add(const std::string& text, double opacity = 1.0, double max_scale = -1, double angle = 0)
    {
        Lb::Render_position_2D_ position;
        position.set_point({ 10, 20 });
        const double radians = -angle * 3.141592653589793 / 180.0;
        position.set_direction({ std::cos(radians), std::sin(radians) });
        position.set_opacity(opacity);
        position.set_declutter_scale(max_scale);
        return layer->add_label(text, *label_class, position);
    }
    void step()
    {
        // The clock has to move first, because the layer measures the elapsed time from it.
        // Waiting for the task lets the test read finished values.
        clock.advance_ms(20);
        layer->start_step_animation().wait();
    }
    // Steps until nothing animates; the count of steps.
    int settle()
    {
        int steps = 0;
        // The cap keeps an animation that never ends from hanging the test.
        while (layer->is_animating() && steps < 100) {
            step();
            ++steps;
        }
        return steps;
    }
    int alpha(std::int32_t id) const { return layer->graphic(id)->alpha(); }
    // The fade state as one word. In the values expected below, 0x80000000 is set while a fade is
    // pending or running, 0x40000000 while the label is to be shown, 0x10000000 after a request to
    // hide it, and 0x20000000 once it is being removed. The lowest byte is the number of fade
    // steps, 0x12 being 18.
    std::uint32_t fade_word(std::int32_t id) const
    {
        return static_cast<std::uint32_t>(layer->graphic_attribute(id, "f").to_uint64());
    }
    Point_2D offset(std::int32_t id) const
    {
        const auto graphic = layer->graphic(id);
        // Offsets are read in points. The cast to a reference throws if the label's symbol is no
        // marker symbol.
        const auto& marker = dynamic_cast<const Mr::Marker_symbol&>(*graphic->symbol());
        return { marker.xoffset(), marker.yoffset() };
    }

    std::shared_ptr<Lb::Label_class_> label_class = carrier_class();
};

TEST_F(Animated_layer, a_new_label_fades_in_from_0_to_its_opacity_in_18_steps_of_20_ms)
{
    const std::int32_t id = add("NEW", 0.8);
    EXPECT_EQ(alpha(id), 0);
    EXPECT_EQ(fade_word(id), 0xC0000012u);
    // The target opacity is kept as a byte: 0.8 × 255 = 204.
    EXPECT_EQ(layer->graphic_attribute(id, "o").to_int32(), 204);
    std::vector<int> seen;
    // The cap lies above the 18 steps expected, so a fade that runs too long shows up as a longer
    // list.
    while (layer->is_animating() && seen.size() < 30) {
        step();
        seen.push_back(alpha(id));
    }
    // 204 × k / 18, cut to a byte.
    EXPECT_EQ(seen,
        (std::vector<int> { 11, 22, 34, 45, 56, 68, 79, 90, 102, 113, 124, 136, 147, 158, 170, 181, 192, 204 }));
    // The running flag is gone; the shown flag and the step count remain.
    EXPECT_EQ(fade_word(id), 0x40000012u);
}

TEST_F(Animated_layer, without_fade_steps_labels_show_and_hide_at_once)
{
    layer->set_fade_steps(0);
    const std::int32_t id = add("NOW");
    step();
    EXPECT_EQ(alpha(id), 255);
    EXPECT_FALSE(layer->is_animating());
    layer->set_label_visible(id, false);
    // The visibility flag changes at once, but the alpha follows at the next step, even with no
    // fade steps.
    EXPECT_FALSE(layer->is_graphic_visible(id));
    step();
    EXPECT_EQ(alpha(id), 0);
    EXPECT_FALSE(layer->is_animating());
}

TEST_F(Animated_layer, removing_fades_out_a_visible_label_marks_a_fading_one_and_drops_a_hidden_one)
{
    layer->set_fade_steps(2);
    const std::int32_t shown = add("SHOWN");
    const std::int32_t fading = add("FADING");
    const std::int32_t hidden = add("HIDDEN");
    settle();
    // Brings the three labels into different states: one fully shown, one halfway through fading
    // out, one hidden. The fading label is settled before its last change, so the single step
    // leaves it at exactly half of its two.
    layer->set_label_visible(fading, false);
    layer->set_label_visible(hidden, false);
    settle();
    layer->set_label_visible(fading, true);
    settle();
    layer->set_label_visible(fading, false);
    step();
    ASSERT_EQ(alpha(fading), 128);

    layer->remove_label(shown);
    layer->remove_label(fading);
    layer->remove_label(hidden);
    // Nothing is left to fade, so the hidden label goes at once, without a step.
    EXPECT_FALSE(layer->contains_graphic(hidden));
    // The flags; the fading label keeps the time its fade has taken.
    EXPECT_EQ(fade_word(shown), 0xB0000002u);
    // The mask leaves out the middle bits, where the elapsed time is kept, and compares the flags
    // and the step count.
    EXPECT_EQ(fade_word(fading) & 0xF00000FFu, 0xB0000002u);
    step();
    EXPECT_EQ(alpha(shown), 128);
    // One of its two steps was already done before the removal, so it disappears a step earlier
    // than the fully shown label.
    EXPECT_FALSE(layer->contains_graphic(fading));
    step();
    EXPECT_FALSE(layer->contains_graphic(shown));
    EXPECT_EQ(layer->graphic_count(), 0u);
    EXPECT_FALSE(layer->is_animating());
}

TEST_F(Animated_layer, a_label_removed_by_other_means_leaves_the_animation_at_the_next_step)
{
    const std::int32_t id = add("GONE");
    step();
    ASSERT_TRUE(layer->is_animating());
    // Calls the base class's version by name, so the graphic disappears without a fade and its id
    // is still among the animating labels until the next step looks for it.
    layer->Mr::Graphics_layer::remove_graphic(id);
    step();
    EXPECT_FALSE(layer->is_animating());
}

TEST_F(Animated_layer, a_label_hidden_on_request_stays_hidden_through_scale_changes_until_shown)
{
    layer->set_fade_steps(0);
    // Shown from a scale of 5000 outwards; placed before any frame.
    const std::int32_t limited = add("LIMITED", 1.0, 5000);
    const std::int32_t free = add("FREE");
    settle();
    // At 2000 the view is closer than the 5000 of the limited label, so drawing marks it to be
    // hidden. The alpha changes in the steps that follow.
    layer->draw(nullptr, nullptr, view(0, 0, 2000));
    EXPECT_EQ(fade_word(limited), 0x80000000u);
    EXPECT_EQ(fade_word(free), 0x40000000u);
    settle();
    EXPECT_EQ(alpha(limited), 0);
    EXPECT_EQ(alpha(free), 255);

    layer->set_label_visible(limited, false);
    EXPECT_EQ(fade_word(limited), 0x10000000u);
    // The scale of 6000 would allow the label again, but the request to hide it outweighs the
    // scale.
    layer->draw(nullptr, nullptr, view(0, 0, 6000));
    settle();
    EXPECT_EQ(alpha(limited), 0);
    layer->set_label_visible(limited, true);
    // Showing it clears the request and starts a new fade, hence both upper flags.
    EXPECT_EQ(fade_word(limited), 0xC0000000u);
    settle();
    EXPECT_EQ(alpha(limited), 255);
    layer->wait_for_labeling();
}

TEST_F(Animated_layer, a_move_of_ten_steps_eases_onto_its_target_in_200_ms)
{
    layer->set_fade_steps(0);
    layer->set_move_steps(10);
    const std::int32_t id = add("MOVING");
    settle();
    layer->start_step_animation().wait();
    // Within 0.001 pt: nothing starts.
    layer->set_label_offset(id, { 0.0012, -0.0012 });
    // The offset is given in pixels: 0.0012 × 72 / 96 is 0.0009 points, below the threshold.
    EXPECT_FALSE(layer->has_graphic_attribute(id, "mf"));
    EXPECT_FALSE(layer->is_animating());

    // 40 × 72 / 96 and -20 × 72 / 96 points.
    layer->set_label_offset(id, { 40, -20 });
    EXPECT_EQ(layer->graphic_attribute(id, "mf").to_double(), static_cast<double>(start_value));
    float accumulated = start_value;
    for (int k = 1; k < 10; ++k) {
        step();
        // Progress is the elapsed time over 200 ms, 0.1 after the first step and 0.9 after the
        // ninth. The sum goes back to float after each step, so that rounding builds up as it does
        // in a stored float.
        const double progress = (static_cast<double>(accumulated) + 20) / 200;
        accumulated = static_cast<float>(static_cast<double>(accumulated) + 20);
        // The clock's seconds make each step 20 ms to a few ulps.
        EXPECT_FLOAT_EQ(offset(id).x, static_cast<float>(Mr::ease_in_out(progress, 0, 30))) << k;
        EXPECT_FLOAT_EQ(offset(id).y, static_cast<float>(Mr::ease_in_out(progress, 0, -15))) << k;
    }
    // The tenth step completes the move. The offset is then the target itself, not an eased value,
    // so it is compared exactly, and the attributes of the move are gone.
    step();
    EXPECT_EQ(offset(id).x, 30.0f);
    EXPECT_EQ(offset(id).y, -15.0f);
    for (const char* name : { "mf", "ox", "oy", "nx", "ny" })
        EXPECT_FALSE(layer->has_graphic_attribute(id, name)) << name;
    EXPECT_FALSE(layer->is_animating());
}

TEST_F(Animated_layer, a_half_turn_turns_away_from_upside_down_and_small_turns_start_nothing)
{
    layer->set_fade_steps(0);
    layer->set_rotate_steps(10);
    const std::int32_t id = add("TURNING", 1.0, -1, 10);
    settle();
    EXPECT_FLOAT_EQ(layer->graphic(id)->angle(), 10.0f);
    layer->start_step_animation().wait();
    layer->set_label_angle(id, 10.005);
    // A turn of 0.005° is too small to start an animation.
    EXPECT_FALSE(layer->has_graphic_attribute(id, "rf"));

    // From 10° to -170° is exactly half a turn, equally far both ways, so the direction has to be
    // chosen by another rule. After five of the ten steps the label has turned by 90°, which gives
    // -80° one way and 100° the other.
    layer->set_label_angle(id, -170);
    for (int k = 0; k < 5; ++k)
        step();
    // Upright on screen at 10°: the turn goes through -80°, not 100°.
    EXPECT_NEAR(layer->graphic(id)->angle(), -80.0, 0.01);
    settle();
    EXPECT_FLOAT_EQ(layer->graphic(id)->angle(), -170.0f);
    for (const char* name : { "rf", "oa", "na" })
        EXPECT_FALSE(layer->has_graphic_attribute(id, name)) << name;
}

TEST_F(Animated_layer, opacities_from_outside_are_held_to_a_byte)
{
    const std::int32_t id = add("ANY");
    struct Case
    {
        double opacity;
        int byte;
    };
    // 0.5 × 255 = 127.5 is cut to 127, values outside 0 to 1 are held to the nearer end, and NaN
    // counts as fully opaque. The alpha follows without a step.
    for (const Case& c : { Case { 0.5, 127 }, Case { -3, 0 }, Case { 7, 255 }, Case { std::nan(""), 255 } }) {
        layer->set_label_opacity(id, c.opacity);
        EXPECT_EQ(layer->graphic_attribute(id, "o").to_int32(), c.byte) << c.opacity;
        EXPECT_EQ(alpha(id), c.byte) << c.opacity;
    }
    // An opacity of NaN in the placement is treated the same way, and the new label gets the next
    // id.
    EXPECT_EQ(add("NAN", std::nan("")), id + 1);
    EXPECT_EQ(layer->graphic_attribute(id + 1, "o").to_int32(), 255);
}

TEST(Label_layer_without_schedulers, stepping_and_stopping_fail_on_the_empty_task_slots)
{
    Test_clock clock;
    const auto layer = Mr::Label_layer::create();
    const auto label_class = carrier_class();
    Lb::Render_position_2D_ position;
    // Adding a label works without schedulers; it is stepping and stopping that need the tasks.
    ASSERT_NE(layer->add_label("X", *label_class, position), -1);
    // Turns the expected exception into its text. A call that does not throw gives "no error" and
    // so fails with a readable comparison.
    const auto message_of = [](const std::function<void()>& call) -> std::string {
        try {
            call();
        } catch (const pplx::invalid_operation& error) {
            return error.what();
        }
        return "no error";
    };
    EXPECT_EQ(message_of([&] { layer->start_step_animation(); }),
        "is_done() cannot be called on a default constructed task.");
    EXPECT_EQ(message_of([&] { layer->stop_labeling(); }), "wait() cannot be called on a default constructed task.");
}

TEST_F(Label_layer_test, a_class_without_a_text_symbol_adds_no_label)
{
    auto label_class = std::make_shared<Lb::Label_class_>(
        std::make_shared<labeling_engine_fixtures::Test_symbol>(), "[NAME]");
    Lb::Render_position_2D_ position;
    // -1 stands for no label, and no graphic may be left behind.
    EXPECT_EQ(layer->add_label("X", *label_class, position), -1);
    EXPECT_EQ(layer->graphic_count(), 0u);
}

} // namespace Label_layer_animation_test
