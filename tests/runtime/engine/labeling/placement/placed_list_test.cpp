// The placed list finds the earliest placed overlapping record through its
// grid, as a scan of the whole list in placing order would.

#include "labeling/engine/Feature_family.h"
#include "labeling/engine/Label_family.h"
#include "labeling/engine/overlap_tests.h"
#include "labeling/placement/Placed_list.h"

#include "../engine/engine_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace placed_list_test {

using namespace labeling_engine_fixtures;

// Compares Placed_list with a plain scan over records that share one family. The tests build
// records with record_at, append them to the list and query it with the footprints of further
// records that are never appended. The randomized test keeps a parallel vector in placing order,
// from which scan works out the expected answer. The second test sets up by hand an empty
// footprint, a very distant one and two that overlap.
struct Placed_fixture : ::testing::Test
{
    Placed_fixture() { family = std::make_shared<Label_family>(make_class(), &feature); }

    // Grows the family by one record and gives that last one a footprint. The tests hold on to
    // earlier references and pointers while the family grows, so growth must not move existing
    // records.
    Position_record& record_at(double x, double y, double width, double height, double angle_turns, double wrap)
    {
        family->resize_records(family->records().size() + 1, nullptr);
        Position_record& record = family->records().back();
        // Angles are given in turns: 0.25 becomes pi / 2, a baseline running along positive y.
        const double a = angle_turns * 2 * 3.14159265358979323846;
        record.footprint = Label_footprint::from_baseline(
            { x, y }, { x + width * std::cos(a), y + width * std::sin(a) }, height, wrap);
        return record;
    }

    // Walks the records in placing order, so the first hit is the earliest placed one. The skipped
    // records are told apart by address, and a null skip excludes nothing as long as the vector
    // holds no null.
    static Position_record* scan(const std::vector<Position_record*>& placed, const Label_footprint& f,
        const Position_record* skip, const Position_record* also_skip, double wrap)
    {
        for (Position_record* r : placed)
            if (r != skip && r != also_skip && overlaps(f, r->footprint, wrap))
                return r;
        return nullptr;
    }

    // The family is given this feature's address. Members are destroyed in reverse order, so
    // declaring the feature first lets it outlive the fixture's hold on the family.
    Feature_family feature { Feature_key { 0, 1 } };
    std::shared_ptr<Label_family> family;
};

TEST_F(Placed_fixture, the_grid_finds_what_a_scan_in_placing_order_finds)
{
    for (const double wrap : { 0.0, 1000.0 }) {
        for (const double cell : { 7.0, 50.0, 400.0 }) {
            SCOPED_TRACE(testing::Message() << "wrap " << wrap << " cell " << cell);
            family->resize_records(0, nullptr);
            // Seeding inside the loops repeats the same draws for each wrap and cell size, so a
            // failure in one combination can be compared with the others.
            std::mt19937 random(17);
            std::uniform_real_distribution<double> x(-500, 500), size(1, 60), turn(0, 1);
            Placed_list list(cell, wrap);
            std::vector<Position_record*> placed;
            for (int i = 0; i < 400; ++i) {
                // One draw per statement: the order of arguments is the
                // compiler's, and GCC and Clang would draw other scenes.
                const double rx = x(random);
                const double ry = x(random) / 2;
                // Every fiftieth record is 20 to 1200 wide instead of 1 to 60. With cells of 7
                // such a footprint can span many cells, while cells of 400 gather many records in
                // one.
                const double width = size(random) * (i % 50 == 0 ? 20 : 1);
                const double height = size(random) / 3;
                const double angle = turn(random);
                Position_record& r = record_at(rx, ry, width, height, angle, wrap);
                list.append(&r);
                placed.push_back(&r);
            }
            // Take a few out: the scan forgets them too.
            for (int i = 0; i < 400; i += 37) {
                // Steps of 37 remove 11 of the 400 records. The second call checks that removing
                // an absent record reports false.
                EXPECT_TRUE(list.remove(placed[i]));
                EXPECT_FALSE(list.remove(placed[i]));
                // Nulling the slot instead of erasing it keeps the later indices of this loop
                // pointing at the intended records. The erase below preserves the order of the
                // rest, on which both the comparison and scan depend.
                placed[i] = nullptr;
            }
            placed.erase(std::remove(placed.begin(), placed.end(), nullptr), placed.end());
            EXPECT_EQ(list.records(), placed);
            EXPECT_EQ(list.size(), placed.size());

            int hits = 0;
            for (int i = 0; i < 300; ++i) {
                const double px = x(random);
                const double py = x(random) / 2;
                const double width = size(random);
                const double height = size(random) / 3;
                const double angle = turn(random);
                Position_record& probe = record_at(px, py, width, height, angle, wrap);
                const Position_record* skip = placed[i % placed.size()];
                const Position_record* found = list.first_overlapping(probe.footprint, skip, nullptr);
                EXPECT_EQ(found, scan(placed, probe.footprint, skip, nullptr, wrap)) << i;
                hits += found != nullptr;
            }
            // The scenes are dense enough for both answers to occur.
            EXPECT_GT(hits, 30);
            EXPECT_LT(hits, 290);
        }
    }
}

TEST_F(Placed_fixture, empty_far_and_skipped_footprints)
{
    Placed_list list(10, 0);
    Position_record& none = record_at(0, 0, 0, 0, 0, 0);
    // Replaces the footprint with one that has no quads, so the record is on the list but can
    // overlap nothing.
    none.footprint = Label_footprint::from_quads({}, 0);
    // With cells of 10 this lies some 1e14 cells from the origin, more than a 32-bit cell number
    // could hold.
    Position_record& far = record_at(1e15, 0, 10, 10, 0, 0);
    Position_record& a = record_at(0, 0, 10, 10, 0, 0);
    Position_record& b = record_at(5, 0, 10, 10, 0, 0);
    for (Position_record* r : { &none, &far, &a, &b })
        list.append(r);
    const Position_record& probe = record_at(2, 2, 4, 4, 0, 0);
    // Along x the probe covers 2 to 6, a covers 0 to 10 and b covers 5 to 15. Both are hit, and a
    // wins because it was appended first. Skipping a uncovers b, and skipping both leaves nothing.
    EXPECT_EQ(list.first_overlapping(probe.footprint, nullptr, nullptr), &a);
    EXPECT_EQ(list.first_overlapping(probe.footprint, &a, nullptr), &b);
    EXPECT_EQ(list.first_overlapping(probe.footprint, &a, &b), nullptr);
    EXPECT_EQ(list.first_overlapping(none.footprint, nullptr, nullptr), nullptr);
    const Position_record& out_there = record_at(1e15 + 1, 1, 2, 2, 0, 0);
    EXPECT_EQ(list.first_overlapping(out_there.footprint, nullptr, nullptr), &far);
    list.clear();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.first_overlapping(probe.footprint, nullptr, nullptr), nullptr);
}

} // namespace placed_list_test
