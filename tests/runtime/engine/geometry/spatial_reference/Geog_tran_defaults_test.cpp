/*
 * Checks where the default datum steps between two geographic systems come from: a gtdefaults.json
 * file in the data home, the built-in pairs held in a 64-slot cache, or the engine's search. The
 * scanner test hands text straight to the parser, while the file tests write a file, point
 * PEDATAHOME at it and then ask for a chain. That order matters, because the singletons read their
 * source once, and so these tests run in fresh processes. A loaded file takes the place of the
 * built-in pairs and of the search, except when an area of interest is given; a file that fails to
 * parse raises once and leaves the built-in pairs in force.
 */
#include "geometry/spatial_reference/Composite_geographic_transformation.h"
#include "geometry/spatial_reference/Geog_tran_defaults.h"
#include "geometry/spatial_reference/Geog_tran_quick_ID_cache.h"
#include "geometry/spatial_reference/Geographic_transformation.h"
#include "geometry/spatial_reference/Geographic_transformation_impl.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include "common/errors/Common_exceptions.h"
#include "support/Fresh_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace Geog_tran_defaults_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Geometry;

// Each case runs in a process of its own: the data home and the defaults are
// read once per process.
void use_defaults_file(const std::string& text)
{
    // Must run before anything in the process touches the defaults, or the file is never read.
    std::string home = std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") + "/pedata";
    std::system(("mkdir -p '" + home + "'").c_str());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // text is on disk before any reader opens it.
    std::ofstream(home + "/gtdefaults.json") << text;
    setenv("PEDATAHOME", home.c_str(), 1);
}

// The direction is read from the implementation class, so the step is cast down without a check.
bool is_inverse(const std::shared_ptr<Geographic_transformation>& step)
{
    return static_cast<const Geographic_transformation_impl&>(*step).is_inverse();
}

TEST(Geog_tran_defaults, scanner_rules)
{
    struct Case
    {
        const char* text;
        bool accepted;
        // Compared only for accepted texts; a rejected text makes no promise about what is left in
        // the list.
        std::size_t entries;
    };
    // An entry has exactly six unsigned integers: two system codes, then two steps, each a code
    // followed by a direction flag. A space is allowed after a comma but not before one. Five or
    // seven numbers, a minus sign, a decimal, an empty place, a doubled brace, a bare array or an
    // unclosed object reject the whole text, while two objects in a row add up to one list.
    const Case cases[] = {
        { "", true, 0 },
        { "{}", true, 0 },
        { "{\"defaults\": [[4326, 4269, 108190, 0, 0, 0], [4269, 4267, 1188, 0, 1172, 1]]}", true, 2 },
        { "{\"a\": [[1,2,3,0,0,0]]} {\"b\": [[4,5,6,1,0,0]]}", true, 2 },
        { "{\"a\": [[1, 2 ,3,0,0,0]]}", false, 0 },
        { "{\"a\": [[1 2,3,0,0,0]]}", false, 0 },
        { "{\"a\": [[1,2,3,0,0]]}", false, 0 },
        { "{\"a\": [[1,2,3,0,0,0,0]]}", false, 0 },
        { "{\"a\": [[1,2,-1172,0,0,0]]}", false, 0 },
        { "{\"a\": [[1,2,3.5,0,0,0]]}", false, 0 },
        { "{\"a\": [[1,,3,0,0,0]]}", false, 0 },
        { "{{\"a\": [[1,2,3,0,0,0]]}}", false, 0 },
        { "[[1,2,3,0,0,0]]", false, 0 },
        { "{\"a\": [[1,2,3,0,0,0]]", false, 0 },
        { "{\"note\": \"minus - signs and words outside entries are ignored\", \"a\": []}", true, 0 },
    };
    for (const Case& c : cases) {
        std::vector<Geog_tran_defaults::Geog_tran_default_entry> entries;
        EXPECT_EQ(Geog_tran_defaults::parse(c.text, entries), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(entries.size(), c.entries) << c.text;
        }
    }
    std::vector<Geog_tran_defaults::Geog_tran_default_entry> entries;
    ASSERT_TRUE(Geog_tran_defaults::parse("{\"x\":[[4269, 4267, 1188, 0, 1172, 1]]}", entries));
    EXPECT_EQ(entries[0].first_step, 1188);
    // The flag is folded into the sign: 1172 with flag 1 is stored as -1172, and 1188 with flag 0
    // stays positive.
    EXPECT_EQ(entries[0].second_step, -1172);
}

