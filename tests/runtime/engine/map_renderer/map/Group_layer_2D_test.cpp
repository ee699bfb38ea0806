/*
 * Checks how a group layer keeps its list of children and what it passes on to them: the map,
 * graphics events, visibility, opacity and scale range. Counting layers stand in as leaves and
 * record the calls and effective values that reach them. Adding a child checks for cycles, binds
 * it to the group's map if there is one and applies the group's settings; removing it undoes this.
 * Some tests run a second thread against the list, since a group's lock is taken together with its
 * children's locks and the map's display lock, and the order matters. Others walk nested groups
 * through the map's layer manager.
 */
#include "map_renderer/map/Group_layer_2D.h"

#include "common/errors/Common_exceptions.h"
#include "fixture_layers.h"
#include "map_renderer/map/Map.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Group_layer_2D_test {

using namespace Map_fixtures;

// A small map without any of the optional objects, enough to bind layers to.
std::shared_ptr<Map> new_map()
{
    return Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
}

// Checks the type, code and message of an exception in one go. The exception type cannot be
// deduced and is named at the call; an exception of an unrelated type is not caught here and fails
// the whole test.
template <typename Exception, typename Call>
void expect_failure(Call call, int code, const std::string& message)
{
    try {
        call();
        // Does not stop the test, so the checks after a missing exception still run.
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const Exception& e) {
        EXPECT_EQ(e.code(), code);
        EXPECT_EQ(e.message(), message);
    }
}

// Three groups, each inside the one before.
struct Nesting {
    std::shared_ptr<Group_layer_2D> outer = Group_layer_2D::create(nullptr);
    std::shared_ptr<Group_layer_2D> middle = Group_layer_2D::create(nullptr);
    std::shared_ptr<Group_layer_2D> inner = Group_layer_2D::create(nullptr);

    // Links from the outside in, so adding the outer or middle group to the inner one would close
    // a cycle.
    Nesting()
    {
        outer->add(middle);
        middle->add(inner);
    }
};

TEST(Group_layer_2D, insert_add_and_move_check_their_indices)
{
    const auto group = Group_layer_2D::create(nullptr);
    EXPECT_EQ(group->layer_kind(), layer_kind_group);
    const auto a = std::make_shared<Counting_layer>();
    const auto b = std::make_shared<Counting_layer>();
    const auto c = std::make_shared<Counting_layer>();
    // Position 0 is already the end of an empty group, so even this insert is refused. The count
    // checked afterwards shows that a refused layer is not kept.
    const auto insert_a = [&] { group->insert(a, 0); };
    expect_failure<Common::Invalid_argument_exception>(insert_a, 3, "Invalid index.");
    EXPECT_EQ(group->count(), 0);
    EXPECT_EQ(group->add(a), 0);
    EXPECT_EQ(group->add(b), 1);
    // Inserting at the end position is add's job.
    expect_failure<Common::Invalid_argument_exception>([&] { group->insert(c, 2); }, 3, "Invalid index.");
    EXPECT_TRUE(group->insert(c, 0));
    EXPECT_EQ(group->children(), (std::vector<std::shared_ptr<Layer>> { c, a, b }));

    group->move(1, 1);
    // Equal indices return before the range check, so 7 passes although the group has three
    // children. Different indices must both lie between 0 and 2.
    group->move(7, 7);
    expect_failure<Common::Invalid_argument_exception>([&] { group->move(0, 3); }, 3, "Invalid index.");
    expect_failure<Common::Invalid_argument_exception>([&] { group->move(-1, 0); }, 3, "Invalid index.");
    // The target is the position in the finished list: moving c from 0 to 2 turns c, a, b into a,
    // b, c.
    group->move(0, 2);
    EXPECT_EQ(group->children(), (std::vector<std::shared_ptr<Layer>> { a, b, c }));
    EXPECT_EQ(group->layer_at(2), c);
    // Reading outside the list gives null, where insert and move throw.
    EXPECT_FALSE(group->layer_at(3));
    EXPECT_FALSE(group->layer_at(-1));
}

// The check must look through all levels: the group itself, its parent and its grandparent are
// refused alike. A refusal happens before the list is changed, so the inner group stays empty.
TEST(Group_layer_2D, refuses_to_contain_itself_through_nested_groups)
{
    const Nesting nest;
    const std::string message = "Group layer cannot contain itself";
    expect_failure<Common::Invalid_argument_exception>([&] { nest.outer->add(nest.outer); }, 3, message);
    expect_failure<Common::Invalid_argument_exception>([&] { nest.inner->add(nest.outer); }, 3, message);
    expect_failure<Common::Invalid_argument_exception>([&] { nest.inner->add(nest.middle); }, 3, message);
    EXPECT_EQ(nest.inner->count(), 0);
    // A group beside the nesting is fine, and so is a leaf.
    const auto other = Group_layer_2D::create(nullptr);
    EXPECT_EQ(nest.inner->add(other), 0);
    EXPECT_EQ(nest.inner->add(std::make_shared<Counting_layer>()), 1);
}

