/*
 * Checks vertex descriptions, which list the attributes of a vertex, and the registry that hands
 * out one shared object per attribute mask. Bit s of a mask stands for semantics s, so 5 is
 * position with m. Each request, merge, add or remove gives a reference that must be released
 * once. The registry also keeps the sixteen newest descriptions alive, and the lifetime cases push
 * entries out of that list by requesting other masks. The registry is shared by all the cases, so
 * those on lifetimes allow for what earlier ones left in it.
 */
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/Vertex_description.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <thread>
#include <vector>

namespace Vertex_description_test {

using namespace Vexa_runtimecore::Geometry;

// Holds the registry's answers and gives their references back.
struct Held
{
    // One entry per reference, not per object: a description obtained twice stands here twice and
    // is released twice.
    std::vector<const Vertex_description*> all;
    // Passes the pointer through, so that a request can be wrapped in place inside an expectation
    // and still be released at the end of the case.
    const Vertex_description* operator()(const Vertex_description* d)
    {
        all.push_back(d);
        return d;
    }
    ~Held()
    {
        for (auto* d : all)
            release_vertex_description(d);
    }
};

TEST(Vertex_description, per_semantics_tables)
{
    static_assert(Semantics::m == 2 && Semantics::extra_7 == 7);
    static_assert(Persistence::int32 == 2 && Interpolation::unsupported == 2);
    // The three tables are indexed by semantics. Semantics 3 is the one stored as int32, and 4 the
    // one without supported interpolation.
    const int components[] = { 2, 1, 1, 1, 3, 1, 2, 3 };
    const int persistence[] = { 1, 1, 1, 2, 0, 0, 0, 0 };
    const int interpolation[] = { 1, 1, 1, 0, 2, 1, 1, 1 };
    for (int s = 0; s < 8; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(Vertex_description::get_component_count(s), components[s]);
        EXPECT_EQ(Vertex_description::get_persistence(s), persistence[s]);
        EXPECT_EQ(Vertex_description::get_interpolation(s), interpolation[s]);
        // The default of m is NaN, which compares unequal even to itself, so it needs isnan rather
        // than EXPECT_EQ.
        if (s == Semantics::m)
            EXPECT_TRUE(std::isnan(Vertex_description::get_default_value(s)));
        else
            EXPECT_EQ(Vertex_description::get_default_value(s), 0.0);
    }
}

TEST(Vertex_description, built_from_a_mask)
{
    Held held;
    // 149 = 1 + 4 + 16 + 128, that is bits 0, 2, 4 and 7.
    const Vertex_description* d = held(get_vertex_description(149)); // position, m, extra_4, extra_7
    EXPECT_EQ(d->get_mask(), 149);
    EXPECT_EQ(d->get_attribute_count(), 4);
    // The component counts 2, 1, 3 and 3 add up to 9; their running sums give the offsets 0, 2, 3
    // and 6 below.
    EXPECT_EQ(d->get_total_component_count(), 9);
    const int semantics[] = { 0, 2, 4, 7 };
    const int offsets[] = { 0, 2, 3, 6 };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d->get_semantics(i), semantics[i]);
        EXPECT_EQ(d->get_component_offset(i), offsets[i]);
    }
    // The reverse of get_semantics: the position of each semantics among the attributes, or -1
    // where the mask lacks it.
    const int index[] = { 0, -1, 1, -1, 2, -1, -1, 3 };
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ(d->get_attribute_index(s), index[s]) << s;
    const double* defaults = d->get_default_values();
    for (int k = 0; k < 9; ++k) {
        // Component 2 is m, which follows the two components of the position.
        if (k == 2)
            EXPECT_TRUE(std::isnan(defaults[k]));
        else
            EXPECT_EQ(defaults[k], 0.0) << k;
    }
    EXPECT_TRUE(d->has_attribute(Semantics::extra_7));
    EXPECT_FALSE(d->has_attribute(Semantics::z));

    // Bit 8 lies beyond the eight semantics and is dropped, which leaves mask 1.
    const Vertex_description* high_bits = new Vertex_description(0x101);
    EXPECT_EQ(high_bits->get_mask(), 1);
    high_bits->release(); // not registered: deleted directly
}