TEST(Geog_tran_defaults, a_reverse_entry_is_found_and_inverted)
{
    // Where this returns true the body is skipped, and the rest runs in a process whose singletons
    // are still untouched.
    if (run_in_fresh_process())
        return;
    use_defaults_file("{\"d\":[[4269, 4267, 1188, 0, 1172, 1], [4326, 4230, 0, 0, 1173, 0], [4326, 4490, 0,0,0,0]]}");
    auto defaults = Geog_tran_defaults::instance();
    ASSERT_TRUE(defaults->is_loaded_from_file());
    // The same code on both sides gives null, unlike a listed pair without steps, which gives an
    // empty chain.
    EXPECT_EQ(defaults->find_transformation(4269, 4269), nullptr);
    auto chain = defaults->find_transformation(4267, 4269);
    ASSERT_NE(chain, nullptr);
    // The file lists 4269 to 4267 as 1188 forward, then 1172 inverse. Asked the other way round,
    // the steps swap places and each one flips: 1172 forward, then 1188 inverse.
    ASSERT_EQ(chain->get_size(), 2);
    EXPECT_EQ(chain->get_at(0)->get_wkid(), 1172);
    EXPECT_FALSE(is_inverse(chain->get_at(0)));
    EXPECT_EQ(chain->get_at(1)->get_wkid(), 1188);
    EXPECT_TRUE(is_inverse(chain->get_at(1)));
    auto second_only = defaults->find_transformation(4326, 4230);
    // A first step of 0 is left out of the chain, so the second step stands alone at index 0.
    ASSERT_EQ(second_only->get_size(), 1);
    EXPECT_EQ(second_only->get_at(0)->get_wkid(), 1173);
    // Both steps are 0, which means a known pair with no shift: the chain exists and is empty, in
    // the reverse direction too.
    EXPECT_EQ(defaults->find_transformation(4490, 4326)->get_size(), 0);
    // With a file, no built-in pairs are remembered.
    EXPECT_EQ(Geog_tran_quick_ID_cache::instance()->size(), 0u);
    auto transformation
        = Projection_transformation::create(Spatial_reference::create(4267), Spatial_reference::create(4269));
    ASSERT_NE(transformation->get_geographic_transformation(), nullptr);
    EXPECT_TRUE(transformation->get_geographic_transformation()->equals(*chain));
}

TEST(Geog_tran_defaults, a_malformed_file_raises_once_and_then_counts_as_absent)
{
    if (run_in_fresh_process())
        return;
    // The space before a comma after the first 0 is enough to reject the file, by the scanner
    // rules above.
    use_defaults_file("{\"d\":[[4269, 4267, 1188, 0 , 1172, 1]]}");
    auto nad27 = Spatial_reference::create(4267);
    auto wgs84 = Spatial_reference::create(4326);
    try {
        Projection_transformation::create(nad27, wgs84);
        // Reached when nothing was thrown. The first projection between two geographic systems is
        // what reads the file, so the error has to surface there.
        FAIL();
    } catch (const Common::IO_exception& e) {
        EXPECT_EQ(e.message(), "Error parsing gtdefaults.json.");
    }
    EXPECT_FALSE(Geog_tran_defaults::instance()->is_loaded_from_file());
    // The built-in pair (4326, 4267) now applies: 1172 forward.
    auto transformation = Projection_transformation::create(nad27, wgs84);
    auto chain = transformation->get_geographic_transformation();
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->get_size(), 1);
    EXPECT_EQ(chain->get_at(0)->get_wkid(), 1172);
    EXPECT_FALSE(is_inverse(chain->get_at(0)));
}