TEST(Group_layer_2D, refusing_an_ancestor_does_not_lock_against_a_hand_down)
{
    // A hand-down takes a group's lock and then its children's; refusing an
    // ancestor under the child's own lock took them the other way round.
    const Nesting nest;
    // Atomic because the main thread writes it while the toggler polls it.
    std::atomic<bool> done { false };
    std::thread toggler([&] {
        for (bool visible = false; !done; visible = !visible)
            nest.outer->set_visible(visible);
    });
    // Many rounds give the two threads a chance to meet between their locks. A wrong lock order
    // would show as a test that hangs, not as a failed expectation.
    for (int round = 0; round < 2000; ++round)
        EXPECT_THROW(nest.inner->add(nest.outer), Common::Invalid_argument_exception);
    done = true;
    toggler.join();
    // The toggler may have stopped on either value, so visibility is set once more after the join
    // before the inner group is checked.
    nest.outer->set_visible(true);
    EXPECT_TRUE(nest.inner->effective_visible());
    EXPECT_EQ(nest.inner->count(), 0);
}

// Children reach the map in two ways: those added earlier are bound when the group joins the map,
// later ones as they are added.
TEST(Group_layer_2D, a_bound_group_binds_its_children_or_refuses_them)
{
    const auto map = new_map();
    const auto group = Group_layer_2D::create(nullptr);
    const auto early = std::make_shared<Counting_layer>();
    group->add(early);
    map->add_layer(group);
    EXPECT_EQ(early->get_map(), map);

    const auto late = std::make_shared<Counting_layer>();
    group->add(late);
    EXPECT_EQ(late->get_map(), map);

    const auto failing = std::make_shared<Counting_layer>();
    // Makes the layer refuse the map. The group must then throw and leave the child out, so the
    // list afterwards holds only the two bound layers.
    failing->bind_succeeds = false;
    expect_failure<Common::Internal_error_exception>([&] { group->add(failing); }, 19, "Unable to bind layer to map.");
    expect_failure<Common::Internal_error_exception>(
        [&] { group->add(std::make_shared<Plain_layer>()); }, 19, "Unable to bind layer to map.");
    EXPECT_EQ(group->children(), (std::vector<std::shared_ptr<Layer>> { early, late }));

    // Graphics events arrive at the map and are passed through the group to its children.
    map->release_graphics(true);
    EXPECT_EQ(early->graphics_release_calls, 1);
    map->graphics_ready();
    EXPECT_EQ(late->graphics_ready_calls, 1);

    group->set_spatial_references(nullptr);
    // Taking the group off the map also unbinds its children, although they stay in the group.
    map->remove_layer_at(0);
    EXPECT_FALSE(early->get_map());
    EXPECT_FALSE(late->get_map());
    EXPECT_EQ(group->spatial_reference_status(), Layer::status_not_requested);
}

// A child keeps its own settings apart from the effective ones: a hidden group makes
// effective_visible false while visible stays true, so showing the group again needs no memory of
// the earlier state.
TEST(Group_layer_2D, hands_down_visibility_opacity_and_scale_range)
{
    const auto group = Group_layer_2D::create(nullptr);
    const auto child = std::make_shared<Counting_layer>();
    group->add(child);
    group->set_opacity(0.5f);
    EXPECT_FLOAT_EQ(child->effective_opacity(), 0.5f);
    group->set_visible(false);
    EXPECT_FALSE(child->effective_visible());
    EXPECT_TRUE(child->visible());
    group->set_visible(true);
    EXPECT_TRUE(child->effective_visible());

    group->set_min_scale(100000);
    group->set_max_scale(1000);
    // Added after the range was set, so the values must be applied on adding and not only when
    // they change.
    const auto scaled = std::make_shared<Counting_layer>();
    group->add(scaled);
    EXPECT_EQ(scaled->effective_min_scale(), 100000);
    EXPECT_EQ(scaled->effective_max_scale(), 1000);

    // Nested groups multiply the opacity down.
    const auto nested = Group_layer_2D::create(nullptr);
    const auto deep = std::make_shared<Counting_layer>();
    nested->add(deep);
    nested->set_opacity(0.5f);
    // The nested group brings its own 0.5 into a group that also has 0.5, and the leaf two levels
    // down must end at 0.25.
    group->add(nested);
    EXPECT_FLOAT_EQ(deep->effective_opacity(), 0.25f);

    // A transparent group hides the children it takes afterwards.
    group->set_opacity(0);
    const auto hidden = std::make_shared<Counting_layer>();
    group->add(hidden);
    EXPECT_FALSE(hidden->effective_visible());
    EXPECT_EQ(hidden->effective_opacity(), 0);
}