TEST(Vertex_description, one_object_per_mask)
{
    Held held;
    const Vertex_description* xy = held(get_default_vertex_description());
    const Vertex_description* xyz = held(get_default_vertex_description_3D());
    EXPECT_EQ(xy->get_mask(), 1);
    EXPECT_EQ(xyz->get_mask(), 3);
    EXPECT_EQ(held(get_vertex_description(1)), xy);
    EXPECT_EQ(held(get_vertex_description(3)), xyz);
    const Vertex_description* xym = held(get_vertex_description(5));
    EXPECT_EQ(held(get_vertex_description(5)), xym);

    EXPECT_EQ(held(add_semantics_to_description(xy, Semantics::z)), xyz);
    // Adding what is present, or removing what is absent, gives back the same object, yet still
    // with a reference to release.
    EXPECT_EQ(held(add_semantics_to_description(xyz, Semantics::z)), xyz);
    EXPECT_EQ(held(remove_semantics_from_description(xyz, Semantics::z)), xy);
    EXPECT_EQ(held(remove_semantics_from_description(xy, Semantics::m)), xy);
    EXPECT_EQ(held(merge_vertex_descriptions(xyz, xy)), xyz);
    EXPECT_EQ(held(merge_vertex_descriptions(xy, xym)), xym);
    // Neither mask contains the other: 3 | 5 = 7, so the answer is a third description, and a
    // direct request for 7 must find that same object.
    const Vertex_description* union_ = held(merge_vertex_descriptions(xyz, xym));
    EXPECT_EQ(union_->get_mask(), 7);
    EXPECT_EQ(held(get_vertex_description(7)), union_);
    // Releasing null is allowed and does nothing.
    release_vertex_description(nullptr);
}

// The (x,y) and (x,y,z) descriptions are kept for good and not counted:
// geometries made and dropped on several threads at once leave their counts
// as they were, and they stay the registry's answers.
TEST(Vertex_description, the_two_kept_descriptions_are_not_counted)
{
    const Vertex_description* xy = get_default_vertex_description();
    const Vertex_description* xyz = get_default_vertex_description_3D();
    // The counts are compared with these starting values, not with fixed numbers.
    const int xy_count = xy->reference_count();
    const int xyz_count = xyz->reference_count();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 1000; ++i) {
                const Point plain(1, 2);
                const Point high(1, 2, 3);
                // The merge gives the kept (x,y,z) description, so this release too must leave its
                // count alone.
                release_vertex_description(merge_vertex_descriptions(plain.get_description(), high.get_description()));
            }
        });
    for (auto& thread : threads)
        thread.join();
    // Read only after the joins, when no other thread can touch the counts. A single counted
    // reference lost or left over in the 4000 rounds would show here.
    EXPECT_EQ(xy->reference_count(), xy_count);
    EXPECT_EQ(xyz->reference_count(), xyz_count);
    Held held;
    EXPECT_EQ(held(get_vertex_description(1)), xy);
    EXPECT_EQ(held(get_vertex_description(3)), xyz);
    release_vertex_description(xyz);
    release_vertex_description(xy);
}

TEST(Vertex_description, counts_references)
{
    const Vertex_description* d = get_vertex_description(0x21);
    // The recent list may hold a reference besides this one, so the checks are relative to this
    // count.
    const int before = d->reference_count();
    {
        const auto shared = share_description(d);
        EXPECT_EQ(d->reference_count(), before + 1);
        // Copying the handle shares the one reference it owns; only the last copy to go gives it
        // back.
        const auto copy = shared;
        EXPECT_EQ(d->reference_count(), before + 1);
    }
    EXPECT_EQ(d->reference_count(), before);
    release_vertex_description(d);
}