TEST(Geog_tran_quick_ID_cache, built_in_pairs_and_their_storage_rule)
{
    if (run_in_fresh_process())
        return;
    auto quick = Geog_tran_quick_ID_cache::instance();
    EXPECT_EQ(quick->size(), 31u);
    EXPECT_EQ(quick->find_transformation(4326, 4490)->get_size(), 0);
    EXPECT_EQ(quick->find_transformation(4490, 4326)->get_size(), 0);
    auto forward = quick->find_transformation(4269, 4267);
    auto backward = quick->find_transformation(4267, 4269);
    ASSERT_EQ(forward->get_size(), 2);
    EXPECT_TRUE(backward->equals(*forward->get_inverse()));
    // Null means that the pair is unknown, whereas the empty chains above mean that it is known to
    // need no step.
    EXPECT_EQ(quick->find_transformation(1, 2), nullptr);

    auto three = Composite_geographic_transformation::create();
    for (int code : { 1188, 1172, 1173 })
        three->add(Geographic_transformation::create(code, false));
    quick->add_transformation(5000, 5001, *three);
    // A chain of three steps is refused without an error, and the lookup still finds nothing. Two
    // steps do fit, as the built-in pair 4269 and 4267 shows.
    EXPECT_EQ(quick->find_transformation(5000, 5001), nullptr);

    // Stored from the smaller code; a pair already there is kept.
    auto one = Composite_geographic_transformation::create();
    one->add(Geographic_transformation::create(1173, false));
    quick->add_transformation(6001, 6000, *one);
    auto stored = quick->find_transformation(6000, 6001);
    EXPECT_TRUE(stored->equals(*one->get_inverse()));
    quick->add_transformation(6000, 6001, *Composite_geographic_transformation::create());
    // The size stays 1: adding the empty chain did not replace the stored step.
    EXPECT_EQ(quick->find_transformation(6000, 6001)->get_size(), 1);

    // 64 slots: the 34th added pair after the built-in ones evicts the first
    // (whose step 108190 the built-in database does not hold), the 35th the
    // second.
    for (int i = 2; i < 34; ++i)
        quick->add_transformation(7000 + i, 8000, *Composite_geographic_transformation::create());
    // The 31 built-in pairs, the pair 6000 and 6001, and 32 from the loop (i from 2 to 33) make
    // 64. The refused chain and the repeated pair took no slot.
    EXPECT_EQ(quick->size(), 64u);
    quick->add_transformation(9000, 9001, *Composite_geographic_transformation::create());
    EXPECT_EQ(quick->size(), 64u);
    EXPECT_NE(quick->find_transformation(4326, 4267), nullptr);
    quick->add_transformation(9002, 9003, *Composite_geographic_transformation::create());
    // The successful lookup just before did not protect this pair: slots are reused in the order
    // of adding, not of last use.
    EXPECT_EQ(quick->find_transformation(4326, 4267), nullptr);
    EXPECT_NE(quick->find_transformation(9000, 9001), nullptr);
}

TEST(Geog_tran_quick_ID_cache, key_hash)
{
    Geog_tran_quick_ID_cache::Geog_transform_key key(4326, 4269);
    EXPECT_EQ(key.smaller, 4269);
    EXPECT_EQ(key.larger, 4326);
    // The key sorts its codes, so both directions share one hash. The mask keeps it within 31
    // bits. Here h is 22197729, and 4326 + 5549432 + 1420654656 + 529145581 gives 1955353995.
    std::uint32_t h = (4269u + 22193460u) & 0x7FFFFFFFu;
    EXPECT_EQ(static_cast<std::uint32_t>(key.hash), (4326u + (h >> 2) + (h << 6) + 529145581u) & 0x7FFFFFFFu);
}

TEST(Geog_tran_defaults, a_defaults_file_replaces_the_engine_search)
{
    if (run_in_fresh_process())
        return;
    use_defaults_file("{\"defaults\": [[4326, 4269, 1188, 1, 0, 0]]}");
    auto wgs84 = Spatial_reference::create(4326);
    auto from_file = Projection_transformation::create(Spatial_reference::create(4269), wgs84);
    ASSERT_NE(from_file->get_geographic_transformation(), nullptr);
    EXPECT_EQ(from_file->get_geographic_transformation()->get_at(0)->get_wkid(), 1188);
    // The engine would find a step for this pair; the file names none.
    auto unlisted = Projection_transformation::create(Spatial_reference::create(4283), wgs84);
    EXPECT_EQ(unlisted->get_geographic_transformation(), nullptr);
    auto none = Geog_tran_quick_ID_cache::instance()->find_transformation(4283, 4326);
    // The cache now holds an empty chain for the unlisted pair, although the transformation itself
    // carries null.
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->get_size(), 0);
    // An area of interest still goes to the search.
    auto framed
        = Projection_transformation::create_with_extent(Spatial_reference::create(4283), wgs84, 140, -40, 150, -30);
    ASSERT_NE(framed->get_geographic_transformation(), nullptr);
    EXPECT_GT(framed->get_geographic_transformation()->get_size(), 0);
}

} // namespace Geog_tran_defaults_test