// The extent is the union of the children's extents, null without any: 0..10 and 20..30 in x with
// 0..10 and -5..5 in y give 0, -5, 30, 10. A child that is not ready still counts.
TEST(Group_layer_2D, remove_at_resets_the_child_and_the_extent)
{
    const auto group = Group_layer_2D::create(nullptr);
    EXPECT_EQ(group->extent(), nullptr);
    const auto left = std::make_shared<Counting_layer>();
    left->data_extent = { 0, 0, 10, 10 };
    const auto right = std::make_shared<Counting_layer>();
    right->data_extent = { 20, -5, 30, 5 };
    right->ready = false;
    group->add(left);
    group->add(right);
    ASSERT_NE(group->extent(), nullptr);
    EXPECT_TRUE(group->extent()->equals({ 0, -5, 30, 10 }));
    EXPECT_FALSE(group->is_ready());

    group->set_visible(false);
    group->set_opacity(0.5f);
    group->set_min_scale(5000);
    // The hook counts are noted after the group's settings have been handed down, so that only
    // calls made by the removal would show.
    const int visibility_hooks = right->visibility_hooks;
    const int opacity_hooks = right->opacity_hooks;
    // Clears the change mark left by the settings above; otherwise the check after the removal
    // could not tell who set it.
    right->take_changed();
    // Puts the child's effective values back to those of a layer without a group, silently: no
    // hook is called and no change is marked.
    group->remove_at(1);
    EXPECT_TRUE(right->effective_visible());
    EXPECT_EQ(right->effective_opacity(), 1.0f);
    EXPECT_EQ(right->effective_min_scale(), 0);
    EXPECT_EQ(right->visibility_hooks, visibility_hooks);
    EXPECT_EQ(right->opacity_hooks, opacity_hooks);
    EXPECT_FALSE(right->changed());
    EXPECT_TRUE(group->extent()->equals({ 0, 0, 10, 10 }));
    // Not ready stays until the list changes shape.
    EXPECT_FALSE(group->is_ready());

    // An index past the end is ignored here, unlike in insert and move.
    group->remove_at(5);
    EXPECT_EQ(group->count(), 1);
    group->remove_at(0);
    EXPECT_EQ(group->extent(), nullptr);
    EXPECT_TRUE(group->is_ready());
}

// The group asks its children for readiness when it is first queried after a change and then keeps
// the answer. An empty group is ready.
TEST(Group_layer_2D, is_ready_is_evaluated_once_per_change)
{
    const auto group = Group_layer_2D::create(nullptr);
    EXPECT_TRUE(group->is_ready());
    const auto ready = std::make_shared<Counting_layer>();
    const auto waiting = std::make_shared<Counting_layer>();
    waiting->ready = false;
    group->add(ready);
    EXPECT_TRUE(group->is_ready());
    group->add(waiting);
    EXPECT_FALSE(group->is_ready());
    // The answer is kept until the next change.
    waiting->ready = true;
    EXPECT_FALSE(group->is_ready());
    // The added layer is ready itself; what matters is that adding drops the kept answer, so the
    // other child is asked again.
    group->add(std::make_shared<Counting_layer>());
    EXPECT_TRUE(group->is_ready());
}

// The copy takes over the id but not the name. Nested groups become new objects, so changing the
// list of one does not affect the other, while leaves are the same objects in both.
TEST(Group_layer_2D, clone_copies_nested_groups_and_shares_leaves)
{
    const auto group = Group_layer_2D::create(nullptr);
    group->set_name("roads");
    const auto leaf = std::make_shared<Counting_layer>();
    const auto nested = Group_layer_2D::create(nullptr);
    const auto nested_leaf = std::make_shared<Counting_layer>();
    nested->add(nested_leaf);
    group->add(leaf);
    group->add(nested);

    const auto copy = group->clone();
    EXPECT_EQ(copy->id(), group->id());
    EXPECT_EQ(copy->name(), "");
    ASSERT_EQ(copy->count(), 2);
    EXPECT_EQ(copy->layer_at(0), leaf);
    // The cast makes sure that the nested entry is again a group and not a shared leaf.
    const auto nested_copy = std::dynamic_pointer_cast<Group_layer>(copy->layer_at(1));
    ASSERT_TRUE(nested_copy);
    EXPECT_NE(nested_copy, nested);
    EXPECT_EQ(nested_copy->layer_at(0), nested_leaf);

    // A clone's clear leaves the shared leaves to their source.
    group->set_opacity(0.5f);
    copy->clear();
    EXPECT_EQ(copy->count(), 0);
    EXPECT_FLOAT_EQ(leaf->effective_opacity(), 0.5f);
    // The group the leaf belongs to does reset it on clearing, back to an effective opacity of 1.
    group->clear();
    EXPECT_EQ(leaf->effective_opacity(), 1.0f);
}

