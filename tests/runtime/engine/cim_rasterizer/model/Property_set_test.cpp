/*
 * Pins how keyed property sets and the list of named overrides store, replace, look up and copy
 * their values. A set holds one entry per id, read back through a getter for a kind of value;
 * Overrides goes by name and kind, and a repeated key appends. Entry order therefore counts as
 * much as content, and several tests compare whole id lists or positions. Ownership is judged by
 * pointers: a clone has to hold another object with equal content. The tests build their own
 * objects and share no state.
 */
#include "cim_rasterizer/model/Alignment.h"
#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/model/Overrides.h"
#include "cim_rasterizer/model/Property_set.h"
#include "cim_rasterizer/model/Simple_marker.h"
#include "cim_rasterizer/model/Text_placement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Property_set_test {

using namespace Vexa_runtimecore::Cim_rasterizer;

// Gives the ids in storage order, so one comparison with a literal vector covers order, count and
// duplicates.
std::vector<int> ids_of(const Property_set& set)
{
    std::vector<int> ids;
    for (int i = 0; i < set.get_entry_count(); ++i)
        ids.push_back(set.get_entry_id(i));
    return ids;
}

TEST(Property_set, one_entry_per_id_replaced_in_place_and_neutral_values_when_absent)
{
    Property_set set;
    EXPECT_EQ(set.type, -1);
    set.set_int(0, 3);
    set.set_double(1, 2.5);
    // Same id, other kind: the int 7 takes the slot of the double 2.5, so the ids stay { 0, 1 }
    // and do not become { 0, 1, 1 }.
    set.set_int(1, 7);
    EXPECT_EQ(ids_of(set), (std::vector<int> { 0, 1 }));
    EXPECT_EQ(set.get_int(1), 7);
    // Read as another kind, or absent: the neutral value.
    EXPECT_EQ(set.get_double(1), 0);
    EXPECT_EQ(set.get_double(9), 0);
    EXPECT_FALSE(set.get_bool(9));
    EXPECT_TRUE(set.get_vector(9).empty());
    set.set_vector(2, { 1, 2 });
    set.set_bool(3, true);
    EXPECT_EQ(set.get_vector(2), (std::vector<double> { 1, 2 }));
    EXPECT_TRUE(set.get_bool(3));
}

TEST(Property_set, copy_to_keeps_the_targets_other_ids_and_takes_type_and_name)
{
    Geometric_effect source;
    source.type = Geometric_effect::wave;
    source.name = "w";
    source.set_double(0, 1);
    source.set_double(2, 3);
    Geometric_effect target;
    target.type = Geometric_effect::jog;
    target.name = "j";
    target.set_double(1, 10);
    target.set_double(2, 20);
    // Ids 1 and 2 keep their places in the target, 2 goes from 20 to 3, and 0, new to the target,
    // lands at the end: { 1, 2, 0 }, not sorted order.
    source.copy_to(target);
    EXPECT_EQ(ids_of(target), (std::vector<int> { 1, 2, 0 }));
    EXPECT_EQ(target.get_double(1), 10);
    EXPECT_EQ(target.get_double(2), 3);
    EXPECT_EQ(target.get_double(0), 1);
    EXPECT_EQ(target.type, Geometric_effect::wave);
    EXPECT_EQ(target.name, "w");
}

TEST(Property_set, the_four_kinds_start_at_type_minus_one_and_clone_into_their_class)
{
    const std::shared_ptr<Property_set> sets[] = { Geometric_effect::create(), std::make_shared<Marker_placement>(),
        Text_placement::create(), Alignment::create() };
    for (const auto& set : sets) {
        EXPECT_EQ(set->type, -1);
        set->set_string(4, "x");
        const auto copy = set->clone();
        // typeid gives the dynamic class when applied to the object; applied to the smart pointers
        // it would compare pointer types instead.
        const Property_set& copied = *copy;
        const Property_set& original = *set;
        EXPECT_EQ(typeid(copied), typeid(original));
        // Another holder with an equal string. The cast below is unchecked and relies on id 4
        // having been filled by set_string.
        EXPECT_NE(copy->get(4), set->get(4));
        EXPECT_EQ(static_cast<const Property_val<std::string>*>(copy->get(4))->value, "x");
    }
    EXPECT_EQ(Geometric_effect::wave, 31);
    EXPECT_EQ(Marker_placement::inside_polygon, 103);
    EXPECT_EQ(Text_placement::area, 202);
    EXPECT_EQ(Alignment::anchor, 300);
}

