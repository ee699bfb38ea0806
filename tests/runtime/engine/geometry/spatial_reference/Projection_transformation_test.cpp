/*
 * Checks how a projection between two spatial references chooses, caches and inverts its chain of
 * datum steps. A request is first matched against a ring of ten recent transformations, keyed by
 * both systems and the extent. After that come the pairs remembered by code and then the engine's
 * search, whose result is remembered by code as well; a request with an area of interest skips the
 * pairs and goes to the search. These caches last as long as the process, so tests that count
 * entries or depend on a first request start in a fresh one. Other tests cover the steps and
 * chains themselves: errors, hashes, equality, inverse order and the read-only state of an
 * attached chain.
 */
#include "geometry/spatial_reference/Composite_geographic_transformation_impl.h"
#include "geometry/spatial_reference/Geog_tran_quick_ID_cache.h"
#include "geometry/spatial_reference/Geographic_transformation.h"
#include "geometry/spatial_reference/Projection_transformation_cache.h"
#include "geometry/spatial_reference/Projection_transformation_impl.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Unit.h"

#include "common/errors/Common_exceptions.h"
#include "support/Fresh_process.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Projection_transformation_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Geometry;

// Returns the message of the expected exception so that tests can compare its text. When nothing
// is thrown, the fixed text below matches no expected message and the mismatch explains itself; an
// exception of another type passes through and fails the test.
template <typename Call>
std::string argument_error(Call call)
{
    try {
        call();
    } catch (const Common::Invalid_argument_exception& e) {
        return e.message();
    }
    return "no Invalid_argument_exception";
}