// The base layer is the first leaf met going depth first, so an empty group in front is passed
// over and the leaf inside the nested group comes before its uncle.
TEST(Group_layer_2D, the_map_finds_its_base_layer_through_groups)
{
    const auto map = new_map();
    const auto empty = Group_layer_2D::create(nullptr);
    const auto group = Group_layer_2D::create(nullptr);
    const auto nested = Group_layer_2D::create(nullptr);
    const auto first = std::make_shared<Counting_layer>();
    const auto second = std::make_shared<Counting_layer>();
    const auto last = std::make_shared<Counting_layer>();
    nested->add(first);
    group->add(nested);
    group->add(second);
    map->add_layer(empty);
    map->add_layer(group);
    map->add_layer(last);

    // The manager works on a list of its own, so the layers have to be inserted here as well. A
    // second manager made for the same map starts without them and has no base layer.
    Map::Layer_manager manager(map);
    for (const auto& layer :
        { std::shared_ptr<Layer>(empty), std::shared_ptr<Layer>(group), std::shared_ptr<Layer>(last) })
        manager.insert_at(layer, manager.layer_count());
    EXPECT_EQ(manager.base_layer(), first);
    std::vector<std::shared_ptr<Layer>> order;
    // With true each group is visited before its children, which gives six layers; with false only
    // the three at the top.
    manager.for_each_layer(true, [&order](const std::shared_ptr<Layer>& layer) { order.push_back(layer); });
    EXPECT_EQ(order, (std::vector<std::shared_ptr<Layer>> { empty, group, nested, first, second, last }));
    order.clear();
    manager.for_each_layer(false, [&order](const std::shared_ptr<Layer>& layer) { order.push_back(layer); });
    EXPECT_EQ(order.size(), 3u);
    EXPECT_EQ(Map::Layer_manager(map).base_layer(), nullptr);
}

// Uses 1500 nested groups with one leaf at the bottom. The cycle check, the base layer search and
// the full visit each have to go the whole way down.
TEST(Group_layer_2D, nesting_deeper_than_the_stack_is_walked_iteratively)
{
    constexpr int depth = 1500;
    // Built from the top down: each new group is empty when added, so the
    // cycle checks stay short and only the walks below go the whole depth.
    const auto top = Group_layer_2D::create(nullptr);
    std::shared_ptr<Group_layer_2D> bottom = top;
    for (int level = 1; level < depth; ++level) {
        auto child = Group_layer_2D::create(nullptr);
        bottom->add(child);
        // Moves on to the new group only after it was added, so the parent already holds it.
        bottom = std::move(child);
    }
    const auto leaf = std::make_shared<Counting_layer>();
    bottom->add(leaf);
    expect_failure<Common::Invalid_argument_exception>(
        [&] { bottom->add(top); }, 3, "Group layer cannot contain itself");
    Map::Layer_manager manager({});
    manager.insert_at(top, 0);
    EXPECT_EQ(manager.base_layer(), leaf);
    int visited = 0;
    manager.for_each_layer(true, [&visited](const std::shared_ptr<Layer>&) { ++visited; });
    // All the groups and the single leaf: 1501 visits.
    EXPECT_EQ(visited, depth + 1);
}

TEST(Group_layer_2D, clear_redraws_after_releasing_the_group_lock)
{
    // The map walks group lists under its display lock; a clear that asked
    // for the redraw under the group lock would deadlock against it.
    const auto map = new_map();
    const auto group = Group_layer_2D::create(nullptr);
    map->add_layer(group);
    std::atomic<bool> done { false };
    // Takes the display lock first and then, through count, the group's lock, in the same order as
    // a walk by the map.
    std::thread walker([&] {
        while (!done) {
            std::lock_guard lock(map->display_mutex());
            (void)group->count();
        }
    });
    // Adding a layer each round gives clear something to remove, and with it a redraw to ask for.
    // As with the visibility test, a wrong order would leave both threads waiting and the test
    // would not end.
    for (int round = 0; round < 2000; ++round) {
        group->add(std::make_shared<Counting_layer>());
        group->clear();
    }
    done = true;
    walker.join();
    EXPECT_EQ(group->count(), 0);
}

} // namespace Group_layer_2D_test