TEST(Vertex_description, released_description_lives_among_the_sixteen_newest)
{
    const Vertex_description* first = get_vertex_description(0x41);
    // Read while the reference is still held; from the release on, the case uses this number and
    // compares the old pointer without reading through it.
    const int first_mask = first->get_mask();
    release_vertex_description(first); // only the recent list holds it now
    const Vertex_description* again = get_vertex_description(first_mask);
    EXPECT_EQ(again, first);
    release_vertex_description(again);

    // Sixteen newer masks push it out: it dies, and the next request for its
    // mask gets a live description, never the dead one.
    for (int mask = 0x81; mask < 0x81 + 2 * 16; mask += 2)
        release_vertex_description(get_vertex_description(mask));
    // Not compared with first: the allocator may reuse the address of the dead description, so
    // equal pointers would prove nothing.
    const Vertex_description* fresh = get_vertex_description(first_mask);
    EXPECT_EQ(fresh->get_mask(), first_mask);
    EXPECT_GE(fresh->reference_count(), 1);
    // This request takes a second reference to the same object, hence the two releases below.
    EXPECT_EQ(get_vertex_description(first_mask), fresh);
    release_vertex_description(fresh);
    release_vertex_description(fresh);
}

TEST(Vertex_description, a_held_description_outlives_the_recent_list)
{
    const Vertex_description* held = get_vertex_description(0x11);
    // Earlier cases may have left any of these masks among the sixteen
    // newest, where a request makes nothing; of 32 masks requested once each
    // at least 16 are made anew, enough to push every older entry out.
    for (int mask = 0x83; mask < 0x83 + 2 * 32; mask += 2)
        release_vertex_description(get_vertex_description(mask));
    // The one reference left is this case's own: the recent list has let go of its own.
    EXPECT_EQ(held->reference_count(), 1);
    const Vertex_description* again = get_vertex_description(0x11);
    // The registry finds a live description by its mask even after it has left the recent list;
    // otherwise a second object would exist for 0x11.
    EXPECT_EQ(again, held);
    release_vertex_description(again);
    release_vertex_description(held);
}

TEST(Vertex_description, of_seventeen_released_masks_the_last_sixteen_stay_alive)
{
    // Each mask is followed by at most 16 creations, so the registry still
    // holds it, whatever earlier cases left among the newest.
    std::vector<const Vertex_description*> made;
    // The odd masks from 0xC5 to 0xE5; a step of 2 keeps bit 0, the position, set in each.
    for (int mask = 0xC5; mask < 0xC5 + 2 * 17; mask += 2)
        made.push_back(get_vertex_description(mask));
    for (auto* d : made)
        release_vertex_description(d);
    // Starts at 1 because the seventeenth creation may have pushed out made[0], whose pointer may
    // now be dead. Requesting the others creates nothing, so the loop itself pushes none of them
    // out.
    for (std::size_t i = 1; i < made.size(); ++i) {
        const Vertex_description* again = get_vertex_description(0xC5 + 2 * static_cast<int>(i));
        EXPECT_EQ(again, made[i]) << i;
        release_vertex_description(again);
    }
}

TEST(Vertex_description, union_and_attribute_positions)
{
    Held held;
    const Vertex_description* xy = held(get_default_vertex_description());
    const Vertex_description* xyz = held(get_default_vertex_description_3D());
    EXPECT_EQ(held(merge_vertex_descriptions(xy, xyz)), xyz);

    // Each attribute of (x, y, z, m) placed in (x, y, m): 0, -1, 1.
    const Vertex_description* source = held(get_vertex_description(7));
    const Vertex_description* target = held(get_vertex_description(5));
    int mapping[8];
    // The source has three attributes, so entries 3 to 7 keep this -1.
    std::fill(std::begin(mapping), std::end(mapping), -1);
    for (int i = 0; i < source->get_attribute_count(); ++i)
        mapping[i] = target->get_attribute_index(source->get_semantics(i));
    const int expected[8] = { 0, -1, 1, -1, -1, -1, -1, -1 };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(mapping[i], expected[i]) << i;
}

} // namespace Vertex_description_test