// A log that was never created reads as an empty string, so a count of its lines is 0 and not an
// error.
std::string read_log(const std::string& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string fresh_log()
{
    std::string log = std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") + "/pe.log";
    // A log left by an earlier run would add to the counts. The variable is set before the first
    // projection call, so that messages go to this path from the start.
    std::remove(log.c_str());
    setenv("PELOGFILE", log.c_str(), 1);
    return log;
}

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    // The search moves on by one character, not by the length of the match, so overlapping matches
    // count too: "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A pair without a datum step may carry either a null chain or an empty one, depending on how it
// was resolved; both mean the same to the caller.
bool no_shift(const std::shared_ptr<Composite_geographic_transformation>& chain)
{
    return chain == nullptr || chain->get_size() == 0;
}

std::size_t cached()
{
    auto& cache = Projection_transformation_cache::instance();
    // The cache is shared by the whole process and its size is read directly, so the caller has to
    // hold its mutex. The lock lasts until the count has been taken.
    std::lock_guard<std::mutex> lock(cache.mutex());
    return cache.size();
}

// A geographic system the factory does not know (id 0) on a sphere of the
// given radius.
std::shared_ptr<Spatial_reference> sphere(double radius)
{
    // The whole-number part of the radius goes into the names and the full value into the
    // spheroid: 6370000 gives "Sphere_6370000" and 6370000.000000. The 0.0 after the radius stands
    // for no flattening. Radii that differ only after the decimal point would share their names.
    std::string text = "GEOGCS[\"Sphere_" + std::to_string(static_cast<int>(radius)) + "\",DATUM[\"D_Sphere_"
        + std::to_string(static_cast<int>(radius)) + "\",SPHEROID[\"S_" + std::to_string(static_cast<int>(radius))
        + "\"," + std::to_string(radius) + ",0.0]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
    auto sr = Spatial_reference::create(text.c_str());
    // The tests built on this helper need systems that no code can tell apart, so the id of 0 is
    // checked at the source.
    EXPECT_EQ(sr->get_wkid(), 0);
    return sr;
}

TEST(Projection_transformation, identity_rules)
{
    if (run_in_fresh_process())
        return;
    auto wgs84 = Spatial_reference::create(4326);
    auto mercator = Spatial_reference::create(3857);
    EXPECT_EQ(argument_error([&] { Projection_transformation::create(wgs84, nullptr); }), "!input_SR || !output_SR");

    auto chain = Composite_geographic_transformation::create();
    chain->add(Geographic_transformation::create(1188, false));
    // With the same system on both sides the given chain is dropped: the result is an identity and
    // reports null, not the step 1188.
    auto same = Projection_transformation::create_with_geographic_transformation(wgs84, wgs84, chain, nullptr);
    EXPECT_TRUE(same->is_identity());
    EXPECT_EQ(same->get_geographic_transformation(), nullptr);

    // One geographic system: no chain and nothing cached.
    auto projecting = Projection_transformation::create(mercator, wgs84);
    EXPECT_FALSE(projecting->is_identity());
    EXPECT_EQ(projecting->get_geographic_transformation(), nullptr);
    // Both systems rest on the same geographic system, so no datum step had to be chosen and the
    // ring stays empty.
    EXPECT_EQ(cached(), 0u);

    auto local_metres = Spatial_reference::create_local();
    auto to_local = Projection_transformation::create(local_metres, mercator);
    // A local system has no place on the earth, so only the units count. Metres to metres is an
    // identity, while another unit, as in the next check, needs a scale.
    EXPECT_TRUE(to_local->is_identity());
    EXPECT_FALSE(Projection_transformation::create(Spatial_reference::create_local(Unit::create(9002)), mercator)
                     ->is_identity());
    EXPECT_EQ(argument_error([&] {
        // A datum step has no meaning for a local system, so passing a chain is an error here and
        // is not ignored as it is for equal systems.
        Projection_transformation::create_with_geographic_transformation(local_metres, wgs84, chain, nullptr);
    }),
        "geog_tran");
    // The default is 257, or 0x0101. A value given by the caller, here 0x0102, is taken over
    // unchanged.
    EXPECT_EQ(projecting->get_options(), 257);
    std::uint16_t options = 0x0102;
    EXPECT_EQ(Projection_transformation::create_with_geographic_transformation(mercator, wgs84, nullptr, &options)
                  ->get_options(),
        0x0102);
}

TEST(Projection_transformation, the_ring_keeps_the_last_ten_pairs)
{
    if (run_in_fresh_process())
        return;
    auto wgs84 = Spatial_reference::create(4326);
    auto nad27 = Spatial_reference::create(4267);
    auto first = Projection_transformation::create(nad27, wgs84);
    EXPECT_EQ(Projection_transformation::create(nad27, wgs84), first);
    // A separately created system with the same code still hits the entry, so keys compare systems
    // by value and not by address.
    EXPECT_EQ(Projection_transformation::create(Spatial_reference::create(4267), wgs84), first);
    // Another extent is another entry.
    auto framed = Projection_transformation::create_with_extent(nad27, wgs84, -100, 30, -90, 40);
    EXPECT_NE(framed, first);
    // The corners are given in swapped order and the same object comes back, so the extent is put
    // in order before the key is built.
    EXPECT_EQ(Projection_transformation::create_with_extent(nad27, wgs84, -90, 40, -100, 30), framed);
    EXPECT_EQ(cached(), 2u);
    // Nine more pairs after the two above make eleven, one more than the ring holds, so the oldest
    // one, first, is pushed out.
    for (int code : { 4269, 4230, 4258, 4283, 4322, 4612, 4617, 4618, 4619 })
        Projection_transformation::create(Spatial_reference::create(code), wgs84);
    EXPECT_EQ(cached(), 10u);
    // The test still holds first, so its address cannot be reused and a different pointer proves
    // that a new object was built. Adding it again pushes out another entry, and the count stays
    // at ten.
    EXPECT_NE(Projection_transformation::create(nad27, wgs84), first);
    EXPECT_EQ(cached(), 10u);
}

TEST(Projection_transformation, keys_of_systems_without_ids_compare_their_values)
{
    // All three spheres have id 0. A key that compared ids alone would take a to b and a to c for
    // the same pair and hand back the wrong output system.
    auto a = sphere(6370000);
    auto b = sphere(6371000);
    auto c = sphere(6372000);
    auto to_b = Projection_transformation::create(a, b);
    auto to_c = Projection_transformation::create(a, c);
    EXPECT_NE(to_b, to_c);
    EXPECT_TRUE(to_c->get_output_spatial_reference()->equals(*c));
    EXPECT_EQ(Projection_transformation::create(a, b), to_b);
}

TEST(Projection_transformation, key_hash)
{
    auto in = Spatial_reference::create(4267);
    auto out = Spatial_reference::create(4326);
    // Folds a double into 31 bits: the high half, the low half and 5381 are combined by exclusive
    // or, then masked. For 1.0 the halves are 0x3FF00000 and 0, which gives 0x3FF01505. Copying
    // the bytes reads the bits without breaking the aliasing rules.
    auto h = [](double d) {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        return (static_cast<std::uint32_t>(bits >> 32) ^ static_cast<std::uint32_t>(bits) ^ 5381u) & 0x7FFFFFFFu;
    };
    Projection_transformation_impl::Proj_transform_key empty(in, out, Envelope_2D());
    // An empty extent adds nothing to the hash; the two system hashes are all that remains.
    EXPECT_EQ(static_cast<std::uint32_t>(empty.hash), out->get_hash() * 53u + in->get_hash());
    Projection_transformation_impl::Proj_transform_key framed(in, out, Envelope_2D(1, 2, 3, 4));
    // The factors are the powers of 53 from the fifth down to the first, the same as multiplying
    // by 53 and adding the next value each time. The order is output, input, then 1, 3, 2, 4: both
    // x bounds come before the y bounds. The unsigned sum wraps at 32 bits by design.
    std::uint32_t expected
        = out->get_hash() * 418195493u + in->get_hash() * 7890481u + h(1) * 148877u + h(3) * 2809u + h(2) * 53u + h(4);
    EXPECT_EQ(static_cast<std::uint32_t>(framed.hash), expected);
}

TEST(Geographic_transformation, creation_errors_and_codes)
{
    EXPECT_EQ(argument_error([] { Geographic_transformation::create(0, false); }), "ID <= 0");
    // 4326 is a well-known code, but it names a coordinate system and not a transformation, so the
    // lookup by that code fails.
    EXPECT_EQ(argument_error([] { Geographic_transformation::create(4326, false); }), "!geog_tran");
    EXPECT_EQ(argument_error([] { Geographic_transformation::create_from_text("", false); }), "text.size() == 0");
    EXPECT_EQ(argument_error([] { Geographic_transformation::create_from_text("GEOGTRAN[", false); }), "!geog_tran");
    auto step = Geographic_transformation::create(1188, false);
    EXPECT_EQ(step->get_wkid(), 1188);
    EXPECT_EQ(step->get_latest_wkid(), 1188);
    EXPECT_FALSE(step->get_text().empty());
    // The text has to carry everything that equality and the hash look at, or this round trip
    // would break.
    auto from_text = Geographic_transformation::create_from_text(step->get_text(), false);
    EXPECT_TRUE(from_text->equals(*step));
    EXPECT_EQ(from_text->get_hash(), step->get_hash());
    // The direction is part of equality.
    EXPECT_FALSE(step->get_inverse()->equals(*step));
    EXPECT_TRUE(step->get_inverse()->get_inverse()->equals(*step));
}

TEST(Composite_geographic_transformation, inverse_order_read_only_and_indexes)
{
    auto a = Geographic_transformation::create(1188, false);
    // Created as an inverse on purpose, so the chain mixes directions and the inverse below has to
    // flip each step rather than mark all of them as inverse.
    auto b = Geographic_transformation::create(1173, true);
    auto chain = Composite_geographic_transformation::create();
    chain->add(a);
    chain->add(b);
    auto inverse = chain->get_inverse();
    ASSERT_EQ(inverse->get_size(), 2);
    // Undoing a then b means undoing b first, so the order reverses as well as each direction.
    EXPECT_TRUE(inverse->get_at(0)->equals(*b->get_inverse()));
    EXPECT_TRUE(inverse->get_at(1)->equals(*a->get_inverse()));
    EXPECT_TRUE(inverse->get_inverse()->equals(*chain));
    // The hash multiplies by 37 before adding the next step, which makes it depend on the order: a
    // then b and b then a differ in general. Unsigned arithmetic lets the product wrap.
    EXPECT_EQ(chain->get_hash(),
        static_cast<int>(static_cast<std::uint32_t>(a->get_hash()) * 37u + static_cast<std::uint32_t>(b->get_hash())));
    // With two steps the valid indexes are 0 and 1, so an index equal to the size is already out
    // of range.
    EXPECT_THROW(chain->get_at(2), Common::Out_of_range_exception);
    EXPECT_THROW(chain->set_at(-1, a), Common::Out_of_range_exception);

    auto wgs84 = Spatial_reference::create(4326);
    auto nad83 = Spatial_reference::create(4269);
    // From here on the chain belongs to the transformation. The caller's pointer refers to the
    // same object, so adding or removing through it must fail, or a cached transformation could
    // change under its users.
    auto attached = Projection_transformation::create_with_geographic_transformation(nad83, wgs84, chain, nullptr);
    EXPECT_THROW(chain->add(a), Common::Invalid_call_exception);
    EXPECT_THROW(chain->remove_at(0), Common::Invalid_call_exception);
    auto back = attached->get_inverse();
    // The inverse reuses the same system object with the ends swapped, which is why pointers can
    // be compared.
    EXPECT_EQ(back->get_input_spatial_reference(), wgs84);
    EXPECT_TRUE(back->get_geographic_transformation()->equals(*inverse));
    EXPECT_TRUE(back->get_inverse()->get_geographic_transformation()->equals(*chain));
}

TEST(Composite_geographic_transformation, transform_points_rescales_only_beyond_rounding)
{
    // A chain without steps leaves the change of unit as the one thing that transform_points can
    // do.
    Composite_geographic_transformation_impl empty;
    const double degree = 0.017453292519943295;
    double points[] = { 10, 20, -30, 40 };
    // The arguments are the input unit in radians, the coordinates, the number of points and the
    // output unit. The count is in points, so 2 covers all four doubles.
    empty.transform_points(degree, points, 2, degree);
    EXPECT_EQ(points[0], 10);
    EXPECT_EQ(points[3], 40);
    // The units differ by one part in 1e15, which counts as rounding. Scaling anyway would disturb
    // the last digits, so the value has to stay exactly 10.
    empty.transform_points(degree * (1 + 1e-15), points, 2, degree);
    EXPECT_EQ(points[0], 10);
    // Going from degrees to a unit of 1, the radian, multiplies by the factor: 10 becomes about
    // 0.1745.
    empty.transform_points(degree, points, 2, 1);
    EXPECT_DOUBLE_EQ(points[0], 10 * degree);

    // NAD83 to WGS 84 (1188) is a null shift: forward and back are identities.
    auto chain = std::make_shared<Composite_geographic_transformation_impl>();
    chain->add(Geographic_transformation::create(1188, false));
    // The point goes in as radians (input unit 1) and comes out in degrees, so the expected values
    // are simply -100 and 40.
    double point[] = { -100 * degree, 40 * degree };
    chain->transform_points(1, point, 1, degree);
    EXPECT_NEAR(point[0], -100, 1e-9);
    EXPECT_NEAR(point[1], 40, 1e-9);
}

TEST(Projection_transformation, projected_pairs_hit_the_cache_too)
{
    if (run_in_fresh_process())
        return;
    // Until the projection methods give their extents, a projected system's
    // false origin is NaN: the cache still recognises the pair.
    auto web_mercator = Spatial_reference::create(3857);
    auto nad27 = Spatial_reference::create(4267);
    auto first = Projection_transformation::create(web_mercator, nad27);
    // NaN is unequal to itself, so a plain comparison of the false origins would miss the entry on
    // every call and build a new object each time.
    EXPECT_EQ(Projection_transformation::create(Spatial_reference::create(3857), nad27), first);
}

TEST(Projection_transformation, a_datum_pair_found_nowhere_is_logged_once)
{
    if (run_in_fresh_process())
        return;
    std::string log = std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") + "/pe.log";
    std::remove(log.c_str());
    setenv("PELOGFILE", log.c_str(), 1);
    auto a = sphere(6370000);
    auto b = sphere(6371000);
    auto wgs84 = Spatial_reference::create(4326);
    // Ids 0, with and without an area of interest: the engine's search finds
    // nothing between two datums it does not know.
    Projection_transformation::create(a, b);
    // Two different extents are two different ring entries, so neither request is answered from
    // the ring, and the pair must still give a single line in the log.
    Projection_transformation::create_with_extent(a, b, 0, 0, 1, 1);
    Projection_transformation::create_with_extent(a, b, 0, 0, 2, 2);
    std::ifstream in(log);
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t first = text.find("no geographic transformation from 0 to 0");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("no geographic transformation from 0 to 0", first + 1), std::string::npos);
    // A pair the built-in defaults know is not logged.
    Projection_transformation::create(Spatial_reference::create(4267), wgs84);
    std::ifstream again(log);
    std::string after((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    // The whole log is read again, so the absence of 4267 covers the earlier lines as well.
    EXPECT_EQ(after.find("4267"), std::string::npos);
}

TEST(Projection_transformation, a_pair_the_defaults_do_not_know_is_searched_once_and_remembered)
{
    if (run_in_fresh_process())
        return;
    auto wgs84 = Spatial_reference::create(4326);
    auto gda94 = Spatial_reference::create(4283);
    std::shared_ptr<Geog_tran_quick_ID_cache> quick = Geog_tran_quick_ID_cache::instance();
    // The rest of the test depends on this pair not being built in. If it were, no search would
    // take place and nothing would be learned from it.
    ASSERT_EQ(quick->find_transformation(4283, 4326), nullptr);

    auto chain = Projection_transformation::create(gda94, wgs84)->get_geographic_transformation();
    ASSERT_FALSE(no_shift(chain));
    EXPECT_GT(chain->get_at(0)->get_wkid(), 0);
    // The chain is the transformation's own from now on.
    EXPECT_THROW(chain->add(chain->get_at(0)), Common::Invalid_call_exception);

    // Remembered by codes, in both directions.
    auto remembered = quick->find_transformation(4283, 4326);
    ASSERT_NE(remembered, nullptr);
    EXPECT_TRUE(remembered->equals(*chain));
    auto reverse = quick->find_transformation(4326, 4283);
    ASSERT_NE(reverse, nullptr);
    EXPECT_TRUE(reverse->equals(*chain->get_inverse()));
    // The reverse request is a new ring key, but it gets the inverse of the chain already found,
    // so both directions stay consistent.
    EXPECT_TRUE(Projection_transformation::create(wgs84, gda94)->get_geographic_transformation()->equals(*reverse));
}

TEST(Projection_transformation, an_area_of_interest_goes_to_the_engine_search)
{
    if (run_in_fresh_process())
        return;
    auto wgs84 = Spatial_reference::create(4326);
    auto nad27 = Spatial_reference::create(4267);
    std::shared_ptr<Geog_tran_quick_ID_cache> quick = Geog_tran_quick_ID_cache::instance();
    // Taken before the first request, so that the comparison below shows the request itself added
    // no pair.
    std::size_t remembered = quick->size();
    // The conterminous states, west, south, east, north.
    auto conus = Projection_transformation::create_with_extent(nad27, wgs84, -124.79, 24.41, -66.91, 49.38);
    auto chain = conus->get_geographic_transformation();
    ASSERT_FALSE(no_shift(chain));
    for (int i = 0; i < chain->get_size(); ++i)
        EXPECT_GT(chain->get_at(i)->get_wkid(), 0) << i;
    // Areas are not remembered by codes.
    EXPECT_EQ(quick->size(), remembered);
    // The same area with its corners swapped returns the same object without a second search.
    EXPECT_EQ(Projection_transformation::create_with_extent(nad27, wgs84, -66.91, 49.38, -124.79, 24.41), conus);

    // A projected area is searched in its geographic system: the same states
    // in Web Mercator metres pick the same steps, and Alaska picks others.
    auto mercator = Spatial_reference::create(3857);
    struct Case
    {
        // The first four values are in degrees, the last four give the same area in Web Mercator
        // metres. Each group is in the order that create_with_extent expects. For Alaska, -170
        // degrees times about 111319.49 metres per degree gives -18924313.4.
        double west, south, east, north;
        double xmin, ymin, xmax, ymax;
    };
    const Case cases[] = {
        { -124.79, 24.41, -66.91, 49.38, -13891499.0, 2804934.0, -7447875.0, 6338356.0 },
        { -170, 54, -141, 71, -18924313.4, 7170156.3, -15696048.2, 11402272.2 },
    };
    std::shared_ptr<Composite_geographic_transformation> chains[2];
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        chains[i] = Projection_transformation::create_with_extent(wgs84, nad27, c.west, c.south, c.east, c.north)
                        ->get_geographic_transformation();
        auto projected = Projection_transformation::create_with_extent(mercator, nad27, c.xmin, c.ymin, c.xmax, c.ymax)
                             ->get_geographic_transformation();
        // Two chains without steps would also compare as equal, so each must hold at least one
        // step before the comparison means anything.
        ASSERT_FALSE(no_shift(chains[i])) << i;
        ASSERT_FALSE(no_shift(projected)) << i;
        EXPECT_TRUE(projected->equals(*chains[i])) << i;
    }
    // The first request went from 4267 to 4326 and this one goes the other way over the same area,
    // hence the inverse.
    EXPECT_TRUE(chains[0]->equals(*chain->get_inverse()));
    EXPECT_FALSE(chains[1]->equals(*chains[0]));
}

TEST(Projection_transformation, a_pair_without_any_transformation_projects_without_a_shift)
{
    if (run_in_fresh_process())
        return;
    std::string log = fresh_log();
    // A system on the Airy ellipsoid of no known datum: no transformation
    // reaches it.
    auto airy = Spatial_reference::create(4001);
    auto wgs84 = Spatial_reference::create(4326);
    auto plain = Projection_transformation::create(airy, wgs84);
    EXPECT_TRUE(no_shift(plain->get_geographic_transformation()));
    // Having no datum step does not make it an identity: the two systems still differ.
    EXPECT_FALSE(plain->is_identity());
    auto none = Geog_tran_quick_ID_cache::instance()->find_transformation(4001, 4326);
    // The failed search is remembered as an empty chain, so a lookup by code now tells "nothing
    // exists" from "not yet searched", which would be null.
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->get_size(), 0);
    EXPECT_TRUE(no_shift(
        Projection_transformation::create_with_extent(airy, wgs84, -8, 50, 2, 60)->get_geographic_transformation()));
    // Two requests failed, one plain and one with an area, yet the pair is logged once.
    EXPECT_EQ(occurrences(read_log(log), "no geographic transformation from 4001 to 4326"), 1u) << read_log(log);
}

} // namespace Projection_transformation_test