TEST(Property_set, a_clone_owns_its_values_keeps_a_null_holder_and_clones_any_other_holder)
{
    auto marker = std::make_shared<Simple_marker>();
    marker->size = 4;
    Marker_placement set;
    set.set_vector(0, { 1, 2 });
    // A null holder is still an entry: the id list { 0, 1, 2 } below shows that the clone kept it.
    set.set(1, nullptr);
    set.set(2, std::make_unique<Property_ref>(marker));
    const auto copy = set.clone();
    // Changed after cloning, so that a vector shared with the clone could not go unnoticed.
    set.set_vector(0, { 9 });
    EXPECT_EQ(copy->get_vector(0), (std::vector<double> { 1, 2 }));
    EXPECT_EQ(ids_of(*copy), (std::vector<int> { 0, 1, 2 }));
    EXPECT_EQ(copy->get(1), nullptr);
    const auto* held = dynamic_cast<const Property_ref*>(copy->get(2));
    ASSERT_NE(held, nullptr);
    ASSERT_NE(held->value, nullptr);
    EXPECT_NE(held->value, marker);
    EXPECT_EQ(held->value->size, 4);
    // Copied onto itself, a set keeps its values.
    copy->copy_to(*copy);
    EXPECT_EQ(copy->get_vector(0), (std::vector<double> { 1, 2 }));
    EXPECT_EQ(ids_of(*copy), (std::vector<int> { 0, 1, 2 }));
}

TEST(Alignment, offset_stays_out_of_copies)
{
    Alignment alignment;
    alignment.type = Alignment::anchor;
    alignment.offset = { 3, 4 };
    const auto copy = alignment.clone();
    EXPECT_EQ(copy->type, Alignment::anchor);
    EXPECT_EQ(copy->offset.dx, 0);
    EXPECT_EQ(copy->offset.dy, 0);
    Alignment target;
    target.offset = { 5, 6 };
    alignment.copy_to(target);
    EXPECT_EQ(target.offset.dx, 5);
}

TEST(Overrides, setters_append_and_rewrite_earlier_entries_of_that_name_and_kind)
{
    auto overrides = Overrides::create();
    overrides->set_double("L1", Overrides::marker_rotation, 5);
    overrides->set_double("L1x", Overrides::marker_rotation, 1);
    overrides->set_double("L1", Overrides::symbol_rotation, 2);
    // Same name and kind as the first call: this appends entry 3 and also rewrites entry 0 from 5
    // to 7. Entry 1 differs in name and entry 2 in kind, so they stay 1 and 2.
    overrides->set_double("L1", Overrides::marker_rotation, 7);
    ASSERT_EQ(overrides->get_entry_count(), 4);
    const auto value
        = [&](int i) { return static_cast<const Property_val<double>&>(*overrides->get_entry(i).value).value; };
    EXPECT_EQ(value(0), 7);
    EXPECT_EQ(value(1), 1);
    EXPECT_EQ(value(2), 2);
    EXPECT_EQ(value(3), 7);
    // The first match is returned, and names are compared whole: "L" does not find "L1".
    EXPECT_EQ(overrides->find("L1", Overrides::marker_rotation), overrides->get_entry(0).value.get());
    EXPECT_EQ(overrides->find("L", Overrides::marker_rotation), nullptr);

    overrides->set_text("", "first");
    overrides->set_text("", "second");
    const auto* text = static_cast<const Property_val<std::string>*>(overrides->find("", Overrides::text));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->value, "second");
}

TEST(Overrides, clone_owns_clones_of_the_markers)
{
    auto marker = std::make_shared<Simple_marker>();
    marker->size = 4;
    auto overrides = Overrides::create();
    overrides->set_marker("L2", marker);
    const auto* held = static_cast<const Property_ref*>(overrides->find("L2", Overrides::marker));
    // set_marker keeps the caller's own marker; a separate one appears with clone, which is why
    // writing 9 through the clone leaves 4 here.
    EXPECT_EQ(held->value, marker);

    const auto copy = overrides->clone();
    const auto* cloned = static_cast<const Property_ref*>(copy->find("L2", Overrides::marker));
    ASSERT_NE(cloned->value, nullptr);
    EXPECT_NE(cloned->value, marker);
    cloned->value->size = 9;
    EXPECT_EQ(marker->size, 4);
    EXPECT_EQ(copy->get_entry(0).name, "L2");
}

} // namespace Property_set_test
