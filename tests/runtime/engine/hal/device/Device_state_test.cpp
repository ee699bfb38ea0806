/*
 * Drives a Device_state through its setters and checks which render and sampler states it then
 * reports as pending. clear_pending empties the pending sets but keeps the last values, so setting
 * an equal value again adds nothing. begin_frame drops that memory, and the same value becomes
 * pending once more. The two helpers read the pending render states: one gives the order of the
 * kinds, the other a single typed value.
 */
#include "hal/device/Device_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace Device_state_test {

using namespace Vexa_runtimecore::HAL;
namespace RS = Vexa_runtimecore::HAL::Render_state;

// The kinds come out in iteration order and are not sorted here, so comparing them with a literal
// list also checks the order and that no kind appears twice.
std::vector<int> pending_kinds(const Device_state& state)
{
    std::vector<int> kinds;
    for (const auto& entry : state.pending_render_states())
        kinds.push_back(entry.first);
    return kinds;
}

// State::kind picks the entry and State the type it is read as. A missing kind records a failure
// without ending the test, and a default State is returned so that the caller can go on.
template <typename State>
State pending(const Device_state& state)
{
    for (const auto& [kind, value] : state.pending_render_states())
        if (kind == State::kind)
            return value.template get<State>();
    ADD_FAILURE() << "kind " << State::kind << " is not pending";
    return {};
}

TEST(Device_state, an_unchanged_value_is_not_pending_again_within_a_frame)
{
    Device_state state;
    state.set_blend_function(4, 5, 1, 5);
    state.clear_pending();
    state.set_blend_function(4, 5, 1, 5);
    EXPECT_TRUE(state.pending_render_states().empty());

    state.begin_frame();
    state.set_blend_function(4, 5, 1, 5);
    EXPECT_EQ(pending_kinds(state), std::vector<int> { RS::Blend_function::kind });
}

TEST(Device_state, one_pending_entry_per_kind_holds_the_last_value_in_kind_order)
{
    Device_state state;
    state.set_blend_state_enabled(true);
    state.set_cull_mode(2);
    state.set_blend_state_enabled(false);
    state.set_render_state(RS::Scissor_rect { 1, 2, 3, 4 });
    state.set_render_state(RS::Color_mask { 1, 0, 1, 0 });

    // Five sets leave four entries, because the two blend enables share one. The scissor rectangle
    // was set before the colour mask, yet its kind 14 comes last.
    EXPECT_EQ(pending_kinds(state), (std::vector<int> { 0, 2, 4, 14 }));
    EXPECT_FALSE(pending<RS::Blend_state_enabled>(state).enabled);
    EXPECT_EQ(pending<RS::Cull_mode>(state).mode, 2);
    EXPECT_EQ(pending<RS::Scissor_rect>(state), (RS::Scissor_rect { 1, 2, 3, 4 }));
}

TEST(Device_state, a_value_changed_back_within_a_frame_is_pending_again)
{
    Device_state state;
    state.set_cull_mode(1);
    state.clear_pending();
    state.set_cull_mode(0);
    state.clear_pending();
    // The comparison is with the latest value, 0, and not with every value seen in the frame, so
    // going back to 1 counts as a change.
    state.set_cull_mode(1);
    EXPECT_EQ(pending<RS::Cull_mode>(state).mode, 1);
}

TEST(Device_state, every_kind_is_suppressed_when_unchanged)
{
    Device_state state;
    const auto record_all = [&state] {
        state.set_render_state(RS::Blend_state_enabled { true });
        state.set_render_state(RS::Blend_function { 1, 2, 3, 4 });
        state.set_render_state(RS::Color_mask { 1, 1, 0, 1 });
        state.set_render_state(RS::Blend_operation { 2 });
        state.set_render_state(RS::Cull_mode { 1 });
        state.set_render_state(RS::Scissor_test_enabled { true });
        state.set_render_state(RS::Polygon_fill_mode { 1 });
        state.set_render_state(RS::Depth_test_enabled { true });
        state.set_render_state(RS::Depth_function { 3 });
        state.set_render_state(RS::Depth_write_enabled { false });
        state.set_render_state(RS::Stencil_test_enabled { true });
        state.set_render_state(RS::Stencil_function { 2, 5, 7, 0x0F });
        state.set_render_state(RS::Stencil_write_mask { 0x3C });
        state.set_render_state(RS::Stencil_operation { 1, 2, 3, 4, 5, 6 });
        state.set_render_state(RS::Scissor_rect { 5, 6, 7, 8 });
    };
    record_all();
    // A kind that record_all leaves out makes this count fall short, so a new kind needs its own
    // line above.
    EXPECT_EQ(state.pending_render_states().size(), static_cast<std::size_t>(RS::kind_count));
    state.clear_pending();
    record_all();
    EXPECT_TRUE(state.pending_render_states().empty());
}

TEST(Device_state, sampler_states_are_suppressed_per_unit_until_the_frame_begins)
{
    Device_state state;
    state.set_sampler_state(0, 1, 1, 0);
    state.set_sampler_state(2, 0, 3, 1);
    // Fatal on failure, because rbegin below must not be dereferenced on an empty container.
    ASSERT_EQ(state.pending_sampler_states().size(), 2u);
    const auto& [key, settings] = *state.pending_sampler_states().rbegin();
    EXPECT_EQ(key.stage, 1);
    EXPECT_EQ(key.unit, 2);
    EXPECT_EQ(settings, (Sampler_settings { 0, 3, 1 }));

    state.clear_pending();
    EXPECT_TRUE(state.pending_render_states().empty());
    state.set_sampler_state(0, 1, 1, 0);
    EXPECT_TRUE(state.pending_sampler_states().empty());
    // One differing setting, 0 where 1 was, is enough to make the unit pending again.
    state.set_sampler_state(0, 0, 1, 0);
    EXPECT_EQ(state.pending_sampler_states().size(), 1u);

    state.clear_pending();
    state.begin_frame();
    state.set_sampler_state(2, 0, 3, 1);
    EXPECT_EQ(state.pending_sampler_states().size(), 1u);
}

} // namespace Device_state_test
